#pragma once
// Registers a mobile-number account; the password goes as its upper-case hex MD5.
#include <cstdint>
#include <string>

#include "Classes/Kernel/Sync/MobileClientInfo.h"

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"

namespace VELLOSTREL {

class RegReq : public marsk::KirazStructBase {
public:
    static std::string className() { return "VELLOSTREL.RegReq"; }

    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;

    MobileClientInfo clientInfo;
    std::string password;
    int8_t regType = 0;
};

}  // namespace VELLOSTREL
