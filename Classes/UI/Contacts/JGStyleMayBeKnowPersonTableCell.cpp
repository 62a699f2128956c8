/*
 * Lays out a stranger's row once and leaves its content to the table's owner. The constructor
 * creates the views with fixed frames, and setPhotoNameFresh fills in the parts that differ by
 * person. The button's caption and action and the bottom line's visibility are set from outside
 * through the accessors.
 */
#include "Classes/UI/Contacts/JGStyleMayBeKnowPersonTableCell.h"

#include "Classes/Common/Extension/ObrImagePool.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

JGStyleMayBeKnowPersonTableCell::JGStyleMayBeKnowPersonTableCell()
    : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    setBackgroundColor(Color::whiteColor());
    contentView()->setBackgroundColor(Color::whiteColor());
    photoView_ = std::make_shared<ImageView>(Rect{10, 6, 36, 36});
    contentView()->addSubview(photoView_);
    nameLabel_ = std::make_shared<Label>(Rect{57, 7, 150, 33});
    nameLabel_->setFont(pf::gfx::Font::boldSystemFontOfSize(20));
    nameLabel_->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(nameLabel_);
    // The mark starts where the name label ends (57 + 150 = 207) and ends at 243, five points
    // before the button. Widening the name means moving the mark as well.
    freshLabel_ = std::make_shared<Label>(Rect{207, 15, 36, 18});
    freshLabel_->setText("NEW");
    freshLabel_->setFont(pf::gfx::Font::boldSystemFontOfSize(12));
    freshLabel_->setTextColor(Color::colorWithRGB255(224, 96, 44));
    freshLabel_->setBackgroundColor(Color::clearColor());
    // The mark starts hidden, so a cell that has not been filled yet does not show it.
    freshLabel_->setHidden(true);
    contentView()->addSubview(freshLabel_);
    actionButton_ = std::make_shared<Button>(Rect{248, 7, 64, 34});
    auto& pool = ObrImagePool::defaultPool();
    actionButton_->setBackgroundImageForState(pool.IconImageForNameCache("Contacts/bg_cell_button_nor.png", true),
                                              ControlState::Normal);
    actionButton_->setBackgroundImageForState(pool.IconImageForNameCache("Contacts/bg_cell_button_press.png", true),
                                              ControlState::Highlighted);
    actionButton_->setTitleColorForState(Color::colorWithRGB255(103, 103, 103), ControlState::Normal);
    actionButton_->titleLabel()->setFont(pf::gfx::Font::systemFontOfSize(12));
    contentView()->addSubview(actionButton_);
    bottomLine_ = std::make_shared<View>(Rect{0, 47, 320, 1});
    bottomLine_->setBackgroundColor(Color::colorWithRGB255(231, 231, 231));
    contentView()->addSubview(bottomLine_);
}

// Photo, name and mark are set together because cells are reused: skipping the mark for a known
// stranger would leave "NEW" from the previous row.
void JGStyleMayBeKnowPersonTableCell::setPhotoNameFresh(std::shared_ptr<const pf::gfx::Image> photo,
                                                       const std::string& name, bool fresh) {
    photoView_->setImage(std::move(photo));
    nameLabel_->setText(name);
    freshLabel_->setHidden(!fresh);
}
