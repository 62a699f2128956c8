#include "Classes/Kernel/Dialup/DeviceUnity.h"

#include <utility>

#include "Classes/Common/Extension/StringUrl.h"
#include "Classes/Kernel/Dialup/ZrIpDailControlCenter.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Telephony/Carrier.h"
#include "Platform/Telephony/PhoneSimulator.h"

namespace {

constexpr std::pair<const char*, int> kGenerations[] = {
    {"i386", 1},      {"iPhone1,1", 2}, {"iPhone1,2", 3}, {"iPhone2,1", 4}, {"iPod1,1", 5},
    {"iPod2,1", 6},   {"iPod3,1", 7},   {"iPhone3,1", 8}, {"iPhone3,3", 8}, {"iPod4,1", 9},
};

// Digits, "*", "#" and a "+" in front: what a dial pad can send.
std::string dialCharacters(const std::string& number) {
    std::string kept;
    for (char c : number) {
        if ((c >= '0' && c <= '9') || c == '*' || c == '#' || (c == '+' && kept.empty())) kept += c;
    }
    return kept;
}

}  // namespace

DeviceUnity& DeviceUnity::sharedInstance() { return pf::Singletons::get<DeviceUnity>(); }

std::string DeviceUnity::deviceVersionStr() {
    std::string machine = pf::Device::machine();
    return machine.empty() || machine == "unknown" ? "i386" : machine;
}

int DeviceUnity::deviceVersion() {
    const std::string machine = deviceVersionStr();
    for (const auto& [name, number] : kGenerations) {
        if (machine == name) return number;
    }
    return 0;
}

bool DeviceUnity::isIPhone() {
    const std::string machine = deviceVersionStr();
    return machine.starts_with("iPhone") || machine.starts_with("i386") || machine.starts_with("x86_64");
}

bool DeviceUnity::isHigherThan3GS() { return deviceVersion() > 7; }

std::string DeviceUnity::carrier() {
    auto provider = pf::tel::Carrier::subscriberCellularProvider();
    return provider ? provider->mobileCountryCode + provider->mobileNetworkCode : std::string();
}

std::string DeviceUnity::GetProcessIpPhoneNum(const std::string& number) {
    auto& rules = ZrIpDailControlCenter::GetInstance();
    rules.LoadDailControlCenter();
    return rules.isOpenIpDail() ? rules.GetProcessPhoneNum(number) : number;
}

std::string DeviceUnity::telURL(const std::string& number, bool immediate) {
    return (immediate ? "tel://" : "tel:") + StringUrl::URLEncodedString(dialCharacters(number));
}

void DeviceUnity::callUseWebview(const std::string& number) {
    if (!isIPhone()) return;
    ZrReportManager::GetInstance().addDataToReportManagerWithDataTypeTimeInterval({}, kCallEvent, 86400);
    const std::string dialled = GetProcessIpPhoneNum(number);
    const bool immediate = pf::Device::compareVersions(pf::Device::systemVersion(), "4.0") < 0 ||
                           ZrEngineEnvironment().switchOn(kDialWithoutConfirmation);
    pf::tel::PhoneSimulator::instance().openURL(telURL(dialled, immediate));
}
