#include "Classes/UI/UIMessage/MyScrollView.h"

#include "Classes/UI/UIMessage/MyPhotoImage.h"
#include "Platform/UI/Application.h"

using namespace pf::ui;

std::shared_ptr<MyScrollView> MyScrollView::initWithFrame(const pf::gfx::Rect& frame) {
    auto view = std::make_shared<MyScrollView>(frame);
    view->setBackgroundColor(pf::gfx::Color(0, 0, 0));
    view->setDelegate(view);
    view->setBounces(true);
    view->setBouncesZoom(true);
    view->setCanZoom(true);
    view->setUserInteractionEnabled(true);
    view->setShowsHorizontalScrollIndicator(true);
    view->setShowsVerticalScrollIndicator(true);
    view->isTouchEnd_ = !Application::sharedApplication().isStatusBarHidden();
    return view;
}

void MyScrollView::setCanZoom(bool on) {
    setMaximumZoomScale(on ? 2.0 : 1.0);
    setMinimumZoomScale(1.0);
}

std::shared_ptr<View> MyScrollView::viewForZoomingInScrollView(ScrollView&) {
    return subviews().empty() ? nullptr : subviews().front();
}

void MyScrollView::scrollViewDidEndDraggingWillDecelerate(ScrollView&, bool) {
    if (auto screen = myphotoImage()) screen->keepInCenter();
}

void MyScrollView::scrollViewDidEndZoomingWithViewAtScale(ScrollView&, View*, double) {
    if (auto screen = myphotoImage()) screen->keepInCenter();
}

void MyScrollView::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    ScrollView::touchesEndedWithEvent(touches, event);
    if (!isTouchEnd_) return;
    if (auto screen = myphotoImage()) screen->switchNavigationBar();
}
