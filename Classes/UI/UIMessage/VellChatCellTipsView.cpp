/*
 * Draws a notice as text in a translucent rounded box centred in the row, without the base class's
 * drawing. The text comes from VellChatTipsContent and is measured before the box and label are
 * placed. A notice in the no-account play state also gets its invite phrase coloured, underlined
 * and made a link. A tap on that link comes back through the label's delegate method and leaves as
 * a notification carrying the message.
 */
#include "Classes/UI/UIMessage/VellChatCellTipsView.h"

#include "Classes/Kernel/Message/VellChatTipsContent.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/StringDrawing.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Size;

namespace {
constexpr double kFontSize = 13;
// Text wraps at 290 points wide and is measured to at most 320 high.
const Size kTextBox{290, 320};
const Color kInviteColour = Color::colorWithRGB255(5, 110, 190);

std::shared_ptr<pf::gfx::Font> tipsFont() { return pf::gfx::Font::fontWithNameSize("Helvetica", kFontSize); }

// Where the invite phrase first stands in the text, in UTF-16 units.
pf::gfx::Range inviteRange(const std::string& text) {
    // Attributed text ranges count UTF-16 units, not the bytes of the string: a Chinese character
    // takes three bytes in UTF-8 but usually one unit, so a byte offset would mark the wrong
    // characters.
    const std::u16string all = pf::Text::toUtf16(text), phrase = pf::Text::toUtf16(VellChatTipsContent::kInvitePhrase);
    const size_t at = all.find(phrase);
    // A length of 0 stands for "not found"; callers test the length, as a location of 0 is also a
    // valid match.
    if (at == std::u16string::npos) return {0, 0};
    return {int64_t(at), int64_t(phrase.size())};
}
}  // namespace

void VellChatCellTipsView::init() {
    VellChatCellBaseView::init();
    textLabel_ = std::make_shared<AttributedLabel>();
    textLabel_->setTextColor(Color::whiteColor());
    textLabel_->setFont(tipsFont());
    textLabel_->setTextAlignment(pf::gfx::TextAlignment::Justified);
    textLabel_->setLineBreakMode(pf::gfx::LineBreakMode::WordWrap);
    textLabel_->setVerticalAlignment(TextVerticalAlignment::Center);
    textLabel_->setAutomaticallyDetectsLinks(false);
    textLabel_->setBackgroundColor(Color::clearColor());
    textLabel_->setDelegate(sharedAs<VellChatCellTipsView>());
    colorBackView_ = std::make_shared<View>();
    colorBackView_->setTag(kBoxTag);
    colorBackView_->setBackgroundColor(Color::colorWithRGB255(124, 138, 160, 0.5));
    colorBackView_->layer().setCornerRadius(5);
    colorBackView_->addSubview(textLabel_);
    addSubview(colorBackView_);
}

std::string VellChatCellTipsView::getRealTipsContentMessage(const ZrMessageEntity& entity) {
    return VellChatTipsContent::getRealTipsContentMessage(entity);
}

pf::gfx::AttributedString VellChatCellTipsView::attributedString(const std::string& text) {
    pf::gfx::AttributedString shown(text);
    const pf::gfx::Range all{0, shown.length()};
    pf::gfx::ParagraphStyle style;
    style.alignment = pf::gfx::TextAlignment::Justified;
    style.lineBreakMode = pf::gfx::LineBreakMode::WordWrap;
    shown.setFont(all, tipsFont());
    shown.setForegroundColor(all, Color::whiteColor());
    shown.setParagraphStyle(all, style);
    const auto invite = inviteRange(text);
    // The phrase's own colour goes on after the white of the whole text, which would otherwise
    // cover it.
    if (invite.length > 0) {
        shown.setForegroundColor(invite, kInviteColour);
        shown.setUnderlineStyle(invite, 1);
    }
    return shown;
}

bool VellChatCellTipsView::isInvite() const {
    return entity() && entity()->playstate == VellChatTipsContent::kPlayStateNoAccount;
}

Size VellChatCellTipsView::getContentSize() { return entity() ? contentSizeFor(*entity()) : Size{}; }

Size VellChatCellTipsView::contentSizeFor(const ZrMessageEntity& entity) {
    const std::string text = getRealTipsContentMessage(entity);
    // Text shown with attributes is measured with the same attributes, so that the size fits what
    // is drawn; other notices need only the plain font.
    if (entity.contentType == ZrMessageEntity::kTypeExchangeNotice &&
        entity.playstate == VellChatTipsContent::kPlayStateNoAccount)
        return AttributedLabel::sizeOfAttributedTextConstrainedToSize(attributedString(text), kTextBox);
    return pf::gfx::StringDrawing::sizeWithFontConstrainedToSizeLineBreakMode(text, *tipsFont(), kTextBox,
                                                                              pf::gfx::LineBreakMode::WordWrap);
}

Size VellChatCellTipsView::getWantBackSize() {
    const Size s = getContentSize();
    // The margins are 10 points at each side and 8 above and below, and must agree with the frames
    // in drawAllContent(): text of 200 × 16 gives a box of 220 × 32 with the label at (10, 8).
    return {s.width + 20, s.height + 16};
}

void VellChatCellTipsView::drawAllContent() {
    if (!entity()) return;
    const Size s = getContentSize();
    // The box moves down to leave room for the time line when the message has one.
    const double top = entity()->formatedTime ? kTimeLabelSpace : 5;
    colorBackView_->setFrame({(kRowWidth - s.width - 20) / 2, top, s.width + 20, s.height + 16});
    textLabel_->setFrame({10, 8, s.width, s.height});
    const std::string text = getRealTipsContentMessage(*entity());
    // The label is reused, so a link left from an earlier notice would stay tappable over the new
    // text.
    textLabel_->removeAllCustomLinks();
    if (!isInvite()) {
        textLabel_->setTextAlignment(pf::gfx::TextAlignment::Center);
        textLabel_->setUnderlinesLinks(false);
        textLabel_->setText(text);
        return;
    }
    textLabel_->setAttributedText(attributedString(text));
    textLabel_->setUnderlinesLinks(true);
    const auto invite = inviteRange(text);
    // The link is added after the text is set, because its range counts into that text.
    if (invite.length > 0) textLabel_->addCustomLinkInRange(kInviteAddress, invite);
}

bool VellChatCellTipsView::attributedLabelShouldFollowLink(AttributedLabel&, const AttributedLabel::Link& link) {
    // True lets the label follow other links itself; false for the invite address keeps it from
    // opening that address, as the notification takes its place.
    if (link.url != kInviteAddress) return true;
    pf::NotificationCenter::defaultCenter().postNotification(kDidClickInviteNotification, pf::Value(entity()));
    return false;
}

Color VellChatCellTipsView::attributedLabelColorForLink(AttributedLabel&, const AttributedLabel::Link& link) {
    return link.url == kInviteAddress ? kInviteColour : Color::blueColor();
}
