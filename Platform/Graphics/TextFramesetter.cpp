#include "Platform/Graphics/TextFramesetter.h"

#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/QtBridge.h"
#include "Platform/Graphics/TextFrame.h"

namespace pf::gfx {

struct TextFrame::Impl {
    std::unique_ptr<QTextLayout> layout;
    std::vector<int> qtLines;  // index of each kept line in the layout
    std::vector<TextFrame::Line> lines;
    Rect rect;
    int64_t offset = 0;  // the layout's text starts at this index of the attributed string
};

namespace {

std::shared_ptr<const Font> fontOf(const TextAttributes& a) {
    static const std::shared_ptr<const Font> fallback = Font::systemFontOfSize(12);
    return a.font ? a.font : fallback;
}

// Lays out [range) of `text` in `width`; keeps lines while their bottom fits `height`.
std::unique_ptr<TextFrame::Impl> layoutText(const AttributedString& text, Range range, double width, double height) {
    qt::ensureGuiApplication();
    auto impl = std::make_unique<TextFrame::Impl>();
    const QString all = QString::fromStdString(text.string());
    const int64_t start = std::clamp<int64_t>(range.location, 0, text.length());
    const int64_t len = range.length > 0 ? std::min(range.length, text.length() - start) : text.length() - start;
    impl->offset = start;
    QString s = qt::drawableText(all.mid(qsizetype(start), qsizetype(len)), qt::toQFont(*fontOf(text.attributesAtIndex(start))));
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const ParagraphStyle style = text.attributesAtIndex(start).paragraphStyle.value_or(ParagraphStyle{});

    QList<QTextLayout::FormatRange> formats;
    for (const auto& run : text.runs()) {
        const int64_t rs = std::max(run.range.location, start), re = std::min(run.range.end(), start + len);
        if (re <= rs) continue;
        QTextCharFormat f;
        f.setFont(qt::toQFont(*fontOf(run.attributes)));
        f.setForeground(qt::toQColor(run.attributes.foregroundColor.value_or(Color::blackColor())));
        if (run.attributes.kern != 0) {
            f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            f.setFontLetterSpacing(run.attributes.kern);
        }
        if (run.attributes.underlineStyle) f.setFontUnderline(true);
        formats.append({int(rs - start), int(re - rs), f});
    }
    impl->layout = std::make_unique<QTextLayout>(s, qt::toQFont(*fontOf(text.attributesAtIndex(start))),
                                                 const_cast<QPaintDevice*>(&qt::measureDevice()));
    impl->layout->setFormats(formats);
    QTextOption opt;
    opt.setWrapMode(style.lineBreakMode == LineBreakMode::CharacterWrap ? QTextOption::WrapAnywhere
                                                                        : QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Justified lines are spread to the width as they are drawn; a paragraph's last line is not.
    if (style.alignment == TextAlignment::Justified) opt.setAlignment(Qt::AlignJustify);
    impl->layout->setTextOption(opt);

    QTextLayout& layout = *impl->layout;
    double top = 0;
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        const double indent = i == 0 ? style.firstLineHeadIndent : style.headIndent;
        line.setLineWidth(std::max(1.0, width - indent));
        line.setPosition(QPointF(0, 0));
        TextFrame::Line info;
        info.stringRange = {start + line.textStart(), line.textLength()};
        for (int64_t k = line.textStart(); k < line.textStart() + std::max(1, line.textLength()); ++k) {
            const auto f = fontOf(text.attributesAtIndex(std::min(start + k, text.length() - 1)));
            info.ascent = std::max(info.ascent, f->ascender());
            info.descent = std::max(info.descent, -f->descender());
            info.leading = std::max(info.leading, f->leading());
        }
        double lineHeight = info.ascent + info.descent + info.leading;
        if (style.minimumLineHeight > 0) lineHeight = std::max(lineHeight, style.minimumLineHeight);
        if (style.maximumLineHeight > 0) lineHeight = std::min(lineHeight, style.maximumLineHeight);
        const double baseline = top + lineHeight - info.descent - info.leading;
        if (baseline + info.descent > height + 1e-6) break;
        QString lineText = s.mid(line.textStart(), line.textLength());
        while (lineText.endsWith(' ') || lineText.endsWith(QChar::LineSeparator)) lineText.chop(1);
        info.width = std::min(line.naturalTextWidth(), width - indent);
        const qsizetype end = line.textStart() + line.textLength();
        if (style.alignment == TextAlignment::Justified && end < s.size() && s.at(end - 1) != QChar::LineSeparator)
            info.width = width - indent;
        double x = indent;
        const double free = width - indent - info.width;
        if (style.alignment == TextAlignment::Center) x += free / 2;
        else if (style.alignment == TextAlignment::Right) x += free;
        info.origin = {x, height - baseline};
        impl->lines.push_back(info);
        impl->qtLines.push_back(i);
        top += lineHeight + style.lineSpacing;
    }
    layout.endLayout();
    return impl;
}

}  // namespace

Size TextFramesetter::suggestFrameSizeWithConstraints(Range range, Size constraints, Range* fitRange) const {
    const double big = 1e7;
    const double w = constraints.width > 0 ? constraints.width : big;
    const double h = constraints.height > 0 ? constraints.height : big;
    auto impl = layoutText(text_, range, w, h);
    double width = 0, height = 0;
    Range fit{std::clamp<int64_t>(range.location, 0, text_.length()), 0};
    for (const TextFrame::Line& l : impl->lines) {
        width = std::max(width, l.origin.x + l.width);
        height = h - l.origin.y + l.descent;
        fit.length = l.stringRange.end() - fit.location;
    }
    if (fitRange) *fitRange = fit;
    return {std::ceil(width - 1e-9), std::ceil(height - 1e-9)};
}

std::shared_ptr<TextFrame> TextFramesetter::createFrame(Range range, const Rect& rect) const {
    auto impl = layoutText(text_, range, rect.width(), rect.height());
    impl->rect = rect;
    return std::make_shared<TextFrame>(std::move(impl));
}

TextFrame::TextFrame(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
TextFrame::~TextFrame() = default;

const std::vector<TextFrame::Line>& TextFrame::lines() const { return d_->lines; }
const Rect& TextFrame::pathRect() const { return d_->rect; }

Range TextFrame::visibleStringRange() const {
    if (d_->lines.empty()) return {d_->offset, 0};
    return {d_->lines.front().stringRange.location,
            d_->lines.back().stringRange.end() - d_->lines.front().stringRange.location};
}

double TextFrame::typographicBounds(size_t i, double* ascent, double* descent, double* leading) const {
    if (i >= d_->lines.size()) return 0;
    const Line& l = d_->lines[i];
    if (ascent) *ascent = l.ascent;
    if (descent) *descent = l.descent;
    if (leading) *leading = l.leading;
    return l.width;
}

int64_t TextFrame::stringIndexAtPoint(Point p) const {
    const Rect r = d_->rect;
    for (size_t i = 0; i < d_->lines.size(); ++i) {
        const Line& l = d_->lines[i];
        const double baseline = r.height() - l.origin.y;
        if (p.y < baseline - l.ascent || p.y >= baseline + l.descent + l.leading) continue;
        const double x = p.x - l.origin.x;
        if (x < 0 || x >= l.width) return -1;
        QTextLine line = d_->layout->lineAt(d_->qtLines[i]);
        const int cursor = line.xToCursor(x + line.x(), QTextLine::CursorOnCharacter);
        return d_->offset + std::clamp<int64_t>(cursor, line.textStart(), line.textStart() + line.textLength() - 1);
    }
    return -1;
}

void TextFrame::draw(Context& ctx) const {
    const Rect r = d_->rect;
    for (size_t i = 0; i < d_->lines.size(); ++i) {
        QTextLine line = d_->layout->lineAt(d_->qtLines[i]);
        const Point o = d_->lines[i].origin;
        qt::paint(ctx, [&](QPainter& q) {
            q.save();
            q.translate(r.x() + o.x, r.y() + o.y);
            q.scale(1, -1);  // glyphs upright in a y-up space
            line.draw(&q, QPointF(-line.x(), -line.ascent()));
            q.restore();
        });
    }
}

}  // namespace pf::gfx
