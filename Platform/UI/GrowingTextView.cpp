#include "Platform/UI/GrowingTextView.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/Label.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/TextViewDelegate.h"

namespace pf::ui {

// Hears the inner text view for the growing view, which may be gone by then.
class GrowingTextView::Relay : public pf::Object, public TextViewDelegate {
public:
    explicit Relay(GrowingTextView* owner) : owner_(owner) {}
    void detach() { owner_ = nullptr; }

    bool textViewShouldBeginEditing(TextView&) override {
        auto d = owner_ ? owner_->delegate() : nullptr;
        return !d || d->growingTextViewShouldBeginEditing(*owner_);
    }
    void textViewDidEndEditing(TextView&) override {
        if (auto d = owner_ ? owner_->delegate() : nullptr) d->growingTextViewDidEndEditing(*owner_);
    }
    bool textViewShouldChangeTextInRangeReplacementText(TextView& tv, gfx::Range, const std::string& with) override {
        if (!owner_ || with != "\n") return true;
        // The return key is off while there is nothing to send.
        if (tv.enablesReturnKeyAutomatically() && !tv.hasText()) return false;
        auto d = owner_->delegate();
        return !d || d->growingTextViewShouldReturn(*owner_);
    }
    void textViewDidChange(TextView&) override {
        if (!owner_) return;
        auto keep = owner_->sharedAs<GrowingTextView>();
        owner_->refreshPlaceholder();
        owner_->refreshHeight();
        if (auto d = owner_->delegate()) d->growingTextViewDidChange(*owner_);
    }

private:
    GrowingTextView* owner_;
};

GrowingTextView::GrowingTextView(const gfx::Rect& frame)
    : View(frame), textView_(std::make_shared<TextView>(gfx::Rect(0, 0, frame.width(), frame.height()))),
      placeholder_(std::make_shared<Label>()), relay_(std::make_shared<Relay>(this)) {
    setBackgroundColor(gfx::Color::clearColor());
    textView_->setBackgroundColor(gfx::Color::clearColor());
    textView_->setShowsHorizontalScrollIndicator(false);
    textView_->setDelegate(relay_);
    placeholder_->setBackgroundColor(gfx::Color::clearColor());
    placeholder_->setTextColor(gfx::Color::colorWithWhiteAlpha(0.7, 1));
    placeholder_->setFont(textView_->font());
    placeholder_->setUserInteractionEnabled(false);
    placeholder_->setHidden(true);
}

// The parts go in once the view is shared (a subview keeps its superview weakly).
void GrowingTextView::ensureParts() {
    if (textView_->superview()) return;
    addSubview(textView_);
    addSubview(placeholder_);
}

void GrowingTextView::didMoveToSuperview() { ensureParts(); }

GrowingTextView::~GrowingTextView() { relay_->detach(); }

void GrowingTextView::setMinNumberOfLines(int lines) {
    minLines_ = std::max(1, lines);
    setNeedsLayout();
}

void GrowingTextView::setMaxNumberOfLines(int lines) {
    maxLines_ = std::max(0, lines);
    setNeedsLayout();
}

void GrowingTextView::setMaximumHeight(double height) {
    maxHeight_ = std::max(0.0, height);
    refreshHeight();
}

const std::string& GrowingTextView::text() const { return textView_->text(); }

void GrowingTextView::setText(const std::string& text) {
    textView_->setText(text);
    refreshPlaceholder();
    refreshHeight();
}

std::shared_ptr<gfx::Font> GrowingTextView::font() const { return textView_->font(); }

void GrowingTextView::setFont(std::shared_ptr<gfx::Font> font) {
    textView_->setFont(std::move(font));
    placeholder_->setFont(textView_->font());
    setNeedsLayout();
}

const std::string& GrowingTextView::placeholder() const { return placeholder_->text(); }

void GrowingTextView::setPlaceholder(const std::string& text) {
    placeholder_->setText(text);
    refreshPlaceholder();
}

ReturnKeyType GrowingTextView::returnKeyType() const { return textView_->returnKeyType(); }
void GrowingTextView::setReturnKeyType(ReturnKeyType type) { textView_->setReturnKeyType(type); }
bool GrowingTextView::enablesReturnKeyAutomatically() const { return textView_->enablesReturnKeyAutomatically(); }
void GrowingTextView::setEnablesReturnKeyAutomatically(bool on) { textView_->setEnablesReturnKeyAutomatically(on); }
const gfx::EdgeInsets& GrowingTextView::contentInset() const { return textView_->contentInset(); }

void GrowingTextView::setContentInset(const gfx::EdgeInsets& inset) {
    textView_->setContentInset(inset);
    setNeedsLayout();
}

bool GrowingTextView::isEditing() const { return textView_->isFirstResponder(); }
bool GrowingTextView::startEditing() {
    ensureParts();
    if (textView_->isFirstResponder()) return true;
    // Asked as a tap asks it, so the owner hears every activation.
    if (auto d = delegate(); d && !d->growingTextViewShouldBeginEditing(*this)) return false;
    return textView_->becomeFirstResponder();
}
bool GrowingTextView::stopEditing() { return textView_->resignFirstResponder(); }

double GrowingTextView::heightForLines(int lines) const {
    return std::ceil(textView_->textLayout().lineHeight() * lines + 2 * TextView::kTextInset);
}

double GrowingTextView::fittedHeight() const {
    double h = std::max(textView_->contentSize().height, heightForLines(minLines_));
    if (maxLines_ > 0) h = std::min(h, heightForLines(maxLines_));
    const auto& inset = textView_->contentInset();
    h += inset.top + inset.bottom;
    if (maxHeight_ > 0) h = std::min(h, maxHeight_);
    return h;
}

gfx::Size GrowingTextView::sizeThatFits(gfx::Size) const { return {bounds().width(), fittedHeight()}; }

void GrowingTextView::refreshHeight() {
    const double h = fittedHeight();
    if (h == frame().height()) return;
    auto keep = sharedAs<GrowingTextView>();
    if (auto d = delegate()) d->growingTextViewWillChangeHeight(*this, h);
    gfx::Rect f = frame();
    f.size.height = h;
    setFrame(f);
}

void GrowingTextView::refreshPlaceholder() { placeholder_->setHidden(placeholder_->text().empty() || textView_->hasText()); }

// The text view fills the field at once, so a tap right after a change of height lands on it.
void GrowingTextView::didChangeGeometry() {
    View::didChangeGeometry();
    textView_->setFrame(bounds());
}

void GrowingTextView::layoutSubviews() {
    ensureParts();
    textView_->setFrame(bounds());
    const auto& inset = textView_->contentInset();
    const double line = textView_->textLayout().lineHeight();
    placeholder_->setFrame(gfx::Rect(TextView::kTextInset + inset.left, TextView::kTextInset + inset.top,
                                     std::max(0.0, bounds().width() - 2 * TextView::kTextInset), line));
}

}  // namespace pf::ui
