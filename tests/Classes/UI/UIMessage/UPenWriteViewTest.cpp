// The full-screen handwriting board and its screen, and the picture-background drawing panel.
#include <gtest/gtest.h>

#include "Classes/Kernel/Chat/PenDrawHelper.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIMessage/NvPenWriteViewController.h"
#include "Classes/UI/UIMessage/NvPenWriteViewControllerDelegate.h"
#include "Classes/UI/UIMessage/NvTipsView.h"
#include "Classes/UI/UIMessage/PenDrawToolView.h"
#include "Classes/UI/UIMessage/PenDrawToolViewMenuView.h"
#include "Classes/UI/UIMessage/UIColorSelectBar.h"
#include "Classes/UI/UIMessage/UPenDrawImageView.h"
#include "Classes/UI/UIMessage/UPenDrawView.h"
#include "Classes/UI/UIMessage/UPenWriteView.h"
#include "Classes/UI/UIMessage/YmPaintBoard.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationItem.h"
#include "tests/Classes/UI/UIMessage/PenBoardFixture.h"

namespace {

namespace ut = pf::ui::testing;
using pf::gfx::Point;
using pf::gfx::Rect;

// Builds a zero-filled record of 206 bytes with 40 in its first two bytes. The tag in the third
// byte keeps records apart, so a test can add several that are not equal.
pf::Data glyph(uint8_t tag) {
    pf::Data d(206, 0);
    d[0] = d[1] = 40;
    d[2] = tag;
    return d;
}

// Draws at scale 1.0, so one point is one pixel and the tests can read pixels at the coordinates
// they draw with. The image has to be taken before end(), which closes the context that holds the
// drawing.
std::shared_ptr<pf::gfx::Image> solid(double w, double h, const pf::gfx::Color& c) {
    pf::gfx::ImageContext::begin({w, h}, true, 1.0);
    pf::gfx::Context::current()->setFillColor(c);
    pf::gfx::Context::current()->fillRect({0, 0, w, h});
    auto image = pf::gfx::ImageContext::currentImage();
    pf::gfx::ImageContext::end();
    return image;
}

// Stands in for the screen that opened the handwriting board. It is a view controller as well as
// the delegate, so one object can be both the navigation root to return to and the receiver of the
// records.
class Written : public pf::ui::ViewController, public NvPenWriteViewControllerDelegate {
public:
    void didPenWriteViewControllerFinishWrite(NvPenWriteViewController&, const pf::Value& records) override {
        // The raw value is kept unconverted, so a test can tell a null result from an array.
        results.push_back(records);
    }
    std::vector<pf::Value> results;
};

class UPenWriteViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is switched to manual before any view exists, so the commit delay passes only
        // when a test advances time.
        pf::Clock::useManual();
        window = ut::makeScreen();
    }
    std::shared_ptr<pf::ui::Window> window;
};

TEST_F(UPenWriteViewTest, SevenCellsOfFortyAndTheTwoLayouts) {
    auto board = UPenWriteView::initWithType(0);
    window->addSubview(board);
    ut::runUntilIdle();
    // The board is made without a size and takes this frame itself.
    EXPECT_EQ(board->frame(), (Rect{0, 5, 320, 382}));
    EXPECT_EQ(board->paintBoard()->frame(), (Rect{8, 37, 305, 296}));
    EXPECT_TRUE(board->paintBoard()->m_bAlpha());
    EXPECT_EQ(board->paintBoard()->m_width(), 40);
    // Cells count from zero and a row holds seven, so cell 7 is the first of the second row: x is
    // back at the left margin of 2 while y has moved down to 47.
    EXPECT_EQ(board->penDrawView()->cellFrame(7), (Rect{2, 47, 40, 40}));
    EXPECT_EQ(board->deleteBtn()->frame(), (Rect{98, 0, 31, 31}));
    EXPECT_EQ(board->colorBar()->frame(), (Rect{7, 327, 306, 49}));
    // Changing the type lays out the existing board again. The colour bar moves down 15 points,
    // from 327 to 342, and the delete-all and next-line buttons stand 45 points apart on the top
    // row.
    board->setType(1);
    EXPECT_EQ(board->deleteAllBtn()->frame(), (Rect{100, 0, 31, 31}));
    EXPECT_EQ(board->nextLineBtn()->frame(), (Rect{145, 0, 31, 31}));
    EXPECT_EQ(board->colorBar()->frame(), (Rect{7, 342, 306, 49}));
    // Enter after one character fills the 7-cell row.
    const pf::Data a = glyph(1);
    // A record may come without a picture; it still counts as a character. With one cell used, the
    // line break below has six left to fill, which gives 7.
    board->penDrawView()->addSubPenDrawViewWithData(nullptr, &a);
    board->viewNextLine();
    EXPECT_EQ(board->penDrawView()->curTextNum(), 7);
}

// The picture holds 7 rows of 7 cells, 49 characters in all. The fiftieth must still be recorded,
// but it has no cell in the picture.
TEST_F(UPenWriteViewTest, TheWrittenPictureStopsChangingAfter49WhileTheRecordsGrow) {
    auto board = UPenWriteView::initWithType(1);
    window->addSubview(board);
    const auto picture = solid(40, 40, pf::gfx::Color::redColor());
    std::shared_ptr<const pf::gfx::Image> shown;
    for (int i = 0; i < 50; ++i) {
        const pf::Data g = glyph(uint8_t(i));
        board->penDrawView()->addSubPenDrawViewWithData(picture, &g);
        // The background is asked for in every round, the fiftieth included, so an unchanged
        // picture at the end comes from the 49-character limit and not from a missing call.
        board->getBackGround();
        // The index starts at 0, so 48 is the forty-ninth character, the last one that fits.
        if (i == 48) shown = board->paintBack()->image();
    }
    EXPECT_EQ(board->penDrawView()->curTextNum(), 50);
    // This compares the image objects, not their pixels: after the forty-ninth character the same
    // image has to stay in place.
    EXPECT_EQ(board->paintBack()->image(), shown);
    // Character 48 sits at column 6, row 6 of the picture.
    EXPECT_EQ(shown->pixelARGB(6 + 44 * 6 + 20, 7 + 42 * 6 + 20) & 0xFFFFFF, 0xFF0000u);
    // The pixel read above is at x = 6 + 264 + 20 = 290 and y = 7 + 252 + 20 = 279, the middle of
    // the last cell. An eighth row would start at 7 + 42 * 7 = 301 and need 40 more, past the
    // height of 311.
    EXPECT_EQ(shown->size(), (pf::gfx::Size{315, 311}));
}

// Follows a whole visit: the caller pushes the screen, a stroke becomes a character after the
// delay, a line break and a second stroke follow, and sending reports to the delegate and pops the
// screen.
TEST_F(UPenWriteViewTest, NextHandsTheParsedRecordsAndLeavesTheScreen) {
    auto caller = std::make_shared<Written>();
    auto nav = NvNavigationController::withRootViewController(caller);
    window->setRootViewController(nav);
    ut::runUntilIdle();
    auto screen = std::make_shared<NvPenWriteViewController>();
    screen->setCustomDelegate(caller);
    // The tip is set before the push brings the screen up. A screen that gets no tip has no tip
    // view at all, as the next test checks.
    screen->setTips("写一个字试试");
    nav->pushViewControllerAnimated(screen, false);
    ut::runUntilIdle();
    EXPECT_EQ(screen->title(), "手写");
    // The button is fetched afresh at each use, so the checks still hold if the screen puts a new
    // item in its place.
    const auto next = [&] { return screen->navigationItem()->rightBarButtonItem(); };
    ASSERT_TRUE(next());
    EXPECT_FALSE(next()->isEnabled());
    ASSERT_TRUE(screen->tipView());
    EXPECT_FALSE(screen->tipView()->isHidden());
    auto& board = *screen->penWriteView();
    penboard::fingerStroke(window, *board.paintBoard(), {{60, 60}, {240, 200}});
    // Checked before the commit delay is advanced: the stroke itself enables the button and hides
    // the tip, without waiting for a finished character.
    EXPECT_TRUE(next()->isEnabled());
    EXPECT_TRUE(screen->tipView()->isHidden());
    // Goes just past the delay, so the timer is due and the stroke turns into the first character.
    ut::advance(YmPaintBoard::kCommitDelay + 0.01);
    ASSERT_EQ(board.penDrawView()->curTextNum(), 1);
    board.viewNextLine();
    // A second character not yet committed is taken as well.
    penboard::fingerStroke(window, *board.paintBoard(), {{100, 60}, {100, 200}});
    // No time is advanced after the second stroke, so sending has to commit it first; otherwise
    // only one record would arrive.
    screen->sendButtonPressed();
    ut::runUntilIdle();
    ASSERT_EQ(caller->results.size(), 1u);
    // The reference points into the stored result, so results must not grow while it is in use.
    const pf::Array& records = caller->results[0].asArray();
    // Two characters give two records, although the line break filled up the row on the board. The
    // break is no record of its own but is counted in the record that follows it, hence the 1 in
    // records[1].
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(PenDrawHelper::enterNumWithPenWriteData(records[1].asData()), 1);
    EXPECT_EQ(nav->topViewController(), caller);
}

// Covers the way back to an empty board: the button follows the number of characters left, not the
// fact that something was once written.
TEST_F(UPenWriteViewTest, DeletingToNothingDisablesNextAndAnEmptyLineHandsNull) {
    auto caller = std::make_shared<Written>();
    auto nav = NvNavigationController::withRootViewController(caller);
    window->setRootViewController(nav);
    auto screen = std::make_shared<NvPenWriteViewController>();
    screen->setCustomDelegate(caller);
    nav->pushViewControllerAnimated(screen, false);
    ut::runUntilIdle();
    EXPECT_FALSE(screen->tipView());
    auto& board = *screen->penWriteView();
    const pf::Data a = glyph(1), b = glyph(2);
    // The characters are put in directly, so there is no stroke and no commit delay to wait for.
    board.penDrawView()->addSubPenDrawViewWithData(nullptr, &a);
    board.penDrawView()->addSubPenDrawViewWithData(nullptr, &b);
    ut::tap(*board.deleteBtn());
    // One delete takes away one of the two characters. The remaining one keeps the button enabled
    // until delete-all removes it.
    EXPECT_TRUE(screen->navigationItem()->rightBarButtonItem()->isEnabled());
    ut::tap(*board.deleteAllBtn());
    EXPECT_FALSE(screen->navigationItem()->rightBarButtonItem()->isEnabled());
    // The handler is called directly because the button is disabled now. It still reports once,
    // and with null instead of an empty array.
    screen->sendButtonPressed();
    ASSERT_EQ(caller->results.size(), 1u);
    EXPECT_TRUE(caller->results[0].isNull());
}

// ---- the picture-background panel ----

class UPenDrawImageViewTest : public UPenWriteViewTest {
protected:
    // The base set-up must run first because it makes the window. The host is then installed and
    // settled before the panel, which is given the host and placed in its view.
    void SetUp() override {
        UPenWriteViewTest::SetUp();
        host = std::make_shared<pf::ui::ViewController>();
        window->setRootViewController(host);
        ut::runUntilIdle();
        panel = UPenDrawImageView::initWithFrameWithController({0, 0, 320, 480}, host);
        panel->setViewController(host);
        host->view()->addSubview(panel);
        ut::runUntilIdle();
    }
    // Calls the panel's menu callback as the menu would, so a background can be chosen without
    // opening the pop-up first.
    void choose(int index) {
        panel->penDrawToolViewMenuViewDidSelectAtIndex(*panel->penDrawToolView()->penDrawToolViewMenuView(), index);
        ut::runUntilIdle();
    }
    std::shared_ptr<pf::ui::ViewController> host;
    std::shared_ptr<UPenDrawImageView> panel;
};

TEST_F(UPenDrawImageViewTest, BackgroundsBecomeTheBoardsAndClearGoesBackToPaper) {
    // The panel was given a height of 480 at y 0 but sets its own frame, so callers cannot rely on
    // the one they pass.
    EXPECT_EQ(panel->frame(), (Rect{0, 5, 320, 377}));
    EXPECT_EQ(panel->paintBoard()->frame(), (Rect{15, 46, 290, 285}));
    panel->backgroundImageSelectButtonPressed();
    EXPECT_FALSE(panel->penDrawToolView()->isHidden());
    EXPECT_EQ(panel->penDrawToolView()->style(), 0);
    choose(3);
    const auto blackboard = panel->paintBack()->image();
    ASSERT_TRUE(blackboard);
    EXPECT_EQ(blackboard->size(), (pf::gfx::Size{315, 311}));
    EXPECT_FALSE(panel->penDrawToolView()->isHidden());  // the pop-up stays open
    // Choosing a background does not close the pop-up, so it is cancelled here before drawing.
    panel->penDrawToolViewCancelButtonPressed();
    penboard::fingerStroke(window, *panel->paintBoard(), {{40, 40}, {200, 40}});
    pf::Data data;
    // The call returns the drawing as an image and also takes a data argument to fill. The image
    // has the size of the background, 315 by 311, not that of the 290 by 285 board.
    const auto drawing = panel->getImageData(data);
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->size(), (pf::gfx::Size{315, 311}));
    // The blackboard is part of the captured drawing.
    EXPECT_EQ(drawing->pixelARGB(150, 300), blackboard->pixelARGB(150, 300));
    // Clearing has two effects, checked one by one: the strokes are gone, and the chosen
    // background is replaced by another image.
    panel->viewClear();
    EXPECT_TRUE(panel->paintBoard()->lines().empty());
    EXPECT_NE(panel->paintBack()->image(), blackboard);
}

TEST_F(UPenDrawImageViewTest, AnUnavailableAlbumOrCameraSaysSoAndAnAvailableOneOpensThePicker) {
    using Source = pf::ui::ImagePickerSourceType;
    // Both photo sources are switched off, so the refusal does not depend on which of the two the
    // panel asks about.
    pf::ui::ImagePickerController::setSourceTypeAvailable(Source::SavedPhotosAlbum, false);
    pf::ui::ImagePickerController::setSourceTypeAvailable(Source::PhotoLibrary, false);
    pf::ui::ImagePickerController::setSourceTypeAvailable(Source::Camera, false);
    choose(0);
    EXPECT_TRUE(ut::findViewByText("你的相册功能暂时无法访问，请检查后再重试。"));
    // The first alert is answered before the next choice, so the second search looks at a new
    // alert.
    EXPECT_TRUE(ut::answerAlert("确定"));
    choose(1);
    EXPECT_TRUE(ut::findViewByText("你的相机功能无法使用，请检查后再重试。"));
    EXPECT_TRUE(ut::answerAlert("确定"));
    // Neither refusal may leave a picker on the host.
    EXPECT_FALSE(host->modalViewController());
    pf::ui::ImagePickerController::setSourceTypeAvailable(Source::SavedPhotosAlbum, true);
    pf::ui::ImagePickerController::setSourceTypeAvailable(Source::PhotoLibrary, true);
    choose(0);
    EXPECT_TRUE(std::dynamic_pointer_cast<pf::ui::ImagePickerController>(host->modalViewController()));
}

TEST_F(UPenDrawImageViewTest, APhotoSitsOnPaperAtItsSizeOrFittedInTheBoard) {
    // A photo smaller than the board keeps its size. At 100 by 50 around the centre it spans about
    // x 107 to 207, so x 157 is red and x 97 is paper.
    const auto small = panel->imageResize(*solid(100, 50, pf::gfx::Color::redColor()));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), (pf::gfx::Size{315, 311}));
    EXPECT_EQ(small->pixelARGB(157, 155), 0xFFFF0000u);
    EXPECT_NE(small->pixelARGB(157 - 60, 155), 0xFFFF0000u);
    // Wider than the board: fitted to its width (290), centred.
    const auto wide = panel->imageResize(*solid(1000, 200, pf::gfx::Color::blueColor()));
    // The width of 1000 is scaled by 0.29 to 290, and the height of 200 to 58. Centred, the photo
    // spans about x 12 to 302 and y 126 to 184: x 17 is inside, while x 7 and y 115 are outside.
    EXPECT_EQ(wide->pixelARGB(157 - 140, 155), 0xFF0000FFu);
    EXPECT_NE(wide->pixelARGB(157 - 150, 155), 0xFF0000FFu);
    EXPECT_NE(wide->pixelARGB(157, 155 - 40), 0xFF0000FFu);  // 58 high
}

}  // namespace
