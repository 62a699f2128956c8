#pragma once
// The stored file of an account, when the result is 0.
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"

namespace VELLOSTREL {

class CONFRESP : public marsk::KirazStructBase {
public:
    static std::string className() { return "VELLOSTREL.CONFRESP"; }

    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;

    short result = 0;
    std::vector<uint8_t> fileData;
};

}  // namespace VELLOSTREL
