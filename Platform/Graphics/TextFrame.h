// Lines of an attributed text laid out in a rectangle (made by TextFramesetter). Line
// origins are baselines relative to the rectangle's origin, counted up from its bottom;
// draw() expects a y-up context (flip a view's context before drawing).
#pragma once

#include <memory>
#include <vector>

#include "Platform/Graphics/Point.h"
#include "Platform/Graphics/Range.h"
#include "Platform/Graphics/Rect.h"

namespace pf::gfx {

class Context;

class TextFrame {
public:
    struct Line {
        Range stringRange;
        Point origin;
        double ascent = 0;
        double descent = 0;  // positive
        double leading = 0;
        double width = 0;  // typographic width
    };
    struct Impl;
    explicit TextFrame(std::unique_ptr<Impl> impl);
    ~TextFrame();

    const std::vector<Line>& lines() const;
    const Rect& pathRect() const;
    Range visibleStringRange() const;
    // Typographic bounds of line `i`: its width, with ascent, descent and leading.
    double typographicBounds(size_t i, double* ascent, double* descent, double* leading) const;
    // The index (in the attributed string) of the character under a point given from the
    // rectangle's top left with y down, as a view sees it; -1 off every line's glyphs.
    int64_t stringIndexAtPoint(Point p) const;
    void draw(Context& ctx) const;

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace pf::gfx
