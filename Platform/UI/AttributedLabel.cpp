#include "Platform/UI/AttributedLabel.h"

#include <algorithm>

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/LinkDetector.h"
#include "Platform/Graphics/TextFrame.h"
#include "Platform/Graphics/TextFramesetter.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/AttributedLabelDelegate.h"
#include "Platform/UI/Touch.h"

namespace pf::ui {

namespace {
std::shared_ptr<Touch> anyTouch(const TouchSet& touches) { return touches.empty() ? nullptr : *touches.begin(); }
}  // namespace

AttributedLabel::AttributedLabel() : AttributedLabel(gfx::Rect{}) {}

AttributedLabel::AttributedLabel(const gfx::Rect& frame) : View(frame), font_(gfx::Font::systemFontOfSize(17)) {}

AttributedLabel::~AttributedLabel() = default;

void AttributedLabel::setText(const std::string& text) {
    attributed_ = gfx::AttributedString(text);
    plain_ = true;
    changed();
}

void AttributedLabel::setAttributedText(const gfx::AttributedString& text) {
    attributed_ = text;
    plain_ = false;
    changed();
}

void AttributedLabel::setFont(std::shared_ptr<const gfx::Font> font) {
    font_ = font ? std::move(font) : gfx::Font::systemFontOfSize(17);
    setNeedsDisplay();
}
void AttributedLabel::setTextColor(const gfx::Color& c) {
    textColor_ = c;
    setNeedsDisplay();
}
void AttributedLabel::setTextAlignment(gfx::TextAlignment a) {
    alignment_ = a;
    setNeedsDisplay();
}
void AttributedLabel::setLineBreakMode(gfx::LineBreakMode m) {
    lineBreak_ = m;
    setNeedsDisplay();
}
void AttributedLabel::setVerticalAlignment(TextVerticalAlignment a) {
    vertical_ = a;
    setNeedsDisplay();
}
void AttributedLabel::setAutomaticallyDetectsLinks(bool on) {
    detects_ = on;
    changed();
}
void AttributedLabel::setUnderlinesLinks(bool on) {
    underlines_ = on;
    setNeedsDisplay();
}
void AttributedLabel::setLinkColor(const gfx::Color& c) {
    linkColor_ = c;
    setNeedsDisplay();
}

void AttributedLabel::addCustomLinkInRange(const std::string& url, gfx::Range range) {
    const int64_t start = std::clamp<int64_t>(range.location, 0, attributed_.length());
    const int64_t end = std::clamp<int64_t>(range.end(), start, attributed_.length());
    if (end == start) return;
    customLinks_.push_back({{start, end - start}, url});
    setNeedsDisplay();
}

void AttributedLabel::removeAllCustomLinks() {
    customLinks_.clear();
    setNeedsDisplay();
}

std::vector<AttributedLabel::Link> AttributedLabel::links() const {
    std::vector<Link> all = customLinks_;
    all.insert(all.end(), detectedLinks_.begin(), detectedLinks_.end());
    return all;
}

void AttributedLabel::changed() {
    detectedLinks_.clear();
    if (detects_)
        for (const auto& m : gfx::LinkDetector::detect(attributed_.string())) detectedLinks_.push_back({m.range, m.url});
    // Custom links name ranges of the old text.
    customLinks_.erase(std::remove_if(customLinks_.begin(), customLinks_.end(),
                                      [&](const Link& l) { return l.range.end() > attributed_.length(); }),
                       customLinks_.end());
    touchedLink_.reset();
    setNeedsDisplay();
}

gfx::AttributedString AttributedLabel::displayedAttributedText() const {
    gfx::AttributedString shown(attributed_.string());
    const gfx::Range all{0, shown.length()};
    gfx::ParagraphStyle style;
    style.alignment = alignment_;
    style.lineBreakMode = lineBreak_;
    shown.setFont(all, font_);
    shown.setForegroundColor(all, textColor_);
    shown.setParagraphStyle(all, style);
    if (!plain_)
        for (const auto& run : attributed_.runs()) {
            const auto& a = run.attributes;
            if (a.font) shown.setFont(run.range, a.font);
            if (a.foregroundColor) shown.setForegroundColor(run.range, *a.foregroundColor);
            if (a.paragraphStyle) shown.setParagraphStyle(run.range, *a.paragraphStyle);
            if (a.kern != 0) shown.setKern(run.range, a.kern);
            if (a.underlineStyle) shown.setUnderlineStyle(run.range, a.underlineStyle);
            if (!a.link.empty()) shown.setLink(run.range, a.link);
        }
    auto d = delegate();
    auto* self = const_cast<AttributedLabel*>(this);
    for (const Link& l : links()) {
        shown.setForegroundColor(l.range, d ? d->attributedLabelColorForLink(*self, l) : linkColor_);
        shown.setUnderlineStyle(l.range, underlines_ ? 1 : 0);
        shown.setLink(l.range, l.url);
    }
    return shown;
}

gfx::Size AttributedLabel::sizeOfAttributedTextConstrainedToSize(const gfx::AttributedString& text, gfx::Size box) {
    if (text.length() == 0) return {};
    return gfx::TextFramesetter(text).suggestFrameSizeWithConstraints({0, 0}, box);
}

gfx::Size AttributedLabel::sizeThatFits(gfx::Size size) const {
    return sizeOfAttributedTextConstrainedToSize(displayedAttributedText(), size);
}

std::shared_ptr<gfx::TextFrame> AttributedLabel::layout(double* top) const {
    *top = 0;
    if (attributed_.length() == 0) return nullptr;
    const auto b = bounds();
    const gfx::AttributedString shown = displayedAttributedText();
    const double height = std::min(b.height(), sizeOfAttributedTextConstrainedToSize(shown, b.size).height);
    if (vertical_ == TextVerticalAlignment::Center) *top = (b.height() - height) / 2;
    else if (vertical_ == TextVerticalAlignment::Bottom) *top = b.height() - height;
    return gfx::TextFramesetter(shown).createFrame({0, 0}, {0, 0, b.width(), height});
}

std::optional<AttributedLabel::Link> AttributedLabel::linkAtPoint(gfx::Point p) const {
    double top = 0;
    auto frame = layout(&top);
    if (!frame) return std::nullopt;
    const int64_t index = frame->stringIndexAtPoint({p.x, p.y - top});
    if (index < 0) return std::nullopt;
    for (const Link& l : links())
        if (index >= l.range.location && index < l.range.end()) return l;
    return std::nullopt;
}

void AttributedLabel::drawRect(const gfx::Rect&) {
    double top = 0;
    auto frame = layout(&top);
    auto* ctx = gfx::Context::current();
    if (!frame || !ctx) return;
    ctx->saveGState();
    ctx->setTextMatrix(gfx::AffineTransform::identity());
    ctx->translateCTM(0, top + frame->pathRect().height());
    ctx->scaleCTM(1, -1);
    frame->draw(*ctx);
    ctx->restoreGState();
}

void AttributedLabel::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    auto touch = anyTouch(touches);
    touchedLink_ = touch ? linkAtPoint(touch->locationInView(this)) : std::nullopt;
    if (!touchedLink_) View::touchesBeganWithEvent(touches, event);
}

void AttributedLabel::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    if (!touchedLink_) {
        View::touchesEndedWithEvent(touches, event);
        return;
    }
    const Link began = *touchedLink_;
    touchedLink_.reset();
    auto touch = anyTouch(touches);
    if (!touch || linkAtPoint(touch->locationInView(this)) != began) return;
    auto keep = shared_from_this();
    auto d = delegate();
    if (!d || d->attributedLabelShouldFollowLink(*this, began)) Application::sharedApplication().openURL(began.url);
}

void AttributedLabel::touchesCancelledWithEvent(const TouchSet& touches, const Event& event) {
    const bool onLink = touchedLink_.has_value();
    touchedLink_.reset();
    if (!onLink) View::touchesCancelledWithEvent(touches, event);
}

}  // namespace pf::ui
