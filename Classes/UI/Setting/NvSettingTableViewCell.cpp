#include "Classes/UI/Setting/NvSettingTableViewCell.h"

#include "Classes/Common/Extension/UIImageIconAdditions.h"

#include <algorithm>

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

std::shared_ptr<NvSettingTableViewCell> NvSettingTableViewCell::initWithStyle(TableViewCellStyle style,
                                                                              const std::string& reuseIdentifier) {
    auto cell = std::make_shared<NvSettingTableViewCell>(style, reuseIdentifier);
    cell->build();
    auto& title = cell->nickNameLabel_;
    title = std::make_shared<Label>(Rect{20, 0, 120, 44});
    title->setFont(Font::boldSystemFontOfSize(17));
    title->setTextColor(Color::blackColor());
    title->setHighlightedTextColor(Color::whiteColor());
    title->setBackgroundColor(Color::clearColor());
    title->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
    cell->contentView()->addSubview(title);
    auto& value = cell->rightLabel_;
    value = std::make_shared<Label>(Rect{kValueLeft, 0, kValueRight - kValueLeft, 44});
    value->setFont(Font::systemFontOfSize(14));
    value->setNumberOfLines(1);
    value->setTextAlignment(pf::gfx::TextAlignment::Right);
    value->setTextColor(Color::colorWithRGB255(56, 88, 135));
    value->setHighlightedTextColor(Color::whiteColor());
    value->setBackgroundColor(Color::clearColor());
    value->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
    cell->contentView()->addSubview(value);
    return cell;
}

void NvSettingTableViewCell::layoutSubviews() {
    NvTableViewCustomCell::layoutSubviews();
    const double right = contentView()->bounds().width();
    // A value moved right still ends where every row's value ends, keeping its margin inside a
    // grouped box; it never reaches past the content either.
    Rect value = rightLabel_->frame();
    value.size.width = std::max(0.0, std::min(kValueRight, right) - value.x());
    rightLabel_->setFrame(value);
    for (const auto& v : contentView()->subviews()) {
        if (v == nickNameLabel_ || v == rightLabel_ || v == headerImageView_) continue;
        Rect f = v->frame();
        if (f.maxX() <= right) continue;
        f.origin.x = std::max(0.0, right - f.width());
        v->setFrame(f);
    }
}

void NvSettingTableViewCell::setNickNameLabel(const std::string& text) { nickNameLabel_->setText(text); }

void NvSettingTableViewCell::setNickNameLabelWidth(double width) {
    Rect frame = nickNameLabel_->frame();
    frame.size.width = width;
    nickNameLabel_->setFrame(frame);
}

void NvSettingTableViewCell::setHeaderImageView(const std::shared_ptr<const pf::gfx::Image>& image) {
    if (!headerImageView_) return;
    headerImageView_->setImage(image ? UIImageIconAdditions::iconImageWithWidthCornerRadius(*image, 80, 5) : nullptr);
}
