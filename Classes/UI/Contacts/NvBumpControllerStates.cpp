// The card-exchange screen's states, its status line and arrows, the drag area that flicks the
// own card, and the receive screen laid over the navigation controller's view.
#include <cmath>
#include <limits>
#include <numbers>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/Contacts/NvBumpBasketView.h"
#include "Classes/UI/Contacts/NvBumpCardView.h"
#include "Classes/UI/Contacts/NvBumpController.h"
#include "Classes/UI/Contacts/NvBumpRecvController.h"
#include "Platform/Core/Clock.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/AnimationGroup.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScrollView.h"

using namespace pf::ui;
using pf::gfx::Rect;

namespace {

constexpr double kStatusBarHeight = 20;
constexpr double kPushDuration = 0.4;
constexpr double kArrowsDuration = 2.0;
constexpr double kSendDuration = 1.0;
constexpr double kSentFade = 1.6;
constexpr const char* kTipsKey = "tips";
constexpr const char* kArrowKey = "arrow";

// One eased step of a single layer property; the arrows' movements are put together from these.
std::shared_ptr<BasicAnimation> basic(const char* keyPath, double from, double to, double duration) {
    auto a = BasicAnimation::animationWithKeyPath(keyPath);
    a->setFromValue(from);
    a->setToValue(to);
    a->setDuration(duration);
    a->setTimingFunction(MediaTimingFunction::named(MediaTimingFunction::Name::EaseOut));
    return a;
}

// Repeats its parts every 2 seconds without end. Parts shorter than that leave a pause in which
// the layer's own values show: after a part of 1.6 seconds the arrow stays at its own opacity of 0
// for 0.4 seconds. It runs until setSendTipsViewVisibleAnimate removes it.
std::shared_ptr<AnimationGroup> endless(std::vector<std::shared_ptr<Animation>> parts) {
    auto group = std::make_shared<AnimationGroup>();
    group->setAnimations(std::move(parts));
    group->setDuration(kArrowsDuration);
    group->setRepeatCount(std::numeric_limits<double>::infinity());
    group->setRemovedOnCompletion(false);
    return group;
}

}  // namespace

// Builds the arrows and the spinner once, on the first state that needs them. It reads the frames
// of the drag area and the status line, so loadView must have run. With a width of 320 the first
// arrow starts at x = floor(133.5) = 133 and ends 20 above the card.
void NvBumpController::initSendTipsViews() {
    if (_alreadyInitSendTipsView) return;
    _alreadyInitSendTipsView = true;
    const double W = viewSize().width, top = _moveScrollView->frame().minY();
    auto& pool = ObrImagePool::defaultPool();
    _sendTipsView[0] = std::make_shared<ImageView>(Rect{std::floor((W - 53) / 2), std::floor(top - 54), 53, 34});
    _sendTipsView[0]->setImage(pool.IconImageForNameCache("Plugs/bg_bump_send1.png", true));
    _sendTipsView[1] = std::make_shared<ImageView>(Rect{std::floor(W / 2) + 16, std::floor(top - 84), 95, 47.5});
    _sendTipsView[1]->setImage(pool.IconImageForNameCache("Plugs/bg_bump_send2.png", true));
    for (auto& arrow : _sendTipsView) {
        arrow->layer().setOpacity(0);
        view()->insertSubviewBelowSubview(arrow, _moveScrollView);
    }
    _sendingIndicatorView = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::White);
    _sendingIndicatorView->setCenter({std::floor(view()->bounds().midX()), std::floor(_tipsLabel->frame().maxY() + 16)});
    _sendingIndicatorView->setHidesWhenStopped(true);
    view()->insertSubviewBelowSubview(_sendingIndicatorView, _moveScrollView);
}

// The one place where _bumpState changes. Asking for the current state again does nothing, not
// even for a new text.
void NvBumpController::setBumpStateStr(int state, const std::optional<std::string>& text) {
    if (state == _bumpState) return;
    _bumpState = state;
    // States 7 to 10 use the arrows or the spinner. Before the first of them the spinner does not
    // exist, hence the null check below.
    if (state >= kCardsArrived) initSendTipsViews();
    // Each change of state stops the spinner, and only kSending starts it again, so it cannot run
    // on past the answer.
    if (_sendingIndicatorView) _sendingIndicatorView->stopAnimating();
    const std::string shown = text.value_or("");
    switch (state) {
    case kLocating: _receiveBasketView->setCurrStateIsProcessing(shown); break;
    case kWaitBump: _receiveBasketView->setCurrStateIsBumpWait(shown); break;
    case kSearching:
        _receiveBasketView->setCurrStateIsProcessing(shown);
        // A new search can follow a failed send, whose text and arrows are still showing.
        setTipsLabelVisibleAnimate(false, true);
        setSendTipsViewVisibleAnimate(false, false);
        break;
    case kSearchFailed: _receiveBasketView->setCurrStateIsProcessFailed(shown); break;
    case kLocateUnavailable: _receiveBasketView->setCurrStateIsProcessFailedForever(shown); break;
    case kCardsArrived:
        setTipsLabelVisibleAnimate(false, true);
        setSendTipsViewVisibleAnimate(true, true);
        break;
    case kSending:
        _tipsLabel->setText(shown);
        setTipsLabelVisibleAnimate(true, true);
        _sendingIndicatorView->startAnimating();
        // Keeps the user from paging to another card until the answer is in; kSendFailed and kSent
        // both allow it again.
        _receiveBasketView->setEnableCardItemSelected(false);
        setSendTipsViewVisibleAnimate(false, false);
        break;
    case kSendFailed:
        _tipsLabel->setText(shown);
        setTipsLabelVisibleAnimate(true, true);
        _receiveBasketView->setEnableCardItemSelected(true);
        setSendTipsViewVisibleAnimate(true, true);
        break;
    case kSent:
        _tipsLabel->setText(shown);
        // The line is still visible from kSending, so hiding it over 1.6 seconds shows the success
        // text while it fades. The arrows were hidden on sending and stay so.
        setTipsLabelVisibleAnimateDuration(false, true, kSentFade);
        _receiveBasketView->setEnableCardItemSelected(true);
        break;
    default: break;
    }
}

// Does nothing when the line is already in the wanted condition: going from kSending to
// kSendFailed swaps the text without a second fade.
void NvBumpController::setTipsLabelVisibleAnimateDuration(bool visible, bool animate, double duration) {
    if (visible == _isTipsLabelVisible) return;
    _isTipsLabelVisible = visible;
    auto& layer = _tipsLabel->layer();
    // The start value is read before the layer gets its final one. The layer holds the final
    // opacity from the outset, so it does not jump back when the animation is over.
    const double from = layer.opacity(), to = visible ? 1 : 0;
    layer.removeAllAnimations();
    layer.setOpacity(to);
    if (!animate) return;
    auto fade = BasicAnimation::animationWithKeyPath("opacity");
    fade->setFromValue(from);
    fade->setToValue(to);
    fade->setDuration(duration);
    layer.addAnimationForKey(fade, kTipsKey);
}

void NvBumpController::setSendTipsViewVisibleAnimate(bool visible, bool animate) {
    // Before the arrows exist the request is not recorded, so a later one to show them still takes
    // effect.
    if (visible == _isSendTipsViewVisible || !_alreadyInitSendTipsView) return;
    _isSendTipsViewVisible = visible;
    for (auto& arrow : _sendTipsView) arrow->layer().removeAllAnimations();
    // The arrows' own opacity stays 0 and only the animation makes them visible, so removing it is
    // enough to hide them.
    if (!visible || !animate) return;
    // Arrow 1 rises and fades; arrow 2 swings up into place and fades, both every 2 seconds.
    _sendTipsView[0]->layer().addAnimationForKey(
        endless({basic("opacity", 1, 0, 1.6), basic("transform.translation.y", 0, -68, 1.6)}), kArrowKey);
    _sendTipsView[1]->layer().addAnimationForKey(
        endless({basic("opacity", 1, 0, 0.8), basic("transform.translation.y", 40, 0, 0.8),
                 basic("transform.rotation", -30 * std::numbers::pi / 180, 0, 0.8)}),
        kArrowKey);
}

void NvBumpController::scrollViewWillBeginDragging(ScrollView&) { _oriScrollTimeInterval = pf::Clock::monotonic(); }

// Stops the card at the drag limit. If setting the offset reports another scroll, that call finds
// the offset equal to the limit and ends there.
void NvBumpController::scrollViewDidScroll(ScrollView& scrollView) {
    if (scrollView.contentOffset().y > _maxDragCardDistance) scrollView.setContentOffset({0, _maxDragCardDistance});
}

// Sends on a quick flick or a long drag. Speed is the mean over the whole drag: 60 in 0.1 seconds
// is 600 and sends, while 60 in 0.3 seconds is 200 and sends only if 60 is more than half the
// limit. A downward drag gives negative values and springs back.
void NvBumpController::scrollViewDidEndDraggingWillDecelerate(ScrollView& scrollView, bool) {
    if (_isSending) return;
    const double d = scrollView.contentOffset().y;
    const double elapsed = pf::Clock::monotonic() - _oriScrollTimeInterval;
    // A drag that takes no measurable time counts as infinitely fast upwards and as standing still
    // otherwise, which avoids a division by zero.
    const double speed = elapsed > 0 ? d / elapsed : (d > 0 ? std::numeric_limits<double>::infinity() : 0);
    if (speed <= kFlickSpeed && d <= _maxDragCardDistance / 2) return;  // springs back
    if (!requestSendMyCard()) return;
    _myCardView->startSendCardAnimationDestinationDrawBackDistanceDuration(
        true, _moveScrollView->frame().minY(), int(_maxDragCardDistance), kSendDuration);
    // No new drag can start until the card has been drawn back. That is separate from _isSending,
    // which waits for the server, so both must be over before the next send.
    _moveScrollView->setScrollEnabled(false);
    setSendTipsViewVisibleAnimate(false, false);
}

void NvBumpController::bumpCardViewDrawBackAnimationDidStop(NvBumpCardView&) { _moveScrollView->setScrollEnabled(true); }

void NvBumpController::bumpRecvControllerDidClearAllRecvBusinessCards(NvBumpRecvController&) {
    dismissBumpRecvViewControllerAnimated(true);
}

// Lays the receive screen over the navigation controller's view instead of pushing it. Does
// nothing while it is already up, before a first card has created it, or without a navigation
// controller.
void NvBumpController::presentBumpRecvViewControllerAnimated(bool animated) {
    auto nav = navigationController();
    if (_isDealingRecvedCards || !_recvController || !nav) return;
    _isDealingRecvedCards = true;
    auto recv = _recvController->view();
    auto host = nav->view();
    // The status bar's height over the navigation controller's view (none when it starts below it).
    const double bar = Application::sharedApplication().isStatusBarHidden() ? 0 : kStatusBarHeight;
    // With a bar of 20 and a host view starting at 0, S is 20; if the host starts at 20, S is 0.
    const double S = std::max(0.0, bar - host->convertRectToView(host->bounds(), nullptr).minY());
    const double w = recv->bounds().size.width, h = recv->bounds().size.height;
    // Dismissing leaves the view in the host, so this branch runs once per host. It is added as a
    // plain subview, and the appearance methods are therefore called by hand.
    if (!recv->superview()) {
        _recvController->viewWillAppear(animated);
        host->addSubview(recv);
        _recvController->viewDidAppear(animated);
    }
    host->bringSubviewToFront(recv);
    if (animated) {
        recv->setAlpha(0);
        // The start position is set outside the animation block and lies above the visible area:
        // with h = 460 and S = 20 the centre moves from -210 to 250.
        recv->setCenter({w / 2, S - h / 2});
        View::beginAnimationsContext("push");
        View::setAnimationDuration(kPushDuration);
    }
    view()->setAlpha(0);
    recv->setAlpha(1);
    recv->setCenter({w / 2, S + h / 2});
    if (animated) View::commitAnimations();
}

void NvBumpController::dismissBumpRecvViewControllerAnimated(bool animated) {
    if (!_isDealingRecvedCards) return;
    // Lets shakes count again and allows the next present.
    _isDealingRecvedCards = false;
    auto recv = _recvController->view();
    const double w = recv->bounds().size.width, h = recv->bounds().size.height;
    if (animated) {
        View::beginAnimationsContext("push");
        View::setAnimationDuration(kPushDuration);
        // A dismissal during the slide-in goes on from where the view is at that moment.
        View::setAnimationBeginsFromCurrentState(true);
    }
    view()->setAlpha(1);
    recv->setAlpha(0);
    // Moves the view down by its full height and makes it transparent. It stays in the host for
    // the next present, which brings it to the front.
    recv->setCenter({w / 2, h + h / 2});
    if (animated) View::commitAnimations();
}
