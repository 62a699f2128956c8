#pragma once
// The template catalogue asked for: the version of the cached catalogue.
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"

namespace VELLOSTREL {

struct CategoryRequest : marsk::KirazStructBase {
    static std::string className() { return "VELLOSTREL.CategoryRequest"; }
    int32_t vertime = 0;  // 0
    int32_t second = 0;   // 1: always 0

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(vertime, 0);
        os.write(second, 1);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(vertime, 0, true);
        is.read(second, 1, true);
    }
};

}  // namespace VELLOSTREL
