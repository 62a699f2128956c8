/*
 * Draws one row and turns a touch on its check box into a delegate call, without changing its own
 * state. The owner decides what the touch means and calls setChecked on each affected cell, which
 * then picks the box picture and the text colour. Cells should come from create, since the plain
 * constructor lays out the views but leaves the check box without an action.
 */
#include "Classes/UI/Contacts/NvManualMergeContactsCell.h"

#include "Classes/Common/Extension/ObrImagePool.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

std::shared_ptr<pf::gfx::Image> icon(const std::string& name) {
    return ObrImagePool::defaultPool().IconImageForNameCache(name, true);
}

// If icon gives null, null is passed on and no stretch is tried on it.
std::shared_ptr<pf::gfx::Image> stretched(const std::string& name) {
    auto image = icon(name);
    return image ? image->stretchableImageWithLeftCapWidthTopCapHeight(10, 5) : nullptr;
}

}  // namespace

NvManualMergeContactsCell::NvManualMergeContactsCell() : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::clearColor());
    contentView()->setBackgroundColor(Color::clearColor());
    auto& content = *contentView();
    bgImageView_ = std::make_shared<ImageView>(Rect{0, 0, 300, 40});
    content.addSubview(bgImageView_);
    checkButton_ = std::make_shared<Button>(Rect{14, 6, 28, 28});
    content.addSubview(checkButton_);
    contentLabel_ = std::make_shared<Label>(Rect{52, 5, 236, 30});
    contentLabel_->setFont(Font::systemFontOfSize(15));
    contentLabel_->setHighlightedTextColor(Color::whiteColor());
    contentLabel_->setBackgroundColor(Color::clearColor());
    content.addSubview(contentLabel_);
    // Same x as the label, 52: the two share one place, and setPhoto shows just one of them.
    photoImageView_ = std::make_shared<ImageView>(Rect{52, 4, 32, 32});
    photoImageView_->layer().setCornerRadius(4);
    photoImageView_->setClipsToBounds(true);
    photoImageView_->setHidden(true);
    content.addSubview(photoImageView_);
    lineImageView_ = std::make_shared<ImageView>(Rect{10, 38, 280, 2});
    lineImageView_->setImage(icon("MergeDuplicatedContacts/contacts_section_line.png"));
    content.addSubview(lineImageView_);
    // Both calls use views made above, so they have to come last; they bring the pictures in line
    // with the starting bIsChecked_ of true.
    setLastRow(false);
    changeCheckButton();
}

std::shared_ptr<NvManualMergeContactsCell> NvManualMergeContactsCell::create() {
    auto cell = std::make_shared<NvManualMergeContactsCell>();
    // The action needs the finished shared_ptr, and takes it weakly because the cell owns the
    // button that holds the action; a strong one could keep both alive for ever.
    cell->checkButton_->addTargetActionForControlEvents(
        pf::Action(std::weak_ptr<NvManualMergeContactsCell>(cell), &NvManualMergeContactsCell::checkClicked),
        ControlEvent::TouchDown);
    return cell;
}

void NvManualMergeContactsCell::drawRect(const Rect&) {}

void NvManualMergeContactsCell::setChecked(bool on) {
    bIsChecked_ = on;
    changeCheckButton();
}

void NvManualMergeContactsCell::changeCheckButton() {
    checkButton_->setImageForState(
        icon(bIsChecked_ ? "Contacts/icon_mobile_sel.png" : "Contacts/icon_mobile_unsel.png"), ControlState::Normal);
    contentLabel_->setTextColor(bIsChecked_ ? Color::colorWithRGB255(80, 80, 80) : Color::colorWithRGB255(164, 164, 164));
}

void NvManualMergeContactsCell::setLastRow(bool last) {
    bgImageView_->setImage(stretched(last ? "MergeDuplicatedContacts/contacts_manual_down.png"
                                          : "MergeDuplicatedContacts/contacts_manual_middle.png"));
    lineImageView_->setHidden(last);
}

void NvManualMergeContactsCell::setPhoto(std::shared_ptr<pf::gfx::Image> photo) {
    photoImageView_->setImage(photo);
    // A null photo brings the text back, which matters when a cell that showed a photo is reused.
    photoImageView_->setHidden(!photo);
    contentLabel_->setHidden(photo != nullptr);
}

void NvManualMergeContactsCell::checkClicked() {
    if (auto d = delegate_.lock()) d->didFieldCheckButtonClickWithPath(*this, cellPath_);
}
