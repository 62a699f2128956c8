#pragma once
// Logs a mobile-number account in; the password goes as its upper-case hex MD5.
#include <cstdint>
#include <string>

#include "Classes/Kernel/Sync/MobileClientInfo.h"

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"

namespace VELLOSTREL {

class LoginReq : public marsk::KirazStructBase {
public:
    static std::string className() { return "VELLOSTREL.LoginReq"; }

    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;

    MobileClientInfo clientInfo;
    std::string password;
};

}  // namespace VELLOSTREL
