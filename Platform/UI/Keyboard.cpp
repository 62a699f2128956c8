#include "Platform/UI/Keyboard.h"

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/KeyboardView.h"
#include "Platform/UI/Responder.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace pf::ui {

using namespace gfx;

namespace {

Rect shownFrame() {
    const Rect s = Screen::mainScreen().bounds();
    return Rect(0, s.height() - Keyboard::kHeight, s.width(), Keyboard::kHeight);
}
Rect hiddenFrame() {
    const Rect s = Screen::mainScreen().bounds();
    return Rect(0, s.height(), s.width(), Keyboard::kHeight);
}
}  // namespace

Keyboard& Keyboard::shared() { return Singletons::get<Keyboard>(); }

std::shared_ptr<KeyboardView> Keyboard::panel() const {
    if (!window_ || window_->subviews().empty()) return nullptr;
    return std::dynamic_pointer_cast<KeyboardView>(window_->subviews()[0]);
}

Rect Keyboard::frame() const { return visible_ ? shownFrame() : hiddenFrame(); }

Value Keyboard::rectValue(const Rect& r) {
    return Dict{{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

Rect Keyboard::rectFromValue(const Value& v) {
    return Rect(v["x"].toDouble(), v["y"].toDouble(), v["width"].toDouble(), v["height"].toDouble());
}

namespace {
Rect frameOfNotification(const Notification& n, const char* key) {
    const auto it = n.userInfo.find(key);
    return it != n.userInfo.end() ? Keyboard::rectFromValue(it->second) : Keyboard::shared().frame();
}
}  // namespace

Rect Keyboard::beginFrameOfNotification(const Notification& n) { return frameOfNotification(n, kFrameBeginUserInfoKey); }
Rect Keyboard::endFrameOfNotification(const Notification& n) { return frameOfNotification(n, kFrameEndUserInfoKey); }

void Keyboard::post(const char* name, const Rect& from, const Rect& to) {
    Dict info{{kFrameBeginUserInfoKey, rectValue(from)},
              {kFrameEndUserInfoKey, rectValue(to)},
              {kAnimationDurationUserInfoKey, kAnimationDuration},
              {kAnimationCurveUserInfoKey, int(ViewAnimationCurve::EaseInOut)},
              {kBoundsUserInfoKey, rectValue(Rect(0, 0, to.width(), to.height()))},
              {kCenterBeginUserInfoKey, Dict{{"x", from.midX()}, {"y", from.midY()}}},
              {kCenterEndUserInfoKey, Dict{{"x", to.midX()}, {"y", to.midY()}}}};
    NotificationCenter::defaultCenter().postNotification(name, {}, std::move(info));
}

void Keyboard::inputDidBegin(const TextInputTraits& traits) {
    traits_ = traits;
    pendingHide_ = false;
    if (auto kv = panel()) {
        kv->setKeyboardType(traits.keyboardType);
        kv->setReturnKeyType(traits.returnKeyType);
    }
    if (!visible_) show();
}

void Keyboard::inputDidEnd() {
    if (!visible_) return;
    // The first responder may be moving to another input in the same turn: hide only when
    // none has taken the keyboard by then.
    if (Responder::isTransferringFirstResponder()) {
        pendingHide_ = true;
        const uint64_t gen = generation_;
        std::weak_ptr<Keyboard> weak = Singletons::shared<Keyboard>();
        RunLoop::main().post([weak, gen] {
            auto self = weak.lock();
            if (self && self->pendingHide_ && gen == self->generation_) self->hide();
        });
        return;
    }
    hide();
}

void Keyboard::show() {
    ++generation_;
    visible_ = true;
    if (!window_) {
        window_ = std::make_shared<Window>(hiddenFrame());
        window_->setWindowLevel(WindowLevel::Keyboard);
        auto kv = std::make_shared<KeyboardView>(Rect(0, 0, shownFrame().width(), kHeight));
        window_->addSubview(kv);
    }
    if (auto kv = panel()) {
        kv->setKeyboardType(traits_.keyboardType);
        kv->setReturnKeyType(traits_.returnKeyType);
    }
    post(kWillShowNotification, hiddenFrame(), shownFrame());
    window_->setFrame(hiddenFrame());
    window_->setHidden(false);
    View::animateWithDurationAnimationsCompletion(kAnimationDuration, [w = window_] { w->setFrame(shownFrame()); });
    const uint64_t gen = generation_;
    std::weak_ptr<Keyboard> weak = Singletons::shared<Keyboard>();
    Timer::scheduled(kAnimationDuration, [weak, gen](Timer&) {
        auto self = weak.lock();
        if (self && gen == self->generation_ && self->visible_) post(kDidShowNotification, hiddenFrame(), shownFrame());
    });
}

void Keyboard::hide() {
    ++generation_;
    pendingHide_ = false;
    visible_ = false;
    post(kWillHideNotification, shownFrame(), hiddenFrame());
    if (window_)
        View::animateWithDurationAnimationsCompletion(kAnimationDuration, [w = window_] { w->setFrame(hiddenFrame()); });
    const uint64_t gen = generation_;
    std::weak_ptr<Keyboard> weak = Singletons::shared<Keyboard>();
    Timer::scheduled(kAnimationDuration, [weak, gen](Timer&) {
        auto self = weak.lock();
        if (!self || gen != self->generation_ || self->visible_) return;
        if (self->window_) self->window_->setHidden(true);
        post(kDidHideNotification, shownFrame(), hiddenFrame());
    });
}

}  // namespace pf::ui
