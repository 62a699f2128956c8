#include "Classes/Kernel/Contacts/T9LeadMatches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/PinyinTables.h"
#include "Classes/Kernel/Contacts/T9NameKeys.h"

namespace {

std::u16string queryOf(int code) {
    int length = 2, n = code;
    if (code >= T9LeadMatches::kShortCodes) {
        n = code - T9LeadMatches::kShortCodes;
        length = n < PinyinLeadKeys::kFours ? 4 : 5;
        if (length == 5) n -= PinyinLeadKeys::kFours;
    } else if (code >= PinyinLeadKeys::kPairs) {
        length = 3;
        n = code - PinyinLeadKeys::kPairs;
    }
    std::u16string q(size_t(length), u'0');
    for (int i = length - 1; i >= 0; --i, n /= 10) q[size_t(i)] = char16_t(u'0' + n % 10);
    return q;
}

T9LeadMatches keepingAll() {
    T9LeadMatches matches;
    for (int code = 0; code < T9LeadMatches::kCodes; ++code) matches.keep(code, 0);
    return matches;
}


// The codes of four and five keys of a name's lead keys.
std::vector<uint32_t> longCodesOf(const std::u16string& name) {
    std::vector<uint32_t> codes;
    PinyinLeadKeysOf(name.data(), int(name.size()), &codes);
    return codes;
}

// Reads the name into `matches` at slot.
void readName(T9LeadMatches& matches, uint32_t slot, const std::u16string& name, bool keyed) {
    std::vector<uint32_t> keys;
    const bool hasKeys = keyed && T9NameKeysOf(name.data(), int(name.size()), keys) > 0;
    matches.read(slot, name.data(), int(name.size()), hasKeys ? keys.data() : nullptr,
                 PinyinFirstUnitsOf(name.data(), int(name.size())), PinyinLeadKeysOf(name.data(), int(name.size())),
                 longCodesOf(name));
}

void dropName(T9LeadMatches& matches, uint32_t slot, const std::u16string& name) {
    matches.drop(slot, PinyinLeadKeysOf(name.data(), int(name.size())), longCodesOf(name));
}

// Every code of two and three keys; of four and five, those of the name's lead keys, those of
// the digits of its units from each unit on, and random ones.
std::vector<int> codesToAsk(const std::u16string& name, std::mt19937& random) {
    std::vector<int> codes;
    for (int code = 0; code < T9LeadMatches::kShortCodes; ++code) codes.push_back(code);
    for (uint32_t code : longCodesOf(name)) codes.push_back(T9LeadMatches::kShortCodes + int(code));
    std::string digits;
    for (char16_t c : name) {
        const char16_t key = c < 128 ? char16_t(KeypadDigitOfAscii[c]) : c;
        if (key >= u'0' && key <= u'9') digits.push_back(char(key));
    }
    for (size_t at = 0; at + 4 <= digits.size(); ++at) {
        for (size_t keys : {4, 5}) {
            if (at + keys <= digits.size()) codes.push_back(T9LeadMatches::codeOf(digits.substr(at, keys)));
        }
    }
    for (int i = 0; i < 40; ++i) codes.push_back(T9LeadMatches::kShortCodes + int(random() % PinyinLeadKeys::kLongCodes));
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

// The answers of a name at slot, keyed or not, beside the unkeyed matcher's for each code asked:
// no match, or the same start, length and rank of its record; kAsk only for a match too far in
// or too long to pack.
void expectMatcherAnswers(const T9LeadMatches& matches, uint32_t slot, const std::u16string& name,
                          const std::vector<int>& codes) {
    PinyinMatchRecord record;
    for (int code : codes) {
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
// it at the same slot, as a rename reads it, between neighbours that keep their answers: queries
// of two to five keys.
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
        if (round > 0) dropName(matches, 1, before);
        readName(matches, 1, name, round % 4 != 0);
        // The strings of the name before too, which it must no longer answer unless it matches them.
        std::vector<int> codes = codesToAsk(name, random);
        for (uint32_t code : longCodesOf(before)) codes.push_back(T9LeadMatches::kShortCodes + int(code));
        before = name;
        expectMatcherAnswers(matches, 1, name, codes);
        if (HasFailure()) return;
    }
    expectMatcherAnswers(matches, 0, neighbour, codesToAsk(neighbour, random));
    expectMatcherAnswers(matches, 2, neighbour, codesToAsk(neighbour, random));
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
    EXPECT_EQ(T9LeadMatches::Reader(matches, T9LeadMatches::codeOf("9298")).answerAt(0), T9LeadMatches::kAsk);
    EXPECT_EQ(T9LeadMatches::Reader(matches, T9LeadMatches::codeOf("9298")).answerAt(1), T9LeadMatches::kAsk);
    EXPECT_EQ(T9LeadMatches::startOf(T9LeadMatches::Reader(matches, T9LeadMatches::codeOf("9264")).answerAt(1)), 0u);
    EXPECT_EQ(T9LeadMatches::Reader(matches, T9LeadMatches::codeOf("92926")).answerAt(2), T9LeadMatches::kAsk);
    std::mt19937 random(5);
    expectMatcherAnswers(matches, 0, far, codesToAsk(far, random));
    expectMatcherAnswers(matches, 1, near, codesToAsk(near, random));
    expectMatcherAnswers(matches, 2, wide, codesToAsk(wide, random));
}

TEST(T9LeadMatchesTest, CodesOfQueriesOfTwoToFiveDigitsOnly) {
    EXPECT_EQ(T9LeadMatches::codeOf("94"), 94);
    EXPECT_EQ(T9LeadMatches::codeOf("09"), 9);
    EXPECT_EQ(T9LeadMatches::codeOf("942"), PinyinLeadKeys::kPairs + 942);
    EXPECT_EQ(T9LeadMatches::codeOf("009"), PinyinLeadKeys::kPairs + 9);
    EXPECT_EQ(T9LeadMatches::codeOf("9426"), T9LeadMatches::kShortCodes + 9426);
    EXPECT_EQ(T9LeadMatches::codeOf("0009"), T9LeadMatches::kShortCodes + 9);
    EXPECT_EQ(T9LeadMatches::codeOf("94264"), T9LeadMatches::kShortCodes + PinyinLeadKeys::kFours + 94264);
    EXPECT_EQ(T9LeadMatches::codeOf("00000"), T9LeadMatches::kShortCodes + PinyinLeadKeys::kFours);
    EXPECT_EQ(T9LeadMatches::codeOf("99999"), T9LeadMatches::kCodes - 1);
    for (const char* other : {"", "9", "942640", "9a", "9 ", " 94", "x4", "9+2", "942 ", "9426a"}) {
        EXPECT_EQ(T9LeadMatches::codeOf(other), -1) << other;
    }
}

// Slots coming in or going move the answers of the later ones with them; a reader asked out of
// order answers the same.
TEST(T9LeadMatchesTest, SlotsInsertedAndErasedMoveTheLaterAnswers) {
    struct Case {
        const char* query;
        std::u16string names[4];  // the first and third match
        std::u16string putIn;     // matches
    };
    const Case cases[] = {{"94", {u"Zhao", u"Li", u"Xu Hai", u"Wang"}, u"Xi"},
                          {"9426", {u"Zhao", u"Li", u"Xi Hao", u"Wang"}, u"Zhan"},
                          {"94264", {u"Zhang", u"Zhan", u"Xi Hang", u"Wang"}, u"张"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const int code = T9LeadMatches::codeOf(c.query);
        T9LeadMatches matches = keepingAll();
        for (uint32_t slot = 0; slot < 4; ++slot) readName(matches, slot, c.names[slot], true);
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
        readName(matches, 2, c.putIn, true);
        const uint32_t putIn = T9LeadMatches::Reader(matches, code).answerAt(2);
        EXPECT_NE(putIn, T9LeadMatches::kNone);
        matches.eraseSlot(0);
        EXPECT_EQ(answers(4), (std::vector<uint32_t>{before[1], putIn, before[2], before[3]}));
        T9LeadMatches::Reader backwards(matches, code);
        for (uint32_t slot : {2u, 0u, 3u, 1u, 1u}) EXPECT_EQ(backwards.answerAt(slot), answers(4)[slot]) << slot;
    }
    EXPECT_EQ(T9LeadMatches::Reader().answerAt(0), T9LeadMatches::kAsk);
}
