// The settings-style row: its two labels, the title width and the optional header picture.
#include "Classes/UI/Setting/NvSettingTableViewCell.h"

#include <gtest/gtest.h>

#include "Platform/Graphics/BitmapContext.h"
#include "Platform/Graphics/Font.h"

using namespace pf::ui;

namespace {

TEST(NvSettingTableViewCell, LabelsTitleWidthAndHeaderPicture) {
    auto cell = NvSettingTableViewCell::initWithStyle(TableViewCellStyle::Default, "setting");
    EXPECT_EQ(cell->backgroundColor(), pf::gfx::Color::whiteColor());
    const auto& title = *cell->nickNameLabel();
    EXPECT_EQ(title.frame(), (pf::gfx::Rect{20, 0, 120, 44}));
    EXPECT_EQ(title.font()->pointSize(), 17);
    EXPECT_TRUE(title.font()->isBold());
    EXPECT_EQ(title.textColor(), pf::gfx::Color::blackColor());
    EXPECT_EQ(title.highlightedTextColor(), pf::gfx::Color::whiteColor());
    const auto& value = *cell->rightLabel();
    EXPECT_EQ(value.frame(), (pf::gfx::Rect{80, 0, 202, 44}));
    EXPECT_EQ(value.font()->pointSize(), 14);
    EXPECT_EQ(value.numberOfLines(), 1);
    EXPECT_EQ(value.textAlignment(), pf::gfx::TextAlignment::Right);
    EXPECT_EQ(value.textColor(), pf::gfx::Color::colorWithRGB255(56, 88, 135));
    EXPECT_EQ(value.highlightedTextColor(), pf::gfx::Color::whiteColor());

    cell->setNickNameLabel("昵称");
    EXPECT_EQ(title.text(), "昵称");
    cell->setNickNameLabelWidth(200);
    EXPECT_EQ(title.frame(), (pf::gfx::Rect{20, 0, 200, 44}));

    // A taller row: both labels keep the row's full height.
    cell->setFrame({0, 0, 320, 60});
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->nickNameLabel()->frame().height(), 60);
    EXPECT_EQ(cell->rightLabel()->frame().height(), 60);

    // Without a header picture view nothing changes.
    auto bitmap = pf::gfx::BitmapContext::create(nullptr, 8, 8, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                                 pf::gfx::BitmapInfo::AlphaPremultipliedLast);
    const size_t views = cell->contentView()->subviews().size();
    cell->setHeaderImageView(bitmap->makeImage());
    EXPECT_FALSE(cell->headerImageView());
    EXPECT_EQ(cell->contentView()->subviews().size(), views);
}

}  // namespace
