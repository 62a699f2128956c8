#include "Classes/Kernel/Contacts/T9LeadMatches.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/T9NameKeys.h"

namespace {

std::u16string queryOf(int code) {
    const int length = code < PinyinLeadKeys::kPairs ? 2 : 3;
    std::u16string q(size_t(length), u'0');
    for (int i = length - 1, n = code < PinyinLeadKeys::kPairs ? code : code - PinyinLeadKeys::kPairs; i >= 0; --i, n /= 10) {
        q[size_t(i)] = char16_t(u'0' + n % 10);
    }
    return q;
}

T9LeadMatches keepingAll() {
    T9LeadMatches matches;
    for (int code = 0; code < T9LeadMatches::kCodes; ++code) matches.keep(code, 0);
    return matches;
}

// Reads the name into `matches` at slot.
void readName(T9LeadMatches& matches, uint32_t slot, const std::u16string& name, bool keyed) {
    std::vector<uint32_t> keys;
    const bool hasKeys = keyed && T9NameKeysOf(name.data(), int(name.size()), keys) > 0;
    matches.read(slot, name.data(), int(name.size()), hasKeys ? keys.data() : nullptr,
                 PinyinFirstUnitsOf(name.data(), int(name.size())), PinyinLeadKeysOf(name.data(), int(name.size())));
}

// The answers of a name at slot, keyed or not, beside the unkeyed matcher's for every query of
// two and three keys: no match, or the same start, length and rank of its record; kAsk only for
// a match too far in or too long to pack.
void expectMatcherAnswers(const T9LeadMatches& matches, uint32_t slot, const std::u16string& name) {
    PinyinMatchRecord record;
    for (int code = 0; code < T9LeadMatches::kCodes; ++code) {
        const std::u16string query = queryOf(code);
        SCOPED_TRACE(::testing::Message() << "query " << std::string(query.begin(), query.end()));
        int start = -7, length = -7;
        const bool found = T9FindMatchForRank(name.data(), int(name.size()), query.data(), int(query.size()), &start,
                                              &length, record);
        const uint32_t answer = T9LeadMatches::Reader(matches, code).answerAt(slot);
        if (!found) {
            ASSERT_EQ(answer, T9LeadMatches::kNone);
            continue;
        }
        const int32_t rank = NvT9SearchBaseClass::matchRankOf(record);
        if (!T9LeadMatches::packs(start, length, rank)) {
            ASSERT_EQ(answer, T9LeadMatches::kAsk);
            continue;
        }
        ASSERT_NE(answer, T9LeadMatches::kNone);
        ASSERT_NE(answer, T9LeadMatches::kAsk);
        EXPECT_EQ(T9LeadMatches::startOf(answer), uint32_t(start));
        EXPECT_EQ(T9LeadMatches::lengthOf(answer), uint32_t(length));
        EXPECT_EQ(T9LeadMatches::rankOf(answer), rank);
    }
}

}  // namespace

// Random names of ideographs with one reading or several, Latin words of any case, digits,
// blanks and other units, some of more words than a record holds; each read over the one before
// it at the same slot, as a rename reads it, between neighbours that keep their answers.
TEST(T9LeadMatchesTest, AnswerAsTheMatcherOverRandomNamesAndRenames) {
    const std::u16string pieces[] = {u"张", u"长", u"行", u"李", u"王", u"落", u"乥", u"Zhang", u"wang", u"Tom",
                                     u"x", u"9", u"1", u"0", u"42", u"é", u"ÉMILE", u"-", u" ", u"  ", u"\t"};
    std::mt19937 random(64);
    T9LeadMatches matches = keepingAll();
    const std::u16string neighbour = u"王 Wax 94";
    readName(matches, 0, neighbour, true);
    readName(matches, 2, neighbour, false);
    std::u16string before;
    for (int round = 0; round < 600; ++round) {
        std::u16string name;
        const int parts = round % 50 == 0 ? 80 : int(random() % 8);
        for (int i = 0; i < parts; ++i) name += pieces[random() % std::size(pieces)];
        SCOPED_TRACE(::testing::Message() << "round " << round);
        if (round > 0) matches.drop(1, PinyinLeadKeysOf(before.data(), int(before.size())));
        readName(matches, 1, name, round % 4 != 0);
        before = name;
        expectMatcherAnswers(matches, 1, name);
        if (HasFailure()) return;
    }
    expectMatcherAnswers(matches, 0, neighbour);
    expectMatcherAnswers(matches, 2, neighbour);
}

// A match starting past what an answer packs, or too long for it, is left to the matcher; a
// near one packs.
TEST(T9LeadMatchesTest, AFarOrLongMatchIsLeftToTheMatcher) {
    const std::u16string far = std::u16string(70000, u'a') + u" 王 Wu";
    const std::u16string near = u"王" + far;
    const std::u16string wide = u"王b" + std::u16string(3000, u'a') + u" 王";
    T9LeadMatches matches = keepingAll();
    readName(matches, 0, far, true);
    readName(matches, 1, near, false);
    readName(matches, 2, wide, true);
    const int wa = T9LeadMatches::codeOf("92");
    EXPECT_EQ(T9LeadMatches::Reader(matches, wa).answerAt(0), T9LeadMatches::kAsk);
    EXPECT_EQ(T9LeadMatches::startOf(T9LeadMatches::Reader(matches, wa).answerAt(1)), 0u);
    EXPECT_EQ(T9LeadMatches::Reader(matches, T9LeadMatches::codeOf("929")).answerAt(2), T9LeadMatches::kAsk);
    expectMatcherAnswers(matches, 0, far);
    expectMatcherAnswers(matches, 1, near);
    expectMatcherAnswers(matches, 2, wide);
}

TEST(T9LeadMatchesTest, CodesOfQueriesOfTwoAndThreeDigitsOnly) {
    EXPECT_EQ(T9LeadMatches::codeOf("94"), 94);
    EXPECT_EQ(T9LeadMatches::codeOf("09"), 9);
    EXPECT_EQ(T9LeadMatches::codeOf("942"), PinyinLeadKeys::kPairs + 942);
    EXPECT_EQ(T9LeadMatches::codeOf("009"), PinyinLeadKeys::kPairs + 9);
    for (const char* other : {"", "9", "9426", "9a", "9 ", " 94", "x4", "9+2"}) EXPECT_EQ(T9LeadMatches::codeOf(other), -1) << other;
}

// Slots coming in or going move the answers of the later ones with them; a reader asked out of
// order answers the same.
TEST(T9LeadMatchesTest, SlotsInsertedAndErasedMoveTheLaterAnswers) {
    const std::u16string names[] = {u"Zhao", u"Li", u"Xu Hai", u"Wang"};
    T9LeadMatches matches = keepingAll();
    for (uint32_t slot = 0; slot < 4; ++slot) readName(matches, slot, names[slot], true);
    const int code = T9LeadMatches::codeOf("94");
    const auto answers = [&](uint32_t count) {
        std::vector<uint32_t> out;
        T9LeadMatches::Reader reader(matches, code);
        for (uint32_t slot = 0; slot < count; ++slot) out.push_back(reader.answerAt(slot));
        return out;
    };
    const std::vector<uint32_t> before = answers(4);
    ASSERT_NE(before[0], T9LeadMatches::kNone);
    ASSERT_EQ(before[1], T9LeadMatches::kNone);
    ASSERT_NE(before[2], T9LeadMatches::kNone);
    ASSERT_EQ(before[3], T9LeadMatches::kNone);
    matches.insertSlot(2);
    EXPECT_EQ(answers(5), (std::vector<uint32_t>{before[0], before[1], T9LeadMatches::kNone, before[2], before[3]}));
    readName(matches, 2, u"Xi", true);
    const uint32_t xi = T9LeadMatches::Reader(matches, code).answerAt(2);
    EXPECT_NE(xi, T9LeadMatches::kNone);
    matches.eraseSlot(0);
    EXPECT_EQ(answers(4), (std::vector<uint32_t>{before[1], xi, before[2], before[3]}));
    T9LeadMatches::Reader backwards(matches, code);
    for (uint32_t slot : {2u, 0u, 3u, 1u, 1u}) EXPECT_EQ(backwards.answerAt(slot), answers(4)[slot]) << slot;
    EXPECT_EQ(T9LeadMatches::Reader().answerAt(0), T9LeadMatches::kAsk);
}
