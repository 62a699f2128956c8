/*
 * Builds a fixed-layout friend row and passes taps on its button to a delegate. The constructor
 * makes all the views; the button gets its action only at the first setDelegate, so a cell that
 * never gets a delegate ignores taps. Each later tap runs onSave, which reads the delegate and the
 * row index held at that moment.
 */
#include "Classes/UI/Contacts/NvImportSodalTableViewCell.h"

#include "Classes/Common/Extension/ObrImagePool.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

NvImportSodalTableViewCell::NvImportSodalTableViewCell()
    : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    setBackgroundColor(Color::whiteColor());
    contentView()->setBackgroundColor(Color::whiteColor());
    _headImageView = std::make_shared<ImageView>(Rect{10, 6, 36, 36});
    contentView()->addSubview(_headImageView);
    _nameLabel = std::make_shared<Label>(Rect{60, 2, 130, 28});
    _nameLabel->setFont(pf::gfx::Font::boldSystemFontOfSize(20));
    _nameLabel->setTextColor(Color::blackColor());
    _nameLabel->setHighlightedTextColor(Color::whiteColor());
    _nameLabel->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(_nameLabel);
    _mobileLabel = std::make_shared<Label>(Rect{60, 28, 130, 18});
    _mobileLabel->setFont(pf::gfx::Font::systemFontOfSize(14));
    _mobileLabel->setTextColor(Color::grayColor());
    _mobileLabel->setHighlightedTextColor(Color::whiteColor());
    _mobileLabel->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(_mobileLabel);
    // The divider covers y 46 to 48, so the layout is made for a row 48 high; the portrait ends at
    // 6 + 36 = 42 and the number at 28 + 18 = 46, both above it.
    auto line = std::make_shared<View>(Rect{0, 46, 320, 2});
    line->setBackgroundColor(Color::colorWithRGB255(231, 231, 231));
    contentView()->addSubview(line);
    _saveButton = std::make_shared<Button>(Rect{0, 0, 60, 34});
    auto& pool = ObrImagePool::defaultPool();
    _saveButton->setBackgroundImageForState(pool.IconImageForNameCache("Contacts/bg_cell_button_nor.png", true),
                                            ControlState::Normal);
    _saveButton->setBackgroundImageForState(pool.IconImageForNameCache("Contacts/bg_cell_button_press.png", true),
                                            ControlState::Highlighted);
    _saveButton->setTitleForState("添加", ControlState::Normal);
    _saveButton->setTitleColorForState(Color::colorWithRGB255(103, 103, 103), ControlState::Normal);
    _saveButton->titleLabel()->setFont(pf::gfx::Font::systemFontOfSize(12));
    setAccessoryView(_saveButton);
}

// The button is wired here: the cell cannot hand itself out while it is being made.
void NvImportSodalTableViewCell::setDelegate(std::weak_ptr<NvImportSodalTableViewCellDelegate> d) {
    delegate_ = std::move(d);
    // A reused cell may be given a delegate again; wired_ keeps the button action from being
    // registered a second time, while the new delegate still takes effect.
    if (wired_) return;
    wired_ = true;
    _saveButton->addTargetActionForControlEvents(pf::Action(sharedAs<NvImportSodalTableViewCell>(), &NvImportSodalTableViewCell::onSave),
                                                 ControlEvent::TouchUpInside);
}

// Without a live delegate, or before setIndex, a tap does nothing.
void NvImportSodalTableViewCell::onSave() {
    if (auto d = delegate_.lock(); d && index_) d->saveButtonClicked(*index_);
}
