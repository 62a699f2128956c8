// The simulated phone's own call screen: while a cellular call is going on it covers the program
// at alert level with the number, the contact's name from the phone's contact store, the call's
// state and elapsed time, and an end button that does what the host's F5 does. A dial refused
// because a call is going on shows a short notice on it. It belongs to the phone, not to the
// program; the host installs it with the phone's URL handlers, and tests may install it too.
#pragma once

#include <memory>
#include <string>

#include "Platform/Core/Object.h"

namespace pf {
class Timer;
}
namespace pf::tel {
class Call;
class CallCenter;
}

namespace pf::ui {

class Button;
class Label;
class Window;

class PhoneCallScreen : public pf::Object {
public:
    static constexpr double kNoticeSeconds = 2;

    // The one call screen, listening to the phone from now on.
    static PhoneCallScreen& install();

    // Null while no call goes on.
    const std::shared_ptr<Window>& window() const { return window_; }
    const std::shared_ptr<Label>& nameLabel() const { return name_; }
    const std::shared_ptr<Label>& stateLabel() const { return state_; }
    const std::shared_ptr<Label>& noticeLabel() const { return notice_; }
    const std::shared_ptr<Button>& endButton() const { return end_; }

    void endCall();

private:
    void listen();
    void callChanged(const std::string& state);
    void refused(const std::string& number);
    void show(const std::string& number, bool incoming);
    void hide();
    void tick();

    std::shared_ptr<tel::CallCenter> center_;
    std::shared_ptr<Window> window_;
    std::shared_ptr<Label> name_, number_, state_, notice_;
    std::shared_ptr<Button> end_;
    std::shared_ptr<Timer> clock_, noticeTimer_;
    double connectedAt_ = -1;
    bool incoming_ = false;
};

}  // namespace pf::ui
