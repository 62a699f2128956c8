#pragma once
// Hears the pen colour chosen on a colour bar.
#include "Platform/Graphics/Color.h"

class UIColorSelectBar;

class UIColorSelectBarDelegate {
public:
    virtual ~UIColorSelectBarDelegate() = default;
    virtual void colorBarChangedAtIndexColor(UIColorSelectBar& bar, int index, const pf::gfx::Color& colour) = 0;
};
