#pragma once
// The registration reply; only the result is used.
#include <cstdint>
#include <string>

#include "Classes/Kernel/Sync/MobileResult.h"

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"

namespace VELLOSTREL {

class RegResp : public marsk::KirazStructBase {
public:
    static std::string className() { return "VELLOSTREL.RegResp"; }

    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;

    MobileResult result;
    int8_t regFlag = 0;
    std::string regInfo1;
    std::string regInfo2;
};

}  // namespace VELLOSTREL
