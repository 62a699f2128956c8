// The on/off switch: a tap flips it and sends value-changed; setOn does not send. Its size is the
// system's: 79 x 27 from system 5.0 on, 94 x 27 before.
#pragma once

#include "Platform/UI/Control.h"

namespace pf::ui {

class Switch : public Control {
public:
    Switch();
    explicit Switch(const gfx::Rect& frame);

    bool isOn() const { return on_; }
    void setOn(bool on) { setOnAnimated(on, false); }
    void setOnAnimated(bool on, bool animated);

    gfx::Size sizeThatFits(gfx::Size) const override;
    void drawRect(const gfx::Rect& rect) override;
    std::string displayedText() const override { return on_ ? "ON" : "OFF"; }

protected:
    void endTrackingWithTouch(const Touch& touch) override;

private:
    bool on_ = false;
};

}  // namespace pf::ui
