// What a growing text view tells its owner; every call is optional.
#pragma once

namespace pf::ui {

class GrowingTextView;

class GrowingTextViewDelegate {
public:
    virtual ~GrowingTextViewDelegate() = default;
    // The view is about to take the new height (it resizes itself right after the call).
    virtual void growingTextViewWillChangeHeight(GrowingTextView&, double /*height*/) {}
    // The Return key was pressed; false types no line break.
    virtual bool growingTextViewShouldReturn(GrowingTextView&) { return true; }
    virtual bool growingTextViewShouldBeginEditing(GrowingTextView&) { return true; }
    // The user changed the text.
    virtual void growingTextViewDidChange(GrowingTextView&) {}
    virtual void growingTextViewDidEndEditing(GrowingTextView&) {}
};

}  // namespace pf::ui
