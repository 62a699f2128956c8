// The simulated phone's call screen over the program while a cellular call goes on.
#include <gtest/gtest.h>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Settings.h"
#include "Platform/Telephony/PhoneSimulator.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PhoneCallScreen.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/AddressBookFixture.h"

namespace {

namespace t = pf::ui::testing;
using pf::tel::PhoneSimulator;
using pf::ui::PhoneCallScreen;

class PhoneCallScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        pf::Settings::set("TelephonyConnectSeconds", int64_t{2});
        pf::Settings::set("TelephonyCallSeconds", int64_t{0});
        window = t::makeScreen();
        screen = &PhoneCallScreen::install();
    }
    // Lets the telephony thread's events reach the main loop.
    static void settle() {
        PhoneSimulator::instance().waitForEvents();
        t::runUntilIdle();
    }
    std::shared_ptr<pf::ui::Window> window;
    PhoneCallScreen* screen = nullptr;
};

TEST_F(PhoneCallScreenTest, ADialledCallShowsUntilItsEndButtonWithNameAndTime) {
    testsupport::AddressBookFixture fixture;
    testsupport::PersonFields wang;
    wang.lastName = "王";
    wang.phones = {{"_$!<Mobile>!$_", "138-0013-8000"}};
    fixture.addPerson(wang);
    ASSERT_TRUE(fixture.save());

    ASSERT_TRUE(PhoneSimulator::instance().openURL("tel://%2B8613800138000"));
    EXPECT_EQ(PhoneSimulator::instance().activeNumber(), "+8613800138000");  // decoded
    settle();
    ASSERT_TRUE(screen->window());
    EXPECT_FALSE(screen->window()->isHidden());
    EXPECT_EQ(screen->nameLabel()->text(), "王");
    EXPECT_TRUE(t::findViewByText("+8613800138000"));
    EXPECT_EQ(screen->stateLabel()->text(), "正在呼叫…");

    t::advance(2.1);  // connected
    settle();
    EXPECT_EQ(screen->stateLabel()->text(), "00:00");
    t::advance(65);
    EXPECT_EQ(screen->stateLabel()->text(), "01:05");

    // A second dial is refused and said so on the screen for a moment.
    EXPECT_FALSE(PhoneSimulator::instance().openURL("tel://10086"));
    settle();
    EXPECT_EQ(screen->noticeLabel()->text(), "通话中，无法再拨打其他号码");
    t::advance(PhoneCallScreen::kNoticeSeconds + 0.1);
    EXPECT_EQ(screen->noticeLabel()->text(), "");

    t::tap(*screen->endButton());
    settle();
    EXPECT_FALSE(PhoneSimulator::instance().hasCall());
    EXPECT_FALSE(screen->window());
    const auto history = PhoneSimulator::history();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]["number"].toString(), "+8613800138000");
    EXPECT_EQ(history[0]["duration"].toInt(), 67);
}

TEST_F(PhoneCallScreenTest, AStrangersCallShowsTheNumberAndEndsOnTheHostsKey) {
    ASSERT_TRUE(PhoneSimulator::instance().ringIncoming("10010"));
    settle();
    ASSERT_TRUE(screen->window());
    EXPECT_EQ(screen->nameLabel()->text(), "10010");
    EXPECT_EQ(screen->stateLabel()->text(), "来电");
    PhoneSimulator::instance().hangUp();
    settle();
    EXPECT_FALSE(screen->window());
}

}  // namespace
