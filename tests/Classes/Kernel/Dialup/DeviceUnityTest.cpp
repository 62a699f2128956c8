// The device service: the hardware table, the carrier, and placing a call on the simulated
// phone with and without confirmation, through the IP-dial rules, with dial characters only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Kernel/Dialup/DeviceUnity.h"
#include "Classes/Kernel/Dialup/ZrIpDailControlCenter.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Telephony/PhoneSimulator.h"

namespace {

class CallReports : public ZrReportManager {
public:
    void addDataToReportManagerWithDataTypeTimeInterval(const pf::Value&, const std::string& type,
                                                        double interval) override {
        events.push_back(type);
        intervals.push_back(interval);
    }
    std::vector<std::string> events;
    std::vector<double> intervals;
};

class DeviceUnityTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        pf::Settings::set("DeviceMachine", "iPhone3,1");
        pf::Settings::set("DeviceSystemVersion", "4.2.1");
        reports = std::make_shared<CallReports>();
        pf::Singletons::install<ZrReportManager>(reports);
        pf::tel::PhoneSimulator::instance().setConfirmationHandler(
            [this](const std::string& number, std::function<void(bool)> reply) {
                asked.push_back(number);
                reply(false);
            });
    }
    void TearDown() override {
        auto& phone = pf::tel::PhoneSimulator::instance();
        if (phone.hasCall()) phone.hangUp();
        phone.setConfirmationHandler(nullptr);
    }
    static void ipDialling(const std::string& prefix) {
        pf::Dict settings = ZrIpDailControlCenter::defaultSettings();
        settings[ZrIpDailControlCenter::kAutoIPdail] = "YES";
        settings[ZrIpDailControlCenter::kPreIPDailNum] = prefix;
        std::filesystem::create_directories(std::filesystem::path(ZrIpDailControlCenter::settingsPath()).parent_path());
        ASSERT_TRUE(pf::PropertyList::writeFile(ZrIpDailControlCenter::settingsPath(), settings,
                                                pf::PropertyList::Format::Xml));
    }
    static std::vector<std::string> dialled() {
        std::vector<std::string> numbers;
        for (auto& call : pf::tel::PhoneSimulator::history()) numbers.push_back(call["number"].toString());
        return numbers;
    }

    std::shared_ptr<CallReports> reports;
    std::vector<std::string> asked;
};

TEST_F(DeviceUnityTest, TellsTheDeviceByItsHardwareName) {
    struct Case {
        const char* machine;
        int version;
        bool phone, higher;
    };
    const Case cases[] = {
        {"i386", 1, true, false},       {"x86_64", 0, true, false},     {"iPhone1,1", 2, true, false},
        {"iPhone2,1", 4, true, false},  {"iPod3,1", 7, false, false},   {"iPhone3,3", 8, true, true},
        {"iPod4,1", 9, false, true},    {"iPad1,1", 0, false, false},   {"iPhone4,1", 0, true, false},
    };
    for (const auto& c : cases) {
        pf::Settings::set("DeviceMachine", c.machine);
        EXPECT_EQ(DeviceUnity::deviceVersionStr(), c.machine);
        EXPECT_EQ(DeviceUnity::deviceVersion(), c.version) << c.machine;
        EXPECT_EQ(DeviceUnity::isIPhone(), c.phone) << c.machine;
        EXPECT_EQ(ZrDataCenter::GetInstance().isIPhone(), c.phone) << c.machine;
        EXPECT_EQ(DeviceUnity::isHigherThan3GS(), c.higher) << c.machine;
    }
}

TEST_F(DeviceUnityTest, CarrierCodesOrNothingWithoutASim) {
    pf::Settings::set("TelephonyMobileCountryCode", "460");
    pf::Settings::set("TelephonyMobileNetworkCode", "00");
    EXPECT_EQ(DeviceUnity::carrier(), "46000");
    pf::Settings::set("TelephonySIMPresent", false);
    EXPECT_EQ(DeviceUnity::carrier(), "");
}

TEST_F(DeviceUnityTest, PlacesCallsOnlyOnAPhoneAfterConfirmation) {
    pf::Settings::set("DeviceMachine", "iPod4,1");
    DeviceUnity::sharedInstance().callUseWebview("13812345678");
    EXPECT_TRUE(reports->events.empty());
    EXPECT_TRUE(asked.empty());

    pf::Settings::set("DeviceMachine", "iPhone3,1");
    DeviceUnity::sharedInstance().callUseWebview("13812345678");
    EXPECT_EQ(reports->events, std::vector<std::string>{DeviceUnity::kCallEvent});
    EXPECT_EQ(reports->intervals, std::vector<double>{86400});
    EXPECT_EQ(asked, std::vector<std::string>{"13812345678"});
    EXPECT_TRUE(dialled().empty());  // declined
}

TEST_F(DeviceUnityTest, DialsAtOnceWithBit16OrBelowFour) {
    auto& phone = pf::tel::PhoneSimulator::instance();
    pf::UserDefaults::standard().set("kPlennSwitch", 15 | 16);
    DeviceUnity::sharedInstance().callUseWebview("10086");
    EXPECT_TRUE(phone.hasCall());
    phone.hangUp();

    pf::UserDefaults::standard().set("kPlennSwitch", 15);
    pf::Settings::set("DeviceSystemVersion", "3.1.3");
    DeviceUnity::sharedInstance().callUseWebview("10010");
    EXPECT_TRUE(phone.hasCall());
    phone.hangUp();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(dialled(), (std::vector<std::string>{"10086", "10010"}));
}

TEST_F(DeviceUnityTest, RewritesOnlyWhileIpDiallingIsOn) {
    DeviceUnity::sharedInstance().callUseWebview("13812345678");
    ipDialling("17951");
    DeviceUnity::sharedInstance().callUseWebview("+86 138 1234 5678");
    EXPECT_EQ(asked, (std::vector<std::string>{"13812345678", "1795113812345678"}));
    EXPECT_EQ(reports->events.size(), 2u);
}

TEST_F(DeviceUnityTest, TheUrlHoldsDialCharactersOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"138;1234?5678", "13812345678"},
        {"+86 (138) 1234-5678", "+8613812345678"},  // the phone dials the decoded address
        {"10086#1*2", "10086#1*2"},
        {"1+0086", "10086"},  // "+" only in front
        {"tel:10086;phone-context=x", "10086"},
    };
    for (auto [text, url] : cases) {
        asked.clear();
        DeviceUnity::sharedInstance().callUseWebview(text);
        EXPECT_EQ(asked, std::vector<std::string>{url}) << text;
    }
    // A custom prefix is cut to dial characters too.
    ipDialling("179;51?");
    asked.clear();
    DeviceUnity::sharedInstance().callUseWebview("13812345678");
    EXPECT_EQ(asked, std::vector<std::string>{"1795113812345678"});
}

}  // namespace
