// Pictures of the card exchange: waiting for a shake, three nearby cards with the arrows, the
// receive screen with two cards, and the history; each checked at a few pixels.
#include <cstdlib>
#include <filesystem>

#include "Classes/UI/Contacts/ChangeHistoryViewController.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "tests/Classes/UI/Contacts/BumpFixture.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace t = pf::ui::testing;

namespace {

constexpr uint32_t kBasket = 0xb98a4e;
constexpr uint32_t kCard = 0xfbf8f1;
constexpr uint32_t kArrow = 0x8a6a3a;

class BumpScreenshotTest : public BumpTest {
protected:
    std::shared_ptr<pf::gfx::Image> shoot(const std::string& name) {
        const std::string path = testsupport::homePath() + "/" + name;
        EXPECT_TRUE(t::saveScreenshot(path));
        if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(path, std::string(dir) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        auto image = pf::gfx::Image::imageWithContentsOfFile(path);
        EXPECT_TRUE(image);
        if (image) {
            EXPECT_EQ(image->pixelWidth(), 640);
            EXPECT_EQ(image->pixelHeight(), 960);
        }
        return image;
    }
    // Pixels near the colour in a rectangle of window points (the file reads back at scale 1).
    static int near(const pf::gfx::Image& shot, const pf::gfx::Rect& r, uint32_t rgb) {
        const double k = 2 / shot.scale();
        return testsupport::pixelsNear(shot, {r.minX() * k, r.minY() * k, r.width() * k, r.height() * k}, rgb);
    }
};

TEST_F(BumpScreenshotTest, WaitingForAShake) {
    open();
    ASSERT_EQ(screen->bumpState(), NvBumpController::kWaitBump);
    auto shot = shoot("bump-wait.png");
    ASSERT_TRUE(shot);
    // The basket's wood below the bar, the own card's top rising from the bottom.
    EXPECT_GT(near(*shot, {10, 70, 20, 30}, kBasket), 2000);
    EXPECT_GT(near(*shot, {150, 335, 20, 10}, kCard), 700);
}

TEST_F(BumpScreenshotTest, ThreeCardsAndTheArrows) {
    open();
    strong();
    nearby(3);
    // Just after the answer the arrows start opaque; the first rises from its place.
    pf::RunLoop::main().advance(0.05);
    auto early = shoot("bump-arrows.png");
    ASSERT_TRUE(early);
    EXPECT_GT(near(*early, {133, 274 - 68, 53, 34 + 68}, kArrow), 20);
    pf::RunLoop::main().advance(0.4);  // cards faded in, arrows part-way
    auto shot = shoot("bump-cards.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(screen->receiveBasketView()->infoLabel()->isHidden());
    // The basket behind the first card.
    EXPECT_GT(near(*shot, {10, 70, 20, 30}, kBasket), 2000);
}

TEST_F(BumpScreenshotTest, TheReceiveScreenWithTwoCards) {
    open();
    answer("BUMP_EVNET_RECVCARD", 0, pf::Value(card("13700000001", "小李", "字节跳跃科技", "产品经理")));
    answer("BUMP_EVNET_RECVCARD", 0, pf::Value(card("13700000002", "小张")));
    pf::ui::Layer::completeAllAnimations();
    t::runUntilIdle();
    auto shot = shoot("bump-receive.png");
    ASSERT_TRUE(shot);
    auto recv = screen->recvController();
    EXPECT_EQ(recv->countLabel()->text(), "共2张名片");
    // The front card's white, the save button's green.
    EXPECT_GT(near(*shot, {80, 90, 30, 10}, kCard), 1000);
    EXPECT_GT(near(*shot, {190, 435, 30, 10}, 0x5fa62e), 1000);
}

TEST_F(BumpScreenshotTest, TheHistory) {
    for (int i = 0; i < 3; ++i) {
        const int64_t t = 1700000000 + 3600 * i;
        const std::string number = "1370000000" + std::to_string(i);
        ZrDataCenter::GetInstance().insertHistoryInfoMobileHistoryIDState(t, number, std::to_string(t) + "_" + number, 1);
    }
    open({"13700000001"});
    screen->onHistoryButtonClick();
    t::advance(1);
    auto history = std::dynamic_pointer_cast<ChangeHistoryViewController>(nav->topViewController());
    ASSERT_TRUE(history);
    auto shot = shoot("bump-history.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(history->tableView()->numberOfRowsInSection(0), 3);
    auto cell = history->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    // The chat background shows between the cards.
    EXPECT_GT(near(*shot, {300, 190, 15, 10}, 0xe7e9ea), 500);
}

}  // namespace
