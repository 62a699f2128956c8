#include "Classes/UI/Dialup/CharTimerButton.h"

CharTimerButton::~CharTimerButton() { dropTimer(); }

void CharTimerButton::dropTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void CharTimerButton::fire(bool longTouch) {
    longTouch_ = longTouch;
    action_(pf::Value(sharedAs<CharTimerButton>()));
}

void CharTimerButton::touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    Button::touchesBeganWithEvent(touches, event);
    dropTimer();
    std::weak_ptr<CharTimerButton> weak = sharedAs<CharTimerButton>();
    timer_ = pf::Timer::scheduled(kLongPress, [weak](pf::Timer&) {
        auto self = weak.lock();
        if (!self) return;
        self->timer_.reset();
        self->fire(true);
    });
}

void CharTimerButton::touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    Button::touchesEndedWithEvent(touches, event);
    if (!timer_) return;  // the long press already fired
    dropTimer();
    // A tap as the platform's controls judge it: lifted inside (a touch a scroll took over
    // arrives as a cancel instead).
    if (isTouchInside()) fire(false);
}

void CharTimerButton::touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    Button::touchesCancelledWithEvent(touches, event);
    dropTimer();
}
