// The attach menu and the input-mode selector above the chat's input bar.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/UI/UIBase/Widget/LongPressButton.h"
#include "Classes/UI/UIMessage/AttachView.h"
#include "Classes/UI/UIMessage/ChatSelectTool.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Platform/Core/Clock.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/KeyframeAnimation.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/UI/UIMessage/ChatBarsTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace ut = pf::ui::testing;
using pf::gfx::Rect;

class AttachViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        screen = ut::makeScreen();
        screen->setBackgroundColor(pf::gfx::Color::whiteColor());
        menu = std::make_shared<AttachView>(Rect{0, 316, 320, 38.5});
        screen->addSubview(menu);
        ut::runUntilIdle();
    }
    bool closed() const { return menu->aniState() == 2 && !menu->isPlay() && menu->isHidden(); }
    bool open() const { return menu->aniState() == 2 && menu->isPlay() && !menu->isHidden(); }
    std::shared_ptr<pf::ui::Window> screen;
    std::shared_ptr<AttachView> menu;
};

TEST_F(AttachViewTest, OpensItemByItemRocksAndClosesBack) {
    menu->playAnimation(false);
    EXPECT_TRUE(menu->isPlay());
    EXPECT_EQ(menu->aniState(), 0);
    // The first item flies at once under its key, the others start 0.03 s apart.
    EXPECT_FALSE(menu->button1()->isHidden());
    EXPECT_TRUE(menu->button2()->isHidden());
    ASSERT_TRUE(menu->button1()->layer().animationForKey("moveTheSquare"));
    EXPECT_EQ(menu->button1()->layer().animationForKey("moveTheSquare")->valueForKey("id").toString(), "no");
    ut::advance(0.031);
    EXPECT_FALSE(menu->button2()->isHidden());
    EXPECT_TRUE(menu->button2()->layer().animationForKey("path2"));
    EXPECT_TRUE(menu->button4()->isHidden());
    ut::advance(0.06);
    EXPECT_TRUE(menu->button4()->layer().animationForKey("path4"));
    EXPECT_TRUE(menu->button1()->layer().animationForKey("rotate"));  // all spin once the last flies
    struct Flight {
        const pf::ui::Button* item;
        const char* key;
        double duration;
    };
    for (const Flight& f : {Flight{menu->button1().get(), "moveTheSquare", 0.35}, Flight{menu->button2().get(), "path2", 0.32},
                            Flight{menu->button3().get(), "path3", 0.29}, Flight{menu->button4().get(), "path4", 0.26}}) {
        auto flight = f.item->layer().animationForKey(f.key);
        ASSERT_TRUE(flight) << f.key;
        EXPECT_DOUBLE_EQ(flight->duration(), f.duration) << f.key;
        EXPECT_TRUE(f.item->layer().animationForKey("opacity")) << f.key;
    }
    // The last flight ends at 0.09 + 0.26 s; then the rock: 13 points left and back in 0.2 s.
    ut::advance(0.27);
    EXPECT_EQ(menu->aniState(), 0);
    EXPECT_TRUE(menu->button1()->layer().animationKeys().empty() ||
                !menu->button1()->layer().animationForKey("moveTheSquare"));
    ut::advance(0.25);
    EXPECT_TRUE(open());
    for (int i = 0; i < 4; ++i) {
        const auto& b = i == 0 ? menu->button1() : i == 1 ? menu->button2() : i == 2 ? menu->button3() : menu->button4();
        EXPECT_EQ(b->frame(), AttachView::restFrame(i));
    }
    EXPECT_EQ(AttachView::restFrame(0), (Rect{68, 0, 38.5, 38.5}));
    EXPECT_EQ(AttachView::restFrame(3), (Rect{218, 0, 38.5, 38.5}));

    menu->playAnimation(false);
    EXPECT_FALSE(menu->isPlay());
    EXPECT_EQ(menu->aniState(), 0);
    ut::advance(0.1);  // the step left, then the last item leaves first
    ASSERT_TRUE(menu->button4()->layer().animationForKey("moveTheSquare"));
    EXPECT_EQ(menu->button4()->layer().animationForKey("moveTheSquare")->valueForKey("id").toString(), "reverse");
    ut::advance(0.6);
    EXPECT_TRUE(closed());
    // A close request on a closed menu does nothing.
    menu->playAnimation(true);
    EXPECT_TRUE(closed());
}

TEST_F(AttachViewTest, APressWhileAnimatingIsKeptForTheEnd) {
    // Twice quickly: the second press waits for the opening and its rock, then closes.
    menu->playAnimation(false);
    ut::advance(0.1);
    menu->playAnimation(false);
    EXPECT_TRUE(menu->isClickDuringPlaying());
    EXPECT_TRUE(menu->isPlay());
    ut::advance(0.27);  // flights done, rocking
    EXPECT_TRUE(menu->isPlay());
    ut::advance(0.21);
    EXPECT_FALSE(menu->isPlay());
    EXPECT_FALSE(menu->isClickDuringPlaying());
    // A press while closing reopens the menu as soon as it has closed.
    menu->playAnimation(false);
    ut::advance(0.1 + 0.09 + 0.35 + 0.02);
    EXPECT_TRUE(menu->isPlay());
    EXPECT_EQ(menu->aniState(), 0);
    EXPECT_FALSE(menu->isHidden());
    ut::advance(1);
    EXPECT_TRUE(open());
}

TEST_F(AttachViewTest, ATouchBetweenTheItemsClosesTheMenuAndAResetLeavesItClosed) {
    menu->playAnimation(false);
    ut::advance(1);
    ASSERT_TRUE(open());
    ut::tapAt({290, 316 + 19});  // right of the last item
    EXPECT_FALSE(menu->isPlay());
    ut::advance(1);
    EXPECT_TRUE(closed());

    menu->playAnimation(false);
    ut::advance(0.05);
    menu->hideAndResetButton();
    menu->setState(2);
    menu->setHidden(true);
    ut::advance(1);  // nothing pending flies in afterwards
    EXPECT_TRUE(closed());
    EXPECT_TRUE(menu->button4()->isHidden());
    EXPECT_TRUE(menu->button4()->layer().animationKeys().empty());
}

TEST_F(AttachViewTest, OpenMenuScreenshot) {
    menu->playAnimation(false);
    ut::advance(1);
    ut::runUntilIdle();
    const std::string path = testsupport::homePath() + "/attach-menu.png";
    ASSERT_TRUE(ut::saveScreenshot(path));
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR")) ut::saveScreenshot(std::string(keep) + "/attach-menu.png");
    auto shot = pf::ui::Renderer::renderScreen();
    // The four blue items stand in a row, white between them.
    for (int i = 0; i < 4; ++i) {
        const Rect item = AttachView::restFrame(i).offsetBy(0, 316).insetBy(6, 6);
        EXPECT_GT(chatbars::pixelsNear(*shot, item, 0xFF4A90C0), 300) << i;
    }
    EXPECT_EQ(chatbars::pixelsNear(*shot, {110, 320, 5, 30}, 0xFF4A90C0), 0);
}

// ---- selector ----

class RecordingChat : public VellChatViewController {
public:
    std::vector<int> modes;
    void changeToChatTool(int mode) override { modes.push_back(mode); }
};

TEST(ChatSelectToolTest, RowsByScreenScale) {
    struct Case {
        double scale;
        double middle, bottom;
    };
    for (const Case& c : {Case{2, 52.5, 102.5}, Case{1, 51.5, 101}}) {
        EXPECT_EQ(ChatSelectTool::rowFrameForModeScale(0, c.scale), (Rect{0, 0, 162.5, 52.5}));
        EXPECT_EQ(ChatSelectTool::rowFrameForModeScale(2, c.scale), (Rect{0, c.middle, 162.5, 50}));
        EXPECT_EQ(ChatSelectTool::rowFrameForModeScale(1, c.scale), (Rect{0, c.bottom, 162.5, 64.5}));
    }
}

TEST(ChatSelectToolTest, ASlideDownTheRowsSelectsVoiceTextHandwritingAndReleaseApplies) {
    pf::Clock::useManual();
    auto screen = ut::makeScreen();
    screen->setBackgroundColor(pf::gfx::Color::whiteColor());
    auto chat = std::make_shared<RecordingChat>();
    auto tool = std::make_shared<ChatSelectTool>(Rect{0, 228, 200, 65}, chat);
    screen->addSubview(tool);
    auto hold = std::make_shared<LongPressButton>();
    hold->setFrame(Rect{5, 410, 36, 36});
    hold->setSelectTool(tool);
    screen->addSubview(hold);
    ut::runUntilIdle();
    EXPECT_EQ(tool->actIndex(), ChatSelectTool::kNoMode);
    EXPECT_EQ(tool->button2()->frame().y(), 52.5);  // the test screen is a Retina one

    // The held mode button passes the finger's moves on.
    chatbars::Finger finger(screen);
    finger.down({20, 425});
    std::vector<int> seen;
    for (double y : {240.0, 300.0, 360.0, 380.0, 420.0, 100.0}) {
        finger.move({60, y});
        seen.push_back(tool->actIndex());
    }
    // Outside the rows (at 420 and 100) the last selection stays.
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 1, 1, 1, 1}));
    EXPECT_EQ(tool->button1()->backgroundImageForState(pf::ui::ControlState::Normal),
              tool->button1()->backgroundImageForState(pf::ui::ControlState::Highlighted));
    EXPECT_NE(tool->button2()->backgroundImageForState(pf::ui::ControlState::Normal),
              tool->button2()->backgroundImageForState(pf::ui::ControlState::Highlighted));

    EXPECT_FALSE(tool->SetActiveButton(1));  // already selected
    EXPECT_FALSE(tool->SetActiveButton(4));
    EXPECT_TRUE(tool->SetActiveButton(3));   // picture mode: no row lights up
    EXPECT_EQ(tool->actIndex(), 3);
    EXPECT_TRUE(tool->SetActiveButton(2));
    ut::runUntilIdle();
    const std::string path = testsupport::homePath() + "/mode-selector.png";
    ASSERT_TRUE(ut::saveScreenshot(path));
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR")) ut::saveScreenshot(std::string(keep) + "/mode-selector.png");
    auto shot = pf::ui::Renderer::renderScreen();
    // The selected middle row is darker than the two others; the labels are white.
    EXPECT_GT(chatbars::pixelsNear(*shot, {0, 228 + 55, 160, 44}, 0xFF376C90), 2000);
    EXPECT_GT(chatbars::pixelsNear(*shot, {0, 228 + 2, 160, 48}, 0xFF4A90C0), 2000);
    EXPECT_GT(chatbars::pixelsNear(*shot, {55, 228 + 5, 80, 40}, 0xFFFFFFFF), 30);

    tool->OnButtonAction(tool->actIndex());
    EXPECT_EQ(chat->modes, std::vector<int>{2});
    // Another controller than a chat hears nothing.
    auto other = std::make_shared<pf::ui::ViewController>();
    tool->setController(other);
    tool->OnButtonAction(0);
    EXPECT_EQ(chat->modes, std::vector<int>{2});
}

}  // namespace
