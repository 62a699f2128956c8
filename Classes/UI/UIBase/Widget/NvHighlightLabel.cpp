#include "Classes/UI/UIBase/Widget/NvHighlightLabel.h"

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextFramesetter.h"

NvHighlightLabel::NvHighlightLabel() : NvHighlightLabel(pf::gfx::Rect{}) {}

NvHighlightLabel::NvHighlightLabel(const pf::gfx::Rect& frame) : View(frame) {}

void NvHighlightLabel::setText(const std::string& text) {
    text_ = text;
    genCTFrame();
    setNeedsDisplay();
}

void NvHighlightLabel::setHighlightRanges(const std::vector<pf::gfx::Range>& ranges) {
    ranges_ = ranges;
    genCTFrame();
    setNeedsDisplay();
}

void NvHighlightLabel::setFrame(const pf::gfx::Rect& frame) {
    View::setFrame(frame);
    genCTFrame();
}

void NvHighlightLabel::genCTFrame() {
    const auto b = bounds();
    // The measured height rounds its parts down, so a label sized by it gets the slack its last
    // line needs to be laid out at all.
    const pf::gfx::Size constraint{b.width(), b.height() == 0 ? 4096 : b.height() + kFitSlack};
    frame_ = createCTFrameWithTextHighlightRangesConstrainSizeTextColorHighlightColor(
        text_, ranges_, constraint, textColor_.value_or(pf::gfx::Color::blackColor()),
        highlightColor_.value_or(pf::gfx::Color::orangeColor()));
}

void NvHighlightLabel::drawRect(const pf::gfx::Rect&) {
    auto* ctx = pf::gfx::Context::current();
    if (!ctx || !frame_) return;
    ctx->setTextMatrix(pf::gfx::AffineTransform::identity());
    ctx->translateCTM(0, frame_->pathRect().height());
    ctx->scaleCTM(1, -1);
    frame_->draw(*ctx);
}

std::shared_ptr<pf::gfx::TextFrame>
NvHighlightLabel::createCTFrameWithTextHighlightRangesConstrainSizeTextColorHighlightColor(
    const std::string& text, const std::vector<pf::gfx::Range>& ranges, pf::gfx::Size size,
    const pf::gfx::Color& textColour, const pf::gfx::Color& highlightColour) {
    if (text.empty()) return nullptr;
    return pf::gfx::TextFramesetter(attributedText(text, ranges, textColour, highlightColour))
        .createFrame({0, 0}, {0, 0, size.width, size.height});
}

pf::gfx::AttributedString NvHighlightLabel::attributedText(const std::string& text,
                                                          const std::vector<pf::gfx::Range>& ranges,
                                                          const pf::gfx::Color& textColour,
                                                          const pf::gfx::Color& highlightColour) {
    pf::gfx::AttributedString attributed(text);
    const int64_t length = attributed.length();
    attributed.setForegroundColor({0, length}, textColour);
    for (const auto& r : ranges) {
        if (r.location < 0 || r.length < 0 || r.end() > length) continue;
        attributed.setForegroundColor(r, highlightColour);
    }
    attributed.setFont({0, length},
                       pf::gfx::Font::fontWithNameSize("Helvetica-Light", pf::gfx::Font::systemFontSize()));
    pf::gfx::ParagraphStyle style;
    style.lineSpacing = 3.0;
    style.lineBreakMode = pf::gfx::LineBreakMode::CharacterWrap;
    attributed.setParagraphStyle({0, length}, style);
    attributed.setKern({0, length}, 0);
    return attributed;
}

double NvHighlightLabel::heightOfTextHighlightRangesConstrainSizeTextColorHighlightColor(
    const std::string& text, const std::vector<pf::gfx::Range>& ranges, pf::gfx::Size size,
    const pf::gfx::Color& textColour, const pf::gfx::Color& highlightColour) {
    auto frame = createCTFrameWithTextHighlightRangesConstrainSizeTextColorHighlightColor(text, ranges, size,
                                                                                         textColour, highlightColour);
    if (!frame || frame->lines().empty()) return 0;
    const auto& last = frame->lines().back();
    return double(int64_t(size.height - last.origin.y)) + double(int64_t(last.descent)) + 1;
}
