/*
 * Puts duplicate contacts into a store, has NvDuplicatedContactsFinder group them and checks what
 * NvBatchMergeWriter::mergeGroup does with a group: merge it into a new person, refuse it, or fail
 * and leave the store unchanged. The book is saved before each scan, and results are read back
 * through another handle on the same path, so that only what reached the store counts. The scan's
 * result refers to contacts by record id, which is why one result can be used again after a failed
 * merge and can go stale when another handle removes a contact.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Classes/UI/Contacts/NvBatchMergeWriter.h"
#include "Classes/UI/Contacts/NvDuplicatedContactsFinder.h"
#include "tests/Classes/UI/Contacts/MergeFixture.h"

using namespace mergetest;
using Outcome = NvMergedContactWriter::Outcome;

// book is the handle the merge works on. mergeOnlyGroup() fills originals with the entries of the
// contacts as they were, for comparison after the merge has removed them.
class BatchMergeTest : public ::testing::Test {
protected:
    void SetUp() override { book = AddressBook::create(); }
    // Faults are armed through static calls, so one left over from a test that stopped early would
    // hit the next test.
    void TearDown() override { FaultInjection::reset(); }
    // The builder is returned by value, but copies share the same Person, so the name set here is
    // kept. Nothing enters the book until the caller ends the chain with add().
    PersonBuilder person(const std::string& last, const std::string& first) {
        PersonBuilder b(book);
        b.name(last, first);
        return b;
    }
    // Saves, scans and merges the only group.
    Outcome mergeOnlyGroup() {
        // These are EXPECTs because gtest's ASSERT macros need a function that returns void. An
        // empty scan therefore needs its own exit below, before groups[0] is touched.
        EXPECT_TRUE(book->save());
        auto groups = NvDuplicatedContactsFinder::calcDuplicatedContacts(*book);
        EXPECT_EQ(groups.size(), 1u);
        if (groups.empty()) return {};
        // Has to come before the merge, after which these ids no longer lead to a person.
        for (auto& r : groups[0])
            if (auto p = book->personWithRecordID(r->recordId)) originals.push_back(entriesOf(*p));
        // The merge gets a new, empty person as its target, so the result has a record id of its
        // own.
        return NvBatchMergeWriter::mergeGroup(book, Person::create(), groups[0]);
    }
    // Read through a fresh handle, which stays open while the person is used.
    std::shared_ptr<Person> stored(int32_t id) {
        // Held in a member so that the handle outlives this call. A second call replaces it, so a
        // person from an earlier call should no longer be used then.
        reader = AddressBook::createWithPath(book->path());
        return reader->personWithRecordID(id);
    }
    int storedPeople() { return AddressBook::createWithPath(book->path())->personCount(); }

    std::shared_ptr<AddressBook> book;
    std::shared_ptr<AddressBook> reader;
    std::vector<Entries> originals;
};

TEST_F(BatchMergeTest, CaseVariantsMergeKeepingEveryValueWithItsLabelAndTheirCircles) {
    auto family = addGroup(*book, "家人");
    auto work = addGroup(*book, "同事");
    auto other = addGroup(*book, "其他");
    // The names of the two contacts differ only in case. This one is added first, so its spelling
    // of the name, its number and its labels are the ones expected to survive.
    auto a = person("Li", "Lei")
                 .phone("138 0013 8000", labels::Work)
                 .entry(Property::Email, std::string("lei@example.com"), "私人")
                 .entry(Property::Address, Dictionary{{addressKeys::City, "北京"}, {addressKeys::Street, "长安街1号"}},
                        labels::Home)
                 .entry(Property::InstantMessage, Dictionary{{imKeys::Username, "lilei"}, {imKeys::Service, "QQ"}}, "")
                 .entry(Property::RelatedNames, std::string("韩梅梅"), "_$!<Spouse>!$_")
                 .text(Property::Nickname, "雷子")
                 .inGroup(family)
                 .add();
    // Repeats the number in two forms and one email under another label, and adds values the first
    // contact lacks. The organization and birthday are set on this side only, so they do not stand
    // in the way of the merge.
    auto b = person("li", "lei")
                 .phone("13800138000", "")
                 .phone("138 0013 8000", labels::Home)
                 .entry(Property::Email, std::string("lei@example.com"), labels::Work)
                 .entry(Property::Email, std::string("lei@work.example.com"), "")
                 .entry(Property::URL, std::string("http://lilei.example.com"), "")
                 .entry(Property::Date, Date{1.3e9}, "")
                 .entry(Property::RelatedNames, std::string("韩梅梅"), "_$!<Spouse>!$_")
                 .text(Property::Organization, "中学")
                 .date(Property::Birthday, 5e8)
                 .inGroup(work)
                 .add();
    (void)other;
    Outcome outcome = mergeOnlyGroup();
    ASSERT_EQ(outcome.result, Outcome::kMerged);
    // Last and first name joined without a space.
    EXPECT_EQ(outcome.name, "LiLei");
    // Two forms of one number are one number, kept as the first contact wrote it.
    EXPECT_EQ(outcome.phones, (std::vector<std::string>{"13800138000"}));
    // The outcome reports the number in its formal form, 13800138000, while the stored person
    // keeps the spelling "138 0013 8000".
    auto merged = stored(outcome.recordId);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->copyString(Property::FirstName), "Lei");
    EXPECT_EQ(merged->copyString(Property::LastName), "Li");
    EXPECT_EQ(merged->copyString(Property::Nickname), "雷子");
    EXPECT_EQ(merged->copyString(Property::Organization), "中学");
    EXPECT_EQ(valueText(merged->copyValue(Property::Birthday)), valueText(Date{5e8}));
    // Repeats collapse to the first; a value without a label gets its field's default.
    const Entries expected = {
        {Property::Phone, labels::Work, "138 0013 8000"},
        {Property::Email, "私人", "lei@example.com"},
        {Property::Email, labels::Work, "lei@work.example.com"},
        {Property::URL, labels::HomePage, "http://lilei.example.com"},
        {Property::RelatedNames, "_$!<Spouse>!$_", "韩梅梅"},
        {Property::Date, labels::Anniversary, itemText(Date{1.3e9})},
        {Property::Address, labels::Home, itemText(Dictionary{{addressKeys::City, "北京"},
                                                              {addressKeys::Street, "长安街1号"}})},
        {Property::InstantMessage, imServices::ICQ, itemText(Dictionary{{imKeys::Username, "lilei"},
                                                                        {imKeys::Service, "QQ"}})},
    };
    // Order counts too: properties come in the order of kPersonProperties, and entries of one
    // property in the order they were merged. Of the five phone and email entries that repeat or
    // add to each other, one phone and two emails remain.
    EXPECT_EQ(entriesOf(*merged), expected);
    // Every value of the originals is in it (labels of repeats aside; numbers as the merge
    // compares them).
    const auto same = [](Property p, const std::string& a, const std::string& b) {
        // Phones are compared after conversion, so "13800138000" from the second contact matches
        // "138 0013 8000" in the expected list. Other values have to be identical.
        return p == Property::Phone ? NvDuplicatedContactsFinder::convertToFormalPhoneNum(a) ==
                                          NvDuplicatedContactsFinder::convertToFormalPhoneNum(b)
                                    : a == b;
    };
    for (auto& entries : originals)
        for (auto& entry : entries) {
            const Property p = std::get<0>(entry);
            const std::string& value = std::get<2>(entry);
            EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](auto& e) {
                return std::get<0>(e) == p && same(p, std::get<2>(e), value);
            })) << value;
        }
    // The earlier handles may hold state of their own; this one shows that the originals are gone
    // from the store and one new person took their place.
    auto fresh = AddressBook::createWithPath(book->path());
    EXPECT_FALSE(fresh->personWithRecordID(a->recordID()));
    EXPECT_FALSE(fresh->personWithRecordID(b->recordID()));
    EXPECT_EQ(fresh->personCount(), 1);
    for (auto& g : fresh->copyArrayOfAllGroups()) {
        auto members = g->copyArrayOfAllMembers();
        // The merged person has to be in both circles its originals came from, and not in the
        // third, which neither belonged to.
        const bool in = std::any_of(members.begin(), members.end(),
                                    [&](auto& m) { return m->recordID() == outcome.recordId; });
        EXPECT_EQ(in, g->compositeName() != "其他") << g->compositeName();
        // A count of two would mean that a removed original was still listed beside the merged
        // person.
        EXPECT_LE(members.size(), 1u);
    }
}

// "+86 139 0000 1111" and "17951 139-0000-1111" both reduce to 13900001111, and "0755-1234 5678"
// to 075512345678. Five entries become two, each with the label and spelling of the contact that
// had it first.
TEST_F(BatchMergeTest, ANumberWithItsCountryCodeOrDialThroughPrefixIsKeptOnce) {
    person("张", "三").phone("13900001111", labels::Mobile).add();
    person("张", "三").phone("+86 139 0000 1111", labels::Home).phone("0755-1234 5678", labels::Work).add();
    person("张", "三").phone("17951 139-0000-1111", labels::Home).phone("075512345678", labels::Work).add();
    Outcome outcome = mergeOnlyGroup();
    ASSERT_EQ(outcome.result, Outcome::kMerged);
    EXPECT_EQ(outcome.phones, (std::vector<std::string>{"13900001111", "075512345678"}));
    auto merged = stored(outcome.recordId);
    ASSERT_TRUE(merged);
    EXPECT_EQ(entriesOf(*merged), (Entries{{Property::Phone, labels::Mobile, "13900001111"},
                                           {Property::Phone, labels::Work, "0755-1234 5678"}}));
}

// A property with room for one value cannot keep two different ones, so such a pair is refused
// rather than merged with a loss. Each row sets its property from the index i: "值0" against "值1",
// 1e8 against 2e8 for the birthday, and photos 20 and 21 pixels wide.
TEST_F(BatchMergeTest, ContactsDifferingInAValueHeldOnceAreLeftAlone) {
    using Set = std::function<void(PersonBuilder&, int)>;
    // p is captured by value because the returned function outlives the call to text().
    auto text = [](Property p) { return Set([p](PersonBuilder& b, int i) { b.text(p, "值" + std::to_string(i)); }); };
    const std::vector<std::pair<const char*, Set>> table = {
        {"organization", text(Property::Organization)},
        {"job title", text(Property::JobTitle)},
        {"department", text(Property::Department)},
        {"note", text(Property::Note)},
        {"middle name", text(Property::MiddleName)},
        {"nickname", text(Property::Nickname)},
        {"prefix", text(Property::Prefix)},
        {"suffix", text(Property::Suffix)},
        {"first-name phonetic", text(Property::FirstNamePhonetic)},
        {"last-name phonetic", text(Property::LastNamePhonetic)},
        {"middle-name phonetic", text(Property::MiddleNamePhonetic)},
        {"birthday", Set([](PersonBuilder& b, int i) { b.date(Property::Birthday, 1e8 * (i + 1)); })},
        {"photo", Set([](PersonBuilder& b, int i) { b.photo(noisyPhoto(20 + i, 20, 7)); })},
    };
    for (const auto& [what, set] : table) {
        // Gives each row a new book, so that nothing from the row before can join its group.
        SetUp();
        for (int i = 0; i < 2; ++i) {
            auto b = person("周", "杰");
            b.phone("13800138000");
            set(b, i);
            b.add();
        }
        ASSERT_TRUE(book->save());
        // Taken after the save; otherwise the two contacts would be missing from it and the later
        // comparison would fail.
        const std::string before = dumpStore(book->path());
        auto groups = NvDuplicatedContactsFinder::calcDuplicatedContacts(*book);
        // The scan still groups the pair in spite of the difference. Refusing it is the writer's
        // decision.
        ASSERT_EQ(groups.size(), 1u) << what;
        EXPECT_EQ(NvBatchMergeWriter::mergeGroup(book, Person::create(), groups[0]).result, Outcome::kRefused) << what;
        EXPECT_EQ(dumpStore(book->path()), before) << what;
        // A change left pending on the handle would not show in the dump, but the next save would
        // write it.
        EXPECT_FALSE(book->hasUnsavedChanges()) << what;
        // A value on one side only needs no agreement.
        for (auto& p : book->copyArrayOfAllPeople()) book->removeRecord(p);
        // The store has to be empty again, because mergeOnlyGroup() expects its scan to find
        // exactly one group.
        ASSERT_TRUE(book->save());
        auto one = person("周", "杰");
        one.phone("13800138000");
        set(one, 0);
        one.add();
        person("周", "杰").phone("13800138000").add();
        // Now only the first contact has the value, and the same property no longer prevents the
        // merge.
        EXPECT_EQ(mergeOnlyGroup().result, Outcome::kMerged) << what;
        for (auto& p : book->copyArrayOfAllPeople()) book->removeRecord(p);
        ASSERT_TRUE(book->save());
    }
}

TEST_F(BatchMergeTest, ThePhotoIsCopiedAtFullSize) {
    const pf::Data photo = noisyPhoto(200, 200, 3);
    // 40000 pixels of noise at three colour bytes each come to about 120000 bytes. The check makes
    // sure the photo really is large before the test relies on it.
    ASSERT_GT(photo.size(), 60000u);
    person("林", "").phone("13800138000").add();
    // The photo is on the second contact, so the merge has to look beyond the first to find it.
    person("林", "").phone("13800138000").photo(photo).add();
    Outcome outcome = mergeOnlyGroup();
    ASSERT_EQ(outcome.result, Outcome::kMerged);
    auto merged = stored(outcome.recordId);
    // Compared byte for byte: a photo scaled down or encoded again would not be equal.
    EXPECT_EQ(merged->copyImageDataWithFormat(ImageFormat::OriginalSize), photo);
}

TEST_F(BatchMergeTest, ANameMissingInTheFirstComesFromTheFirstThatHasOne) {
    auto a = PersonBuilder(book).phone("13800138000").add();  // no name: not in the scan
    (void)a;
    // The last name is not set and the first name is two blanks, which counts as no name. The
    // nickname still has to come from this contact, although the name comes from the next.
    person("", "  ").phone("13800138000").text(Property::Nickname, "小").add();
    person("马", "云").phone("13800138000").add();
    Outcome outcome = mergeOnlyGroup();
    ASSERT_EQ(outcome.result, Outcome::kMerged);
    EXPECT_EQ(outcome.name, "马云");
    auto merged = stored(outcome.recordId);
    EXPECT_EQ(merged->copyString(Property::LastName), "马");
    EXPECT_EQ(merged->copyString(Property::Nickname), "小");
    // The merged person and the nameless one, which was never part of the group.
    EXPECT_EQ(storedPeople(), 2);
}

TEST_F(BatchMergeTest, AFailedWriteLeavesEveryRecordOfTheStoreAsItWas) {
    // Each row arms a fault in a different step of the merge, from the first values set to the
    // final save, so a failure is tried both before and after records have been touched.
    const std::vector<std::pair<const char*, std::function<void()>>> faults = {
        {"set of the phones", [] { FaultInjection::failSets(Property::Phone, 1); }},
        {"set of a name", [] { FaultInjection::failSets(Property::FirstName, 1); }},
        {"photo", [] { FaultInjection::failImageSets(1); }},
        {"removal", [] { FaultInjection::failRemovals(1); }},
        {"group-member add", [] { FaultInjection::failMemberAdds(1); }},
        {"save", [] { FaultInjection::failSaves(1); }},
    };
    auto circle = addGroup(*book, "家人");
    // The pair is made so that each fault has a step to hit: a photo to copy, a circle to join, a
    // number and a first name to set.
    person("宋", "江").phone("13800138000").photo(noisyPhoto(30, 30, 1)).inGroup(circle).add();
    person("宋", "江").phone("+86 13800138000").entry(Property::Email, std::string("a@b.c"), "").add();
    ASSERT_TRUE(book->save());
    const std::string before = dumpStore(book->path());
    // One scan serves all rows. That works only as long as each failed merge leaves both contacts
    // in place under their old ids.
    auto groups = NvDuplicatedContactsFinder::calcDuplicatedContacts(*book);
    ASSERT_EQ(groups.size(), 1u);
    for (const auto& [what, arm] : faults) {
        arm();
        // kFailed tells a write that went wrong from kRefused, where the merge declined the group.
        EXPECT_EQ(NvBatchMergeWriter::mergeGroup(book, Person::create(), groups[0]).result, Outcome::kFailed) << what;
        EXPECT_EQ(dumpStore(book->path()), before) << what;
        // Shows that the steps done before the fault were taken back on the handle too, and not
        // just kept out of the store.
        EXPECT_FALSE(book->hasUnsavedChanges()) << what;
        FaultInjection::reset();
    }
    // The handle is clean after every refusal: the same group merges now.
    Outcome outcome = NvBatchMergeWriter::mergeGroup(book, Person::create(), groups[0]);
    ASSERT_EQ(outcome.result, Outcome::kMerged);
    EXPECT_EQ(storedPeople(), 1);
}

TEST_F(BatchMergeTest, ContactsGoneMeanwhileArePassedBy) {
    person("武", "松").phone("13800138000").add();
    auto gone = person("武", "松").phone("13800138000").add();
    ASSERT_TRUE(book->save());
    auto groups = NvDuplicatedContactsFinder::calcDuplicatedContacts(*book);
    // Removes the contact behind the back of book, whose scan result still lists two contacts.
    auto other = AddressBook::createWithPath(book->path());
    other->removeRecord(other->personWithRecordID(gone->recordID()));
    ASSERT_TRUE(other->save());
    // With one of the two gone there is nothing left to merge, and the survivor has to stay as it
    // is.
    EXPECT_EQ(NvBatchMergeWriter::mergeGroup(book, Person::create(), groups[0]).result, Outcome::kRefused);
    EXPECT_EQ(storedPeople(), 1);
}
