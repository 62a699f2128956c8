#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Kernel/Contacts/PinyinFirstUnits.h"
#include "Classes/Kernel/Contacts/PinyinLeadKeys.h"
#include "Classes/Kernel/Contacts/T9LeadMatches.h"
#include "Classes/Kernel/Contacts/T9NameKeys.h"
#include "Classes/Kernel/Contacts/T9OneKeyMatches.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/Kernel/Contacts/VellABSearchIndex.h"
#include "Platform/Core/Text.h"

namespace {

VellABSearchIndex::Records contacts(int count) {
    VellABSearchIndex::Records records;
    for (int i = 0; i < count; ++i) {
        auto e = std::make_shared<VellABExpressRecord>();
        e->setName("c" + std::to_string(i));
        e->makePinYinName();
        records.push_back(e);
    }
    return records;
}

// The words of slotsLacking agree with each state read alone, for every state byte (the pending
// outcome's high bit too), in full words and in the last, partial one.
TEST(SearchIndexTest, SlotsLackingAgreesWithEachState) {
    const auto records = contacts(150);
    VellABSearchIndex index(records);
    ASSERT_EQ(index.words(), 3u);
    std::mt19937 random(7);
    const uint8_t asks[] = {1, 0x25, 0x7f, 0x80, 0xff};
    for (int round = 0; round < 20; ++round) {
        for (uint32_t slot = 0; slot < index.size(); ++slot) {
            // Every byte value in the first rounds, then random ones.
            index.setState(slot, uint8_t(round < 2 ? slot + 150 * round : random()));
        }
        for (uint8_t bits : asks) {
            for (size_t w = 0; w < index.words(); ++w) {
                uint64_t expected = 0;
                for (uint32_t b = 0; b < 64 && w * 64 + b < index.size(); ++b) {
                    expected |= uint64_t((index.state(uint32_t(w * 64 + b)) & bits) != bits) << b;
                }
                const uint64_t inIndex = w * 64 + 64 <= index.size() ? ~uint64_t(0) : (uint64_t(1) << (index.size() % 64)) - 1;
                EXPECT_EQ(index.slotsLacking(w, bits) & inIndex, expected) << "word " << w << " bits " << int(bits);
            }
        }
    }
    // No contact may take an outcome that was never left.
    for (uint32_t slot = 0; slot < index.size(); ++slot) index.setState(slot, 0);
}

// A record set's list is told apart from any other: another order, a part, another contact, or
// an index that holds a contact twice (whose later place is empty).
TEST(SearchIndexTest, ListsExactlyOnlyItsOwnContactsInOrder) {
    const auto records = contacts(5);
    const VellABSearchIndex index(records);
    EXPECT_TRUE(index.complete());
    const auto entries = [](const VellABSearchIndex::Records& r) {
        return std::vector<std::shared_ptr<NvT9SearchBaseClass>>(r.begin(), r.end());
    };
    EXPECT_TRUE(index.listsExactly(entries(records)));
    auto swapped = records;
    std::swap(swapped[1], swapped[2]);
    auto shorter = records;
    shorter.pop_back();
    auto other = records;
    other[4] = contacts(1)[0];
    for (const auto& list : {swapped, shorter, other}) EXPECT_FALSE(index.listsExactly(entries(list)));

    auto twice = records;
    twice.push_back(records[0]);
    const VellABSearchIndex withTwice(twice);
    EXPECT_FALSE(withTwice.complete());
    EXPECT_FALSE(withTwice.listsExactly(entries(twice)));
    auto withNull = records;
    withNull[2] = nullptr;
    EXPECT_FALSE(VellABSearchIndex(withNull).complete());
}


using Outcome = NvT9SearchBaseClass::SearchOutcome;
using Record = Outcome::Record;

// What a contact takes from two outcomes left one after the other: the newer one's fields over
// the older one's, and the record as the newer one leaves the older.
Outcome stacked(const Outcome& older, const Outcome& newer) {
    Outcome o = older;
    switch (newer.record) {
        case Record::kMatch:
        case Record::kFailure:
            o.record = newer.record;
            o.letters = newer.letters;
            o.clearedAfterMatch = newer.clearedAfterMatch;
            break;
        case Record::kFirstCleared:
            if (older.record == Record::kMatch) o.clearedAfterMatch = true;
            if (older.record == Record::kKept) o.record = Record::kFirstCleared;
            break;
        case Record::kKept:
            break;
    }
    o.fields = uint16_t(older.fields | newer.fields);
    if (newer.has(Outcome::kType)) o.type = newer.type;
    if (newer.has(Outcome::kNameRange)) o.name = newer.name;
    if (newer.has(Outcome::kPhoneRange)) o.phone = newer.phone;
    if (newer.has(Outcome::kPhoneLength)) o.phoneLength = newer.phoneLength;
    if (newer.has(Outcome::kRank)) o.rank = newer.rank;
    if (newer.has(Outcome::kHeat)) o.heat = newer.heat;
    return o;
}

// Only what the fields name is read of an outcome.
void expectSame(const Outcome& a, const Outcome& b, const std::string& what) {
    EXPECT_EQ(a.fields, b.fields) << what;
    EXPECT_EQ(int(a.record), int(b.record)) << what;
    if (a.record == Record::kMatch) {
        EXPECT_EQ(a.letters, b.letters) << what;
        EXPECT_EQ(a.clearedAfterMatch, b.clearedAfterMatch) << what;
    }
    const auto range = [](PinyinRange r) { return std::make_pair(r.location, r.length); };
    if (a.has(Outcome::kType)) {
        EXPECT_EQ(a.type, b.type) << what;
    }
    if (a.has(Outcome::kNameRange)) {
        EXPECT_EQ(range(a.name), range(b.name)) << what;
    }
    if (a.has(Outcome::kPhoneRange)) {
        EXPECT_EQ(range(a.phone), range(b.phone)) << what;
    }
    if (a.has(Outcome::kPhoneLength)) {
        EXPECT_EQ(a.phoneLength, b.phoneLength) << what;
    }
    if (a.has(Outcome::kRank)) {
        EXPECT_EQ(a.rank, b.rank) << what;
    }
    if (a.has(Outcome::kHeat)) {
        EXPECT_EQ(a.heat, b.heat) << what;
    }
}

// Two outcomes left for a contact before it reads its state come out as one, whichever records
// they carry and whether the newer one has every field of the older (when it may replace it
// whole) or not; a pending match's query and a last phone come with it.
TEST(SearchIndexTest, OutcomesLeftOneAfterAnotherStack) {
    const auto records = contacts(1);
    const auto query = std::make_shared<const std::u16string>(u"9");
    const Record recordsLeft[] = {Record::kKept, Record::kMatch, Record::kFailure, Record::kFirstCleared};
    const uint16_t some = Outcome::kType | Outcome::kNameRange | Outcome::kPhoneRange;
    const uint16_t more = some | Outcome::kPhoneLength | Outcome::kLastPhone | Outcome::kRank | Outcome::kFirstPhone;
    const uint16_t fieldSets[] = {some, more, Outcome::kHeat | Outcome::kType};
    int n = 0;
    const auto outcome = [&](Record record, uint16_t fields) {
        Outcome o;
        o.record = record;
        o.fields = fields;
        o.letters = n % 2 == 0;
        o.clearedAfterMatch = n % 3 == 0;
        o.type = int8_t(n % 5);
        o.rank = int8_t(n % 16);
        o.heat = n;
        o.phoneLength = 11 + n;
        o.name = {uint32_t(n % 4), uint32_t(n % 3 + 1)};
        o.phone = {uint32_t(n % 7), 1};
        ++n;
        return o;
    };
    for (Record first : recordsLeft) {
        for (uint16_t firstFields : fieldSets) {
            for (Record second : recordsLeft) {
                for (uint16_t secondFields : fieldSets) {
                    VellABSearchIndex index(records);
                    const Outcome older = outcome(first, firstFields), newer = outcome(second, secondFields);
                    index.leaveOutcome(0, older, "139", query, 0);
                    index.leaveOutcome(0, newer, "138", query, 0x40);
                    const std::string what = "records " + std::to_string(int(first)) + "/" + std::to_string(int(second)) +
                                             " fields " + std::to_string(firstFields) + "/" + std::to_string(secondFields);
                    EXPECT_EQ(index.state(0), 0x40 | NvT9SearchBaseClass::kStateOutcome) << what;
                    Outcome taken;
                    std::string lastPhone;
                    std::shared_ptr<const std::u16string> matched;
                    index.takeOutcome(0, taken, lastPhone, matched);
                    const Outcome expected = stacked(older, newer);
                    expectSame(taken, expected, what);
                    if (expected.has(Outcome::kLastPhone)) {
                        EXPECT_EQ(lastPhone, newer.has(Outcome::kLastPhone) ? "138" : "139") << what;
                    }
                    EXPECT_EQ(matched, expected.record == Record::kMatch ? query : nullptr) << what;
                    EXPECT_FALSE(index.state(0) & NvT9SearchBaseClass::kStateOutcome) << what;
                }
            }
        }
    }
}

// A match left in place, with its name, rank and heat given apart, reads as the same match left
// whole: over nothing left before, over an outcome already taken, and over each pending one, whose
// fields it keeps where it lacks them; the query of a match it replaces is let go.
TEST(SearchIndexTest, AMatchLeftInPlaceReadsAsOneLeftWhole) {
    const auto records = contacts(1);
    const Record recordsLeft[] = {Record::kKept, Record::kMatch, Record::kFailure, Record::kFirstCleared};
    const uint16_t some = Outcome::kType | Outcome::kNameRange | Outcome::kPhoneRange;
    const uint16_t more = some | Outcome::kPhoneLength | Outcome::kLastPhone | Outcome::kRank | Outcome::kFirstPhone;
    const uint16_t keypad = Outcome::kType | Outcome::kNameRange | Outcome::kHeat;
    const uint16_t olderFields[] = {some, more, keypad, Outcome::kHeat | Outcome::kType};
    const uint16_t madeFields[] = {some | Outcome::kRank, keypad, uint16_t(more & ~Outcome::kLastPhone)};
    enum class Before { kNothing, kTaken, kPending };
    for (Before before : {Before::kNothing, Before::kTaken, Before::kPending}) {
        for (Record first : recordsLeft) {
            for (uint16_t firstFields : olderFields) {
                for (uint16_t fields : madeFields) {
                    Outcome older;
                    older.record = first;
                    older.fields = firstFields;
                    older.letters = true;
                    older.type = 2;
                    older.rank = 15;
                    older.heat = 7;
                    older.phoneLength = 11;
                    older.name = {3, 2};
                    older.phone = {1, 4};
                    Outcome made;
                    made.record = Record::kMatch;
                    made.fields = fields;
                    made.type = 1;
                    const PinyinRange name{5, 1};
                    const int8_t rank = 3;
                    const int32_t heat = 9;
                    Outcome whole = made;
                    whole.name = name;
                    whole.rank = rank;
                    whole.heat = heat;
                    const std::string what = "before " + std::to_string(int(before)) + " record " +
                                             std::to_string(int(first)) + " fields " + std::to_string(firstFields) +
                                             "/" + std::to_string(fields);
                    Outcome taken[2];
                    std::string lastPhone[2];
                    for (int inPlace = 0; inPlace < 2; ++inPlace) {
                        VellABSearchIndex index(records);
                        auto olderQuery = std::make_shared<const std::u16string>(u"94");
                        auto query = std::make_shared<const std::u16string>(u"942");
                        if (before != Before::kNothing) index.leaveOutcome(0, older, "139", olderQuery, 0);
                        if (before == Before::kTaken) {
                            Outcome ignored;
                            std::string phone;
                            std::shared_ptr<const std::u16string> matched;
                            index.takeOutcome(0, ignored, phone, matched);
                        }
                        if (inPlace) {
                            index.leaveMatch(0, made, name, rank, heat, query, 0x40);
                        } else {
                            index.leaveOutcome(0, whole, {}, query, 0x40);
                        }
                        EXPECT_EQ(index.state(0), 0x40 | NvT9SearchBaseClass::kStateOutcome) << what;
                        // The index holds the pending match's query, and the older one no more.
                        EXPECT_EQ(query.use_count(), 2) << what;
                        EXPECT_EQ(olderQuery.use_count(), 1) << what;
                        std::shared_ptr<const std::u16string> matched;
                        index.takeOutcome(0, taken[inPlace], lastPhone[inPlace], matched);
                        EXPECT_EQ(matched, query) << what;
                        matched.reset();
                        EXPECT_EQ(query.use_count(), 1) << what;
                    }
                    expectSame(taken[1], taken[0], what);
                    EXPECT_EQ(lastPhone[1], lastPhone[0]) << what;
                    if (before == Before::kPending) expectSame(taken[1], stacked(older, whole), what);
                }
            }
        }
    }
}

// The view hands the matcher the keys of the name it holds now: after renames to longer,
// shorter and equal names (whose keys go to the end or stay in place), each contact's keys are
// those of its name, and the other contacts' keys are left as they were; so are the answers of
// one-key queries.
TEST(SearchIndexTest, ViewKeysFollowRenames) {
    const auto records = contacts(4);
    const char* names[] = {"张三", "李 Lee", "行长", "Tom"};
    for (size_t i = 0; i < 4; ++i) {
        records[i]->setName(names[i]);
        records[i]->makePinYinName();
    }
    VellABSearchIndex index(records);
    const auto expectKeys = [&](const std::string& what) {
        index.refresh(false);
        for (uint32_t slot = 0; slot < index.size(); ++slot) {
            const NvT9SearchBaseClass::SearchView view = index.view(slot, false);
            const std::u16string& name = records[slot]->name16();
            ASSERT_EQ(view.name, name) << what;
            std::vector<uint32_t> want;
            T9NameKeysOf(name.data(), int(name.size()), want);
            ASSERT_NE(view.nameKeys, nullptr) << what;
            EXPECT_EQ(std::vector<uint32_t>(view.nameKeys, view.nameKeys + want.size()), want) << what << " " << slot;
            const T9OneKeyMatches answers = T9OneKeyMatchesOf(name.data(), int(name.size()), want.data(), view.firstUnits);
            for (int digit = 0; digit < 10; ++digit) {
                EXPECT_EQ(index.oneKeyMatches(slot).answers[digit], answers.answers[digit]) << what << " " << slot;
            }
        }
    };
    expectKeys("read");
    const char* renames[][2] = {{"1", "长孙无忌 Zhang"}, {"2", "A"}, {"0", "王五"}, {"1", "落"}, {"3", "Tom Lee 重"}};
    for (const auto& rename : renames) {
        const size_t slot = size_t(rename[0][0] - '0');
        records[slot]->setName(rename[1]);
        records[slot]->makePinYinName();
        expectKeys(rename[1]);
    }
}

// Everything a search reads of an index, slot by slot and set by set, as text.
std::vector<std::string> readingOf(VellABSearchIndex& index) {
    index.refresh(true);
    std::vector<std::string> out;
    const auto bitsOf = [](const std::vector<uint64_t>& words, uint32_t size) {
        std::string bits;
        for (uint32_t slot = 0; slot < size; ++slot) bits.push_back((words[slot / 64] >> (slot % 64)) & 1 ? '1' : '0');
        return bits;
    };
    out.push_back("size " + std::to_string(index.size()) + " words " + std::to_string(index.words()) + " complete " +
                  std::to_string(index.complete()) + " ordered " + std::to_string(index.inPinyinOrder()));
    for (uint32_t slot = 0; slot < index.size(); ++slot) {
        const NvT9SearchBaseClass::SearchView view = index.view(slot, true);
        std::string line = pf::Text::fromUtf16(std::u16string(view.name)) + " traits " + std::to_string(view.traits) +
                           " tie " + std::to_string(index.tieKey(slot)) + " heat " + std::to_string(index.heat(slot)) +
                           " pairs " + std::to_string(view.firstUnits.keyPairs.bits[0]) + "/" +
                           std::to_string(view.firstUnits.keyPairs.bits[1]) + " phones " + std::to_string(view.phoneCount) +
                           " max " + std::to_string(view.phoneMaxUnits) + " phonePairs " +
                           std::to_string(view.phonePairs.bits[0]) + "/" + std::to_string(view.phonePairs.bits[1]);
        for (uint32_t p = 0; p < view.phoneCount; ++p) {
            const auto& span = view.phoneSpans[p];
            line += " [" + std::string(view.phoneText.substr(span.begin, span.end - span.begin)) + "]";
        }
        std::vector<uint32_t> keys;
        const uint32_t length = T9NameKeysOf(view.name.data(), int(view.name.size()), keys);
        line += " keys " + std::to_string(view.nameKeys && std::equal(keys.begin(), keys.begin() + length, view.nameKeys));
        for (int digit = 0; digit < 10; ++digit) {
            NvT9SearchBaseClass::PhoneHit hit;
            const bool kept = index.phoneFirstDigits().find(slot, digit, view.phoneMaxUnits, hit);
            line += " " + std::to_string(index.oneKeyMatches(slot).answers[digit]) + ":" + std::to_string(kept) + ":" +
                    std::to_string(hit.phone) + "@" + std::to_string(hit.range.location);
        }
        out.push_back(line);
    }
    // Every string of two and three keys is kept, and every one of four and five the names give,
    // so a changed index must carry and move its answers.
    std::vector<int> codes;
    for (int code = 0; code < T9LeadMatches::kShortCodes; ++code) codes.push_back(code);
    std::vector<uint32_t> longer;
    for (uint32_t slot = 0; slot < index.size(); ++slot) {
        const std::u16string_view name = index.view(slot, false).name;
        PinyinLeadKeysOf(name.data(), int(name.size()), &longer);
        for (uint32_t code : longer) codes.push_back(T9LeadMatches::kShortCodes + int(code));
    }
    std::sort(codes.begin() + T9LeadMatches::kShortCodes, codes.end());
    codes.erase(std::unique(codes.begin() + T9LeadMatches::kShortCodes, codes.end()), codes.end());
    for (int code : codes) {
        index.keepLeadMatches(code);
        T9LeadMatches::Reader answers(index.leadMatches(), code);
        std::string line = "answers " + std::to_string(code);
        for (uint32_t slot = 0; slot < index.size(); ++slot) {
            const uint32_t answer = answers.answerAt(slot);
            if (answer != T9LeadMatches::kNone) line += " " + std::to_string(slot) + ":" + std::to_string(answer);
        }
        out.push_back(line);
    }
    std::vector<uint64_t> slots;
    for (const char* query : {"9", "94", "942", "9426", "94264", "26", "72", "13", "138", "5"}) {
        const PinyinKeyPairs pairs = PinyinKeyPairsOfText(query, std::strlen(query));
        const int keys = int(std::strlen(query));
        index.slotsHolding(&pairs, keys >= 2 ? keys : 0, std::atoi(query), nullptr, false, slots);
        out.push_back(std::string("names ") + query + " " + bitsOf(slots, index.size()));
        index.slotsHolding(nullptr, 0, 0, &pairs, false, slots, query);
        out.push_back(std::string("phones ") + query + " " + bitsOf(slots, index.size()));
    }
    index.slotsHolding(nullptr, 0, 0, nullptr, true, slots);
    out.push_back("companies " + bitsOf(slots, index.size()));
    return out;
}

// A contact and its twin, alike.
std::pair<VellABSearchIndex::Record, VellABSearchIndex::Record> people(std::mt19937& random) {
    const char* const words[] = {"张", "章", "长", "赵", "周", "三", "丰", "Zhang", "zoe", "Ann", "Wang", "x", "9"};
    std::string name;
    for (int w = 0, n = 1 + int(random() % 3); w < n; ++w) name += words[random() % std::size(words)];
    std::vector<std::string> numbers;
    for (int p = 0, n = int(random() % 3); p < n; ++p) numbers.push_back(std::to_string(random() % 100000000));
    const bool company = random() % 4 == 0;
    const auto make = [&] {
        auto e = std::make_shared<VellABExpressRecord>();
        e->setName(name);
        e->makePinYinName();
        NvT9SearchBaseClass::Phones phones;
        for (const std::string& number : numbers) phones.push_back(VellABRecordPhone::phoneWithLabelPhoneNumber("", number));
        e->setPhones(phones);
        if (company) e->setCompany("Acme");
        return e;
    };
    return {make(), make()};
}

// An index made from another one for a contact put in, taken out or replaced, one change after
// another, reads slot by slot and in every set of slots as an index built anew over the changed
// list: at the first and last slot and across the words of the sets, as the count crosses a
// word's end both ways, with contacts renamed but not read yet on the way; the contacts it
// follows are its own. So does one made after its contacts were taken by another index.
TEST(SearchIndexTest, AnIndexMadeFromAnotherForAChangeReadsAsOneBuiltAnew) {
    std::mt19937 random(20261229);
    VellABSearchIndex::Records records, twins;
    for (int i = 0; i < 126; ++i) {
        auto [record, twin] = people(random);
        records.push_back(record);
        twins.push_back(twin);
    }
    auto index = std::make_shared<VellABSearchIndex>(records);
    using Change = VellABSearchIndex::Change;
    for (int round = 0; round < 61; ++round) {
        const Change change = round < 4 ? Change::kInsert : round < 10 ? Change::kErase : Change(random() % 3);
        const uint32_t size = uint32_t(records.size());
        const uint32_t bound = change == Change::kInsert ? size + 1 : size;
        const uint32_t slot = round % 5 == 0 ? 0 : round % 5 == 1 ? bound - 1 : uint32_t(random() % bound);
        auto [record, twin] = people(random);
        if (change == Change::kErase) record = twin = nullptr;
        if (change == Change::kReplace && round % 4 == 0) record = records[slot], twin = twins[slot];  // read again
        // The last round's rename is told to another index, which takes the contacts a while.
        const auto taking = round == 60 ? std::make_unique<VellABSearchIndex>(records) : nullptr;
        if (round % 3 == 0) {
            const size_t renamed = random() % size;
            for (auto* list : {&records, &twins}) (*list)[renamed]->setName("Renamed " + std::to_string(round));
        }
        ASSERT_TRUE(index->canFollow(change, slot, record));
        for (auto [list, put] : {std::pair{&records, record}, std::pair{&twins, twin}}) {
            if (change == Change::kInsert) list->insert(list->begin() + slot, put);
            if (change == Change::kErase) list->erase(list->begin() + slot);
            if (change == Change::kReplace) (*list)[slot] = put;
        }
        index = std::make_shared<VellABSearchIndex>(*index, change, slot, record);
        ASSERT_FALSE(taking && taking->entry(0)->searchSlotIn(taking.get()) == 0);
        const std::string what = "round " + std::to_string(round) + " slot " + std::to_string(slot);
        for (uint32_t s = 0; s < index->size(); ++s) ASSERT_EQ(records[s]->searchSlotIn(index.get()), s) << what;
        VellABSearchIndex anew(twins);
        ASSERT_EQ(readingOf(*index), readingOf(anew)) << what;
    }
    // The first contact of an empty list, and the last one taken out.
    auto [first, firstTwin] = people(random);
    VellABSearchIndex empty(VellABSearchIndex::Records{});
    auto one = std::make_shared<VellABSearchIndex>(empty, Change::kInsert, 0, first);
    VellABSearchIndex oneAnew({firstTwin});
    EXPECT_EQ(readingOf(*one), readingOf(oneAnew));
    VellABSearchIndex none(*one, Change::kErase, 0, nullptr);
    VellABSearchIndex noneAnew(VellABSearchIndex::Records{});
    EXPECT_EQ(readingOf(none), readingOf(noneAnew));
    // Nothing to follow with: a contact put in twice, or an index holding one twice.
    EXPECT_FALSE(index->canFollow(Change::kInsert, 3, records[5]));
    EXPECT_FALSE(index->canFollow(Change::kReplace, 3, records[5]));
    EXPECT_TRUE(index->canFollow(Change::kReplace, 5, records[5]));
    auto twice = records;
    twice.push_back(records[0]);
    EXPECT_FALSE(VellABSearchIndex(twice).canFollow(Change::kErase, 1, nullptr));
}

}  // namespace
