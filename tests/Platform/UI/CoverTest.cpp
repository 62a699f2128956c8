// Whatever covers the application (alerts, sheets, call screens, modal screens) takes the
// keyboard away first and gets the finger, as on the phone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Settings.h"
#include "Platform/Telephony/PhoneSimulator.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/PhoneCallScreen.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"

namespace {

namespace t = pf::ui::testing;
using namespace pf::ui;
using pf::gfx::Rect;

class Clicks : public pf::Object, public AlertViewDelegate, public ActionSheetDelegate {
public:
    std::string clicked;
    void alertViewClickedButtonAtIndex(AlertView& a, int i) override { clicked = a.buttonTitleAtIndex(i); }
    void actionSheetClickedButtonAtIndex(ActionSheet& s, int i) override { clicked = s.buttonTitleAtIndex(i); }
};

class CoverTest : public ::testing::Test {
public:
    void SetUp() override {
        pf::Clock::useManual();
        window = t::makeScreen();
        root = std::make_shared<ViewController>();
        window->setRootViewController(root);
        field = std::make_shared<TextField>(Rect(10, 40, 300, 30));
        root->view()->addSubview(field);
        clicks = std::make_shared<Clicks>();
    }
    void TearDown() override { Window::closeAll(); }

    void startTyping(KeyboardType type) {
        field->setKeyboardType(type);
        t::tap(*field);
        t::advance(0.3);
        ASSERT_TRUE(Keyboard::shared().isVisible());
    }
    // The cover is up: the keyboard went first and the field stopped editing.
    void expectKeyboardGone() {
        EXPECT_FALSE(Keyboard::shared().isVisible());
        EXPECT_FALSE(field->isFirstResponder());
        t::advance(0.3);
        EXPECT_TRUE(Keyboard::shared().window()->isHidden());
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ViewController> root;
    std::shared_ptr<TextField> field;
    std::shared_ptr<Clicks> clicks;
};

TEST_F(CoverTest, AlertsAndSheetsHideTheKeyboardAndTakeTheTapOnTheirButtons) {
    struct Case {
        const char* name;
        KeyboardType keyboard;
        std::function<void(CoverTest&)> show;
        const char* button;
    };
    const Case cases[] = {
        {"alert over letters", KeyboardType::Default,
         [](CoverTest& c) { std::make_shared<AlertView>("提示", "确定吗", c.clicks, "取消", std::vector<std::string>{"确定"})->show(); },
         "确定"},
        {"alert over the number pad", KeyboardType::NumberPad,
         [](CoverTest& c) { std::make_shared<AlertView>("提示", "", c.clicks, "取消", std::vector<std::string>{})->show(); },
         "取消"},
        {"picture sheet", KeyboardType::Default,
         [](CoverTest& c) {
             std::make_shared<ActionSheet>("", c.clicks, "取消", "", std::vector<std::string>{"拍照", "从相册中选择"})
                 ->showInView(c.root->view());
         },
         "从相册中选择"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks->clicked.clear();
        field->setText("");
        startTyping(c.keyboard);
        c.show(*this);
        expectKeyboardGone();
        auto button = std::dynamic_pointer_cast<Button>(t::findViewByText(c.button));
        ASSERT_TRUE(button);
        // The sheet's buttons sit where the keyboard was: the finger reaches them, not a key.
        t::tapOnScreen(*button);
        EXPECT_EQ(clicks->clicked, c.button);
        EXPECT_EQ(field->text(), "");
    }
}

TEST_F(CoverTest, AModalScreenHidesTheKeyboardBeforeItAppears) {
    startTyping(KeyboardType::Default);
    auto modal = std::make_shared<ViewController>();
    root->presentModalViewControllerAnimated(modal, false);
    expectKeyboardGone();
}

TEST_F(CoverTest, TheCallScreenHidesTheKeyboardAndItsButtonTakesTheTap) {
    pf::Settings::set("TelephonyConnectSeconds", int64_t{2});
    auto& screen = PhoneCallScreen::install();
    startTyping(KeyboardType::PhonePad);
    ASSERT_TRUE(pf::tel::PhoneSimulator::instance().ringIncoming("13800000002"));
    pf::tel::PhoneSimulator::instance().waitForEvents();
    t::runUntilIdle();
    ASSERT_TRUE(screen.window());
    expectKeyboardGone();
    auto end = t::findViewByText("结束通话");
    ASSERT_TRUE(end);
    t::tapOnScreen(*end);
    pf::tel::PhoneSimulator::instance().waitForEvents();
    t::runUntilIdle();
    EXPECT_EQ(pf::tel::PhoneSimulator::instance().activeNumber(), "");
    EXPECT_EQ(field->text(), "");
}

TEST_F(CoverTest, TipsAndTheCoversOwnFieldKeepTheKeyboard) {
    startTyping(KeyboardType::Default);
    // A status-bar tip covers nothing: typing goes on.
    auto tip = std::make_shared<Window>(Rect(0, 200, 320, 40));
    tip->setWindowLevel(WindowLevel::StatusBar);
    tip->setHidden(false);
    EXPECT_TRUE(Keyboard::shared().isVisible());
    EXPECT_TRUE(field->isFirstResponder());

    // A cover with a field of its own: that field types once the cover is up.
    auto cover = std::make_shared<Window>(Rect(0, 0, 320, 480));
    cover->setWindowLevel(WindowLevel::Alert);
    auto own = std::make_shared<TextField>(Rect(10, 100, 300, 30));
    cover->addSubview(own);
    cover->makeKeyAndVisible();
    EXPECT_FALSE(field->isFirstResponder());
    t::tap(*own);
    EXPECT_TRUE(own->isFirstResponder());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    t::typeText("ab");
    EXPECT_EQ(own->text(), "ab");
}

}  // namespace
