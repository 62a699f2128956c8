// The keys of the on-screen keyboard, one plane at a time. Lettered keyboards start on the
// letters plane, whose left-hand "more" key ("123") shows the digits plane and back ("ABC");
// the name-and-phone pad's digits plane is a telephone keypad. A touch on a key types into
// the first responder or switches the plane, as the phone's keyboard does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/TextInputTraits.h"
#include "Platform/UI/View.h"

namespace pf::ui {

enum class KeyboardPlane { Letters, NumbersAndPunctuation, PhoneDigits, NumberPad, PhonePad };

struct KeyboardKey {
    enum class Kind { Character, Shift, Backspace, Space, Return, More, Spacer };
    Kind kind = Kind::Character;
    std::string title;
    std::string text;                                  // what a character key types
    KeyboardPlane target = KeyboardPlane::Letters;     // the plane a "more" key shows
    gfx::Rect frame;                                   // in the layout's coordinates
};

class KeyboardLayout : public View {
public:
    using View::View;

    // A new type starts on its first plane.
    void setKeyboardType(KeyboardType type);
    void setReturnKeyType(ReturnKeyType type);
    KeyboardType keyboardType() const { return type_; }
    KeyboardPlane plane() const { return plane_; }

    // The keys of the shown plane, row by row, left to right.
    std::vector<KeyboardKey> keys() const;
    // The plane-switching key at the left end of the shown plane; none on the pads.
    std::optional<KeyboardKey> findLeftMoreKey() const;
    std::optional<KeyboardKey> keyAtPoint(gfx::Point p) const;
    // Acts as a tap at the point (in the layout's coordinates) does.
    void simulateTouch(gfx::Point p);

    void drawRect(const gfx::Rect& rect) override;
    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;

private:
    KeyboardType type_ = KeyboardType::Default;
    ReturnKeyType returnKey_ = ReturnKeyType::Default;
    KeyboardPlane plane_ = KeyboardPlane::Letters;
    bool shifted_ = false;
};

}  // namespace pf::ui
