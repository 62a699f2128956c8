#include <gtest/gtest.h>

#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvHUDView.h"
#include "Classes/UI/UIBase/Widget/NvWeakTipsView.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Platform/Core/Clock.h"
#include "Platform/Graphics/BitmapContext.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"

namespace {

namespace t = pf::ui::testing;

// The main window the feedback views give the key back to.
class MainWindowDelegate : public NvApplicationDelegate {
public:
    MainWindowDelegate() : window_(std::make_shared<pf::ui::Window>(pf::ui::Screen::mainScreen().bounds())) {}
    std::shared_ptr<pf::ui::Window> window() const override { return window_; }
    std::shared_ptr<NvTabViewController> tab() const override { return nullptr; }
    void setWindowKeyAndVisible() override {
        ++keyRequests;
        window_->makeKeyAndVisible();
    }
    void showVuziDuziViewControllerExpressRecord(const std::string&,
                                                 const std::shared_ptr<VellABExpressRecord>&) override {}
    int keyRequests = 0;

private:
    std::shared_ptr<pf::ui::Window> window_;
};

class FeedbackViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        delegate = std::make_shared<MainWindowDelegate>();
        pf::ui::Application::sharedApplication().setDelegate(delegate);
        delegate->window()->makeKeyAndVisible();
    }
    std::shared_ptr<MainWindowDelegate> delegate;
};

struct Counter : pf::Object {
    void fire() { ++count; }
    int count = 0;
};

TEST_F(FeedbackViewsTest, AToastTakesItsWindowAndGoesAfterItsOwnTime) {
    auto& toast = NvWeakTipsView::shareInstance();
    toast.setFrame(pf::gfx::Rect(110, 208, 100, 44));
    toast.setTipsString("已复制");
    toast.setDismissTime(5);
    toast.setFontSize(16);
    toast.showWeekTips(true);
    ASSERT_TRUE(toast.window());
    EXPECT_TRUE(toast.window()->isKeyWindow());
    EXPECT_EQ(toast.window()->windowLevel(), pf::ui::WindowLevel::StatusBar);

    t::advance(1);
    toast.setTipsString("已保存");
    toast.showWeekTips(true);  // the first one's timer must not end this one at 5 s
    t::advance(4.5);
    EXPECT_TRUE(toast.window());
    t::advance(0.4);
    EXPECT_TRUE(toast.window());
    t::advance(0.5);  // 5 s after the second showing and its fade
    EXPECT_FALSE(toast.window());
    EXPECT_TRUE(delegate->window()->isKeyWindow());
    EXPECT_GE(delegate->keyRequests, 1);
    EXPECT_EQ(toast.fontSize(), 12);
}

TEST_F(FeedbackViewsTest, AToastWithoutTextDrawsNothingNotEvenItsBox) {
    auto& toast = NvWeakTipsView::shareInstance();
    toast.setFrame(pf::gfx::Rect(0, 0, 100, 44));
    auto cornerAlpha = [&](const std::string& text) {
        toast.setTipsString(text);
        auto bitmap = pf::gfx::BitmapContext::create(nullptr, 100, 44, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                                     pf::gfx::BitmapInfo::AlphaPremultipliedLast);
        pf::gfx::Context::pushContext(bitmap.get());
        toast.drawRect(toast.bounds());
        pf::gfx::Context::popContext();
        return bitmap->data()[2 * bitmap->bytesPerRow() + 2 * 4 + 3];
    };
    EXPECT_EQ(cornerAlpha(""), 0);
    EXPECT_GT(cornerAlpha("好"), 0);
    toast.setTipsString("");
    toast.showWeekTips(false);
    EXPECT_TRUE(toast.window());  // it still takes its window and its timer
    t::advance(5.5);
    EXPECT_FALSE(toast.window());
}

TEST_F(FeedbackViewsTest, HudBoxSizeFollowsTheTextAndNeverShrinksWhileUp) {
    auto& hud = NvHUDView::sharedHUD();
    hud.showMessageWithLoading("好", false);
    EXPECT_EQ(hud.superview(), delegate->window());
    EXPECT_EQ(hud.frame(), delegate->window()->bounds());
    EXPECT_EQ(hud.progressBackgroundView()->frame().size, (pf::gfx::Size{136, 74}));
    hud.showMessageWithLoading("第一行很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长", true);
    const double tall = hud.progressBackgroundView()->frame().height();
    EXPECT_GT(tall, 74);
    hud.showMessageWithLoading("好", false);
    EXPECT_EQ(hud.progressBackgroundView()->frame().height(), tall);
    hud.hide(0);
    t::advance(0.7);
    EXPECT_FALSE(hud.superview());
    hud.showMessageWithLoading("好", false);
    EXPECT_EQ(hud.progressBackgroundView()->frame().height(), 74);  // starts from nothing again
}

TEST_F(FeedbackViewsTest, ANewHudMessageIsNotCutShortByThePendingHide) {
    auto& hud = NvHUDView::sharedHUD();
    hud.hintForInterval("已发送", 3);
    t::advance(2);
    hud.showMessageWithLoading("正在发送...", true);
    t::advance(5);
    EXPECT_TRUE(hud.superview());
    EXPECT_EQ(hud.messageLabel()->text(), "正在发送...");
    // Shown again during the fade: the message stays.
    hud.hide(0);
    t::advance(0.2);
    hud.showMessageWithLoading("再试", false);
    t::advance(1);
    EXPECT_TRUE(hud.superview());
    EXPECT_EQ(hud.layer().opacity(), 1);
}

TEST_F(FeedbackViewsTest, TheHudTimeOutCallsBackOnceAndAPlainHideNever) {
    auto& hud = NvHUDView::sharedHUD();
    auto counter = std::make_shared<Counter>();
    hud.showMessageWithLoadingTimeOutIntervalTargetCallback("请稍候", true, 15, pf::Action(counter, &Counter::fire));
    t::advance(15.1);
    EXPECT_EQ(counter->count, 1);
    t::advance(1);
    EXPECT_FALSE(hud.superview());

    hud.showMessageWithLoadingTimeOutIntervalTargetCallback("请稍候", true, 15, pf::Action(counter, &Counter::fire));
    hud.hide(0);
    t::advance(20);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(FeedbackViewsTest, TheProgressOverlayTimesOutUnlessDismissedAndASecondStartReplacesTheFirst) {
    auto& progress = SMSCircularProgressView::sharedInstance();
    auto counter = std::make_shared<Counter>();
    progress.setLabelString("正在登录");
    progress.setTimerTargetShowSelectorTrigerTimeShowViewAnimate(pf::Action(counter, &Counter::fire), 15, true);
    ASSERT_TRUE(progress.window());
    EXPECT_TRUE(progress.window()->isKeyWindow());
    EXPECT_EQ(progress.labelView()->text(), "正在登录");
    EXPECT_TRUE(progress.isStarted());
    t::advance(10);
    progress.setTimerTargetShowSelectorTrigerTimeShowViewAnimate(pf::Action(counter, &Counter::fire), 15, false);
    t::advance(10);
    EXPECT_EQ(counter->count, 0);  // the first time-out is gone
    t::advance(6);
    EXPECT_EQ(counter->count, 1);
    EXPECT_TRUE(progress.window());  // the caller dismisses it

    progress.setTimeOutTip("登录超时");
    progress.dismissViewAnimate(true);
    EXPECT_FALSE(progress.isStarted());
    EXPECT_FALSE(progress.timeOutTip());
    t::advance(0.5);
    EXPECT_FALSE(progress.window());
    EXPECT_TRUE(delegate->window()->isKeyWindow());

    progress.setTimerTargetShowSelectorTrigerTimeShowViewAnimate(pf::Action(counter, &Counter::fire), 1, false);
    progress.dismissViewAnimate(false);
    t::advance(2);
    EXPECT_EQ(counter->count, 1);
    progress.dismissViewAnimate(false);  // already hidden: nothing on screen changes
    EXPECT_FALSE(progress.window());
}

}  // namespace
