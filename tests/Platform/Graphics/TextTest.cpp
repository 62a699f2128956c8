#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/LinkDetector.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/Graphics/TextFrame.h"
#include "Platform/Graphics/TextFramesetter.h"

using namespace pf::gfx;

TEST(FontTest, MetricsAndNamedFaces) {
    auto f = Font::systemFontOfSize(14);
    EXPECT_DOUBLE_EQ(f->pointSize(), 14);
    EXPECT_GT(f->ascender(), 0);
    EXPECT_LT(f->descender(), 0);
    EXPECT_DOUBLE_EQ(f->lineHeight(), f->ascender() - f->descender() + f->leading());
    EXPECT_GT(f->capHeight(), 5);
    EXPECT_LT(f->capHeight(), 14);
    EXPECT_TRUE(Font::fontWithNameSize("Helvetica-Bold", 12)->isBold());
    EXPECT_FALSE(Font::fontWithNameSize("Helvetica-Light", 12)->isBold());
    EXPECT_EQ(Font::fontWithNameSize("NoSuchFace", 12)->pointSize(), 12);
    // Bold text is wider than regular; CJK characters are about one em each.
    EXPECT_GT(Font::boldSystemFontOfSize(14)->widthOfString("Hello"), f->widthOfString("Hello"));
    EXPECT_NEAR(f->widthOfString("中文"), 28, 1);
}

TEST(StringDrawingTest, MeasuresSingleAndWrappedText) {
    auto f = Font::systemFontOfSize(14);
    const Size one = StringDrawing::sizeWithFont("中文字", *f);
    EXPECT_NEAR(one.width, 42, 1);
    EXPECT_EQ(one.height, std::ceil(f->lineHeight()));
    // Ten characters in a 50-point column wrap to several lines.
    const Size wrapped = StringDrawing::sizeWithFontConstrainedToSizeLineBreakMode(
        "一二三四五六七八九十", *f, Size{50, 1000}, LineBreakMode::WordWrap);
    EXPECT_LE(wrapped.width, 50);
    EXPECT_EQ(wrapped.height, std::ceil(4 * f->lineHeight()));
    // Height caps the line count; at least one line shows.
    const Size capped = StringDrawing::sizeWithFontConstrainedToSizeLineBreakMode(
        "一二三四五六七八九十", *f, Size{50, 5}, LineBreakMode::TailTruncation);
    EXPECT_EQ(capped.height, std::ceil(f->lineHeight()));
    EXPECT_EQ(StringDrawing::sizeWithFont("", *f), (Size{0, 0}));
    const std::string cut = StringDrawing::truncatedString("abcdefghijklmnop", *f, 40, LineBreakMode::TailTruncation);
    EXPECT_NE(cut.find("…"), std::string::npos);
}

TEST(StringDrawingTest, DrawsInTheFillColour) {
    ImageContext::begin(Size{40, 20}, false, 1);
    Context::current()->setFillColor(Color::redColor());
    StringDrawing::drawInRectWithFontLineBreakModeAlignment("中中", Rect(0, 0, 40, 20), *Font::boldSystemFontOfSize(16),
                                                            LineBreakMode::WordWrap, TextAlignment::Left);
    auto img = ImageContext::currentImage();
    ImageContext::end();
    int red = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if (img->pixelARGB(x, y) == 0xFFFF0000u) ++red;
    EXPECT_GT(red, 20);
}

TEST(TextFramesetterTest, LinesOriginsAndColourRanges) {
    AttributedString s("一二三四五六七八");
    auto f = Font::systemFontOfSize(10);
    s.setFont({0, 8}, f);
    s.setForegroundColor({0, 8}, Color::blackColor());
    s.setForegroundColor({2, 3}, Color::redColor());
    s.setForegroundColor({6, 10}, Color::blueColor());  // clipped to the text
    EXPECT_EQ(s.attributesAtIndex(7).foregroundColor, Color::blueColor());
    Range eff;
    s.attributesAtIndex(3, &eff);
    EXPECT_EQ(eff, (Range{2, 3}));
    ParagraphStyle style;
    style.lineSpacing = 3;
    style.lineBreakMode = LineBreakMode::CharacterWrap;
    s.setParagraphStyle({0, 8}, style);

    TextFramesetter fs(s);
    const Size sz = fs.suggestFrameSizeWithConstraints({0, 0}, Size{45, 0});
    auto frame = fs.createFrame({0, 0}, Rect(0, 0, 45, 100));
    ASSERT_EQ(frame->lines().size(), 2u);  // four characters per line
    const auto& l0 = frame->lines()[0];
    const auto& l1 = frame->lines()[1];
    EXPECT_EQ(l0.stringRange, (Range{0, 4}));
    EXPECT_NEAR(l0.origin.y, 100 - f->ascender(), 1e-6);
    EXPECT_NEAR(l0.origin.y - l1.origin.y, f->lineHeight() + 3, 1e-6);
    EXPECT_NEAR(sz.height, 2 * f->lineHeight() + 3, 0.999);
    double a, d, l;
    EXPECT_NEAR(frame->typographicBounds(0, &a, &d, &l), 40, 1);
    EXPECT_DOUBLE_EQ(d, -f->descender());
    // A frame too short for a second line keeps only the first.
    EXPECT_EQ(fs.createFrame({0, 0}, Rect(0, 0, 45, 15))->lines().size(), 1u);
}

TEST(TextFramesetterTest, JustifiedLinesReachTheWidthButTheLastDoesNot) {
    AttributedString s("Some words, wrapped over lines at a narrow width, and a short end");
    s.setFont({0, s.length()}, Font::fontWithNameSize("Helvetica", 13));
    ParagraphStyle style;
    style.alignment = TextAlignment::Justified;
    s.setParagraphStyle({0, s.length()}, style);
    auto frame = TextFramesetter(s).createFrame({0, 0}, Rect(0, 0, 120, 200));
    ASSERT_GE(frame->lines().size(), 3u);
    const auto& first = frame->lines().front();
    const auto& last = frame->lines().back();
    EXPECT_DOUBLE_EQ(first.width, 120);
    EXPECT_LT(last.width, 110);
    // A point at the first line's right end lies on its last character, once spread.
    const double y = 200 - first.origin.y;
    EXPECT_EQ(frame->stringIndexAtPoint({119, y - 3}), first.stringRange.end() - 1 -
                                                           (s.string()[size_t(first.stringRange.end() - 1)] == ' ' ? 1 : 0));
    EXPECT_EQ(frame->stringIndexAtPoint({119, 200 - last.origin.y - 3}), -1);
    EXPECT_EQ(frame->stringIndexAtPoint({1, y - 3}), 0);
}

TEST(TextFramesetterTest, DrawsUprightInAFlippedContext) {
    AttributedString s("中");
    s.setFont({0, 1}, Font::boldSystemFontOfSize(20));
    s.setForegroundColor({0, 1}, Color::redColor());
    auto frame = TextFramesetter(s).createFrame({0, 0}, Rect(0, 0, 30, 30));
    ImageContext::begin(Size{30, 30}, false, 1);
    Context* ctx = Context::current();
    ctx->translateCTM(0, 30);
    ctx->scaleCTM(1, -1);
    frame->draw(*ctx);
    auto img = ImageContext::currentImage();
    ImageContext::end();
    int top = 0, bottom = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (int(img->pixelARGB(x, y) >> 24) > 128) (y < 15 ? top : bottom)++;
    EXPECT_GT(top, 10);  // the glyph sits at the top of the frame, like the first line should
    EXPECT_GT(top, bottom);
}

// Text drawn black in a 60 x 24 picture, by the plain path or by a text frame.
std::shared_ptr<Image> drawn(const std::string& text, bool framed) {
    ImageContext::begin(Size{60, 24}, false, 1);
    const auto font = Font::systemFontOfSize(16);
    if (framed) {
        AttributedString s(text);
        s.setFont({0, s.length()}, font);
        TextFramesetter(s).createFrame({0, 0}, Rect(0, 0, 60, 24))->draw(*Context::current());
    } else {
        Context::current()->setFillColor(Color::blackColor());
        StringDrawing::drawAtPointWithFont(text, {0, 0}, *font);
    }
    auto img = ImageContext::currentImage();
    ImageContext::end();
    return img;
}

bool samePixels(const Image& a, const Image& b) {
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x)
            if (a.pixelARGB(x, y) != b.pixelARGB(x, y)) return false;
    return true;
}

// A character that no installed font has shows the geta mark, not an empty box, in both text
// paths, and measures as the mark does.
TEST(StringDrawingTest, ACharacterNoFontHasShowsTheGetaMark) {
    const std::string missing = "\U00031350", bmpMissing = "\u0378", mark = "\u3013";
    const auto font = Font::systemFontOfSize(16);
    ASSERT_FALSE(font->canDrawCharacter(0x31350));  // extension H, in no installed face
    ASSERT_FALSE(font->canDrawCharacter(0x378));
    ASSERT_TRUE(font->canDrawCharacter(0x3013));
    for (bool framed : {false, true}) {
        SCOPED_TRACE(framed ? "text frame" : "string drawing");
        EXPECT_TRUE(samePixels(*drawn("a" + missing + "b", framed), *drawn("a" + mark + "b", framed)));
        EXPECT_TRUE(samePixels(*drawn(bmpMissing, framed), *drawn(mark, framed)));
    }
    EXPECT_DOUBLE_EQ(font->widthOfString(missing), font->widthOfString(mark));
    // Spaces and joiners stay as they are.
    EXPECT_FALSE(samePixels(*drawn("a\u200Db", false), *drawn("a" + mark + "b", false)));
}

// Emoji come in colour and extension B ideographs from their fallback faces, which the
// bootstrap installs; a machine without them skips.
TEST(StringDrawingTest, EmojiAndExtensionBIdeographsComeFromTheirFallbackFaces) {
    const auto font = Font::systemFontOfSize(16);
    if (!font->canDrawCharacter(0x1F600) || !font->canDrawCharacter(0x20000) || !font->canDrawCharacter(0x2A6A5))
        GTEST_SKIP() << "fonts-noto-color-emoji or fonts-hanazono is not installed (scripts/bootstrap installs them)";
    for (bool framed : {false, true}) {
        SCOPED_TRACE(framed ? "text frame" : "string drawing");
        auto emoji = drawn("\U0001F600", framed);
        int coloured = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const uint32_t p = emoji->pixelARGB(x, y);
                const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                coloured += (p >> 24) > 128 && r > b + 60 && g > b + 30;  // the face's yellow
            }
        EXPECT_GT(coloured, 20);
        auto rare = drawn("\U00020000\U0002A6A5", framed);
        EXPECT_FALSE(samePixels(*rare, *drawn("\u3013\u3013", framed)));
        int ink = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 60; ++x) ink += (rare->pixelARGB(x, y) >> 24) > 128;
        EXPECT_GT(ink, 20);
    }
}

TEST(LinkDetectorTest, FindsLinksMailAndPhones) {
    const auto m = LinkDetector::detect("看 www.example.com/a, 打 138-0013-8000 或 mail a.b@c.cn");
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].type, LinkDetector::Link);
    EXPECT_EQ(m[0].url, "http://www.example.com/a");
    EXPECT_EQ(m[0].range.location, 2);
    EXPECT_EQ(m[1].url, "tel:13800138000");
    EXPECT_EQ(m[2].url, "mailto:a.b@c.cn");
    EXPECT_TRUE(LinkDetector::detect("no links", LinkDetector::All).empty());
}
