#pragma once
// Confirms a registration with the SMS code.
#include <cstdint>
#include <string>

#include "Classes/Kernel/Sync/MobileClientInfo.h"

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"

namespace VELLOSTREL {

class VerifyReq : public marsk::KirazStructBase {
public:
    static std::string className() { return "VELLOSTREL.VerifyReq"; }

    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;

    MobileClientInfo clientInfo;
    std::string verifyCode;
};

}  // namespace VELLOSTREL
