#include "Platform/UI/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Clock.h"
#include "Platform/UI/PanGestureRecognizer.h"

namespace pf::ui {

using namespace gfx;

namespace {
constexpr double kFrame = 1.0 / 60;
constexpr double kStopSpeed = 10;  // points per second
constexpr double kSlide = 0.3;

double easeOut(double k) { return 1 - (1 - k) * (1 - k); }
}  // namespace

ScrollView::ScrollView() : ScrollView(Rect()) {}

ScrollView::ScrollView(const Rect& frame) : View(frame) { setClipsToBounds(true); }

ScrollView::~ScrollView() {
    if (motion_) motion_->invalidate();
}

const std::shared_ptr<PanGestureRecognizer>& ScrollView::panGestureRecognizer() {
    ensurePan();
    return pan_;
}

void ScrollView::ensurePan() {
    if (pan_) return;
    pan_ = std::make_shared<PanGestureRecognizer>();
    pan_->setCancelsTouchesInView(canCancel_);
    pan_->setEnabled(scrollEnabled_);
    pan_->addTargetAction(Action(sharedAs<ScrollView>(), &ScrollView::onPan));
    addGestureRecognizer(pan_);
}

void ScrollView::didMoveToWindow() {
    if (window()) ensurePan();
}

void ScrollView::setScrollEnabled(bool on) {
    scrollEnabled_ = on;
    if (pan_) pan_->setEnabled(on);
}

void ScrollView::setCanCancelContentTouches(bool on) {
    canCancel_ = on;
    if (pan_) pan_->setCancelsTouchesInView(on);
}

void ScrollView::notifyScroll() {
    updateIndicators(dragging_ || decelerating_);
    contentOffsetDidChange();
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point p) {
    if (p == contentOffset()) return;
    Rect b = bounds();
    b.origin = p;
    setBounds(b);
    notifyScroll();
}

void ScrollView::setContentOffsetAnimated(Point p, bool animated) {
    stopMotion();
    if (!animated || p == contentOffset()) {
        setContentOffset(p);
        return;
    }
    animateTo(p, kSlide, [this] {
        if (auto d = delegate()) d->scrollViewDidEndScrollingAnimation(*this);
    });
}

void ScrollView::setContentSize(Size s) {
    contentSize_ = s;
    setNeedsLayout();
}

void ScrollView::setContentInset(const EdgeInsets& e) {
    inset_ = e;
    setNeedsLayout();
}

Point ScrollView::minimumContentOffset() const { return {-inset_.left, -inset_.top}; }

Point ScrollView::maximumContentOffset() const {
    const Point lo = minimumContentOffset();
    return {std::max(lo.x, contentSize_.width + inset_.right - bounds().width()),
            std::max(lo.y, contentSize_.height + inset_.bottom - bounds().height())};
}

Point ScrollView::clamped(Point p) const {
    const Point lo = minimumContentOffset(), hi = maximumContentOffset();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

bool ScrollView::canScrollX() const {
    return contentSize_.width + inset_.left + inset_.right > bounds().width() || (bounces_ && bounceH_);
}

bool ScrollView::canScrollY() const {
    return contentSize_.height + inset_.top + inset_.bottom > bounds().height() || (bounces_ && bounceV_);
}

void ScrollView::scrollRectToVisibleAnimated(const Rect& r, bool animated) {
    Point o = contentOffset();
    const Size s = bounds().size;
    if (r.maxX() > o.x + s.width) o.x = r.maxX() - s.width;
    if (r.x() < o.x) o.x = r.x();
    if (r.maxY() > o.y + s.height) o.y = r.maxY() - s.height;
    if (r.y() < o.y) o.y = r.y();
    setContentOffsetAnimated(clamped(o), animated);
}

void ScrollView::scrollToTop() {
    if (!scrollsToTop_) return;
    if (auto d = delegate(); d && !d->scrollViewShouldScrollToTop(*this)) return;
    const Point top{contentOffset().x, minimumContentOffset().y};
    stopMotion();
    animateTo(top, kSlide, [this] {
        if (auto d = delegate()) d->scrollViewDidScrollToTop(*this);
    });
}

void ScrollView::onPan(const Value&) {
    const auto state = pan_->state();
    if (state == GestureRecognizerState::Began) {
        stopMotion();
        dragging_ = tracking_ = true;
        dragStart_ = contentOffset();
        if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
    }
    if (state == GestureRecognizerState::Began || state == GestureRecognizerState::Changed) {
        const Point t = pan_->translationInView(this);
        Point want{canScrollX() ? dragStart_.x - t.x : contentOffset().x,
                   canScrollY() ? dragStart_.y - t.y : contentOffset().y};
        const Point in = clamped(want);
        // Past an edge the content follows at half speed (or not at all without bouncing).
        if (bounces_) want = {in.x + (want.x - in.x) / 2, in.y + (want.y - in.y) / 2};
        else want = in;
        setContentOffset(want);
        return;
    }
    if (state != GestureRecognizerState::Ended && state != GestureRecognizerState::Cancelled) return;
    tracking_ = false;
    const Point v = pan_->velocityInView(this);
    startMotion({canScrollX() ? -v.x : 0, canScrollY() ? -v.y : 0});
}

void ScrollView::startMotion(Point velocity) {
    const Point here = contentOffset();
    const bool outside = clamped(here) != here;
    const bool fast = std::hypot(velocity.x, velocity.y) > kStopSpeed * 5;
    auto endDrag = [this](bool decelerate) {
        dragging_ = false;
        if (auto d = delegate()) d->scrollViewDidEndDraggingWillDecelerate(*this, decelerate);
        if (decelerate) {
            decelerating_ = true;
            if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
        } else {
            updateIndicators(false);
        }
    };
    auto endDecel = [this] {
        decelerating_ = false;
        updateIndicators(false);
        if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
    };
    if (paging_) {
        const Size page = bounds().size;
        auto snap = [](double off, double size, double v, double start) {
            if (size <= 0) return off;
            double n = std::round(off / size);
            if (v > kStopSpeed * 5) n = std::floor(start / size) + 1;
            if (v < -kStopSpeed * 5) n = std::ceil(start / size) - 1;
            return n * size;
        };
        const Point target = clamped({snap(here.x, page.width, velocity.x, dragStart_.x),
                                      snap(here.y, page.height, velocity.y, dragStart_.y)});
        const bool moves = target != here;
        endDrag(moves);
        if (moves) animateTo(target, kSlide, endDecel);
        return;
    }
    if (!outside && !fast) {
        endDrag(false);
        return;
    }
    endDrag(true);
    velocity_ = velocity;
    animDuration_ = 0;
    animDone_ = endDecel;
    lastStep_ = Clock::monotonic();
    std::weak_ptr<ScrollView> weak = sharedAs<ScrollView>();
    motion_ = Timer::scheduled(kFrame, [weak](Timer&) {
        if (auto self = weak.lock()) self->stepMotion();
    }, true);
}

void ScrollView::animateTo(Point target, double duration, std::function<void()> done) {
    if (motion_) motion_->invalidate();
    from_ = contentOffset();
    to_ = target;
    animStart_ = Clock::monotonic();
    animDuration_ = duration;
    animDone_ = std::move(done);
    std::weak_ptr<ScrollView> weak = sharedAs<ScrollView>();
    motion_ = Timer::scheduled(kFrame, [weak](Timer&) {
        if (auto self = weak.lock()) self->stepMotion();
    }, true);
}

void ScrollView::stepMotion() {
    const double now = Clock::monotonic();
    if (animDuration_ > 0) {
        const double k = std::min(1.0, (now - animStart_) / animDuration_);
        const double e = easeOut(k);
        setContentOffset({from_.x + (to_.x - from_.x) * e, from_.y + (to_.y - from_.y) * e});
        if (k < 1) return;
        auto done = std::move(animDone_);
        stopMotion();
        if (done) done();
        return;
    }
    // Free deceleration: the speed decays by the rate per millisecond.
    const double dt = std::max(0.0, now - lastStep_);
    lastStep_ = now;
    Point p = contentOffset();
    p = {p.x + velocity_.x * dt, p.y + velocity_.y * dt};
    const double decay = std::pow(rate_, dt * 1000);
    velocity_ = {velocity_.x * decay, velocity_.y * decay};
    const Point in = clamped(p);
    if (in != p && (!bounces_ || std::hypot(velocity_.x, velocity_.y) < kStopSpeed * 20)) {
        setContentOffset(bounces_ ? p : in);
        auto done = std::move(animDone_);
        if (bounces_) {
            animateTo(in, kSlide, std::move(done));
        } else {
            stopMotion();
            if (done) done();
        }
        return;
    }
    if (in != p) velocity_ = {velocity_.x * 0.7, velocity_.y * 0.7};
    setContentOffset(p);
    if (std::hypot(velocity_.x, velocity_.y) >= kStopSpeed) return;
    auto done = std::move(animDone_);
    if (in != p) {
        animateTo(in, kSlide, std::move(done));
        return;
    }
    stopMotion();
    if (done) done();
}

void ScrollView::stopMotion() {
    if (motion_) motion_->invalidate();
    motion_.reset();
    animDuration_ = 0;
    animDone_ = nullptr;
    decelerating_ = false;
}

void ScrollView::flashScrollIndicators() {
    updateIndicators(true);
    std::weak_ptr<ScrollView> weak = sharedAs<ScrollView>();
    Timer::scheduled(0.5, [weak](Timer&) {
        if (auto self = weak.lock(); self && !self->dragging_ && !self->decelerating_) self->updateIndicators(false);
    });
}

void ScrollView::updateIndicators(bool visible) {
    auto make = [](std::shared_ptr<View>& v) {
        if (v) return;
        v = std::make_shared<View>();
        v->setBackgroundColor(Color(0, 0, 0, 0.45));
        v->layer().setCornerRadius(3.5);
        v->setUserInteractionEnabled(false);
    };
    const Rect b = bounds();
    auto place = [&](std::shared_ptr<View>& v, bool shows, bool vertical) {
        const double content = vertical ? contentSize_.height : contentSize_.width;
        const double visibleLen = vertical ? b.height() : b.width();
        if (!visible || !shows || content <= visibleLen) {
            if (v) v->setHidden(true);
            return;
        }
        make(v);
        const double track = visibleLen - (vertical ? indicatorInset_.top + indicatorInset_.bottom
                                                    : indicatorInset_.left + indicatorInset_.right) - 4;
        const double len = std::max(14.0, track * visibleLen / content);
        const double off = vertical ? b.y() : b.x();
        const double k = std::clamp(off / std::max(1.0, content - visibleLen), 0.0, 1.0);
        const double pos = (vertical ? indicatorInset_.top : indicatorInset_.left) + 2 + (track - len) * k;
        v->setFrame(vertical ? Rect(b.maxX() - 9, b.y() + pos, 7, len) : Rect(b.x() + pos, b.maxY() - 9, len, 7));
        v->setHidden(false);
        if (v->superview().get() != this) addSubview(v);
        else bringSubviewToFront(v);
    };
    place(vIndicator_, showsV_, true);
    place(hIndicator_, showsH_, false);
}

void ScrollView::layoutSubviews() {
    if (vIndicator_ && !vIndicator_->isHidden()) bringSubviewToFront(vIndicator_);
    if (hIndicator_ && !hIndicator_->isHidden()) bringSubviewToFront(hIndicator_);
}

void ScrollView::setZoomScaleAnimated(double s, bool) {
    zoom_ = std::clamp(s, minZoom_, std::max(minZoom_, maxZoom_));
    auto d = delegate();
    auto view = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    if (!view) return;
    const gfx::Size unscaled = view->bounds().size;
    view->setTransform(gfx::AffineTransform::makeScale(zoom_, zoom_));
    view->setCenter({unscaled.width * zoom_ / 2, unscaled.height * zoom_ / 2});
    setContentSize({unscaled.width * zoom_, unscaled.height * zoom_});
    d->scrollViewDidZoom(*this);
    d->scrollViewDidEndZoomingWithViewAtScale(*this, view.get(), zoom_);
}

}  // namespace pf::ui
