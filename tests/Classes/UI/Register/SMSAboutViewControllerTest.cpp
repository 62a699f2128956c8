// The SMS registration's own about screen: what it shows and its back button closing it.
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/UI/Register/SMSAboutViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/Clock.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace t = pf::ui::testing;
using namespace pf::ui;

TEST(SMSAboutViewController, ShowsNameAndVersionAndItsBackButtonCloses) {
    pf::Clock::useManual();
    auto window = t::makeScreen();
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    t::runUntilIdle();
    auto about = std::make_shared<SMSAboutViewController>();
    EXPECT_EQ(about->title(), "关于");
    EXPECT_TRUE(about->hidesBottomBarWhenPushed());
    auto nav = NvNavigationController::withRootViewController(about);
    root->presentModalViewControllerAnimated(nav, false);
    t::runUntilIdle();
    t::advance(1);
    EXPECT_EQ(about->nameLabel()->text(), "Brevix");
    EXPECT_EQ(about->nameLabel()->font()->pointSize(), 20);
    EXPECT_EQ(about->versionLabel()->text(), "版本 1.0 2011-11-12");
    auto item = about->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(item);
    auto back = std::dynamic_pointer_cast<Button>(item->customView());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frame().size, (pf::gfx::Size{40, 32}));
    EXPECT_TRUE(back->imageForState(ControlState::Normal));

    const std::string path = testsupport::homePath() + "/sms-about.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/sms-about.png", std::filesystem::copy_options::overwrite_existing);
    auto shot = Renderer::renderScreen();
    const auto rect = about->nameLabel()->convertRectToView(about->nameLabel()->bounds(), nullptr);
    EXPECT_GT(testsupport::pixelsNear(*shot, rect, 0x000000), 30) << "the product name in black";

    t::tap(*back);
    t::runUntilIdle();
    t::advance(1);
    EXPECT_FALSE(root->modalViewController()) << "the back button dismisses the modal screen";
}

}  // namespace
