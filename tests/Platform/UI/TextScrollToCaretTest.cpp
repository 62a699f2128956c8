// Long texts keep the caret in view: a one-line field scrolls its text sideways and back, a
// multi-line view scrolls to the caret's line, also as lines wrap, shrink and the caret moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
using pf::gfx::Font;
using pf::gfx::Rect;
namespace t = pf::ui::testing;

namespace {

class TextScrollToCaretTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        screen = t::makeScreen();
    }
    std::shared_ptr<TextField> field(TextBorderStyle border = TextBorderStyle::RoundedRect) {
        auto f = std::make_shared<TextField>(Rect(20, 60, 200, 31));
        f->setFont(Font::fontWithNameSize("Helvetica", 16));
        f->setBorderStyle(border);
        screen->addSubview(f);
        return f;
    }
    // The caret's x in the field's bounds, where the field draws it.
    static double caretX(const TextField& f) {
        const auto font = f.font();
        const std::string before = pf::Text::utf16Substring(f.shownText(), 0, size_t(f.selectedRange().location));
        return f.textRectForBounds(f.bounds()).x() + pf::gfx::StringDrawing::sizeWithFont(before, *font).width -
               f.textScrollOffset();
    }
    static double textWidth(const TextField& f) {
        return pf::gfx::StringDrawing::sizeWithFont(f.shownText(), *f.font()).width;
    }
    std::shared_ptr<pf::ui::Window> screen;
};

TEST_F(TextScrollToCaretTest, AOneLineFieldFollowsTheCaretAndComesBack) {
    for (const auto border : {TextBorderStyle::RoundedRect, TextBorderStyle::None}) {
        SCOPED_TRACE(int(border));
        auto f = field(border);
        f->becomeFirstResponder();
        const Rect area = f->textRectForBounds(f->bounds());
        t::typeText("短");
        EXPECT_EQ(f->textScrollOffset(), 0);  // a text that fits does not move
        for (int i = 0; i < 30; ++i) {
            t::typeText(i % 2 ? "字" : "w");
            // The caret, after the text just typed, stays inside the field.
            EXPECT_LE(caretX(*f), area.maxX());
            EXPECT_GE(caretX(*f), area.x());
        }
        EXPECT_GT(f->textScrollOffset(), textWidth(*f) - area.width() - 1);
        // Deleting brings the text back so that its end meets the field's right side.
        for (int i = 0; i < 10; ++i) t::pressKey("Backspace");
        EXPECT_NEAR(f->textScrollOffset(), std::max(0.0, textWidth(*f) + 2 - area.width()), 0.01);
        // The caret moved left past the shown part pulls the text right; home shows the start.
        const double atEnd = f->textScrollOffset();
        for (int i = 0; i < 3; ++i) t::pressKey("Left");
        EXPECT_EQ(f->textScrollOffset(), atEnd);  // still in view: nothing moves
        f->setSelectedRange({0, 0});
        EXPECT_EQ(f->textScrollOffset(), 0);
        EXPECT_EQ(caretX(*f), area.x());
        f->setSelectedRange({int64_t(pf::Text::utf16Length(f->text())), 0});
        EXPECT_LE(caretX(*f), area.maxX());
        // Leaving the field shows the text from its start again.
        f->resignFirstResponder();
        EXPECT_EQ(f->textScrollOffset(), 0);
        f->removeFromSuperview();
    }
}

TEST_F(TextScrollToCaretTest, ScreenshotOfALongFieldShowsTheTextBeingTyped) {
    auto f = field();
    f->becomeFirstResponder();
    t::typeText("北京市朝阳区建国路八十八号现代城五号楼");
    t::typeText("WXYZ");
    t::runUntilIdle();
    const std::string path = testsupport::homePath() + "/long-text-field.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* keep = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(keep) + "/long-text-field.png",
                                   std::filesystem::copy_options::overwrite_existing);
    auto shot = Renderer::renderScreen();
    // The caret (blue) near the field's right end, with ink of the last letters just left of it.
    const Rect area = f->convertRectToView(f->textRectForBounds(f->bounds()), nullptr);
    EXPECT_GT(testsupport::pixelsNear(*shot, Rect(area.maxX() - 6, area.y(), 6, area.height()), 0x426BF2), 10);
    EXPECT_GT(testsupport::pixelsNear(*shot, Rect(area.maxX() - 40, area.y(), 34, area.height()), 0x000000), 20);
}

TEST_F(TextScrollToCaretTest, AMultiLineViewScrollsToTheCaretsLine) {
    auto v = std::make_shared<TextView>(Rect(0, 0, 200, 60));
    v->setFont(Font::fontWithNameSize("Helvetica", 16));
    screen->addSubview(v);
    v->becomeFirstResponder();
    const auto caretInView = [&] {
        const Rect c = v->caretRectForIndex(v->selectedRange().location);
        return c.y() >= v->contentOffset().y && c.maxY() <= v->contentOffset().y + v->bounds().height();
    };
    // Words that wrap, typed one by one: every new line comes into view.
    for (int i = 0; i < 40; ++i) {
        t::typeText(i % 3 ? "字 " : "word ");
        ASSERT_TRUE(caretInView()) << i;
    }
    EXPECT_GT(v->contentOffset().y, 0);
    // Home: the first line.
    v->setSelectedRange({0, 0});
    EXPECT_TRUE(caretInView());
    EXPECT_EQ(v->contentOffset().y, 0);
    // Back to the end, then most of the text deleted: the view follows and keeps no blank.
    v->setSelectedRange({int64_t(pf::Text::utf16Length(v->text())), 0});
    EXPECT_TRUE(caretInView());
    for (int i = 0; i < 100; ++i) t::pressKey("Backspace");
    EXPECT_TRUE(caretInView());
    EXPECT_LE(v->contentOffset().y, std::max(0.0, v->contentSize().height - v->bounds().height()));
}

}  // namespace
