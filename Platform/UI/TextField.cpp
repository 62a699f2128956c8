#include "Platform/UI/TextField.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/TextEditing.h"
#include "Platform/UI/Touch.h"

namespace pf::ui {

using namespace gfx;

namespace {
constexpr double kClearSize = 19;
constexpr double kCaretWidth = 2;
const char* kBullet = "\u25CF";

// What the field's pad can type of the text: the host keyboard types anything, a pad does not.
std::string typeableOnPad(KeyboardType type, const std::string& text) {
    if (type != KeyboardType::NumberPad && type != KeyboardType::PhonePad) return text;
    std::string kept;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (digit || (type == KeyboardType::PhonePad && (c == '+' || c == '*' || c == '#'))) kept += c;
    }
    return kept;
}

}  // namespace

TextField::TextField() : TextField(Rect()) {}

TextField::TextField(const Rect& frame) : Control(frame), font_(Font::systemFontOfSize(12)) {
    setOpaque(false);
    setContentVerticalAlignment(ContentVerticalAlignment::Top);
}

void TextField::setText(const std::string& text) {
    text_ = text;
    selection_ = {int64_t(Text::utf16Length(text_)), 0};
    refreshParts();
    setNeedsDisplay();
}

void TextField::setPlaceholder(const std::string& p) {
    placeholder_ = p;
    setNeedsDisplay();
}
void TextField::setFont(std::shared_ptr<Font> f) {
    font_ = f ? std::move(f) : Font::systemFontOfSize(12);
    scrollToCaret();
    setNeedsDisplay();
}
void TextField::setTextColor(const Color& c) {
    textColor_ = c;
    setNeedsDisplay();
}
void TextField::setTextAlignment(TextAlignment a) {
    alignment_ = a;
    setNeedsDisplay();
}
void TextField::setBorderStyle(TextBorderStyle s) {
    border_ = s;
    setNeedsDisplay();
}
void TextField::setBackground(std::shared_ptr<const Image> image) {
    background_ = std::move(image);
    setNeedsDisplay();
}
void TextField::setDisabledBackground(std::shared_ptr<const Image> image) {
    disabledBackground_ = std::move(image);
    setNeedsDisplay();
}
void TextField::setClearButtonMode(TextFieldViewMode m) {
    clearMode_ = m;
    refreshParts();
}
void TextField::setAdjustsFontSizeToFitWidth(bool on) {
    adjusts_ = on;
    setNeedsDisplay();
}
void TextField::setSecureTextEntry(bool on) {
    traits_.secureTextEntry = on;
    setNeedsDisplay();
}

void TextField::setLeftView(std::shared_ptr<View> v) {
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = std::move(v);
    refreshParts();
}
void TextField::setLeftViewMode(TextFieldViewMode m) {
    leftMode_ = m;
    refreshParts();
}
void TextField::setRightView(std::shared_ptr<View> v) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = std::move(v);
    refreshParts();
}
void TextField::setRightViewMode(TextFieldViewMode m) {
    rightMode_ = m;
    refreshParts();
}

void TextField::setSelectedRange(Range r) {
    selection_ = TextEditing::clamped(text_, r);
    scrollToCaret();
    setNeedsDisplay();
}

bool TextField::shows(TextFieldViewMode m) const {
    switch (m) {
    case TextFieldViewMode::Never: return false;
    case TextFieldViewMode::Always: return true;
    case TextFieldViewMode::WhileEditing: return editing_;
    case TextFieldViewMode::UnlessEditing: return !editing_;
    }
    return false;
}

void TextField::refreshParts() {
    const bool clear = shows(clearMode_) && !text_.empty();
    if (clear && !clearButton_) {
        clearButton_ = Button::buttonWithType(ButtonType::Custom);
        clearButton_->setAccessibilityLabel("Clear text");
        clearButton_->addTargetActionForControlEvents(Action(sharedAs<TextField>(), &TextField::clearText),
                                                      ControlEvent::TouchUpInside);
    }
    if (clearButton_) {
        if (clear && clearButton_->superview().get() != this) addSubview(clearButton_);
        if (!clear) clearButton_->removeFromSuperview();
    }
    auto place = [this](const std::shared_ptr<View>& v, bool show) {
        if (!v) return;
        if (show && v->superview().get() != this) addSubview(v);
        if (!show && v->superview().get() == this) v->removeFromSuperview();
    };
    place(leftView_, shows(leftMode_));
    place(rightView_, shows(rightMode_) && !clear);
    scrollToCaret();
    setNeedsLayout();
    setNeedsDisplay();
}

Rect TextField::clearButtonRectForBounds(const Rect& b) const {
    return Rect(b.maxX() - kClearSize - 6, b.midY() - kClearSize / 2, kClearSize, kClearSize);
}

Rect TextField::leftViewRectForBounds(const Rect& b) const {
    if (!leftView_) return Rect();
    const Size s = leftView_->bounds().size;
    return Rect(b.x(), b.midY() - s.height / 2, s.width, s.height);
}

Rect TextField::rightViewRectForBounds(const Rect& b) const {
    if (!rightView_) return Rect();
    const Size s = rightView_->bounds().size;
    return Rect(b.maxX() - s.width, b.midY() - s.height / 2, s.width, s.height);
}

Rect TextField::textRectForBounds(const Rect& b) const {
    double left = b.x(), right = b.maxX();
    const double pad = border_ == TextBorderStyle::None ? 0 : (border_ == TextBorderStyle::RoundedRect ? 8 : 4);
    left += pad;
    right -= pad;
    if (leftView_ && leftView_->superview().get() == this) left = std::max(left, leftViewRectForBounds(b).maxX());
    if (clearButton_ && clearButton_->superview().get() == this) right = clearButtonRectForBounds(b).x() - 2;
    else if (rightView_ && rightView_->superview().get() == this) right = rightViewRectForBounds(b).x();
    const double vpad = border_ == TextBorderStyle::None ? 0 : 3;
    return Rect(left, b.y() + vpad, std::max(0.0, right - left), std::max(0.0, b.height() - 2 * vpad));
}

std::string TextField::shownText() const {
    if (!traits_.secureTextEntry) return text_;
    std::string out;
    for (size_t i = 0, n = Text::utf16Length(text_); i < n; ++i) out += kBullet;
    return out;
}

void TextField::layoutSubviews() {
    const Rect b = bounds();
    if (leftView_ && leftView_->superview().get() == this) leftView_->setFrame(leftViewRectForBounds(b));
    if (rightView_ && rightView_->superview().get() == this) rightView_->setFrame(rightViewRectForBounds(b));
    if (clearButton_ && clearButton_->superview().get() == this) clearButton_->setFrame(clearButtonRectForBounds(b));
    scrollToCaret();
}

std::shared_ptr<Font> TextField::fontFor(const std::string& shown, double width) const {
    auto f = font_;
    if (adjusts_ && !text_.empty()) {
        double size = f->pointSize();
        while (size > std::max(1.0, minimumFontSize_) && StringDrawing::sizeWithFont(shown, *f).width > width)
            f = font_->fontWithSize(--size);
    }
    return f;
}

void TextField::scrollToCaret() {
    const double before = scroll_;
    const Rect area = textRectForBounds(bounds());
    const std::string shown = shownText();
    const auto f = fontFor(shown, area.width());
    const double room = std::max(0.0, area.width() - kCaretWidth);
    const double full = StringDrawing::sizeWithFont(shown, *f).width;
    if (!editing_ || text_.empty() || full <= room) {
        scroll_ = 0;
    } else {
        const double caret =
            StringDrawing::sizeWithFont(Text::utf16Substring(shown, 0, size_t(selection_.location)), *f).width;
        // Only as far as the caret needs; never past the text's end (a shrinking text comes back).
        if (caret - scroll_ > room) scroll_ = caret - room;
        if (caret < scroll_) scroll_ = caret;
        scroll_ = std::clamp(scroll_, 0.0, full - room);
    }
    if (scroll_ != before) setNeedsDisplay();
}

void TextField::drawRect(const Rect&) {
    Context* ctx = Context::current();
    const Rect b = bounds();
    const auto bg = !isEnabled() && disabledBackground_ ? disabledBackground_ : background_;
    if (bg) {
        bg->drawInRect(b);
    } else if (border_ == TextBorderStyle::RoundedRect) {
        Path p;
        p.addRoundedRect(b.insetBy(0.5, 0.5), 6);
        ctx->addPath(p);
        ctx->setFillColor(Color::whiteColor());
        ctx->fillPath();
        ctx->addPath(p);
        ctx->setStrokeColor(Color::colorWithWhiteAlpha(0.6, 1));
        ctx->strokePath();
    } else if (border_ == TextBorderStyle::Line || border_ == TextBorderStyle::Bezel) {
        ctx->setFillColor(Color::whiteColor());
        ctx->fillRect(b);
        ctx->setStrokeColor(border_ == TextBorderStyle::Line ? Color::blackColor() : Color::colorWithWhiteAlpha(0.5, 1));
        ctx->strokeRect(b.insetBy(0.5, 0.5));
    }
    const Rect area = textRectForBounds(b);
    const bool placeholder = text_.empty();
    const std::string shown = placeholder ? placeholder_ : shownText();
    const auto f = fontFor(shown, area.width());
    const double h = std::ceil(f->lineHeight());
    double y = area.y();
    if (contentVerticalAlignment() == ContentVerticalAlignment::Center) y = area.midY() - h / 2;
    if (contentVerticalAlignment() == ContentVerticalAlignment::Bottom) y = area.maxY() - h;
    Rect line(area.x(), std::round(y), area.width(), h);
    // A scrolled text lies left-aligned on a line as long as itself, moved left by the offset.
    const bool scrolled = scroll_ > 0;
    const TextAlignment alignment = scrolled ? TextAlignment::Left : alignment_;
    if (scrolled) line = Rect(area.x() - scroll_, line.y(), StringDrawing::sizeWithFont(shown, *f).width + kCaretWidth, h);
    ctx->saveGState();
    ctx->clipToRect(area);
    ctx->setFillColor(placeholder ? Color::colorWithWhiteAlpha(0.7, 1) : textColor_);
    const Size drawn = StringDrawing::drawInRectWithFontLineBreakModeAlignment(
        shown, line, *f, placeholder ? LineBreakMode::TailTruncation : LineBreakMode::Clip, alignment);
    if (editing_) {
        // The caret after the text before the selection's start.
        const std::string before = Text::utf16Substring(shownText(), 0, size_t(selection_.location));
        double x = line.x() + StringDrawing::sizeWithFont(before, *f).width;
        if (alignment == TextAlignment::Center) x += (line.width() - (placeholder ? 0 : drawn.width)) / 2;
        if (alignment == TextAlignment::Right) x = line.maxX() - (placeholder ? 0 : drawn.width) + (x - line.x());
        ctx->setFillColor(Color::colorWithRGB255(66, 107, 242));
        ctx->fillRect(Rect(std::min(x, area.maxX() - kCaretWidth), line.y(), kCaretWidth, h));
    }
    ctx->restoreGState();
    if (clearButton_ && clearButton_->superview().get() == this) {
        const Rect c = clearButtonRectForBounds(b);
        ctx->setFillColor(Color::colorWithWhiteAlpha(0.7, 1));
        ctx->fillEllipseInRect(c);
        ctx->setStrokeColor(Color::whiteColor());
        ctx->setLineWidth(2);
        ctx->strokeLineSegments({{c.midX() - 4, c.midY() - 4}, {c.midX() + 4, c.midY() + 4},
                                 {c.midX() + 4, c.midY() - 4}, {c.midX() - 4, c.midY() + 4}});
    }
}

bool TextField::replace(Range range, const std::string& with) {
    auto d = delegate();
    if (d && !d->textFieldShouldChangeCharactersInRangeReplacementString(*this, range, with)) return false;
    text_ = TextEditing::replaced(text_, range, with);
    selection_ = {range.location + int64_t(Text::utf16Length(with)), 0};
    refreshParts();
    sendActionsForControlEvents(ControlEvent::EditingChanged);
    NotificationCenter::defaultCenter().postNotification(kTextDidChangeNotification, Value(sharedAs<TextField>()));
    return true;
}

void TextField::insertText(const std::string& text) {
    if (!isEnabled()) return;
    const std::string typed = typeableOnPad(keyboardType(), text);
    if (typed.empty() && !text.empty()) return;
    replace(selection_, typed);
}

void TextField::deleteBackward() {
    if (auto r = TextEditing::backwardDeletion(text_, selection_)) replace(*r, "");
}

void TextField::keyPressed(const std::string& key) {
    if (key == "Backspace") {
        deleteBackward();
    } else if (key == "Return") {
        auto d = delegate();
        if (d && !d->textFieldShouldReturn(*this)) return;
        const bool leaves = allControlEvents() & ControlEvent::EditingDidEndOnExit;
        sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
        if (leaves) resignFirstResponder();
    } else if (key == "Left") {
        setSelectedRange({std::max<int64_t>(0, selection_.location - 1), 0});
    } else if (key == "Right") {
        setSelectedRange({selection_.end() + (selection_.length ? 0 : 1), 0});
    } else if (key == "Escape") {
        resignFirstResponder();
    }
}

void TextField::clearText() {
    auto d = delegate();
    if (d && !d->textFieldShouldClear(*this)) return;
    if (!text_.empty()) replace({0, int64_t(Text::utf16Length(text_))}, "");
    if (!editing_) becomeFirstResponder();
}

bool TextField::canResignFirstResponder() const {
    auto d = delegate();
    return !d || d->textFieldShouldEndEditing(const_cast<TextField&>(*this));
}

void TextField::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    const bool inside = !touches.empty() && isPointInsideForTracking((*touches.begin())->locationInView(this));
    Control::touchesEndedWithEvent(touches, event);
    if (!inside || !isEnabled() || isFirstResponder()) return;
    auto d = delegate();
    if (d && !d->textFieldShouldBeginEditing(*this)) return;
    becomeFirstResponder();
}

void TextField::didBecomeFirstResponder() {
    editing_ = true;
    if (clearsOnBegin_) text_.clear();
    selection_ = {int64_t(Text::utf16Length(text_)), 0};
    refreshParts();
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidBegin);
    NotificationCenter::defaultCenter().postNotification(kTextDidBeginEditingNotification,
                                                         Value(sharedAs<TextField>()));
    Keyboard::shared().inputDidBegin(traits_);
}

void TextField::didResignFirstResponder() {
    editing_ = false;
    scroll_ = 0;
    refreshParts();
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidEnd);
    NotificationCenter::defaultCenter().postNotification(kTextDidEndEditingNotification,
                                                         Value(sharedAs<TextField>()));
    Keyboard::shared().inputDidEnd();
}

bool TextField::canPerformActionWithSender(const std::string& action, const Value&) const {
    return TextEditing::canPerform(action, text_, selection_, traits_.secureTextEntry);
}

void TextField::performActionWithSender(const std::string& action, const Value& sender) {
    if (!canPerformActionWithSender(action, sender)) return;
    const TextEditing::Edit edit = TextEditing::perform(action, text_, selection_);
    if (edit.replace) replace(*edit.replace, edit.with);
    if (edit.select) setSelectedRange(*edit.select);
}

}  // namespace pf::ui
