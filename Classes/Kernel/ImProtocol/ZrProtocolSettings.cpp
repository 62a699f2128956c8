#include "Classes/Kernel/ImProtocol/ZrProtocolSettings.h"

#include "Platform/Core/Settings.h"

int32_t ZrProtocolSettings::productCode() {
    // Read for every frame: kept per thread while the settings stay as they were.
    struct Kept {
        uint64_t generation = ~uint64_t(0);
        int32_t value = 0;
    };
    thread_local Kept kept;
    const uint64_t now = pf::Settings::generation();
    if (kept.generation != now) {
        kept.value = static_cast<int32_t>(pf::Settings::integer("PlennProductCode"));
        kept.generation = now;
    }
    return kept.value;
}

std::string ZrProtocolSettings::defaultKey() { return pf::Settings::string("PlennDefaultKey"); }

std::string ZrProtocolSettings::fixedKey() { return pf::Settings::string("BodyCipherKey"); }
