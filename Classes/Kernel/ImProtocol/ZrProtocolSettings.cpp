#include "Classes/Kernel/ImProtocol/ZrProtocolSettings.h"

#include "Platform/Core/Settings.h"

int32_t ZrProtocolSettings::productCode() {
    // Read for every frame; the key made once.
    static const std::string key = "PlennProductCode";
    return static_cast<int32_t>(pf::Settings::integer(key));
}

std::string ZrProtocolSettings::defaultKey() { return pf::Settings::string("PlennDefaultKey"); }

std::string ZrProtocolSettings::fixedKey() { return pf::Settings::string("BodyCipherKey"); }
