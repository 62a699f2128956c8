#include "Classes/Kernel/Contacts/T9OneKeyMatches.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/T9NameKeys.h"

namespace {

// The answers of a name, keyed or not, beside the unkeyed matcher's for each digit: no match,
// or the same start and the same rank of its record; kAsk only for a start too far to pack.
void expectMatcherAnswers(const std::u16string& name, bool keyed) {
    std::vector<uint32_t> keys;
    const bool hasKeys = keyed && T9NameKeysOf(name.data(), int(name.size()), keys) > 0;
    const PinyinFirstUnits units = PinyinFirstUnitsOf(name.data(), int(name.size()));
    const T9OneKeyMatches answers = T9OneKeyMatchesOf(name.data(), int(name.size()), hasKeys ? keys.data() : nullptr, units);
    PinyinMatchRecord record;
    for (int digit = 0; digit < 10; ++digit) {
        SCOPED_TRACE(::testing::Message() << "digit " << digit << (keyed ? " keyed" : " unkeyed"));
        const char16_t query = char16_t(u'0' + digit);
        int start = -7, length = -7;
        const bool found = T9FindMatchForRank(name.data(), int(name.size()), &query, 1, &start, &length, record);
        const uint16_t answer = answers.answers[digit];
        if (!found) {
            EXPECT_EQ(answer, T9OneKeyMatches::kNone);
            continue;
        }
        ASSERT_EQ(length, 1);
        if (uint32_t(start) > T9OneKeyMatches::kFarthestStart) {
            EXPECT_EQ(answer, T9OneKeyMatches::kAsk);
            continue;
        }
        ASSERT_NE(answer, T9OneKeyMatches::kNone);
        ASSERT_NE(answer, T9OneKeyMatches::kAsk);
        EXPECT_EQ(T9OneKeyMatches::startOf(answer), uint32_t(start));
        EXPECT_EQ(T9OneKeyMatches::rankOf(answer), NvT9SearchBaseClass::matchRankOf(record));
    }
}

}  // namespace

// Random names of ideographs with one reading or several, Latin words of any case, digits,
// blanks and other units, some of more words than a record holds.
TEST(T9OneKeyMatchesTest, AnswerAsTheMatcherOverRandomNames) {
    const std::u16string pieces[] = {u"张", u"长", u"行", u"李", u"王", u"落", u"乥", u"Zhang", u"wang", u"Tom",
                                     u"x", u"9", u"1", u"0", u"42", u"é", u"ÉMILE", u"-", u" ", u"  ", u"\t"};
    std::mt19937 random(63);
    for (int round = 0; round < 4000; ++round) {
        std::u16string name;
        const int parts = round % 50 == 0 ? 80 : int(random() % 8);
        for (int i = 0; i < parts; ++i) name += pieces[random() % std::size(pieces)];
        SCOPED_TRACE(::testing::Message() << "round " << round);
        expectMatcherAnswers(name, round % 4 != 0);
        if (HasFailure()) return;
    }
}

// A name whose only match of a key starts past what an answer packs leaves that key to the
// matcher; one whose first word already gives the key packs it.
TEST(T9OneKeyMatchesTest, AFarStartIsLeftToTheMatcher) {
    const std::u16string far = std::u16string(3000, u'a') + u" 王";
    const std::u16string near = u"王" + far;
    for (const std::u16string* name : {&far, &near}) {
        expectMatcherAnswers(*name, true);
        expectMatcherAnswers(*name, false);
    }
    const auto answers = [&](const std::u16string& name) {
        return T9OneKeyMatchesOf(name.data(), int(name.size()), nullptr, PinyinFirstUnitsOf(name.data(), int(name.size())));
    };
    EXPECT_EQ(answers(far).answers[9], T9OneKeyMatches::kAsk);
    EXPECT_EQ(T9OneKeyMatches::startOf(answers(near).answers[9]), 0u);
    EXPECT_EQ(T9OneKeyMatches::startOf(answers(far).answers[2]), 0u);
    EXPECT_EQ(answers(far).answers[5], T9OneKeyMatches::kNone);
}
