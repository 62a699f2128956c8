// A text field that grows with its text. Its height follows the lines of the text view
// inside it, between a minimum and a maximum number of lines (0: no maximum) and under an
// optional height cap; past the limit the text scrolls inside. Before each change of
// height the delegate hears the new height, so the owner can move what surrounds it; the
// view then takes that height at once. The inner view's content inset is added to the
// height, so a negative top inset pulls the text up and makes the field lower. With the
// return key's automatic enabling on, Return does nothing on an empty text.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/EdgeInsets.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/GrowingTextViewDelegate.h"
#include "Platform/UI/TextInputTraits.h"
#include "Platform/UI/View.h"

namespace pf::ui {

class Label;
class TextView;

class GrowingTextView : public View {
public:
    explicit GrowingTextView(const gfx::Rect& frame);
    ~GrowingTextView() override;

    const std::shared_ptr<TextView>& internalTextView() const { return textView_; }
    std::shared_ptr<GrowingTextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GrowingTextViewDelegate> d) { delegate_ = std::move(d); }

    int minNumberOfLines() const { return minLines_; }
    void setMinNumberOfLines(int lines);
    int maxNumberOfLines() const { return maxLines_; }
    void setMaxNumberOfLines(int lines);
    double maximumHeight() const { return maxHeight_; }
    void setMaximumHeight(double height);  // 0: no cap

    const std::string& text() const;
    // Replaces the text without telling the delegate of a change; the height follows.
    void setText(const std::string& text);
    std::shared_ptr<gfx::Font> font() const;
    void setFont(std::shared_ptr<gfx::Font> font);
    const std::string& placeholder() const;
    void setPlaceholder(const std::string& text);
    ReturnKeyType returnKeyType() const;
    void setReturnKeyType(ReturnKeyType type);
    bool enablesReturnKeyAutomatically() const;
    void setEnablesReturnKeyAutomatically(bool on);
    const gfx::EdgeInsets& contentInset() const;
    void setContentInset(const gfx::EdgeInsets& inset);

    // The inner text view as the first responder (the keyboard comes up while it is).
    bool isEditing() const;
    bool startEditing();
    bool stopEditing();

    // The height the text asks for within the limits.
    double fittedHeight() const;
    gfx::Size sizeThatFits(gfx::Size size) const override;
    void layoutSubviews() override;
    void didMoveToSuperview() override;
    std::string displayedText() const override { return text(); }

protected:
    void didChangeGeometry() override;

private:
    class Relay;
    void ensureParts();
    double heightForLines(int lines) const;
    // Takes the fitted height, telling the delegate first when it differs.
    void refreshHeight();
    void refreshPlaceholder();

    std::shared_ptr<TextView> textView_;
    std::shared_ptr<Label> placeholder_;
    std::shared_ptr<Relay> relay_;
    std::weak_ptr<GrowingTextViewDelegate> delegate_;
    int minLines_ = 1;
    int maxLines_ = 3;
    double maxHeight_ = 0;
};

}  // namespace pf::ui
