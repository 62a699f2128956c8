/*
 * Creates a row around one content view and feeds it messages. setEntity decides whether the
 * message is new to the row, fills head and time, and then either refreshes the state or leaves
 * the drawing to layoutSubviews, which sizes the content view first and has it draw afterwards.
 * entity_ and isNewEntity_ link these steps, and every use of chatView_ is guarded because an
 * identifier without a known type leaves it null.
 */
#include "Classes/UI/UIMessage/VellChatViewCell.h"

#include <cstdlib>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/UIMessage/VellChatCellAttributeLabelView.h"
#include "Classes/UI/UIMessage/VellChatCellAvatarView.h"
#include "Classes/UI/UIMessage/VellChatCellFriendCardView.h"
#include "Classes/UI/UIMessage/VellChatCellImageView.h"
#include "Classes/UI/UIMessage/VellChatCellLabelView.h"
#include "Classes/UI/UIMessage/VellChatCellPenDrawView.h"
#include "Classes/UI/UIMessage/VellChatCellPersonCardView.h"
#include "Classes/UI/UIMessage/VellChatCellPttView.h"
#include "Classes/UI/UIMessage/VellChatCellTipsView.h"
#include "Platform/UI/Control.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;
using E = ZrMessageEntity;

namespace {
constexpr double kTimeWidth = 160;
constexpr double kTimeHeight = 20;
constexpr double kTimeTop = 5;

// These are the types shown by the tips view, which has no head, so setEntity looks up no picture
// for them.
bool isNotice(int type) {
    return type == E::kTypeExchange || type == E::kTypeGroupNotice || type == E::kTypeExchangeNotice;
}

// The content type a reuse identifier names; -1 for one that is not a whole decimal number.
int typeOfIdentifier(const std::string& identifier) {
    if (identifier.empty()) return -1;
    char* end = nullptr;
    const long type = std::strtol(identifier.c_str(), &end, 10);
    // strtol stops at the first character it cannot use: "119" ends on the terminator and gives
    // 119, while "119x" stops at the x and gives -1.
    return *end == '\0' ? int(type) : -1;
}
}  // namespace

std::shared_ptr<VellChatCellBaseView> VellChatViewCell::contentViewForType(int type) {
    using B = VellChatCellBaseView;
    switch (type) {
    case E::kTypeText: return B::create<VellChatCellLabelView>();
    case E::kTypePicture: return B::create<VellChatCellImageView>();
    case E::kTypeVoice: return B::create<VellChatCellPttView>();
    case E::kTypePenDraw: return B::create<VellChatCellPenDrawView>();
    case E::kTypeExchange:
    case E::kTypeGroupNotice:
    case E::kTypeExchangeNotice: return B::create<VellChatCellTipsView>();
    case E::kTypePersonCard: return B::create<VellChatCellPersonCardView>();
    case E::kTypeInvite: return B::create<VellChatCellFriendCardView>();
    // A history card is the same view as an invite with another background. A new content type
    // needs its own case here, or its rows show nothing but the time.
    case E::kTypeHistory: {
        auto card = B::create<VellChatCellFriendCardView>();
        card->changeBackImage(kHistoryCardPicture);
        return card;
    }
    case E::kTypePock: return B::create<VellChatCellAttributeLabelView>();
    case E::kTypeAvatarEmotion: return B::create<VellChatCellAvatarView>();
    default: return nullptr;
    }
}

std::shared_ptr<VellChatViewCell> VellChatViewCell::initWithStyleReuseIdentifier(TableViewCellStyle style,
                                                                                  const std::string& reuseIdentifier) {
    // The subviews are added in build and not in the constructor, because a subview keeps its
    // superview weakly and that needs a cell already owned by a shared pointer.
    auto cell = std::make_shared<VellChatViewCell>(style, reuseIdentifier);
    cell->build();
    return cell;
}

void VellChatViewCell::build() {
    setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleHeight);
    setBackgroundColor(Color::clearColor());
    contentView()->setBackgroundColor(Color::clearColor());
    setClipsToBounds(false);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    timeLabel_ = std::make_shared<Label>(Rect{(bounds().width() - kTimeWidth) / 2, 0, kTimeWidth, kTimeHeight});
    timeLabel_->setTextColor(Color::colorWithRedGreenBlueAlpha(0.546875, 0.56640625, 0.6171875, 1));
    timeLabel_->setTextAlignment(pf::gfx::TextAlignment::Center);
    timeLabel_->setBackgroundColor(Color::clearColor());
    timeLabel_->setFont(pf::gfx::Font::systemFontOfSize(12));
    contentView()->addSubview(timeLabel_);
    // The type is read from the reuse identifier, not from a message, since no message is bound
    // yet. The content view goes on the cell itself, whereas the time label sits in contentView().
    chatView_ = contentViewForType(typeOfIdentifier(reuseIdentifier()));
    if (chatView_) {
        chatView_->setUserInteractionEnabled(true);
        addSubview(chatView_);
    }
    isNewEntity_ = true;
}

void VellChatViewCell::setEntity(const std::shared_ptr<ZrMessageEntity>& entity) {
    // The test compares pointers, not contents: the same object with a changed state takes the
    // refresh path, while an equal copy counts as a new message.
    if (entity == entity_) {
        isNewEntity_ = false;
    } else {
        isNewEntity_ = true;
        entity_ = entity;
    }
    // Binding null stops here, so the label and the content view are not touched.
    if (!entity_) return;
    if (chatView_) {
        chatView_->setEntity(entity_);
        auto& head = *chatView_->headView();
        // A reused cell still carries the last sender's picture. It is cleared first, and for
        // notices it stays empty.
        head.headImageView()->setImage(nullptr);
        // Own messages take the head of the signed-in user's number, others that of the message's
        // number. With no own number the lookup runs on an empty string.
        const std::string number =
            chatView_->bIsSelf() ? ZrDataCenter::GetInstance().mobile().value_or("") : entity_->mobile;
        if (!isNotice(entity_->contentType)) {
            auto image = ZrContactManager::GetInstance().GetRadiusHeadImage(number);
            if (!image) image = ObrImagePool::defaultPool().IconImageForNameCache(kDefaultHead, true);
            head.headImageView()->setImage(image);
        }
        // A head takes no taps when the message's number is an administrator's, or when the
        // message is an invite or a group notice. It is set on each binding because the cell is
        // reused.
        head.setUserInteractionEnabled(!ZrContactManager::GetInstance().isAdminMobile(entity_->mobile) &&
                                       entity_->contentType != E::kTypeInvite &&
                                       entity_->contentType != E::kTypeGroupNotice);
    }
    const auto& time = entity_->formatedTime;
    timeLabel_->setText(time.value_or(""));
    auto frame = timeLabel_->frame();
    // A missing time and a single space both mean that no time is shown: the label then sits at 0
    // instead of 5.
    frame.origin.y = time && *time != " " ? kTimeTop : 0;
    timeLabel_->setFrame(frame);
    setNeedsLayout();
    if (!chatView_) return;
    // A message already shown only gets its state refreshed. A pen drawing in state 1 or 11 is the
    // exception and goes on as if it were new.
    if (!isNewEntity_ &&
        !(entity_->contentType == E::kTypePenDraw && (entity_->state == 1 || entity_->state == 11))) {
        chatView_->updateMessageCellState();
        return;
    }
    // The detail buttons of both card views lead to showPersonDetail, which hands the bound
    // message to the delegate. The other content views have no such button wired here.
    const pf::Action detail(sharedAs<VellChatViewCell>(), &VellChatViewCell::showPersonDetail);
    if (auto card = std::dynamic_pointer_cast<VellChatCellPersonCardView>(chatView_))
        card->detailIndicatorBtn()->addTargetActionForControlEvents(detail, ControlEvent::TouchUpInside);
    else if (auto friendCard = std::dynamic_pointer_cast<VellChatCellFriendCardView>(chatView_))
        friendCard->indicatorButton()->addTargetActionForControlEvents(detail, ControlEvent::TouchUpInside);
}

void VellChatViewCell::setUndisplayMenuType(int bits) {
    undisplayMenuType_ = bits;
    if (chatView_) chatView_->setUndisplayMenuType(bits);
}

void VellChatViewCell::setEditing(bool on) {
    // Calls the platform method directly and not this class's override, which would tell the
    // content view first.
    TableViewCell::setEditingAnimated(on, false);
    if (chatView_) chatView_->setIsEditting(on);
    setNeedsLayout();
}

void VellChatViewCell::setEditingAnimated(bool on, bool animated) {
    if (chatView_) chatView_->setIsEditting(on);
    TableViewCell::setEditingAnimated(on, animated);
    setNeedsLayout();
}

Rect VellChatViewCell::getChatViewContentRect() const { return chatView_ ? chatView_->backView()->frame() : Rect{}; }
Rect VellChatViewCell::getVaildCotentRect() const { return chatView_ ? chatView_->getVaildCotentRect() : Rect{}; }
Rect VellChatViewCell::getHeadViewRect() const { return chatView_ ? chatView_->headView()->frame() : Rect{}; }

void VellChatViewCell::showPersonDetail(const pf::Value&) {
    // The delegate is held weakly, so a tap after the owner has gone does nothing.
    if (auto d = coustomDelegate()) d->didPersonCardClick(entity_);
}

void VellChatViewCell::layoutSubviews() {
    if (isNewEntity_) timeLabel_->setAlpha(1);
    if (chatView_) {
        Rect frame = bounds();
        if (isEditing()) {
            // The message's own rectangle, measured where it stands outside editing: a cell just
            // bound or reused still holds the geometry of before.
            chatView_->setFrame(frame);
            // This first draw exists only to make getVaildCotentRect current for the width test
            // below; the frame set afterwards calls for a second draw.
            if (entity_) chatView_->drawAllContent();
            // With a 320-point row the limit is 288. A message 200 wide gets a frame from 32 to
            // 320, so its right edge stays put. One 300 wide keeps the full 320 and moves as a
            // whole, ending at 352.
            frame.origin.x += kEditingShift;
            if (chatView_->getVaildCotentRect().width() < bounds().width() - kEditingShift)
                frame.size.width -= kEditingShift;
        }
        chatView_->setFrame(frame);
        if (entity_) {
            // Drawing depends on the frame just set, and the state task follows the drawing so
            // that it finds the content in its final place.
            chatView_->drawAllContent();
            chatView_->doTaskForEntityStateChange();
        }
    }
    TableViewCell::layoutSubviews();
}
