// A window onto a larger content: the content offset is the bounds' origin. A drag (a pan
// recogniser on the view, so it wins over touches on the content once the finger moves)
// follows the finger, rubber-bands past the edges when bouncing, and on lift decelerates
// on the clock, snaps to a page when paging, or springs back inside the content.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Core/Timer.h"
#include "Platform/Graphics/EdgeInsets.h"
#include "Platform/UI/ScrollViewDelegate.h"
#include "Platform/UI/View.h"

namespace pf::ui {

class PanGestureRecognizer;

class ScrollView : public View {
public:
    static constexpr double kDecelerationRateNormal = 0.998;
    static constexpr double kDecelerationRateFast = 0.99;

    ScrollView();
    explicit ScrollView(const gfx::Rect& frame);
    ~ScrollView() override;

    gfx::Point contentOffset() const { return bounds().origin; }
    void setContentOffset(gfx::Point p);
    // Slides there over 0.3 s, then tells the delegate scrollViewDidEndScrollingAnimation.
    // Subclasses may adjust the request (text views hold their own rules).
    virtual void setContentOffsetAnimated(gfx::Point p, bool animated);
    gfx::Size contentSize() const { return contentSize_; }
    virtual void setContentSize(gfx::Size s);
    const gfx::EdgeInsets& contentInset() const { return inset_; }
    void setContentInset(const gfx::EdgeInsets& e);
    const gfx::EdgeInsets& scrollIndicatorInsets() const { return indicatorInset_; }
    void setScrollIndicatorInsets(const gfx::EdgeInsets& e) { indicatorInset_ = e; }
    void scrollRectToVisibleAnimated(const gfx::Rect& rect, bool animated);
    // The offsets the content may rest at (insets included).
    gfx::Point minimumContentOffset() const;
    gfx::Point maximumContentOffset() const;

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool on);
    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool on) { paging_ = on; }
    bool bounces() const { return bounces_; }
    void setBounces(bool on) { bounces_ = on; }
    bool alwaysBounceVertical() const { return bounceV_; }
    void setAlwaysBounceVertical(bool on) { bounceV_ = on; }
    bool alwaysBounceHorizontal() const { return bounceH_; }
    void setAlwaysBounceHorizontal(bool on) { bounceH_ = on; }
    bool showsVerticalScrollIndicator() const { return showsV_; }
    void setShowsVerticalScrollIndicator(bool on) { showsV_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsH_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsH_ = on; }
    double decelerationRate() const { return rate_; }
    void setDecelerationRate(double r) { rate_ = r; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool on) { scrollsToTop_ = on; }
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool on) { delaysContentTouches_ = on; }
    bool canCancelContentTouches() const { return canCancel_; }
    void setCanCancelContentTouches(bool on);
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    bool isTracking() const { return tracking_; }
    void flashScrollIndicators();
    // A tap on the status bar: scrolls to the top if the delegate agrees.
    void scrollToTop();

    // Zooming scales the delegate's viewForZoomingInScrollView, placed at the content's origin,
    // and the content size follows it; the scale stays within the minimum and maximum.
    double minimumZoomScale() const { return minZoom_; }
    void setMinimumZoomScale(double s) { minZoom_ = s; }
    double maximumZoomScale() const { return maxZoom_; }
    void setMaximumZoomScale(double s) { maxZoom_ = s; }
    bool bouncesZoom() const { return bouncesZoom_; }
    void setBouncesZoom(bool on) { bouncesZoom_ = on; }
    double zoomScale() const { return zoom_; }
    void setZoomScale(double s) { setZoomScaleAnimated(s, false); }
    // Takes effect at once, then tells the delegate scrollViewDidZoom and
    // scrollViewDidEndZoomingWithViewAtScale.
    void setZoomScaleAnimated(double s, bool animated);

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer();
    void didMoveToWindow() override;
    void layoutSubviews() override;

protected:
    // Told of every offset change (table views place their cells here).
    virtual void contentOffsetDidChange() {}

private:
    void ensurePan();
    void onPan(const Value& recognizer);
    void startMotion(gfx::Point velocity);
    void stepMotion();
    void animateTo(gfx::Point target, double duration, std::function<void()> done);
    void stopMotion();
    gfx::Point clamped(gfx::Point p) const;
    bool canScrollX() const;
    bool canScrollY() const;
    void updateIndicators(bool visible);
    void notifyScroll();

    gfx::Size contentSize_;
    gfx::EdgeInsets inset_, indicatorInset_;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<View> vIndicator_, hIndicator_;
    std::shared_ptr<Timer> motion_;
    gfx::Point velocity_;
    gfx::Point dragStart_;
    double lastStep_ = 0;
    // Animated slide: from, to, start time, duration.
    gfx::Point from_, to_;
    double animStart_ = 0, animDuration_ = 0;
    std::function<void()> animDone_;
    bool scrollEnabled_ = true;
    bool paging_ = false;
    bool bounces_ = true;
    bool bounceV_ = false, bounceH_ = false;
    bool showsV_ = true, showsH_ = true;
    double rate_ = kDecelerationRateNormal;
    bool scrollsToTop_ = true;
    bool delaysContentTouches_ = true;
    bool canCancel_ = true;
    bool dragging_ = false, decelerating_ = false, tracking_ = false;
    double minZoom_ = 1, maxZoom_ = 1, zoom_ = 1;
    bool bouncesZoom_ = true;
};

}  // namespace pf::ui
