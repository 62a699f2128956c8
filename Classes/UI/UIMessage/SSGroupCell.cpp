/*
 * Lays a conversation row out once in the constructor, then refills the same views for whatever
 * conversation the row shows. showConversation writes the texts and head image but measures
 * nothing; setUnreadMsgCnt does the measuring, fitting the name label to its text and placing the
 * badge behind it. A caller therefore sets the name first and the count after it, and sets the
 * count again when the name changes.
 */
#include "Classes/UI/UIMessage/SSGroupCell.h"

#include <algorithm>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrGroupManager.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/UIBase/Widget/HighlightLabel.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

// Used both to draw the name and to measure it in adjustNameLabelFrame; if the two differed, the
// label's width and the badge's place would no longer fit the text.
constexpr const char* kNameFont = "HelveticaNeue-Bold";
constexpr double kNameFontSize = 16;

std::shared_ptr<pf::ui::Label> label(const Rect& frame, double fontSize, const Color& color) {
    auto l = std::make_shared<pf::ui::Label>(frame);
    l->setFont(Font::systemFontOfSize(fontSize));
    l->setTextColor(color);
    l->setBackgroundColor(Color::clearColor());
    return l;
}

}  // namespace

SSGroupCell::SSGroupCell(pf::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    auto& pool = ObrImagePool::defaultPool();
    auto background = std::make_shared<pf::ui::ImageView>(pool.IconImageForNameCache("ChatView/chatList_bg.png", true));
    background->setFrame(bounds());
    setBackgroundView(background);

    nameLabel_ = std::make_shared<HighlightLabel>(Rect(62, 11.5, kNameMaxWidth, 20));
    nameLabel_->setFont(Font::fontWithNameSize(kNameFont, kNameFontSize));
    nameLabel_->setTextColor(Color::blackColor());
    nameLabel_->setHighlightedTextColor(Color::whiteColor());
    nameLabel_->setHighlightColor(Color::orangeColor());
    nameLabel_->setBackgroundColor(Color::clearColor());
    // An empty range marks nothing.
    nameLabel_->setHighlightRange({0, 0});
    contentView()->addSubview(nameLabel_);

    const Rect name = nameLabel_->frame();
    // The message starts at y 31.5, the name's bottom edge (20 + 11.5), and ends at x 311 (62 +
    // 249).
    messageLabel_ = label(Rect(62, name.height() + 11.5, 249, 20), 14, Color::colorWithRGB255(150, 150, 150));
    messageLabel_->setNumberOfLines(1);
    messageLabel_->setHighlightedTextColor(Color::whiteColor());
    messageLabel_->setAutoresizingMask(pf::ui::AutoresizingMask::FlexibleWidth);
    contentView()->addSubview(messageLabel_);

    // The right edge is 311 (221 + 90), level with the message; the bottom is 31.5, level with the
    // name.
    dateLabel_ = label(Rect(221, name.origin.y + name.height() - 16, 90, 16), 12, Color::colorWithRGB255(168, 168, 168));
    dateLabel_->setTextAlignment(pf::gfx::TextAlignment::Right);

    auto badge = pool.IconImageForNameCache("Contacts/unreadBack.png", true);
    unreadBackView_ = std::make_shared<pf::ui::ImageView>(badge ? badge->stretchableImageWithLeftCapWidthTopCapHeight(14, 10) : nullptr);
    // The badge has no size until setUnreadMsgCnt gives it a count.
    unreadBackView_->setFrame(Rect(0, 0, 0, 0));
    unreadMsgCntLabel_ = label(Rect(5, 4, 23, 12), 12, Color::whiteColor());
    unreadMsgCntLabel_->setTag(kCountLabelTag);
    unreadMsgCntLabel_->setTextAlignment(pf::gfx::TextAlignment::Center);
    unreadBackView_->addSubview(unreadMsgCntLabel_);
    contentView()->addSubview(unreadBackView_);

    headImageView_ = std::make_shared<pf::ui::ImageView>();
    headImageView_->setFrame(Rect(9, 9.5, 44, 44));
    headImageView_->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(headImageView_);
}

// The date sits on the cell itself, not in its content view; it joins once the cell is owned.
void SSGroupCell::layoutSubviews() {
    // The superview check keeps the label from being added again on later layout passes.
    TableViewCell::layoutSubviews();
    if (!dateLabel_->superview()) addSubview(dateLabel_);
}

void SSGroupCell::setName(const std::string& name) {
    if (name.empty()) return;
    nameLabel_->setText(name);
}

// Looks names and head images up in the group or contact manager, depending on whether the entity
// carries a group id. A missing id and an empty one both mean a one-to-one conversation.
void SSGroupCell::showConversation(const ZrMessageEntity& e, bool highlight) {
    auto& contacts = ZrContactManager::GetInstance();
    auto& groups = ZrGroupManager::GetInstance();
    std::shared_ptr<const pf::gfx::Image> head;
    std::string text = e.getShowContent();
    if (e.groupid && !e.groupid->empty()) {
        setName(groups.GetGroupShowName(*e.groupid));
        head = groups.GetGroupHeaderImage(*e.groupid);
        // A received group message "hello" from Ann reads "Ann:hello"; one that was not received
        // stays "hello", as does any message in a one-to-one row.
        if (e.flag == ZrMessageEntity::kFlagReceived)
            text = pf::stringWithFormat("%@:%@", contacts.GetContactNickName(e.mobile), text);
    } else {
        setName(contacts.GetContactNickName(e.mobile));
        head = contacts.GetRadiusHeadImage(e.mobile);
    }
    // The image is set in either case, so a reused row does not keep the previous conversation's
    // head.
    headImageView_->setImage(head ? head : ObrImagePool::defaultPool().IconImageForNameCache(kDefaultHead, true));
    messageLabel_->setText(text);
    // Without highlight the range goes back to empty, which clears a mark left by an earlier
    // search.
    nameLabel_->setHighlightRange(highlight ? pf::gfx::Range{e.pinyinHighlightRange.location, e.pinyinHighlightRange.length}
                                            : pf::gfx::Range{0, 0});
}

// The order matters: the first call moves the badge behind the name and shrinks it to nothing, the
// second keeps that origin and gives the badge its size.
void SSGroupCell::setUnreadMsgCnt(uint32_t count) {
    unreadMsgCnt_ = count;
    adjustNameLabelFrame();
    adjustUnreadCountLabel();
}

// The date is not in the content view, so it is hidden here by its alpha while the row is being
// edited.
void SSGroupCell::setEditingAnimated(bool on, bool animated) {
    TableViewCell::setEditingAnimated(on, animated);
    dateLabel_->setAlpha(on ? 0 : 1);
}

// Measures the name, capped at kNameMaxWidth, and adds 2 points of slack, so the label is at most
// 122 wide. A text 40 wide gives a label of 42 and puts the badge at x 111 (62 + 42 + 7).
void SSGroupCell::adjustNameLabelFrame() {
    const auto font = Font::fontWithNameSize(kNameFont, kNameFontSize);
    const double width = pf::gfx::StringDrawing::sizeWithFontForWidthLineBreakMode(
                             nameLabel_->text(), *font, kNameMaxWidth, pf::gfx::LineBreakMode::TailTruncation)
                             .width +
                         2;
    Rect name = nameLabel_->frame();
    name.size.width = width;
    nameLabel_->setFrame(name);
    unreadBackView_->setFrame(Rect(name.origin.x + width + 7, name.origin.y + 2, 0, 0));
}

void SSGroupCell::adjustUnreadCountLabel() {
    Rect badge = unreadBackView_->frame();
    if (unreadMsgCnt_ == 0) {
        unreadBackView_->setFrame(Rect(badge.origin.x, badge.origin.y, 0, 0));
        // The text is cleared as well, since a view of zero size can still draw its subviews.
        unreadMsgCntLabel_->setText("");
        return;
    }
    const std::string text = pf::stringWithFormat("%d", unreadMsgCnt_);
    unreadMsgCntLabel_->setText(text);
    const double w = pf::gfx::StringDrawing::sizeWithFontForWidthLineBreakMode(
                         text, *Font::systemFontOfSize(12), 200, pf::gfx::LineBreakMode::TailTruncation)
                         .width;
    // Three points of room on each side of the digits, but never below the minimum: digits 7 wide
    // give 23, digits 20 wide give 26.
    badge.size = {std::max(w + 6, kBadgeMinWidth), kBadgeHeight};
    unreadBackView_->setFrame(badge);
    Rect count = unreadMsgCntLabel_->frame();
    count.size.width = w;
    unreadMsgCntLabel_->setFrame(count);
    // Centred after the width is set, because the badge's width changes with the count; at 23 wide
    // the centre is x 11.5.
    unreadMsgCntLabel_->setCenter({badge.width() / 2, 8});
}
