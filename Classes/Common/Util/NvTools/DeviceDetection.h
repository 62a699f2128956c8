#pragma once
// The phone model family, its name, and the device identifiers sent to the servers.
#include <optional>
#include <string>

class DeviceDetection {
public:
    // 0 simulator, 1 music player, 2..6 phone generations, 7 tablet.
    static int detectDevice();
    static std::string getDeviceName(bool simulatorAsPhone);
    static bool isIPodTouch();
    // The first 16 characters of the platform's unique identifier.
    static std::string deviceID();
    // A stable 32-bit hash of deviceID() (FNV-1a over its UTF-8 bytes) as signed decimal,
    // the form the statistics, banner and template requests send.
    static std::string deviceIDHash();
    // The hardware identifier (see DeviceCustomUDID), "" when there is none.
    static std::string getDeviceID();
    // "&adtag=version<bundle version>/<device name>", appended to web addresses; the version
    // and the name are percent-escaped.
    static std::string getQua();
};
