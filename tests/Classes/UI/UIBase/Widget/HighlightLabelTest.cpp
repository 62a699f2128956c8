#include "Classes/UI/UIBase/Widget/HighlightLabel.h"

#include <gtest/gtest.h>

#include "Classes/UI/UIBase/Widget/NvHighlightLabel.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextFrame.h"
#include "Platform/Graphics/TextFramesetter.h"

namespace {

using pf::gfx::Color;
using pf::gfx::Range;

// The characters drawn in the highlight colour, as a mask string ("..##..").
std::string highlighted(const pf::gfx::AttributedString& text, const Color& colour) {
    std::string mask;
    for (int64_t i = 0; i < text.length(); ++i) {
        const auto& c = text.attributesAtIndex(i).foregroundColor;
        mask += c && *c == colour ? '#' : '.';
    }
    return mask;
}

std::string highlighted(const HighlightLabel& label) {
    return highlighted(label.attributedText(), label.highlightColor());
}

TEST(HighlightLabelTest, SingleRangeIsClippedToTheText) {
    struct Case {
        Range range;
        const char* mask;
    } cases[] = {{{2, 10}, "..####"}, {{6, 1}, "......"}, {{0, 6}, "######"}, {{1, 2}, ".##..."}, {{0, 0}, "......"}};
    HighlightLabel label({0, 0, 200, 20});
    label.setText("张三abcd");
    for (const auto& c : cases) {
        label.setHighlightRange(c.range);
        EXPECT_EQ(highlighted(label), c.mask) << c.range.location << "," << c.range.length;
        EXPECT_FALSE(label.isListMode());
    }
}

TEST(HighlightLabelTest, ListModeEndsAtTheFirstRangePastTheText) {
    HighlightLabel label({0, 0, 200, 20});
    label.setText("abcdef");
    const int32_t types[] = {1, 1, 1}, locations[] = {1, 4, -1}, lengths[] = {2, 5, 0};
    label.setHighlightRangeLocationsLengths(types, locations, lengths);
    ASSERT_TRUE(label.isListMode());
    ASSERT_EQ(label.listedRanges().size(), 2u);
    EXPECT_EQ(label.listedRanges()[1], (Range{4, 2}));
    EXPECT_EQ(highlighted(label), ".##.##");

    const int32_t far[] = {7, 1, -1}, farLengths[] = {1, 1, 0};
    label.setHighlightRangePinyinLocationsLengths(types, far, farLengths);
    EXPECT_EQ(highlighted(label), "......");
    EXPECT_FALSE(label.isListMode());

    // A single range ends list mode.
    label.setHighlightRangeLocationsLengths(types, locations, lengths);
    label.setHighlightRange({0, 1});
    EXPECT_EQ(highlighted(label), "#.....");
}

TEST(HighlightLabelTest, EmptyTextClearsTheRange) {
    HighlightLabel label({0, 0, 200, 20});
    label.setText("abcdef");
    label.setHighlightRange({1, 3});
    label.setText("");
    label.setText("ghijkl");
    EXPECT_EQ(highlighted(label), "......");
}

TEST(HighlightLabelTest, TextThatDoesNotFitIsCutAtTheBottom) {
    HighlightLabel label({0, 0, 60, 20});
    label.setNumberOfLines(0);
    label.setLineBreakMode(pf::gfx::LineBreakMode::CharacterWrap);
    label.setText("一二三四五六七八九十一二三四五六七八九十");
    const auto rect = label.layoutRect();
    EXPECT_GT(rect.height(), 20);
    EXPECT_DOUBLE_EQ(rect.maxY(), 20);  // y up: the text's top on the label's top

    label.setFrame({0, 0, 60, 60});
    label.setText("一二");
    const auto fits = label.layoutRect();
    EXPECT_DOUBLE_EQ(fits.height(), 60);
    EXPECT_LT(fits.minY(), 0);  // moved down by half the spare height: centred
}

TEST(HighlightLabelTest, AOneLineLabelSizedToItsTextKeepsItOnOneLine) {
    // Lit runs can lay the text out a fraction wider than the font measured it when sizing.
    for (auto alignment : {pf::gfx::TextAlignment::Left, pf::gfx::TextAlignment::Right}) {
        for (Range lit : {Range{0, 4}, Range{0, 2}, Range{7, 3}}) {
            HighlightLabel label;
            label.setFont(pf::gfx::Font::fontWithNameSize("HelveticaNeue-Bold", 20));
            label.setTextAlignment(alignment);
            label.setText("Müller Robert");
            label.sizeToFit();
            label.setHighlightRange(lit);
            const auto rect = label.layoutRect();
            auto frame = pf::gfx::TextFramesetter(label.attributedText()).createFrame({0, 0}, rect);
            ASSERT_EQ(frame->lines().size(), 1u) << lit.location;
            EXPECT_EQ(frame->lines()[0].stringRange.length, 13);
            // The overflow, if any, is a point at most and on the side away from the alignment.
            EXPECT_LE(rect.width() - label.bounds().width(), 1);
            if (alignment == pf::gfx::TextAlignment::Right) EXPECT_DOUBLE_EQ(rect.maxX(), label.bounds().width());
            else EXPECT_DOUBLE_EQ(rect.minX(), 0);
        }
    }
}

TEST(NvHighlightLabelTest, RangesEndingAtTheEndCountOthersAreSkipped) {
    const std::string text = "hello world";  // 11 characters
    auto mask = [&](std::vector<Range> ranges) {
        return highlighted(NvHighlightLabel::attributedText(text, ranges, Color::blackColor(), Color::orangeColor()),
                           Color::orangeColor());
    };
    EXPECT_EQ(mask({{6, 5}}), "......#####");
    EXPECT_EQ(mask({{6, 6}}), "...........");
    EXPECT_EQ(mask({{0, 2}, {6, 6}, {9, 2}}), "##.......##");
    EXPECT_EQ(NvHighlightLabel::createCTFrameWithTextHighlightRangesConstrainSizeTextColorHighlightColor(
                  "", {}, {300, 100}, Color::blackColor(), Color::orangeColor()),
              nullptr);

    NvHighlightLabel label({0, 0, 300, 40});
    label.setText(text);
    label.setHighlightRanges({{6, 5}, {6, 6}});
    ASSERT_NE(label.textFrame(), nullptr);
    EXPECT_EQ(label.textFrame()->pathRect().height(), 40 + NvHighlightLabel::kFitSlack);
}

TEST(NvHighlightLabelTest, HeightOfText) {
    const Color black = Color::blackColor(), orange = Color::orangeColor();
    EXPECT_EQ(NvHighlightLabel::heightOfTextHighlightRangesConstrainSizeTextColorHighlightColor("", {}, {300, 1000},
                                                                                               black, orange),
              0);
    auto frame = NvHighlightLabel::createCTFrameWithTextHighlightRangesConstrainSizeTextColorHighlightColor(
        "one line", {}, {300, 1000}, black, orange);
    ASSERT_EQ(frame->lines().size(), 1u);
    const auto& line = frame->lines()[0];
    const double expected = double(int64_t(1000 - line.origin.y)) + double(int64_t(line.descent)) + 1;
    EXPECT_EQ(NvHighlightLabel::heightOfTextHighlightRangesConstrainSizeTextColorHighlightColor("one line", {},
                                                                                               {300, 1000}, black,
                                                                                               orange),
              expected);
    const double longer = NvHighlightLabel::heightOfTextHighlightRangesConstrainSizeTextColorHighlightColor(
        std::string(200, 'x'), {}, {100, 1000}, black, orange);
    EXPECT_GT(longer, expected * 3);
}

TEST(NvHighlightLabelTest, ZeroHeightViewLaysOutAgainst4096) {
    NvHighlightLabel label({0, 0, 200, 0});
    label.setText("abc");
    ASSERT_NE(label.textFrame(), nullptr);
    EXPECT_EQ(label.textFrame()->pathRect().height(), 4096);
    label.setFrame({0, 0, 200, 30});
    EXPECT_EQ(label.textFrame()->pathRect().height(), 30 + NvHighlightLabel::kFitSlack);
}

}  // namespace

namespace {

TEST(NvHighlightLabelTest, ALabelSizedByItsMeasuredHeightLaysOutEveryLine) {
    const Color black = Color::blackColor(), orange = Color::orangeColor();
    for (const std::string& text : {std::string("新年快乐，万事如意"), std::string(120, 'x')}) {
        const double height = NvHighlightLabel::heightOfTextHighlightRangesConstrainSizeTextColorHighlightColor(
            text, {}, {296, 480}, black, orange);
        auto label = std::make_shared<NvHighlightLabel>(pf::gfx::Rect{0, 0, 296, height});
        label->setText(text);
        const auto all = NvHighlightLabel::createCTFrameWithTextHighlightRangesConstrainSizeTextColorHighlightColor(
            text, {}, {296, 4096}, black, orange);
        ASSERT_TRUE(label->textFrame());
        EXPECT_EQ(label->textFrame()->lines().size(), all->lines().size()) << text;
    }
}

}  // namespace
