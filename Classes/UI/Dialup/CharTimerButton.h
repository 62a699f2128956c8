#pragma once
// A dial-pad key that tells a tap from a long press: held for a second it fires once as a long
// press (and its release fires nothing); released inside before, it fires as a tap; a release
// away from the key or a cancelled touch (a scroll took it) fires nothing. The action receives the key, whose isLongTouch() says which it was.
#include <memory>

#include "Platform/Core/Action.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/Button.h"

class CharTimerButton : public pf::ui::Button {
public:
    static constexpr double kLongPress = 1.0;

    using Button::Button;
    ~CharTimerButton() override;
    void setAction(pf::Action action) { action_ = std::move(action); }
    bool isLongTouch() const { return longTouch_; }

    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    void fire(bool longTouch);
    void dropTimer();

    pf::Action action_;
    std::shared_ptr<pf::Timer> timer_;
    bool longTouch_ = false;
};
