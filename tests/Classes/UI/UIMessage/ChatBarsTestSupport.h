// What the tests of the chat's bars and widgets share: one finger driven phase by phase
// through the key window, and counting pixels near a colour in a screenshot.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Platform/Core/Clock.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/Window.h"
#include "tests/support/PixelCheck.h"

namespace chatbars {

class Finger {
public:
    explicit Finger(std::shared_ptr<pf::ui::Window> window) : window_(std::move(window)) {}
    void down(pf::gfx::Point p) {
        touch_ = std::make_shared<pf::ui::Touch>();
        send(pf::ui::TouchPhase::Began, p);
    }
    void move(pf::gfx::Point p) { send(pf::ui::TouchPhase::Moved, p); }
    void up(pf::gfx::Point p) { send(pf::ui::TouchPhase::Ended, p); }
    void cancel(pf::gfx::Point p) { send(pf::ui::TouchPhase::Cancelled, p); }

private:
    void send(pf::ui::TouchPhase phase, pf::gfx::Point p) {
        touch_->update(phase, p, pf::Clock::monotonic());
        window_->sendTouch(touch_);
    }
    std::shared_ptr<pf::ui::Window> window_;
    std::shared_ptr<pf::ui::Touch> touch_;
};

using testsupport::pixelsNear;

}  // namespace chatbars
