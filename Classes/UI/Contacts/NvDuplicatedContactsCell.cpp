#include "Classes/UI/Contacts/NvDuplicatedContactsCell.h"

#include "Classes/Common/Extension/ObrImagePool.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

std::shared_ptr<pf::gfx::Image> icon(const std::string& name) {
    return ObrImagePool::defaultPool().IconImageForNameCache(name, true);
}

std::shared_ptr<Button> rowButton(const Rect& frame, const std::string& title) {
    auto button = std::make_shared<Button>(frame);
    button->setTitleForState(title, ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFontOfSize(14));
    button->setTitleColorForState(Color::colorWithRGB255(55, 70, 90), ControlState::Normal);
    button->setBackgroundImageForState(icon("DailLog/addcontacter@2x.png"), ControlState::Normal);
    button->setBackgroundImageForState(icon("DailLog/addcontacter_press@2x.png"), ControlState::Highlighted);
    return button;
}

std::shared_ptr<Label> textLabelAt(const Rect& frame) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFontOfSize(14));
    label->setTextColor(Color::blackColor());
    label->setBackgroundColor(Color::clearColor());
    return label;
}

}  // namespace

NvDuplicatedContactsCell::NvDuplicatedContactsCell() : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::clearColor());
    contentView()->setBackgroundColor(Color::clearColor());
    auto& content = *contentView();

    bgView_ = std::make_shared<ImageView>(Rect{0, 0, 300, 70});
    if (auto bg = icon("MergeDuplicatedContacts/contacts_section_bg.png"))
        bgView_->setImage(bg->stretchableImageWithLeftCapWidthTopCapHeight(5, 5));
    content.addSubview(bgView_);

    checkButton_ = std::make_shared<Button>(Rect{6, 21, 28, 28});
    content.addSubview(checkButton_);
    changeTouchCheckButton();

    headImageView_ = std::make_shared<ImageView>(Rect{40, 10, 50, 50});
    headImageView_->layer().setCornerRadius(8);
    headImageView_->setClipsToBounds(true);
    content.addSubview(headImageView_);

    nameLabel_ = textLabelAt({100, 13, 150, 20});
    contentLabel_ = textLabelAt({100, 37, 190, 20});
    content.addSubview(nameLabel_);
    content.addSubview(contentLabel_);

    mergedImageView_ = std::make_shared<ImageView>(Rect{256, 8, 32, 32});
    mergedImageView_->setHidden(true);
    content.addSubview(mergedImageView_);

    cancelButton_ = rowButton({10, 6, 130, 32}, "不做合并");
    mergeButton_ = rowButton({160, 6, 130, 32}, "手动合并");
    content.addSubview(cancelButton_);
    content.addSubview(mergeButton_);

    lineView_ = std::make_shared<ImageView>(Rect{0, 42, 300, 2});
    lineView_->setImage(icon("MergeDuplicatedContacts/contacts_section_line.png"));
    content.addSubview(lineView_);
    setButtonRow(false);
}

std::shared_ptr<NvDuplicatedContactsCell> NvDuplicatedContactsCell::create() {
    auto cell = std::make_shared<NvDuplicatedContactsCell>();
    std::weak_ptr<NvDuplicatedContactsCell> weak = cell;
    cell->checkButton_->addTargetActionForControlEvents(pf::Action(weak, &NvDuplicatedContactsCell::checkClicked),
                                                        ControlEvent::TouchDown);
    cell->cancelButton_->addTargetActionForControlEvents(pf::Action(weak, &NvDuplicatedContactsCell::cancelClicked),
                                                         ControlEvent::TouchUpInside);
    cell->mergeButton_->addTargetActionForControlEvents(pf::Action(weak, &NvDuplicatedContactsCell::mergeClicked),
                                                        ControlEvent::TouchUpInside);
    return cell;
}

void NvDuplicatedContactsCell::setButtonRow(bool on) {
    cancelButton_->setHidden(!on);
    mergeButton_->setHidden(!on);
    lineView_->setHidden(!on);
    for (View* part : {static_cast<View*>(checkButton_.get()), static_cast<View*>(mergedImageView_.get()),
                       static_cast<View*>(nameLabel_.get()), static_cast<View*>(contentLabel_.get()),
                       static_cast<View*>(bgView_.get()), static_cast<View*>(headImageView_.get())})
        part->setHidden(on);
}

void NvDuplicatedContactsCell::drawRect(const Rect&) {}

void NvDuplicatedContactsCell::setChecked(bool on) {
    bIsChecked_ = on;
    changeTouchCheckButton();
}

void NvDuplicatedContactsCell::changeTouchCheckButton() {
    checkButton_->setImageForState(
        icon(bIsChecked_ ? "Contacts/icon_mobile_sel.png" : "Contacts/icon_mobile_unsel.png"), ControlState::Normal);
}

void NvDuplicatedContactsCell::checkClicked() {
    if (auto d = delegate_.lock()) d->didCheckButtonClickWithPath(*this, cellPath_);
}

void NvDuplicatedContactsCell::cancelClicked() {
    if (auto d = delegate_.lock()) d->didCancelMergeBtnClickWithPath(*this, cellPath_);
}

void NvDuplicatedContactsCell::mergeClicked() {
    if (auto d = delegate_.lock()) d->didManualMergeBtnClickWithPath(*this, cellPath_);
}
