#pragma once
// One page of a category's templates asked for.
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"

namespace VELLOSTREL {

struct SMSRequest : marsk::KirazStructBase {
    static std::string className() { return "VELLOSTREL.SMSRequest"; }
    int32_t cmd = 0;      // 0: 1 refresh, 2 next page
    int32_t classID = 0;  // 1
    int32_t beginID = 0;  // 2
    int32_t vertime = 0;  // 3
    int32_t needNum = 0;  // 4

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(cmd, 0);
        os.write(classID, 1);
        os.write(beginID, 2);
        os.write(vertime, 3);
        os.write(needNum, 4);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(cmd, 0, true);
        is.read(classID, 1, true);
        is.read(beginID, 2, true);
        is.read(vertime, 3, true);
        is.read(needNum, 4, true);
    }
};

}  // namespace VELLOSTREL
