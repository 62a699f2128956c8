#pragma once
// The title and placement of a pushed banner.
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"

namespace VELLOSTREL {

struct CloudTipsInfo : marsk::KirazStructBase {
    std::string title;      // 0
    std::string msg;        // 1
    int32_t bannarPos = 0;  // 2
    int32_t actType = 0;    // 3

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(title, 0);
        os.write(msg, 1);
        os.write(bannarPos, 2);
        os.write(actType, 3);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(title, 0, true);
        is.read(msg, 1, true);
        is.read(bannarPos, 2, true);
        is.read(actType, 3, true);
    }
};

}  // namespace VELLOSTREL
