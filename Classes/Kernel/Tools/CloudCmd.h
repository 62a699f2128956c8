#pragma once
// One command of a pushed banner: 302 a picture ad, 303 a display condition; the payload is a
// tagged stream holding the command's record as the attribute "cloudcmd".
#include <cstdint>
#include <vector>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"

namespace VELLOSTREL {

struct CloudCmd : marsk::KirazStructBase {
    int32_t cmd = 0;               // 0
    std::vector<uint8_t> payload;  // 1
    int32_t seqId = 0;             // 2

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(cmd, 0);
        os.write(payload, 1);
        os.write(seqId, 2);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(cmd, 0, true);
        is.read(payload, 1, true);
        is.read(seqId, 2, true);
    }
};

}  // namespace VELLOSTREL
