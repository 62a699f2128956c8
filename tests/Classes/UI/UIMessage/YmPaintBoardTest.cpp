// The paint board: the stroke list, taps, smoothing, undo, widths, the widened view, the ink
// box, the eraser, a board without a paint context, and both captures.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/Kernel/Chat/PenDrawItem.h"
#include "Classes/Kernel/Chat/PenDrawPathItem.h"
#include "Classes/Kernel/Chat/YmColor.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/UI/UIMessage/YmPaintBoard.h"
#include "Classes/UI/UIMessage/YmPaintBoardDelegate.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/PaintContext.h"
#include "tests/Classes/UI/UIMessage/PenBoardFixture.h"

namespace {

using pf::gfx::Point;
using pf::gfx::Rect;
using penboard::inkAt;
using penboard::inkPixels;
namespace ut = pf::ui::testing;

const pf::gfx::Color kRed = pf::gfx::Color::colorWithRGB255(255, 8, 73);

pf::gfx::Color strokeColour(int k) {
    return k % 2 ? kRed : pf::gfx::Color::colorWithRGB255(2, 150, 255);
}

class Starts : public YmPaintBoardDelegate {
public:
    void didYmPaintBoardStartPaint(YmPaintBoard&) override { ++count; }
    int count = 0;
};

class YmPaintBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        screen = ut::makeScreen();
        make({10, 20, 300, 200});
    }
    void TearDown() override { pf::gfx::PaintContext::setCreationFailsForTesting(false); }
    void make(const Rect& frame) {
        if (board) board->removeFromSuperview();
        board = std::make_shared<YmPaintBoard>(frame);
        board->setPaintDelegate(starts);
        screen->addSubview(board);
        ut::runUntilIdle();
    }
    void stroke(std::initializer_list<Point> points) { penboard::stroke(screen, *board, points); }
    // The recorded points of stroke k.
    std::vector<int64_t> points(size_t k) const {
        std::vector<int64_t> out;
        for (const auto& v : board->lines()[2 * k + 1].asArray()) out.push_back(v.asInt());
        return out;
    }

    std::shared_ptr<pf::ui::Window> screen;
    std::shared_ptr<YmPaintBoard> board;
    std::shared_ptr<Starts> starts = std::make_shared<Starts>();
};

TEST_F(YmPaintBoardTest, TheStrokeListAlternatesPenAndTruncatedPoints) {
    board->setPenColor(kRed);
    board->setStrokeWidth(8);
    stroke({{20.7, 30.2}, {40.9, 30.5}, {60.1, 50.99}});
    board->setPenColor(pf::gfx::Color::blackColor());
    board->setStrokeWidth(4);
    stroke({{100, 100}, {120, 110}});
    ASSERT_EQ(board->lines().size(), 4u);
    const auto first = board->lines()[0].object<YmColor>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pensize(), 8);
    EXPECT_EQ(first->penColor, kRed);
    // Touch down, each move and the lift (here where the last move was).
    EXPECT_EQ(points(0), (std::vector<int64_t>{20, 30, 40, 30, 60, 50, 60, 50}));
    EXPECT_EQ(board->lines()[2].object<YmColor>()->pensize(), 4);
    EXPECT_EQ(points(1), (std::vector<int64_t>{100, 100, 120, 110, 120, 110}));
    EXPECT_EQ(starts->count, 2);
    EXPECT_GT(inkAt(*board, {40, 30}), 200);
}

TEST_F(YmPaintBoardTest, ATapLeavesOneDotAndTwoEqualPoints) {
    stroke({{150, 100}});
    EXPECT_EQ(points(0), (std::vector<int64_t>{150, 100, 150, 100}));
    EXPECT_GT(inkAt(*board, {150, 100}), 200);
    EXPECT_EQ(inkAt(*board, {150, 108}), 0);
    // A point of 2 x 4 x 1.3 pixels: about 10 x 10 of them.
    EXPECT_GT(inkPixels(*board), 40);
    EXPECT_LT(inkPixels(*board), 130);
}

TEST_F(YmPaintBoardTest, SegmentsChainIntoCubicCurvesOfOneStepPerThreePixels) {
    board->renderBezierLineFromPointToPointWithFlush({0, 0}, {30, 0}, true);
    auto c = board->controlPoints();
    EXPECT_EQ(c[0], (Point{0, 0}));
    EXPECT_EQ(c[1], (Point{30, 0}));
    EXPECT_EQ(c[2], (Point{30, 0}));
    EXPECT_EQ(c[3], (Point{60, 0}));
    EXPECT_EQ(board->lastSegmentSteps(), 20);  // 60 pixels
    // Continuing from the end: the curve keeps its direction.
    board->renderBezierLineFromPointToPointWithFlush({30, 0}, {30, 20}, true);
    c = board->controlPoints();
    EXPECT_EQ(c[0], (Point{60, 0}));
    EXPECT_EQ(c[1], (Point{75, 0}));
    EXPECT_DOUBLE_EQ(c[2].x, 0.7 * 60 + 0.15 * (60 + 75));
    EXPECT_DOUBLE_EQ(c[2].y, 0.7 * 40);
    EXPECT_EQ(c[3], (Point{60, 40}));
    EXPECT_EQ(board->lastSegmentSteps(), 14);  // ceil(40 / 3)
    // Starting elsewhere breaks the chain: a straight segment again.
    board->renderBezierLineFromPointToPointWithFlush({100, 100}, {101, 100}, true);
    c = board->controlPoints();
    EXPECT_EQ(c[1], (Point{201, 200}));
    EXPECT_EQ(board->lastSegmentSteps(), 1);
}

TEST_F(YmPaintBoardTest, UndoRedrawsTheRestAndDoesNothingWhenEmpty) {
    board->eraseLastPolyLine();
    EXPECT_TRUE(board->lines().empty());
    stroke({{30, 30}, {80, 30}});
    stroke({{30, 150}, {80, 150}});
    board->eraseLastPolyLine();
    EXPECT_EQ(board->lines().size(), 2u);
    EXPECT_GT(inkAt(*board, {50, 30}), 200);
    EXPECT_EQ(inkAt(*board, {50, 150}), 0);
    board->eraseLastPolyLine();
    EXPECT_TRUE(board->lines().empty());
    EXPECT_EQ(inkPixels(*board), 0);
}

// Undo redraws from the surface kept before every 32nd stroke: the same pixels as a board
// that only ever drew the strokes left, on either side of a kept surface.
TEST_F(YmPaintBoardTest, UndoFromAKeptSurfaceMatchesDrawingTheRestAfresh) {
    const auto drawStrokes = [&](YmPaintBoard& b, int count) {
        for (int k = 0; k < count; ++k) {
            b.setPenColor(k % 3 == 2 ? pf::gfx::Color::clearColor() : strokeColour(k));
            const double x = 10 + (k * 23) % 260, y = 10 + (k * 37) % 170;
            penboard::stroke(screen, b, {{x, y}, {x + 12, y + 5}, {x + 20, y + 14}});
        }
    };
    const auto pixels = [](const YmPaintBoard& b) {
        const auto shot = b.snapshot();
        return shot ? shot->pngData() : pf::Data{};
    };
    drawStrokes(*board, 40);
    EXPECT_EQ(board->checkpointCount(), 1u);
    for (int i = 0; i < 5; ++i) board->eraseLastPolyLine();
    auto twin = std::make_shared<YmPaintBoard>(Rect{10, 20, 300, 200});
    screen->addSubview(twin);
    ut::runUntilIdle();
    drawStrokes(*twin, 35);
    EXPECT_EQ(pixels(*board), pixels(*twin));
    for (int i = 0; i < 10; ++i) board->eraseLastPolyLine();  // past the kept surface
    EXPECT_EQ(board->checkpointCount(), 0u);
    twin->clearView();
    drawStrokes(*twin, 25);
    EXPECT_EQ(pixels(*board), pixels(*twin));
}

TEST_F(YmPaintBoardTest, AWidthBelowOneKeepsTheWidth) {
    board->setStrokeWidth(0);
    EXPECT_EQ(board->StrokeWidth(), 4);
    board->setStrokeWidth(15);
    board->setStrokeWidth(-3);
    EXPECT_EQ(board->StrokeWidth(), 15);
}

TEST_F(YmPaintBoardTest, TheViewIsWidenedToFortiesWhileFrameAndCapturesKeepTheAskedSize) {
    EXPECT_EQ(board->frame(), (Rect{10, 20, 300, 200}));
    EXPECT_EQ(board->View::frame(), (Rect{10, 20, 320, 200}));
    EXPECT_EQ(board->surface().width(), 640);
    EXPECT_EQ(board->surface().height(), 400);
    const auto shot = board->snapshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->pixelWidth(), 600);
    EXPECT_EQ(shot->size(), (pf::gfx::Size{300, 200}));
    stroke({{20, 20}, {60, 60}});
    pf::Data packed;
    ASSERT_TRUE(board->saveView(packed));
    std::vector<std::shared_ptr<PenDrawItem>> items;
    std::vector<pf::Data> glyphs;
    ASSERT_EQ(ZrProtocolEngine::genPenDrawMsgWithDataOutArray(packed, items, glyphs), 2);
    EXPECT_EQ(items[0]->width, 300);
    // GL's y runs up from the board's own (not the widened view's) bottom.
    EXPECT_GT(inkAt(*board, {40, 40}), 200);
}

TEST_F(YmPaintBoardTest, TheInkBoxGrowsWithMovesAndLiftsOnly) {
    stroke({{50, 50}, {60, 70}});
    EXPECT_EQ(board->lefttopTouch(), (Point{50, 50}));
    EXPECT_EQ(board->rightbottomTouch(), (Point{60, 70}));
    // A later stroke's touch down outside the box does not widen it; its moves do.
    stroke({{10, 10}, {55, 55}});
    EXPECT_EQ(board->lefttopTouch(), (Point{50, 50}));
    EXPECT_EQ(board->rightbottomTouch(), (Point{60, 70}));
    stroke({{200, 190}, {250, 180}});
    EXPECT_EQ(board->rightbottomTouch(), (Point{250, 180}));
    board->clearView();
    EXPECT_EQ(board->lefttopTouch(), (Point{}));
    EXPECT_EQ(board->rightbottomTouch(), (Point{}));
}

TEST_F(YmPaintBoardTest, TheEraserIsRecordedTransparentAndUndoReplaysItAsErasing) {
    board->setPenColor(kRed);
    board->setStrokeWidth(8);
    stroke({{20, 100}, {280, 100}});
    board->setPenColor(pf::gfx::Color::clearColor());
    board->setStrokeWidth(15);
    stroke({{150, 20}, {150, 180}});
    board->setPenColor(kRed);
    stroke({{20, 20}, {60, 20}});
    EXPECT_EQ(inkAt(*board, {150, 100}), 0);
    EXPECT_DOUBLE_EQ(board->lines()[2].object<YmColor>()->penColor.alpha(), 0);
    board->eraseLastPolyLine();
    EXPECT_EQ(inkAt(*board, {150, 100}), 0);
    EXPECT_GT(inkAt(*board, {40, 100}), 200);
    EXPECT_EQ(inkAt(*board, {40, 20}), 0);
    // The pen is put back after the redraw: the next stroke paints.
    stroke({{200, 150}, {260, 150}});
    EXPECT_GT(inkAt(*board, {230, 150}), 200);
}

TEST_F(YmPaintBoardTest, WithoutAPaintContextNothingIsDrawnAndNothingFails) {
    pf::gfx::PaintContext::setCreationFailsForTesting(true);
    make({0, 0, 294, 200});
    EXPECT_FALSE(board->hasContext());
    stroke({{20, 20}, {60, 60}});
    EXPECT_EQ(board->lines().size(), 2u);
    board->eraseLastPolyLine();
    stroke({{20, 20}, {60, 60}});
    pf::Data data{1, 2};
    EXPECT_FALSE(board->saveView(data));
    board->setM_bwrite(true);
    board->setM_width(40);
    EXPECT_FALSE(board->saveView(data));
    EXPECT_EQ(data, (pf::Data{1, 2}));
    board->clearView();
}

TEST_F(YmPaintBoardTest, ABoardWithoutAreaCapturesNothing) {
    make({0, 0, 0, 200});
    chatbars::Finger finger(screen);
    finger.down({0, 50});
    finger.move({0, 60});
    finger.up({0, 60});
    pf::Data data;
    EXPECT_FALSE(board->saveView(data));
    board->setM_bwrite(true);
    board->setM_width(40);
    EXPECT_FALSE(board->saveView(data));
    EXPECT_TRUE(data.empty());
}

// ---- glyph capture ----

class GlyphCaptureTest : public YmPaintBoardTest {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        screen = ut::makeScreen();
        make({0, 0, 294, 200});
        board->setM_width(40);
        board->setM_bwrite(true);
        board->setPenColor(kRed);
    }
    // Ink bits of the record by glyph pixel (x, y), rows from the top.
    static bool bit(const pf::Data& r, int x, int y) {
        const int n = y * 40 + x;
        return (r[6 + size_t(n / 8)] >> (n % 8)) & 1;
    }
    static Rect inkBounds(const pf::Data& r, int* count) {
        int minX = 40, minY = 40, maxX = -1, maxY = -1;
        *count = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (bit(r, x, y)) {
                    ++*count;
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        return {double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)};
    }
};

TEST_F(GlyphCaptureTest, TheRecordIs206BytesWithThePenAndNoBreaks) {
    stroke({{40, 40}, {250, 40}, {250, 160}, {40, 160}});
    pf::Data record;
    const auto glyph = board->saveView(record);
    ASSERT_TRUE(glyph);
    ASSERT_EQ(record.size(), 206u);
    EXPECT_EQ((pf::Data(record.begin(), record.begin() + 6)), (pf::Data{40, 40, 255, 8, 73, 0}));
    EXPECT_EQ(glyph->pixelWidth(), 40);
    int count = 0;
    const Rect ink = inkBounds(record, &count);
    // The ink box fills the glyph one way and is centred the other.
    EXPECT_LE(ink.minX(), 1);
    EXPECT_GE(ink.maxX(), 39);
    EXPECT_NEAR(ink.minY() + ink.maxY(), 40, 3);
    // The top stroke is the top of the glyph.
    EXPECT_TRUE(bit(record, 20, int(ink.minY())) || bit(record, 20, int(ink.minY()) + 1));
    EXPECT_FALSE(bit(record, 20, 20));
}

TEST_F(GlyphCaptureTest, ACommaInTheLowerLeftQuadrantStaysASmallMarkThere) {
    stroke({{30, 160}, {33, 166}, {30, 172}});
    pf::Data record;
    ASSERT_TRUE(board->saveView(record));
    int count = 0;
    const Rect ink = inkBounds(record, &count);
    EXPECT_GT(count, 0);
    EXPECT_LT(ink.maxX(), 12);
    EXPECT_GT(ink.minY(), 24);
    EXPECT_LT(ink.width(), 6);
    EXPECT_LT(ink.height(), 6);
}

TEST_F(GlyphCaptureTest, SmallInkAcrossTheMiddleBecomesAMarkOfAtMostTenPixelsAtItsPlace) {
    stroke({{140, 95}, {148, 103}});
    pf::Data record;
    ASSERT_TRUE(board->saveView(record));
    int count = 0;
    const Rect ink = inkBounds(record, &count);
    EXPECT_LE(ink.width(), 10);
    EXPECT_LE(ink.height(), 10);
    // Its crop starts 2 points before the box: at 40 x 138 / 294 and 40 x 93 / 200.
    EXPECT_NEAR(ink.minX(), 40.0 * 138 / 294, 2);
    EXPECT_NEAR(ink.minY(), 40.0 * 93 / 200, 2);
}

TEST_F(GlyphCaptureTest, WhitePixelsAreNoInkAndTurnOpaqueOrClearByTheBackgroundMode) {
    // The palette's white: its opaque core is white, not ink.
    board->setPenColor(pf::gfx::Color::colorWithRGB255(250, 250, 250));
    board->setStrokeWidth(15);
    for (double y = 80; y <= 120; y += 8) stroke({{60, y}, {234, y}});
    pf::Data white;
    const auto onWhite = board->saveView(white);
    board->setM_bAlpha(true);
    pf::Data clear;
    const auto onClear = board->saveView(clear);
    ASSERT_TRUE(onWhite && onClear);
    EXPECT_EQ(white, clear);
    const int core = 20;
    EXPECT_FALSE(bit(white, 20, core));
    EXPECT_EQ(onWhite->pixelARGB(20, core), 0xFFFFFFFFu);
    EXPECT_EQ(onClear->pixelARGB(20, core) >> 24, 0u);
    // Untouched pixels are neither ink nor white on a white background: they stay clear.
    EXPECT_EQ(onWhite->pixelARGB(20, 0) >> 24, 0u);
}

TEST_F(GlyphCaptureTest, InkIsRepaintedInThePensExactColourOnWhite) {
    stroke({{40, 40}, {250, 160}});
    pf::Data record;
    const auto glyph = board->saveView(record);
    ASSERT_TRUE(glyph);
    int inkPixelsSeen = 0;
    for (int n = 0; n < 1600; ++n)
        if (bit(record, n % 40, n / 40)) {
            EXPECT_EQ(glyph->pixelARGB(n % 40, n / 40), 0xFFFF0849u) << n;
            ++inkPixelsSeen;
        }
    EXPECT_GT(inkPixelsSeen, 20);
}

TEST_F(GlyphCaptureTest, NothingDrawnGivesNullAndLeavesTheDataAlone) {
    pf::Data data{9};
    EXPECT_FALSE(board->saveView(data));
    stroke({{40, 40}, {80, 80}});
    board->clearView();
    EXPECT_FALSE(board->saveView(data));
    EXPECT_EQ(data, pf::Data{9});
}

TEST_F(GlyphCaptureTest, ALiftArmsTheCommitTimerAndANewTouchStopsIt) {
    stroke({{40, 40}, {80, 80}});
    EXPECT_TRUE(board->isCommitPending());
    ut::advance(0.5);
    chatbars::Finger finger(screen);
    finger.down({100, 100});
    EXPECT_FALSE(board->isCommitPending());
    finger.up({100, 100});
    EXPECT_TRUE(board->isCommitPending());
    board->setM_bwrite(false);
    stroke({{40, 40}, {80, 80}});
    EXPECT_FALSE(board->isCommitPending());
}

// ---- drawing capture ----

TEST_F(YmPaintBoardTest, TheDrawingPacksTheStrokesAndPaintsThemOverTheBackground) {
    make({0, 0, 300.8, 200.6});
    board->setPenColor(kRed);
    board->setStrokeWidth(8);
    stroke({{20, 20}, {100, 20}, {100, 90}});
    board->setPenColor(pf::gfx::Color::clearColor());
    board->setStrokeWidth(15);
    stroke({{60, 5}, {60, 40}});
    pf::gfx::ImageContext::begin({320, 250}, true, 1.0);
    pf::gfx::Context::current()->setFillColor(pf::gfx::Color::blueColor());
    pf::gfx::Context::current()->fillRect({0, 0, 320, 250});
    board->setBackgroundImage(pf::gfx::ImageContext::currentImage());
    pf::gfx::ImageContext::end();

    pf::Data packed;
    const auto picture = board->saveView(packed);
    ASSERT_TRUE(picture);
    std::vector<std::shared_ptr<PenDrawItem>> items;
    std::vector<pf::Data> glyphs;
    ASSERT_EQ(ZrProtocolEngine::genPenDrawMsgWithDataOutArray(packed, items, glyphs), 2);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->width, 300);
    EXPECT_EQ(items[0]->height, 200);
    ASSERT_EQ(items[0]->penDrawPathItems.size(), 2u);
    const auto& red = *items[0]->penDrawPathItems[0];
    EXPECT_EQ(red.penSize, 8);
    EXPECT_NEAR(red.penColor.red(), 1.0, 1e-3);
    EXPECT_NEAR(red.penColor.green(), 8 / 255.0, 1e-3);
    ASSERT_EQ(red.penDrawPathPoints.size(), 4u);
    EXPECT_EQ(red.penDrawPathPoints[1], (Point{100, 20}));
    EXPECT_EQ(items[0]->penDrawPathItems[1]->penSize, 15);
    EXPECT_NEAR(items[0]->penDrawPathItems[1]->penColor.alpha(), 0, 1e-3);
    // The board's strokes are what the screen hands on.
    const auto strokes = YmPaintBoard::strokesWithLines(board->lines());
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].coords, (std::vector<double>{20, 20, 100, 20, 100, 90, 100, 90}));
    EXPECT_EQ(strokes[0].color.size(), 4u);

    // Picture: the larger of board and background, the board centred over the background.
    EXPECT_EQ(picture->size(), (pf::gfx::Size{320, 250}));
    EXPECT_EQ(picture->pixelARGB(2, 2), 0xFF0000FFu);  // background
    const double ox = (320 - 300) / 2.0, oy = (250 - 200) / 2.0;
    EXPECT_TRUE(penboard::nearColour(picture->pixelARGB(int(ox + 40), int(oy + 20)), 0xFF0849));  // ink
    EXPECT_EQ(picture->pixelARGB(int(ox + 200), int(oy + 150)), 0xFF0000FFu);        // no ink, clear board
    EXPECT_EQ(picture->pixelARGB(int(ox + 60), int(oy + 20)), 0xFF0000FFu);          // erased
}

}  // namespace
