// The unregistered intro view and its carousel, on the manual clock.
#include <filesystem>

#include <gtest/gtest.h>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/Register/NvAutoScrollView.h"
#include "Classes/UI/Register/SSNoRegistView.h"
#include "Platform/Core/Clock.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace t = pf::ui::testing;
using namespace pf::ui;

struct Owner : pf::Object {
    int starts = 0, links = 0;
    void start() { ++starts; }
    void link() { ++links; }
};

std::shared_ptr<const pf::gfx::Image> page(const std::string& name) {
    return ObrImagePool::defaultPool().IconImageForNameCache(name, true);
}

class CarouselTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        window = t::makeScreen();
    }
    // Three pages of 100 points in a 100-point carousel, stepping every 5 s.
    std::shared_ptr<NvAutoScrollView> carousel(size_t pages, bool dots = true) {
        auto view = std::make_shared<NvAutoScrollView>(pf::gfx::Rect{0, 0, 100, 131});
        for (size_t i = 0; i < pages; ++i) view->allPageImages.push_back(page("ChatView/intro_chat.png"));
        view->onePageSize = {100, 100};
        view->oneImageSize = {80, 60};
        view->autoPlayTime = 5;
        view->isAutoPlay = true;
        view->needPageControl = dots;
        view->pageControlDis = 10;
        view->backImage = page("ChatView/scroll_bg.png");
        window->addSubview(view);
        t::runUntilIdle();
        return view;
    }
    std::shared_ptr<Window> window;
};

TEST_F(CarouselTest, TheFirstLayoutBuildsPagesDotsAndARepeatingStepThatWrapsWithoutAnimation) {
    auto view = carousel(3);
    auto scroll = view->scrollView();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->frame(), (pf::gfx::Rect{0, 0, 100, 100}));  // 31 points kept for the dots
    EXPECT_EQ(scroll->contentSize(), (pf::gfx::Size{300, 100}));
    EXPECT_TRUE(scroll->isPagingEnabled());
    ASSERT_TRUE(view->pageControl());
    EXPECT_EQ(view->pageControl()->frame(), (pf::gfx::Rect{0, 110, 100, 10}));
    EXPECT_EQ(view->pageControl()->numberOfPages(), 3);
    ASSERT_TRUE(view->autoScrollTimer());
    EXPECT_TRUE(view->autoScrollTimer()->repeats());

    t::advance(5.5);
    EXPECT_EQ(scroll->contentOffset().x, 100);
    EXPECT_EQ(view->pageControl()->currentPage(), 1);
    t::advance(5);
    EXPECT_EQ(scroll->contentOffset().x, 200);
    // From the last page straight back to the first: no frame in between.
    t::advance(4.99);
    view->autoMoveScroll();
    EXPECT_EQ(scroll->contentOffset().x, 0);
    EXPECT_EQ(view->pageControl()->currentPage(), 0);

    // The dot is the ceiling of offset over page width.
    scroll->setContentOffset({101, 0});
    EXPECT_EQ(view->pageControl()->currentPage(), 2);

    // Settings after the first layout change nothing.
    view->allPageImages.clear();
    view->setNeedsLayout();
    t::runUntilIdle();
    EXPECT_EQ(scroll->contentSize().width, 300);
}

TEST_F(CarouselTest, ASwipeStopsThePlayAndOneSingleStepFollows) {
    auto view = carousel(3);
    auto scroll = view->scrollView();
    auto timer = view->autoScrollTimer();
    view->scrollViewWillBeginDragging(*scroll);
    EXPECT_FALSE(timer->isValid());
    view->scrollViewDidEndDraggingWillDecelerate(*scroll, false);
    ASSERT_TRUE(view->autoScrollTimer());
    EXPECT_FALSE(view->autoScrollTimer()->repeats());
    t::advance(5.5);
    EXPECT_EQ(scroll->contentOffset().x, 100);
    t::advance(20);
    EXPECT_EQ(scroll->contentOffset().x, 100);  // stays there
}

TEST_F(CarouselTest, NoPicturesScrollNothingAndShowNoDots) {
    auto view = carousel(0);
    EXPECT_FALSE(view->scrollView()->isScrollEnabled());
    EXPECT_EQ(view->pageControl()->numberOfPages(), 0);
    t::advance(6);
    EXPECT_EQ(view->scrollView()->contentOffset().x, 0);
    auto bare = carousel(2, false);
    EXPECT_FALSE(bare->pageControl());
    EXPECT_EQ(bare->scrollView()->frame().size.height, 131);
}

TEST_F(CarouselTest, StoppingEndsTheTimerAndTheTimerDoesNotKeepTheViewAlive) {
    auto view = carousel(3);
    auto timer = view->autoScrollTimer();
    view->stopAutoPlay();
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(view->autoScrollTimer());

    std::weak_ptr<NvAutoScrollView> playing = carousel(3);
    playing.lock()->removeFromSuperview();
    t::runUntilIdle();
    EXPECT_TRUE(playing.expired());
    t::advance(6);  // and its timer fires into nothing
}

TEST_F(CarouselTest, TheIntroStartsTickedAndTheBoxGatesBothButtons) {
    auto owner = std::make_shared<Owner>();
    auto intro = SSNoRegistView::initWithFrameTargetSelectorFroActiveSelectorFroInfo(
        {0, 0, 320, 416}, pf::Action(owner, &Owner::start), pf::Action(owner, &Owner::link));
    window->addSubview(intro);
    t::runUntilIdle();
    EXPECT_TRUE(intro->checked());
    EXPECT_EQ(intro->tipsRead()->text(), "已经阅读并同意");
    EXPECT_TRUE(intro->activeButton()->isEnabled());
    ASSERT_TRUE(intro->upSMSActiveButton());  // the simulated device is a phone
    EXPECT_TRUE(intro->upSMSActiveButton()->isEnabled());
    auto carousel = intro->autoScrollVew();
    EXPECT_EQ(carousel->frame(), (pf::gfx::Rect{10, 16, 300, 220}));
    EXPECT_EQ(carousel->allPageImages.size(), 4u);
    EXPECT_EQ(carousel->autoPlayTime, 5u);
    EXPECT_TRUE(carousel->pageControl());

    t::tap(*intro->activeButton());
    t::tap(*intro->agreementButton());
    t::tap(*intro->upSMSActiveButton());  // no action
    EXPECT_EQ(owner->starts, 1);
    EXPECT_EQ(owner->links, 1);

    t::tap(*intro->checkBox());
    EXPECT_FALSE(intro->checked());
    EXPECT_EQ(intro->tipsRead()->text(), "请先阅读并确认");
    EXPECT_FALSE(intro->activeButton()->isEnabled());
    EXPECT_FALSE(intro->upSMSActiveButton()->isEnabled());
    t::tap(*intro->activeButton());
    EXPECT_EQ(owner->starts, 1);
    t::tap(*intro->checkBox());
    EXPECT_TRUE(intro->activeButton()->isEnabled());

    const std::string path = testsupport::homePath() + "/intro.png";
    t::advance(0.5);
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/intro.png", std::filesystem::copy_options::overwrite_existing);
    auto image = pf::gfx::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(image);
    const double scale = image->pixelWidth() / 320.0;
    // The first page's green heading colour fills the carousel's middle, the box is drawn.
    const uint32_t middle = image->pixelARGB(int(30 * scale), int(60 * scale));
    EXPECT_NE(middle & 0xFFFFFF, 0xFFFFFFu);
    std::weak_ptr<SSNoRegistView> gone = intro;
    intro->removeFromSuperview();
    intro.reset();
    t::runUntilIdle();
    EXPECT_TRUE(gone.expired());
}

}  // namespace
