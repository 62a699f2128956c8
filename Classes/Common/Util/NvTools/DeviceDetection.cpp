#include "Classes/Common/Util/NvTools/DeviceDetection.h"

#include <cstdint>

#include "Classes/Common/Extension/StringUrl.h"
#include "Classes/Common/Util/NvTools/DeviceCustomUDID.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Device.h"

int DeviceDetection::detectDevice() {
    std::string model = pf::Device::model();
    if (model == "iPhone Simulator") return 0;
    if (model == "iPad") return 7;
    if (model == "iPod Touch" || model == "iPod touch" || model == "iPod") return 1;
    std::string machine = pf::Device::machine();
    if (machine == "iPhone1,1") return 2;
    if (machine == "iPhone1,2") return 3;
    if (machine == "iPhone2,1") return 4;
    if (machine == "iPhone3,1") return 5;
    if (machine == "iPhone4,1") return 6;
    return 5;
}

std::string DeviceDetection::getDeviceName(bool simulatorAsPhone) {
    switch (detectDevice()) {
        case 0: return simulatorAsPhone ? "iPhone3G" : "iPhoneSimulator";
        case 1: return "iPodTouch";
        case 2: return "iPhone";
        case 3: return "iPhone3G";
        case 4: return "iPhone3GS";
        case 6: return "iPhone4S";
        case 7: return "iPhone";
        default: return "iPhone4";
    }
}

bool DeviceDetection::isIPodTouch() {
    int code = detectDevice();
    return code == 1 || code == 7;
}

std::string DeviceDetection::deviceID() { return pf::Device::uniqueIdentifier().substr(0, 16); }

std::string DeviceDetection::deviceIDHash() {
    uint32_t h = 2166136261u;
    for (unsigned char c : deviceID()) h = (h ^ c) * 16777619u;
    return std::to_string(int32_t(h));
}

std::string DeviceDetection::getDeviceID() {
    return DeviceCustomUDID::udidWithWifiMacAddressAndDeviceModelMD5().value_or("");
}

std::string DeviceDetection::getQua() {
    // Both parts end up in a web address; only the "&adtag=" frame stays unescaped.
    return "&adtag=version" + StringUrl::URLEncodedString(pf::Bundle::infoValue("CFBundleVersion").toString()) + "/" +
           StringUrl::URLEncodedString(getDeviceName(false));
}
