#include "Classes/UI/Setting/NvTotalFlowViewCell.h"

#include "Platform/Graphics/Font.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

std::shared_ptr<NvTotalFlowViewCell> NvTotalFlowViewCell::initWithStyle(TableViewCellStyle style,
                                                                        const std::string& reuseIdentifier) {
    auto cell = std::make_shared<NvTotalFlowViewCell>(style, reuseIdentifier);
    cell->build();
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    auto& content = *cell->contentView();
    // The icon sits in the margin left of the title.
    cell->iconView_ = std::make_shared<ImageView>(Rect{2, 14, 16, 16});
    content.addSubview(cell->iconView_);
    cell->titleLabel_ = std::make_shared<Label>(Rect{20, 13, 140, 15});
    cell->titleLabel_->setFont(Font::boldSystemFontOfSize(17));
    cell->titleLabel_->setTextColor(Color::blackColor());
    cell->titleLabel_->setBackgroundColor(Color::whiteColor());
    content.addSubview(cell->titleLabel_);
    cell->totalFlowLabel_ = std::make_shared<Label>(Rect{120, 13, 180, 15});
    cell->totalFlowLabel_->setFont(Font::boldSystemFontOfSize(14));
    cell->totalFlowLabel_->setTextAlignment(pf::gfx::TextAlignment::Right);
    cell->totalFlowLabel_->setTextColor(Color::colorWithRGB255(56, 88, 135));
    cell->totalFlowLabel_->setBackgroundColor(Color::clearColor());
    content.addSubview(cell->totalFlowLabel_);
    cell->separatorImageView_ = std::make_shared<ImageView>(Rect{0, 43, 300, 1});
    content.addSubview(cell->separatorImageView_);
    return cell;
}

void NvTotalFlowViewCell::setTitle(const std::string& text) { titleLabel_->setText(text); }

void NvTotalFlowViewCell::setTotalFlow(const std::string& text) { totalFlowLabel_->setText(text); }

void NvTotalFlowViewCell::setImageView(std::shared_ptr<const pf::gfx::Image> image) {
    iconView_->setImage(std::move(image));
}

void NvTotalFlowViewCell::setSetSeparatorImageView(std::shared_ptr<const pf::gfx::Image> image) {
    separatorImageView_->setImage(std::move(image));
}
