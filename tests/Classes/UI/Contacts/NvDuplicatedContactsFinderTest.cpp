/*
 * Checks how phone numbers are normalised and how an address book is scanned for duplicate
 * contacts. The scan tests fill a fresh book, save it, run the finder and compare the groups as
 * lists of record ids, each ended by -1 for its closing row. Contacts are expected in the order
 * they were added, so both the order of add() calls and the order of groups are part of what is
 * checked. Later cases settle what happens when name and number matches compete for the same
 * contact.
 */
#include <gtest/gtest.h>

#include "Classes/UI/Contacts/NvDuplicatedContactsFinder.h"
#include "tests/Classes/UI/Contacts/MergeFixture.h"

using namespace mergetest;
using Finder = NvDuplicatedContactsFinder;

// The length that counts is that of the raw text. "0755-12345" has 10 characters and comes back
// untouched, dash included, while "010-1234567" has 11 and is cleaned to 10 digits. Cleaning drops
// blanks, dashes and brackets but not dots, then prefixes, even two in a row: "+86 17900
// 13800138000" becomes "13800138000".
TEST(NvDuplicatedContactsFinder, NormalisesNumbersOfElevenCharactersOrMore) {
    const std::pair<const char*, const char*> table[] = {
        {"0086 138-0013-8000", "13800138000"}, {"+86(138)00138000", "13800138000"},
        {"8613800138000", "13800138000"},      {"17951 13800138000", "13800138000"},
        {"13800138000", "13800138000"},        {"0755-12345", "0755-12345"},
        {"010-12345678", "01012345678"},       {"010-1234567", "0101234567"},
        {"086 13800138000", "13800138000"},    {"+86 17900 13800138000", "13800138000"},
        {"+1 (650) 555-1234", "+16505551234"}, {"138.0013.8000", "138.0013.8000"},
        {"", ""},
    };
    for (const auto& [in, out] : table) EXPECT_EQ(Finder::convertToFormalPhoneNum(in), out) << in;
}

class DuplicateScanTest : public ::testing::Test {
protected:
    void SetUp() override { book = AddressBook::create(); }
    // Sets both name parts, even when they are empty, which is not the same as a contact with no
    // name set. Tests needing the latter use PersonBuilder directly. Callers finish the chain with
    // add().
    PersonBuilder person(const std::string& last, const std::string& first) {
        PersonBuilder b(book);
        b.name(last, first);
        return b;
    }
    // Saves first, so contacts added since the last scan are included. A test may add more and
    // scan again.
    std::vector<NvDuplicatedContactsGroup> scan() {
        EXPECT_TRUE(book->save());
        return Finder::calcDuplicatedContacts(*book);
    }
    // The record ids of each group, closing rows as -1.
    static std::vector<std::vector<int32_t>> ids(const std::vector<NvDuplicatedContactsGroup>& groups) {
        std::vector<std::vector<int32_t>> out;
        for (auto& g : groups) {
            out.emplace_back();
            for (auto& r : g) out.back().push_back(r->recordId);
        }
        return out;
    }
    std::shared_ptr<AddressBook> book;
};

TEST_F(DuplicateScanTest, EmptyStoreAndStoreWithoutDuplicatesGiveNoGroups) {
    EXPECT_TRUE(scan().empty());
    person("张", "三").phone("13800138000").add();
    person("李", "四").phone("13900139000").add();
    EXPECT_TRUE(scan().empty());
}

// Case is ignored, but blanks inside the name count: two blanks or none make a different name, so
// only the first two contacts match. Each record keeps its own spelling for display.
TEST_F(DuplicateScanTest, NamesGroupIgnoringCaseButNotInnerBlanks) {
    auto a = person("", "Anna Lee").add();
    auto b = person("", "anna lee").add();
    person("", "Anna  Lee").add();
    person("", "AnnaLee").add();
    auto groups = scan();
    ASSERT_EQ(ids(groups), (std::vector<std::vector<int32_t>>{{a->recordID(), b->recordID(), -1}}));
    EXPECT_EQ(groups[0][0]->duplicatedType, NvDuplicatedContactsRecord::kSameName);
    EXPECT_EQ(groups[0][2]->duplicatedType, NvDuplicatedContactsRecord::kClosing);
    EXPECT_FALSE(groups[0][2]->bIsChoosed);
    EXPECT_TRUE(groups[0][0]->bIsChoosed);
    EXPECT_EQ(*groups[0][1]->strPersonName, "anna lee");
}

// Contacts without a name stay out of number groups as well: two pairs here share a full mobile
// number and still give nothing. Names made only of blanks are trimmed to "" and match each other,
// however the blanks are split between the parts.
TEST_F(DuplicateScanTest, CompanyOnlyAndNamelessContactsNeverGroupButBlankNamesFormTheEmptyName) {
    PersonBuilder(book).text(Property::Organization, "华为").phone("13800138000").add();
    PersonBuilder(book).text(Property::Organization, "华为").phone("13800138000").add();
    PersonBuilder(book).phone("13900139000").add();
    PersonBuilder(book).phone("13900139000").add();
    PersonBuilder(book).text(Property::FirstName, "").text(Property::Organization, "中兴").add();
    PersonBuilder(book).text(Property::LastName, "").text(Property::Organization, "中兴").add();
    auto x = person("  ", "\t").add();
    auto y = person("", "   ").add();
    auto groups = scan();
    ASSERT_EQ(ids(groups), (std::vector<std::vector<int32_t>>{{x->recordID(), y->recordID(), -1}}));
    EXPECT_EQ(*groups[0][0]->strPersonName, "");
}

TEST_F(DuplicateScanTest, DisplayNameTrimsPartsAndFollowsTheSortOrder) {
    auto a = person(" 张 ", " 三\t").phone("13800138000").add();
    auto b = person("张", "三").phone("+86 138 0013 8000").phone("0755-12345").phone("13800138000").add();
    auto groups = scan();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(*groups[0][0]->strPersonName, "张三");
    // Numbers are normalised but keep their stored order and repeats: the first and third entries
    // were written differently and end up equal. The short one keeps its dash.
    EXPECT_EQ(groups[0][1]->arrayPhones, (std::vector<std::string>{"13800138000", "0755-12345", "13800138000"}));
    (void)a;
    (void)b;
}

// All three numbers normalise to 13800138000. The first two also share a name, but get no separate
// name group. The type belongs to the record, not the group, so the third contact in the same
// group is marked as matching by number only.
TEST_F(DuplicateScanTest, SharedNumberAndNameGiveOneNumberGroupOfTypeThree) {
    auto a = person("王", "芳").phone("0086 138-0013-8000").add();
    auto b = person("王", "芳").phone("17951 13800138000").add();
    auto c = person("赵", "六").phone("+86(138)00138000").add();
    auto groups = scan();
    ASSERT_EQ(ids(groups), (std::vector<std::vector<int32_t>>{{a->recordID(), b->recordID(), c->recordID(), -1}}));
    EXPECT_EQ(groups[0][0]->duplicatedType, NvDuplicatedContactsRecord::kSameNumberAndName);
    EXPECT_EQ(groups[0][1]->duplicatedType, NvDuplicatedContactsRecord::kSameNumberAndName);
    EXPECT_EQ(groups[0][2]->duplicatedType, NvDuplicatedContactsRecord::kSameNumber);
}

// A number repeated within one contact must not pair the contact with itself. Once a second
// contact has it, the first still appears only once in the group.
TEST_F(DuplicateScanTest, ANumberStoredTwiceCountsOnce) {
    auto a = person("甲", "").phone("13800138000").phone("138-0013-8000").add();
    person("乙", "").phone("13700137000").phone("13700137000").add();
    auto groups = scan();
    EXPECT_TRUE(groups.empty());
    auto b = person("丙", "").phone("13800138000").add();
    groups = scan();
    ASSERT_EQ(ids(groups), (std::vector<std::vector<int32_t>>{{a->recordID(), b->recordID(), -1}}));
}

// Here the length after normalising decides. "010-12345678" becomes 11 digits and matches,
// "010-1234567" becomes 10 and does not, and even two identical copies of "0755-12345" are
// ignored.
TEST_F(DuplicateScanTest, ShortNumbersNeverGroupButElevenAfterNormalisingDo) {
    auto a = person("甲", "").phone("010-12345678").add();
    auto b = person("乙", "").phone("01012345678").add();
    person("丙", "").phone("010-1234567").add();
    person("丁", "").phone("0101234567").add();
    person("戊", "").phone("0755-12345").add();
    person("己", "").phone("0755-12345").add();
    auto groups = scan();
    EXPECT_EQ(ids(groups), (std::vector<std::vector<int32_t>>{{a->recordID(), b->recordID(), -1}}));
}

// The expected order is what results when name groups are placed before number groups, pairs going
// to the front and larger groups to the end. Later pairs therefore precede earlier ones, and
// number pairs precede name pairs.
TEST_F(DuplicateScanTest, PlacementPutsNumberPairsNamePairsLargerNameGroupsLargerNumberGroups) {
    auto n1a = person("甲", "一").phone("13800000001").add();
    auto n1b = person("乙", "二").phone("13800000001").add();
    auto n2a = person("丙", "三").phone("13800000002").add();
    auto n2b = person("丁", "四").phone("13800000002").add();
    auto m1a = person("钱", "多").add();
    auto m1b = person("钱", "多").add();
    auto m2a = person("孙", "少").add();
    auto m2b = person("孙", "少").add();
    auto big1 = person("周", "同").add();
    auto big2 = person("周", "同").add();
    auto big3 = person("周", "同").add();
    auto k1 = person("吴", "甲").phone("13900000009").add();
    auto k2 = person("郑", "乙").phone("13900000009").add();
    auto k3 = person("冯", "丙").phone("13900000009").add();
    auto groups = scan();
    const std::vector<std::vector<int32_t>> expected = {
        {n2a->recordID(), n2b->recordID(), -1},
        {n1a->recordID(), n1b->recordID(), -1},
        {m2a->recordID(), m2b->recordID(), -1},
        {m1a->recordID(), m1b->recordID(), -1},
        {big1->recordID(), big2->recordID(), big3->recordID(), -1},
        {k1->recordID(), k2->recordID(), k3->recordID(), -1},
    };
    EXPECT_EQ(ids(groups), expected);
}

// A contact can be in one number pair only. The first number pairs 甲 with 乙; for the second, 甲 is
// already taken, which leaves 丙 alone and without a group.
TEST_F(DuplicateScanTest, ContactSharingNumbersWithTwoOthersKeepsOnePairByAscendingIds) {
    auto a = person("甲", "").phone("13800000001").phone("13800000002").add();
    auto b = person("乙", "").phone("13800000001").add();
    person("丙", "").phone("13800000002").add();
    auto groups = scan();
    EXPECT_EQ(ids(groups), (std::vector<std::vector<int32_t>>{{a->recordID(), b->recordID(), -1}}));
}

// Unlike pairs, groups of three may share a contact. Both hold the same record object, so a flag
// changed through one group shows in the other.
TEST_F(DuplicateScanTest, ContactSharingNumbersWithTwoTriosIsInBoth) {
    auto a = person("甲", "").phone("13800000001").phone("13800000002").add();
    auto b = person("乙", "").phone("13800000001").add();
    auto e = person("戊", "").phone("13800000001").add();
    auto c = person("丙", "").phone("13800000002").add();
    auto d = person("丁", "").phone("13800000002").add();
    auto groups = scan();
    EXPECT_EQ(ids(groups), (std::vector<std::vector<int32_t>>{{a->recordID(), b->recordID(), e->recordID(), -1},
                                                               {a->recordID(), c->recordID(), d->recordID(), -1}}));
    EXPECT_EQ(groups[0][0], groups[1][0]) << "one record object for the contact";
}

TEST_F(DuplicateScanTest, NumberGroupMemberLeavesItsNameGroup) {
    // a and b share a number; a, c and d share a name: a stays in the number pair only.
    auto a = person("李", "雷").phone("13800000001").add();
    auto b = person("韩", "梅").phone("13800000001").add();
    auto c = person("李", "雷").add();
    auto d = person("李", "雷").add();
    auto groups = scan();
    // With the first contact taken by the number pair, the name group shrinks from three to two,
    // which is still enough to be listed.
    EXPECT_EQ(ids(groups), (std::vector<std::vector<int32_t>>{{a->recordID(), b->recordID(), -1},
                                                               {c->recordID(), d->recordID(), -1}}));
}
