#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Platform/Core/Text.h"
#include "tests/Classes/Kernel/Contacts/PhoneTextFixture.h"

namespace {

std::shared_ptr<NvT9SearchBaseClass> entry(const std::string& name) {
    auto e = std::make_shared<NvT9SearchBaseClass>();
    e->setName(name);
    e->makePinYinName();
    return e;
}

// Runs the letters match of the query and answers the rank.
int rankOf(const std::string& name, const std::string& query) {
    auto e = entry(name);
    const std::u16string n = pf::Text::toUtf16(name), q = pf::Text::toUtf16(query);
    int start = 0, length = 0;
    const int matched = PinyinFindMatchDetailed(n.data(), int(n.size()), q.data(), int(q.size()), &start, &length,
                                                e->matchRecord());
    if (!matched) e->matchLocations()[0] = -1;
    const int rank = e->getRecordMatchType(*e);
    EXPECT_EQ(e->matchTypesForNewLogic(), rank);
    return rank;
}

TEST(NvT9SearchBaseClassTest, InitialsAndSectionCharacter) {
    struct Case {
        const char* name;
        const char* initials;
        char16_t section;
    };
    const Case cases[] = {
        {"张三", "zs", u'z'}, {"John Smith", "john smith", u'j'}, {"Tom张", "tomz", u't'},
        {"123", "123", u'#'}, {"", "", u'#'},
    };
    for (const Case& c : cases) {
        auto e = entry(c.name);
        EXPECT_EQ(e->pinYinFirstCharacters(), c.initials) << c.name;
        EXPECT_EQ(e->groupChar(), c.section) << c.name;
    }
    EXPECT_EQ(std::make_shared<NvT9SearchBaseClass>()->matchTypesForNewLogic(), 17);
}

TEST(NvT9SearchBaseClassTest, RanksOfLetterQueries) {
    struct Case {
        const char* name;
        const char* query;
        int rank;
    };
    const Case cases[] = {
        {"张三", "zhangsan", 0}, {"张三", "zs", 1},     {"张三", "zhangs", 1},   {"张三", "zhs", 15},
        {"张三", "san", 6},      {"张三", "s", 11},     {"张三丰", "sanfeng", 6}, {"张三丰", "sf", 11},
        {"张三丰", "sanf", 13},  {"Tom A", "a", 0},     {"张三", "x", 15},
    };
    for (const Case& c : cases) EXPECT_EQ(rankOf(c.name, c.query), c.rank) << c.name << " / " << c.query;
}

TEST(NvT9SearchBaseClassTest, DisplayLineOfTheLastMatch) {
    auto e = entry("张三");
    const std::u16string n = u"张三", q = u"zs";
    int s = 0, l = 0;
    ASSERT_TRUE(PinyinFindMatchDetailed(n.data(), 2, q.data(), 2, &s, &l, e->matchRecord()));
    EXPECT_EQ(e->allMatchPinyins(), "Zhang San ");
    EXPECT_EQ(e->allMatchPinyinsInitial(), "zs");
}

TEST(NvT9SearchBaseClassTest, PinyinOrderIsAStrictWeakOrdering) {
    std::vector<std::shared_ptr<NvT9SearchBaseClass>> entries;
    for (const char* name : {"张三", "zs", "Zs", "", "", "123", "#x", "张三", "李四", "li si", "a", "A", "~a", "é",
                             "_", "`b", "{c", "abcdefgh", "abcdefgi", "abcdefg", "abcdefghij"}) {
        entries.push_back(entry(name));
    }
    for (const auto& a : entries) {
        EXPECT_EQ(a->pinYinCompare(*a), 0);
        for (const auto& b : entries) {
            EXPECT_EQ(a->pinYinCompare(*b), -b->pinYinCompare(*a)) << a->name() << " / " << b->name();
            for (const auto& c : entries) {
                if (a->pinYinCompare(*b) < 0 && b->pinYinCompare(*c) < 0) {
                    EXPECT_LT(a->pinYinCompare(*c), 0);
                }
            }
        }
    }
    // The bulk sort key orders exactly as the comparator does.
    auto keyLess = [](const NvT9SearchBaseClass& a, const NvT9SearchBaseClass& b) {
        return a.pinYinSortKey() < b.pinYinSortKey();
    };
    for (const auto& a : entries) {
        for (const auto& b : entries) EXPECT_EQ(keyLess(*a, *b), a->pinYinCompare(*b) < 0) << a->name() << "/" << b->name();
    }
    // Letters first, empty initials last.
    EXPECT_LT(entry("zz")->pinYinCompare(*entry("123")), 0);
    EXPECT_GT(entry("")->pinYinCompare(*entry("123")), 0);
}

TEST(NvT9SearchBaseClassTest, MatchOrderIsTransitiveAcrossKinds) {
    // A company match after name matches, yet ordered by rank against a phone match.
    auto name = entry("a"), company = entry("b"), phone = entry("c");
    name->setMatchResultType(1), name->setMatchTypesForNewLogic(10);
    company->setMatchResultType(5), company->setMatchTypesForNewLogic(0);
    phone->setMatchResultType(2), phone->setMatchTypesForNewLogic(5);
    std::vector<std::shared_ptr<NvT9SearchBaseClass>> all{name, company, phone};
    for (const auto& a : all) {
        for (const auto& b : all) {
            for (const auto& c : all) {
                if (a->matchResultCompare(*b) < 0 && b->matchResultCompare(*c) < 0) {
                    EXPECT_LT(a->matchResultCompare(*c), 0);
                }
            }
        }
    }
    EXPECT_LT(name->matchResultCompare(*company), 0);
}

// An entry with a tie key of its own, as contacts have their record ids.
struct Keyed : NvT9SearchBaseClass {
    void setKey(int64_t key) { setTieKey(key); }
};

TEST(NvT9SearchBaseClassTest, KeyedSortAgreesWithTheComparator) {
    // Few distinct values, so every rule ties often and the full comparison is reached too.
    // Long names too, around the length the sort keeps in its keys and beyond it.
    const char* const names[] = {"张三", "张三丰", "章三", "长", "zs", "Zs", "", "123", "#x", "李四", "li si", "a",
                                 "A", "张", "abcde", "abcdef", "abcdefg", "abcdeF", "Zhang Zimmer Smith",
                                 "Zhang Zimmer Smiths", "Zhang Zimmer Smit"};
    const int32_t kinds[] = {1, 2, 3, 5};
    const int32_t heats[] = {0, 1, -1, INT32_MAX, INT32_MIN};
    std::mt19937 random(20261221);
    for (int round = 0; round < 300; ++round) {
        // A quarter of the lists come in pinyin order, as the contact list does, which the sort makes
        // use of; another in strict pinyin order (distinct tie keys) with each entry's place in it
        // given, as a search over the contact list's index gives it; another the same shuffled, as
        // a given list of contacts of the index may come.
        const int shape = round % 4;
        const bool placed = shape >= 2;
        std::vector<std::shared_ptr<NvT9SearchBaseClass>> entries;
        // The last rounds hold as many keys as a search of a large list sorts, which takes wider digits.
        const int count = round >= 296 ? 10000 : 40;
        for (int i = 0; i < count; ++i) {
            auto e = std::make_shared<Keyed>();
            e->setName(names[random() % std::size(names)]);
            e->makePinYinName();
            e->setKey(placed ? int64_t(i) : int64_t(random() % 6));
            e->setMatchResultType(kinds[random() % std::size(kinds)]);
            e->setMatchTypesForNewLogic(int32_t(random() % 3));
            e->setNHeat(heats[random() % (round % 2 ? std::size(heats) : 2)]);
            entries.push_back(e);
        }
        if (shape != 0) {
            std::stable_sort(entries.begin(), entries.end(),
                             [](const auto& a, const auto& b) { return a->pinYinCompare(*b) < 0; });
        }
        std::vector<uint32_t> places(entries.size());
        for (size_t i = 0; i < places.size(); ++i) places[i] = placed ? uint32_t(i) : NvT9SearchBaseClass::kNoPosition;
        if (shape == 3) {
            std::vector<size_t> at(entries.size());
            std::iota(at.begin(), at.end(), 0);
            std::shuffle(at.begin(), at.end(), random);
            auto shuffled = entries;
            for (size_t i = 0; i < at.size(); ++i) shuffled[i] = entries[at[i]], places[i] = uint32_t(at[i]);
            entries = shuffled;
        }
        auto expected = entries;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a->matchResultCompare(*b) < 0; });
        NvT9SearchBaseClass::MatchOrder order;
        for (size_t i = 0; i < entries.size(); ++i) {
            order.add(*entries[i], uint32_t(i), places[i], entries[i]->name16().size());
        }
        order.sort();
        std::vector<std::shared_ptr<NvT9SearchBaseClass>> sorted;
        for (uint32_t i : order.indexes()) sorted.push_back(entries[i]);
        ASSERT_EQ(sorted, expected) << "round " << round;
    }
}

// An order used again: empty, then keys that all lead alike (left in their order), then keys
// that differ, each sort giving only its own indexes.
TEST(NvT9SearchBaseClassTest, MatchOrderUsedAgainGivesEachSortItsOwnIndexes) {
    NvT9SearchBaseClass::MatchOrder order;
    order.sort();
    EXPECT_TRUE(order.indexes().empty());
    std::vector<std::shared_ptr<NvT9SearchBaseClass>> alike, apart;
    for (int i = 0; i < 5; ++i) {
        alike.push_back(entry("a"));
        alike.back()->setMatchResultType(2);
        apart.push_back(entry(std::string(size_t(5 - i), 'b')));
        apart.back()->setMatchResultType(1);
    }
    order.clear();
    for (size_t i = 0; i < alike.size(); ++i) order.add(*alike[i], uint32_t(i), uint32_t(i), 1);
    order.sort();
    EXPECT_EQ(order.indexes(), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    order.clear();
    for (size_t i = 0; i < apart.size(); ++i) order.add(*apart[i], uint32_t(i), uint32_t(i), 5 - i);
    order.sort();
    EXPECT_EQ(order.indexes(), (std::vector<uint32_t>{4, 3, 2, 1, 0}));  // shorter names first
}

// Keys placed in order whose leads are few, as a search's results have, and more than the runs
// of one lead are kept for: both sort as a stable sort by matchResultCompare does.
TEST(NvT9SearchBaseClassTest, MatchOrderOfFewLeadsAndOfManySortsAlike) {
    std::mt19937 random(20261229);
    for (const size_t lengths : {3, 200}) {
        std::vector<std::shared_ptr<NvT9SearchBaseClass>> entries;
        for (int i = 0; i < 2000; ++i) {
            entries.push_back(entry(std::string(1 + random() % lengths, 'a')));
            entries.back()->setMatchResultType(random() % 4 ? 1 : 2);
            entries.back()->setMatchTypesForNewLogic(int32_t(random() % 3));
        }
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a->pinYinCompare(*b) < 0; });
        NvT9SearchBaseClass::MatchOrder order;
        for (size_t i = 0; i < entries.size(); ++i) order.add(*entries[i], uint32_t(i), uint32_t(i), entries[i]->name16().size());
        order.sort();
        auto expected = entries;
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a->matchResultCompare(*b) < 0; });
        std::vector<std::shared_ptr<NvT9SearchBaseClass>> sorted;
        for (uint32_t i : order.indexes()) sorted.push_back(entries[i]);
        EXPECT_EQ(sorted, expected) << lengths << " lengths";
    }
}

TEST(NvT9SearchBaseClassTest, PhonesCycleAndMatch) {
    auto e = entry("x");
    e->setPhones({VellABRecordPhone::phoneWithLabelPhoneNumber("", "1"),
                  VellABRecordPhone::phoneWithLabelPhoneNumber("", "12"),
                  VellABRecordPhone::phoneWithLabelPhoneNumber("", "345")});
    EXPECT_EQ(e->nextPhone(), "");
    EXPECT_EQ(e->nextPhone(), "12");
    EXPECT_EQ(e->nextPhone(), "345");
    EXPECT_EQ(e->nextPhone(), "");

    PinyinRange range = e->matchResultWithPrePhoneNumber("45");
    EXPECT_EQ(range.location, 1u);
    EXPECT_EQ(range.length, 2u);
    EXPECT_EQ(e->strLastMatchPhone(), "345");
    EXPECT_EQ(e->lastMatchPhoneLength(), 3);
    EXPECT_EQ(e->matchResultWithPrePhoneNumber("9").length, 0u);
    EXPECT_EQ(e->phoneContainStringInRange("34", 0, 2)->phone(), "345");
    EXPECT_EQ(e->phoneHasPrePhoneNumber("12")->phone(), "12");
    // Never across two phones; phones shorter than the query are passed over.
    EXPECT_EQ(e->matchResultWithPrePhoneNumber("23").length, 0u);
    EXPECT_EQ(e->matchResultWithPrePhoneNumber("2345").length, 0u);
    e->setPhones({VellABRecordPhone::phoneWithLabelPhoneNumber("", ""), nullptr,
                  VellABRecordPhone::phoneWithLabelPhoneNumber("", "7"),
                  VellABRecordPhone::phoneWithLabelPhoneNumber("", "8779")});
    range = e->matchResultWithPrePhoneNumber("77");
    EXPECT_EQ(range.location, 1u);
    EXPECT_EQ(e->strLastMatchPhone(), "8779");
    EXPECT_EQ(e->lastMatchPhoneLength(), 4);
    // A miss looked at some phone: no last match length; a query longer than every phone looks at none.
    EXPECT_EQ(e->matchResultWithPrePhoneNumber("12").length, 0u);
    EXPECT_EQ(e->lastMatchPhoneLength(), 0);
    e->matchResultWithPrePhoneNumber("877");
    EXPECT_EQ(e->matchResultWithPrePhoneNumber("87790").length, 0u);
    EXPECT_EQ(e->lastMatchPhoneLength(), 4);
    // A phone's full form changed in place is seen by the next search.
    e->phones()[3]->setFullPhone("555");
    EXPECT_EQ(e->matchResultWithPrePhoneNumber("55").location, 0u);
    EXPECT_EQ(e->strLastMatchPhone(), "555");

    // Separators in a full form: a query with them or across them is found, digits out of order are not.
    e->phones()[3]->setFullPhone("+86 139-1234");
    EXPECT_EQ(e->matchResultWithPrePhoneNumber("9-12").location, 6u);
    EXPECT_EQ(e->matchResultWithPrePhoneNumber("6 13").location, 2u);
    EXPECT_EQ(e->matchResultWithPrePhoneNumber("3912").length, 0u);

    auto none = entry("y");
    EXPECT_EQ(none->nextPhone(), "");
    EXPECT_EQ(none->nCurrentDisPhoneIndex(), 1);
}


// The search by number finds the first phone, in order, that holds the query, and the first place
// in it: set beside a plain find in each phone, over phones that hold the query at their first and
// last places, more than once, overlapping, in part at a phone's end, and not at all.
TEST(NvT9SearchBaseClassTest, APhoneSearchFindsTheFirstPlaceOfTheFirstPhoneHoldingTheQuery) {
    constexpr const char* kMissing = "-";  // a missing phone, which has no text
    std::vector<std::vector<std::string>> cases = {
        {"13800001394", "94", "1394"},
        {"9", "4994", "999", "12"},
        {"1239", "4123", "9412394"},
        {"", kMissing, "94"},
        {"13", "1", "3"},
    };
    // And phones of few digits, which hold short queries in many ways.
    std::mt19937 random(20261229);
    for (int extra = 0; extra < 200; ++extra) {
        std::vector<std::string> phones;
        for (int p = 0, n = int(1 + random() % 3); p < n; ++p) {
            std::string digits;
            for (int d = 0, m = int(random() % 8); d < m; ++d) digits.push_back(char('1' + random() % 3));
            phones.push_back(digits);
        }
        cases.push_back(phones);
    }
    const char* const queries[] = {"94", "9", "99", "999", "9999", "1394", "13", "123", "4123", "31", "12", "3", "77"};
    for (size_t c = 0; c < cases.size(); ++c) {
        std::vector<const char*> given;
        for (const std::string& number : cases[c]) given.push_back(number == kMissing ? nullptr : number.c_str());
        const phonetext::Text text = phonetext::textOf(phonetext::phonesOf(given));
        for (const std::string query : queries) {
            NvT9SearchBaseClass::PhoneHit expected;
            expected.searched = text.maxUnits >= query.size();
            int32_t phone = 0;  // counts the phones that are there, as their spans do
            for (const char* number : given) {
                if (!number) continue;
                const size_t at = std::string(number).find(query);
                if (expected.searched && expected.phone < 0 && at != std::string::npos) {
                    expected.phone = phone;
                    expected.range = {uint32_t(at), uint32_t(query.size())};
                }
                ++phone;
            }
            EXPECT_TRUE(phonetext::sameHit(phonetext::textSearch(text.view(), query), expected))
                << "case " << c << " query " << query;
        }
    }
}

}  // namespace
