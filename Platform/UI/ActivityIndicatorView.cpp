#include "Platform/UI/ActivityIndicatorView.h"

#include <cmath>
#include <numbers>

#include "Platform/Graphics/Context.h"

namespace pf::ui {

using namespace gfx;

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) : style_(style) {
    setOpaque(false);
    setUserInteractionEnabled(false);
    const Size s = sizeThatFits({});
    setFrame(Rect(0, 0, s.width, s.height));
    setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView() {
    if (timer_) timer_->invalidate();
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style) {
    style_ = style;
    const Size s = sizeThatFits({});
    const Point c = center();
    setBounds(Rect(0, 0, s.width, s.height));
    setCenter(c);
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool on) {
    hidesWhenStopped_ = on;
    if (!isAnimating()) setHidden(on);
}

void ActivityIndicatorView::startAnimating() {
    setHidden(false);
    animating_ = true;
    step(window() != nullptr);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    step(false);
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::didMoveToWindow() { step(animating_ && window() != nullptr); }

void ActivityIndicatorView::step(bool on) {
    if (!on) {
        if (timer_) timer_->invalidate();
        timer_.reset();
        return;
    }
    if (timer_) return;
    std::weak_ptr<ActivityIndicatorView> weak = sharedAs<ActivityIndicatorView>();
    timer_ = Timer::scheduled(1.0 / 12, [weak](Timer&) {
        if (auto self = weak.lock()) {
            self->phase_ = (self->phase_ + 1) % 12;
            self->setNeedsDisplay();
        }
    }, true);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    return style_ == ActivityIndicatorViewStyle::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

void ActivityIndicatorView::drawRect(const Rect&) {
    Context* ctx = Context::current();
    const Rect b = bounds();
    const double r = std::min(b.width(), b.height()) / 2;
    const double shade = style_ == ActivityIndicatorViewStyle::Gray ? 0.4 : 1.0;
    ctx->setLineCap(LineCap::Round);
    ctx->setLineWidth(std::max(2.0, r / 4));
    for (int i = 0; i < 12; ++i) {
        const double a = (i - phase_) * std::numbers::pi / 6;
        const double fade = 1.0 - ((i + 12) % 12) / 14.0;
        ctx->setStrokeColor(Color(shade, shade, shade, fade));
        ctx->strokeLineSegments({{b.midX() + std::sin(a) * r * 0.5, b.midY() - std::cos(a) * r * 0.5},
                                 {b.midX() + std::sin(a) * r * 0.9, b.midY() - std::cos(a) * r * 0.9}});
    }
}

}  // namespace pf::ui
