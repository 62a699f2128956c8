#pragma once
// The template catalogue as the server sends it.
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Kernel/Tools/CategoryInfo.h"

namespace VELLOSTREL {

struct CategoryResponse : marsk::KirazStructBase {
    static std::string className() { return "VELLOSTREL.CategoryResponse"; }
    int32_t vertime = 0;                  // 0
    std::vector<CategoryInfo> classes;    // 1

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(vertime, 0);
        os.write(classes, 1);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(vertime, 0, true);
        is.read(classes, 1, false);
    }
};

}  // namespace VELLOSTREL
