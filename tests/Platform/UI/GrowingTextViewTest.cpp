#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GrowingTextView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/testing/UITesting.h"

using namespace pf::ui;
using pf::gfx::Font;
using pf::gfx::Rect;
namespace t = pf::ui::testing;

namespace {

class Owner : public pf::Object, public GrowingTextViewDelegate {
public:
    std::vector<std::string> calls;
    std::vector<double> heights;
    bool allowReturn = false;
    void growingTextViewWillChangeHeight(GrowingTextView& v, double h) override {
        heights.push_back(h);
        calls.push_back("height");
        EXPECT_NE(v.frame().height(), h);  // told before the view takes it
    }
    bool growingTextViewShouldReturn(GrowingTextView&) override {
        calls.push_back("return");
        return allowReturn;
    }
    bool growingTextViewShouldBeginEditing(GrowingTextView&) override {
        calls.push_back("begin");
        return true;
    }
    void growingTextViewDidChange(GrowingTextView& v) override { calls.push_back("change " + v.text()); }
    void growingTextViewDidEndEditing(GrowingTextView& v) override { calls.push_back("end " + v.text()); }
};

class GrowingTextViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        screen = t::makeScreen();
        view = std::make_shared<GrowingTextView>(Rect(10, 100, 230, 14));
        view->setFont(Font::fontWithNameSize("Helvetica", 16));
        owner = std::make_shared<Owner>();
        view->setDelegate(owner);
        screen->addSubview(view);
        view->sizeToFit();
        t::runUntilIdle();
        line = view->internalTextView()->textLayout().lineHeight();
    }
    double linesHigh(int n) const { return std::ceil(line * n + 2 * TextView::kTextInset); }
    std::shared_ptr<pf::ui::Window> screen;
    std::shared_ptr<GrowingTextView> view;
    std::shared_ptr<Owner> owner;
    double line = 0;
};

TEST_F(GrowingTextViewTest, GrowsLineByLineUpToTheLimitThenScrolls) {
    EXPECT_EQ(view->frame().height(), linesHigh(1));
    ASSERT_TRUE(view->startEditing());
    ASSERT_TRUE(view->isEditing());
    owner->allowReturn = true;
    for (int i = 0; i < 5; ++i) {
        t::typeText("x");
        t::pressKey("Return");
    }
    t::typeText("last");
    t::runUntilIdle();
    // Two, then three lines; the limit holds and the text scrolls inside.
    EXPECT_EQ(owner->heights, (std::vector<double>{linesHigh(2), linesHigh(3)}));
    EXPECT_EQ(view->frame().height(), linesHigh(3));
    EXPECT_GT(view->internalTextView()->contentSize().height, view->frame().height());
    EXPECT_GT(view->internalTextView()->contentOffset().y, 0);
    // Deleting lines shrinks it back to the minimum.
    view->setText("");
    EXPECT_EQ(view->frame().height(), linesHigh(1));
    view->setMaxNumberOfLines(0);
    view->setText("a\nb\nc\nd\ne");
    EXPECT_EQ(view->frame().height(), linesHigh(5));
    view->setMaximumHeight(linesHigh(2));
    EXPECT_EQ(view->frame().height(), linesHigh(2));
}

TEST_F(GrowingTextViewTest, ReturnAsksTheOwnerAndARefusalTypesNoLineBreak) {
    view->setReturnKeyType(ReturnKeyType::Send);
    view->setEnablesReturnKeyAutomatically(true);
    t::tap(*view);
    ASSERT_TRUE(view->isEditing());
    EXPECT_EQ(Keyboard::shared().traits().returnKeyType, ReturnKeyType::Send);
    t::pressKey("Return");  // nothing to send: the key is off
    t::typeText("h");
    t::typeText("i");
    t::pressKey("Return");
    EXPECT_EQ(view->text(), "hi");
    view->stopEditing();
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"begin", "change h", "change hi", "return", "end hi"}));
    // Starting from the program asks as a tap does.
    owner->calls.clear();
    EXPECT_TRUE(view->startEditing());
    EXPECT_TRUE(view->startEditing());  // already editing: not asked again
    EXPECT_EQ(owner->calls, std::vector<std::string>{"begin"});
}

TEST_F(GrowingTextViewTest, InsetPlaceholderAndSetTextKeepTheOwnerInformed) {
    view->setPlaceholder("请输入文字");
    auto hint = std::dynamic_pointer_cast<Label>(t::findViewByText("请输入文字", view.get()));
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->isHidden());
    // A negative top inset pulls the text up and makes the field lower by as much.
    view->setContentInset({-10, 0, 0, 0});
    view->sizeToFit();
    EXPECT_EQ(view->frame().height(), linesHigh(1) - 10);
    // Setting the text tells of the new height but is no edit.
    owner->calls.clear();
    view->setText("one\ntwo");
    EXPECT_TRUE(hint->isHidden());
    EXPECT_EQ(owner->calls, std::vector<std::string>{"height"});
    EXPECT_EQ(view->frame().height(), linesHigh(2) - 10);
    t::runUntilIdle();
    EXPECT_EQ(view->internalTextView()->frame(), view->bounds());
}

// Touches that begin while the application ignores interaction reach no view; those on
// their way go on, and the lock nests.
TEST(InteractionLockTest, NewTouchesReachNoViewUntilEveryLockEnded) {
    pf::Clock::useManual();
    auto screen = t::makeScreen();
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(Rect(0, 0, 100, 100));
    screen->addSubview(button);
    int taps = 0;
    struct Counter : pf::Object {
        int* n;
        void hit() { ++*n; }
    };
    auto counter = std::make_shared<Counter>();
    counter->n = &taps;
    button->addTargetActionForControlEvents(pf::Action(counter, &Counter::hit), ControlEvent::TouchUpInside);
    auto& app = Application::sharedApplication();
    app.beginIgnoringInteractionEvents();
    app.beginIgnoringInteractionEvents();
    t::tap(*button);
    app.endIgnoringInteractionEvents();
    t::tap(*button);
    EXPECT_EQ(taps, 0);
    app.endIgnoringInteractionEvents();
    app.endIgnoringInteractionEvents();  // one end too many changes nothing
    EXPECT_FALSE(app.isIgnoringInteractionEvents());
    t::tap(*button);
    EXPECT_EQ(taps, 1);
}

TEST(KeyboardFrameTest, NoticesGiveTheirFramesAndTheKeyboardsWhenTheyHaveNone) {
    const pf::Notification full{Keyboard::kWillShowNotification, {},
                                {{Keyboard::kFrameBeginUserInfoKey, Keyboard::rectValue(Rect(0, 480, 320, 216))},
                                 {Keyboard::kFrameEndUserInfoKey, Keyboard::rectValue(Rect(0, 264, 320, 216))}}};
    EXPECT_EQ(Keyboard::beginFrameOfNotification(full), Rect(0, 480, 320, 216));
    EXPECT_EQ(Keyboard::endFrameOfNotification(full), Rect(0, 264, 320, 216));
    const pf::Notification bare{Keyboard::kWillShowNotification, {}, {}};
    EXPECT_EQ(Keyboard::endFrameOfNotification(bare), Keyboard::shared().frame());
    EXPECT_EQ(Keyboard::beginFrameOfNotification(bare), Keyboard::shared().frame());
}

}  // namespace
