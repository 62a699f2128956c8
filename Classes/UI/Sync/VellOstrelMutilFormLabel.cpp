/*
 * Lays out styled texts by measuring them with a label and cutting them where the line is full.
 * The other setters expand their arguments into equal lists and end in
 * setTextsWithTextColorsWithFonts, which drives the layout. It shares a write position with
 * addLabel and newLine: x_ is the next free column, lineTop_ the top of the current line and
 * _maxHeight the height of its tallest label. addLabel advances the column and newLine moves down,
 * so a line's labels must all be added before newLine is called.
 */
#include "Classes/UI/Sync/VellOstrelMutilFormLabel.h"

#include <algorithm>

#include "Platform/Core/Text.h"
#include "Platform/UI/Label.h"

using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

// The huge limit keeps the measurement from being bounded by any real view. The label is left
// holding the measured text.
double widthOf(const std::string& text, pf::ui::Label& label) {
    label.setText(text);
    return label.sizeThatFits({1e6, 1e6}).width;
}

}  // namespace

bool VellOstrelMutilFormLabel::setTextsWithTextColorsWithFonts(const std::vector<std::string>& texts,
                                                               const std::vector<Color>& colors,
                                                               const std::vector<Font>& fonts) {
    // Checked before the old labels are removed, so a refused call leaves the present text
    // standing.
    if (texts.size() != colors.size() || texts.size() != fonts.size()) return false;
    while (!subviews().empty()) subviews().back()->removeFromSuperview();
    _labelsInALine.clear();
    _maxHeight = x_ = lineTop_ = 0;
    const double width = bounds().width();
    auto label = std::make_shared<pf::ui::Label>();
    // This label is for measuring only and is not added to the view; addLabel makes the visible
    // ones.
    auto& measure = *label;
    for (size_t i = 0; i < texts.size(); ++i) {
        measure.setFont(fonts[i]);
        std::string rest = texts[i];
        while (!rest.empty()) {
            const size_t length = pf::Text::utf16Length(rest);
            // A remainder that fits ends this text but not the line, so the next text goes on from
            // x_.
            if (widthOf(rest, measure) <= width - x_) {
                addLabel(rest, colors[i], fonts[i], width);
                break;
            }
            size_t fits = searchSubTextWithFontFromToForWidthUsingLabel(rest, fonts[i], 1, length, width - x_, measure);
            // Not one unit fits behind the earlier labels, so the same remainder is tried again on
            // an empty line. There x_ is 0, which rules out a second pass through here and an
            // endless loop.
            if (fits == 0 && x_ > 0) {
                newLine();
                continue;
            }
            // A character wider than the whole view still takes a line of its own.
            fits = std::max<size_t>(fits, 1);
            addLabel(pf::Text::utf16Substring(rest, 0, fits), colors[i], fonts[i], width);
            rest = pf::Text::utf16Substring(rest, fits);
            // No line is started after the last piece, so a following text can share its line.
            if (!rest.empty()) newLine();
        }
    }
    return true;
}

bool VellOstrelMutilFormLabel::setTextsWithTextColorsWithFont(const std::vector<std::string>& texts,
                                                              const std::vector<Color>& colors, const Font& font) {
    // The font list is sized from the texts, so only a differing number of colours can make this
    // return false.
    return setTextsWithTextColorsWithFonts(texts, colors, std::vector<Font>(texts.size(), font));
}

bool VellOstrelMutilFormLabel::setTextsWithTextColorWithFonts(const std::vector<std::string>& texts,
                                                              const Color& color, const std::vector<Font>& fonts) {
    return setTextsWithTextColorsWithFonts(texts, std::vector<Color>(texts.size(), color), fonts);
}

bool VellOstrelMutilFormLabel::setTextWithTextColorWithFont(const std::string& text, const Color& color,
                                                            const Font& font) {
    return setTextsWithTextColorsWithFonts({text}, {color}, {font});
}

// With from 1, to 8 and three units fitting, 4 is too wide, then 2 and 3 fit, and 3 is returned.
// The halving relies on a longer prefix being no narrower than a shorter one.
size_t VellOstrelMutilFormLabel::searchSubTextWithFontFromToForWidthUsingLabel(const std::string& text,
                                                                               const Font& font, size_t from,
                                                                               size_t to, double width,
                                                                               pf::ui::Label& label) {
    label.setFont(font);
    size_t best = 0;
    while (from <= to) {
        const size_t middle = from + (to - from) / 2;
        if (widthOf(pf::Text::utf16Substring(text, 0, middle), label) <= width) {
            best = middle;
            from = middle + 1;
        } else {
            // Reached when from is 0; subtracting from an unsigned 0 would wrap round to a huge
            // upper bound.
            if (middle == 0) break;
            to = middle - 1;
        }
    }
    return best;
}

void VellOstrelMutilFormLabel::addLabel(const std::string& text, const Color& color, const Font& font,
                                        double width) {
    auto label = std::make_shared<pf::ui::Label>();
    label->setBackgroundColor(Color::clearColor());
    label->setFont(font);
    label->setTextColor(color);
    label->setText(text);
    const auto size = label->sizeThatFits({1e6, 1e6});
    label->setFrame(Rect{x_, lineTop_, std::min(size.width, width - x_), size.height});
    addSubview(label);
    x_ += label->frame().width();
    _labelsInALine.push_back(label);
    _maxHeight = std::max(_maxHeight, size.height);
    // A taller label moves the earlier ones down. With lineTop_ 0, a 14-high label followed by a
    // 20-high one goes from y 0 to y 6, so both end at 20.
    for (const auto& l : _labelsInALine) {
        Rect f = l->frame();
        l->setFrame(Rect{f.x(), lineTop_ + _maxHeight - f.height(), f.width(), f.height()});
    }
    // The height is only ever raised here; a shorter text set later keeps the height reached
    // before.
    if (lineTop_ + _maxHeight > bounds().height()) {
        const Rect f = frame();
        setFrame(Rect{f.x(), f.y(), f.width(), lineTop_ + _maxHeight});
    }
}

void VellOstrelMutilFormLabel::newLine() {
    // The height must be added before it is reset below. Clearing the list keeps addLabel from
    // realigning the finished line's labels to the new one.
    lineTop_ += _maxHeight;
    x_ = 0;
    _maxHeight = 0;
    _labelsInALine.clear();
}
