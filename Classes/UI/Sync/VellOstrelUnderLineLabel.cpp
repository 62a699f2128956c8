#include "Classes/UI/Sync/VellOstrelUnderLineLabel.h"

#include "Platform/Graphics/Context.h"

pf::gfx::Color VellOstrelUnderLineLabel::lineColor() const {
    return isHighlighted() ? highlightedTextColor() : textColor();
}

void VellOstrelUnderLineLabel::drawRect(const pf::gfx::Rect& rect) {
    Label::drawRect(rect);
    auto* ctx = pf::gfx::Context::current();
    if (!ctx) return;
    ctx->setFillColor(lineColor());
    ctx->fillRect(pf::gfx::Rect{0, bounds().height() - 1, bounds().width(), 1});
}
