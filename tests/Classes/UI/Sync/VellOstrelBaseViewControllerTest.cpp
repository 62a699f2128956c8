// The base of the cloud-store screens: background, back button at every appearance, portrait
// only; the sync picture loader.
#include "Classes/UI/Sync/VellOstrelBaseViewController.h"

#include <gtest/gtest.h>

#include "Classes/UI/Sync/VellOstrelSkit.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Graphics/BitmapContext.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
namespace t = pf::ui::testing;

namespace {

// A screen that puts a left item of its own while loading.
struct OwnLeftItem : VellOstrelBaseViewController {
    // The base loads first and the own item is set after it, so nothing in the base's viewDidLoad
    // can be what replaces the item. The back button found later must come from a step after
    // loading.
    void viewDidLoad() override {
        VellOstrelBaseViewController::viewDidLoad();
        own = autoNewTitleBarButtonItem("自己", {});
        navigationItem()->setLeftBarButtonItem(own);
    }
    std::shared_ptr<BarButtonItem> own;
};

TEST(VellOstrelBaseViewController, BackgroundBackButtonAndOrientation) {
    pf::Clock::useManual();
    auto window = t::makeScreen();
    auto root = std::make_shared<NvCommonController>();
    root->setTitle("同步");
    auto nav = NvNavigationController::withRootViewController(root);
    window->setRootViewController(nav);
    t::runUntilIdle();
    auto screen = std::make_shared<OwnLeftItem>();
    EXPECT_FALSE(screen->backButtonHidden());
    nav->pushViewControllerAnimated(screen, false);
    t::runUntilIdle();

    EXPECT_EQ(screen->view()->backgroundColor(), pf::gfx::Color::whiteColor());
    // The first subview is the rearmost one, so the background lies behind whatever else the
    // screen adds.
    auto background = std::dynamic_pointer_cast<ImageView>(screen->view()->subviews().front());
    ASSERT_TRUE(background && background->image());
    EXPECT_EQ(background->frame(), (pf::gfx::Rect{0, 0, 320, 480}));
    EXPECT_TRUE(background->isUserInteractionEnabled());

    auto left = screen->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(left);
    EXPECT_NE(left, screen->own) << "the back button replaces the item set while loading";
    EXPECT_TRUE(t::findViewByText("同步", window.get()));

    // Of the four orientation values only 1 is accepted; the loop below goes through the other
    // three.
    EXPECT_TRUE(VellOstrelBaseViewController::shouldAutorotateToInterfaceOrientation(1));
    for (int other : {2, 3, 4}) EXPECT_FALSE(VellOstrelBaseViewController::shouldAutorotateToInterfaceOrientation(other));

    screen->backButtonPressed();
    // Going back may be animated, so the manual clock is moved on before the stack is read. The
    // push above was not animated and needed no such step.
    t::advance(1);
    t::runUntilIdle();
    EXPECT_EQ(nav->topViewController(), root);
}

// Draws a plain red picture of exactly the given pixel size, so that a loaded file can be
// recognised by its width.
std::shared_ptr<pf::gfx::Image> picture(int w, int h) {
    auto bitmap = pf::gfx::BitmapContext::create(nullptr, w, h, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                                 pf::gfx::BitmapInfo::AlphaPremultipliedLast);
    bitmap->setFillColor(pf::gfx::Color::redColor());
    bitmap->fillRect({0, 0, double(w), double(h)});
    return bitmap->makeImage();
}

TEST(VellOstrelSkit, PicturesAreDecodedAfreshAndBackgroundsGoBehind) {
    const std::string dir = testsupport::homePath() + "/bundle";
    ASSERT_TRUE(pf::Files::createDirectories(dir + "/resource/Image"));
    ASSERT_TRUE(pf::Files::writeAtomically(dir + "/resource/Image/sync.png", picture(4, 2)->pngData()));
    // The bundle is pointed at the directory once the file is in it, so that the bare name
    // sync.png leads to resource/Image/sync.png.
    pf::Bundle::setResourcePath(dir);
    auto first = VellOstrelSkit::loadImage("sync.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixelWidth(), 4);
    // Two pointers are compared here. The first picture is still held, so a second one cannot turn
    // up at the same address by chance, and a difference proves a new object.
    EXPECT_NE(VellOstrelSkit::loadImage("sync.png"), first);
    // A missing file gives null and no placeholder picture.
    EXPECT_FALSE(VellOstrelSkit::loadImage("no such picture.png"));

    auto view = std::make_shared<View>(pf::gfx::Rect{0, 0, 200, 100});
    // A child is added before the background; without it, being first among the subviews would
    // prove nothing.
    view->addSubview(std::make_shared<View>(pf::gfx::Rect{0, 0, 10, 10}));
    VellOstrelSkit::addDefaultBackgroundImageWithImageHasNavBar(*view, picture(40, 20), true);
    ASSERT_EQ(view->subviews().size(), 2u);
    auto behind = std::dynamic_pointer_cast<ImageView>(view->subviews().front());
    ASSERT_TRUE(behind);
    // The 40 by 20 picture is centred in the 200 by 100 view, at 200/2 and 100/2. Passing true for
    // the navigation bar does not move it in this case.
    EXPECT_EQ(behind->center(), (pf::gfx::Point{100, 50}));
    EXPECT_TRUE(behind->isUserInteractionEnabled());
}

}  // namespace
