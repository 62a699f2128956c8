#include "Platform/UI/PlatformEventSimulator.h"

#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/ProximitySensor.h"
#include "Platform/Core/Settings.h"
#include "Platform/Location/LocationSimulator.h"
#include "Platform/Telephony/PhoneSimulator.h"
#include "Platform/UI/Accelerometer.h"
#include "Platform/UI/Application.h"

namespace pf::ui {

std::string PlatformEventSimulator::pushPayloadPath() { return HomeFolder::system() + "/PushPayload.plist"; }

Dict PlatformEventSimulator::pushPayload() {
    Error error;
    if (auto v = PropertyList::readFile(pushPayloadPath(), &error); v && v->isDict()) return v->asDict();
    return Dict{{"aps", Dict{{"alert", "Push message"}, {"badge", 1}}}};
}

namespace {

// What each simulated event stands for, as the log says it (nothing shows on the phone's screen).
const char* describe(PlatformEventSimulator::Event event) {
    using E = PlatformEventSimulator::Event;
    switch (event) {
    case E::BecomeActive: return "the program becomes active";
    case E::EnterBackground: return "the program goes to the background";
    case E::MemoryWarning: return "a memory warning";
    case E::IncomingCall: return "a cellular call rings in";
    case E::EndCall: return "the cellular call ends";
    case E::PushPayload: return "a push payload arrives";
    case E::OpenNotification: return "the user opens the last notification shown";
    case E::LocationFix: return "the positioning service sends the configured fix";
    case E::LocationDenied: return "the positioning service refuses access";
    case E::ToggleProximity: return "the proximity sensor changes state";
    case E::Shake: return "the user shakes the phone";
    }
    return "";
}

}  // namespace

void PlatformEventSimulator::simulate(Event event) {
    Application& app = Application::sharedApplication();
    auto& phone = tel::PhoneSimulator::instance();
    log::info("simulated: {} (F{})", describe(event), int(event) + 1);
    switch (event) {
    case Event::BecomeActive: app.becomeActive(); break;
    case Event::EnterBackground: app.enterBackground(); break;
    case Event::MemoryWarning: app.receiveMemoryWarning(); break;
    case Event::IncomingCall:
        if (!phone.ringIncoming(Settings::string("HostIncomingCallNumber"))) {
            log::warn("a call is already going on");
            break;
        }
        app.resignActive();
        break;
    case Event::EndCall:
        phone.hangUp();
        app.becomeActive();
        break;
    case Event::PushPayload: app.receiveRemoteNotification(pushPayload()); break;
    case Event::OpenNotification:
        if (auto n = app.lastPresentedLocalNotification()) app.openLocalNotification(n);
        break;
    case Event::LocationFix: loc::LocationSimulator::instance().sendConfiguredFix(); break;
    case Event::LocationDenied: loc::LocationSimulator::instance().sendError(loc::LocationManager::kErrorDenied); break;
    case Event::ToggleProximity: {
        auto& sensor = ProximitySensor::current();
        sensor.setNear(!sensor.isNear());
        break;
    }
    case Event::Shake: Accelerometer::sharedAccelerometer().playShake(); break;
    }
}

void PlatformEventSimulator::registerPhoneURLHandlers(Application& app) {
    app.setURLHandlerForScheme("tel", [](const std::string& url) { return tel::PhoneSimulator::instance().openURL(url); });
    app.setURLHandlerForScheme("sms", [](const std::string& url) {
        log::info("the phone's messages would open: {}", url);
        return true;
    });
}

std::optional<PlatformEventSimulator::Event> PlatformEventSimulator::eventForFunctionKey(int number) {
    if (number < 1 || number > int(Event::Shake) + 1) return std::nullopt;
    return Event(number - 1);
}

std::string PlatformEventSimulator::helpText() {
    return "Keys: F1 become active, F2 go to the background, F3 memory warning, F4 ring in a call from " +
           Settings::string("HostIncomingCallNumber") + ", F5 end the call, F6 push payload (" + pushPayloadPath() +
           "), F7 open the last notification shown, F8 send the configured location fix, F9 refuse location access, F10 move the phone to or from the ear, F11 shake the phone";
}

}  // namespace pf::ui
