#pragma once
// The call screen's button: pressed, it dims what it shows (its subviews) instead of taking
// the platform's highlighted look; the button itself stays fully opaque.
#include "Platform/UI/Button.h"

class VuziduziButton : public pf::ui::Button {
public:
    using pf::ui::Button::Button;
    void setHighlighted(bool on) override;
    // Every subview back to full opacity.
    void resetSubviewAlpha();
};
