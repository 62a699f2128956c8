// A scrolling, multi-line editable text. The text sits 8 points inside the view and wraps
// at its width; the content size follows the text (its lines plus the two margins, at least
// one line) and is set through setContentSize, so a subclass sees every change. A tap makes
// it the first responder (the keyboard comes up) and puts the caret under the finger, and a
// held finger also brings the edit menu (paste) over the caret; typed
// text replaces the selection after the delegate agrees, then the delegate hears
// textViewDidChange and the text-did-change notification is posted. While editing with
// scrolling on, the caret is kept in view through setContentOffsetAnimated.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/ParagraphStyle.h"
#include "Platform/Graphics/Range.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInputTraits.h"
#include "Platform/UI/TextViewDelegate.h"
#include "Platform/UI/TextViewLayout.h"

namespace pf::ui {

class TextView : public ScrollView, public TextInput {
public:
    static constexpr const char* kTextDidBeginEditingNotification = "TextViewTextDidBeginEditingNotification";
    static constexpr const char* kTextDidChangeNotification = "TextViewTextDidChangeNotification";
    static constexpr const char* kTextDidEndEditingNotification = "TextViewTextDidEndEditingNotification";
    static constexpr double kTextInset = 8;
    // How long a finger rests before its lift shows the edit menu.
    static constexpr double kEditMenuHold = 0.5;

    TextView();
    explicit TextView(const gfx::Rect& frame);

    const std::string& text() const { return text_; }
    // Sets the text without asking or telling the delegate; the caret goes to the end.
    void setText(const std::string& text);
    const std::shared_ptr<gfx::Font>& font() const { return font_; }
    void setFont(std::shared_ptr<gfx::Font> f);
    const gfx::Color& textColor() const { return textColor_; }
    void setTextColor(const gfx::Color& c);
    gfx::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(gfx::TextAlignment a);
    bool isEditable() const { return editable_; }
    void setEditable(bool on);
    bool hasText() const { return !text_.empty(); }

    gfx::Range selectedRange() const { return selection_; }
    void setSelectedRange(gfx::Range r);
    // Replaces a range without asking the delegate; the caret goes after the new text.
    void replaceRangeWithText(gfx::Range range, const std::string& with);
    void scrollRangeToVisible(gfx::Range range);

    std::shared_ptr<TextViewDelegate> textViewDelegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> d);

    // Traits.
    TextInputTraits& traits() { return traits_; }
    const TextInputTraits& textInputTraits() const override { return traits_; }
    KeyboardType keyboardType() const { return traits_.keyboardType; }
    void setKeyboardType(KeyboardType t) { traits_.keyboardType = t; }
    ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(ReturnKeyType t) { traits_.returnKeyType = t; }
    bool enablesReturnKeyAutomatically() const { return traits_.enablesReturnKeyAutomatically; }
    void setEnablesReturnKeyAutomatically(bool on) { traits_.enablesReturnKeyAutomatically = on; }
    void setAutocapitalizationType(TextAutocapitalizationType t) { traits_.autocapitalizationType = t; }
    void setAutocorrectionType(TextAutocorrectionType t) { traits_.autocorrectionType = t; }
    void setKeyboardAppearance(KeyboardAppearance a) { traits_.keyboardAppearance = a; }
    // A view shown above the keyboard while editing, kept for the owner.
    const std::shared_ptr<View>& inputAccessoryView() const { return accessory_; }
    void setInputAccessoryView(std::shared_ptr<View> v) { accessory_ = std::move(v); }

    // Editing as the keyboard does it (each asks the delegate first).
    void insertText(const std::string& text) override;
    void deleteBackward();
    void keyPressed(const std::string& key) override;

    bool canBecomeFirstResponder() const override { return editable_; }
    bool canResignFirstResponder() const override;
    bool canPerformActionWithSender(const std::string& action, const Value& sender) const override;
    void performActionWithSender(const std::string& action, const Value& sender) override;

    // Where a caret at the index stands, in content coordinates; the index nearest a point.
    gfx::Rect caretRectForIndex(int64_t index) const;
    int64_t indexForPoint(gfx::Point p) const;
    const TextViewLayout& textLayout() const;

    void layoutSubviews() override;
    void drawRect(const gfx::Rect& rect) override;
    std::string displayedText() const override { return text_; }
    // An editable text view keeps its touches; a read-only one passes them on.
    void touchesBeganWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesMovedWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, const Event& event) override;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    void contentOffsetDidChange() override { setNeedsDisplay(); }
    void didChangeGeometry() override;

private:
    bool replace(gfx::Range range, const std::string& with);
    void textChanged();
    void updateContentSize();
    void moveCaretToLine(int delta);
    void changeSelection(gfx::Range r);

    std::string text_;
    std::shared_ptr<gfx::Font> font_;
    gfx::Color textColor_ = gfx::Color::blackColor();
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    bool editable_ = true;
    gfx::Range selection_;
    TextInputTraits traits_;
    std::weak_ptr<TextViewDelegate> delegate_;
    std::shared_ptr<View> accessory_;
    mutable TextViewLayout layout_;
    mutable bool layoutValid_ = false;
    double laidOutWidth_ = -1;
};

}  // namespace pf::ui
