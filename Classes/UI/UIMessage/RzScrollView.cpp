/*
 * Sorts touches by where they begin: one on a face is recorded and passed up the responder chain,
 * one elsewhere is left to scrolling.
 */
#include "Classes/UI/UIMessage/RzScrollView.h"

#include "Platform/UI/Touch.h"

bool RzScrollView::isOnFace(pf::gfx::Point p) const {
    const double w = bounds().width();
    const int width = int(w);
    // Guards the modulo below, and the one in touchesBeganWithEvent, which runs only after this
    // test has passed.
    if (width <= 0) return false;
    const bool wide = w > 400;
    const int c = int(p.x) % width;
    if (p.x < 3 * w) return c <= w - 8 && p.y <= (wide ? 140 : 180);
    // At width 320, x 1000 is page offset 40: y 60 hits there (under 96, offset under 120), but
    // misses at offset 200.
    return p.y < (wide ? 40 : 50) || (p.y < (wide ? 72 : 96) && c < (wide ? 140 : 120));
}

void RzScrollView::touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    setScrollEnabled(true);
    isFace_ = false;
    if (touches.empty()) return;
    const pf::gfx::Point p = (*touches.begin())->locationInView(this);
    // Elsewhere the strip's pan takes the touch: the keyboard never hears it begin.
    if (!isOnFace(p)) return;
    faceOriginalPoint_ = {double(int(p.x) % int(bounds().width())), p.y};
    if (auto next = nextResponder()) next->touchesBeganWithEvent(touches, event);
}

void RzScrollView::touchesMovedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    // Set before forwarding, so the next responder already sees the drag; an end or a cancel
    // clears it the same way.
    isDraged_ = true;
    if (auto next = nextResponder()) next->touchesMovedWithEvent(touches, event);
}

void RzScrollView::touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    isDraged_ = false;
    if (auto next = nextResponder()) next->touchesEndedWithEvent(touches, event);
}

void RzScrollView::touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    isDraged_ = false;
    if (auto next = nextResponder()) next->touchesCancelledWithEvent(touches, event);
}
