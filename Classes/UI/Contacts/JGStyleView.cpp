#include "Classes/UI/Contacts/JGStyleView.h"

#include <cmath>

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

void JGStyleView::initViewHeight(double width, double height) {
    constexpr double kColumn = 78;
    const double iconWidth = width / 2, iconHeight = height / 2;
    iconView_ = std::make_shared<ImageView>(Rect{(kColumn - iconWidth) / 2, 15, iconWidth, iconHeight});
    addSubview(iconView_);
    titleView_ = std::make_shared<Label>(Rect{0, height - 25, width, 20});
    titleView_->setFont(pf::gfx::Font::systemFontOfSize(13));
    titleView_->setTextAlignment(pf::gfx::TextAlignment::Center);
    titleView_->setTextColor(Color::colorWithRGB255(12, 49, 86));
    titleView_->setHighlightedTextColor(Color::whiteColor());
    titleView_->setBackgroundColor(Color::clearColor());
    addSubview(titleView_);
}

void JGStyleView::setBadgeView(int count) {
    if (count < 1) {
        if (badgeView_) badgeView_->removeFromSuperview();
        badgeView_.reset();
        return;
    }
    const double width = frame().size.width;
    const Rect place = count < 100 ? Rect{width - 15, -6, 23, 23} : Rect{width - 25, -6, 33, 23};
    if (!badgeView_) {
        badgeView_ = std::make_shared<JGStyleBadgeView>(place);
        addSubview(badgeView_);
    } else {
        badgeView_->setFrame(place);
    }
    badgeView_->setBadgeNum(count);
}
