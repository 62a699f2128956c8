#pragma once
// A page of a category's templates as the server sends it.
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Kernel/Tools/SMSInfo.h"

namespace VELLOSTREL {

struct SMSResponse : marsk::KirazStructBase {
    static std::string className() { return "VELLOSTREL.SMSResponse"; }
    int32_t classID = 0;          // 0
    int32_t vertime = 0;          // 1
    std::vector<SMSInfo> smses;   // 2

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(classID, 0);
        os.write(vertime, 1);
        os.write(smses, 2);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(classID, 0, true);
        is.read(vertime, 1, false);
        is.read(smses, 2, false);
    }
};

}  // namespace VELLOSTREL
