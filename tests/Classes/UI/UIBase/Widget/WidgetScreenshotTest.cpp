// A list screen made of the shared widgets, rendered the way the application shows it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/UI/UIBase/Widget/HighlightLabel.h"
#include "Classes/UI/UIBase/Widget/NvBadgeView.h"
#include "Classes/UI/UIBase/Widget/NvMemberEmptyView.h"
#include "Classes/UI/UIBase/Widget/NvSearchBar.h"
#include "Platform/Core/Files.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace ut = pf::ui::testing;
using pf::gfx::Color;

using testsupport::pixelsNear;

TEST(WidgetScreenshotTest, ContactListWithSearchBarHitsBadgesAndPlaceholder) {
    auto screen = ut::makeScreen();
    screen->setBackgroundColor(Color::colorWithRGB255(238, 242, 245));

    auto bar = std::make_shared<NvSearchBar>();
    bar->setPlaceholder("搜索");
    bar->setText("z");
    screen->addSubview(bar);

    const char* names[] = {"张伟", "张小明", "章子怡"};
    for (int i = 0; i < 3; ++i) {
        auto name = std::make_shared<HighlightLabel>(pf::gfx::Rect{20, 60 + i * 44.0, 200, 40});
        name->setFont(pf::gfx::Font::boldSystemFontOfSize(20));
        name->setText(names[i]);
        name->setHighlightColor(Color::colorWithRGB255(50, 140, 190));
        name->setHighlightRange({0, 1});
        screen->addSubview(name);
        auto badge = std::make_shared<NvBadgeView>(pf::gfx::Rect{280, 70 + i * 44.0, 20, 20});
        badge->setBadgeNum(i == 2 ? 120 : i + 3);
        screen->addSubview(badge);
    }
    auto empty = std::make_shared<NvMemberEmptyView>(pf::gfx::Rect{0, 230, 320, 120});
    empty->setEmptyTitle("没有更多联系人");
    empty->setPrefixString("你可以");
    empty->setActionTitle("新建联系人");
    empty->setSuffixString("或导入通讯录");
    screen->addSubview(empty);
    ut::runUntilIdle();

    const std::string path = testsupport::homePath() + "/widgets.png";
    ASSERT_TRUE(ut::saveScreenshot(path));
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR")) ut::saveScreenshot(std::string(keep) + "/widgets.png");
    auto shot = pf::ui::Renderer::renderScreen();
    ASSERT_EQ(shot->pixelWidth(), 640);

    // The first character of each name is in the highlight colour, the rest in black.
    // The search bar's own background, with the white field on it.
    EXPECT_GT(pixelsNear(*shot, {0, 0, 320, 44}, 0xFF328CBE), 1000);
    EXPECT_GT(pixelsNear(*shot, {40, 10, 200, 24}, 0xFFFFFFFF), 1000);
    EXPECT_GT(pixelsNear(*shot, {20, 60, 22, 40}, 0xFF328CBE), 20);
    EXPECT_EQ(pixelsNear(*shot, {44, 60, 40, 40}, 0xFF328CBE), 0);
    EXPECT_GT(pixelsNear(*shot, {44, 60, 40, 40}, 0xFF000000), 20);
    // Badges: the red picture with a white count.
    EXPECT_GT(pixelsNear(*shot, {280, 70, 20, 20}, 0xFFD02020), 100);
    EXPECT_GT(pixelsNear(*shot, {280, 70, 20, 20}, 0xFFFFFFFF), 5);
    // The placeholder's link is blue and underlined, its texts grey.
    const auto link = empty->actionButton()->frame();
    EXPECT_GT(pixelsNear(*shot, {link.minX(), 230 + link.minY(), link.width(), link.height() + 1}, 0xFF3B78AA), 30);
    EXPECT_GT(pixelsNear(*shot, {0, 230, 320, 30}, 0xFF79848D), 30);
}

}  // namespace
