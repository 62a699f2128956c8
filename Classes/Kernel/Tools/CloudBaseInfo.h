#pragma once
// The id of one pushed banner, the key under which the client keeps it once.
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"

namespace VELLOSTREL {

struct CloudBaseInfo : marsk::KirazStructBase {
    std::string baseInfo;  // 0

    void writeTo(marsk::KirazOutputStream& os) const override { os.write(baseInfo, 0); }
    void readFrom(marsk::KirazInputStream& is) override { is.read(baseInfo, 0, true); }
};

}  // namespace VELLOSTREL
