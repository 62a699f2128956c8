#include "Platform/UI/TextView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/TextEditing.h"
#include "Platform/UI/Touch.h"

namespace pf::ui {

using namespace gfx;

TextView::TextView() : TextView(Rect()) {}

TextView::TextView(const Rect& frame) : ScrollView(frame), font_(Font::fontWithNameSize("Helvetica", 12)) {
    setBackgroundColor(Color::whiteColor());
    setShowsHorizontalScrollIndicator(false);
    setAlwaysBounceVertical(true);
    updateContentSize();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> d) {
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
    delegate_ = std::move(d);
}

void TextView::setText(const std::string& text) {
    text_ = text;
    selection_ = {int64_t(Text::utf16Length(text_)), 0};
    textChanged();
}

void TextView::setFont(std::shared_ptr<Font> f) {
    font_ = f ? std::move(f) : Font::fontWithNameSize("Helvetica", 12);
    textChanged();
}

void TextView::setTextColor(const Color& c) {
    textColor_ = c;
    setNeedsDisplay();
}

void TextView::setTextAlignment(TextAlignment a) {
    alignment_ = a;
    setNeedsDisplay();
}

void TextView::setEditable(bool on) {
    editable_ = on;
    if (!on && isFirstResponder()) resignFirstResponder();
}

void TextView::setSelectedRange(Range r) {
    changeSelection(TextEditing::clamped(text_, r));
    if (isFirstResponder()) scrollRangeToVisible(selection_);
}

void TextView::changeSelection(Range r) {
    if (r == selection_) return;
    selection_ = r;
    setNeedsDisplay();
    if (auto d = textViewDelegate(); d && isFirstResponder()) d->textViewDidChangeSelection(*this);
}

void TextView::replaceRangeWithText(Range range, const std::string& with) {
    range = TextEditing::clamped(text_, range);
    text_ = TextEditing::replaced(text_, range, with);
    selection_ = {range.location + int64_t(Text::utf16Length(with)), 0};
    textChanged();
    if (isFirstResponder()) scrollRangeToVisible(selection_);
}

const TextViewLayout& TextView::textLayout() const {
    if (!layoutValid_) {
        layout_ = TextViewLayout(text_, font_, std::max(0.0, bounds().width() - 2 * kTextInset));
        layoutValid_ = true;
    }
    return layout_;
}

void TextView::textChanged() {
    layoutValid_ = false;
    updateContentSize();
    setNeedsDisplay();
}

void TextView::updateContentSize() {
    laidOutWidth_ = bounds().width();
    setContentSize(Size{bounds().width(), std::ceil(textLayout().height() + 2 * kTextInset)});
}

void TextView::didChangeGeometry() {
    ScrollView::didChangeGeometry();
    if (bounds().width() == laidOutWidth_) return;
    layoutValid_ = false;
    updateContentSize();
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (bounds().width() != laidOutWidth_) {
        layoutValid_ = false;
        updateContentSize();
    }
}

Rect TextView::caretRectForIndex(int64_t index) const {
    const TextViewLayout& l = textLayout();
    const size_t line = l.lineOfIndex(index);
    const double avail = std::max(0.0, bounds().width() - 2 * kTextInset);
    double x = kTextInset + l.xOfIndex(line, index);
    if (alignment_ != TextAlignment::Left && line < l.lines().size()) {
        const double w = font_->widthOfString(l.lines()[line].text);
        x += alignment_ == TextAlignment::Center ? (avail - w) / 2 : avail - w;
    }
    return Rect(std::min(x, kTextInset + avail), kTextInset + l.lineHeight() * double(line), 2, l.lineHeight());
}

int64_t TextView::indexForPoint(Point p) const {
    const TextViewLayout& l = textLayout();
    if (l.lines().empty()) return 0;
    const double row = std::floor((p.y - kTextInset) / l.lineHeight());
    const size_t line = size_t(std::clamp(row, 0.0, double(l.lines().size() - 1)));
    const double avail = std::max(0.0, bounds().width() - 2 * kTextInset);
    double x = p.x - kTextInset;
    if (alignment_ != TextAlignment::Left) {
        const double w = font_->widthOfString(l.lines()[line].text);
        x -= alignment_ == TextAlignment::Center ? (avail - w) / 2 : avail - w;
    }
    return l.indexAtX(line, x);
}

void TextView::scrollRangeToVisible(Range range) {
    if (!isScrollEnabled()) return;
    const Rect caret = caretRectForIndex(range.end());
    const Rect want(caret.x(), caret.y() - kTextInset, caret.width(), caret.height() + 2 * kTextInset);
    Point o = contentOffset();
    const double h = bounds().height();
    if (want.maxY() > o.y + h) o.y = want.maxY() - h;
    if (want.y() < o.y) o.y = want.y();
    o.y = std::clamp(o.y, minimumContentOffset().y, std::max(minimumContentOffset().y, maximumContentOffset().y));
    if (o != contentOffset()) setContentOffsetAnimated(o, false);
}

bool TextView::replace(Range range, const std::string& with) {
    auto d = textViewDelegate();
    if (d && !d->textViewShouldChangeTextInRangeReplacementText(*this, range, with)) return false;
    text_ = TextEditing::replaced(text_, range, with);
    selection_ = {range.location + int64_t(Text::utf16Length(with)), 0};
    textChanged();
    scrollRangeToVisible(selection_);
    if (d) {
        d->textViewDidChange(*this);
        d->textViewDidChangeSelection(*this);
    }
    NotificationCenter::defaultCenter().postNotification(kTextDidChangeNotification, Value(sharedAs<TextView>()));
    return true;
}

void TextView::insertText(const std::string& text) {
    if (!editable_) return;
    replace(selection_, text);
}

void TextView::deleteBackward() {
    if (!editable_) return;
    if (auto r = TextEditing::backwardDeletion(text_, selection_)) replace(*r, "");
}

void TextView::moveCaretToLine(int delta) {
    const TextViewLayout& l = textLayout();
    const int64_t from = selection_.end();
    const size_t line = l.lineOfIndex(from);
    const int64_t target = int64_t(line) + delta;
    if (target < 0) return setSelectedRange({0, 0});
    if (target >= int64_t(l.lines().size())) return setSelectedRange({int64_t(Text::utf16Length(text_)), 0});
    setSelectedRange({l.indexAtX(size_t(target), l.xOfIndex(line, from)), 0});
}

void TextView::keyPressed(const std::string& key) {
    if (key == "Backspace") {
        deleteBackward();
    } else if (key == "Return") {
        // The return key types a line feed; a delegate that wants it for something else refuses it.
        if (editable_) replace(selection_, "\n");
    } else if (key == "Left") {
        setSelectedRange({selection_.length ? selection_.location : std::max<int64_t>(0, selection_.location - 1), 0});
    } else if (key == "Right") {
        setSelectedRange({selection_.end() + (selection_.length ? 0 : 1), 0});
    } else if (key == "Up") {
        moveCaretToLine(-1);
    } else if (key == "Down") {
        moveCaretToLine(1);
    } else if (key == "Escape") {
        resignFirstResponder();
    }
}

bool TextView::canResignFirstResponder() const {
    auto d = textViewDelegate();
    return !d || d->textViewShouldEndEditing(const_cast<TextView&>(*this));
}

void TextView::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    if (!editable_) ScrollView::touchesBeganWithEvent(touches, event);
}

void TextView::touchesMovedWithEvent(const TouchSet& touches, const Event& event) {
    if (!editable_) ScrollView::touchesMovedWithEvent(touches, event);
}

void TextView::touchesCancelledWithEvent(const TouchSet& touches, const Event& event) {
    if (!editable_) ScrollView::touchesCancelledWithEvent(touches, event);
}

void TextView::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    if (!editable_) return ScrollView::touchesEndedWithEvent(touches, event);
    if (touches.empty()) return;
    const Point p = (*touches.begin())->locationInView(this);
    if (!pointInsideWithEvent(p, &event)) return;
    if (!isFirstResponder()) {
        auto d = textViewDelegate();
        if (d && !d->textViewShouldBeginEditing(*this)) return;
        if (!becomeFirstResponder()) return;
    }
    setSelectedRange({indexForPoint(p), 0});
    // A held finger brings the edit menu over the caret: the way to paste.
    const Touch& touch = **touches.begin();
    if (touch.timestamp() - touch.startTime() < kEditMenuHold) return;
    auto& menu = MenuController::sharedMenuController();
    menu.setTargetRectInView(caretRectForIndex(selection_.location), sharedAs<TextView>());
    menu.setMenuVisibleAnimated(true, true);
}

void TextView::didBecomeFirstResponder() {
    setNeedsDisplay();
    if (auto d = textViewDelegate()) d->textViewDidBeginEditing(*this);
    NotificationCenter::defaultCenter().postNotification(kTextDidBeginEditingNotification,
                                                         Value(sharedAs<TextView>()));
    Keyboard::shared().inputDidBegin(traits_);
}

void TextView::didResignFirstResponder() {
    setNeedsDisplay();
    if (auto d = textViewDelegate()) d->textViewDidEndEditing(*this);
    NotificationCenter::defaultCenter().postNotification(kTextDidEndEditingNotification,
                                                         Value(sharedAs<TextView>()));
    Keyboard::shared().inputDidEnd();
}

bool TextView::canPerformActionWithSender(const std::string& action, const Value&) const {
    if (!editable_ && (action == "cut:" || action == "paste:")) return false;
    return TextEditing::canPerform(action, text_, selection_, false);
}

void TextView::performActionWithSender(const std::string& action, const Value& sender) {
    if (!canPerformActionWithSender(action, sender)) return;
    const TextEditing::Edit edit = TextEditing::perform(action, text_, selection_);
    if (edit.replace) replace(*edit.replace, edit.with);
    if (edit.select) setSelectedRange(*edit.select);
}

void TextView::drawRect(const Rect& rect) {
    Context* ctx = Context::current();
    const TextViewLayout& l = textLayout();
    const double avail = std::max(0.0, bounds().width() - 2 * kTextInset);
    const bool editing = isFirstResponder();
    if (editing && selection_.length > 0) {
        // The selection, one band per line it covers.
        ctx->setFillColor(Color::colorWithRGB255(204, 221, 237));
        const size_t first = l.lineOfIndex(selection_.location), last = l.lineOfIndex(selection_.end());
        for (size_t i = first; i <= last && i < l.lines().size(); ++i) {
            const Rect a = caretRectForIndex(std::max(selection_.location, l.lines()[i].range.location));
            const Rect b = caretRectForIndex(std::min(selection_.end(), l.lines()[i].range.end()));
            ctx->fillRect(Rect(a.x(), a.y(), std::max(0.0, b.x() - a.x()), a.height()));
        }
    }
    ctx->setFillColor(textColor_);
    for (size_t i = 0; i < l.lines().size(); ++i) {
        const Rect line(kTextInset, kTextInset + l.lineHeight() * double(i), avail, l.lineHeight());
        if (line.maxY() < rect.y() || line.y() > rect.maxY()) continue;
        StringDrawing::drawInRectWithFontLineBreakModeAlignment(l.lines()[i].text, line, *font_, LineBreakMode::Clip,
                                                                alignment_);
    }
    if (editing && selection_.length == 0) {
        ctx->setFillColor(Color::colorWithRGB255(66, 107, 242));
        ctx->fillRect(caretRectForIndex(selection_.location));
    }
}

}  // namespace pf::ui
