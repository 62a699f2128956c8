#include "Classes/UI/UIBase/Widget/HighlightLabel.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/Graphics/TextFrame.h"
#include "Platform/Graphics/TextFramesetter.h"

using pf::gfx::Range;

namespace {

int64_t utf16Length(const std::string& text) { return pf::gfx::AttributedString(text).length(); }

}  // namespace

HighlightLabel::HighlightLabel() : HighlightLabel(pf::gfx::Rect{}) {}

HighlightLabel::HighlightLabel(const pf::gfx::Rect& frame) : Label(frame) {
    locations_[0] = -1;
    setBackgroundColor(pf::gfx::Color::clearColor());
}

void HighlightLabel::setText(const std::string& text) {
    Label::setText(text);
    if (text.empty()) setHighlightRange({0, 0});
}

void HighlightLabel::setHighlightRange(Range range) {
    locations_[0] = -1;
    const int64_t length = utf16Length(text());
    if (text().empty() || range.location >= length)
        range_ = {0, 0};
    else
        range_ = {range.location, range.end() < length ? range.length : length - range.location};
    setNeedsDisplay();
}

void HighlightLabel::setHighlightRangeLocationsLengths(const int32_t* types, const int32_t* locations,
                                                       const int32_t* lengths) {
    int copied = 0;
    if (text().empty()) {
        range_ = {0, 0};
    } else if (locations && lengths) {
        const int64_t length = utf16Length(text());
        for (int i = 0; i < kMaxRanges && locations[i] != -1; ++i) {
            if (locations[i] < 0 || locations[i] >= length) break;
            types_[copied] = types ? types[i] : 0;
            locations_[copied] = locations[i];
            const bool fits = int64_t(locations[i]) + lengths[i] <= length;
            lengths_[copied] = fits ? lengths[i] : int32_t(length - locations[i]);
            ++copied;
            if (!fits) break;
        }
    }
    locations_[copied] = -1;
    setNeedsDisplay();
}

void HighlightLabel::setHighlightRangePinyinLocationsLengths(const int32_t* types, const int32_t* locations,
                                                             const int32_t* lengths) {
    setHighlightRangeLocationsLengths(types, locations, lengths);
}

std::vector<Range> HighlightLabel::listedRanges() const {
    std::vector<Range> ranges;
    for (int i = 0; locations_[i] != -1; ++i) ranges.push_back({locations_[i], lengths_[i]});
    return ranges;
}

pf::gfx::AttributedString HighlightLabel::attributedText() const {
    // A one-line text too wide for the label ends in "…" rather than wrapping out of sight.
    std::string shown = text();
    const double width = bounds().width();
    const bool cut = numberOfLines() == 1 && lineBreakMode() == pf::gfx::LineBreakMode::TailTruncation && width > 0 &&
                     font()->widthOfString(shown) > width;
    if (cut) shown = pf::gfx::StringDrawing::truncatedString(shown, *font(), width, pf::gfx::LineBreakMode::TailTruncation);
    pf::gfx::AttributedString attributed(shown);
    const int64_t length = attributed.length();
    const int64_t visible = cut ? std::max<int64_t>(0, length - 1) : length;  // the ellipsis stays plain
    attributed.setForegroundColor({0, length}, textColor());
    const auto highlight = [&](Range r) {
        if (r.location >= visible) return;
        attributed.setForegroundColor({r.location, std::min(r.length, visible - r.location)}, highlightColor_);
    };
    if (isListMode()) {
        for (const Range& r : listedRanges()) {
            if (!cut && r.end() > length) break;
            highlight(r);
        }
    } else if (range_.length > 0) {
        highlight(range_);
    }
    attributed.setFont({0, length}, font());
    pf::gfx::ParagraphStyle style;
    const auto a = textAlignment();
    style.alignment = a == pf::gfx::TextAlignment::Left     ? pf::gfx::TextAlignment::Left
                      : a == pf::gfx::TextAlignment::Center ? pf::gfx::TextAlignment::Center
                                                            : pf::gfx::TextAlignment::Right;
    style.lineBreakMode = lineBreakMode();
    attributed.setParagraphStyle({0, length}, style);
    return attributed;
}

pf::gfx::Rect HighlightLabel::layoutRect() const {
    const auto b = bounds();
    const pf::gfx::TextFramesetter setter(attributedText());
    // The framesetter can measure a line a fraction wider than the font did when the label was
    // sized to its text; a one-line label must not wrap its tail onto a line out of sight.
    double width = b.width();
    if (numberOfLines() == 1) {
        const auto unbounded = setter.createFrame({0, 0}, {0, 0, 1e6, 1e6});
        width = std::max(width, std::ceil(unbounded->typographicBounds(0, nullptr, nullptr, nullptr)));
    }
    const double over = width - b.width();
    const double x = textAlignment() == pf::gfx::TextAlignment::Center  ? -over / 2
                     : textAlignment() == pf::gfx::TextAlignment::Right ? -over
                                                                        : 0;
    const double suggested = setter.suggestFrameSizeWithConstraints({0, 0}, {width, 0}).height;
    if (suggested < b.height()) return {x, -(b.height() - suggested) / 2, width, b.height()};
    return {x, b.height() - suggested, width, suggested};
}

void HighlightLabel::drawTextInRect(const pf::gfx::Rect&) {
    auto* ctx = pf::gfx::Context::current();
    if (!ctx || text().empty()) return;
    ctx->saveGState();
    ctx->translateCTM(0, bounds().height());
    ctx->scaleCTM(1, -1);
    if (!shadowColor().isClear()) ctx->setShadowWithColor(shadowOffset(), 0, shadowColor());
    const pf::gfx::TextFramesetter setter(attributedText());
    if (auto frame = setter.createFrame({0, 0}, layoutRect())) frame->draw(*ctx);
    ctx->restoreGState();
}
