// The phone's own events, simulated from the host's function keys (or a test): becoming
// active, going to the background, a memory warning, a cellular call ringing in (the phone's
// call screen takes over, so the program resigns active) and ending, a push payload, and the
// user opening the last notification shown, the positioning service sending the configured
// fix or refusing access, the phone moving to or away from the user's face, and the user
// shaking the phone.
#pragma once

#include <optional>
#include <string>

#include "Platform/Core/Value.h"

namespace pf::ui {

class Application;

class PlatformEventSimulator {
public:
    enum class Event { BecomeActive, EnterBackground, MemoryWarning, IncomingCall, EndCall, PushPayload, OpenNotification,
                       LocationFix, LocationDenied, ToggleProximity, Shake };

    static void simulate(Event event);
    // F1 … F11 in the order above.
    static std::optional<Event> eventForFunctionKey(int number);
    static std::string helpText();

    // System/PushPayload.plist when it holds a dictionary, else a plain message push.
    static pf::Dict pushPayload();
    static std::string pushPayloadPath();

    // The phone's own apps for "tel" (the phone simulator dials) and "sms" (logged).
    static void registerPhoneURLHandlers(Application& app);
};

}  // namespace pf::ui
