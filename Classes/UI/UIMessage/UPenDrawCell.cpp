/*
 * Tells a tap from a drag and turns a tap into a cursor move. The begin handler keeps the touch
 * point and reports the touch to the enclosing UPenDrawView. A move or a cancel resets the point,
 * and the end handler passes a surviving point on as left or right of this cell.
 */
#include "Classes/UI/UIMessage/UPenDrawCell.h"

#include "Classes/UI/UIMessage/UPenDrawView.h"
#include "Platform/UI/Touch.h"

void UPenDrawCell::touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    Button::touchesBeganWithEvent(touches, event);
    touchPoint_ = touches.empty() ? pf::gfx::Point{} : (*touches.begin())->locationInView(this);
    if (auto line = std::dynamic_pointer_cast<UPenDrawView>(superview())) line->penDrawCellTouched();
}

void UPenDrawCell::touchesMovedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    Button::touchesMovedWithEvent(touches, event);
    touchPoint_ = {};
}

void UPenDrawCell::touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    Button::touchesEndedWithEvent(touches, event);
    const pf::gfx::Point p = touchPoint_;
    touchPoint_ = {};
    // A zero coordinate means no tap is pending, so a touch at exactly x = 0 or y = 0 moves
    // nothing.
    if (p.x == 0 || p.y == 0) return;
    if (auto line = std::dynamic_pointer_cast<UPenDrawView>(superview()))
        line->movePentoObjectToLeft(*this, p.x < kLeftArea && p.y < kTopArea);
}

void UPenDrawCell::touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    Button::touchesCancelledWithEvent(touches, event);
    touchPoint_ = {};
}
