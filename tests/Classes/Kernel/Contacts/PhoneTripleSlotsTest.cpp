#include "Classes/Kernel/Contacts/PhoneTripleSlots.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The slots in the sets of every three of the query, up to the last of the words given.
std::vector<uint32_t> slotsIn(const PhoneTripleSlots& sets, const std::string& query) {
    std::vector<uint64_t> words;
    if (!sets.slotsHoldingAll(query, words)) return {UINT32_MAX};
    EXPECT_EQ(words.size(), sets.size() / 64 + 1);
    std::vector<uint32_t> out;
    for (uint32_t slot = 0; slot < words.size() * 64; ++slot) {
        if ((words[slot / 64] >> (slot % 64)) & 1) out.push_back(slot);
    }
    return out;
}

TEST(PhoneTripleSlotsTest, QueriesAskTheSetOfEachThreeDigits) {
    PhoneTripleSlots sets(70);
    sets.mark(3, std::string("+86 139-4264\0" "123", 16), true);
    sets.mark(69, "94264", true);
    const auto in = [&](const char* query) { return slotsIn(sets, query); };
    EXPECT_EQ(in("861"), std::vector<uint32_t>{});  // a blank between
    EXPECT_EQ(in("139"), std::vector<uint32_t>{3});
    EXPECT_EQ(in("264"), (std::vector<uint32_t>{3, 69}));
    EXPECT_EQ(in("641"), std::vector<uint32_t>{});  // across the end of a phone
    EXPECT_EQ(in("123"), std::vector<uint32_t>{3});
    // A query's slots hold each three of it, if not all in one place (slot 6 for 9426); a query
    // without three asks nothing.
    sets.mark(5, "9426", true);
    sets.mark(6, "426#942", true);
    const struct {
        const char* query;
        std::vector<uint32_t> slots;
    } queries[] = {{"94264", {69}}, {"9426", {5, 6, 69}}, {"+8613", {}}, {"+139", {3}}, {"9426#42", {5, 6, 69}},
                   {"94", {UINT32_MAX}}, {"9+42", {UINT32_MAX}}, {"", {UINT32_MAX}}};
    for (const auto& q : queries) EXPECT_EQ(in(q.query), q.slots) << q.query;
    sets.mark(5, "9426", false);
    sets.mark(6, "426#942", false);
    // Cleared for the text it was marked for, and all at once.
    sets.mark(69, "94264", false);
    EXPECT_EQ(in("264"), std::vector<uint32_t>{3});
    sets.clear();
    EXPECT_EQ(in("139"), std::vector<uint32_t>{});
}

// Slots made and taken out at random places, across the words of the sets, move every later
// slot's bit with them, as a list of the slots does.
TEST(PhoneTripleSlotsTest, SlotsMadeAndTakenOutAtAPlaceShiftTheOthers) {
    std::mt19937 random(20261229);
    const char* const triples[] = {"000", "942", "999"};
    std::vector<std::set<int>> model(1100);  // more than a block of slots  // per slot, which of the triples it holds
    PhoneTripleSlots sets(model.size());
    for (uint32_t slot = 0; slot < model.size(); ++slot) {
        for (int t = 0; t < 3; ++t) {
            if (random() % 3 == 0) continue;
            model[slot].insert(t);
            sets.mark(slot, triples[t], true);
        }
    }
    for (int round = 0; round < 200; ++round) {
        const bool grow = model.size() < 10 || (model.size() < 1200 && random() % 2);
        const uint32_t at = uint32_t(random() % (model.size() + (grow ? 1 : 0)));
        if (grow) {
            sets.insertSlot(at);
            model.insert(model.begin() + at, std::set<int>{});
            if (random() % 2) {
                sets.mark(at, "942", true);
                model[at].insert(1);
            }
        } else {
            sets.eraseSlot(at);
            model.erase(model.begin() + at);
        }
        ASSERT_EQ(sets.size(), model.size());
        for (int t = 0; t < 3; ++t) {
            std::vector<uint32_t> expected;
            for (uint32_t slot = 0; slot < model.size(); ++slot) {
                if (model[slot].count(t)) expected.push_back(slot);
            }
            // No bit is left past the last slot either.
            ASSERT_EQ(slotsIn(sets, triples[t]), expected) << "round " << round << " at " << at;
        }
    }
}

}  // namespace
