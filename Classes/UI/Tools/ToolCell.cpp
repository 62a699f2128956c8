#include "Classes/UI/Tools/ToolCell.h"

#include "Classes/Common/Extension/ObrImagePool.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

std::shared_ptr<ToolCell> ToolCell::initWithReuseIdentifier(const std::string& identifier) {
    auto cell = std::make_shared<ToolCell>(TableViewCellStyle::Value1, identifier);
    cell->build();
    cell->buildToolViews();
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void ToolCell::buildToolViews() {
    titleLable_ = std::make_shared<Label>(Rect{47, 0, 220, 40});
    titleLable_->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    titleLable_->setTextColor(Color::blackColor());
    titleLable_->setHighlightedTextColor(Color::whiteColor());
    titleLable_->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(titleLable_);
    toolsIconView_ = std::make_shared<ImageView>(Rect{7, 7, 29, 29});
    contentView()->addSubview(toolsIconView_);
    badgeView_ = std::make_shared<JGStyleBadgeView>(Rect{frame().size.width - 87, 10, 23, 23});
    badgeView_->setHidden(true);
    contentView()->addSubview(badgeView_);
    toolsNewFunctionBadgeView_ = std::make_shared<ImageView>(Rect{238, 12, 36, 19});
    toolsNewFunctionBadgeView_->setImage(ObrImagePool::defaultPool().IconImageForNameCache("Setting_Tab/new.png", true));
    toolsNewFunctionBadgeView_->setHidden(true);
    contentView()->addSubview(toolsNewFunctionBadgeView_);
}

void ToolCell::layoutSubviews() {
    NvTableViewCustomCell::layoutSubviews();
    // In a group the table draws the row's rounded white; a white square would hide its corners.
    if (groupPosition() == pf::ui::TableViewCellGroupPosition::None) setBackgroundColor(Color::whiteColor());
}
