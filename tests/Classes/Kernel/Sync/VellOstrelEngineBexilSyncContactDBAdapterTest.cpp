#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/Kernel/Sync/BexilSyncmlDbCtrl.h"
#include "Classes/Kernel/Sync/VellOstrelEngineBexilSyncContactDBAdapter.h"
#include "Classes/Kernel/Sync/VellOstrelEngineHelper.h"
#include "Platform/AddressBook/FaultInjection.h"
#include "tests/Classes/Kernel/Sync/ContactFields.h"
#include "tests/Classes/Kernel/Sync/SyncSessionRig.h"
#include "tests/support/AddressBookFixture.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace ab = pf::ab;
using synctest::Fields;
using synctest::FillPerson;
using synctest::GroupsOf;
using Adapter = VellOstrelEngineBexilSyncContactDBAdapter;

std::string Str(const BexilDesC8& s) { return std::string(reinterpret_cast<const char*>(s.Ptr()), size_t(s.Length())); }

// One batch of server actions with the output vectors the controller hands over.
struct Batch {
    explicit Batch(const std::vector<std::pair<std::string, std::string>>& items) : texts(items) {
        for (const auto& [target, data] : texts) {
            auto* action = new BexilSyncmlAction;
            action->iTargetId = {reinterpret_cast<const uint8_t*>(target.data()), int32_t(target.size())};
            action->iData = {reinterpret_cast<const uint8_t*>(data.data()), int32_t(data.size())};
            actions.PushBack(action);
            ids.PushBack(BexilStr8());
            checksums.PushBack(0u);
            results.PushBack(12345);
        }
    }
    std::vector<int> Codes() const {
        std::vector<int> out;
        for (int code : results) out.push_back(code);
        return out;
    }
    std::vector<std::pair<std::string, std::string>> texts;  // target id, vCard
    BexilSyncmlActionVector actions;
    BexilVector<BexilStr8> ids;
    BexilVector<uint32_t> checksums;
    BexilVector<int> results;
};

std::string Oid(ab::RecordID id) {
    BexilStr8 out;
    VellOstrelEngineHelperOidFromRecordID(out, id);
    return Str(out);
}

std::string Card(const std::string& body) { return "BEGIN:VCARD\r\nVERSION:2.1\r\n" + body + "END:VCARD\r\n"; }

const std::string kUnreadable = Card("N;CHARSET=KOI8-R:x\r\n");

std::map<std::string, std::vector<std::string>> Groups(const std::shared_ptr<ab::AddressBook>& book) {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& group : book->copyArrayOfAllGroups())
        for (const auto& member : group->copyArrayOfAllMembers())
            out[group->copyString(ab::Property::GroupName)].push_back(member->copyString(ab::Property::LastName));
    return out;
}

std::shared_ptr<ab::Person> AddPerson(const std::shared_ptr<ab::AddressBook>& book, const std::string& last) {
    auto person = ab::Person::create();
    person->setValue(ab::Property::LastName, last);
    book->addRecord(person);
    return person;
}

TEST(VellOstrelEngineBexilSyncContactDBAdapter, EmptyBookIsAtItsEndAtOnce) {
    Adapter adapter;
    ASSERT_EQ(0, adapter.SyncInit());
    int count = -1;
    EXPECT_EQ(0, adapter.SeekFirst(count));
    EXPECT_EQ(0, count);
    EXPECT_TRUE(adapter.IsAtEnd());
    EXPECT_EQ(0, adapter.Size());
    BexilStr8 data, id;
    uint32_t checksum = 0;
    EXPECT_EQ(-33002, adapter.GetCurrObject(data, id, checksum));
    EXPECT_EQ(-33003, adapter.GetCurrObjectInfo(id, checksum));
    EXPECT_EQ(1, adapter.GetSyncDataType());
    EXPECT_TRUE(adapter.HasEnoughStorageSpace(1LL << 40));
    EXPECT_EQ(0, adapter.SyncFreeze());

    Adapter unopenable("/proc/no-such-folder/contacts.sqlite");
    EXPECT_EQ(-19, unopenable.SyncInit());
    Batch batch({{"", Card("N:x\r\n")}});
    EXPECT_EQ(-19, unopenable.Add(batch.actions, batch.ids, batch.checksums, batch.results));
}

TEST(VellOstrelEngineBexilSyncContactDBAdapter, SnapshotCarriesIdsChecksumsAndGroupNames) {
    auto book = ab::AddressBook::create();
    auto grouped = AddPerson(book, "Grouped");
    auto alone = AddPerson(book, "Alone");
    for (const char* name : {"A", "Twin", "Twin", ""}) {
        auto group = ab::Group::create();
        if (*name) group->setValue(ab::Property::GroupName, std::string(name));
        book->addRecord(group);
        group->addMember(grouped);
    }
    ASSERT_TRUE(book->save());

    Adapter adapter;
    ASSERT_EQ(0, adapter.SyncInit());
    int count = 0;
    adapter.SeekFirst(count);
    ASSERT_EQ(2, count);
    std::map<std::string, std::string> cards;
    for (; !adapter.IsAtEnd(); adapter.SeekNext()) {
        BexilStr8 data, id, infoId;
        uint32_t checksum = 0, infoChecksum = 0;
        ASSERT_EQ(0, adapter.GetCurrObject(data, id, checksum));
        ASSERT_EQ(0, adapter.GetCurrObjectInfo(infoId, infoChecksum));
        EXPECT_EQ(Str(id), Str(infoId));
        EXPECT_EQ(checksum, infoChecksum);
        cards[Str(id)] = Str(data);
        EXPECT_EQ(1, adapter.IsExist(id));
    }
    BexilStr8 data, id;
    uint32_t checksum = 0;
    EXPECT_EQ(-33002, adapter.GetCurrObject(data, id, checksum));

    const std::string groupedCard = cards[Oid(grouped->recordID())];
    const std::string aloneCard = cards[Oid(alone->recordID())];
    EXPECT_NE(std::string::npos, groupedCard.find("CATEGORIES;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:A,Twin,Twin\r\n"))
        << groupedCard;
    EXPECT_EQ(std::string::npos, aloneCard.find("CATEGORIES"));
    EXPECT_NE(std::string::npos, aloneCard.find("N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Alone;;;;"));
    EXPECT_EQ(0, adapter.IsExist(BexilPtrC8("0000zz01")));
    EXPECT_EQ(0, adapter.IsExist(BexilPtrC8("7ffffff0")));

    // Later changes do not reach the snapshot.
    AddPerson(book, "Later");
    ASSERT_TRUE(book->save());
    EXPECT_EQ(2, adapter.Size());
}

TEST(VellOstrelEngineBexilSyncContactDBAdapter, BatchAddAnswersEveryActionAndSavesOnce) {
    auto book = ab::AddressBook::create();
    ASSERT_TRUE(book->save());
    Adapter adapter;
    ASSERT_EQ(0, adapter.SyncInit());
    Batch batch({{"", Card("N:First\r\nCATEGORIES:Friends,New\r\n")},
                 {"", kUnreadable},
                 {"", Card("N:Third\r\nCATEGORIES:New\r\n")}});
    ASSERT_EQ(0, adapter.Add(batch.actions, batch.ids, batch.checksums, batch.results));
    EXPECT_EQ((std::vector<int>{0, -33003, 0}), batch.Codes());
    EXPECT_EQ(0, batch.ids[1].Length());
    for (int i : {0, 2}) {
        const ab::RecordID record = VellOstrelEngineHelperRecordIDFromOid(batch.ids[i]);
        auto person = book->personWithRecordID(record);
        ASSERT_TRUE(person) << i;
        EXPECT_EQ(VellOstrelEngineHelperChecksumOfABRecord(*person), batch.checksums[i]);
        EXPECT_NE(0u, batch.checksums[i]);
    }
    EXPECT_EQ(2, book->personCount());
    EXPECT_EQ((std::map<std::string, std::vector<std::string>>{{"Friends", {"First"}}, {"New", {"First", "Third"}}}),
              Groups(book));

    // A failed save reverts the whole batch, new groups included, and every action says so.
    ab::FaultInjection::failSaves(1);
    Batch failing({{"", Card("N:Fourth\r\nCATEGORIES:Other\r\n")}, {"", kUnreadable}});
    EXPECT_EQ(-33003, adapter.Add(failing.actions, failing.ids, failing.checksums, failing.results));
    EXPECT_EQ((std::vector<int>{-33003, -33003}), failing.Codes());
    EXPECT_FALSE(book->hasUnsavedChanges());
    auto fresh = ab::AddressBook::create();
    EXPECT_EQ(2, fresh->personCount());
    EXPECT_EQ(2, fresh->groupCount());

    // A group that cannot be filed reverts the book too, instead of leaving the batch for a later save.
    ab::FaultInjection::failSets(ab::Property::GroupName, 1);
    Batch unfiled({{"", Card("N:Fifth\r\nCATEGORIES:Refused\r\n")}});
    EXPECT_EQ(-33003, adapter.Add(unfiled.actions, unfiled.ids, unfiled.checksums, unfiled.results));
    EXPECT_EQ((std::vector<int>{-33003}), unfiled.Codes());
    Batch next({{"", Card("N:Sixth\r\n")}});
    ASSERT_EQ(0, adapter.Add(next.actions, next.ids, next.checksums, next.results));
    EXPECT_EQ(3, ab::AddressBook::create()->personCount());
    ab::FaultInjection::reset();
}

TEST(VellOstrelEngineBexilSyncContactDBAdapter, BatchModifyAndDeleteGoOnPastAMissingPerson) {
    auto book = ab::AddressBook::create();
    auto first = AddPerson(book, "One");
    auto second = AddPerson(book, "Two");
    auto third = AddPerson(book, "Three");
    auto group = ab::Group::create();
    group->setValue(ab::Property::GroupName, std::string("Old"));
    book->addRecord(group);
    group->addMember(first);
    group->addMember(third);
    ASSERT_TRUE(book->save());
    Adapter adapter;
    ASSERT_EQ(0, adapter.SyncInit());

    Batch modify({{Oid(first->recordID()), Card("N:Uno\r\nCATEGORIES:New\r\n")},
                  {"7ffffff0", Card("N:Nobody\r\n")},
                  {Oid(second->recordID()), Card("N:Dos\r\n")},
                  {Oid(third->recordID()), kUnreadable}});
    ASSERT_EQ(0, adapter.Mdf(modify.actions, modify.checksums, modify.results));
    EXPECT_EQ((std::vector<int>{0, -33002, 0, -33003}), modify.Codes());
    auto reread = ab::AddressBook::create();
    auto lastName = [&](const std::shared_ptr<ab::Person>& p) {
        return reread->personWithRecordID(p->recordID())->copyString(ab::Property::LastName);
    };
    EXPECT_EQ("Uno", lastName(first));
    EXPECT_EQ("Dos", lastName(second));
    EXPECT_EQ("Three", lastName(third));
    EXPECT_EQ(VellOstrelEngineHelperChecksumOfABRecord(*reread->personWithRecordID(second->recordID())), modify.checksums[2]);
    // The modified person left its old group; the one whose vCard could not be read kept it.
    EXPECT_EQ((std::map<std::string, std::vector<std::string>>{{"New", {"Uno"}}, {"Old", {"Three"}}}), Groups(book));

    Batch remove({{Oid(first->recordID()), ""}, {"zz", ""}, {Oid(third->recordID()), ""}});
    ASSERT_EQ(0, adapter.Del(remove.actions, remove.results));
    EXPECT_EQ((std::vector<int>{0, -33002, 0}), remove.Codes());
    auto fresh = ab::AddressBook::create();
    ASSERT_EQ(1, fresh->personCount());
    EXPECT_EQ("Dos", fresh->copyArrayOfAllPeople()[0]->copyString(ab::Property::LastName));

    ab::FaultInjection::failSaves(1);
    Batch failing({{Oid(second->recordID()), ""}});
    EXPECT_EQ(-33003, adapter.Del(failing.actions, failing.results));
    EXPECT_EQ((std::vector<int>{-33003}), failing.Codes());
    EXPECT_EQ(1, ab::AddressBook::create()->personCount());
    ab::FaultInjection::reset();
}

TEST(VellOstrelEngineBexilSyncContactDBAdapter, SingleObjectForms) {
    Adapter adapter;
    ASSERT_EQ(0, adapter.SyncInit());
    BexilStr8 id;
    uint32_t checksum = 0;
    EXPECT_EQ(-33003, adapter.Add(BexilPtrC8(kUnreadable.c_str()), id, checksum));
    const std::string card = Card("N:Single\r\nCATEGORIES:G\r\n");
    ASSERT_EQ(0, adapter.Add(BexilPtrC8(card.c_str()), id, checksum));
    auto book = ab::AddressBook::create();
    auto person = book->personWithRecordID(VellOstrelEngineHelperRecordIDFromOid(id));
    ASSERT_TRUE(person);
    EXPECT_EQ(checksum, VellOstrelEngineHelperChecksumOfABRecord(*person));
    EXPECT_EQ((std::map<std::string, std::vector<std::string>>{{"G", {"Single"}}}), Groups(book));

    const std::string changed = Card("N:Changed\r\n");
    EXPECT_EQ(-33002, adapter.Mdf(BexilPtrC8("7ffffff0"), BexilPtrC8(changed.c_str()), checksum));
    ASSERT_EQ(0, adapter.Mdf(id, BexilPtrC8(changed.c_str()), checksum));
    EXPECT_EQ("Changed", ab::AddressBook::create()->copyArrayOfAllPeople()[0]->copyString(ab::Property::LastName));
    EXPECT_EQ(-33002, adapter.Del(BexilPtrC8("zz")));
    ab::FaultInjection::failSaves(1);
    EXPECT_EQ(-19, adapter.Del(id));
    ab::FaultInjection::reset();
    ASSERT_EQ(0, adapter.Del(id));
    EXPECT_EQ(0, ab::AddressBook::create()->personCount());
}

// Servers write empty properties for what a contact lacks; restored or replaced, none of them
// adds an entry, and a backup writes no address without components.
TEST(VellOstrelEngineBexilSyncContactDBAdapter, EmptyPropertiesAddNothing) {
    const std::string base = "N:Li;Lei\r\nTEL;CELL:13800000000\r\n";
    const char* empties[] = {"ADR:;;;;;;\r\n", "ADR;HOME:;;;;;;\r\n", "EMAIL:\r\n", "EMAIL;INTERNET:\r\n",
                             "TEL:\r\n",        "URL:\r\n",          "NOTE:\r\n",  "ORG:;;;\r\n",
                             "PHOTO:\r\n",      "PHOTO;ENCODING=BASE64;TYPE=JPEG:\r\n"};
    auto book = ab::AddressBook::create();
    ASSERT_TRUE(book->save());
    Adapter adapter;
    ASSERT_EQ(0, adapter.SyncInit());
    auto fieldsOf = [](const BexilStr8& id) {
        auto reread = ab::AddressBook::create();
        auto person = reread->personWithRecordID(VellOstrelEngineHelperRecordIDFromOid(id));
        return person ? Fields(*person, GroupsOf(reread, *person)) : std::vector<std::string>{"missing"};
    };
    Batch reference({{"", Card(base)}});
    ASSERT_EQ(0, adapter.Add(reference.actions, reference.ids, reference.checksums, reference.results));
    const std::vector<std::string> expected = fieldsOf(reference.ids[0]);
    for (const char* empty : empties) {
        const std::string card = Card(base + empty);
        Batch restored({{"", card}});
        ASSERT_EQ(0, adapter.Add(restored.actions, restored.ids, restored.checksums, restored.results));
        EXPECT_EQ(0, restored.results[0]) << empty;
        EXPECT_EQ(expected, fieldsOf(restored.ids[0])) << "restore: " << empty;
        const std::string target = Str(reference.ids[0]);
        Batch replaced({{target, card}});
        ASSERT_EQ(0, adapter.Mdf(replaced.actions, replaced.checksums, replaced.results));
        EXPECT_EQ(0, replaced.results[0]) << empty;
        EXPECT_EQ(expected, fieldsOf(reference.ids[0])) << "two-way: " << empty;
    }

    auto person = ab::Person::create();
    person->setValue(ab::Property::LastName, std::string("Li"));
    ab::MultiValue addresses(ab::PropertyType::MultiDictionary);
    addresses.addValue(ab::Dictionary{}, ab::labels::Home);
    addresses.addValue(ab::Dictionary{{ab::addressKeys::City, "北京"}}, ab::labels::Work);
    person->setValue(ab::Property::Address, addresses);
    const std::optional<pf::Data> written = VellOstrelEngineHelperBexilVCardWithABRecord(person, {});
    ASSERT_TRUE(written);
    const std::string text(written->begin(), written->end());
    EXPECT_EQ(std::string::npos, text.find("ADR;HOME")) << text;
    EXPECT_NE(std::string::npos, text.find("ADR;WORK")) << text;
}

TEST(VellOstrelEngineBexilSyncContactDBAdapter, ThreeHundredContactsRoundTrip) {
    testsupport::AddressBookFixture fixture;
    const pf::Data photo = testsupport::AddressBookFixture::samplePhoto();
    const char* groupNames[] = {"家人", "同事", "Friends, old"};
    for (int i = 0; i < 300; ++i) {
        testsupport::PersonFields personFields;
        for (int g = 0; g < 3; ++g)
            if ((i >> g) & 1) personFields.groups.push_back(groupNames[g]);
        auto person = fixture.addPerson(personFields);
        FillPerson(*person, i, photo);
    }
    ASSERT_TRUE(fixture.save());
    const auto& source = fixture.book();

    Adapter reader;
    ASSERT_EQ(0, reader.SyncInit());
    std::vector<std::pair<std::string, std::string>> items;
    std::vector<std::string> sourceIds;
    for (; !reader.IsAtEnd(); reader.SeekNext()) {
        BexilStr8 data, id;
        uint32_t checksum = 0;
        ASSERT_EQ(0, reader.GetCurrObject(data, id, checksum));
        items.emplace_back("", Str(data));
        sourceIds.push_back(Str(id));
    }
    ASSERT_EQ(300u, items.size());

    Adapter writer(testsupport::homePath() + "/restored.sqlite");
    ASSERT_EQ(0, writer.SyncInit());
    EXPECT_EQ(0, writer.Size());
    Batch batch(items);
    ASSERT_EQ(0, writer.Add(batch.actions, batch.ids, batch.checksums, batch.results));
    auto restored = ab::AddressBook::createWithPath(testsupport::homePath() + "/restored.sqlite");
    ASSERT_EQ(300, restored->personCount());
    for (size_t i = 0; i < items.size(); ++i) {
        ASSERT_EQ(0, batch.results[int(i)]);
        auto before = source->personWithRecordID(VellOstrelEngineHelperRecordIDFromOid(BexilPtrC8(sourceIds[i].c_str())));
        auto after = restored->personWithRecordID(VellOstrelEngineHelperRecordIDFromOid(batch.ids[int(i)]));
        ASSERT_TRUE(before && after);
        EXPECT_EQ(Fields(*before, GroupsOf(source, *before)), Fields(*after, GroupsOf(restored, *after))) << i;
    }
}

// Runs one session of the rig's server over the given datastore.
int RunSession(synctest::Rig& rig, Adapter& adapter, int mode) {
    if (const int rc = rig.session.SetConfigure("127.0.0.1", BexilPtrC8("10001"), BexilPtrC8("sid-42"),
                                                BexilPtrC8("IMEI:350000000000001"), &rig.observer, rig.bufferSize,
                                                rig.flags))
        return rc;
    if (const int rc = rig.session.AddDataSource(mode, &adapter, rig.map.Des())) return rc;
    return rig.Go();
}

TEST(VellOstrelEngineBexilSyncContactDBAdapter, BackupAndRestoreThroughSyncmlSessions) {
    testsupport::AddressBookFixture fixture;
    fixture.addStandardSet();
    const pf::Data photo = testsupport::AddressBookFixture::samplePhoto();
    for (int i = 0; i < 12; ++i) FillPerson(*fixture.addPerson({}), i, photo);
    ASSERT_TRUE(fixture.save());

    synctest::Rig backup;
    Adapter local;
    ASSERT_EQ(1, RunSession(backup, local, ESyncRefreshFromClient));
    EXPECT_EQ(0, backup.error);
    const int people = fixture.book()->personCount();
    ASSERT_EQ(size_t(people), backup.server.store.size());

    // The server hands the cards back with bare line ends, as it keeps them.
    synctest::Rig restore;
    restore.server.store = backup.server.store;
    restore.server.sendStore = true;
    Adapter empty(testsupport::homePath() + "/restored.sqlite");
    ASSERT_EQ(1, RunSession(restore, empty, ESyncRefreshFromServer));
    EXPECT_EQ(0, restore.error);
    auto restored = ab::AddressBook::createWithPath(testsupport::homePath() + "/restored.sqlite");
    ASSERT_EQ(people, restored->personCount());
    std::multiset<std::vector<std::string>> before, after;
    for (const auto& person : fixture.book()->copyArrayOfAllPeople())
        before.insert(Fields(*person, GroupsOf(fixture.book(), *person)));
    for (const auto& person : restored->copyArrayOfAllPeople()) after.insert(Fields(*person, GroupsOf(restored, *person)));
    // The standard set holds iPhone numbers, which come back as mobile ones.
    std::multiset<std::vector<std::string>> expected;
    for (std::vector<std::string> fields : before) {
        for (std::string& field : fields) {
            const std::string iphone = std::to_string(int(ab::Property::Phone)) + " " + ab::labels::IPhone + " = ";
            if (field.rfind(iphone, 0) == 0)
                field = std::to_string(int(ab::Property::Phone)) + " " + ab::labels::Mobile + " = " + field.substr(iphone.size());
        }
        expected.insert(fields);
    }
    EXPECT_EQ(expected, after);
}

}  // namespace
