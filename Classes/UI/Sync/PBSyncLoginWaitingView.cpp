#include "Classes/UI/Sync/PBSyncLoginWaitingView.h"

using pf::gfx::Rect;

std::shared_ptr<PBSyncLoginWaitingView> PBSyncLoginWaitingView::initWithFrame(const Rect& frame) {
    auto view = std::make_shared<PBSyncLoginWaitingView>(frame);
    view->build();
    const auto center = view->alertView()->center();
    view->alertView()->setBounds(Rect{0, 0, 136, 74});
    view->alertView()->setCenter(center);
    view->setStyle(0);
    return view;
}

void PBSyncLoginWaitingView::setStyle(int style) {
    if (style != 0 && style != 1) return;
    style_ = style;
    if (style == 0) {
        indicatorView()->setHidden(false);
        indicatorView()->startAnimating();
        indicatorView()->setCenter({68, 26});
        alertLabel()->setFrame(Rect{0, 46, 136, 16});
    } else {
        indicatorView()->stopAnimating();
        indicatorView()->setHidden(true);
        alertLabel()->setFrame(Rect{0, 0, 136, 74});
    }
}
