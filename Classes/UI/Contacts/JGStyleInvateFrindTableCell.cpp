/*
 * Builds a fixed-layout row once in the constructor and lets setIconAndTitle fill in the two parts
 * that vary, so a reused cell needs no rebuilding.
 */
#include "Classes/UI/Contacts/JGStyleInvateFrindTableCell.h"

#include "Classes/Common/Extension/ObrImagePool.h"

using namespace pf::ui;
using pf::gfx::Color;

JGStyleInvateFrindTableCell::JGStyleInvateFrindTableCell()
    : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    setBackgroundColor(Color::whiteColor());
    contentView()->setBackgroundColor(Color::whiteColor());
    iconView_ = std::make_shared<ImageView>(pf::gfx::Rect{10, 5, 36, 36});
    contentView()->addSubview(iconView_);
    titleLabel_ = std::make_shared<Label>(pf::gfx::Rect{57, 7, 200, 33});
    titleLabel_->setFont(pf::gfx::Font::boldSystemFontOfSize(20));
    titleLabel_->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(titleLabel_);
    // The line takes the last point of the 48-point row that the add-friends table uses; a change
    // of that height has to move it too.
    auto line = std::make_shared<View>(pf::gfx::Rect{0, 47, 320, 1});
    line->setBackgroundColor(Color::colorWithRGB255(231, 231, 231));
    contentView()->addSubview(line);
    auto arrow = std::make_shared<ImageView>(pf::gfx::Rect{290, 17, 8, 12});
    arrow->setImage(ObrImagePool::defaultPool().IconImageForNameCache("Zl_Tool/tool_invatefriend_point.png", true));
    contentView()->addSubview(arrow);
}

// Icon and title are both replaced on each call, so nothing of the row that used the cell before
// remains.
void JGStyleInvateFrindTableCell::setIconAndTitle(const std::string& icon, const std::string& title) {
    iconView_->setImage(ObrImagePool::defaultPool().IconImageForNameCache(icon, true));
    titleLabel_->setText(title);
}
