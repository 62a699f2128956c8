#pragma once
// One pushed banner as the server sends it.
#include <vector>

#include "Classes/Kernel/Tools/CloudBaseInfo.h"
#include "Classes/Kernel/Tools/CloudCmd.h"
#include "Classes/Kernel/Tools/CloudExecInfo.h"
#include "Classes/Kernel/Tools/CloudTipsInfo.h"

namespace VELLOSTREL {

struct CloudInfo : marsk::KirazStructBase {
    CloudBaseInfo base;         // 0
    CloudExecInfo exec;         // 1
    CloudTipsInfo tips;         // 2
    std::vector<CloudCmd> cmds;  // 3

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(base, 0);
        os.write(exec, 1);
        os.write(tips, 2);
        os.write(cmds, 3);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(base, 0, true);
        is.read(exec, 1, true);
        is.read(tips, 2, false);
        is.read(cmds, 3, false);
    }
};

}  // namespace VELLOSTREL
