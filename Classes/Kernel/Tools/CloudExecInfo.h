#pragma once
// How a pushed banner is carried out: its kind of execution, whether it shows alone, and
// until when it is valid (UTC seconds; 0 when the server sends none).
#include <cstdint>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"

namespace VELLOSTREL {

struct CloudExecInfo : marsk::KirazStructBase {
    int32_t excType = 0;       // 0: 1 show, 2 show after the next background save, 9999 show
    bool engross = true;       // 1
    int32_t validEndTime = 0;  // 2
    int32_t execTime = 0;      // 3

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(excType, 0);
        os.write(engross, 1);
        os.write(validEndTime, 2);
        os.write(execTime, 3);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(excType, 0, true);
        is.read(engross, 1, true);
        is.read(validEndTime, 2, false);
        is.read(execTime, 3, false);
    }
};

}  // namespace VELLOSTREL
