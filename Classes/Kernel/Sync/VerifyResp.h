#pragma once
// The SMS code check reply.
#include <cstdint>
#include <string>

#include "Classes/Kernel/Sync/MobileResult.h"

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"

namespace VELLOSTREL {

class VerifyResp : public marsk::KirazStructBase {
public:
    static std::string className() { return "VELLOSTREL.VerifyResp"; }

    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;

    MobileResult result;
};

}  // namespace VELLOSTREL
