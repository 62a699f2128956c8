#pragma once
// The payload of a display condition (command 303): which conditions apply (bit 0 messaging
// usable, bit 1 account bound) and the state each applied one must have.
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"

namespace VELLOSTREL {

struct TipsCondition : marsk::KirazStructBase {
    static std::string className() { return "VELLOSTREL.TipsCondition"; }
    int32_t useBits = 0;  // 0
    int32_t bitflag = 0;  // 1

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(useBits, 0);
        os.write(bitflag, 1);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(useBits, 0, true);
        is.read(bitflag, 1, true);
    }
};

}  // namespace VELLOSTREL
