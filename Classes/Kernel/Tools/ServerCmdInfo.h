#pragma once
// The banner reply's attribute "cmdinfo": the pushed banners and when to ask again.
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Kernel/Tools/CloudInfo.h"

namespace VELLOSTREL {

struct ServerCmdInfo : marsk::KirazStructBase {
    static std::string className() { return "VELLOSTREL.ServerCmdInfo"; }
    std::vector<CloudInfo> infos;  // 1
    int32_t nextCheckTime = 0;     // 2

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(infos, 1);
        os.write(nextCheckTime, 2);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(infos, 1, true);
        is.read(nextCheckTime, 2, true);
    }
};

}  // namespace VELLOSTREL
