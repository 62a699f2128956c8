// The sync engine's vCard codec on 5,000 contacts (ten fields, three phones), next to the
// platform address book's own vCard writer and reader on the same contacts and to Evolution's
// vCard parser (EVCard) writing and reading the same 5,000 cards in the same run (x_evcard =
// codec time / EVCard time; EVCard parses on first use, so its reading asks for the
// attributes); one 200 KB photo; and the contacts datastore's snapshot of 5,000 persons with
// their ids and checksums, alone and filed in ten groups, each followed by the platform's own
// load of the same store (x_people, taken at the same moment). Goals: x_evcard <= 0.5;
// x_people <= 1.6 for the snapshot (35 ms over the 22 ms load of a quiet machine).
#include <benchmark/benchmark.h>
#include <libebook-contacts/libebook-contacts.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Sync/BexilVCard.h"
#include "Classes/Kernel/Sync/VellOstrelEngineBexilSyncContactDBAdapter.h"
#include "Platform/AddressBook/VCardFile.h"
#include "Platform/Core/HomeFolder.h"
#include "bench/SideBySide.h"
#include "bench/TempHome.h"
#include "tests/support/AddressBookFixture.h"

namespace {

namespace ab = pf::ab;
constexpr int kContacts = 5000;

struct Contact {
    std::string family, given, organization, department, title, nickname, note, birthday, email, street;
    std::string phones[3];
};

const std::vector<Contact>& Contacts() {
    static const std::vector<Contact> contacts = [] {
        std::vector<Contact> out;
        const char* families[] = {"李", "王", "张", "Smith", "单"};
        for (int i = 0; i < kContacts; ++i) {
            const std::string n = std::to_string(i);
            out.push_back({families[i % 5], "名" + n, "重庆火锅有限公司", "研发部", "工程师", "小" + n,
                           "见面于 2010 年, met at the fair", "19800102", "p" + n + "@example.com",
                           "中关村大街" + n + "号", {"+86 138" + n, "010-6234" + n, "0755 8888 " + n}});
        }
        return out;
    }();
    return contacts;
}

void Set(BexilStr8& s, const std::string& text) { s.Copy(text.data(), int(text.size())); }

void Fill(BexilVCard& card, const Contact& c) {
    Set(card.familyName, c.family);
    Set(card.givenName, c.given);
    Set(card.organization, c.organization);
    Set(card.department, c.department);
    Set(card.title, c.title);
    Set(card.nickname, c.nickname);
    Set(card.note, c.note);
    Set(card.birthday, c.birthday);
    card.AddEmailProperty(c.email.c_str(), BexilVCardProperty::EHome, nullptr);
    card.AddAdrProperty(c.street.c_str(), "北京", nullptr, "100080", nullptr, BexilVCardProperty::EWork, nullptr);
    card.AddTelProperty(c.phones[0].c_str(), BexilVCardProperty::ECell, nullptr);
    card.AddTelProperty(c.phones[1].c_str(), BexilVCardProperty::EWork, nullptr);
    card.AddTelProperty(c.phones[2].c_str(), 0, "宿舍");
}

std::shared_ptr<ab::Person> PersonOf(const Contact& c) {
    auto person = ab::Person::create();
    person->setValue(ab::Property::LastName, c.family);
    person->setValue(ab::Property::FirstName, c.given);
    person->setValue(ab::Property::Organization, c.organization);
    person->setValue(ab::Property::Department, c.department);
    person->setValue(ab::Property::JobTitle, c.title);
    person->setValue(ab::Property::Nickname, c.nickname);
    person->setValue(ab::Property::Note, c.note);
    person->setValue(ab::Property::Birthday, ab::Date{315619200});
    ab::MultiValue emails(ab::PropertyType::MultiString);
    emails.addValue(c.email, ab::labels::Home);
    person->setValue(ab::Property::Email, emails);
    ab::MultiValue addresses(ab::PropertyType::MultiDictionary);
    addresses.addValue(ab::Dictionary{{ab::addressKeys::Street, c.street}, {ab::addressKeys::City, "北京"},
                                      {ab::addressKeys::ZIP, "100080"}},
                       ab::labels::Work);
    person->setValue(ab::Property::Address, addresses);
    ab::MultiValue phones(ab::PropertyType::MultiString);
    phones.addValue(c.phones[0], ab::labels::Mobile);
    phones.addValue(c.phones[1], ab::labels::Work);
    phones.addValue(c.phones[2], "宿舍");
    person->setValue(ab::Property::Phone, phones);
    return person;
}

std::vector<std::string> BexilTexts() {
    std::vector<std::string> texts;
    BexilStr8 out;
    for (const Contact& c : Contacts()) {
        BexilVCard card;
        Fill(card, c);
        card.Encode(out);
        texts.emplace_back(reinterpret_cast<const char*>(out.Ptr()), size_t(out.Length()));
    }
    return texts;
}

// EVCard's cards of the same texts, read in full.
struct EVCards {
    std::vector<EVCard*> cards;
    explicit EVCards(const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            cards.push_back(e_vcard_new_from_string(text.c_str()));
            benchmark::DoNotOptimize(e_vcard_get_attributes(cards.back()));
        }
    }
    ~EVCards() {
        for (EVCard* card : cards) g_object_unref(card);
    }
};

// Mean seconds of a pass over a few runs, after one that warms it up.
template <class F>
double peerSeconds(F pass) {
    pass();
    constexpr int kRuns = 3;
    const auto t = std::chrono::steady_clock::now();
    for (int run = 0; run < kRuns; ++run) pass();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count() / kRuns;
}

void BexilEncode(benchmark::State& state) {
    std::vector<std::unique_ptr<BexilVCard>> cards;
    for (const Contact& c : Contacts()) {
        cards.push_back(std::make_unique<BexilVCard>());
        Fill(*cards.back(), c);
    }
    BexilStr8 out;
    double total = 0;
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        size_t bytes = 0;
        for (const auto& card : cards) {
            card->Encode(out);
            bytes += size_t(out.Length());
        }
        benchmark::DoNotOptimize(bytes);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    }
    const EVCards peer(BexilTexts());
    const double evcard = peerSeconds([&] {
        size_t bytes = 0;
        for (EVCard* card : peer.cards) {
            gchar* text = e_vcard_to_string(card, EVC_FORMAT_VCARD_21);
            bytes += std::strlen(text);
            g_free(text);
        }
        benchmark::DoNotOptimize(bytes);
    });
    state.counters["evcard_ms"] = evcard * 1e3;
    state.counters["x_evcard"] = total / double(state.iterations()) / evcard;
    state.SetItemsProcessed(state.iterations() * kContacts);
}

void BexilDecode(benchmark::State& state) {
    const std::vector<std::string> texts = BexilTexts();
    BexilVCard card;
    double total = 0;
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        int phones = 0;
        for (const std::string& text : texts) {
            card.Decode(text.data(), int(text.size()));
            phones += card.tels.Count();
        }
        benchmark::DoNotOptimize(phones);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    }
    const double evcard = peerSeconds([&] {
        size_t phones = 0;
        for (const std::string& text : texts) {
            EVCard* parsed = e_vcard_new_from_string(text.c_str());
            for (GList* a = e_vcard_get_attributes(parsed); a; a = a->next) {
                auto* attribute = static_cast<EVCardAttribute*>(a->data);
                phones += g_ascii_strcasecmp(e_vcard_attribute_get_name(attribute), "TEL") == 0;
            }
            g_object_unref(parsed);
        }
        benchmark::DoNotOptimize(phones);
    });
    state.counters["evcard_ms"] = evcard * 1e3;
    state.counters["x_evcard"] = total / double(state.iterations()) / evcard;
    state.SetItemsProcessed(state.iterations() * kContacts);
}

std::vector<std::shared_ptr<ab::Person>> People() {
    std::vector<std::shared_ptr<ab::Person>> people;
    for (const Contact& c : Contacts()) people.push_back(PersonOf(c));
    return people;
}

void PlatformWrite(benchmark::State& state) {
    const auto people = People();
    for (auto _ : state) benchmark::DoNotOptimize(ab::VCardFile::write(people));
    state.SetItemsProcessed(state.iterations() * kContacts);
}

void PlatformRead(benchmark::State& state) {
    const std::string text = ab::VCardFile::write(People());
    for (auto _ : state) benchmark::DoNotOptimize(ab::VCardFile::read(text));
    state.SetItemsProcessed(state.iterations() * kContacts);
}

void Photo200K(benchmark::State& state) {
    BexilVCard card;
    std::string photo(200000, '\0');
    for (size_t i = 0; i < photo.size(); ++i) photo[i] = char((i * 2654435761u) >> 13);
    photo[0] = char(0xFF);
    photo[1] = char(0xD8);
    Set(card.photo, photo);
    Set(card.familyName, "李");
    BexilStr8 out;
    BexilVCard back;
    for (auto _ : state) {
        card.Encode(out);
        back.Decode(out.Ptr(), out.Length());
        benchmark::DoNotOptimize(back.photo.Length());
    }
}

void PrepareStore() {
    static const bool ready = [] {
        const std::string pattern = benchsupport::makeTempHome("brevix-bench");
        auto book = ab::AddressBook::create();
        for (const Contact& c : Contacts()) book->addRecord(PersonOf(c));
        if (!book->save()) std::abort();
        std::atexit([] { std::filesystem::remove_all(pf::HomeFolder::root()); });
        return true;
    }();
    benchmark::DoNotOptimize(ready);
}

// The same persons filed in ten groups, in a store of its own beside the first.
const std::string& GroupedStorePath() {
    static const std::string path = [] {
        PrepareStore();
        const std::string grouped = pf::HomeFolder::system() + "/Grouped.sqlitedb";
        auto book = ab::AddressBook::createWithPath(grouped);
        if (!book) std::abort();
        std::vector<std::shared_ptr<ab::Group>> groups;
        for (int g = 0; g < 10; ++g) {
            groups.push_back(ab::Group::create());
            groups.back()->setValue(ab::Property::GroupName, "组" + std::to_string(g));
            book->addRecord(groups.back());
        }
        int i = 0;
        for (const Contact& c : Contacts()) {
            auto person = PersonOf(c);
            book->addRecord(person);
            groups[size_t(i++ % 10)]->addMember(person);
        }
        if (!book->save()) std::abort();
        return grouped;
    }();
    return path;
}

// The floor under the snapshot: the platform's own loading of every person of the store.
void loadPeople(const std::string& path) {
    auto book = path.empty() ? ab::AddressBook::create() : ab::AddressBook::createWithPath(path);
    benchmark::DoNotOptimize(book->copyArrayOfAllPeople());
}

void PeopleLoad(benchmark::State& state) {
    PrepareStore();
    for (auto _ : state) loadPeople(std::string());
    state.SetItemsProcessed(state.iterations() * kContacts);
}

void snapshot(const std::string& path) {
    VellOstrelEngineBexilSyncContactDBAdapter adapter(path);
    adapter.SyncInit();
    int count = 0;
    uint32_t sum = 0;
    BexilStr8 id;
    for (adapter.SeekFirst(count); !adapter.IsAtEnd(); adapter.SeekNext()) {
        uint32_t checksum = 0;
        adapter.GetCurrObjectInfo(id, checksum);
        sum += checksum + uint32_t(id.Length());
    }
    benchmark::DoNotOptimize(sum);
    adapter.SyncFreeze();
}

void TakeSnapshot(benchmark::State& state, const std::string& path) {
    benchsupport::SideBySide sides("people");
    for (auto _ : state) sides.step(state, [&] { snapshot(path); }, [&] { loadPeople(path); });
    sides.report(state);
    state.SetItemsProcessed(state.iterations() * kContacts);
}

void Snapshot(benchmark::State& state) {
    PrepareStore();
    TakeSnapshot(state, std::string());
}

// Every person a member of a group: the snapshot also learns each person's group names.
void SnapshotGrouped(benchmark::State& state) { TakeSnapshot(state, GroupedStorePath()); }

}  // namespace

BENCHMARK(BexilEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(PlatformWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BexilDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(PlatformRead)->Unit(benchmark::kMillisecond);
BENCHMARK(Photo200K)->Unit(benchmark::kMillisecond);
BENCHMARK(PeopleLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(Snapshot)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(SnapshotGrouped)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_MAIN();
