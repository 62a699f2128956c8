// Read-only text with attributes over ranges and tappable links. The text is either a plain
// string (drawn in the label's font, colour, alignment and line breaking) or an attributed
// string kept as given. Links are the custom ones added over ranges, plus, when detection
// is on, the addresses and numbers the link detector finds. Links are drawn in the colour
// the delegate gives (else linkColor) and underlined when underlinesLinks is on.
//
// A touch that begins and ends on the same link asks the delegate whether to follow it;
// a followed link is opened through the application. Touches elsewhere travel up the
// responder chain as usual.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/ParagraphStyle.h"
#include "Platform/UI/View.h"

namespace pf::gfx {
class TextFrame;
}

namespace pf::ui {

class AttributedLabelDelegate;

enum class TextVerticalAlignment { Top, Center, Bottom };

class AttributedLabel : public View {
public:
    struct Link {
        gfx::Range range;
        std::string url;
        friend bool operator==(const Link&, const Link&) = default;
    };

    AttributedLabel();
    explicit AttributedLabel(const gfx::Rect& frame);
    ~AttributedLabel() override;

    // A plain text, drawn with the label's own attributes below.
    const std::string& text() const { return attributed_.string(); }
    void setText(const std::string& text);
    // Replaces the text and its attributes; the label's font and colour then apply only
    // where the string sets none.
    const gfx::AttributedString& attributedText() const { return attributed_; }
    void setAttributedText(const gfx::AttributedString& text);

    const std::shared_ptr<const gfx::Font>& font() const { return font_; }
    void setFont(std::shared_ptr<const gfx::Font> font);
    const gfx::Color& textColor() const { return textColor_; }
    void setTextColor(const gfx::Color& c);
    gfx::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(gfx::TextAlignment a);
    gfx::LineBreakMode lineBreakMode() const { return lineBreak_; }
    void setLineBreakMode(gfx::LineBreakMode m);
    TextVerticalAlignment verticalAlignment() const { return vertical_; }
    void setVerticalAlignment(TextVerticalAlignment a);

    // Detection runs over the text each time it is set; custom links stay until removed.
    bool automaticallyDetectsLinks() const { return detects_; }
    void setAutomaticallyDetectsLinks(bool on);
    bool underlinesLinks() const { return underlines_; }
    void setUnderlinesLinks(bool on);
    const gfx::Color& linkColor() const { return linkColor_; }
    void setLinkColor(const gfx::Color& c);
    void addCustomLinkInRange(const std::string& url, gfx::Range range);
    void removeAllCustomLinks();
    // Custom links first, then the detected ones.
    std::vector<Link> links() const;
    // The link under a point of the label, if any.
    std::optional<Link> linkAtPoint(gfx::Point p) const;

    std::shared_ptr<AttributedLabelDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AttributedLabelDelegate> d) { delegate_ = std::move(d); }

    // The text as drawn: the label's attributes under the string's own, links coloured.
    gfx::AttributedString displayedAttributedText() const;
    // The size an attributed text takes within a box (0: unbounded), rounded up.
    static gfx::Size sizeOfAttributedTextConstrainedToSize(const gfx::AttributedString& text, gfx::Size box);
    gfx::Size sizeThatFits(gfx::Size size) const override;

    void drawRect(const gfx::Rect& rect) override;
    std::string displayedText() const override { return text(); }
    void touchesBeganWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, const Event& event) override;

private:
    // The laid-out text and the top of its box inside the bounds.
    std::shared_ptr<gfx::TextFrame> layout(double* top) const;
    void changed();

    gfx::AttributedString attributed_;
    bool plain_ = true;
    std::shared_ptr<const gfx::Font> font_;
    gfx::Color textColor_ = gfx::Color::blackColor();
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    gfx::LineBreakMode lineBreak_ = gfx::LineBreakMode::WordWrap;
    TextVerticalAlignment vertical_ = TextVerticalAlignment::Center;
    bool detects_ = false;
    bool underlines_ = true;
    gfx::Color linkColor_ = gfx::Color::blueColor();
    std::vector<Link> customLinks_, detectedLinks_;
    std::optional<Link> touchedLink_;
    std::weak_ptr<AttributedLabelDelegate> delegate_;
};

}  // namespace pf::ui
