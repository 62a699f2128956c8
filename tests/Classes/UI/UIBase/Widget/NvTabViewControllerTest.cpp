#include "Classes/UI/UIBase/Widget/NvTabViewController.h"

#include <gtest/gtest.h>

#include "Classes/UI/Dialup/DialupViewController_new.h"
#include "Platform/Core/Clock.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarItem.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"

namespace {

namespace t = pf::ui::testing;

class NvTabViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pad slides in and out: on the manual clock each tap sees it where it ended,
        // however busy the machine is.
        pf::Clock::useManual();
        window = std::make_shared<pf::ui::Window>(pf::ui::Screen::mainScreen().bounds());
        tab = std::make_shared<NvTabViewController>();
        tab->init();
        window->setRootViewController(tab);
        window->makeKeyAndVisible();
        t::runUntilIdle();
    }
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<NvTabViewController> tab;
};

TEST_F(NvTabViewControllerTest, FourTabsWithTheirTitlesAndImagesAndTheDialerSelected) {
    const auto& items = tab->tabBar()->items();
    ASSERT_EQ(items.size(), 4u);
    const char* titles[] = {"拨号", "联系人", "工具", "设置"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->title(), titles[i]);
        EXPECT_TRUE(items[i]->image()) << titles[i];
    }
    EXPECT_EQ(tab->selectedIndex(), 0);
    EXPECT_TRUE(tab->dialupCtlr());
    EXPECT_TRUE(tab->contactViewController());
    EXPECT_TRUE(tab->toolController());
    ASSERT_EQ(tab->badgeViews().size(), 4u);
    // One dot per tab, in the tab bar's coordinates, above the dial button.
    const double xs[] = {59, 138, 217, 296};
    for (size_t i = 0; i < 4; ++i) {
        const auto& badge = tab->badgeViews()[i];
        EXPECT_EQ(badge->alpha(), 0) << i;
        EXPECT_EQ(badge->frame(), (pf::gfx::Rect{xs[i], 6, 10, 10})) << i;
        EXPECT_EQ(badge->superview(), tab->tabBar()) << i;
        EXPECT_TRUE(badge->image()) << i;
    }
    EXPECT_EQ(tab->dialButton()->frame(), (pf::gfx::Rect{0, 0, 79, 49}));
}

TEST_F(NvTabViewControllerTest, TheDialButtonSelectsTheDialerAndLiesOverItsTab) {
    tab->setActiveTab(2);
    EXPECT_EQ(tab->selectedIndex(), 2);
    t::tap(*tab->dialButton());
    t::advance(0.5);
    EXPECT_EQ(tab->selectedIndex(), 0);
    const bool hidden = tab->dialupCtlr()->isHiddenKeyBoard();
    t::tap(*tab->dialButton());  // the dialer again: the pad toggles, the tab stays
    t::advance(0.5);
    EXPECT_EQ(tab->selectedIndex(), 0);
    EXPECT_NE(tab->dialupCtlr()->isHiddenKeyBoard(), hidden);
    t::tap(*tab->dialButton());
    t::advance(0.5);
    EXPECT_EQ(tab->dialupCtlr()->isHiddenKeyBoard(), hidden);

    tab->setTabBarImage(false);
    EXPECT_EQ(tab->tabBar()->subviews().back(), tab->dialButton());
    tab->setTabBarImage(true);
    EXPECT_EQ(tab->tabBar()->subviews().back(), tab->dialButton());
}

TEST_F(NvTabViewControllerTest, BadgesFollowAnyStringVersusNoneAndIgnoreIndicesOutOfRange) {
    tab->setBadgeValueIndex("", 1);
    EXPECT_EQ(tab->badgeViews()[1]->alpha(), 1.0);
    tab->setBadgeValueIndex("Miss", 0);
    EXPECT_EQ(tab->badgeViews()[0]->alpha(), 1.0);
    tab->setBadgeValueIndex(std::nullopt, 0);
    EXPECT_EQ(tab->badgeViews()[0]->alpha(), 0.0);
    tab->setBadgeValueIndex("x", 4);
    tab->setBadgeValueIndex("x", -1);
    for (int i : {0, 2, 3}) EXPECT_EQ(tab->badgeViews()[i]->alpha(), 0.0) << i;
}

}  // namespace
