#include "Classes/Kernel/Contacts/PinyinLeadKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/PinyinFirstUnits.h"
#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABSearchIndex.h"
#include "Platform/Core/Text.h"

namespace {

bool matches(const std::u16string& name, const std::u16string& query) {
    int start = 0, length = 0;
    return T9FindMatch(name.data(), int(name.size()), query.data(), int(query.size()), &start, &length) == 1;
}

char16_t keyOf(char16_t c) {
    static const char keys[] = "22233344455566677778889999";
    if (c >= u'a' && c <= u'z') return char16_t(keys[c - u'a']);
    if (c >= u'A' && c <= u'Z') return char16_t(keys[c - u'A']);
    return c;
}

// Names as contact lists hold them and worse: family and given names with several readings,
// Latin words in either case, digits, blanks of every kind, units of no key, an ideograph
// without a reading, and now and then more words than a name is matched over.
std::u16string randomName(std::mt19937& random) {
    static const std::u16string pieces[] = {
        u"王", u"李", u"张", u"刘", u"陈", u"赵", u"吴", u"周", u"曾", u"长", u"单", u"重", u"行", u"乐", u"朝", u"解",
        u"查", u"仇", u"区", u"朴", u"伟", u"芳", u"强", u"明", u"和", u"着", u"落", u"乥", u"John", u"MARY", u"zoe",
        u"Xi", u"an", u"Lee", u"3M", u"42", u"x9", u"0", u"1", u"a-b", u"#", u"é", u" ", u"  ", u"\t", u"z"};
    std::u16string name;
    const int parts = random() % 40 == 0 ? 60 + int(random() % 20) : int(random() % 8);
    for (int i = 0; i < parts; ++i) name += pieces[random() % std::size(pieces)];
    return name;
}

// The keys of a query that follows the name from some word on, blanks sometimes between words,
// its last key sometimes changed.
std::u16string keysAlong(const std::u16string& name, std::mt19937& random) {
    int words[kPinyinRecordSize];
    const int total = PinyinCutWords(name.data(), int(name.size()), words);
    std::u16string query;
    if (total == 0) return query;
    const int from = int(random() % unsigned(total));
    for (int k = from; k < total && k < from + 6; ++k) {
        const char16_t c = name[size_t(words[k])];
        std::u16string whole;
        char reading[kPinyinReadingBuffer];
        if (PinyinIsIdeograph(c) && PinyinGetReading(c, reading, int(random() % 4)) > 0) {
            for (const char* p = reading; *p; ++p) whole += keyOf(char16_t(*p));
        } else if (!PinyinIsIdeograph(c)) {
            for (int i = words[k]; i < words[k + 1] && !PinyinIsBlank(name[size_t(i)]); ++i) whole += keyOf(name[size_t(i)]);
        } else {
            whole = c;
        }
        query += whole.substr(0, 1 + random() % whole.size());
        if (random() % 5 == 0) query += u' ';
    }
    if (random() % 4 == 0) query.back() = char16_t(u'0' + random() % 10);
    return query;
}

std::u16string digitsOf(int code, int count) {
    std::u16string s(size_t(count), u'0');
    for (int i = count - 1; i >= 0; --i, code /= 10) s[size_t(i)] = char16_t(u'0' + code % 10);
    return s;
}

// Every query of two or three digits matches the name exactly when the name's lead keys hold it:
// none the matcher finds is left out, and the sets let through no other.
TEST(PinyinLeadKeys, TwoAndThreeDigitQueriesMatchExactlyTheLeads) {
    std::mt19937 random(63);
    std::vector<std::u16string> names = {u"", u"   ", u"张伟", u"长单曾", u"Zhang Wei", u"王 3M", u"乥乥", u"a-b"};
    for (int i = 0; i < 400; ++i) names.push_back(randomName(random));
    for (const std::u16string& name : names) {
        SCOPED_TRACE(pf::Text::fromUtf16(name));
        const PinyinLeadKeys leads = PinyinLeadKeysOf(name.data(), int(name.size()));
        for (int code = 0; code < PinyinLeadKeys::kPairs; ++code) {
            ASSERT_EQ(leads.holdsPair(code), matches(name, digitsOf(code, 2))) << code;
        }
        for (int code = 0; code < PinyinLeadKeys::kTriples; ++code) {
            ASSERT_EQ(leads.holdsTriple(code), matches(name, digitsOf(code, 3))) << code;
        }
    }
}

// The codes of four and five digits a name gives are exactly the queries of that many digits the
// matcher finds: every four, and every five that goes on from a four (a query that matches goes
// on from one that does).
void expectLongLeadsExact(const std::u16string& name) {
    SCOPED_TRACE(pf::Text::fromUtf16(name));
    std::vector<uint32_t> longer;
    PinyinLeadKeysOf(name.data(), int(name.size()), &longer);
    std::vector<bool> held(PinyinLeadKeys::kLongCodes, false);
    for (uint32_t code : longer) {
        ASSERT_FALSE(held[code]) << "given twice: " << code;
        held[code] = true;
    }
    size_t found = 0;
    for (int four = 0; four < PinyinLeadKeys::kFours; ++four) {
        const std::u16string query = digitsOf(four, 4);
        const bool match = matches(name, query);
        ASSERT_EQ(held[size_t(PinyinLeadKeys::longCode(4, four))], match) << pf::Text::fromUtf16(query);
        for (int next = 0; next < 10; ++next) {
            const int five = four * 10 + next;
            const bool held5 = held[size_t(PinyinLeadKeys::longCode(5, five))];
            if (match) {
                ASSERT_EQ(held5, matches(name, digitsOf(five, 5))) << five;
            } else {
                ASSERT_FALSE(held5) << five;
            }
            found += held5;
        }
        found += match;
    }
    EXPECT_EQ(found, longer.size());
}

// Names whose strings of four and five keys run over initials, whole readings, several readings of
// one ideograph, Latin words, digits and blanks, and stop at an ideograph of no reading; each with
// queries that reach into the fourth and fifth key and must be among them.
TEST(PinyinLeadKeys, FourAndFiveDigitQueriesMatchExactlyTheLeads) {
    const struct {
        std::u16string name;
        std::vector<std::u16string> held;
    } cases[] = {
        {u"张伟", {u"9426", u"94264", u"9934", u"94934"}},
        {u"Zhang Wei", {u"9426", u"94264", u"9934", u"94934"}},
        {u"长单曾", {u"24264", u"94264", u"2326", u"74269", u"32693"}},
        {u"王 3M", {u"9264", u"92643", u"9236"}},
        {u"John  Lee", {u"56465", u"5533", u"56533"}},
        {u"张乥伟", {u"9426", u"94264"}},
        {u"42 x9", {u"4299"}},
        {u"Mary 张", {u"62799", u"62794", u"69426"}},
        {u"\t区 朴 a-b", {u"7874", u"6878", u"68742"}},
        {u"", {}},
        {u"  ", {}},
    };
    for (const auto& c : cases) {
        expectLongLeadsExact(c.name);
        std::vector<uint32_t> longer;
        PinyinLeadKeysOf(c.name.data(), int(c.name.size()), &longer);
        for (const std::u16string& query : c.held) {
            int code = 0;
            for (char16_t d : query) code = code * 10 + (d - u'0');
            EXPECT_NE(std::find(longer.begin(), longer.end(), uint32_t(PinyinLeadKeys::longCode(int(query.size()), code))),
                      longer.end())
                << pf::Text::fromUtf16(c.name) << " / " << pf::Text::fromUtf16(query);
        }
    }
    // An ideograph of no reading ends what the words before it give.
    std::vector<uint32_t> longer;
    const std::u16string cut = u"张乥伟";
    PinyinLeadKeysOf(cut.data(), int(cut.size()), &longer);
    EXPECT_EQ(std::find(longer.begin(), longer.end(), uint32_t(PinyinLeadKeys::longCode(5, 94269))), longer.end());
}

TEST(PinyinLeadKeys, FourAndFiveDigitLeadsOfRandomNames) {
    std::mt19937 random(66);
    for (int i = 0; i < 60; ++i) expectLongLeadsExact(randomName(random));
}

// A longer query the matcher finds, blanks and units of no key included, starts with lead keys
// the name holds, as the query's units tell them.
TEST(PinyinLeadKeys, EveryMatchedQueryStartsWithLeadsOfTheName) {
    std::mt19937 random(64);
    int checked = 0, checkedLong = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::u16string name = randomName(random);
        std::u16string query = keysAlong(name, random);
        if (round % 4 == 0) query = digitsOf(int(random() % 100000), 2 + int(random() % 4));
        if (round % 7 == 0) query.insert(0, u" ");
        if (!matches(name, query)) continue;
        const PinyinQueryUnits units = PinyinQueryUnitsOf(query.data(), int(query.size()), true);
        const PinyinLeadKeys leads = PinyinLeadKeysOf(name.data(), int(name.size()));
        SCOPED_TRACE(pf::Text::fromUtf16(name) + " / " + pf::Text::fromUtf16(query));
        std::vector<uint32_t> longer;
        const PinyinLeadKeys withLonger = PinyinLeadKeysOf(name.data(), int(name.size()), &longer);
        ASSERT_EQ(std::memcmp(&withLonger, &leads, sizeof leads), 0);
        if (units.leadKeys == 2) {
            ASSERT_TRUE(leads.holdsPair(units.lead));
        } else if (units.leadKeys == 3) {
            ASSERT_TRUE(leads.holdsTriple(units.lead));
        } else if (units.leadKeys >= 4) {
            const uint32_t code = uint32_t(PinyinLeadKeys::longCode(units.leadKeys, units.lead));
            ASSERT_NE(std::find(longer.begin(), longer.end(), code), longer.end());
        }
        checked += units.leadKeys >= 2;
        checkedLong += units.leadKeys >= 4;
    }
    EXPECT_GT(checked, 3000);
    EXPECT_GT(checkedLong, 1000);
}

// The lead of a query is its first digits, blanks passed over, up to the first unit of another kind.
TEST(PinyinLeadKeys, QueryLeadIsItsFirstDigits) {
    const struct {
        std::u16string query;
        int keys;
        int lead;
    } cases[] = {
        {u"9", 1, 9},          {u"94", 2, 94},       {u"942", 3, 942},    {u"9426", 4, 9426}, {u" 9 4\t2", 3, 942},
        {u"94264", 5, 94264},  {u"942649", 5, 94264}, {u"9 42 64", 5, 94264}, {u"0000", 4, 0},  {u"9426*4", 4, 9426},
        {u"9*42", 1, 9},       {u"94#2", 2, 94},     {u"094", 3, 94},     {u"9伟", 1, 9},     {u"伟94", 0, 0},
        {u"*94", 0, 0},        {u"  ", 0, 0},
    };
    for (const auto& c : cases) {
        const PinyinQueryUnits units = PinyinQueryUnitsOf(c.query.data(), int(c.query.size()), true);
        EXPECT_EQ(units.leadKeys, c.keys) << pf::Text::fromUtf16(c.query);
        if (c.keys > 0) {
            EXPECT_EQ(units.lead, c.lead) << pf::Text::fromUtf16(c.query);
        }
    }
}

// The index's slots for a query of two to five digits are the contacts the matcher finds, and
// stay so as contacts are renamed, to longer names and to shorter ones.
TEST(PinyinLeadKeys, IndexSlotsFollowRenamedContacts) {
    std::mt19937 random(65);
    VellABSearchIndex::Records records;
    for (int i = 0; i < 130; ++i) {
        auto e = std::make_shared<VellABExpressRecord>();
        e->setName(pf::Text::fromUtf16(randomName(random)));
        e->makePinYinName();
        records.push_back(e);
    }
    VellABSearchIndex index(records);
    // Two to five digits alone are told exactly; a blank asks a word to end there, and a unit of
    // another kind asks more than the sets know.
    const struct {
        std::u16string query;
        bool exact;
    } queries[] = {{u"94", true},     {u"942", true},    {u"926", true},    {u"36", true},       {u"242", true},
                   {u"539", true},    {u"00", true},     {u"9426", true},   {u"94264", true},    {u"94934", true},
                   {u"5394", true},   {u"9264", true},   {u"2426", true},   {u"9 42", false},    {u"*3", false},
                   {u"942649", false}, {u"9426 4", false}, {u"9426*", false}};
    for (int round = 0; round < 4; ++round) {
        for (const auto& [query, exact] : queries) {
            const PinyinQueryUnits units = PinyinQueryUnitsOf(query.data(), int(query.size()), true);
            std::vector<uint64_t> slots;
            index.slotsHolding(&units.keyPairs, units.leadKeys, units.lead, nullptr, false, slots);
            for (uint32_t slot = 0; slot < index.size(); ++slot) {
                const std::u16string name(index.view(slot, false).name);
                const bool held = (slots[slot / 64] >> (slot % 64)) & 1;
                SCOPED_TRACE(::testing::Message() << "round " << round << " slot " << slot << " "
                                                  << pf::Text::fromUtf16(query) << " " << pf::Text::fromUtf16(name));
                if (exact) {
                    ASSERT_EQ(held, matches(name, query));
                } else if (matches(name, query)) {
                    ASSERT_TRUE(held);
                }
            }
        }
        for (int i = 0; i < 40; ++i) {
            auto& e = records[random() % records.size()];
            e->setName(pf::Text::fromUtf16(random() % 3 == 0 ? u"张伟 Wang" + randomName(random) : randomName(random)));
            e->makePinYinName();
        }
        index.refresh(false);
    }
}

}  // namespace
