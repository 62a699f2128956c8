/*
 * Binding a message lays its text out once and keeps the result on the message, so the sizing
 * methods only read the finished measurements and never parse. State changes drive the breathing
 * of the bubble. Copying leaves through the pasteboard and a tap on a special range through the
 * notification centre, so this view does not itself act on a link or number.
 */
#include "Classes/UI/UIMessage/VellChatCellLabelView.h"

#include <algorithm>

#include "Classes/Kernel/Chat/EmotionParse.h"
#include "Classes/Kernel/Message/ForwardHelperFunctions.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/Pasteboard.h"

using pf::gfx::Size;

namespace {
constexpr double kPadWidth = 30;
constexpr double kPadHeight = 16;
constexpr double kMinHeight = 50;
}  // namespace

void VellChatCellLabelView::init() {
    VellChatCellBaseView::init();
    contentLabel_ = std::make_shared<VellChatTextLabel>();
    contentLabel_->setCustomDelegate(sharedAs<VellChatCellLabelView>());
    contentLabel_->setFont(pf::gfx::Font::fontWithNameSize("Helvetica", kFontSize));
    contentLabel_->setBackgroundColor(pf::gfx::Color::clearColor());
}

void VellChatCellLabelView::setEntity(const Entity& entity) {
    VellChatCellBaseView::setEntity(entity);
    if (!entity) return;
    // The layout stays on the entity, so binding the same message again skips the parsing. Content
    // changed later is not laid out again while parseResult is set. Font name and size must stay
    // in step with those init() gives the label.
    if (!entity->parseResult)
        entity->parseResult = std::make_shared<EmotionParseResult>(EmotionParse::layoutVellEmotionStringMaxWidthFont(
            entity->content, kLayoutWidth, *pf::gfx::Font::fontWithNameSize("Helvetica", kFontSize)));
    if (contentLabel_) contentLabel_->setEntity(entity);
}

Size VellChatCellLabelView::getContentSize() {
    const auto& e = entity();
    if (!e || e->content.empty() || !e->parseResult) return {};
    return {double(e->parseResult->maxW), double(e->parseResult->totalH)};
}

Size VellChatCellLabelView::getWantBackSize() {
    const Size content = getContentSize();
    // An empty or unparsed message gets a zero bubble without padding or minimum height, and
    // cotentSize_ keeps its earlier value. Otherwise 100 × 20 of text gives 130 × 50, as 20 + 16
    // is under the minimum, and 100 × 40 gives 130 × 56.
    if (content.width == 0 && content.height == 0) return {};
    cotentSize_ = content;
    return {content.width + kPadWidth, std::max(content.height + kPadHeight, kMinHeight)};
}

void VellChatCellLabelView::drawAllContent() {
    VellChatCellBaseView::drawAllContent();
    if (contentLabel_ && entity() && !entity()->content.empty()) contentLabel_->setNeedsDisplay();
}

void VellChatCellLabelView::doTaskForEntityStateChange() {
    // The else branch also stops a breath left over from a message bound earlier to this view.
    if (bIsSelf() && isSendingOrFailed()) backView()->startBreathAnimation();
    else backView()->stopBreathAnimation();
    VellChatCellBaseView::doTaskForEntityStateChange();
}

int VellChatCellLabelView::shouldShowPopMenuType() const {
    if (!entity() || isSendingOrFailed()) return 0;
    return ForwardHelperFunctions::canForward(*entity()) ? kMenuCopy | kMenuDelete | kMenuForward
                                                        : kMenuCopy | kMenuDelete;
}

void VellChatCellLabelView::copy(const pf::Value&) {
    if (!entity()) return;
    const std::string& text = entity()->content;
    pf::ui::Pasteboard::generalPasteboard().setDataForPasteboardType(pf::Data(text.begin(), text.end()),
                                                                     pf::ui::Pasteboard::kTextType);
}

void VellChatCellLabelView::performActionWithSender(const std::string& action, const pf::Value& sender) {
    // The action ends here even when it is not permitted, so the base class is not asked about
    // "copy:".
    if (action == "copy:") {
        if (canPerformActionWithSender(action, sender)) copy(sender);
        return;
    }
    VellChatCellBaseView::performActionWithSender(action, sender);
}

void VellChatCellLabelView::VellChatTextLabelDidTouchUpOnSpecialRange(VellChatTextLabel&, const ParseRange& range) {
    if (pf::ui::MenuController::sharedMenuController().isMenuVisible()) return;
    // A range without a url posts an empty content; the type is sent along in either case.
    pf::NotificationCenter::defaultCenter().postNotification(
        kDidTouchSpecailStringNotification,
        pf::Value(pf::Dict{{"content", range.url.value_or("")}, {"type", range.type}}));
}
