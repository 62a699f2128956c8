#pragma once
// One template category as the server lists it.
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"

namespace VELLOSTREL {

struct CategoryInfo : marsk::KirazStructBase {
    int32_t classid = 0;    // 0
    std::string name;       // 1
    int32_t vertime = 0;    // 2: version of the category's templates
    int32_t unused = 0;     // 3: read and ignored
    int32_t recomFlag = 0;  // 4
    std::string picUrl;     // 5

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(classid, 0);
        os.write(name, 1);
        os.write(vertime, 2);
        os.write(unused, 3);
        os.write(recomFlag, 4);
        os.write(picUrl, 5);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(classid, 0, true);
        is.read(name, 1, true);
        is.read(vertime, 2, true);
        is.read(unused, 3, false);
        is.read(recomFlag, 4, false);
        is.read(picUrl, 5, false);
    }
};

}  // namespace VELLOSTREL
