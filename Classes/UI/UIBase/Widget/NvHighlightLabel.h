// A multi-line text view with fixed typography and highlighted ranges; it can also measure
// the height a text needs before any view exists (the template cells size themselves by it).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Range.h"
#include "Platform/Graphics/Size.h"
#include "Platform/Graphics/TextFrame.h"
#include "Platform/UI/View.h"

class NvHighlightLabel : public pf::ui::View {
public:
    // Points added to the height the text is laid out in (see genCTFrame).
    static constexpr double kFitSlack = 1;

    NvHighlightLabel();
    explicit NvHighlightLabel(const pf::gfx::Rect& frame);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::vector<pf::gfx::Range>& highlightRanges() const { return ranges_; }
    void setHighlightRanges(const std::vector<pf::gfx::Range>& ranges);
    void setFrame(const pf::gfx::Rect& frame) override;

    // No colour: orange highlights, black text. A new colour shows at the next rebuild.
    const std::optional<pf::gfx::Color>& highlightColor() const { return highlightColor_; }
    void setHighlightColor(std::optional<pf::gfx::Color> c) { highlightColor_ = c; }
    const std::optional<pf::gfx::Color>& textColor() const { return textColor_; }
    void setTextColor(std::optional<pf::gfx::Color> c) { textColor_ = c; }

    // Rebuilds the laid-out text in the view's height plus kFitSlack; a view of height 0 lays
    // out against a height of 4096.
    void genCTFrame();
    const std::shared_ptr<pf::gfx::TextFrame>& textFrame() const { return frame_; }
    void drawRect(const pf::gfx::Rect& rect) override;

    // The text laid out in (0, 0, size); nothing for an empty text. Ranges that end past the
    // text are skipped.
    static std::shared_ptr<pf::gfx::TextFrame> createCTFrameWithTextHighlightRangesConstrainSizeTextColorHighlightColor(
        const std::string& text, const std::vector<pf::gfx::Range>& ranges, pf::gfx::Size size,
        const pf::gfx::Color& textColour, const pf::gfx::Color& highlightColour);
    // The text with its colours, font ("Helvetica-Light" at the system size), line spacing 3
    // and breaking by characters.
    static pf::gfx::AttributedString attributedText(const std::string& text, const std::vector<pf::gfx::Range>& ranges,
                                                    const pf::gfx::Color& textColour,
                                                    const pf::gfx::Color& highlightColour);
    // The height the text needs in that width (callers pass a large height).
    static double heightOfTextHighlightRangesConstrainSizeTextColorHighlightColor(
        const std::string& text, const std::vector<pf::gfx::Range>& ranges, pf::gfx::Size size,
        const pf::gfx::Color& textColour, const pf::gfx::Color& highlightColour);

private:
    std::string text_;
    std::vector<pf::gfx::Range> ranges_;
    std::optional<pf::gfx::Color> highlightColor_, textColor_;
    std::shared_ptr<pf::gfx::TextFrame> frame_;
};
