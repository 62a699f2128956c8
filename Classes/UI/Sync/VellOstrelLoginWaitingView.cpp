/*
 * Covers the key window while its owner waits and limits that wait with a timer. create builds the
 * box once; after that show attaches the view and starts the timer, and either dismiss or timedOut
 * takes it down. Only timedOut runs the owner's action, which should be set before the first show.
 * Whether the overlay is showing is not stored but read from its having a superview.
 */
#include "Classes/UI/Sync/VellOstrelLoginWaitingView.h"

#include "Platform/Core/Settings.h"
#include "Platform/Core/Timer.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Window.h"

using pf::gfx::Color;
using pf::gfx::Rect;

VellOstrelLoginWaitingView::VellOstrelLoginWaitingView(const Rect& frame) : pf::ui::View(frame) {}

VellOstrelLoginWaitingView::~VellOstrelLoginWaitingView() {
    if (timer_) timer_->invalidate();
}

std::shared_ptr<VellOstrelLoginWaitingView> VellOstrelLoginWaitingView::create(const Rect& frame) {
    auto view = std::make_shared<VellOstrelLoginWaitingView>(frame);
    view->build();
    return view;
}

void VellOstrelLoginWaitingView::build() {
    setBackgroundColor(Color(0, 0, 0, 0.2));
    alertView_ = std::make_shared<pf::ui::View>(Rect{0, 0, 100, 80});
    alertView_->setBackgroundColor(Color(0, 0, 0, 0.8));
    alertView_->layer().setCornerRadius(5);
    alertView_->setCenter({bounds().midX(), bounds().midY()});
    alertView_->setAutoresizingMask(pf::ui::AutoresizingMask::FlexibleLeftMargin |
                                    pf::ui::AutoresizingMask::FlexibleRightMargin |
                                    pf::ui::AutoresizingMask::FlexibleTopMargin |
                                    pf::ui::AutoresizingMask::FlexibleBottomMargin);
    addSubview(alertView_);
    indicatorView_ = std::make_shared<pf::ui::ActivityIndicatorView>(pf::ui::ActivityIndicatorViewStyle::White);
    // The box is 80 high, so its middle is at 40; the spinner sits 15 above that, at 25, to clear
    // the label that starts at 40.
    indicatorView_->setCenter({50, 40 - 15});
    indicatorView_->startAnimating();
    alertView_->addSubview(indicatorView_);
    alertLabel_ = std::make_shared<pf::ui::Label>(Rect{0, 40, 100, 14});
    alertLabel_->setBackgroundColor(Color::clearColor());
    alertLabel_->setTextColor(Color::whiteColor());
    alertLabel_->setFont(pf::gfx::Font::systemFontOfSize(12));
    alertLabel_->setTextAlignment(pf::gfx::TextAlignment::Center);
    alertLabel_->setText(kDefaultText);
    alertView_->addSubview(alertLabel_);
}

// Zero or a negative setting falls back to 60, so a wait cannot be set to run out at once; 15
// gives 15 seconds.
double VellOstrelLoginWaitingView::timeoutSeconds() {
    const auto seconds = pf::Settings::integer(kTimeoutSetting);
    return seconds > 0 ? double(seconds) : 60;
}

void VellOstrelLoginWaitingView::show() {
    if (auto window = pf::ui::Window::keyWindow()) {
        // Taken anew at each show, since the window may have changed size after create.
        setFrame(window->bounds());
        auto self = sharedAs<pf::ui::View>();
        if (superview().get() != window.get()) window->addSubview(self);
        else window->bringSubviewToFront(self);
    }
    // A repeated show starts the time over instead of leaving two timers running.
    if (timer_) timer_->invalidate();
    // The view owns the timer, so a strong pointer in its callback would keep both alive.
    std::weak_ptr<VellOstrelLoginWaitingView> weak = sharedAs<VellOstrelLoginWaitingView>();
    timer_ = pf::Timer::scheduled(timeoutSeconds(), [weak](pf::Timer&) {
        if (auto self = weak.lock()) self->timedOut();
    });
}

void VellOstrelLoginWaitingView::dismiss() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    removeFromSuperview();
}

void VellOstrelLoginWaitingView::timedOut() {
    timer_.reset();
    if (!isShowing()) return;
    // Removed before the action runs, so the owner finds the overlay gone and may show it again
    // from there.
    removeFromSuperview();
    timeoutAction_();
}

void VellOstrelLoginWaitingView::setAlertText(const std::string& text) { alertLabel_->setText(text); }
