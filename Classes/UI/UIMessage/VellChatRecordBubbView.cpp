/*
 * Shows the pressed picture by making the normal one above it transparent, so no image is ever
 * swapped. Touches press through setIsHighlighted and release through a delayed run-loop call,
 * while breathing is two layer animations whose presence under kBreathKey is itself the breathing
 * state. Bubbles have to come from initWithFrame: the plain constructor leaves both image views
 * null, and the highlight and breathing methods use them unchecked.
 */
#include "Classes/UI/UIMessage/VellChatRecordBubbView.h"

#include <limits>

#include "Platform/Core/RunLoop.h"
#include "Platform/UI/BasicAnimation.h"

using namespace pf::ui;

namespace {
// Children are placed in the bubble's own coordinates, hence the zero origin. Interaction is off
// so that touches land on the bubble and not on a picture.
std::shared_ptr<ImageView> filler(const pf::gfx::Rect& frame) {
    auto v = std::make_shared<ImageView>(pf::gfx::Rect{0, 0, frame.width(), frame.height()});
    v->setUserInteractionEnabled(false);
    return v;
}

void breathe(Layer& layer, const char* keyPath, AnimationValue to) {
    // An animation already running under the key is left alone, so a second start does not make
    // the breath jump back to its beginning.
    if (layer.animationForKey(VellChatRecordBubbView::kBreathKey)) return;
    auto a = BasicAnimation::animationWithKeyPath(keyPath);
    a->setToValue(std::move(to));
    a->setDuration(VellChatRecordBubbView::kBreathSeconds);
    // The duration covers one direction only: 1.4 s out and 1.4 s back make a breath of 2.8 s.
    a->setAutoreverses(true);
    a->setRepeatCount(std::numeric_limits<double>::infinity());
    a->setTimingFunction(MediaTimingFunction::named(MediaTimingFunction::Name::Linear));
    layer.addAnimationForKey(a, VellChatRecordBubbView::kBreathKey);
}
}  // namespace

std::shared_ptr<VellChatRecordBubbView> VellChatRecordBubbView::initWithFrame(const pf::gfx::Rect& frame) {
    auto bubble = std::make_shared<VellChatRecordBubbView>(frame);
    bubble->darkImageView_ = filler(frame);
    bubble->normalImageView_ = filler(frame);
    // The order of adding is the stacking order: the dark picture has to go in first to lie
    // underneath.
    bubble->addSubview(bubble->darkImageView_);
    bubble->addSubview(bubble->normalImageView_);
    return bubble;
}

VellChatRecordBubbView::~VellChatRecordBubbView() { pf::RunLoop::main().cancelPreviousPerformRequests(this); }

void VellChatRecordBubbView::setFrame(const pf::gfx::Rect& frame) {
    View::setFrame(frame);
    for (auto* v : {darkImageView_.get(), normalImageView_.get()})
        if (v) v->setFrame({0, 0, frame.width(), frame.height()});
}

void VellChatRecordBubbView::startBreathAnimation() {
    breathe(normalImageView_->layer(), "opacity", 0.0);
    breathe(darkImageView_->layer(), "transform", pf::gfx::AffineTransform::makeScale(1.01, 1.01));
}

void VellChatRecordBubbView::stopBreathAnimation() {
    normalImageView_->layer().removeAnimationForKey(kBreathKey);
    darkImageView_->layer().removeAnimationForKey(kBreathKey);
}

bool VellChatRecordBubbView::isBreathing() const {
    return normalImageView_->layer().animationForKey(kBreathKey) || darkImageView_->layer().animationForKey(kBreathKey);
}

void VellChatRecordBubbView::setIsHighlighted(bool on) {
    isHighlighted_ = on;
    normalImageView_->setAlpha(on ? 0 : 1);
}

void VellChatRecordBubbView::setNormalState() {
    // A touch that began during breathing pressed nothing, so its end has nothing to release.
    if (!isHighlighted_) return;
    pf::RunLoop::main().performAfterDelay(pf::Action(sharedAs<VellChatRecordBubbView>(),
                                                     &VellChatRecordBubbView::setNormalAfterDelay),
                                          {}, kReleaseDelay);
}

void VellChatRecordBubbView::setNormalAfterDelay() { setIsHighlighted(false); }

void VellChatRecordBubbView::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    View::touchesBeganWithEvent(touches, event);
    if (!isBreathing()) setIsHighlighted(true);
}

void VellChatRecordBubbView::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    View::touchesEndedWithEvent(touches, event);
    setNormalState();
}

void VellChatRecordBubbView::touchesCancelledWithEvent(const TouchSet& touches, const Event& event) {
    View::touchesCancelledWithEvent(touches, event);
    setNormalState();
}
