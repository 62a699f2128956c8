#pragma once
// A plain view of the FAQ screen's family whose drawing leaves its area as it was.
#include "Platform/UI/View.h"

class TextView : public pf::ui::View {
public:
    using pf::ui::View::View;
    void drawRect(const pf::gfx::Rect&) override {}
};
