// Person card exchange with a temporary contact: the 49-point bar between the navigation bar
// and the table invites the user, shows an own request on its way, or shows the peer's request
// with its answers. The exchange's state is read from the message store; requests and answers
// go through the messaging contacts.
#include <functional>

#include "Classes/Common/Extension/DateAdditions.h"
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/UIMessage/PersonCardChangeView.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Classes/UI/UIMessage/VellTableView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"

using E = ZrMessageEntity;

namespace {

// Serves both as the table's offset while the bar shows and, negated, as the bar's resting place
// above the container.
constexpr double kBar = PersonCardChangeView::kHeight;
constexpr double kSlide = 0.3;
// The offset turns a button's tag into the tag of the sheet it opens, so the two button tags must
// stay different.
constexpr int kAgreeTag = 31, kChangeTag = 15, kSheetTagOffset = 513;
constexpr const char* kPeerAsks = "对方请求交换名片";
constexpr const char* kInvitation = "对方是你的临时好友，交换名片后可以将TA保存为通讯录联系人";
constexpr const char* kInvitationAgain = "对方是你的临时好友，交换名片后可以保存联系人。";

// Runs a layout change with or without animation. Unanimated, the change and then the completion
// run before the call returns, and the completion receives true, so callers need no second path.
// The completion may be left empty.
void slide(bool animated, const std::function<void()>& change, const std::function<void(bool)>& done = {}) {
    if (!animated) {
        change();
        if (done) done(true);
        return;
    }
    pf::ui::View::animateWithDurationDelayCurveAnimationsCompletion(kSlide, 0, pf::ui::ViewAnimationCurve::EaseInOut,
                                                                    change, done);
}

}  // namespace

// ---- deciding the bar ----

void VellChatViewController::checkNeedShowChangeCard() {
    // Only a one-to-one chat with a known peer can show the bar.
    if (chatViewType_ != 0 || !hasPeer_) return;
    auto& center = ZrDataCenter::GetInstance();
    // The peer's pending request comes before the contact check, so it is shown even when the peer
    // is already a contact.
    if (center.GetExchangeMessageContent(peerTelNo_)) {
        showChangeCardViewTypeWordsAnimate(true, 0, kPeerAsks, true);
        return;
    }
    // No invitation for a peer who is a contact, or whose received card still waits to be saved.
    if (ZrContactManager::GetInstance().IsContact(peerTelNo_) ||
        center.findUnsavedPersonCardMessageFlag(peerTelNo_, E::kFlagReceived))
        return;
    // An own request holds the invitation back once it was agreed to, or while it is less than one
    // day old: a day count of 0 returns here, a count of 1 lets the invitation appear again.
    if (center.hasReqexchangeInfoMessageFlag(peerTelNo_, E::kFlagSent) &&
        (center.hasAgreenExchangeInfoMessage(peerTelNo_) ||
         DateAdditions::daysBetweenDateEndDate(center.getLastSendReqExchangeInfoTime(peerTelNo_),
                                               TimeUtils::GetCurUtcTime()) < 1))
        return;
    showChangeCardViewTypeWordsAnimate(true, 2, kInvitation, true);
}

// Follows an exchange message into the bar. Messages of another type or from another number are
// ignored; playstate 1 raises the peer's request, 2 and 3 end the exchange and take the bar away.
void VellChatViewController::checkAndHandlePersonCardChangeMessage(const Entity& m) {
    if (!m || chatViewType_ != 0 || !hasPeer_ || m->contentType != E::kTypeExchange || m->mobile != peerTelNo_) return;
    switch (m->playstate) {
    case 1: showChangeCardViewTypeWordsAnimate(true, 0, kPeerAsks, true); break;
    case 2:
        // The answer has come, so the timer must stop; otherwise askExchangeInfoTimeOut would
        // still report a failure.
        if (timers_.exchangeInfo) timers_.exchangeInfo->invalidate();
        timers_.exchangeInfo.reset();
        ZrDataCenter::GetInstance().SetExchangeMessageInvalide(peerTelNo_);
        // With show false the bar takes on type 1 and these words while it slides out; a later
        // call gives it a new type.
        showChangeCardViewTypeWordsAnimate(false, 1, "正在等待对方确认...", true);
        // The title gains its second line with the number straight away, without waiting for
        // refreshTitle.
        updateTitleWithNameWithTelNum(true, ZrContactManager::GetInstance().GetContactNickName(peerTelNo_), peerTelNo_);
        break;
    case 3:
        if (timers_.exchangeInfo) timers_.exchangeInfo->invalidate();
        timers_.exchangeInfo.reset();
        dismssCardChangeView();
        break;
    default: break;
    }
}

// ---- the bar's buttons ----

void VellChatViewController::setActionToChangeCardView() {
    // Called right after the bar is created, so cardChangeView_ must not be null here. It runs
    // once per bar, which keeps each button at one target per action.
    auto& bar = *cardChangeView_;
    using C = VellChatViewController;
    const auto up = pf::ui::ControlEvent::TouchUpInside;
    bar.agreeBtn()->setTag(kAgreeTag);
    bar.changeBtn()->setTag(kChangeTag);
    // Agreeing and asking both reveal the user's own card, so they share a handler that asks for
    // confirmation first. Refusing and ignoring act at once.
    bar.agreeBtn()->addTargetActionForControlEvents(pf::Action(self(), &C::doActionSheet), up);
    bar.changeBtn()->addTargetActionForControlEvents(pf::Action(self(), &C::doActionSheet), up);
    // The handler takes a bool and not the sender, hence the bound lambda; true means refuse.
    bar.notAgreeBtn()->addTargetActionForControlEvents(
        pf::Action::bind(self(), [](C& c, const pf::Value&) { c.responseAskChangePersonCard(true); }), up);
    bar.ignoreBtn()->addTargetActionForControlEvents(pf::Action(self(), &C::dismssCardChangeView), up);
}

void VellChatViewController::doActionSheet(const pf::Value& sender) {
    auto button = sender.object<pf::ui::View>();
    if (!button) return;
    auto sheet = std::make_shared<pf::ui::ActionSheet>("确认和对方交换电话等名片资料吗?", self(), "取消", "",
                                                       std::vector<std::string>{"交换"});
    // The agree button gives 31 + 513 = 544 and the change button 15 + 513 = 528; the sheet
    // dispatch tells the two confirmations apart by these sums.
    sheet->setTag(button->tag() + kSheetTagOffset);
    sheet->showInView(view());
}

// Answers the peer's request. The parameter means refusal while the call below wants agreement, so
// refuse = true sends 0 and false sends 1. A tip records the answer in either case.
void VellChatViewController::responseAskChangePersonCard(bool refuse) {
    ZrContactManager::GetInstance().ReqExchangeInfoAgree(peerTelNo_, refuse ? 0 : 1);
    insertTipsMessageSubTypeFlagAnimate(refuse ? "拒绝交换名片请求" : "接受交换名片请求", 7, E::kFlagSent, false);
    // The own card follows a tenth of a second after the tip, so the tip is inserted first.
    if (!refuse) pf::Timer::scheduled(0.1, pf::Action(self(), &VellChatViewController::insertSelfPersonCardMessage));
    dismssCardChangeView();
}

// Sends an own request and waits for one of three ends: the acknowledgement in
// reciveReqExchangeInfoBack, an answer message, or the timeout.
void VellChatViewController::askChangePersonCard() {
    ZrContactManager::GetInstance().ReqExchangeInfoType(peerTelNo_, 0);
    // Type 1 marks a request under way; reciveReqExchangeInfoBack acts on that type alone.
    showChangeCardViewTypeWordsAnimate(true, 1, "正在发送交换名片请求...", true);
    // Stops an earlier wait, so that at most one timeout is pending.
    if (timers_.exchangeInfo) timers_.exchangeInfo->invalidate();
    timers_.exchangeInfo = pf::Timer::scheduled(
        kExchangeTimeout, pf::Action(self(), &VellChatViewController::askExchangeInfoTimeOut), pf::Value(peerTelNo_));
}

void VellChatViewController::reciveReqExchangeInfoBack(const pf::Notification& n) {
    // The notification carries the acknowledged number; one meant for another chat must not stop
    // this chat's timer.
    if (!hasPeer_ || !n.object.isString() || n.object.asString() != peerTelNo_) return;
    if (timers_.exchangeInfo) timers_.exchangeInfo->invalidate();
    timers_.exchangeInfo.reset();
    // Only an own request was waiting; an answer's acknowledgement changes nothing.
    if (!cardChangeView_ || cardChangeView_->type() != 1) return;
    const std::string nick = ZrContactManager::GetInstance().GetContactNickName(peerTelNo_);
    // Tip, own card, then the bar. Type 3 at the end also makes a repeated acknowledgement
    // harmless, since the test above lets only type 1 through.
    insertTipsMessageSubTypeFlagAnimate("请求与" + nick + "交换名片", 6, E::kFlagSent, true);
    insertSelfPersonCardMessage();
    ZrDataCenter::GetInstance().SetExchangeMessageInvalide(peerTelNo_);
    showChangeCardViewTypeWordsAnimate(true, 3, "交换名片请求已发送", true);
}

// The timer has already fired, so dropping the reference is enough. The bar goes back to type 2,
// from which the user can ask again.
void VellChatViewController::askExchangeInfoTimeOut() {
    timers_.exchangeInfo.reset();
    auto alert = std::make_shared<pf::ui::AlertView>("交换名片超时", "交换名片请求发送失败，请检查你的网络后重试",
                                                     std::weak_ptr<pf::ui::AlertViewDelegate>{}, "确定",
                                                     std::vector<std::string>{});
    alert->show();
    showChangeCardViewTypeWordsAnimate(true, 2, kInvitationAgain, true);
}

// Writes the same state to the held message and to the store, so the two agree. The bar is then
// dismissed unless it has type 0, because a peer's request still needs its answer.
void VellChatViewController::doAfterSaveExchangeInfoToAddressBook() {
    if (exchangeEntity_) exchangeEntity_->state = 48;
    auto& center = ZrDataCenter::GetInstance();
    center.setExchangePersonCardMessageToState(peerTelNo_, 48);
    center.SetExchangeMessageInvalide(peerTelNo_);
    if (cardChangeView_ && cardChangeView_->type() != 0) dismssCardChangeView();
}

// Puts the user's card into the chat as a sent message with empty text, first in the store and
// then on screen.
void VellChatViewController::insertSelfPersonCardMessage() {
    auto card = E::initWithUseNecessaryInfoTypePeerTelStateFlag("", E::kTypePersonCard, peerTelNo_, 255, E::kFlagSent);
    ZrDataCenter::GetInstance().insertMessage(card);
    insertMessageToUIAnimate(card, false);
}

// ---- showing and hiding ----

void VellChatViewController::showChangeCardViewTypeWordsAnimate(bool show, int type, const std::string& words,
                                                                bool animated) {
    // A new bar starts just above the container's top edge, so its first appearance is a slide
    // down into view.
    if (!cardChangeView_) {
        cardChangeView_ = PersonCardChangeView::initWithFrameTypeWords({0, -kBar, 320, kBar}, type, words);
        setActionToChangeCardView();
    }
    // Runs before the layout checks, so a bar already on screen changes its type and words in
    // place.
    cardChangeView_->changeTypeWords(type, words);
    auto container = view()->viewWithTag(kContainerTag);
    if (!tableView_ || !container) return;
    // The lambdas copy these shared pointers, which keeps both views alive until the animation
    // ends, even if the screen goes first.
    auto bar = cardChangeView_;
    auto table = tableView_;
    if (show) {
        if (!bar->superview()) container->addSubview(bar);
        // The table's y tells whether room was already made. Without the test a second show would
        // shrink the table again: a height of 367 becomes 318 with the 49-point bar, then 269.
        if (table->frame().origin.y != kBar)
            slide(animated, [bar, table] {
                auto f = table->frame();
                table->setFrame({f.origin.x, kBar, f.size.width, f.size.height - kBar});
                bar->setFrame({0, 0, 320, kBar});
                bar->setBackgroundColor(pf::gfx::Color::redColor());
            });
    } else {
        // The counterpart for hiding: a table already at the top must not grow by another bar
        // height, and nothing needs scrolling.
        if (table->frame().origin.y == 0) return;
        slide(animated, [bar, table] {
            auto f = table->frame();
            table->setFrame({f.origin.x, 0, f.size.width, f.size.height + kBar});
            bar->setFrame({0, -kBar, 320, kBar});
        });
    }
    // The table's visible height may have changed, so the last message is brought back into view.
    scrollToLastRow(animated);
}

void VellChatViewController::dismssCardChangeView() {
    auto bar = cardChangeView_;
    // A bar that is absent or already parked above the edge returns here, so repeated calls
    // neither enlarge the table twice nor touch the store.
    if (!bar || !bar->superview() || bar->frame().origin.y == -kBar) return;
    if (hasPeer_) ZrDataCenter::GetInstance().SetExchangeMessageInvalide(peerTelNo_);
    auto table = tableView_;
    // The bar leaves its parent only on completion, since removing it earlier would cut the slide
    // short. The object is kept, and the next show adds it again.
    slide(
        true,
        [bar, table] {
            bar->setFrame({0, -bar->frame().size.height, bar->frame().size.width, bar->frame().size.height});
            if (!table) return;
            auto f = table->frame();
            table->setFrame({f.origin.x, 0, f.size.width, f.size.height + kBar});
        },
        [bar](bool) { bar->removeFromSuperview(); });
}
