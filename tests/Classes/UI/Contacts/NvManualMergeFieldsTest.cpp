/*
 * Drives the manual merge of duplicated contacts from a scanned address book to the stored result.
 * A test adds people to a book, saves it and scans it for one duplicate group, whose contacts
 * become sections of selectable rows. It then changes the selection by section and row index and
 * merges into an empty person. Results are read back through a new handle on the store's path, so
 * they show what was written and not what the first handle holds in memory.
 */
#include <gtest/gtest.h>

#include "Classes/UI/Contacts/NvDuplicatedContactsFinder.h"
#include "Classes/UI/Contacts/NvManualMergeFields.h"
#include "Platform/Core/TimeZone.h"
#include "tests/Classes/UI/Contacts/MergeFixture.h"

using namespace mergetest;
using Outcome = NvMergedContactWriter::Outcome;
using Row = NvManualMergeContactsRecord;

// Gives a test its own address book. Injected failures are process-wide, so TearDown clears them
// even when a test stops at a failed assertion.
class ManualMergeTest : public ::testing::Test {
protected:
    void SetUp() override { book = AddressBook::create(); }
    void TearDown() override { FaultInjection::reset(); }
    // Hands back a builder that already has the name. The person joins the book when the caller
    // ends the chain with add().
    PersonBuilder person(const std::string& last, const std::string& first) {
        PersonBuilder b(book);
        b.name(last, first);
        return b;
    }
    // The scanned group's contacts (closing row left out), and their fields.
    NvManualMergeFields fieldsOfOnlyGroup(const std::vector<NvManualMergeFields::Circle>& circles = {}) {
        // The save puts the people into the store, which the tests later reopen by its path.
        EXPECT_TRUE(book->save());
        auto groups = NvDuplicatedContactsFinder::calcDuplicatedContacts(*book);
        // ASSERT_EQ needs a void function, and this one returns a value. The check is therefore an
        // EXPECT, and the emptiness test below keeps groups[0] from being read when the scan found
        // nothing.
        EXPECT_EQ(groups.size(), 1u);
        NvDuplicatedContactsGroup contacts;
        // Stopping one before end() drops the closing row, so a scan group of three rows gives two
        // contacts.
        if (!groups.empty()) contacts.assign(groups[0].begin(), groups[0].end() - 1);
        NvManualMergeFields fields(book, contacts);
        // Builds the sections and their first selection; sections() is read after this.
        fields.calcDuplicatedField(circles);
        return fields;
    }
    // Section types in display order. front() needs a row in each section, which holds because a
    // type without values gets no section.
    static std::vector<int32_t> types(const NvManualMergeFields& f) {
        std::vector<int32_t> out;
        for (auto& s : f.sections()) out.push_back(s.front()->recordType);
        return out;
    }
    // Row texts in order, with "*" behind the selected ones, so one comparison covers text, order
    // and selection.
    static std::vector<std::string> contents(const NvManualMergeFields::Section& s) {
        std::vector<std::string> out;
        for (auto& r : s) out.push_back(r->strContent + (r->bIsSelected ? "*" : ""));
        return out;
    }
    // Finds a section by type, because its index depends on which other sections the contacts
    // produce. A type without a section gives size_t(-1), which is no valid index.
    static size_t indexOf(const NvManualMergeFields& f, int32_t type) {
        for (size_t i = 0; i < f.sections().size(); ++i)
            if (f.sections()[i].front()->recordType == type) return i;
        return size_t(-1);
    }
    // Read through a fresh handle, which stays open while the person is used.
    std::shared_ptr<Person> stored(int32_t id) {
        // Each call replaces the handle kept in reader, so use a returned person before asking for
        // the next one.
        reader = AddressBook::createWithPath(book->path());
        return reader->personWithRecordID(id);
    }

    std::shared_ptr<AddressBook> book;
    std::shared_ptr<AddressBook> reader;
};

// The first contact fills nearly each kind of field. The second repeats the name in lower case and
// the number in another form, and adds a second organization.
TEST_F(ManualMergeTest, SectionsComeInTheirOrderWithTheirTitlesAndTheFirstSingleValueChosen) {
    // Both dates below are midnight UTC. With a fixed zone of +8 hours they fall on the expected
    // day whatever zone the machine has; west of UTC they would show the day before.
    pf::TimeZone::setDefault(pf::TimeZone::fixed(8 * 3600));
    person("Wang", "Fang")
        .phone("138-0013-8000")
        .text(Property::Organization, "甲公司")
        .text(Property::JobTitle, "经理")
        .text(Property::Department, "销售")
        .text(Property::Note, "老同学")
        .date(Property::Birthday, 631152000)  // 1990-01-01 08:00 in Shanghai
        .entry(Property::Email, std::string("fang@example.com"), labels::Work)
        .entry(Property::Address,
               Dictionary{{addressKeys::Country, "中国"}, {addressKeys::City, "深圳"}, {addressKeys::ZIP, "518000"}},
               labels::Home)
        .entry(Property::URL, std::string("http://fang.example.com"), "")
        .entry(Property::Date, Date{1262304000}, "")
        .entry(Property::InstantMessage, Dictionary{{imKeys::Username, "fang"}, {imKeys::Service, "QQ"}}, "")
        .add();
    // Without separators and the +86 prefix this is 13800138000, the same number as the first
    // contact's, so the phone section has one row.
    person("wang", "fang").phone("+86 138 0013 8000").text(Property::Organization, "乙公司").add();
    // Circle 7 has no members, so no circle section appears in the expected types.
    auto fields = fieldsOfOnlyGroup({{7, "家人", {}}});
    // The order is that of the sections and not of the calls above: the organization is set before
    // the job title, yet comes last.
    EXPECT_EQ(types(fields), (std::vector<int32_t>{Row::kName, Row::kPhone, Row::kEmail, Row::kAddress, Row::kURL,
                                                   Row::kDate, Row::kInstantMessage, Row::kDepartment, Row::kJobTitle,
                                                   Row::kBirthday, Row::kNote, Row::kOrganization}));
    auto& s = fields.sections();
    // Names that differ just in case stay two rows. In a single-choice section the first row
    // starts selected and the others do not.
    EXPECT_EQ(contents(s[0]), (std::vector<std::string>{"WangFang*", "wangfang"}));
    EXPECT_EQ(contents(s[1]), (std::vector<std::string>{"13800138000*"}));
    // The address parts are joined without separators: country, city, then postal code.
    EXPECT_EQ(contents(s[3]), (std::vector<std::string>{"中国深圳518000*"}));
    EXPECT_EQ(contents(s[5]), (std::vector<std::string>{"2010年1月1日*"}));
    // The row text itself ends in a space after the service name, hence the gap before the mark.
    EXPECT_EQ(contents(s[6]), (std::vector<std::string>{"fang QQ *"}));
    EXPECT_EQ(contents(s[9]), (std::vector<std::string>{"1990年1月1日*"}));
    EXPECT_EQ(contents(s[11]), (std::vector<std::string>{"甲公司*", "乙公司"}));
    // Titles depend on the type alone and also tell the user whether one or several rows may be
    // chosen. A type outside the known ones gets a fallback title.
    EXPECT_EQ(NvManualMergeFields::titleForType(Row::kName), "姓名 (单选)");
    EXPECT_EQ(NvManualMergeFields::titleForType(Row::kPhone), "电话号码 (可多选)");
    EXPECT_EQ(NvManualMergeFields::titleForType(Row::kCircle), "群组 (可多选)");
    EXPECT_EQ(NvManualMergeFields::titleForType(99), "未知类型");
}

// The shared phone number collapses to one row, which leaves two phone rows and two note rows.
TEST_F(ManualMergeTest, SingleChoiceKeepsExactlyOneAndMultiChoiceToggles) {
    person("赵", "云").phone("13800000001").phone("13800000002").text(Property::Note, "一").add();
    person("赵", "云").phone("13800000001").text(Property::Note, "二").add();
    auto fields = fieldsOfOnlyGroup();
    const size_t note = indexOf(fields, Row::kNote), phones = indexOf(fields, Row::kPhone);
    // Tapping the selected row of a single-choice section leaves it selected, so the section
    // cannot end up without a choice.
    fields.changeMergeCellCheckBox(note, 0);
    EXPECT_EQ(contents(fields.sections()[note]), (std::vector<std::string>{"一*", "二"}));
    // Choosing row 1 clears row 0 in the same step.
    fields.changeMergeCellCheckBox(note, 1);
    EXPECT_EQ(contents(fields.sections()[note]), (std::vector<std::string>{"一", "二*"}));
    // In a multi-choice section a tap flips just its own row: row 1 goes off here and on again
    // with the next tap.
    fields.changeMergeCellCheckBox(phones, 1);
    EXPECT_EQ(contents(fields.sections()[phones]), (std::vector<std::string>{"13800000001*", "13800000002"}));
    fields.changeMergeCellCheckBox(phones, 1);
    EXPECT_EQ(contents(fields.sections()[phones]), (std::vector<std::string>{"13800000001*", "13800000002*"}));
    // Moves the choice back to the first note, so the stored value below shows that merge uses the
    // selection as it stands at that moment.
    fields.changeMergeCellCheckBox(note, 0);
    Outcome outcome = fields.merge(Person::create());
    ASSERT_EQ(outcome.result, Outcome::kMerged);
    EXPECT_EQ(stored(outcome.recordId)->copyString(Property::Note), "一");
}

// The two forms of the number differ in text and label, and the merge has to settle on one of
// each.
TEST_F(ManualMergeTest, OneNumberInTwoFormsIsOneRowAndTheMergedContactGetsTheFirstStoredForm) {
    person("钱", "").phone("138-0013-8000", labels::Home).add();
    person("钱", "").phone("+86 138 0013 8000", labels::Work).add();
    auto fields = fieldsOfOnlyGroup();
    EXPECT_EQ(contents(fields.sections()[indexOf(fields, Row::kPhone)]), (std::vector<std::string>{"13800138000*"}));
    Outcome outcome = fields.merge(Person::create());
    ASSERT_EQ(outcome.result, Outcome::kMerged);
    // The outcome reports the number in its reduced form, while the store keeps the text and the
    // label of the first contact's entry.
    EXPECT_EQ(outcome.phones, (std::vector<std::string>{"13800138000"}));
    EXPECT_EQ(entriesOf(*stored(outcome.recordId)),
              (Entries{{Property::Phone, labels::Home, "138-0013-8000"}}));
}

// Five phone entries hold three different numbers, so there are three rows, in the order in which
// the numbers first occur.
TEST_F(ManualMergeTest, UnselectingEveryValueOfOneContactStillRemovesAllAndNoPhonesGivesNone) {
    auto a = person("孙", "权").phone("13800000001").add();
    auto b = person("孙", "权").phone("13800000001").phone("13900000002").add();
    auto c = person("孙", "权").phone("13800000001").phone("13700000003").add();
    auto fields = fieldsOfOnlyGroup();
    const size_t phones = indexOf(fields, Row::kPhone);
    ASSERT_EQ(contents(fields.sections()[phones]),
              (std::vector<std::string>{"13800000001*", "13900000002*", "13700000003*"}));
    // Clears the three rows, which leaves the second and third contact without any selected value
    // of their own.
    for (size_t i = 0; i < 3; ++i) fields.changeMergeCellCheckBox(phones, i);
    Outcome outcome = fields.merge(Person::create());
    ASSERT_EQ(outcome.result, Outcome::kMerged);
    EXPECT_TRUE(outcome.phones.empty());
    auto fresh = AddressBook::createWithPath(book->path());
    // Three contacts are removed and one is added, so 3 - 3 + 1 = 1 remains.
    EXPECT_EQ(fresh->personCount(), 1);
    for (auto& p : {a, b, c}) EXPECT_FALSE(fresh->personWithRecordID(p->recordID()));
    EXPECT_TRUE(entriesOf(*fresh->personWithRecordID(outcome.recordId)).empty());
}

// The first contact is in two circles and the second in a third one, so the merged contact starts
// out selected for the union of both.
TEST_F(ManualMergeTest, TheMergedContactIsInExactlyTheSelectedCircles) {
    auto g1 = addGroup(*book, "家人"), g2 = addGroup(*book, "同事"), g3 = addGroup(*book, "朋友");
    auto a = person("周", "瑜").phone("13800000001").inGroup(g1).inGroup(g2).add();
    auto b = person("周", "瑜").phone("13800000001").inGroup(g3).add();
    // The record ids in the table below are read after this save.
    ASSERT_TRUE(book->save());
    // A circle is given as its id, its name and the ids of its members. The last two entries, with
    // the id -1 and with an empty name, must give no row although the first contact is listed in
    // them.
    const std::vector<NvManualMergeFields::Circle> circles = {
        {g1->recordID(), "家人", {a->recordID()}},
        {g2->recordID(), "同事", {a->recordID()}},
        {g3->recordID(), "朋友", {b->recordID()}},
        {-1, "无组", {a->recordID()}},
        {99, "", {a->recordID()}},
    };
    auto fields = fieldsOfOnlyGroup(circles);
    const size_t section = indexOf(fields, Row::kCircle);
    EXPECT_EQ(contents(fields.sections()[section]), (std::vector<std::string>{"家人*", "同事*", "朋友*"}));
    // Row 1 is the second circle. It keeps its group but must lose its member.
    fields.changeMergeCellCheckBox(section, 1);
    Outcome outcome = fields.merge(Person::create());
    ASSERT_EQ(outcome.result, Outcome::kMerged);
    auto fresh = AddressBook::createWithPath(book->path());
    for (auto& g : fresh->copyArrayOfAllGroups()) {
        auto members = g->copyArrayOfAllMembers();
        std::vector<int32_t> ids;
        for (auto& m : members) ids.push_back(m->recordID());
        // Comparing whole id lists also proves that the old contacts have left their groups: a
        // remaining id would make the list longer than the expected one.
        EXPECT_EQ(ids, g->compositeName() == "同事" ? std::vector<int32_t>{} : std::vector<int32_t>{outcome.recordId})
            << g->compositeName();
    }
}

// The people have no numbers and are grouped by their equal names. Both have a middle name, and
// just the second has a nickname.
TEST_F(ManualMergeTest, OtherContactsFillNamePartsTheChosenOneLacksButNeverReplaceOnes) {
    person("刘", "备").text(Property::MiddleName, "玄").add();
    person("刘", "备").text(Property::MiddleName, "德").text(Property::Nickname, "皇叔").add();
    auto fields = fieldsOfOnlyGroup();
    Outcome outcome = fields.merge(Person::create());
    ASSERT_EQ(outcome.result, Outcome::kMerged);
    auto merged = stored(outcome.recordId);
    // The middle names conflict, so the chosen contact's stays. The nickname has no rival and is
    // taken over from the other contact.
    EXPECT_EQ(merged->copyString(Property::MiddleName), "玄");
    EXPECT_EQ(merged->copyString(Property::Nickname), "皇叔");
    EXPECT_EQ(merged->copyString(Property::LastName), "刘");
    EXPECT_EQ(merged->copyString(Property::FirstName), "备");
}

// Just the second contact has a photo, so there is nothing for the user to choose.
TEST_F(ManualMergeTest, OnePhotoStaysHiddenAndIsKeptWhateverNameIsChosen) {
    const pf::Data photo = noisyPhoto(200, 200, 5);
    person("Guan", "Yu").phone("13800000001").add();
    person("guan", "yu").phone("13800000001").photo(photo).add();
    auto fields = fieldsOfOnlyGroup();
    // The hidden photo section still takes index 0 and counts in the section indexes passed to
    // changeMergeCellCheckBox.
    ASSERT_EQ(types(fields).front(), Row::kPhoto);
    EXPECT_FALSE(fields.isSectionShown(0));
    // The selected name belongs to the contact without a photo, yet the other contact's photo must
    // reach the merged one, byte for byte.
    EXPECT_EQ(contents(fields.sections()[indexOf(fields, Row::kName)]), (std::vector<std::string>{"GuanYu*", "guanyu"}));
    Outcome outcome = fields.merge(Person::create());
    ASSERT_EQ(outcome.result, Outcome::kMerged);
    EXPECT_EQ(outcome.name, "GuanYu");
    EXPECT_EQ(stored(outcome.recordId)->copyImageDataWithFormat(ImageFormat::OriginalSize), photo);
}

TEST_F(ManualMergeTest, TwoPhotosShowAsASingleChoiceLedByTheFirstNamesPhoto) {
    // The variable names do not follow the contacts' order: the first and third person carry
    // `second`, the middle one carries `first`.
    const pf::Data first = noisyPhoto(40, 40, 1), second = noisyPhoto(50, 50, 2);
    person("张", "飞").phone("13800000001").photo(second).add();
    person("张", "飞").phone("13800000001").photo(first).add();
    person("张", "飞").phone("13800000001").photo(second).add();
    auto fields = fieldsOfOnlyGroup();
    ASSERT_TRUE(fields.isSectionShown(0));
    // Three photos, two of them equal, give two rows. Row 0 is the first person's `second` and row
    // 1 is `first`.
    ASSERT_EQ(fields.sections()[0].size(), 2u);
    EXPECT_TRUE(fields.sections()[0][0]->bIsSelected);
    fields.changeMergeCellCheckBox(0, 1);
    EXPECT_FALSE(fields.sections()[0][0]->bIsSelected);
    Outcome outcome = fields.merge(Person::create());
    ASSERT_EQ(outcome.result, Outcome::kMerged);
    EXPECT_EQ(stored(outcome.recordId)->copyImageDataWithFormat(ImageFormat::OriginalSize), first);
}

// The contacts share a number and a related name, and several entries have an empty label, so this
// covers both duplicate values and default labels.
TEST_F(ManualMergeTest, EverythingLeftSelectedIsKeptWithItsLabel) {
    person("黄", "忠")
        .phone("13800000001", "自定义")
        .entry(Property::Email, std::string("a@example.com"), "")
        .entry(Property::RelatedNames, std::string("黄叙"), "_$!<Child>!$_")
        .add();
    person("黄", "忠")
        .phone("13800000001", labels::Work)
        .phone("0755-12345", "")
        .entry(Property::Email, std::string("b@example.com"), labels::Home)
        .entry(Property::RelatedNames, std::string("黄叙"), "_$!<Child>!$_")
        .entry(Property::RelatedNames, std::string("黄舞蝶"), "")
        .entry(Property::Address, Dictionary{{addressKeys::Street, "城西"}}, "")
        .entry(Property::InstantMessage, Dictionary{{imKeys::Username, "hz"}}, "")
        .add();
    auto fields = fieldsOfOnlyGroup();
    Outcome outcome = fields.merge(Person::create());
    ASSERT_EQ(outcome.result, Outcome::kMerged);
    // The hyphen stays in this number, unlike in the mobile number 138-0013-8000 of the earlier
    // tests.
    EXPECT_EQ(outcome.phones, (std::vector<std::string>{"13800000001", "0755-12345"}));
    // The shared number keeps the first contact's custom label. An empty label becomes a default
    // that depends on the property, except for related names, where it stays empty. The related
    // name that both contacts have is stored once.
    const Entries expected = {
        {Property::Phone, "自定义", "13800000001"},
        {Property::Phone, labels::Mobile, "0755-12345"},
        {Property::Email, labels::Work, "a@example.com"},
        {Property::Email, labels::Home, "b@example.com"},
        {Property::RelatedNames, "_$!<Child>!$_", "黄叙"},
        {Property::RelatedNames, "", "黄舞蝶"},
        {Property::Address, labels::Other, itemText(Dictionary{{addressKeys::Street, "城西"}})},
        {Property::InstantMessage, imServices::ICQ, itemText(Dictionary{{imKeys::Username, "hz"}})},
    };
    auto have = entriesOf(*stored(outcome.recordId));
    // Both lists are sorted because the test makes no claim about the order of the stored entries.
    std::sort(have.begin(), have.end());
    auto want = expected;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(have, want);
}

// The contacts are chosen so that the merge has to save, remove, add a circle member, set an image
// and set a phone; otherwise one of the armed failures would never be hit.
TEST_F(ManualMergeTest, AFailedWriteLeavesTheStoreAsItWas) {
    auto circle = addGroup(*book, "家人");
    auto a = person("马", "超").phone("13800000001").inGroup(circle).add();
    person("马", "超").phone("13800000001").photo(noisyPhoto(20, 20, 9)).add();
    ASSERT_TRUE(book->save());
    auto fields = fieldsOfOnlyGroup({{circle->recordID(), "家人", {a->recordID()}}});
    // Taken after the helper's save, so the dump is the state that a failed merge must leave
    // behind.
    const std::string before = dumpStore(book->path());
    // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
    // and the braced list needs one common type for the loop.
    for (auto arm : {+[] { FaultInjection::failSaves(1); }, +[] { FaultInjection::failRemovals(1); },
                     +[] { FaultInjection::failMemberAdds(1); }, +[] { FaultInjection::failImageSets(1); },
                     +[] { FaultInjection::failSets(Property::Phone, 1); }}) {
        arm();
        // The same fields object is merged again on each round, with a new target person, so a
        // failure must not use up the selection.
        EXPECT_EQ(fields.merge(Person::create()).result, Outcome::kFailed);
        EXPECT_EQ(dumpStore(book->path()), before);
        // Clears the failure before the next one is armed, so that each round tests a single
        // cause.
        FaultInjection::reset();
    }
    // With no failure armed the same selection goes through, so the earlier results came from the
    // injected faults.
    EXPECT_EQ(fields.merge(Person::create()).result, Outcome::kMerged);
}
