#include "Platform/Graphics/StringDrawing.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>
#include <limits>
#include <vector>

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/QtBridge.h"

namespace pf::gfx {

namespace {

struct PlainLine {
    QString text;
    double width;
};

Qt::TextElideMode elideOf(LineBreakMode mode) {
    switch (mode) {
    case LineBreakMode::HeadTruncation: return Qt::ElideLeft;
    case LineBreakMode::MiddleTruncation: return Qt::ElideMiddle;
    case LineBreakMode::TailTruncation: return Qt::ElideRight;
    default: return Qt::ElideNone;
    }
}

QString cutToWidth(const QString& text, const QFont& f, double width, LineBreakMode mode) {
    const QFontMetricsF m(f, &qt::measureDevice());
    if (m.horizontalAdvance(text) <= width) return text;
    if (elideOf(mode) != Qt::ElideNone) return m.elidedText(text, elideOf(mode), width);
    // Clip and wrap modes cut at the last character that fits.
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const int n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString next = out + text.mid(i, n);
        if (m.horizontalAdvance(next) > width && !out.isEmpty()) break;
        out = next;
        i += n - 1;
    }
    return out;
}

std::vector<PlainLine> layoutLines(const QString& text, const Font& font, double width, double height,
                                   LineBreakMode mode) {
    qt::ensureGuiApplication();
    const QFont f = qt::toQFont(font);
    const QFontMetricsF m(f, &qt::measureDevice());
    QString t = qt::drawableText(text, f);
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(t, f, const_cast<QPaintDevice*>(&qt::measureDevice()));
    QTextOption opt;
    opt.setWrapMode(mode == LineBreakMode::CharacterWrap ? QTextOption::WrapAnywhere
                                                         : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    const double lh = font.lineHeight();
    // An unbounded height fits more lines than an int counts.
    const double fit = std::floor(height / lh + 1e-6);
    const int maxLines = fit >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : std::max(1, int(fit));
    std::vector<PlainLine> lines;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        QString s = t.mid(line.textStart(), line.textLength());
        if (int(lines.size()) + 1 == maxLines && line.textStart() + line.textLength() < t.size()) {
            // The last line that fits takes the rest of the text, cut by the mode.
            QString rest = t.mid(line.textStart());
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            s = mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharacterWrap
                    ? s : cutToWidth(rest, f, width, mode);
            while (s.endsWith(QChar::LineSeparator)) s.chop(1);
            lines.push_back({s, m.horizontalAdvance(s)});
            break;
        }
        while (s.endsWith(QChar::LineSeparator)) s.chop(1);
        const QString trimmed = s.endsWith(' ') ? s.left(s.size() - 1) : s;
        lines.push_back({s, std::min(m.horizontalAdvance(trimmed), width)});
        if (int(lines.size()) >= maxLines) break;
    }
    layout.endLayout();
    return lines;
}

Size sizeOf(const std::vector<PlainLine>& lines, const Font& font) {
    double w = 0;
    for (const PlainLine& l : lines) w = std::max(w, l.width);
    return {std::ceil(w - 1e-9), std::ceil(lines.size() * font.lineHeight() - 1e-9)};
}

void drawLine(const QString& text, double x, double top, const Font& font) {
    Context* ctx = Context::current();
    if (!ctx || text.isEmpty()) return;
    const QColor color = qt::toQColor(qt::fillColor(*ctx));
    const QFont f = qt::toQFont(font);
    qt::paint(*ctx, [&](QPainter& q) {
        q.setPen(color);
        q.setFont(f);
        q.drawText(QPointF(x, top + font.ascender()), qt::drawableText(text, f));
    });
}

}  // namespace

Size StringDrawing::sizeWithFont(const std::string& text, const Font& font) {
    if (text.empty()) return {0, 0};
    QString s = QString::fromStdString(text);
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    qt::ensureGuiApplication();
    const QFont f = qt::toQFont(font);
    const QFontMetricsF m(f, &qt::measureDevice());
    return {std::ceil(m.horizontalAdvance(qt::drawableText(s, f)) - 1e-9), std::ceil(font.lineHeight() - 1e-9)};
}

Size StringDrawing::sizeWithFontForWidthLineBreakMode(const std::string& text, const Font& font, double width,
                                                      LineBreakMode mode) {
    if (text.empty()) return {0, 0};
    const std::string cut = truncatedString(text, font, width, mode);
    return {std::min(width, sizeWithFont(cut, font).width), std::ceil(font.lineHeight() - 1e-9)};
}

Size StringDrawing::sizeWithFontConstrainedToSizeLineBreakMode(const std::string& text, const Font& font, Size size,
                                                               LineBreakMode mode) {
    if (text.empty()) return {0, 0};
    const double h = size.height > 0 ? size.height : std::numeric_limits<double>::max() / 4;
    return sizeOf(layoutLines(QString::fromStdString(text), font, size.width, h, mode), font);
}

Size StringDrawing::drawAtPointWithFont(const std::string& text, Point p, const Font& font) {
    QString s = QString::fromStdString(text);
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    drawLine(s, p.x, p.y, font);
    return sizeWithFont(text, font);
}

Size StringDrawing::drawAtPointForWidthWithFontLineBreakMode(const std::string& text, Point p, double width,
                                                             const Font& font, LineBreakMode mode) {
    const std::string cut = truncatedString(text, font, width, mode);
    drawLine(QString::fromStdString(cut), p.x, p.y, font);
    return sizeWithFontForWidthLineBreakMode(text, font, width, mode);
}

Size StringDrawing::drawInRectWithFontLineBreakModeAlignment(const std::string& text, const Rect& rect,
                                                             const Font& font, LineBreakMode mode,
                                                             TextAlignment alignment) {
    if (text.empty()) return {0, 0};
    const auto lines = layoutLines(QString::fromStdString(text), font, rect.width(), rect.height(), mode);
    double top = rect.y();
    for (const PlainLine& l : lines) {
        double x = rect.x();
        if (alignment == TextAlignment::Center) x += (rect.width() - l.width) / 2;
        else if (alignment == TextAlignment::Right) x += rect.width() - l.width;
        drawLine(l.text, x, top, font);
        top += font.lineHeight();
    }
    return sizeOf(lines, font);
}

std::string StringDrawing::truncatedString(const std::string& text, const Font& font, double width,
                                           LineBreakMode mode) {
    qt::ensureGuiApplication();
    QString s = QString::fromStdString(text);
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return cutToWidth(s, qt::toQFont(font), width, mode).toStdString();
}

}  // namespace pf::gfx
