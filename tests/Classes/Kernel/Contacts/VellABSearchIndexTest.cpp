#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/T9NameKeys.h"
#include "Classes/Kernel/Contacts/T9OneKeyMatches.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABSearchIndex.h"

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

}  // namespace
