#include "Classes/UI/Sync/VellOstrelTipView.h"

#include <algorithm>

using pf::gfx::Color;

VellOstrelTipView::VellOstrelTipView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {
    setBackgroundColor(Color::grayColor());
}

VellOstrelTipView::~VellOstrelTipView() {
    if (displayTimer_) displayTimer_->invalidate();
}

void VellOstrelTipView::centre(pf::ui::View& view) const {
    view.setCenter({bounds().width() / 2, bounds().height() / 2});
}

void VellOstrelTipView::addView(const std::shared_ptr<pf::ui::View>& view) {
    if (!view) return;
    centre(*view);
    _tipViews.push_back(view);
}

pf::gfx::Size VellOstrelTipView::sizeThatFits(pf::gfx::Size) const {
    pf::gfx::Size size{0, 0};
    for (const auto& v : _tipViews) {
        size.width = std::max(size.width, v->frame().width());
        size.height = std::max(size.height, v->frame().height());
    }
    return size;
}

void VellOstrelTipView::displayWithInterval(double seconds) {
    if (displayTimer_) displayTimer_->invalidate();
    displayTimer_ = pf::Timer::scheduled(seconds, pf::Action(sharedAs<VellOstrelTipView>(), &VellOstrelTipView::showNext),
                                         {}, true);
    displayTimer_->fire();
}

void VellOstrelTipView::showNext() {
    if (_tipViews.empty()) return;
    if (_currentIndex >= 0 && size_t(_currentIndex) < _tipViews.size()) _tipViews[size_t(_currentIndex)]->removeFromSuperview();
    _currentIndex = (_currentIndex + 1) % int(_tipViews.size());
    const auto& next = _tipViews[size_t(_currentIndex)];
    centre(*next);
    addSubview(next);
}

void VellOstrelTipView::clearAllViews() {
    for (const auto& v : _tipViews) v->removeFromSuperview();
    _tipViews.clear();
    _currentIndex = -1;
}
