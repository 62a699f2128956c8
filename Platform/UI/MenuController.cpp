#include "Platform/UI/MenuController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Timer.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Responder.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace pf::ui {

using namespace gfx;

namespace {
constexpr double kItemPadding = 12;
constexpr double kGap = 6;
constexpr double kStatusBar = 20;

const std::vector<MenuItem>& standardItems() {
    static const std::vector<MenuItem> items = {{"剪切", "cut:"},      {"拷贝", "copy:"},  {"选择", "select:"},
                                                {"全选", "selectAll:"}, {"粘贴", "paste:"}, {"删除", "delete:"}};
    return items;
}

void post(const char* name) { NotificationCenter::defaultCenter().postNotification(name, {}); }
}  // namespace

MenuController& MenuController::sharedMenuController() { return Singletons::get<MenuController>(); }

void MenuController::setTargetRectInView(const Rect& rect, const std::shared_ptr<View>& view) {
    if (!view) {
        target_ = rect;
        return;
    }
    Rect r = view->convertRectToView(rect, nullptr);
    if (auto w = view->window()) r = Rect(r.x() + w->frame().x(), r.y() + w->frame().y(), r.width(), r.height());
    target_ = r;
}

std::vector<MenuItem> MenuController::offeredItems() const {
    std::vector<MenuItem> out;
    auto first = Responder::firstResponder();
    if (!first) return out;
    const Value sender(std::const_pointer_cast<Object>(shared_from_this()));
    for (const auto* list : {&standardItems(), &items_})
        for (const auto& item : *list)
            if (first->targetForActionWithSender(item.action, sender)) out.push_back(item);
    return out;
}

Rect MenuController::menuFrame() const {
    if (!window_) return Rect();
    return window_->frame();
}

void MenuController::build() {
    const Rect screen = Screen::mainScreen().bounds();
    auto font = Font::boldSystemFontOfSize(14);
    std::vector<double> widths;
    double total = 0;
    for (auto& item : shown_) {
        widths.push_back(std::ceil(font->widthOfString(item.title)) + 2 * kItemPadding);
        total += widths.back();
    }
    total = std::min(total, screen.width() - 8);
    double x = std::clamp(target_.midX() - total / 2, 4.0, screen.width() - 4 - total);
    double y = target_.y() - kGap - kHeight;
    if (y < kStatusBar) y = std::min(target_.maxY() + kGap, screen.height() - kHeight);
    if (!window_) {
        window_ = std::make_shared<Window>(Rect());
        window_->setWindowLevel(WindowLevel::Menu);
        window_->setBackgroundColor(Color::colorWithWhiteAlpha(0.12, 0.92));
        window_->layer().setCornerRadius(8);
        window_->setClipsToBounds(true);
    }
    for (auto& v : std::vector<std::shared_ptr<View>>(window_->subviews())) v->removeFromSuperview();
    buttons_.clear();
    window_->setFrame(Rect(x, y, total, kHeight));
    double at = 0;
    auto self = sharedAs<MenuController>();
    for (size_t i = 0; i < shown_.size(); ++i) {
        auto b = Button::buttonWithType(ButtonType::Custom);
        b->setFrame(Rect(at, 0, std::min(widths[i], total - at), kHeight));
        b->setTitleForState(shown_[i].title, ControlState::Normal);
        b->setTitleColorForState(Color::whiteColor(), ControlState::Normal);
        b->setTitleColorForState(Color::colorWithWhiteAlpha(0.7, 1), ControlState::Highlighted);
        b->titleLabel()->setFont(font);
        b->setTag(int(i));
        b->addTargetActionForControlEvents(Action(self, &MenuController::onItem), ControlEvent::TouchUpInside);
        window_->addSubview(b);
        buttons_.push_back(b);
        if (i + 1 < shown_.size()) {
            auto line = std::make_shared<View>(Rect(at + widths[i] - 0.5, 6, 1, kHeight - 12));
            line->setBackgroundColor(Color::colorWithWhiteAlpha(0.4, 1));
            line->setUserInteractionEnabled(false);
            window_->addSubview(line);
        }
        at += widths[i];
    }
}

void MenuController::setMenuVisibleAnimated(bool on, bool animated) {
    if (!on) {
        if (visible_) hide(animated);
        return;
    }
    shown_ = offeredItems();
    if (shown_.empty()) {
        if (visible_) hide(animated);
        return;
    }
    if (visible_) {
        build();
        return;
    }
    post(kWillShowMenuNotification);
    visible_ = true;
    const uint64_t gen = ++generation_;
    build();
    window_->setAlpha(animated ? 0 : 1);
    window_->setHidden(false);
    if (!animated) {
        post(kDidShowMenuNotification);
        return;
    }
    View::animateWithDurationAnimationsCompletion(kFadeDuration, [w = window_] { w->setAlpha(1); });
    std::weak_ptr<MenuController> weak = sharedAs<MenuController>();
    Timer::scheduled(kFadeDuration, [weak, gen](Timer&) {
        auto self = weak.lock();
        if (self && self->visible_ && self->generation_ == gen) post(kDidShowMenuNotification);
    });
}

void MenuController::hide(bool animated) {
    post(kWillHideMenuNotification);
    visible_ = false;
    const uint64_t gen = ++generation_;
    auto finish = [w = window_] {
        if (!w) return;
        w->setHidden(true);
        w->setAlpha(1);
    };
    if (!animated) {
        finish();
        post(kDidHideMenuNotification);
        return;
    }
    View::animateWithDurationAnimationsCompletion(kFadeDuration, [w = window_] { w->setAlpha(0); });
    std::weak_ptr<MenuController> weak = sharedAs<MenuController>();
    Timer::scheduled(kFadeDuration, [weak, gen, finish](Timer&) {
        auto self = weak.lock();
        if (!self || self->visible_ || self->generation_ != gen) return;
        finish();
        post(kDidHideMenuNotification);
    });
}

void MenuController::update() {
    if (visible_) setMenuVisibleAnimated(true, false);
}

std::shared_ptr<Button> MenuController::buttonForTitle(const std::string& title) const {
    if (!visible_) return nullptr;
    for (size_t i = 0; i < shown_.size() && i < buttons_.size(); ++i)
        if (shown_[i].title == title) return buttons_[i];
    return nullptr;
}

void MenuController::onItem(const Value& sender) {
    auto b = sender.object<Button>();
    if (!b || !visible_) return;
    const size_t i = size_t(b->tag());
    if (i >= shown_.size()) return;
    const std::string action = shown_[i].action;
    hide(true);
    auto first = Responder::firstResponder();
    if (!first) return;
    const Value me(sharedAs<Object>());
    if (auto target = first->targetForActionWithSender(action, me)) target->performActionWithSender(action, me);
}

}  // namespace pf::ui
