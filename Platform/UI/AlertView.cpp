#include "Platform/UI/AlertView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"

namespace pf::ui {

using namespace gfx;

namespace {
constexpr double kWidth = 284;
constexpr double kButtonHeight = 43;
constexpr double kPresent = 0.2;
constexpr double kKeyboardGap = 8;
constexpr double kStatusBar = 20;

void collectTextFields(View& v, std::vector<std::shared_ptr<TextField>>& out) {
    for (auto& sub : v.subviews()) {
        if (auto field = std::dynamic_pointer_cast<TextField>(sub)) out.push_back(field);
        collectTextFields(*sub, out);
    }
}

std::shared_ptr<Label> alertLabel(double size, bool bold) {
    auto l = std::make_shared<Label>();
    l->setBackgroundColor(Color::clearColor());
    l->setFont(bold ? Font::boldSystemFontOfSize(size) : Font::systemFontOfSize(size));
    l->setTextColor(Color::whiteColor());
    l->setShadowColor(Color(0, 0, 0, 0.5));
    l->setTextAlignment(TextAlignment::Center);
    l->setNumberOfLines(0);
    l->setLineBreakMode(LineBreakMode::WordWrap);
    return l;
}
}  // namespace

AlertView::AlertView(const std::string& title, const std::string& message, std::weak_ptr<AlertViewDelegate> delegate,
                     const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : ModalPanel(Rect(0, 0, kWidth, 100)), title_(title), message_(message), delegate_(std::move(delegate)) {
    setOpaque(false);
    if (!cancelButtonTitle.empty()) {
        titles_.push_back(cancelButtonTitle);
        cancelIndex_ = 0;
    }
    for (auto& t : otherButtonTitles) titles_.push_back(t);
    titleLabel_ = alertLabel(18, true);
    messageLabel_ = alertLabel(16, false);
}

int AlertView::firstOtherButtonIndex() const {
    for (int i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_) return i;
    return -1;
}

void AlertView::layOut() {
    for (auto& b : buttons_) b->removeFromSuperview();
    buttons_.clear();
    const double inner = kWidth - 24;
    double y = 16;
    auto place = [&](const std::shared_ptr<Label>& l, const std::string& text) {
        l->setText(text);
        if (text.empty()) {
            l->removeFromSuperview();
            return;
        }
        const Size s = l->sizeThatFits({inner, 0});
        l->setFrame(Rect(12, y, inner, s.height));
        addSubview(l);
        y += s.height + 8;
    };
    place(titleLabel_, title_);
    place(messageLabel_, message_);
    y += 6;
    // Two buttons sit side by side (cancel on the left); otherwise they stack, cancel last.
    const int n = numberOfButtons();
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
        if (i != cancelIndex_) order.push_back(i);
    if (cancelIndex_ >= 0 && cancelIndex_ < n) {
        if (n == 2) order.insert(order.begin(), cancelIndex_);
        else order.push_back(cancelIndex_);
    }
    buttons_.resize(n);
    for (size_t k = 0; k < order.size(); ++k) {
        const int i = order[k];
        auto b = makeButton(i, 18, i == cancelIndex_ ? Color(1, 1, 1, 0.12) : Color(1, 1, 1, 0.25), 6,
                            Color(0, 0, 0, 0.4));
        if (n == 2) b->setFrame(Rect(11 + k * (inner / 2 + 2), y, inner / 2 - 1, kButtonHeight));
        else b->setFrame(Rect(11, y + k * (kButtonHeight + 8), inner + 2, kButtonHeight));
        addSubview(b);
        buttons_[i] = b;
    }
    if (n == 2) y += kButtonHeight + 16;
    else if (n > 0) y += n * (kButtonHeight + 8) + 8;
    else y += 48;
    setBounds(Rect(0, 0, kWidth, y));
    setCenter(restingCenter(nullptr));
}

Point AlertView::restingCenter(const Rect* keyboard) const {
    const Rect s = Screen::mainScreen().bounds();
    Point c{s.midX(), std::round(s.midY() + 10)};
    if (!keyboard) return c;
    const double h = bounds().height();
    c.y = std::min(c.y, std::round(keyboard->y() - kKeyboardGap - h / 2));
    c.y = std::max(c.y, kStatusBar + h / 2);
    return c;
}

void AlertView::watchTextFields() {
    std::vector<std::shared_ptr<TextField>> fields;
    collectTextFields(*this, fields);
    if (fields.empty()) return;
    auto self = sharedAs<AlertView>();
    for (auto& f : fields) f->addTargetActionForControlEvents(Action(self, &AlertView::fieldReturned),
                                                              ControlEvent::EditingDidEndOnExit);
    auto& nc = NotificationCenter::defaultCenter();
    nc.addObserver(self, &AlertView::keyboardWillChange, Keyboard::kWillShowNotification);
    nc.addObserver(self, &AlertView::keyboardWillChange, Keyboard::kWillHideNotification);
    if (Keyboard::shared().isVisible()) {
        const Rect k = Keyboard::shared().frame();
        setCenter(restingCenter(&k));
    }
}

void AlertView::fieldReturned() {
    if (!visible_) return;
    const int index = firstOtherButtonIndex();
    if (index >= 0) clickButtonAtIndex(index);
}

void AlertView::keyboardWillChange(const pf::Notification& n) {
    if (!visible_) return;
    const bool showing = n.name == Keyboard::kWillShowNotification;
    const Rect k = Keyboard::endFrameOfNotification(n);
    const Point target = restingCenter(showing ? &k : nullptr);
    auto self = sharedAs<AlertView>();
    View::animateWithDurationAnimationsCompletion(Keyboard::kAnimationDuration, [self, target] { self->setCenter(target); },
                                                  nullptr);
}

void AlertView::show() {
    if (visible_) return;
    visible_ = true;
    layOut();
    watchTextFields();
    if (auto d = delegate()) d->willPresentAlertView(*this);
    presentOnOwnWindow(Color(0, 0, 0, 0.45));
    setTransform(AffineTransform::makeScale(0.8, 0.8));
    auto self = sharedAs<AlertView>();
    View::animateWithDurationAnimationsCompletion(kPresent, [self] { self->setTransform(AffineTransform()); },
                                                  [self](bool) {
                                                      if (!self->visible_) return;
                                                      if (auto d = self->delegate()) d->didPresentAlertView(*self);
                                                  });
}

void AlertView::notifyClicked(int index) {
    if (auto d = delegate()) d->alertViewClickedButtonAtIndex(*this, index);
}

void AlertView::notifyWillDismiss(int index) {
    if (auto d = delegate()) d->alertViewWillDismissWithButtonIndex(*this, index);
}

void AlertView::notifyDidDismiss(int index) {
    if (auto d = delegate()) d->alertViewDidDismissWithButtonIndex(*this, index);
}

void AlertView::drawRect(const Rect&) {
    Context* ctx = Context::current();
    const Rect b = bounds().insetBy(1, 1);
    Path p;
    p.addRoundedRect(b, 10);
    ctx->addPath(p);
    ctx->setFillColor(Color::colorWithRGB255(20, 38, 92, 0.88));
    ctx->fillPath();
    ctx->addPath(p);
    ctx->setStrokeColor(Color(1, 1, 1, 0.85));
    ctx->setLineWidth(2);
    ctx->strokePath();
}

}  // namespace pf::ui
