/*
 * Lays out a rounded image above a centred label, fills both from the number stored in telPhone_,
 * and passes taps to a weakly held delegate. The number has to be set before updateImage runs,
 * because it decides between the add picture and a contact's head. Storing another number loads
 * nothing by itself.
 */
#include "Classes/UI/UIMessage/NvGroupMemberCell.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/UI/UIMessage/NvTouchImageView.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Touch.h"

using pf::gfx::Rect;

std::shared_ptr<NvGroupMemberCell> NvGroupMemberCell::initWithFrame(const Rect& frame) {
    // The constructor only passes the frame on; build makes the image view and label that the
    // loading methods dereference without a test.
    auto cell = std::make_shared<NvGroupMemberCell>(frame);
    cell->build();
    return cell;
}

void NvGroupMemberCell::build() {
    const double w = frame().size.width, h = frame().size.height;
    // The head takes all but 17 points of the height and the label the last 12, leaving 5 between
    // them: a frame 72 high gives a head of 55 and a label from 60 to 72.
    cellImageView_ = std::make_shared<NvTouchImageView>(Rect{0, 0, w, h - 17});
    cellImageView_->setUserInteractionEnabled(true);
    cellImageView_->layer().setCornerRadius(5);
    cellImageView_->layer().setMasksToBounds(true);
    addSubview(cellImageView_);
    downLabel_ = std::make_shared<pf::ui::Label>(Rect{0, h - 12, w, 12});
    downLabel_->setBackgroundColor(pf::gfx::Color::clearColor());
    downLabel_->setTextAlignment(pf::gfx::TextAlignment::Center);
    downLabel_->setFont(pf::gfx::Font::systemFontOfSize(12));
    downLabel_->setTextColor(pf::gfx::Color::whiteColor());
    addSubview(downLabel_);
}

void NvGroupMemberCell::showAddCell() {
    auto& pool = ObrImagePool::defaultPool();
    auto normal = pool.IconImageForNameCache("GroupMember/add_nor.png", true);
    auto selected = pool.IconImageForNameCache("GroupMember/add_sel.png", true);
    // White like the members' names: dark grey does not read on the grid's blue background.
    downLabel_->setText("添加");
    cellImageView_->setImage(normal);
    cellImageView_->setNorImage(normal);
    cellImageView_->setHighlightedImage(selected);
    cellImageView_->setSelImage(selected);
}

void NvGroupMemberCell::loadMember() {
    auto& contacts = ZrContactManager::GetInstance();
    downLabel_->setText(contacts.GetContactNickName(telPhone_));
    std::shared_ptr<const pf::gfx::Image> head = contacts.GetBigHeadImage(telPhone_);
    // One image fills all four slots, so a member's head looks the same when pressed.
    if (!head) head = ObrImagePool::defaultPool().IconImageForNameCache(kDefaultHead, false);
    cellImageView_->setImage(head);
    cellImageView_->setHighlightedImage(head);
    cellImageView_->setNorImage(head);
    cellImageView_->setSelImage(head);
}

void NvGroupMemberCell::updateImage() {
    // Keeps repeated calls cheap, but also keeps the old picture after a number change; loadMember
    // is the way to force a reload.
    if (cellImageView_->image() && cellImageView_->highlightedImage()) return;
    if (telPhone_ == kAddMarker) showAddCell();
    else loadMember();
}

void NvGroupMemberCell::touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    View::touchesEndedWithEvent(touches, event);
    // A finger that slid off the cell before lifting does not count as a tap.
    if (touches.empty() || !bounds().containsPoint((*touches.begin())->locationInView(this))) return;
    if (auto d = customDelegate_.lock()) d->didNvGroupMemberCellTouchUpInside(*this);
}
