// A one-line editable text. A tap makes it the first responder (the keyboard comes up);
// typed text replaces the selection (the caret sits at the end unless moved) after the
// delegate agrees, then editing-changed is sent and the text-did-change notification
// posted. A field whose keyboard is the number pad takes typed digits only, one with the
// phone pad digits and + * #, whichever keyboard they come from. Secure entry shows bullets. The clear button, left and right views show by
// their modes. While editing, a text wider than the field scrolls sideways so that the
// caret stays in view, and scrolls back as the text shrinks or the caret moves left;
// outside editing it shows from its start.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ParagraphStyle.h"
#include "Platform/Graphics/Range.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/TextFieldDelegate.h"
#include "Platform/UI/TextInputTraits.h"

namespace pf::ui {

class Button;

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

class TextField : public Control, public TextInput {
public:
    static constexpr const char* kTextDidBeginEditingNotification = "TextFieldTextDidBeginEditingNotification";
    static constexpr const char* kTextDidChangeNotification = "TextFieldTextDidChangeNotification";
    static constexpr const char* kTextDidEndEditingNotification = "TextFieldTextDidEndEditingNotification";

    TextField();
    explicit TextField(const gfx::Rect& frame);

    const std::string& text() const { return text_; }
    // Sets the text without asking the delegate (no editing-changed event, as on the phone).
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& p);
    const std::shared_ptr<gfx::Font>& font() const { return font_; }
    void setFont(std::shared_ptr<gfx::Font> f);
    const gfx::Color& textColor() const { return textColor_; }
    void setTextColor(const gfx::Color& c);
    gfx::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(gfx::TextAlignment a);
    TextBorderStyle borderStyle() const { return border_; }
    void setBorderStyle(TextBorderStyle s);
    void setBackground(std::shared_ptr<const gfx::Image> image);
    void setDisabledBackground(std::shared_ptr<const gfx::Image> image);
    TextFieldViewMode clearButtonMode() const { return clearMode_; }
    void setClearButtonMode(TextFieldViewMode m);
    bool clearsOnBeginEditing() const { return clearsOnBegin_; }
    void setClearsOnBeginEditing(bool on) { clearsOnBegin_ = on; }
    bool adjustsFontSizeToFitWidth() const { return adjusts_; }
    void setAdjustsFontSizeToFitWidth(bool on);
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double s) { minimumFontSize_ = s; }
    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> v);
    TextFieldViewMode leftViewMode() const { return leftMode_; }
    void setLeftViewMode(TextFieldViewMode m);
    const std::shared_ptr<View>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> v);
    TextFieldViewMode rightViewMode() const { return rightMode_; }
    void setRightViewMode(TextFieldViewMode m);
    // A view shown above the keyboard while editing, kept for the owner.
    const std::shared_ptr<View>& inputAccessoryView() const { return accessory_; }
    void setInputAccessoryView(std::shared_ptr<View> v) { accessory_ = std::move(v); }

    // Traits.
    TextInputTraits& traits() { return traits_; }
    const TextInputTraits& textInputTraits() const override { return traits_; }
    KeyboardType keyboardType() const { return traits_.keyboardType; }
    void setKeyboardType(KeyboardType t) { traits_.keyboardType = t; }
    ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(ReturnKeyType t) { traits_.returnKeyType = t; }
    bool isSecureTextEntry() const { return traits_.secureTextEntry; }
    void setSecureTextEntry(bool on);
    void setAutocapitalizationType(TextAutocapitalizationType t) { traits_.autocapitalizationType = t; }
    void setAutocorrectionType(TextAutocorrectionType t) { traits_.autocorrectionType = t; }
    void setKeyboardAppearance(KeyboardAppearance a) { traits_.keyboardAppearance = a; }
    void setEnablesReturnKeyAutomatically(bool on) { traits_.enablesReturnKeyAutomatically = on; }

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> d) { delegate_ = std::move(d); }
    bool isEditing() const { return editing_; }
    gfx::Range selectedRange() const { return selection_; }
    void setSelectedRange(gfx::Range r);
    bool hasText() const { return !text_.empty(); }

    // Editing as the keyboard does it (each asks the delegate first).
    void insertText(const std::string& text) override;
    void deleteBackward();
    void keyPressed(const std::string& key) override;
    // The clear button's action.
    void clearText();

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool canResignFirstResponder() const override;
    bool canPerformActionWithSender(const std::string& action, const Value& sender) const override;
    void performActionWithSender(const std::string& action, const Value& sender) override;

    gfx::Rect textRectForBounds(const gfx::Rect& b) const;
    gfx::Rect placeholderRectForBounds(const gfx::Rect& b) const { return textRectForBounds(b); }
    gfx::Rect clearButtonRectForBounds(const gfx::Rect& b) const;
    gfx::Rect leftViewRectForBounds(const gfx::Rect& b) const;
    gfx::Rect rightViewRectForBounds(const gfx::Rect& b) const;
    // The text as shown (bullets for secure entry).
    std::string shownText() const;
    // How far the shown text is scrolled left to keep the caret in view; 0 outside editing.
    double textScrollOffset() const { return scroll_; }

    void layoutSubviews() override;
    void drawRect(const gfx::Rect& rect) override;
    std::string displayedText() const override { return text_; }
    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;

protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    bool replace(gfx::Range range, const std::string& with);
    bool shows(TextFieldViewMode m) const;
    void refreshParts();
    std::shared_ptr<gfx::Font> fontFor(const std::string& shown, double width) const;
    void scrollToCaret();

    std::string text_, placeholder_;
    std::shared_ptr<gfx::Font> font_;
    gfx::Color textColor_ = gfx::Color::blackColor();
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    TextBorderStyle border_ = TextBorderStyle::None;
    std::shared_ptr<const gfx::Image> background_, disabledBackground_;
    TextFieldViewMode clearMode_ = TextFieldViewMode::Never;
    TextFieldViewMode leftMode_ = TextFieldViewMode::Never;
    TextFieldViewMode rightMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> leftView_, rightView_, accessory_;
    std::shared_ptr<Button> clearButton_;
    bool clearsOnBegin_ = false;
    bool adjusts_ = false;
    double minimumFontSize_ = 0;
    TextInputTraits traits_;
    std::weak_ptr<TextFieldDelegate> delegate_;
    bool editing_ = false;
    bool ending_ = false;
    gfx::Range selection_;
    double scroll_ = 0;
};

}  // namespace pf::ui
