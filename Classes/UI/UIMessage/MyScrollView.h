#pragma once
// The picture screen's black scroll view: its first subview zooms (up to 2 when zooming is
// on), drags and zooms end with the screen centring the picture again, and, when the status
// bar showed as it was made, a tap shows or hides the screen's bars.
#include <memory>

#include "Platform/UI/ScrollView.h"

class MyPhotoImage;

class MyScrollView : public pf::ui::ScrollView, public pf::ui::ScrollViewDelegate {
public:
    static std::shared_ptr<MyScrollView> initWithFrame(const pf::gfx::Rect& frame);
    using pf::ui::ScrollView::ScrollView;

    std::shared_ptr<MyPhotoImage> myphotoImage() const { return myphotoImage_.lock(); }
    void setMyphotoImage(std::weak_ptr<MyPhotoImage> screen) { myphotoImage_ = std::move(screen); }
    bool isTouchEnd() const { return isTouchEnd_; }
    void setCanZoom(bool on);

    std::shared_ptr<pf::ui::View> viewForZoomingInScrollView(pf::ui::ScrollView&) override;
    void scrollViewDidEndDraggingWillDecelerate(pf::ui::ScrollView&, bool) override;
    void scrollViewDidEndZoomingWithViewAtScale(pf::ui::ScrollView&, pf::ui::View*, double) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    std::weak_ptr<MyPhotoImage> myphotoImage_;
    bool isTouchEnd_ = false;
};
