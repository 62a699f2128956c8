/*
 * Checks the name matcher on fixed cases and on random names, by running its different forms on
 * the same input and demanding the same answer. Thin helpers pick the letter or keypad function
 * and preset the outs to -7, so a test can tell an out that was written from one left alone. The
 * plain word-by-word search stands as the reference for whether a name matches, while the detailed
 * form is the reference for the rank form, and the unkeyed rank form for the keyed one. Several
 * tests reuse one record across calls on purpose, because a call has to clear what an earlier one
 * left. The random generators have fixed seeds, so a failing round comes back on the next run.
 */
#include "Classes/Kernel/Contacts/PinyinMatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Kernel/Contacts/T9NameKeys.h"

namespace {

// Chooses between the Pinyin and the T9 function in the helpers below. The values also index an
// array of two records in the rank test, so they must stay 0 and 1.
enum Family { kLetters, kKeypad };

// Start and length count UTF-16 units of the name, not words or letters typed. After a miss in the
// range form both keep the preset -7.
struct Found {
    bool matched;
    int start;
    int length;
};

// Only a return of exactly 1 counts as a match. The outs start at -7, a value no real match gives,
// so that the tests can check that a miss does not write them.
Found find(Family family, const std::u16string& name, const std::u16string& query) {
    int start = -7, length = -7;
    const int r = (family == kLetters ? PinyinFindMatch : T9FindMatch)(name.data(), int(name.size()), query.data(),
                                                                      int(query.size()), &start, &length);
    return {r == 1, start, length};
}

// The plain algorithm, word by word, without memoisation.
Found findPlain(Family family, const std::u16string& name, const std::u16string& query) {
    // Receives the unit offset at which each word starts: for "Tom Lee" that is 0 and 4.
    int words[kPinyinRecordSize];
    const int total = PinyinCutWords(name.data(), int(name.size()), words);
    for (int k = 0; k < total; ++k) {
        // Passing words + k with total - k hands over the tail of the word list, so the match has
        // to begin at word k. The result is the number of name units covered, counted from
        // words[k].
        const int r = (family == kLetters ? PinyinMatchWords : T9MatchWords)(name.data(), words + k, total - k,
                                                                            query.data(), int(query.size()));
        // Words are tried from the left and the first that matches wins, which makes the start the
        // leftmost one possible. The memoised search must give this same start.
        if (r > 0) return {true, words[k], r};
    }
    // The same values find() leaves after a miss, so the two results can be compared field by
    // field.
    return {false, -7, -7};
}

struct Detailed {
    Found found;
    PinyinMatchRecord record;
};

// Makes a new zeroed record for each call, so its result owes nothing to an earlier match. That is
// what lets the tests use it as the reference for calls on reused records.
Detailed detailed(Family family, const std::u16string& name, const std::u16string& query) {
    Detailed d{};
    d.found.start = d.found.length = -7;
    d.found.matched = (family == kLetters ? PinyinFindMatchDetailed : T9FindMatchDetailed)(
                          name.data(), int(name.size()), query.data(), int(query.size()), &d.found.start,
                          &d.found.length, d.record) == 1;
    return d;
}

// Tests usually ask for one entry more than the match has, so that the -1 after the last used
// entry is compared too.
std::vector<int> head(const int32_t* a, int n) { return std::vector<int>(a, a + n); }

// The bound on k is needed as well as the test for zero: it ends the loop at a slot filled to its
// last unit.
std::u16string slot(const PinyinMatchRecord& r, int i) {
    std::u16string s;
    for (int k = 0; k < kPinyinSlotUnits && r.displaySlots[i][k]; ++k) s += r.displaySlots[i][k];
    return s;
}

TEST(PinyinMatch, RangeFormCases) {
    struct Case {
        Family family;
        std::u16string name, query;
        bool matched;
        // An ideograph counts as one unit however little of its reading was typed, so "zs" on 张三
        // has length 2. Between words the blank counts: "tl" on "Tom Lee" covers "Tom " and "L", 4
        // + 1 = 5.
        int start, length;
    } cases[] = {
        {kLetters, u"张三", u"", false, 0, 0},
        {kLetters, u"张三", u"   ", false, 0, 0},
        {kLetters, u"张三", u"zs", true, 0, 2},
        {kLetters, u"张三", u"zhangs", true, 0, 2},
        {kLetters, u"张三", u"zhangsan", true, 0, 2},
        {kLetters, u"张三", u"san", true, 1, 1},
        {kLetters, u"张三", u"z s", true, 0, 2},
        {kLetters, u"张三", u"张s", true, 0, 2},
        {kLetters, u"张", u"zh ang", false, 0, 0},
        {kLetters, u"张三", u"zx", false, 0, 0},
        {kLetters, u"先安", u"xia", true, 0, 2},
        {kLetters, u"Tom Lee", u"tl", true, 0, 5},
        {kLetters, u"Tom Lee", u"lee", true, 4, 3},
        {kLetters, u"Tom Lee", u"tomlee", true, 0, 7},
        {kLetters, u"\u00c9mile", u"\u00e9mile", false, 0, 0},
        {kLetters, u"乥", u"hu", false, 0, 0},
        {kLetters, u"乥", u"乥", true, 0, 1},
        {kLetters, u"重庆", u"cq", true, 0, 2},
        {kLetters, u"重庆", u"zq", true, 0, 2},
        {kLetters, u"王 小明", u"xm", true, 2, 2},
        {kKeypad, u"张", u"94264", true, 0, 1},
        {kKeypad, u"张", u"9", true, 0, 1},
        {kKeypad, u"张", u"1", false, 0, 0},
        {kKeypad, u"张", u"0", false, 0, 0},
        {kKeypad, u"Tom", u"866", true, 0, 3},
        {kKeypad, u"张三", u"张7", true, 0, 2},
        {kKeypad, u"张三", u"97", true, 0, 2},
        {kKeypad, u"李4", u"54", true, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query.begin(), c.query.end()));
        const Found f = find(c.family, c.name, c.query);
        EXPECT_EQ(f.matched, c.matched);
        // For a miss the zeros in the table are fillers and are not compared. What is checked
        // instead is that start still holds its preset.
        if (c.matched) {
            EXPECT_EQ(f.start, c.start);
            EXPECT_EQ(f.length, c.length);
        } else {
            EXPECT_EQ(f.start, -7) << "outs stay untouched";
        }
    }
}

TEST(PinyinMatch, DetailedRecordOfInitials) {
    const Detailed d = detailed(kLetters, u"张三", u"zs");
    ASSERT_TRUE(d.found.matched);
    EXPECT_EQ(d.found.start, 0);
    EXPECT_EQ(d.found.length, 2);
    const PinyinMatchRecord& r = d.record;
    // Type 2 marks an ideograph found by its reading. The cases below show 1 for an ideograph
    // typed as itself and 0 for a Latin word.
    EXPECT_EQ(head(r.matchTypes, 3), (std::vector<int>{2, 2, -1}));
    EXPECT_EQ(head(r.matchLocations, 3), (std::vector<int>{0, 1, -1}));
    // Zero for words found by reading: the letters typed are counted in pinyinLengths instead, one
    // each for z and s.
    EXPECT_EQ(head(r.matchLengths, 3), (std::vector<int>{0, 0, -1}));
    EXPECT_EQ(head(r.pinyinLengths, 3), (std::vector<int>{1, 1, -1}));
    // This is the length of the whole reading, not what remains after the typed letters: "zhang"
    // gives 5 although z was typed, and "san" gives 3.
    EXPECT_EQ(head(r.pinyinLefts, 3), (std::vector<int>{5, 3, -1}));
    // Positions run over the displayed text "Zhang San". The second word starts at 5 letters + 1
    // blank = 6.
    EXPECT_EQ(head(r.pinyinLocations, 3), (std::vector<int>{0, 6, -1}));
    EXPECT_EQ(r.totalWords, 2);
    EXPECT_EQ(slot(r, 0), u"Zhang");
    EXPECT_EQ(slot(r, 1), u"San");
    // The -1 has to reach the end of the record, not just the entry after the last match, since a
    // reader may look at any entry.
    for (int i = 2; i < kPinyinRecordSize; ++i) {
        EXPECT_EQ(r.matchTypes[i], -1);
        EXPECT_EQ(r.pinyinLefts[i], -1);
    }
}

TEST(PinyinMatch, DetailedRecordCases) {
    {
        // The first word takes all of "zhang" and leaves s for the second, hence 5 and 1.
        const Detailed d = detailed(kLetters, u"张三", u"zhangs");
        EXPECT_EQ(head(d.record.pinyinLengths, 2), (std::vector<int>{5, 1}));
    }
    {
        // Match entries and display slots are numbered differently. Entry 0 describes the first
        // matched word, here 三, while slot 0 still shows 张, which the query did not touch. The
        // position 6 counts the unmatched "Zhang " before it.
        const Detailed d = detailed(kLetters, u"张三", u"san");
        EXPECT_EQ(d.found.start, 1);
        EXPECT_EQ(d.found.length, 1);
        EXPECT_EQ(head(d.record.pinyinLocations, 2), (std::vector<int>{6, -1}));
        EXPECT_EQ(d.record.pinyinLengths[0], 3);
        EXPECT_EQ(d.record.pinyinLefts[0], 3);
        EXPECT_EQ(slot(d.record, 0), u"Zhang");
        EXPECT_EQ(slot(d.record, 1), u"San");
    }
    {
        // The detailed form lets a word that can take the whole rest share it only once.
        const Detailed d = detailed(kLetters, u"先安", u"xia");
        EXPECT_EQ(d.found.start, 0);
        // The range form gives 2 for the same input, splitting it into "xi" for 先 and "a" for 安.
        // Here 先 takes all three letters of "xia", so 安 has no entry, and the length of its
        // reading "xian" is recorded as 4.
        EXPECT_EQ(d.found.length, 1);
        EXPECT_EQ(d.record.pinyinLengths[0], 3);
        EXPECT_EQ(d.record.pinyinLefts[0], 4);
        EXPECT_EQ(d.record.matchTypes[1], -1);
    }
    {
        const Detailed d = detailed(kLetters, u"Tom Lee", u"tl");
        EXPECT_EQ(d.found.length, 5);
        // For Latin words matchLengths holds the letters typed, one each for t and l. "Lee" is
        // displayed at 3 + 1 = 4.
        EXPECT_EQ(head(d.record.matchTypes, 2), (std::vector<int>{0, 0}));
        EXPECT_EQ(head(d.record.matchLengths, 2), (std::vector<int>{1, 1}));
        EXPECT_EQ(head(d.record.pinyinLocations, 2), (std::vector<int>{0, 4}));
    }
    {
        const Detailed d = detailed(kKeypad, u"张三", u"张7");
        EXPECT_EQ(head(d.record.matchTypes, 3), (std::vector<int>{1, 2, -1}));
        // The ideograph shows as itself, so 三 follows it at position 2.
        EXPECT_EQ(head(d.record.pinyinLocations, 2), (std::vector<int>{0, 2}));
        EXPECT_EQ(slot(d.record, 0), u"张");
        EXPECT_EQ(slot(d.record, 1), u"San");
    }
    {
        // The chosen reading is the first with the longest prefix: 长 reads chang before zhang.
        const Detailed d = detailed(kLetters, u"长", u"zh");
        // "chang" shares no first letter with "zh", so the second reading is shown. The slot
        // therefore depends on the query and not on the name alone.
        EXPECT_EQ(slot(d.record, 0), u"Zhang");
        const Detailed c = detailed(kLetters, u"长", u"c");
        EXPECT_EQ(slot(c.record, 0), u"Chang");
    }
    {
        const Detailed d = detailed(kLetters, u"张三", u"x");
        EXPECT_FALSE(d.found.matched);
        // A miss in the detailed form writes 0 to the length, unlike the range form, which leaves
        // the length as it was.
        EXPECT_EQ(d.found.length, 0);
    }
}

TEST(PinyinMatch, WordLimitAndLongSlots) {
    std::u16string name;
    // Seventy two-letter words that start with w, then "zz" as the 71st. A word like "wz" cannot
    // answer for it, because a match must begin at the start of a word.
    for (int i = 0; i < 70; ++i) name += std::u16string(u"w") + char16_t(u'a' + i % 26) + u" ";
    name += u"zz";
    const Detailed d = detailed(kLetters, name, u"zz");
    EXPECT_FALSE(d.found.matched) << "words after the 64th are never matched";
    // The count stops at the limit too; it does not tell how many words the name really has.
    EXPECT_EQ(d.record.totalWords, 64);

    const Detailed longWord = detailed(kLetters, u"Abcdefghijkl Xy", u"x");
    ASSERT_TRUE(longWord.found.matched);
    EXPECT_EQ(slot(longWord.record, 0), u"Abcdefgh");
    // The first word is 12 units long, so the next begins at 12 + 1 = 13, although the slot keeps
    // just 8 of them. Counting from the cut slot would give 9 instead.
    EXPECT_EQ(longWord.record.pinyinLocations[0], 13) << "positions count the full word";
}

TEST(PinyinMatch, ReadingsAndInitials) {
    char buffer[8];
    // The last argument is the number of the reading, from 0, and the result is its length in
    // letters. Asking past the last reading returns 0 and leaves an empty string, which is how
    // callers know to stop.
    EXPECT_EQ(PinyinGetReading(u'行', buffer, 0), 4);
    EXPECT_STREQ(buffer, "xing");
    EXPECT_EQ(PinyinGetReading(u'行', buffer, 1), 4);
    EXPECT_STREQ(buffer, "hang");
    EXPECT_EQ(PinyinGetReading(u'行', buffer, 2), 4);
    EXPECT_STREQ(buffer, "heng");
    EXPECT_EQ(PinyinGetReading(u'行', buffer, 3), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(PinyinGetReading(u'扡', buffer, 3), 2);
    EXPECT_STREQ(buffer, "yi");
    EXPECT_EQ(PinyinGetReading(u'A', buffer, 0), 0);
    EXPECT_EQ(PinyinGetReading(u'乥', buffer, 0), 0);

    // ASCII letters come back in lower case and a digit as itself. An ideograph with several
    // readings still gives one initial: 重 gives z although "cq" finds 重庆 as well. Zero means that
    // there is no reading to take it from.
    EXPECT_EQ(PinyinInitialOfChar(u'A'), u'a');
    EXPECT_EQ(PinyinInitialOfChar(u'b'), u'b');
    EXPECT_EQ(PinyinInitialOfChar(u'3'), u'3');
    EXPECT_EQ(PinyinInitialOfChar(u'张'), u'z');
    EXPECT_EQ(PinyinInitialOfChar(u'重'), u'z');
    EXPECT_EQ(PinyinInitialOfChar(u'乥'), 0);

    const PinyinRange r = PinyinMatchRange(u"Tom Lee", u"lee");
    EXPECT_EQ(r.location, 4u);
    EXPECT_EQ(r.length, 3u);
    // No letter sits on key 1, so this misses. A miss is location 0 with length 0, and location 0
    // is also where a real match can start, so the length is what tells them apart.
    const PinyinRange none = T9MatchRange(u"Tom", u"1");
    EXPECT_EQ(none.location, 0u);
    EXPECT_EQ(none.length, 0u);
}

// Names and queries drawn so that near-misses and heavy backtracking are common.
TEST(PinyinMatch, MemoisedSearchAgreesWithPlainAlgorithm) {
    const std::u16string pieces[] = {u"长", u"张", u"重", u"行", u"先", u"安", u"西", u"乥", u"Zhang", u"an", u"Xi", u" "};
    // This table and the next are parallel: entry p of digits is entry p of letters typed on a
    // keypad, as "zhang" and 94264. Add or move entries in both together, or the two queries stop
    // meaning the same.
    const std::u16string letters[] = {u"zh", u"zhang", u"ch", u"x", u"xi", u"a", u"an", u"h", u"han", u"s", u" ", u"长"};
    const std::u16string digits[] = {u"94", u"94264", u"24", u"9", u"94", u"2", u"26", u"4", u"426", u"7", u" ", u"长"};
    std::mt19937 random(20261221);
    for (int round = 0; round < 4000; ++round) {
        std::u16string name, query, keys;
        const int words = 1 + int(random() % 12);
        for (int i = 0; i < words; ++i) name += pieces[random() % std::size(pieces)];
        const int parts = 1 + int(random() % 8);
        for (int i = 0; i < parts; ++i) {
            const size_t p = random() % std::size(letters);
            query += letters[p];
            keys += digits[p];
        }
        ASSERT_EQ(find(kLetters, name, query).matched, findPlain(kLetters, name, query).matched);
        const Found a = find(kLetters, name, query), b = findPlain(kLetters, name, query);
        if (a.matched) {
            ASSERT_EQ(a.start, b.start);
            ASSERT_EQ(a.length, b.length);
        }
        const Found c = find(kKeypad, name, keys), e = findPlain(kKeypad, name, keys);
        ASSERT_EQ(c.matched, e.matched);
        // The first-key summary never passes over a name that matches.
        const PinyinFirstUnits units = PinyinFirstUnitsOf(name.data(), int(name.size()));
        // Reads as "if it matched, the summary must let it through". The other direction is not
        // asked here: letting through a name that then misses costs time but loses no result.
        ASSERT_TRUE(!a.matched || PinyinMayMatch(units, query.data(), int(query.size()), false));
        ASSERT_TRUE(!c.matched || PinyinMayMatch(units, keys.data(), int(keys.size()), true));
        if (c.matched) {
            ASSERT_EQ(c.start, e.start);
            ASSERT_EQ(c.length, e.length);
        }
        // A leading blank changes no match but keeps a long query from passing over splits the
        // words cannot finish: both ways give the same detailed record.
        for (const auto& [family, q] : {std::pair{kLetters, query}, std::pair{kKeypad, keys}}) {
            // The bytes of the whole record are compared, so entries and slots past the used ones
            // must agree as well, not just the match itself.
            const Detailed pruned = detailed(family, name, q), full = detailed(family, name, u" " + q);
            ASSERT_EQ(pruned.found.matched, full.found.matched);
            ASSERT_EQ(pruned.found.length, full.found.length);
            ASSERT_EQ(std::memcmp(&pruned.record, &full.record, sizeof pruned.record), 0) << "round " << round;
        }
    }
}

// Each "zhang" is taken by one 长, so a search from the first word goes 63 words deep before the q
// fails on the last one. From any later word the name runs out of words at or before the q.
TEST(PinyinMatch, NearMissOnLongNameFinishes) {
    std::u16string name;
    for (int i = 0; i < 64; ++i) name += u"长";
    std::u16string query;
    for (int i = 0; i < 63; ++i) query += u"zhang";
    query += u"q";
    EXPECT_FALSE(find(kLetters, name, query).matched);
    EXPECT_FALSE(detailed(kLetters, name, query).found.matched);
}

}  // namespace

namespace {

TEST(PinyinMatch, FailedDetailedMatchLeavesAnEmptyRecord) {
    PinyinMatchRecord record;
    int start = -7, length = -7;
    // 张 takes zh and stays incomplete, so the first attempt writes entries before it fails.
    ASSERT_EQ(PinyinFindMatchDetailed(u"张三丰", 3, u"zhq", 3, &start, &length, record), 0);
    // After a miss the length is 0 but start keeps what the caller had in it, so start means
    // something only when the result is 1.
    EXPECT_EQ(length, 0);
    EXPECT_EQ(start, -7);
    for (int i = 0; i < kPinyinRecordSize; ++i) {
        ASSERT_EQ(record.matchLocations[i], -1) << i;
        ASSERT_EQ(record.matchTypes[i], -1) << i;
        ASSERT_EQ(record.pinyinLefts[i], -1) << i;
    }
    EXPECT_EQ(record.displaySlots[0][0], 0);

    // A match, then a miss on the same record: nothing of the match stays behind.
    ASSERT_EQ(PinyinFindMatchDetailed(u"张三丰", 3, u"zsf", 3, &start, &length, record), 1);
    EXPECT_EQ(record.matchLocations[2], 2);
    // The new name has one word where the last had three. Clearing must go by what the record held
    // before, not by the size of the new name, or two old slots would stay.
    ASSERT_EQ(PinyinFindMatchDetailed(u"Tom", 3, u"x", 1, &start, &length, record), 0);
    for (int i = 0; i < kPinyinRecordSize; ++i) ASSERT_EQ(record.matchLocations[i], -1) << i;
    for (int i = 0; i < kPinyinRecordSize; ++i) ASSERT_EQ(record.displaySlots[i][0], 0) << i;

    // A shorter match after a longer one: the entries after it read -1 again.
    ASSERT_EQ(PinyinFindMatchDetailed(u"张三丰", 3, u"zsf", 3, &start, &length, record), 1);
    ASSERT_EQ(PinyinFindMatchDetailed(u"张三丰", 3, u"feng", 4, &start, &length, record), 1);
    // Entry 0 is the first matched word, and its location says which word of the name that is: 丰
    // is word 2.
    EXPECT_EQ(record.matchLocations[0], 2);
    for (int i = 1; i < kPinyinRecordSize; ++i) ASSERT_EQ(record.matchLengths[i], -1) << i;
}

TEST(PinyinMatch, LongQueriesStayMemoised) {
    // 64 Latin words of 8 letters: a query of a few hundred letters has countless splits.
    std::u16string name;
    // A word can take from 1 to 8 of the letters, so 300 of them can be shared out in a vast
    // number of ways, and the final b makes all of them fail. Without memoisation this test would
    // not come to an end.
    for (int i = 0; i < 64; ++i) name += u"aaaaaaaa ";
    std::u16string nearMiss(300, u'a');
    nearMiss += u'b';
    EXPECT_FALSE(find(kLetters, name, nearMiss).matched);
    EXPECT_FALSE(detailed(kLetters, name, nearMiss).found.matched);
    std::u16string digits(300, u'2');
    digits += u'3';
    EXPECT_FALSE(find(kKeypad, name, digits).matched);

    // 64 words of 8 letters are 512, so there is a single way to match: every word taken whole.
    const Found whole = find(kLetters, name, std::u16string(512, u'a'));
    ASSERT_TRUE(whole.matched);
    EXPECT_EQ(whole.start, 0);
    // The name is 64 × 9 = 576 units long, and the match ends before the trailing blank, at 575.
    EXPECT_EQ(whole.length, int(name.size()) - 1);
    EXPECT_TRUE(detailed(kLetters, name, std::u16string(300, u'a')).found.matched);
}

}  // namespace

namespace {

// Maps lower-case letters only; capitals, digits, blanks and ideographs pass unchanged. Queries
// must be lowered first, as queryAlong does. For example z is letter 25 and gives 9, s is letter
// 18 and gives 7.
char16_t keyOf(char16_t c) {
    static const char keys[] = "22233344455566677778889999";
    if (c >= u'a' && c <= u'z') return char16_t(keys[c - u'a']);
    return c;
}

// A query that follows the name from some word on: prefixes of readings or Latin words, an
// ideograph typed as itself, blanks between; sometimes its last unit is changed to a near miss.
std::u16string queryAlong(const std::u16string& name, std::mt19937& random) {
    int words[kPinyinRecordSize];
    const int total = PinyinCutWords(name.data(), int(name.size()), words);
    std::u16string query;
    // Leaves early for a name without words: below, the remainder by total would divide by zero
    // and back() would read an empty string.
    if (total == 0) return query;
    const int from = int(random() % unsigned(total));
    const int upTo = from + 1 + int(random() % 6);
    for (int k = from; k < total && k < upTo; ++k) {
        const char16_t c = name[size_t(words[k])];
        std::u16string whole;
        if (PinyinIsIdeograph(c)) {
            char reading[8];
            // An ideograph is typed as itself one time in six, or when it has no reading of the
            // number drawn. The other branch is reached only after PinyinGetReading has returned a
            // length, so the buffer is filled by then.
            if (random() % 6 == 0 || PinyinGetReading(c, reading, int(random() % 4)) == 0) {
                whole = c;
            } else {
                for (const char* p = reading; *p; ++p) whole += char16_t(*p);
            }
        } else {
            // Reads words[k + 1] for the last word too, so PinyinCutWords has to store an end
            // after the last start. A word's range may include the blanks that follow it, hence
            // the stop at a blank.
            for (int i = words[k]; i < words[k + 1] && name[size_t(i)] != u' '; ++i) {
                const char16_t u = name[size_t(i)];
                whole += u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
            }
        }
        // Takes at least one unit and at most the whole word. The remainder needs whole to hold
        // something, which it does because a word starts at a unit that is not a blank.
        query += whole.substr(0, 1 + random() % whole.size());
        if (random() % 5 == 0) query += u' ';
    }
    if (random() % 3 == 0) query.back() = char16_t(u'a' + random() % 26);
    return query;
}

// Keeps the returned number as it is, so that the test can ask for exactly 1 while comparing the
// outs.
struct Outcome {
    int result;
    int start;
    int length;
};

// The record belongs to the caller, unlike in detailed(), so a test can pass one that still holds
// an earlier match.
Outcome forRank(Family family, const std::u16string& name, const std::u16string& query, PinyinMatchRecord& record) {
    Outcome o{0, -7, -7};
    o.result = (family == kLetters ? PinyinFindMatchForRank : T9FindMatchForRank)(
        name.data(), int(name.size()), query.data(), int(query.size()), &o.start, &o.length, record);
    return o;
}

// The rank form leaves what ranking reads as the detailed form does, with no display parts,
// whatever the record held before; the first-key summary never passes over a name either matches.
TEST(PinyinMatch, RankFormAgreesWithDetailedForm) {
    const std::u16string pieces[] = {u"长", u"单", u"曾", u"行", u"落", u"着", u"和", u"张", u"三", u"重", u"先", u"安", u"乥", u"Zhang",
                                     u"an", u"Xi", u"TOM", u"lee", u"A", u"z", u"3", u"42", u"x9", u" ", u"  "};
    const std::u16string loose[] = {u"z", u"h", u"a", u"n", u"g", u"c", u"s", u"x", u"i", u"e", u"l", u"t",
                                    u"3", u" ", u"长", u"乥"};
    std::mt19937 random(8);
    // One record for each family, kept through all rounds. Anything a call fails to clear shows up
    // as a difference from the fresh record of detailed().
    PinyinMatchRecord reused[2];
    for (int round = 0; round < 6000; ++round) {
        std::u16string name;
        const int parts = round % 50 == 0 ? 70 : int(random() % 10);
        for (int i = 0; i < parts; ++i) name += pieces[random() % std::size(pieces)];
        std::u16string query;
        if (random() % 3 == 0) {
            // Mostly up to 6 pieces, and one time in four up to 14, so that short queries that
            // match stay common.
            const int length = 1 + int(random() % (random() % 4 == 0 ? 14 : 6));
            for (int i = 0; i < length; ++i) query += loose[random() % std::size(loose)];
        } else {
            query = queryAlong(name, random);
        }
        const PinyinFirstUnits units = PinyinFirstUnitsOf(name.data(), int(name.size()));
        for (const Family family : {kLetters, kKeypad}) {
            std::u16string q = query;
            if (family == kKeypad) {
                for (char16_t& c : q) c = keyOf(c);
            }
            SCOPED_TRACE(::testing::Message() << "round " << round << (family == kLetters ? " letters" : " keypad"));
            PinyinMatchRecord& record = reused[family];
            if (round % 5 == 0) {
                // A detailed match on the same record first, as a list shows one.
                const std::u16string before = round % 10 == 0 ? q.substr(0, 2) : std::u16string(u"a");
                int s, l;
                (family == kLetters ? PinyinFindMatchDetailed : T9FindMatchDetailed)(
                    name.data(), int(name.size()), before.data(), int(before.size()), &s, &l, record);
            }
            const Outcome got = forRank(family, name, q, record);
            const Detailed want = detailed(family, name, q);
            ASSERT_EQ(got.result == 1, want.found.matched);
            ASSERT_EQ(got.start, want.found.start);
            ASSERT_EQ(got.length, want.found.length);
            ASSERT_EQ(record.totalWords, want.record.totalWords);
            ASSERT_EQ(record.usedEntries, want.record.usedEntries);
            ASSERT_EQ(record.usedSlots, 0);
            for (int i = 0; i < kPinyinRecordSize; ++i) {
                ASSERT_EQ(record.matchLocations[i], want.record.matchLocations[i]) << i;
                ASSERT_EQ(record.matchTypes[i], want.record.matchTypes[i]) << i;
                ASSERT_EQ(record.matchLengths[i], want.record.matchLengths[i]) << i;
                ASSERT_EQ(record.pinyinLengths[i], want.record.pinyinLengths[i]) << i;
                ASSERT_EQ(record.pinyinLefts[i], want.record.pinyinLefts[i]) << i;
                // The rank form works out no display positions. The detailed call made above in
                // some rounds may have set them on this record, so they must be put back to -1 and
                // the slots emptied.
                ASSERT_EQ(record.pinyinLocations[i], -1) << i;
                ASSERT_EQ(record.displaySlots[i][0], 0) << i;
            }
            // The range form and the rank form may split a query differently, so the summary has
            // to let the name through if either finds it.
            const bool range = find(family, name, q).matched;
            if (range || got.result == 1) {
                ASSERT_TRUE(PinyinMayMatch(units, q.data(), int(q.size()), family == kKeypad));
            }
        }
    }
}

// Compares entries up to the end of the record, used or not. A failed assertion here ends this
// function but not the test that called it, which goes on with its next statement.
void expectSameRecord(const PinyinMatchRecord& got, const PinyinMatchRecord& want) {
    ASSERT_EQ(got.totalWords, want.totalWords);
    ASSERT_EQ(got.usedEntries, want.usedEntries);
    ASSERT_EQ(got.usedSlots, want.usedSlots);
    for (int i = 0; i < kPinyinRecordSize; ++i) {
        ASSERT_EQ(got.matchLocations[i], want.matchLocations[i]) << i;
        ASSERT_EQ(got.matchTypes[i], want.matchTypes[i]) << i;
        ASSERT_EQ(got.matchLengths[i], want.matchLengths[i]) << i;
        ASSERT_EQ(got.pinyinLocations[i], want.pinyinLocations[i]) << i;
        ASSERT_EQ(got.pinyinLengths[i], want.pinyinLengths[i]) << i;
        ASSERT_EQ(got.pinyinLefts[i], want.pinyinLefts[i]) << i;
        for (int u = 0; u < kPinyinSlotUnits; ++u) ASSERT_EQ(got.displaySlots[i][u], want.displaySlots[i][u]) << i;
    }
}

// The keyed rank form answers as the unkeyed one does and leaves the same record, whatever the
// record held before: polyphones, Latin, mixed, blanks, ideographs typed as themselves, names
// past the word limit, and queries past what the keyed form packs.
TEST(PinyinMatch, KeyedRankFormAgreesWithUnkeyed) {
    const std::u16string pieces[] = {u"长", u"单", u"曾", u"行", u"落", u"着", u"和", u"张", u"三", u"重", u"先",
                                     u"安", u"乥", u"庄", u"Zhang", u"an", u"Xi", u"TOM", u"lee", u"A", u"z",
                                     u"3", u"42", u"x9", u"é", u"ÉMILE", u" ", u"  ", u"\t"};
    const std::u16string loose[] = {u"2", u"3", u"4", u"6", u"9", u"0", u"1", u" ", u"长", u"乥", u"é", u"a"};
    std::mt19937 random(11);
    PinyinMatchRecord keyedRecord, plainRecord;
    std::vector<uint32_t> keys;
    for (int round = 0; round < 8000; ++round) {
        std::u16string name;
        const int parts = round % 40 == 0 ? 75 : int(random() % 10);
        for (int i = 0; i < parts; ++i) name += pieces[random() % std::size(pieces)];
        std::u16string query;
        if (random() % 3 == 0) {
            // The pieces are one unit each, so 70 of them make a query past the 64 units that can
            // be packed.
            const int length = round % 97 == 0 ? 70 : 1 + int(random() % (random() % 4 == 0 ? 14 : 6));
            for (int i = 0; i < length; ++i) query += loose[random() % std::size(loose)];
        } else {
            query = queryAlong(name, random);
            for (char16_t& c : query) c = keyOf(c);
        }
        // Up to two foreign keys come first, so the keys of this name start at a varying offset.
        // T9NameKeysOf has to append and not overwrite, and a reader must start at that offset.
        keys.assign(size_t(random() % 3), 7);  // keys of other names before these
        const size_t at = keys.size();
        const uint32_t appended = T9NameKeysOf(name.data(), int(name.size()), keys);
        // Holds for an empty name too, which the generator can produce. A result of 0 is thus free
        // to mean that a name could not be keyed.
        ASSERT_GT(appended, 0u);
        ASSERT_EQ(appended, keys.size() - at);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        if (round % 5 == 0) {
            // What a detailed match on the same record leaves, as a list shows one.
            const std::u16string before = query.substr(0, 2);
            int s, l;
            T9FindMatchDetailed(name.data(), int(name.size()), before.data(), int(before.size()), &s, &l, keyedRecord);
            T9FindMatchDetailed(name.data(), int(name.size()), before.data(), int(before.size()), &s, &l, plainRecord);
        }
        int keyedStart = -7, keyedLength = -7, plainStart = -7, plainLength = -7;
        const T9QueryKeys packed = T9QueryKeysOf(query.data(), int(query.size()));
        // A length of -1 marks a query too long to pack. The query itself is passed along with the
        // packed form, so the call can still answer.
        ASSERT_EQ(packed.length, query.size() > 64 ? -1 : int(query.size()));
        // The pointer is taken after the keys were appended, since growing the vector may move its
        // storage.
        const int keyed = T9FindMatchForRankKeyed(name.data(), int(name.size()), keys.data() + at, query.data(),
                                                  int(query.size()), packed, &keyedStart, &keyedLength, keyedRecord);
        const int plain = T9FindMatchForRank(name.data(), int(name.size()), query.data(), int(query.size()),
                                             &plainStart, &plainLength, plainRecord);
        ASSERT_EQ(keyed, plain);
        ASSERT_EQ(keyedStart, plainStart);
        ASSERT_EQ(keyedLength, plainLength);
        expectSameRecord(keyedRecord, plainRecord);
        // The plain recursive matcher may split another way, but finds a match on the same names.
        ASSERT_EQ(keyed == 1, findPlain(kKeypad, name, query).matched);
    }
}

// Every ideograph is keyed, and each of its readings typed whole, or cut short, finds it as the
// unkeyed form does.
TEST(PinyinMatch, EveryIdeographIsKeyed) {
    static const char kDigits[] = "22233344455566677778889999";
    PinyinMatchRecord keyedRecord, plainRecord;
    std::vector<uint32_t> keys;
    for (char16_t c = kPinyinFirstIdeograph; c <= kPinyinLastIdeograph; ++c) {
        // The ideograph stands between a Latin word with a blank and 李, so its keys are neither
        // the first nor the last of the name, and a query can run on into the next word.
        const std::u16string name = std::u16string(u"a ") + c + u"李";
        keys.clear();
        ASSERT_GT(T9NameKeysOf(name.data(), int(name.size()), keys), 0u) << int(c);
        char reading[kPinyinReadingBuffer];
        // Stops at the first number without a reading. An ideograph that has none runs no query
        // and is checked just for having keys.
        for (int n = 0; PinyinGetReading(c, reading, n) > 0; ++n) {
            std::u16string query;
            for (const char* p = reading; *p; ++p) query += char16_t(kDigits[*p - 'a']);
            // For "zhang" these are 94264, then 94265 with a changed last key, then 9426454, which
            // goes on into 李 (li). From a reading of one letter the second query is 5 alone, which
            // finds 李.
            for (const std::u16string& q : {query, query.substr(0, query.size() - 1) + u"5", query + u"54"}) {
                int ks = -7, kl = -7, ps = -7, pl = -7;
                const int keyed = T9FindMatchForRankKeyed(name.data(), int(name.size()), keys.data(), q.data(),
                                                          int(q.size()), T9QueryKeysOf(q.data(), int(q.size())), &ks,
                                                          &kl, keyedRecord);
                ASSERT_EQ(keyed, T9FindMatchForRank(name.data(), int(name.size()), q.data(), int(q.size()), &ps, &pl,
                                                    plainRecord))
                    << int(c);
                ASSERT_EQ(ks, ps);
                ASSERT_EQ(kl, pl);
                expectSameRecord(keyedRecord, plainRecord);
            }
        }
    }
}

// A name too long to key appends nothing; null keys take the unkeyed form.
TEST(PinyinMatch, UnkeyedNamesTakeTheUnkeyedForm) {
    const std::u16string huge = std::u16string(70000, u'a') + u" 李";
    std::vector<uint32_t> keys{1, 2};
    // Zero reports that the name has no keys, and the vector must then be exactly as before, as it
    // may hold the keys of other names.
    EXPECT_EQ(T9NameKeysOf(huge.data(), int(huge.size()), keys), 0u);
    EXPECT_EQ(keys, (std::vector<uint32_t>{1, 2}));
    PinyinMatchRecord record;
    int start = -7, length = -7;
    ASSERT_EQ(T9FindMatchForRankKeyed(huge.data(), int(huge.size()), nullptr, u"54", 2, T9QueryKeysOf(u"54", 2), &start,
                                      &length, record),
              1);
    // 70000 letters and a blank come before 李. The offset is beyond what 16 bits hold, so the
    // unkeyed path must carry it as a full int.
    EXPECT_EQ(start, 70001);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(record.matchTypes[0], kPinyinMatchReading);
}

// A row of pairs is the pairs one by one, wherever the row falls in the two words.
TEST(PinyinMatch, KeyPairRowsAreTheirPairs) {
    for (int first = 0; first < 10; ++first) {
        // All 1024 sets of ten second keys. Bit n of seconds stands for second key n: with first
        // 9, the value 20 has bits 2 and 4 set and means the pairs 92 and 94.
        for (uint16_t seconds = 0; seconds < 1024; ++seconds) {
            PinyinKeyPairs row, pairs;
            row.addRow(first, seconds);
            for (int second = 0; second < 10; ++second) {
                if ((seconds >> second) & 1) pairs.add(first, second);
            }
            ASSERT_EQ(row.bits[0], pairs.bits[0]) << first << " " << seconds;
            ASSERT_EQ(row.bits[1], pairs.bits[1]) << first << " " << seconds;
        }
    }
}

// The summary lets through the names that match by pairs across words and blanks and by the
// digits of a name, and passes over those whose words cannot give a pair or a letter of the query,
// or (keypad) that one word would have to take whole when none is that long.
TEST(PinyinMatch, SummaryByPairsAndLetters) {
    // matches is what the matcher must answer and passedOver what the summary must say. The two
    // cannot both be true, as that would lose a match.
    struct Case {
        std::u16string name;
        std::u16string query;
        Family family;
        bool matches;
        bool passedOver;
    };
    // 62 and 70 letters. Since no word starts with a 3 key, the single word has to take the query
    // whole: 1 + 62 = 63 keys are one too many for latin62, and 1 + 61 fit exactly.
    const std::u16string latin62 = u"a" + std::u16string(61, u'd'), latin70 = u"a" + std::u16string(69, u'd');
    const Case cases[] = {
        {u"张伟", u"94 93", kKeypad, true, false},  // "zh", then "we": 4 then 9 across the blank
        {u"张伟", u"9493", kKeypad, true, false},
        {u"张伟", u"9434", kKeypad, false, true},  // after "zh", "ei" starts no word
        {u"Room 101", u"101", kKeypad, true, false},  // the digits of a Latin word are their own keys
        {u"Room 101", u"7666", kKeypad, true, false},
        {u"长长长", u"zhangchangzq", kLetters, false, true},  // no reading holds a q
        {u"长长长", u"zhangchangzh", kLetters, true, false},
        {u"Tom Lee", u"tomle", kLetters, true, false},
        // No key after the first starts a word, so one word would take the query whole.
        {u"赵伟", u"94264", kKeypad, false, true},  // "zhao" and "wei" are short of 5
        {u"赵伟", u"9426", kKeypad, true, false},
        {u"张伟", u"94264", kKeypad, true, false},  // "zhang" is 5 long
        {u"赵伟", u"9426 4", kKeypad, false, true},  // the blank counts: no word takes one
        {u"赵明", u"94264", kKeypad, true, false},  // "zha", then "mi": a 6 starts 明
        {u"a-b", u"2-2", kKeypad, true, false},  // a unit of no key may start a word or stand in one
        {u"赵伟", u"9伟", kKeypad, true, false},  // an ideograph typed as itself
        {latin62, u"2" + std::u16string(62, u'3'), kKeypad, false, true},
        {latin62, u"2" + std::u16string(61, u'3'), kKeypad, true, false},
        {latin70, u"2" + std::u16string(69, u'3'), kKeypad, true, false},  // longer than the summary keeps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query.begin(), c.query.end()));
        EXPECT_EQ(find(c.family, c.name, c.query).matched, c.matches);
        PinyinMatchRecord record;
        EXPECT_EQ(forRank(c.family, c.name, c.query, record).result == 1, c.matches);
        const PinyinFirstUnits units = PinyinFirstUnitsOf(c.name.data(), int(c.name.size()));
        // Stricter than the random tests: here the summary must also refuse the rows marked as
        // passed over, so a summary that let everything through would fail.
        EXPECT_EQ(PinyinMayMatch(units, c.query.data(), int(c.query.size()), c.family == kKeypad), !c.passedOver);
    }
}

}  // namespace
