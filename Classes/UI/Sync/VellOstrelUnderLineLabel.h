#pragma once
// A label with a one-point line along its bottom edge, in its text colour, or in its
// highlighted text colour while highlighted.
#include "Platform/UI/Label.h"

class VellOstrelUnderLineLabel : public pf::ui::Label {
public:
    using pf::ui::Label::Label;
    // The colour the line is stroked in now.
    pf::gfx::Color lineColor() const;
    void drawRect(const pf::gfx::Rect& rect) override;
};
