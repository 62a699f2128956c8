/*
 * Draws a count badge by rebuilding its subviews whenever the number or the style changes. Both
 * setters store the new value and end in redraw, which reads the stored state and the current
 * bounds. The frame must therefore be right before redraw runs.
 */
#include "Classes/UI/Contacts/JGStyleBadgeView.h"

#include <memory>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

std::string JGStyleBadgeView::badgeText(int number) { return number > 1000 ? "999+" : std::to_string(number); }

void JGStyleBadgeView::setBadgeNum(int number) {
    // A new badge starts at 0, so setting 0 on it returns here and leaves frame and subviews
    // alone.
    if (number == badgeNum_) return;
    badgeNum_ = number;
    const Rect old = frame();
    setFrame(Rect{old.origin.x, old.origin.y, number < 100 ? 30.0 : 40.0, 22});
    redraw();
}

void JGStyleBadgeView::setStyle(int style) {
    if (style == style_) return;
    style_ = style;
    redraw();
}

void JGStyleBadgeView::redraw() {
    // The label sits inside the picture, so removing the picture takes the label along. Clearing
    // comes before the return below, so a count that drops to 0 in style 0 leaves nothing on
    // screen.
    for (int tag : {kImageTag, kLabelTag})
        while (auto old = viewWithTag(tag)) old->removeFromSuperview();
    if (badgeNum_ == 0 && style_ == 0) return;
    std::string text = badgeText(badgeNum_);
    const size_t length = pf::Text::utf16Length(text);
    const Rect rect = bounds();
    double fontSize = style_ == 0 ? 15 : 12;
    bool wide = false;
    // "128" has length 3: style 0 takes the wide picture at size 15, another style the normal one
    // at size 12. Below width 20, two or more characters become "-".
    if (rect.size.width >= 20) {
        if (length <= 2) fontSize = 15;
        else if (style_ == 0) wide = true;
    } else if (length > 1) {
        text = "-";
    }
    auto image = ObrImagePool::defaultPool().IconImageForNameCache(wide ? "Zl_Tool/Zl_TIP_BIG.png" : "Zl_Tool/Zl_TIP.png", true);
    const double x = rect.origin.x + (wide ? 0 : 10);
    // Without an image the picture fills what is left of the bounds: at width 30 and offset 10
    // that is 20.
    const pf::gfx::Size size = image ? image->size() : pf::gfx::Size{rect.size.width - (x - rect.origin.x), rect.size.height};
    auto picture = std::make_shared<pf::ui::ImageView>(Rect{x, rect.origin.y, size.width, size.height});
    picture->setImage(image);
    picture->setTag(kImageTag);
    auto label = std::make_shared<pf::ui::Label>(Rect{0, -1, size.width, size.height});
    label->setTag(kLabelTag);
    label->setBackgroundColor(Color::clearColor());
    label->setTextColor(Color::whiteColor());
    label->setTextAlignment(pf::gfx::TextAlignment::Center);
    label->setFont(Font::systemFontOfSize(fontSize));
    label->setText(text);
    picture->addSubview(label);
    addSubview(picture);
}
