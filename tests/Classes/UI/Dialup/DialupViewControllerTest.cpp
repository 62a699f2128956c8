// The dialer's pseudo record id of a number outside the address book, and its recording of
// calls handed over by other screens once the phone reports dialling.
#include <gtest/gtest.h>

#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Dialup/CallRecord.h"
#include "Classes/Kernel/Dialup/NvCommonlyUsedPhoneManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/Dialup/DialupViewController_new.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Telephony/PhoneSimulator.h"
#include "tests/support/AddressBookFixture.h"

namespace {

TEST(DialupPseudoId, IsAStableNonPositiveHashOfTheText) {
    // Stored call records are found by these values: they must not change between builds.
    const std::pair<const char*, int> golden[] = {
        {"13812345678", -602417967}, {"10086", -1994408686}, {"+8613812345678", -265992720}, {"张三", -956401659}};
    for (auto [number, id] : golden) EXPECT_EQ(DialupViewController_new::getTelInt(number), id) << number;
    EXPECT_EQ(DialupViewController_new::getTelInt(""), -1);
}

class DialerRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        pf::Settings::set("DeviceMachine", "iPhone3,1");
        pf::Settings::set("DeviceSystemVersion", "4.2.1");
        ZrDataCenter::initData();
        ZrDataCenter::GetInstance().setUin(std::string("424242"));
        // As the application does: the dialled heats reach the contacts.
        pf::Singletons::install<VellABHeatSource>(pf::Singletons::shared<NvCommonlyUsedPhoneManager>());
        testsupport::PersonFields personFields;
        personFields.lastName = "王";
        personFields.phones = {{"_$!<Mobile>!$_", "139-0000-1111"}};
        fixture.addPerson(personFields);
        ASSERT_TRUE(fixture.save());
        VellABAddressBook::startup();
        dialer = std::make_shared<DialupViewController_new>();
        dialer->initDialer();
        pf::tel::PhoneSimulator::instance().setConfirmationHandler(
            [this](const std::string& number, std::function<void(bool)> reply) {
                asked.push_back(number);
                reply(false);
            });
    }
    void TearDown() override {
        pf::tel::PhoneSimulator::instance().setConfirmationHandler(nullptr);
        VellABAddressBook::cleanup();
    }
    static void reportDialling() { pf::NotificationCenter::defaultCenter().postNotification(DialupViewController_new::kDidCall); }
    // The number's calls, newest one first with its name (the distinct load keeps names).
    static CallRecords records(const std::string& number) {
        CallRecords all, mine;
        ZrDataCenter::GetInstance().dbCallRecordLoadAllByDistinctMobile(all);
        for (auto& r : all) {
            if (r->telPhone == number) mine.push_back(r);
        }
        if (!mine.empty()) {
            EXPECT_EQ(mine[0]->callCount, 1) << number;
        }
        return mine;
    }
    std::shared_ptr<VellABExpressRecord> wang() const {
        return gVellABAddressBook->expressRecordWithRecordID(fixture.person("王")->recordID());
    }
    static int heat(const std::string& number) {
        auto h = NvCommonlyUsedPhoneManager::sharedInstance().getT9HeatSearchEntityRecordInDic(number);
        return h ? h->heat() : 0;
    }

    testsupport::AddressBookFixture fixture;
    std::shared_ptr<DialupViewController_new> dialer;
    std::vector<std::string> asked;
};

TEST_F(DialerRecordingTest, EachPendingKindWritesOneRecordWhenDiallingIsReported) {
    // A contact's number from another screen: posted, dialled, recorded under the contact.
    DialupViewController_new::preParDelRecordRecord("13900001111", wang());
    EXPECT_EQ(asked, std::vector<std::string>{"13900001111"});
    EXPECT_TRUE(records("13900001111").empty());  // not before the phone says it dials
    reportDialling();
    auto rows = records("13900001111");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->recordId, wang()->recordID());
    EXPECT_EQ(rows[0]->name, "王");
    EXPECT_EQ(heat("13900001111"), 7);
    EXPECT_EQ(wang()->nHeat(), 7);
    EXPECT_TRUE(dialer->bHasTelCalled());

    // A bare number nobody owns: the pseudo id and no name.
    DialupViewController_new::preParDelRecord(std::string("10086"));
    reportDialling();
    rows = records("10086");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->recordId, DialupViewController_new::getTelInt("10086"));
    EXPECT_EQ(rows[0]->name, "");

    // A bare number a contact owns is recorded as the contact's.
    DialupViewController_new::preParDelRecord(std::string("+86 139 0000 1111"));
    reportDialling();
    rows = records("+86 139 0000 1111");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->recordId, wang()->recordID());
    EXPECT_EQ(rows[0]->name, "王");

    // A call-log row keeps its id and name.
    auto row = std::make_shared<CallRecord>();
    row->recordId = -77;
    row->name = "旧名";
    pf::NotificationCenter::defaultCenter().postNotification(DialupViewController_new::kPrepareCall,
                                                             pf::Value(pf::Array{"02088887777", pf::Value(row)}));
    reportDialling();
    rows = records("02088887777");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->recordId, -77);
    EXPECT_EQ(rows[0]->name, "旧名");

    // A number from the commonly used screens.
    pf::NotificationCenter::defaultCenter().postNotification(DialupViewController_new::kPrepareComCall,
                                                             pf::Value(pf::Array{"95555"}));
    reportDialling();
    rows = records("95555");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->recordId, DialupViewController_new::getTelInt("95555"));
    EXPECT_EQ(heat("95555"), 7);

    // Nothing pending: a report only sets the flag.
    dialer->setBHasTelCalled(false);
    reportDialling();
    EXPECT_TRUE(dialer->bHasTelCalled());
    CallRecords all;
    ZrDataCenter::GetInstance().dbCallRecordLoadAllByDistinctMobile(all);
    EXPECT_EQ(all.size(), 5u);
}

TEST_F(DialerRecordingTest, ACallNeverReportedExpiresAfterAMinute) {
    DialupViewController_new::preParDelRecord(std::string("10086"));  // the confirmation is declined
    pf::RunLoop::main().advance(61);
    reportDialling();  // some later call, dialled elsewhere
    EXPECT_TRUE(records("10086").empty());
    EXPECT_FALSE(dialer->hasPendingCall());
    pf::NotificationCenter::defaultCenter().postNotification(DialupViewController_new::kPrepareComCall,
                                                             pf::Value(pf::Array{"95555"}));
    pf::RunLoop::main().advance(61);
    reportDialling();
    EXPECT_TRUE(records("95555").empty());
}

TEST_F(DialerRecordingTest, BelowFourTheRecordIsWrittenWhenTheCallStarts) {
    pf::Settings::set("DeviceSystemVersion", "3.1.3");
    DialupViewController_new::preParDelRecord(std::string("10086"));
    auto rows = records("10086");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->name, "10086");
    EXPECT_FALSE(dialer->hasPendingCall());
    pf::tel::PhoneSimulator::instance().hangUp();
}

}  // namespace
