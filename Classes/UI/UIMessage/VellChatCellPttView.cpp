/*
 * Shows a voice clip according to its message's state. Binding fills in a missing clip length, the
 * length sets the width, and the state task then chooses between breathing with hidden content,
 * the settled content, and the end of sending. That end is an animation whose completion records
 * the message as sent. endingFor_ and endGeneration_ tie the completion to the message it began
 * for, and binding, starting and finishing all update them.
 */
#include "Classes/UI/UIMessage/VellChatCellPttView.h"

#include <algorithm>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/ForwardHelperFunctions.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Ptt/PlayRecord/ClipDurationMs.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/StringFormat.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;
using pf::gfx::Size;

namespace {
constexpr double kContentHeight = 44;
constexpr double kBubbleHeight = 50;
constexpr double kMarkSide = 20;
constexpr double kIconSide = 30;
constexpr double kLabelWidth = 60;
constexpr double kRowY = 8.5;
constexpr double kPlaySeconds = 1.5;
constexpr uint32_t kLongestMs = 60000;
constexpr uint32_t kCutOffMs = 59000;
constexpr uint32_t kShortestMs = 1000;
// 116 points of growth over 60 seconds.
constexpr double kPointsPerSecond = 1.9333333333333333;
}  // namespace

void VellChatCellPttView::init() {
    VellChatCellBaseView::init();
    unListenTip_ = std::make_shared<ImageView>(Rect{65, 0, kMarkSide, kMarkSide});
    unListenTip_->setImage(chatPicture("Ptt/ptt_unlisten_hint.png"));
    unListenTip_->setTag(kUnlistenTag);
    unListenTip_->setBackgroundColor(Color::clearColor());
    pttContentView_ = std::make_shared<View>(Rect{0, 0, kMinWidth, kContentHeight});
    pttContentView_->setBackgroundColor(Color::clearColor());
    animateImageView_ = std::make_shared<ImageView>(Rect{0, kRowY, kIconSide, kIconSide});
    animateImageView_->setUserInteractionEnabled(false);
    animateImageView_->setBackgroundColor(Color::clearColor());
    timeLabel_ = std::make_shared<Label>(Rect{30, kRowY, kLabelWidth, kIconSide});
    timeLabel_->setFont(pf::gfx::Font::systemFontOfSize(12));
    timeLabel_->setTextColor(Color::colorWithRGB255(98, 108, 123));
    timeLabel_->setShadowColor(Color::whiteColor());
    timeLabel_->setShadowOffset({0, 1});
    timeLabel_->setBackgroundColor(Color::clearColor());
    timeLabel_->setTextAlignment(pf::gfx::TextAlignment::Right);
    pttContentView_->addSubview(animateImageView_);
    pttContentView_->addSubview(timeLabel_);
}

void VellChatCellPttView::setEntity(const Entity& entity) {
    // The comparison has to come before the base call, after which the old and new entity could no
    // longer be told apart. The running animation is not stopped; raising the count makes its
    // completion do nothing.
    if (entity != this->entity()) {
        // The sent end belongs to the message it began for.
        ++endGeneration_;
        endingFor_.reset();
    }
    VellChatCellBaseView::setEntity(entity);
    // The length is worked out only while it is still 0, so a known length is kept and the file is
    // not measured at every binding.
    if (!entity || entity->pttRecordLen != 0 || entity->content.empty() ||
        entity->state == ZrMessageEntity::kStateSending)
        return;
    uint32_t length = 0;
    const auto path = contentFile(NvFileManager::pttPath(), ".amr");
    if (path && pf::Files::exists(*path)) {
        length = ClipDurationMs(*path);
        // Anything over 59 seconds counts as the full minute: 59400 ms becomes 60000, while 59000
        // stays. The lower bound lifts a very short clip to 1000, so that it shows as one second
        // and is not taken for unmeasured. A missing file leaves 0, and a later binding tries
        // again.
        if (length > kCutOffMs) length = kLongestMs;
        length = std::max(length, kShortestMs);
    }
    entity->pttRecordLen = length;
}

Size VellChatCellPttView::getContentSize() {
    const auto& e = entity();
    // While the message is being sent or has failed, the length counts as 0 and the bubble has its
    // least width.
    const uint32_t ms = e && !isSendingOrFailed() ? e->pttRecordLen : 0;
    // Only whole seconds widen the bubble: 30500 ms counts as 30, which adds 58 points to 62 and
    // gives 120. The cap is reached at 60 seconds.
    return {std::min(kMinWidth + double(ms / 1000) * kPointsPerSecond, kMaxWidth), kContentHeight};
}

Size VellChatCellPttView::getWantBackSize() { return {getContentSize().width + 12, kBubbleHeight}; }

VellChatCellBaseView::BubbleImages VellChatCellPttView::getBuddleNormalImages() {
    return bubbleImages("Ptt/ptt_bg_peer_nor.png", "Ptt/ptt_bg_self_nor.png", false);
}

VellChatCellBaseView::BubbleImages VellChatCellPttView::getBuddleHighlightImages() {
    return bubbleImages("Ptt/ptt_bg_peer_press.png", "Ptt/ptt_bg_self_press.png", true);
}

std::string VellChatCellPttView::getTimeDurition(uint32_t milliseconds) {
    // Part seconds are dropped, so 5900 ms reads as 5''.
    return pf::stringWithFormat("%d''", int(milliseconds / 1000));
}

bool VellChatCellPttView::isPlaying() const {
    // Both action states count as playing; the menu and the icon animation rely on this one test.
    return entity() && (entity()->actionState == 2 || entity()->actionState == 5);
}

Rect VellChatCellPttView::getVaildCotentRect() {
    Rect r = VellChatCellBaseView::getVaildCotentRect();
    const auto& e = entity();
    // Widens the area from the head picture's left edge to the mark's right edge. The mark's frame
    // is set in doTaskForEntityStateChange(), so that must have run for this message. The
    // condition is the one that shows the mark there.
    if (e && !bIsSelf() && e->state != kStateReceiving && e->playstate == kPlayStateUnlistened)
        r.size.width = unListenTip_->frame().maxX() - headView()->frame().x();
    return r;
}

int VellChatCellPttView::shouldShowPopMenuType() const {
    if (!entity() || isSendingOrFailed() || isPlaying()) return 0;
    return ForwardHelperFunctions::canForward(*entity()) ? kMenuDelete | kMenuForward : kMenuDelete;
}

void VellChatCellPttView::drawAllContent() {
    VellChatCellBaseView::drawAllContent();
    addSubview(unListenTip_);
}

void VellChatCellPttView::showContent() {
    // The entity is used without a null check, so callers must make sure one is bound.
    const auto& e = *entity();
    const double w = pttContentView_->frame().width();
    auto icon = animateImageView_->frame();
    // With a content width of 120, an own clip's icon starts at 94 and reaches 4 points past the
    // content's edge; a received clip's icon starts at 2.
    icon.origin.x = bIsSelf() ? w - kIconSide + 4 : 2;
    animateImageView_->setFrame(icon);
    animateImageView_->setHidden(false);
    timeLabel_->setHidden(false);
    const std::string prefix = bIsSelf() ? "Ptt/ptt_play_process_send_" : "Ptt/ptt_play_process_";
    if (isPlaying()) {
        std::vector<std::shared_ptr<const pf::gfx::Image>> frames;
        // The frames run up and back down, five in 1.5 seconds, or 0.3 seconds each. The repeat
        // count of 0 below means endless, so the else branch has to stop it.
        for (const char* n : {"1", "2", "3", "2", "1"}) frames.push_back(chatPicture(prefix + n + ".png"));
        animateImageView_->setAnimationImages(std::move(frames));
        animateImageView_->setAnimationDuration(kPlaySeconds);
        animateImageView_->setAnimationRepeatCount(0);
        // The state task can run again during playback; starting only when idle keeps the
        // animation from jumping back to its first frame.
        if (!animateImageView_->isAnimating()) animateImageView_->startAnimating();
    } else {
        animateImageView_->stopAnimating();
        animateImageView_->setImage(chatPicture(prefix + "final.png"));
    }
    auto label = timeLabel_->frame();
    // The label takes the side opposite the icon: at width 120 a received clip's label starts at
    // 50 and ends 10 points before the edge.
    label.origin.x = bIsSelf() ? 10 : w - kLabelWidth - 10;
    timeLabel_->setFrame(label);
    timeLabel_->setText(getTimeDurition(e.pttRecordLen));
    timeLabel_->setTextAlignment(bIsSelf() ? pf::gfx::TextAlignment::Left : pf::gfx::TextAlignment::Right);
}

void VellChatCellPttView::startSentEnd() {
    // Layout passes bind the same message again: its one end keeps running.
    if (endingFor_ == entity()) return;
    endingFor_ = entity();
    // The completion carries this number and acts only if it is still current, so an end that was
    // cancelled or already finished is ignored.
    const uint64_t generation = ++endGeneration_;
    auto content = pttContentView_;
    const Rect target{content->frame().origin.x, content->frame().origin.y, getContentSize().width,
                      content->frame().height()};
    // The animation holds the content view strongly but this view weakly, so a pending end does
    // not keep a discarded cell view alive.
    std::weak_ptr<VellChatCellPttView> weak = sharedAs<VellChatCellPttView>();
    View::animateWithDurationDelayCurveAnimationsCompletion(
        kSentSeconds, 0, ViewAnimationCurve::EaseInOut, [content, target] { content->setFrame(target); },
        [weak, generation](bool) {
            auto self = weak.lock();
            if (self && self->endGeneration_ == generation) self->recordEndAnimationEndTask();
        });
}

void VellChatCellPttView::recordEndAnimationEndTask() {
    // When no end is pending, as in a direct call, the bound message is used.
    auto e = endingFor_ ? endingFor_ : entity();
    endingFor_.reset();
    // Raising the count here keeps a completion that is still waiting from running this task a
    // second time.
    ++endGeneration_;
    animateImageView_->setImage(chatPicture("Ptt/ptt_play_process_send_final.png"));
    auto& center = ZrDataCenter::GetInstance();
    center.playSoundPttSendOver();
    // A later state (read or received by the peer) stays.
    if (!e || e->state != kStateJustSent) return;
    // A message with a group id is stored through the group call, which needs that id as well; an
    // empty id counts as none.
    if (e->groupid && !e->groupid->empty()) center.setMessageStateMobileGroupState(e->svrid, e->mobile, *e->groupid, 1);
    else center.setMessageStateMobileState(e->svrid, e->mobile, 1);
    // The entity must change along with the store: endingFor_ is already cleared, so a next state
    // task that still found 18 would start another end.
    e->state = 1;
}

void VellChatCellPttView::doTaskForEntityStateChange() {
    const auto& e = entity();
    if (!e) return;
    const int state = e->state;
    const bool busy = state == 0 || state == ZrMessageEntity::kStateSending || state == kStateReceiving;
    if (busy) {
        backView()->startBreathAnimation();
    } else if (state == kStateJustSent) {
        backView()->stopBreathAnimation();
        startSentEnd();
    } else {
        backView()->stopBreathAnimation();
        drawBackBuddle();
    }
    // A busy clip shows only its breathing bubble; showContent() makes the icon and the time
    // visible again.
    if (busy) {
        animateImageView_->setHidden(true);
        timeLabel_->setHidden(true);
    } else {
        showContent();
    }
    const auto bubble = backView()->frame();
    if (!bIsSelf() && state != kStateReceiving && e->playstate == kPlayStateUnlistened) {
        // The mark touches the bubble's right edge and is centred on its height: in a bubble 50
        // high it starts 15 points down.
        unListenTip_->setFrame({bubble.maxX(), bubble.y() + (bubble.height() - kMarkSide) / 2, kMarkSide, kMarkSide});
        unListenTip_->setHidden(false);
    } else {
        unListenTip_->setFrame({});
        unListenTip_->setHidden(true);
    }
    VellChatCellBaseView::doTaskForEntityStateChange();
}
