/*
 * Turns touch events into two delegate calls, one at the press and one at the release or cancel,
 * and swaps the title to match. Began, ended and cancelled also go to the base class, while moves
 * stop here. The delegate is held weakly, so each call locks it first and is skipped when it is
 * gone.
 */
#include "Classes/UI/UIMessage/PTTTimerButton.h"

#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"

namespace {
// Without an application delegate the answer is true, so a press still goes through; otherwise
// only state 0 counts as active.
bool applicationIsActive() {
    auto app = NvApplicationDelegate::current();
    return !app || app->appState() == 0;
}
}  // namespace

// Both states get the same text, so the title shown does not depend on whether the base class has
// the button highlighted at that moment.
void PTTTimerButton::setTitleForBothStates(const char* title) {
    setTitleForState(title, pf::ui::ControlState::Normal);
    setTitleForState(title, pf::ui::ControlState::Highlighted);
}

void PTTTimerButton::setHighlightState() {
    if (btnState_ == 1) setTitleForBothStates(kPressedTitle);
}

void PTTTimerButton::setNormalState() {
    if (btnState_ == 1) setTitleForBothStates(kNormalTitle);
}

void PTTTimerButton::touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    Button::touchesBeganWithEvent(touches, event);
    setHighlightState();
    // No recording may start while the application is not in front.
    if (!applicationIsActive()) return;
    if (auto d = delegete()) d->didButtonTouchDownInside(*this);
}

// No slide-away cancel: the finger may wander while talking.
void PTTTimerButton::touchesMovedWithEvent(const pf::ui::TouchSet&, const pf::ui::Event&) {}

void PTTTimerButton::touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    // Keeps the button alive to the end of the method: the delegate may drop the last other
    // reference, and the title change and the base class call still follow.
    auto keep = sharedAs<PTTTimerButton>();
    if (auto d = delegete()) d->didButtonTouchUpInside(*this);
    setNormalState();
    Button::touchesEndedWithEvent(touches, event);
}

void PTTTimerButton::touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    auto keep = sharedAs<PTTTimerButton>();
    Button::touchesCancelledWithEvent(touches, event);
    setNormalState();
    // An interruption ends the recording as a release does.
    if (auto d = delegete()) d->didButtonTouchUpInside(*this);
}
