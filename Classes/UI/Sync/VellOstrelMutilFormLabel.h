#pragma once
// Texts of their own colours and fonts written one after another as flowing text inside the
// view's width: each text in a label after the previous one, the labels of a line aligned at
// the bottom of the tallest, a text too long for the rest of a line split there and carried on
// at the start of the next. The view grows in height with its lines.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/View.h"

namespace pf::ui {
class Label;
}

class VellOstrelMutilFormLabel : public pf::ui::View {
public:
    using Font = std::shared_ptr<pf::gfx::Font>;

    explicit VellOstrelMutilFormLabel(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}

    // False, and nothing changes, unless the three lists are of one length.
    bool setTextsWithTextColorsWithFonts(const std::vector<std::string>& texts,
                                         const std::vector<pf::gfx::Color>& colors, const std::vector<Font>& fonts);
    bool setTextsWithTextColorsWithFont(const std::vector<std::string>& texts,
                                        const std::vector<pf::gfx::Color>& colors, const Font& font);
    bool setTextsWithTextColorWithFonts(const std::vector<std::string>& texts, const pf::gfx::Color& color,
                                        const std::vector<Font>& fonts);
    bool setTextWithTextColorWithFont(const std::string& text, const pf::gfx::Color& color, const Font& font);

    // The longest prefix of `text`, in UTF-16 units between `from` and `to`, whose width in
    // `font` is at most `width` as `label` measures it, found by halving the range; 0 when not
    // even `from` fits.
    static size_t searchSubTextWithFontFromToForWidthUsingLabel(const std::string& text, const Font& font,
                                                                size_t from, size_t to, double width,
                                                                pf::ui::Label& label);

    // The labels of the line being written, and the height of its tallest.
    const std::vector<std::shared_ptr<pf::ui::Label>>& labelsInALine() const { return _labelsInALine; }
    double maxHeight() const { return _maxHeight; }

private:
    void addLabel(const std::string& text, const pf::gfx::Color& color, const Font& font, double width);
    void newLine();

    std::vector<std::shared_ptr<pf::ui::Label>> _labelsInALine;
    double _maxHeight = 0;
    double x_ = 0, lineTop_ = 0;
};
