#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QImage>

#include "Platform/AddressBook/AddressBook.h"
#include "Platform/AddressBook/FaultInjection.h"
#include "Platform/AddressBook/Thumbnailer.h"
#include "Platform/Core/Clock.h"
#include "tests/support/AddressBookFixture.h"

namespace {

using namespace pf::ab;

std::shared_ptr<Person> newPerson(const std::string& first, const std::string& last,
                                  std::vector<std::pair<std::string, std::string>> phones = {}) {
    auto person = Person::create();
    person->setValue(Property::FirstName, first);
    person->setValue(Property::LastName, last);
    if (!phones.empty()) {
        MultiValue multi(PropertyType::MultiString);
        for (auto& [label, number] : phones) multi.addValue(number, label);
        person->setValue(Property::Phone, multi);
    }
    return person;
}

MultiValue phonesOf(const std::shared_ptr<Person>& person) {
    auto value = person->copyValue(Property::Phone);
    auto* multi = std::get_if<MultiValue>(&value);
    return multi ? *multi : MultiValue();
}

class AddressBookTest : public ::testing::Test {
protected:
    void TearDown() override { FaultInjection::reset(); }
};

TEST_F(AddressBookTest, IdsAreAssignedAtSaveAndStayStable) {
    auto book = AddressBook::create();
    ASSERT_TRUE(book);
    auto a = newPerson("明", "李");
    auto b = newPerson("Ann", "Lee");
    ASSERT_TRUE(book->addRecord(a));
    ASSERT_TRUE(book->addRecord(b));
    EXPECT_EQ(a->recordID(), kInvalidRecordID);
    EXPECT_TRUE(book->hasUnsavedChanges());
    EXPECT_TRUE(book->copyArrayOfAllPeople().empty());

    ASSERT_TRUE(book->save());
    EXPECT_FALSE(book->hasUnsavedChanges());
    EXPECT_GT(a->recordID(), 0);
    EXPECT_GT(b->recordID(), a->recordID());
    EXPECT_EQ(book->personWithRecordID(a->recordID()), a);

    // A removed id is never given again.
    RecordID removed = b->recordID();
    ASSERT_TRUE(book->removeRecord(b));
    ASSERT_TRUE(book->save());
    auto c = newPerson("伟", "张");
    book->addRecord(c);
    ASSERT_TRUE(book->save());
    EXPECT_GT(c->recordID(), removed);

    auto other = AddressBook::create();
    auto seen = other->personWithRecordID(a->recordID());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->copyString(Property::FirstName), "明");
    EXPECT_EQ(other->personWithRecordID(removed), nullptr);
    EXPECT_EQ(other->personCount(), 2);
}

TEST_F(AddressBookTest, EachHandleStagesItsOwnChangesUntilSave) {
    auto first = AddressBook::create();
    auto person = newPerson("明", "李");
    first->addRecord(person);
    ASSERT_TRUE(first->save());
    RecordID id = person->recordID();

    auto second = AddressBook::create();
    auto mine = first->personWithRecordID(id);
    auto theirs = second->personWithRecordID(id);
    ASSERT_NE(mine, theirs);
    mine->setValue(Property::Nickname, std::string("小明"));
    EXPECT_TRUE(first->hasUnsavedChanges());
    EXPECT_FALSE(second->hasUnsavedChanges());
    EXPECT_EQ(second->personWithRecordID(id)->copyString(Property::Nickname), "");

    ASSERT_TRUE(first->save());
    // The other handle sees the saved value on its next read.
    EXPECT_EQ(second->personWithRecordID(id)->copyString(Property::Nickname), "小明");

    // Staged edits of a handle win over what another handle saved meanwhile.
    theirs = second->personWithRecordID(id);
    theirs->setValue(Property::Note, std::string("mine"));
    mine->setValue(Property::Nickname, std::string("阿明"));
    ASSERT_TRUE(first->save());
    EXPECT_EQ(second->personWithRecordID(id)->copyString(Property::Nickname), "小明");
    ASSERT_TRUE(second->save());
}

TEST_F(AddressBookTest, RevertDropsEveryStagedChange) {
    testsupport::AddressBookFixture fixture;
    fixture.addStandardSet();
    ASSERT_TRUE(fixture.save());
    auto book = fixture.book();
    auto li = fixture.person("李明");
    auto zhang = fixture.person("张伟");
    auto family = fixture.group("家人");
    size_t before = book->copyArrayOfAllPeople().size();

    li->setValue(Property::FirstName, std::string("强"));
    li->removeImageData();
    book->removeRecord(zhang);
    auto added = newPerson("新", "人");
    book->addRecord(added);
    family->removeMember(li);
    EXPECT_EQ(book->copyArrayOfAllPeople().size(), before - 1);

    book->revert();
    EXPECT_FALSE(book->hasUnsavedChanges());
    EXPECT_EQ(li->copyString(Property::FirstName), "明");
    EXPECT_TRUE(li->hasImageData());
    EXPECT_EQ(book->personWithRecordID(zhang->recordID()), zhang);
    EXPECT_EQ(added->recordID(), kInvalidRecordID);
    EXPECT_EQ(book->copyArrayOfAllPeople().size(), before);
    EXPECT_EQ(family->copyArrayOfAllMembers().size(), 2u);
    ASSERT_TRUE(book->save());
    EXPECT_EQ(added->recordID(), kInvalidRecordID);
}

TEST_F(AddressBookTest, SaveStampsCreationAndModificationInWholeSeconds) {
    pf::Clock::useManual(1300000000.75);
    auto book = AddressBook::create();
    auto person = newPerson("明", "李");
    auto untouched = newPerson("Ann", "Lee");
    book->addRecord(person);
    book->addRecord(untouched);
    ASSERT_TRUE(book->save());
    auto created = std::get<Date>(person->copyValue(Property::CreationDate));
    EXPECT_EQ(created.seconds, 1300000000.0);
    EXPECT_EQ(std::get<Date>(person->copyValue(Property::ModificationDate)).seconds, 1300000000.0);

    pf::Clock::advanceManual(61.5);
    person->setValue(Property::JobTitle, std::string("工程师"));
    ASSERT_TRUE(book->save());
    auto reread = AddressBook::create()->personWithRecordID(person->recordID());
    EXPECT_EQ(std::get<Date>(reread->copyValue(Property::ModificationDate)).seconds, 1300000062.0);
    EXPECT_EQ(std::get<Date>(reread->copyValue(Property::CreationDate)).seconds, 1300000000.0);
    auto other = AddressBook::create()->personWithRecordID(untouched->recordID());
    EXPECT_EQ(std::get<Date>(other->copyValue(Property::ModificationDate)).seconds, 1300000000.0);
}

TEST_F(AddressBookTest, MultiValuesKeepOrderLabelsAndIdentifiers) {
    auto book = AddressBook::create();
    auto person = newPerson("John", "Smith",
                            {{labels::Mobile, "+86 138-0013-8000"}, {"宿舍", "010 6234"}, {labels::OtherFAX, "1"}});
    MultiValue addresses(PropertyType::MultiDictionary);
    addresses.addValue(Dictionary{{addressKeys::City, "北京"}, {addressKeys::Street, "长安街 1:2"}}, labels::Home);
    person->setValue(Property::Address, addresses);
    MultiValue dates(PropertyType::MultiDateTime);
    dates.addValue(Date{946684800.0}, labels::Anniversary);
    person->setValue(Property::Date, dates);
    book->addRecord(person);
    ASSERT_TRUE(book->save());

    auto reader = AddressBook::create();
    auto stored = reader->personWithRecordID(person->recordID());
    MultiValue phones = phonesOf(stored);
    ASSERT_EQ(phones.count(), 3);
    EXPECT_EQ(phones.labelAt(1), "宿舍");
    EXPECT_EQ(phones.stringAt(0), "+86 138-0013-8000");
    EXPECT_EQ(phones.labelAt(2), labels::OtherFAX);
    EXPECT_EQ(phones, phonesOf(person));
    auto address = std::get<MultiValue>(stored->copyValue(Property::Address));
    EXPECT_EQ(std::get<Dictionary>(*address.valueAt(0)).at(addressKeys::Street), "长安街 1:2");
    EXPECT_EQ(std::get<Date>(*std::get<MultiValue>(stored->copyValue(Property::Date)).valueAt(0)).seconds,
              946684800.0);

    // Identifiers follow their entry through edits and saves; new ones never reuse old ones.
    MultiValueIdentifier dorm = phones.identifierAt(1);
    phones.removeValue(0);
    MultiValueIdentifier added = kInvalidMultiValueIdentifier;
    phones.addValue(std::string("13900000000"), labels::Main, &added);
    EXPECT_NE(added, phones.identifierAt(0));
    EXPECT_GT(added, dorm);
    stored->setValue(Property::Phone, phones);
    ASSERT_TRUE(reader->save());
    MultiValue again = phonesOf(AddressBook::create()->personWithRecordID(person->recordID()));
    EXPECT_EQ(again.indexForIdentifier(dorm), 0);
    EXPECT_EQ(again.indexForIdentifier(added), 2);
}

TEST_F(AddressBookTest, ValuesOfTheWrongTypeAreRefused) {
    auto person = Person::create();
    pf::Error error;
    EXPECT_FALSE(person->setValue(Property::FirstName, int32_t{3}, &error));
    EXPECT_EQ(error.domain, kErrorDomain);
    EXPECT_FALSE(person->setValue(Property::Phone, MultiValue(PropertyType::MultiDateTime)));
    EXPECT_FALSE(person->setValue(Property::ModificationDate, Date{1}));
    EXPECT_FALSE(person->setValue(Property::GroupName, std::string("x")));
    MultiValue phones(PropertyType::MultiString);
    EXPECT_FALSE(phones.addValue(Date{1}, labels::Home));
    EXPECT_TRUE(person->setValue(Property::FirstName, std::string("a")));
    EXPECT_TRUE(person->removeValue(Property::FirstName));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(person->copyValue(Property::FirstName)));
}

TEST_F(AddressBookTest, ImagesRoundTripWithThumbnail) {
    auto book = AddressBook::create();
    auto person = newPerson("明", "李");
    pf::Data photo = testsupport::AddressBookFixture::samplePhoto(300, 200);
    ASSERT_TRUE(person->setImageData(photo));
    pf::Data garbage{1, 2, 3};
    auto plain = newPerson("Ann", "Lee");
    ASSERT_TRUE(plain->setImageData(garbage));
    book->addRecord(person);
    book->addRecord(plain);
    ASSERT_TRUE(book->save());

    auto other = AddressBook::create();
    auto stored = other->personWithRecordID(person->recordID());
    ASSERT_TRUE(stored->hasImageData());
    EXPECT_EQ(stored->copyImageData(), photo);
    auto thumb = stored->copyImageDataWithFormat(ImageFormat::Thumbnail);
    ASSERT_TRUE(thumb);
    QImage image;
    ASSERT_TRUE(image.loadFromData(thumb->data(), static_cast<int>(thumb->size())));
    EXPECT_EQ(image.width(), Thumbnailer::kSide);
    EXPECT_LT(image.height(), Thumbnailer::kSide);
    // Data that is no picture keeps its full size only.
    auto odd = other->personWithRecordID(plain->recordID());
    EXPECT_EQ(odd->copyImageData(), garbage);
    EXPECT_FALSE(odd->copyImageDataWithFormat(ImageFormat::Thumbnail));

    stored->removeImageData();
    EXPECT_FALSE(stored->hasImageData());
    EXPECT_TRUE(AddressBook::create()->personWithRecordID(person->recordID())->hasImageData());
    ASSERT_TRUE(other->save());
    EXPECT_FALSE(AddressBook::create()->personWithRecordID(person->recordID())->hasImageData());
}

TEST_F(AddressBookTest, GroupsTakeUnsavedMembersAndSources) {
    auto book = AddressBook::create();
    auto cloud = book->createSource("Cloud", SourceType::CardDAV);
    ASSERT_TRUE(cloud);
    EXPECT_EQ(book->copyArrayOfAllSources().size(), 2u);
    EXPECT_EQ(book->defaultSource()->sourceType(), SourceType::Local);

    auto group = Group::createInSource(cloud);
    group->setValue(Property::GroupName, std::string("家人"));
    auto a = newPerson("明", "李");
    auto b = Person::createInSource(cloud);
    book->addRecord(group);
    book->addRecord(a);
    book->addRecord(b);
    ASSERT_TRUE(group->addMember(a));
    ASSERT_TRUE(group->addMember(b));
    EXPECT_FALSE(group->addMember(newPerson("x", "y")));  // not in the book
    EXPECT_EQ(group->copyArrayOfAllMembers().size(), 2u);
    ASSERT_TRUE(book->save());

    auto other = AddressBook::create();
    ASSERT_EQ(other->groupCount(), 1);
    auto stored = other->groupWithRecordID(group->recordID());
    EXPECT_EQ(stored->compositeName(), "家人");
    EXPECT_EQ(stored->sourceID(), cloud->recordID());
    auto members = stored->copyArrayOfAllMembers();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->recordID(), a->recordID());
    EXPECT_EQ(other->copyArrayOfAllPeopleInSource(cloud).size(), 1u);
    EXPECT_EQ(other->personWithRecordID(a->recordID())->sourceID(), book->defaultSource()->recordID());

    // Removing a person takes it out of its groups.
    other->removeRecord(other->personWithRecordID(b->recordID()));
    EXPECT_EQ(stored->copyArrayOfAllMembers().size(), 1u);
    ASSERT_TRUE(other->save());
    EXPECT_EQ(book->groupWithRecordID(group->recordID())->copyArrayOfAllMembers().size(), 1u);
}

TEST_F(AddressBookTest, InjectedFailuresLeaveTheStoreUnchanged) {
    testsupport::AddressBookFixture fixture;
    fixture.addStandardSet();
    ASSERT_TRUE(fixture.save());
    auto book = fixture.book();
    auto li = fixture.person("李明");
    size_t count = book->copyArrayOfAllPeople().size();

    li->setValue(Property::FirstName, std::string("强"));
    book->removeRecord(fixture.person("张伟"));
    auto added = newPerson("新", "人");
    book->addRecord(added);
    fixture.group("家人")->removeMember(li);

    FaultInjection::failSaves(1);
    pf::Error error;
    EXPECT_FALSE(book->save(&error));
    EXPECT_EQ(error.code, static_cast<int64_t>(ErrorCode::StorageFailed));
    EXPECT_EQ(added->recordID(), kInvalidRecordID);
    EXPECT_TRUE(book->hasUnsavedChanges());

    auto fresh = AddressBook::create();
    EXPECT_EQ(fresh->copyArrayOfAllPeople().size(), count);
    EXPECT_EQ(fresh->personWithRecordID(li->recordID())->copyString(Property::FirstName), "明");
    EXPECT_EQ(fresh->groupWithRecordID(fixture.group("家人")->recordID())->copyArrayOfAllMembers().size(), 2u);

    // The staged changes are still there and go through on the next save.
    ASSERT_TRUE(book->save());
    EXPECT_EQ(AddressBook::create()->copyArrayOfAllPeople().size(), count);
    EXPECT_GT(added->recordID(), 0);

    FaultInjection::failSets(Property::Note, 1);
    EXPECT_FALSE(li->setValue(Property::Note, std::string("n"), &error));
    EXPECT_TRUE(li->setValue(Property::Note, std::string("n")));
    FaultInjection::failImageSets(1);
    EXPECT_FALSE(li->setImageData(testsupport::AddressBookFixture::samplePhoto()));
}

TEST_F(AddressBookTest, DamagedRowsAreSkippedNotFatal) {
    testsupport::AddressBookFixture fixture;
    fixture.addStandardSet();
    ASSERT_TRUE(fixture.save());
    RecordID id = fixture.person("李明")->recordID();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(AddressBook::defaultPath().c_str(), &db), SQLITE_OK);
    const std::string sql = "INSERT INTO multivalues VALUES(" + std::to_string(id) +
                            ", 22, 5, 9, 'x', 2, '99:bad', NULL);"
                            "INSERT INTO multivalues VALUES(" + std::to_string(id) +
                            ", 999, 0, 0, 'x', 0, 'y', NULL);"
                            "INSERT INTO multivalues VALUES(" + std::to_string(id) +
                            ", 17, 7, 0, 'dup', 0, 'y', NULL);"
                            "UPDATE people SET kind = 77 WHERE id = " + std::to_string(id);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    auto person = AddressBook::create()->personWithRecordID(id);
    ASSERT_TRUE(person);
    EXPECT_EQ(phonesOf(person).count(), 2);  // the duplicate identifier is dropped
    EXPECT_FALSE(std::holds_alternative<MultiValue>(person->copyValue(Property::Address)));
    EXPECT_EQ(std::get<int32_t>(person->copyValue(Property::Kind)), 0);
}

TEST_F(AddressBookTest, LoadedRecordsKeepEveryValueThroughEditsAndSaves) {
    testsupport::AddressBookFixture fixture;
    fixture.addStandardSet();
    ASSERT_TRUE(fixture.save());
    const RecordID liID = fixture.person("李明")->recordID();
    const RecordID smithID = fixture.person("SmithJohn")->recordID();
    const RecordID groupID = fixture.group("家人")->recordID();

    auto book = AddressBook::create();
    auto li = book->personWithRecordID(liID);
    auto smith = book->personWithRecordID(smithID);
    auto group = book->groupWithRecordID(groupID);
    const MultiValue liPhones = phonesOf(li);
    const MultiValue smithPhones = phonesOf(smith);
    const auto smithEmail = smith->copyValue(Property::Email);
    ASSERT_EQ(liPhones.count(), 2);
    // Changes that touch no value: a photo, a member.
    ASSERT_TRUE(li->removeImageData());
    ASSERT_TRUE(group->addMember(smith));
    // One value of many.
    ASSERT_TRUE(smith->setValue(Property::Nickname, std::string("JS")));
    EXPECT_EQ(smith->copyString(Property::FirstName), "John");
    ASSERT_TRUE(book->save());

    auto reader = AddressBook::create();
    auto people = reader->copyArrayOfAllPeople();
    auto readLi = reader->personWithRecordID(liID);
    auto readSmith = reader->personWithRecordID(smithID);
    EXPECT_EQ(readLi->compositeName(), "李明");
    EXPECT_EQ(readLi->copyString(Property::FirstNamePhonetic), "ming");
    EXPECT_EQ(phonesOf(readLi), liPhones);
    EXPECT_FALSE(readLi->hasImageData());
    EXPECT_EQ(readSmith->compositeName(), "John Smith");
    EXPECT_EQ(readSmith->copyString(Property::Organization), "Acme");
    EXPECT_EQ(readSmith->copyString(Property::Nickname), "JS");
    EXPECT_EQ(phonesOf(readSmith), smithPhones);
    EXPECT_EQ(readSmith->copyValue(Property::Email), smithEmail);
    auto readGroup = reader->groupWithRecordID(groupID);
    EXPECT_EQ(readGroup->compositeName(), "家人");
    EXPECT_EQ(readGroup->copyArrayOfAllMembers().size(), 3u);
}

TEST_F(AddressBookTest, EntriesOfPeopleNotStoredAreSkipped) {
    auto book = AddressBook::create();
    std::vector<std::shared_ptr<Person>> people;
    for (int i = 0; i < 5; ++i) {
        // Every other person has no phones, so the entries of one may not reach the next.
        people.push_back(i % 2 ? newPerson("p" + std::to_string(i), "")
                               : newPerson("p" + std::to_string(i), "", {{labels::Mobile, std::to_string(i)}}));
        book->addRecord(people.back());
    }
    ASSERT_TRUE(book->save());
    const RecordID gone = people[2]->recordID();
    ASSERT_TRUE(book->removeRecord(people[2]));
    ASSERT_TRUE(book->save());
    const RecordID last = people.back()->recordID();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(AddressBook::defaultPath().c_str(), &db), SQLITE_OK);
    // Left behind by a store without foreign keys: before the first person, in the gap, after the last.
    std::string sql;
    for (RecordID orphan : {0, gone, last + 1, last + 100})
        sql += "INSERT INTO multivalues VALUES(" + std::to_string(orphan) + ", 17, 0, 0, 'x', 0, 'orphan', NULL);";
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    auto reader = AddressBook::create();
    auto all = reader->copyArrayOfAllPeople();
    ASSERT_EQ(all.size(), 4u);
    for (const auto& person : all) {
        const std::string name = person->copyString(Property::FirstName);
        const int i = name[1] - '0';
        const MultiValue phones = phonesOf(person);
        if (i % 2) {
            EXPECT_TRUE(std::holds_alternative<std::monostate>(person->copyValue(Property::Phone))) << name;
        } else {
            ASSERT_EQ(phones.count(), 1) << name;
            EXPECT_EQ(phones.stringAt(0), std::to_string(i));
        }
        EXPECT_EQ(phonesOf(AddressBook::create()->personWithRecordID(person->recordID())), phones) << name;
    }
}

TEST_F(AddressBookTest, LabelsAndCompositeNames) {
    EXPECT_EQ(AddressBook::copyLocalizedLabel(labels::Mobile), "移动电话");
    EXPECT_EQ(AddressBook::copyLocalizedLabel(labels::OtherFAX), "其他传真");
    EXPECT_EQ(AddressBook::copyLocalizedLabel("宿舍"), "宿舍");
    EXPECT_EQ(AddressBook::sortOrdering(), SortOrdering::ByLastName);
    EXPECT_EQ(newPerson("John", "Smith")->compositeName(), "John Smith");
    EXPECT_EQ(newPerson("静", "陈")->compositeName(), "陈静");  // Chinese script: family name first, no blank
    EXPECT_EQ(newPerson("静", "")->compositeName(), "静");
    EXPECT_EQ(newPerson("", "Smith")->compositeName(), "Smith");
    auto company = Person::create();
    company->setValue(Property::Organization, std::string("重庆火锅"));
    EXPECT_EQ(company->compositeName(), "重庆火锅");
}

}  // namespace
