// The on-screen keyboard the phone shows under a text input: 216 points high at the foot
// of the screen. It slides in when a text input becomes the first responder and out when
// the last one resigns, posting the will/did show and hide notifications with the frames
// (in screen coordinates) and the slide's duration and curve. Moving the first responder
// from one input to another keeps it up. Keys come from the host (or tests) as insertText
// and keyPressed on the first responder, or from taps on the panel's keys (KeyboardLayout).
#pragma once

#include <memory>
#include <string>

#include "Platform/Core/Value.h"
#include "Platform/Graphics/Rect.h"
#include "Platform/UI/TextInputTraits.h"

namespace pf {
struct Notification;
}

namespace pf::ui {

class KeyboardView;
class Window;

class Keyboard {
public:
    static constexpr const char* kWillShowNotification = "KeyboardWillShowNotification";
    static constexpr const char* kDidShowNotification = "KeyboardDidShowNotification";
    static constexpr const char* kWillHideNotification = "KeyboardWillHideNotification";
    static constexpr const char* kDidHideNotification = "KeyboardDidHideNotification";
    // User info: frames as dictionaries {x, y, width, height}; duration in seconds; curve as
    // a ViewAnimationCurve number; bounds and centres as the older keys give them.
    static constexpr const char* kFrameBeginUserInfoKey = "KeyboardFrameBeginUserInfoKey";
    static constexpr const char* kFrameEndUserInfoKey = "KeyboardFrameEndUserInfoKey";
    static constexpr const char* kAnimationDurationUserInfoKey = "KeyboardAnimationDurationUserInfoKey";
    static constexpr const char* kAnimationCurveUserInfoKey = "KeyboardAnimationCurveUserInfoKey";
    static constexpr const char* kBoundsUserInfoKey = "KeyboardBoundsUserInfoKey";
    static constexpr const char* kCenterBeginUserInfoKey = "KeyboardCenterBeginUserInfoKey";
    static constexpr const char* kCenterEndUserInfoKey = "KeyboardCenterEndUserInfoKey";
    static constexpr double kHeight = 216;
    static constexpr double kAnimationDuration = 0.25;

    static Keyboard& shared();

    bool isVisible() const { return visible_; }
    gfx::Rect frame() const;
    const TextInputTraits& traits() const { return traits_; }
    std::shared_ptr<Window> window() const { return window_; }

    // Called by text inputs as they become and stop being the first responder.
    void inputDidBegin(const TextInputTraits& traits);
    void inputDidEnd();

    static Value rectValue(const gfx::Rect& r);
    static gfx::Rect rectFromValue(const Value& v);
    // The frames a will/did show or hide notice carries; the keyboard's frame now when the
    // notice lacks one.
    static gfx::Rect beginFrameOfNotification(const Notification& n);
    static gfx::Rect endFrameOfNotification(const Notification& n);

private:
    std::shared_ptr<KeyboardView> panel() const;
    void show();
    void hide();
    static void post(const char* name, const gfx::Rect& from, const gfx::Rect& to);
    bool visible_ = false;
    bool pendingHide_ = false;
    uint64_t generation_ = 0;
    TextInputTraits traits_;
    std::shared_ptr<Window> window_;
};

}  // namespace pf::ui
