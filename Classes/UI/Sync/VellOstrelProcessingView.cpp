#include "Classes/UI/Sync/VellOstrelProcessingView.h"

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Label.h"

using namespace pf::ui;

VellOstrelProcessingView::VellOstrelProcessingView(const std::string& title, const std::string& message,
                                                   std::weak_ptr<AlertViewDelegate> delegate)
    : AlertView(title, message, std::move(delegate), {}, {}) {}

void VellOstrelProcessingView::show() {
    AlertView::show();
    if (!_indicatorView) {
        _indicatorView = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::White);
        addSubview(_indicatorView);
    }
    if (!_hasResizeHeight && numberOfButtons() == 0) {
        _hasResizeHeight = true;
        resize(-kButtonlessShrink);
    }
    showProcessing();
    if (isNetworking_) Application::sharedApplication().setNetworkActivityIndicatorVisible(true);
}

void VellOstrelProcessingView::showProcessing() {
    if (!_indicatorView || _indicatorView->isAnimating()) return;
    const pf::gfx::Size size = _indicatorView->sizeThatFits({});
    _indicatorView->setFrame({0, 0, size.width, size.height});
    resize(size.height);
    const double below = numberOfButtons() > 0 ? 68 : 20;
    _indicatorView->setCenter({bounds().width() / 2, bounds().height() - size.height / 2 - below});
    _indicatorView->startAnimating();
}

void VellOstrelProcessingView::hideProcessing() {
    if (!_indicatorView || !_indicatorView->isAnimating()) return;
    resize(-_indicatorView->frame().height());
    _indicatorView->stopAnimating();
}

void VellOstrelProcessingView::resize(double delta) {
    const pf::gfx::Rect b = bounds();
    setBounds({b.x(), b.y(), b.width(), b.height() + delta});
}

void VellOstrelProcessingView::updateMessage(const std::string& message) {
    setMessage(message);
    if (messageLabel()) messageLabel()->setText(message);
}

void VellOstrelProcessingView::dismissWithClickedButtonIndexAnimated(int index, bool animated) {
    AlertView::dismissWithClickedButtonIndexAnimated(index, animated);
    _hasResizeHeight = false;
    if (cancelAction_.isSet()) cancelAction_();
    hideProcessing();
    if (isNetworking_) Application::sharedApplication().setNetworkActivityIndicatorVisible(false);
}
