// An idle application wakes its run loop no more after the tools' screens were visited than
// before: nothing they leave behind repaints or polls while nothing changes.
#include <limits>

#include "Classes/Kernel/Contacts/DesktopContactManager.h"
#include "Platform/Net/UrlOpener.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/testing/IdleTesting.h"
#include "tests/Classes/UI/Tools/ToolTabFixture.h"

namespace {

using namespace tooltab;
namespace t = pf::ui::testing;

// Compares how often the run loop wakes in a quiet stretch before and after something was shown.
// The first test visits the tools' screens and leaves each while it is still busy. The other two
// take the usual causes one by one, a spinner and an endless animation, and check that they rest
// when not visible and go on when shown again.
constexpr double kIdleSeconds = 60;

class ToolTabIdleTest : public ToolTabTest {
protected:
    void SetUp() override {
        ToolTabTest::SetUp();
        // Accepts every address without opening it, so a visited screen cannot leave the test. It
        // is in place before the first screen is built.
        pf::net::UrlOpener::setHandler([](const std::string&) { return true; });
        start();
        showTools();
    }
    void TearDown() override {
        pf::net::UrlOpener::setHandler({});
        // The web server is stopped before the base class clears the address book.
        DesktopContactManager::sharedManager().stopWebServer();
        ToolTabTest::TearDown();
    }
};

TEST_F(ToolTabIdleTest, TheToolsScreensLeaveNothingRunningBehind) {
    // The baseline is taken with the tools tab already showing, so its own wake-ups are in both
    // counts.
    const int before = t::countWakeUps(kIdleSeconds);
    for (const char* title : {"交换名片", "生活订阅", "Sonde 免费电话", "导入联系人头像", "添加通讯录好友", "精选短信"}) {
        SCOPED_TRACE(title);
        auto p = tools->getIndexPathByTitle(title);
        if (!p) continue;  // not installed in this home
        ASSERT_TRUE(t::selectRow(*tools->tableView(), *p));
        t::advance(3);  // their waits and animations are running
        // Popping without animation takes the screen away in the middle of its work. The second
        // that follows is for what it still had to finish.
        nav()->popToRootViewControllerAnimated(false);
        t::advance(1);
        EXPECT_FALSE(pf::ui::Application::needsAnimationFrames());
    }
    const int after = t::countWakeUps(kIdleSeconds);
    // The kernel's own one-second timers are all that wake it, before and after.
    EXPECT_LE(after, before + 2) << "wake-ups in " << kIdleSeconds << " s: " << before << " before, " << after << " after";
    // The comparison alone would pass if both counts were high. This bound is absolute: three a
    // second, 180 in 60 seconds.
    EXPECT_LE(after, int(3 * kIdleSeconds));
}

TEST_F(ToolTabIdleTest, ASpinnerStepsOnlyWhileItIsInAWindow) {
    auto spinner = std::make_shared<pf::ui::ActivityIndicatorView>();
    spinner->startAnimating();
    // The spinner is already started but in no window, so this count shows the loop without its
    // steps.
    const int idle = t::countWakeUps(1);
    window->addSubview(spinner);
    EXPECT_GE(t::countWakeUps(1), idle + 11);
    const int phase = spinner->phase();
    spinner->removeFromSuperview();
    // Leaving the window only pauses it: it still counts as animating, but its phase stands still.
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_LE(t::countWakeUps(1), idle);
    EXPECT_EQ(spinner->phase(), phase);
    window->addSubview(spinner);
    t::advance(0.5);
    // It goes on without a second startAnimating.
    EXPECT_NE(spinner->phase(), phase);
    spinner->stopAnimating();
    // Here it is still in the window, so stopping alone must end the steps.
    EXPECT_LE(t::countWakeUps(1), idle);
}

TEST_F(ToolTabIdleTest, AnEndlessAnimationAsksForFramesOnlyWhileItsViewIsShown) {
    auto holder = std::make_shared<pf::ui::View>(pf::gfx::Rect{0, 0, 50, 50});
    auto arrow = std::make_shared<pf::ui::View>(pf::gfx::Rect{0, 0, 20, 20});
    holder->addSubview(arrow);
    window->addSubview(holder);
    auto bob = pf::ui::BasicAnimation::animationWithKeyPath("opacity");
    bob->setFromValue(pf::ui::AnimationValue(0.0));
    bob->setToValue(pf::ui::AnimationValue(1.0));
    bob->setDuration(1);
    // The animation never ends by itself, so only the view's visibility can stop the frames.
    bob->setRepeatCount(std::numeric_limits<double>::infinity());
    arrow->layer().addAnimationForKey(bob, "bob");
    const int idle = t::countWakeUps(0);
    EXPECT_GE(t::countWakeUps(1), idle + 50) << "frames while it shows";
    // The parent is hidden, not the animated view, so visibility has to be judged through the
    // ancestors.
    holder->setHidden(true);
    EXPECT_LE(t::countWakeUps(1), 3) << "hidden";
    holder->setHidden(false);
    // The holder is made visible again first, so being out of the window is the only reason left
    // for no frames.
    holder->removeFromSuperview();
    EXPECT_LE(t::countWakeUps(1), 3) << "out of the window, as on a screen that was left";
    window->addSubview(holder);
    // The animation stayed on the layer all along, so adding the holder back is enough to bring
    // the frames back.
    EXPECT_GE(t::countWakeUps(1), 50) << "shown again";
}

}  // namespace
