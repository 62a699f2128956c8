// The free-call session's missed call in the call records: written for a contact's number
// with the contact's id and name at the current time, nothing for a number of no contact.
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Voip/VoipSessionManager.h"
#include "Platform/Core/Clock.h"
#include "StoreFixture.h"
#include "tests/support/AddressBookFixture.h"

namespace {

class MissedFreeCallTest : public storetest::StoreTest {
protected:
    void TearDown() override {
        VellABAddressBook::cleanup();
        StoreTest::TearDown();
    }
};

TEST_F(MissedFreeCallTest, AContactsMissedCallIsWrittenAndAStrangersIsNot) {
    pf::Clock::useManual(1300000000.6);
    testsupport::AddressBookFixture fixture;
    testsupport::PersonFields li;
    li.firstName = "明";
    li.lastName = "李";
    li.phones = {{"mobile", "13800001111"}};
    fixture.addPerson(li);
    ASSERT_TRUE(fixture.save());
    VellABAddressBook::startup();
    const auto record = gVellABAddressBook->expressRecordWithPhoneNumber("13800001111");
    ASSERT_TRUE(record);

    auto& voip = VoipSessionManager::getInstance();
    voip.insertOneMissCallWithTimeStamp("13800001111", 5);
    voip.insertOneMissCallWithTimeStamp("13900009999", 5);
    CallRecords list;
    center().dbCallInRecordLoadAll(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->telPhone, "13800001111");
    EXPECT_EQ(list[0]->recordId, record->recordID());
    EXPECT_EQ(list[0]->name, record->nowName());
    EXPECT_EQ(list[0]->callType, CallRecord::kCallMissed);
    // The stamp given is not read: the call is dated now, in whole seconds.
    EXPECT_EQ(list[0]->callTime, 1300000000);
}

}  // namespace
