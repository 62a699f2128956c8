#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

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

}  // namespace
