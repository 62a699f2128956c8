#include "Classes/UI/Voip/connectionStateView.h"

#include "Platform/Core/Timer.h"
#include "Platform/UI/BasicAnimation.h"

std::shared_ptr<connectionStateView> connectionStateView::initWithFrameColorTimeIntervalAnimationFromLeft(
    const pf::gfx::Rect& frame, const pf::gfx::Color& color, double interval, bool fromLeft) {
    auto view = std::make_shared<connectionStateView>(frame);
    view->setBackgroundColor(pf::gfx::Color::clearColor());
    const double diameter = frame.height() / 2.2;
    for (int i = 0; i < kBallNum; ++i) {
        const double x = fromLeft ? 2 + i * (diameter + 4) : frame.width() - 2 - diameter - i * (diameter + 4);
        auto ball = std::make_shared<pf::ui::View>(pf::gfx::Rect{x, (frame.height() - diameter) / 2, diameter, diameter});
        ball->setBackgroundColor(color);
        ball->setAlpha(0.4);
        ball->layer().setCornerRadius(diameter / 2);
        ball->setTag(kFirstBallTag + i);
        view->addSubview(ball);
    }
    view->scale_ = pf::ui::BasicAnimation::animationWithKeyPath("transform.scale");
    view->scale_->setToValue(1.5);
    view->scale_->setDuration(1.5 * interval);
    view->opacity_ = pf::ui::BasicAnimation::animationWithKeyPath("opacity");
    view->opacity_->setToValue(1.0);
    view->opacity_->setDuration(10 * interval / 3);
    for (const auto& a : {view->scale_, view->opacity_}) {
        a->setAutoreverses(true);
        a->setRemovedOnCompletion(true);
    }
    std::weak_ptr<connectionStateView> weak = view;
    view->timer_ = pf::Timer::scheduled(
        interval,
        [weak](pf::Timer& timer) {
            if (auto self = weak.lock()) self->shift();
            else timer.invalidate();
        },
        true);
    return view;
}

connectionStateView::~connectionStateView() {
    if (timer_) timer_->invalidate();
}

void connectionStateView::shift() {
    timeCount_ = (timeCount_ + 1) % kBallNum;
    auto ball = viewWithTag(kFirstBallTag + timeCount_);
    if (!ball) return;
    ball->layer().addAnimationForKey(scale_->copy(), "scale");
    opacity_->setToValue(1.0 / (timeCount_ + 1));
    ball->layer().addAnimationForKey(opacity_->copy(), "alpha");
}

void connectionStateView::setSubViewBackColor(const pf::gfx::Color& color) {
    for (const auto& ball : subviews()) ball->setBackgroundColor(color);
}
