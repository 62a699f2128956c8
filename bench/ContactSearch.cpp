// Contact search per keystroke: "z" to "zhang" and "9" to "94264" typed one key at a time over
// 5,000 and 50,000 contacts loaded from the platform store, through the model's direct and
// incremental searches. Each row also times a plain scan of the same contacts, precomputed as
// lowercase readings, their keypad digits and the phones' numbers, with a substring search over
// what the search itself looks at (numbers too for the searches that match numbers), and
// reports x_plain = mean search time / mean plain-scan time. The matcher's worst case (64 words, a query that
// almost matches) is timed alone and over a whole list of such names (worst, mean and plain scan).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/PinyinTables.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Platform/AddressBook/Property.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Text.h"
#include "bench/TypicalNames.h"
#include "tests/support/AddressBookFixture.h"

namespace {

using benchnames::Random;

constexpr int kPhonesEach = 3;
constexpr int kKeys = 5;
const char* const kLetterKeys[kKeys] = {"z", "zh", "zha", "zhan", "zhang"};
const char* const kDigitKeys[kKeys] = {"9", "94", "942", "9426", "94264"};

testsupport::PersonFields personFields(int i, Random& random) {
    testsupport::PersonFields fields;
    const benchnames::Name name = benchnames::typicalName(i, random);
    fields.firstName = name.first;
    fields.lastName = name.last;
    for (int p = 0; p < kPhonesEach; ++p) {
        fields.phones.emplace_back(p == 0 ? pf::ab::labels::Mobile : pf::ab::labels::Home, "13" + random.digits(9));
    }
    return fields;
}

// One home folder per size, filled once; the model is started over the size asked last.
void useModel(int people) {
    static std::map<int, std::string> roots;
    static int current = 0;
    if (current == people) return;
    if (current != 0) VellABAddressBook::cleanup();
    auto it = roots.find(people);
    if (it == roots.end()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "brevix-bench-search-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        pf::HomeFolder::setRoot(pattern);
        pf::HomeFolder::prepare();
        testsupport::AddressBookFixture fixture;
        Random random;
        for (int i = 0; i < people; ++i) fixture.addPerson(personFields(i, random));
        if (!fixture.save()) std::abort();
        it = roots.emplace(people, pattern).first;
    }
    pf::HomeFolder::setRoot(it->second);
    pf::RunLoop::main();
    VellABAddressBook::startup();
    // Registered once the model's singletons exist, so the clean-up runs before they are destroyed.
    static const bool cleanupRegistered = std::atexit([] {
        VellABAddressBook::cleanup();
        for (const auto& [count, root] : roots) std::filesystem::remove_all(root);
    }) == 0;
    (void)cleanupRegistered;
    if (gVellABAddressBook->totalRecords() != people) std::abort();
    current = people;
}

VellABAddressBook::SearchEntries allContacts() {
    const auto& records = gVellABAddressBook->expressRecords();
    return {records.begin(), records.end()};
}

// The plain scan's view of a contact: the first reading of every ideograph and the other units
// lower-cased, without spaces; the keypad digits of that; and the full forms of its phones.
struct PlainNames {
    std::vector<std::string> letters;
    std::vector<std::string> keys;
    std::vector<std::string> phones;
    std::vector<size_t> firstPhone;  // contact i has phones [firstPhone[i], firstPhone[i + 1])
};

std::string plainLetters(const std::string& name) {
    std::string letters;
    for (char16_t unit : pf::Text::toUtf16(pf::Text::lowercase(name))) {
        char reading[kPinyinReadingBuffer];
        if (PinyinIsIdeograph(unit)) {
            PinyinGetReading(unit, reading, 0);
            letters += reading;
        } else if (unit != u' ') {
            letters += pf::Text::fromUtf16(std::u16string(1, unit));
        }
    }
    return letters;
}

const PlainNames& plainNames() {
    static std::map<int, PlainNames> cache;
    const int people = gVellABAddressBook->totalRecords();
    auto it = cache.find(people);
    if (it != cache.end()) return it->second;
    PlainNames plain;
    for (const auto& record : gVellABAddressBook->expressRecords()) {
        std::string letters = plainLetters(record->name());
        std::string keys = letters;
        for (char& c : keys) {
            if (static_cast<unsigned char>(c) < 128) c = char(KeypadDigitOfAscii[static_cast<unsigned char>(c)]);
        }
        plain.letters.push_back(std::move(letters));
        plain.keys.push_back(std::move(keys));
        plain.firstPhone.push_back(plain.phones.size());
        for (const auto& phone : record->phones()) plain.phones.push_back(phone->phone());
    }
    plain.firstPhone.push_back(plain.phones.size());
    return cache.emplace(people, std::move(plain)).first->second;
}

// The contacts whose name, or with `numbers` one of whose phones, holds the query.
size_t plainScan(const PlainNames& plain, bool letters, bool numbers, const std::string& query) {
    const std::vector<std::string>& names = letters ? plain.letters : plain.keys;
    std::vector<size_t> hits;
    for (size_t i = 0; i < names.size(); ++i) {
        bool hit = names[i].find(query) != std::string::npos;
        for (size_t p = plain.firstPhone[i]; numbers && !hit && p < plain.firstPhone[i + 1]; ++p) {
            hit = plain.phones[p].find(query) != std::string::npos;
        }
        if (hit) hits.push_back(i);
    }
    return hits.size();
}

// Mean seconds of one plain scan over a few runs, after one that warms it up.
double plainSeconds(bool letters, bool numbers, const std::string& query) {
    const PlainNames& plain = plainNames();
    benchmark::DoNotOptimize(plainScan(plain, letters, numbers, query));
    constexpr int kRuns = 20;
    const auto t = std::chrono::steady_clock::now();
    for (int run = 0; run < kRuns; ++run) benchmark::DoNotOptimize(plainScan(plain, letters, numbers, query));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count() / kRuns;
}

enum class Search { DirectLetters, DirectDigits, IncrementalLetters, IncrementalDigits, Keypad };

bool usesLetters(Search s) { return s == Search::DirectLetters || s == Search::IncrementalLetters; }
// The digit searches of the contact list look at numbers too; the dialer's keypad search does not.
bool usesNumbers(Search s) { return s == Search::DirectDigits || s == Search::IncrementalDigits; }

// One keystroke of the search; the incremental searches see the earlier keys typed first.
size_t keystroke(Search search, const std::string& query, const VellABAddressBook::SearchEntries& all) {
    VellABAddressBook& book = *gVellABAddressBook;
    switch (search) {
        case Search::DirectLetters:
            return book.filteredExpressRecordsWithStringInRecordsMatchType(query, all, 1).size();
        case Search::DirectDigits: {
            // The contact list's digits: names and companies by keypad, then the rest by number.
            const auto byName = book.filteredExpressRecordsWithStringInRecordsMatchType(query, all, 5);
            return byName.size() + book.filteredExpressRecordsWithStringExcludeMatchType(query, byName, 4).size();
        }
        case Search::IncrementalLetters:
        case Search::IncrementalDigits:
            return book.filteredExpressRecordsWithString(query)->size();
        case Search::Keypad:
            return book.filteredExpressRecordsWithString888MatchType(query, 5)->size();
    }
    return 0;
}

void typeBefore(Search search, int key, const VellABAddressBook::SearchEntries& all) {
    VellABAddressBook& book = *gVellABAddressBook;
    book.emptyFilterBuffer();
    const bool incremental = search != Search::DirectLetters && search != Search::DirectDigits;
    const char* const* keys = usesLetters(search) ? kLetterKeys : kDigitKeys;
    for (int k = 0; incremental && k < key; ++k) keystroke(search, keys[k], all);
}

void Keystroke(benchmark::State& state, Search search) {
    useModel(int(state.range(0)));
    const int key = int(state.range(1));
    const std::string query = (usesLetters(search) ? kLetterKeys : kDigitKeys)[key];
    const auto all = allContacts();
    size_t results = 0;
    double worst = 0, total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        typeBefore(search, key, all);
        state.ResumeTiming();
        const auto t = std::chrono::steady_clock::now();
        results = keystroke(search, query, all);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
        worst = std::max(worst, seconds);
        total += seconds;
    }
    const double plain = plainSeconds(usesLetters(search), usesNumbers(search), query);
    state.SetLabel(query);
    state.counters["results"] = double(results);
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["plain_ms"] = plain * 1e3;
    state.counters["x_plain"] = total / double(state.iterations()) / plain;
}

// The worst case of the matcher: 64 words and a query that gets through almost all of them
// before it fails, so every split of every word is tried once.
struct NearMiss {
    std::u16string name;
    std::u16string letters;
    std::u16string keys;
};

NearMiss chineseNearMiss() {
    NearMiss m;
    for (int i = 0; i < 64; ++i) m.name += u"长";  // chang or zhang: every word offers two readings
    for (int i = 0; i < 63; ++i) m.letters += u"zhang";
    m.letters += u"q";
    for (int i = 0; i < 63; ++i) m.keys += u"94264";
    m.keys += u"7";
    return m;
}

NearMiss latinNearMiss() {
    NearMiss m;
    for (int i = 0; i < 64; ++i) m.name += u"aaaaaaaa ";
    m.letters = std::u16string(300, u'a') + u"b";
    m.keys = std::u16string(300, u'2') + u"3";
    return m;
}

void MatcherNearMiss(benchmark::State& state) {
    const NearMiss m = state.range(0) == 0 ? chineseNearMiss() : latinNearMiss();
    const bool letters = state.range(1) == 0;
    const std::u16string& q = letters ? m.letters : m.keys;
    PinyinMatchRecord record;
    for (auto _ : state) {
        int start = 0, length = 0;
        const int found = letters ? PinyinFindMatchDetailed(m.name.data(), int(m.name.size()), q.data(), int(q.size()),
                                                            &start, &length, record)
                                  : T9FindMatchDetailed(m.name.data(), int(m.name.size()), q.data(), int(q.size()),
                                                        &start, &length, record);
        if (found) std::abort();
        benchmark::DoNotOptimize(length);
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "64 ideographs" : "64 Latin words") +
                   (letters ? ", letters" : ", keypad"));
}

// A whole list of such names searched directly in one keystroke, which must stay within a
// frame (16 ms) at its worst; beside it a plain scan of the same names' readings.
void NearMissKeystroke(benchmark::State& state) {
    const NearMiss m = chineseNearMiss();
    VellABAddressBook::SearchEntries entries;
    for (int i = 0; i < state.range(0); ++i) {
        auto entry = std::make_shared<VellABExpressRecord>();
        entry->setName(pf::Text::fromUtf16(m.name));
        entries.push_back(entry);
    }
    const std::string query = pf::Text::fromUtf16(m.letters);
    VellABAddressBook book;
    double worst = 0, total = 0;
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        if (!book.filteredExpressRecordsWithStringInRecordsMatchType(query, entries, 1).empty()) std::abort();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
        worst = std::max(worst, seconds);
        total += seconds;
    }
    const std::vector<std::string> letters(entries.size(), plainLetters(pf::Text::fromUtf16(m.name)));
    const auto scan = [&] {
        size_t hits = 0;
        for (const std::string& name : letters) hits += name.find(query) != std::string::npos;
        return hits;
    };
    benchmark::DoNotOptimize(scan());
    constexpr int kRuns = 20;
    const auto t = std::chrono::steady_clock::now();
    for (int run = 0; run < kRuns; ++run) benchmark::DoNotOptimize(scan());
    const double plain = std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count() / kRuns;
    const double mean = total / double(state.iterations());
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["mean_ms"] = mean * 1e3;
    state.counters["plain_ms"] = plain * 1e3;
    state.counters["x_plain"] = mean / plain;
}

}  // namespace

// By size first, so each book is loaded once.
const bool kRegistered = [] {
    const std::pair<const char*, Search> searches[] = {{"DirectLetters", Search::DirectLetters},
                                                       {"DirectDigits", Search::DirectDigits},
                                                       {"IncrementalLetters", Search::IncrementalLetters},
                                                       {"IncrementalDigits", Search::IncrementalDigits},
                                                       {"Keypad", Search::Keypad}};
    for (int people : {5000, 50000}) {
        for (const auto& [name, search] : searches) {
            auto* b = benchmark::RegisterBenchmark((std::string("Keystroke/") + name).c_str(), Keystroke, search);
            b->ArgNames({"contacts", "key"})->Unit(benchmark::kMillisecond)->MinTime(0.2);
            for (int key = 0; key < kKeys; ++key) b->Args({people, key});
        }
    }
    return true;
}();

BENCHMARK(MatcherNearMiss)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"latin", "keypad"})->Unit(benchmark::kMicrosecond);
BENCHMARK(NearMissKeystroke)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
