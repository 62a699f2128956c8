#pragma once
// The mobile login reply: the result and the login key, the session id of the account.
#include <cstdint>
#include <string>

#include "Classes/Kernel/Sync/MobileResult.h"

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"

namespace VELLOSTREL {

class LoginResp : public marsk::KirazStructBase {
public:
    static std::string className() { return "VELLOSTREL.LoginResp"; }

    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;

    MobileResult result;
    std::string loginKey;
};

}  // namespace VELLOSTREL
