// The pen-drawing screen: what it hands its delegate, its confirm button, the empty drawing's
// alert, the pen tool's widths and eraser, the colour kept across a relayout, and a
// screenshot of a drawing in three colours with an erased stripe.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/Kernel/Chat/PenDrawLines.h"
#include "Classes/Kernel/Chat/PenDrawPicture.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIMessage/NvPenDrawView.h"
#include "Classes/UI/UIMessage/NvPenDrawViewController.h"
#include "Classes/UI/UIMessage/NvPenDrawViewControllerDelegate.h"
#include "Classes/UI/UIMessage/PenDrawToolView.h"
#include "Classes/UI/UIMessage/PenDrawToolViewMenuView.h"
#include "Classes/UI/UIMessage/PenDrawToolViewMenuViewSliderView.h"
#include "Classes/UI/UIMessage/UIColorSelectBar.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Classes/UI/UIMessage/YmPaintBoard.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "tests/Classes/UI/UIMessage/PenBoardFixture.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace ut = pf::ui::testing;
using pf::gfx::Point;

// Keeps a copy of each dictionary the screen hands over, so a test can count the deliveries and
// read the payload afterwards. Both callers below record through it.
struct Drawings {
    void heard(const pf::Dict& d) { drawings.push_back(d); }
    std::vector<pf::Dict> drawings;
};

class OtherCaller : public pf::ui::ViewController, public NvPenDrawViewControllerDelegate, public Drawings {
public:
    void didPenDrawViewControllerFinishDraw(NvPenDrawViewController&, const pf::Dict& d) override { heard(d); }
};

// Gets the delegate interface through the chat screen. Overriding the method here means the
// drawing is recorded and not handled by the chat.
class ChatCaller : public VellChatViewController, public Drawings {
public:
    void didPenDrawViewControllerFinishDraw(NvPenDrawViewController&, const pf::Dict& d) override { heard(d); }
};

class NvPenDrawViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        window = ut::makeScreen();
    }
    // The caller is put on screen before it presents, and the delegate is set before the
    // presentation because the confirm button's wording depends on who the caller is. A template,
    // because the one pointer has to serve both as a view controller and as the delegate. Call it
    // before board(), draw() or slideTo(), which dereference screen.
    template <class Caller>
    void open(const std::shared_ptr<Caller>& caller) {
        window->setRootViewController(caller);
        ut::runUntilIdle();
        screen = std::make_shared<NvPenDrawViewController>();
        screen->setCustomDelegate(caller);
        caller->presentModalViewControllerAnimated(NvNavigationController::withRootViewController(screen), false);
        ut::runUntilIdle();
    }
    YmPaintBoard& board() const { return *screen->penDrawView()->paintBoard(); }
    void draw(std::initializer_list<Point> points) { penboard::fingerStroke(window, board(), points); }
    bool confirmEnabled() const { return screen->navigationItem()->rightBarButtonItem()->isEnabled(); }
    // The value is a fraction of the slider's width, so 0.7 touches seven tenths along it. The
    // point is converted because the finger works in window coordinates. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    void slideTo(double value) {
        auto slider = screen->toolView()->penDrawToolViewMenuView()->slider();
        ASSERT_TRUE(slider);
        chatbars::Finger finger(window);
        const Point p = slider->convertPointToView({value * slider->bounds().width(), 10}, window.get());
        finger.down(p);
        finger.up(p);
    }

    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<NvPenDrawViewController> screen;
};

TEST_F(NvPenDrawViewControllerTest, ConfirmHandsTheStrokesTheScaledPictureAndTheBoardSize) {
    auto caller = std::make_shared<OtherCaller>();
    open(caller);
    EXPECT_EQ(screen->title(), "涂鸦");
    EXPECT_TRUE(ut::findViewByText("下一步"));
    EXPECT_EQ(board().frame(), (pf::gfx::Rect{9.5, 47, 301, 297}));
    draw({{20, 20}, {150, 150}, {280, 40}});
    draw({{30, 250}, {200, 260}});
    screen->sendPenDrawMessageButtonPressed();
    ASSERT_EQ(caller->drawings.size(), 1u);
    const pf::Dict& d = caller->drawings[0];
    EXPECT_EQ(d["size"]["width"].toInt(), 301);
    EXPECT_EQ(d["size"]["height"].toInt(), 297);
    const auto picture = d["image"].object<PenDrawPicture>();
    ASSERT_TRUE(picture && picture->image);
    // Scaled to a width of 200 points: 297 * 200 / 301 = 197.3, cut to 197. At two pixels per
    // point that gives 400 by 394.
    EXPECT_EQ(picture->image->size(), (pf::gfx::Size{200, 197}));
    EXPECT_EQ(picture->image->pixelWidth(), 400);
    EXPECT_EQ(picture->image->pixelHeight(), 394);
    // Red ink on white: the middle of the first stroke, and white where nothing was drawn.
    const double k = 400.0 / 301;
    // (85, 85) is halfway from (20, 20) to (150, 150), and with k = 1.329 it falls on pixel 112.
    // The ink is matched loosely because scaling can blend it, while the untouched spot must be
    // exactly white.
    EXPECT_TRUE(penboard::nearColour(picture->image->pixelARGB(int(85 * k), int(85 * k)), 0xFF0849));
    EXPECT_EQ(picture->image->pixelARGB(int(250 * k), int(200 * k)), 0xFFFFFFFFu);
    const auto lines = d["lines"].object<PenDrawLines>();
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->strokes.size(), 2u);
    const std::vector<double>& xy = lines->strokes[1].coords;
    // The list is flat, x then y, so six values mean at least three points from a stroke given by
    // two. What lies between depends on how the finger's path is sampled, so fixed numbers are
    // expected just for the two ends.
    ASSERT_GE(xy.size(), 6u);
    EXPECT_EQ((std::vector<double>(xy.begin(), xy.begin() + 2)), (std::vector<double>{30, 250}));
    EXPECT_EQ((std::vector<double>(xy.end() - 2, xy.end())), (std::vector<double>{200, 260}));
    EXPECT_EQ(lines->strokes[1].coords, YmPaintBoard::strokesWithLines(board().lines())[1].coords);
    EXPECT_EQ(lines->strokes[0].penSize, 4);
    // Red, green, blue and alpha from 0 to 1: 8 / 255 and 73 / 255 are 0x08 and 0x49, the same
    // 0xFF0849 looked for in the picture.
    EXPECT_EQ(lines->strokes[0].color, (std::vector<double>{1, 8 / 255.0, 73 / 255.0, 1}));
}

TEST_F(NvPenDrawViewControllerTest, TheConfirmButtonFollowsTheStrokesAndSaysDoneToTheChat) {
    auto chat = std::make_shared<ChatCaller>();
    open(chat);
    EXPECT_TRUE(ut::findViewByText("完成"));
    EXPECT_FALSE(confirmEnabled());
    draw({{20, 20}, {60, 60}});
    EXPECT_TRUE(confirmEnabled());
    screen->clearButtonPressed();
    EXPECT_FALSE(confirmEnabled());
    // Two strokes, so that the first roll-back leaves one and must keep the button enabled, and
    // the second empties the board.
    draw({{20, 20}, {60, 60}});
    draw({{100, 20}, {160, 60}});
    ut::tap(*screen->penDrawView()->rollBackButton());
    EXPECT_TRUE(confirmEnabled());
    ut::tap(*screen->penDrawView()->rollBackButton());
    EXPECT_FALSE(confirmEnabled());
    EXPECT_TRUE(board().lines().empty());
}

TEST_F(NvPenDrawViewControllerTest, AnEmptyDrawingIsRefusedWithAnAlertAndHandsNothing) {
    auto caller = std::make_shared<OtherCaller>();
    open(caller);
    // Called directly because the button is disabled while the board is empty, as the chat test
    // above shows, so a tap would not get this far.
    screen->sendPenDrawMessageButtonPressed();
    ut::runUntilIdle();
    EXPECT_TRUE(ut::findViewByText("涂鸦内容为空或者非法"));
    EXPECT_TRUE(ut::answerAlert("了解"));
    EXPECT_TRUE(caller->drawings.empty());
}

TEST_F(NvPenDrawViewControllerTest, ThePenToolOpensAtTheWidthAndTheSliderSnapsToThreeWidths) {
    open(std::make_shared<OtherCaller>());
    const auto& tool = screen->toolView();
    EXPECT_TRUE(tool->isHidden());
    // Set on the board and not through the tool, so the slider can reach 1 only by reading the
    // board's width as it opens.
    board().setStrokeWidth(15);
    ut::tap(*screen->penDrawView()->penToolButton());
    ut::runUntilIdle();
    EXPECT_FALSE(tool->isHidden());
    EXPECT_DOUBLE_EQ(tool->penDrawToolViewMenuView()->slider()->value(), 1);
    const struct {
        double at, snapped;
        int width;
    } cases[] = {{0.5, 0.5, 8}, {0.7, 1, 15}, {0.2, 0, 4}};
    for (const auto& c : cases) {
        // 0.7 is nearer to 0.5 than to 1 and still snaps to 1, so the snap is not plain rounding
        // to the closest stop. Each case also moves the slider away from where the previous one
        // left it.
        slideTo(c.at);
        EXPECT_DOUBLE_EQ(tool->penDrawToolViewMenuView()->slider()->value(), c.snapped) << c.at;
        EXPECT_EQ(board().StrokeWidth(), c.width) << c.at;
    }
    screen->penDrawToolViewCancelButtonPressed();
    EXPECT_TRUE(tool->isHidden());
    ut::tap(*screen->penDrawView()->penToolButton());
    ut::runUntilIdle();
    EXPECT_DOUBLE_EQ(tool->penDrawToolViewMenuView()->slider()->value(), 0);
}

TEST_F(NvPenDrawViewControllerTest, TheEraserThenThePenRestoresTheBarsColourAndARelayoutKeepsIt) {
    open(std::make_shared<OtherCaller>());
    const auto& bar = screen->penDrawView()->colorSelectBar();
    EXPECT_EQ(bar->curIndex(), 1);
    EXPECT_EQ(board().penColor(), UIColorSelectBar::paletteColor(1));
    bar->setSelect(4);
    ut::tap(*screen->penDrawView()->penToolButton());
    ut::runUntilIdle();
    auto& menu = *screen->toolView()->penDrawToolViewMenuView();
    ut::tap(*menu.viewWithTag(PenDrawToolViewMenuView::kEraserTag));
    // Erasing is expressed as a pen colour of zero alpha. The bar is locked meanwhile but keeps
    // its selection, which is where the pen gets colour 4 back from.
    EXPECT_DOUBLE_EQ(board().penColor().alpha(), 0);
    EXPECT_FALSE(bar->isUserInteractionEnabled());
    ut::tap(*menu.viewWithTag(PenDrawToolViewMenuView::kPenTag));
    EXPECT_EQ(board().penColor(), UIColorSelectBar::paletteColor(4));
    EXPECT_TRUE(bar->isUserInteractionEnabled());
    // Marks the view and then lays it out at once. A layout that selected the starting colour
    // again would bring back index 1.
    screen->penDrawView()->setNeedsLayout();
    screen->penDrawView()->layoutIfNeeded();
    EXPECT_EQ(board().penColor(), UIColorSelectBar::paletteColor(4));
}

TEST_F(NvPenDrawViewControllerTest, ScreenshotOfThreeColoursWithAnErasedStripe) {
    open(std::make_shared<OtherCaller>());
    const auto& bar = screen->penDrawView()->colorSelectBar();
    board().setStrokeWidth(8);
    draw({{30, 60}, {150, 40}, {270, 60}});  // red
    bar->setSelect(5);
    draw({{30, 150}, {150, 130}, {270, 150}});  // blue
    bar->setSelect(4);
    draw({{30, 240}, {150, 220}, {270, 240}});  // green
    // Switches to erasing through the menu's callback, so the tool does not have to be opened over
    // the board that is about to be photographed.
    screen->penDrawToolViewMenuViewDidChangeValueWithSegmentedControlIndex(*screen->toolView()->penDrawToolViewMenuView(),
                                                                           1, 1);
    draw({{150, 10}, {150, 290}});  // erased down the middle
    ut::runUntilIdle();
    const std::string path = testsupport::homePath() + "/pen-drawing.png";
    ASSERT_TRUE(ut::saveScreenshot(path));
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS")) ut::saveScreenshot(std::string(dir) + "/pen-drawing.png");
    const auto file = pf::gfx::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(file);
    const auto shot = pf::gfx::Image::imageWithImageScaleOrientation(*file, 2, pf::gfx::ImageOrientation::Up);
    // Only the origin is converted. Width and height pass unchanged, which holds as long as the
    // board is merely offset in the window and not scaled.
    const auto inWindow = [&](double x, double y, double w, double h) {
        const Point o = board().convertPointToView({x, y}, window.get());
        return pf::gfx::Rect{o.x, o.y, w, h};
    };
    // The red line falls from (30, 60) to (150, 40), so between x 60 and 90 it runs at about y 55
    // to 50, within this box. The other two colours lie 90 and 180 points lower.
    EXPECT_GT(testsupport::pixelsNear(*shot, inWindow(60, 50, 30, 20), 0xFF0849), 20);
    EXPECT_GT(testsupport::pixelsNear(*shot, inWindow(60, 140, 30, 20), 0x0296FF), 20);
    EXPECT_GT(testsupport::pixelsNear(*shot, inWindow(60, 230, 30, 20), 0x02CF15), 20);
    // Where the eraser went only the drawing background shows.
    for (double y : {40.0, 130.0, 220.0}) {
        // The box spans x 148 to 152. An eraser 8 wide centred on 150 covers 146 to 154, which
        // leaves 2 points on each side for soft edges.
        EXPECT_EQ(testsupport::pixelsNear(*shot, inWindow(148, y, 4, 20), 0xFF0849), 0) << y;
        EXPECT_EQ(testsupport::pixelsNear(*shot, inWindow(148, y, 4, 20), 0x0296FF), 0) << y;
        EXPECT_EQ(testsupport::pixelsNear(*shot, inWindow(148, y, 4, 20), 0x02CF15), 0) << y;
        EXPECT_GT(testsupport::pixelsNear(*shot, inWindow(148, y, 4, 20), 0xFBFAF4), 60) << y;
    }
}

}  // namespace
