#include "Platform/UI/TableSectionIndexView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/UI/Touch.h"

namespace pf::ui {

using namespace gfx;

namespace {
constexpr double kLine = 16;
// The entry that stands for the search field: drawn as a magnifying glass, not as text.
constexpr const char* kSearchEntry = "{search}";

void drawGlass(Context& ctx, const Rect& cell) {
    const double d = std::min(7.0, cell.height() - 6);
    const Rect ring(cell.midX() - d / 2 - 1, cell.midY() - d / 2 - 1, d, d);
    ctx.setLineWidth(1.5);
    ctx.strokeEllipseInRect(ring);
    const double r = d / 2 / std::sqrt(2.0);
    ctx.strokeLineSegments({Point{ring.midX() + r, ring.midY() + r}, Point{ring.maxX() + 2, ring.maxY() + 2}});
}
}  // namespace

TableSectionIndexView::TableSectionIndexView() { setOpaque(false); }

void TableSectionIndexView::setTitles(std::vector<std::string> titles) {
    if (titles == titles_) return;
    titles_ = std::move(titles);
    setNeedsDisplay();
}

int TableSectionIndexView::indexAtPoint(Point p) const {
    if (titles_.empty()) return -1;
    const double line = std::min(kLine, bounds().height() / titles_.size());
    const double top = bounds().midY() - line * titles_.size() / 2;
    const int i = int(std::floor((p.y - top) / line));
    return std::clamp(i, 0, int(titles_.size()) - 1);
}

void TableSectionIndexView::report(const TouchSet& touches) {
    if (touches.empty()) return;
    const int i = indexAtPoint((*touches.begin())->locationInView(this));
    if (i < 0 || i == last_) return;
    last_ = i;
    if (onTouch) onTouch(i);
}

void TableSectionIndexView::touchesBeganWithEvent(const TouchSet& touches, const Event&) {
    last_ = -1;
    report(touches);
}
void TableSectionIndexView::touchesMovedWithEvent(const TouchSet& touches, const Event&) { report(touches); }
void TableSectionIndexView::touchesEndedWithEvent(const TouchSet&, const Event&) { last_ = -1; }

void TableSectionIndexView::drawRect(const Rect&) {
    if (titles_.empty()) return;
    Context* ctx = Context::current();
    const Rect b = bounds();
    const double line = std::min(kLine, b.height() / titles_.size());
    const double top = b.midY() - line * titles_.size() / 2;
    auto f = Font::boldSystemFontOfSize(std::min(12.0, line - 2));
    const Color ink = Color::colorWithRGB255(90, 100, 120);
    ctx->setFillColor(ink);
    ctx->setStrokeColor(ink);
    for (size_t i = 0; i < titles_.size(); ++i) {
        const Rect cell(b.x(), top + i * line, b.width(), line);
        if (titles_[i] == kSearchEntry) drawGlass(*ctx, cell);
        else StringDrawing::drawInRectWithFontLineBreakModeAlignment(titles_[i], cell, *f, LineBreakMode::Clip, TextAlignment::Center);
    }
}

}  // namespace pf::ui
