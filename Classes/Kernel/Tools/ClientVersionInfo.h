#pragma once
// One client component and its version, as the banner request and the update check report it.
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"

namespace VELLOSTREL {

struct ClientVersionInfo : marsk::KirazStructBase {
    static std::string className() { return "VELLOSTREL.ClientVersionInfo"; }
    int32_t notifyId = 0;       // 0
    int32_t clientVersion = 0;  // 1
    std::string extContent;     // 2

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(notifyId, 0);
        os.write(clientVersion, 1);
        os.write(extContent, 2);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(notifyId, 0, true);
        is.read(clientVersion, 1, true);
        is.read(extContent, 2, true);
    }
};

}  // namespace VELLOSTREL
