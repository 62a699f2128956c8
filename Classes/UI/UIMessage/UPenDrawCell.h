#pragma once
// One written character of a handwriting line. A tap moves the line's cursor: before the
// character when it lands in the cell's top-left 10 x 20 points, else after it.
#include "Platform/Graphics/Point.h"
#include "Platform/UI/Button.h"

class UPenDrawCell : public pf::ui::Button {
public:
    static constexpr double kLeftArea = 10, kTopArea = 20;

    using pf::ui::Button::Button;
    pf::gfx::Point touchPoint() const { return touchPoint_; }

    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesMovedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    pf::gfx::Point touchPoint_;
};
