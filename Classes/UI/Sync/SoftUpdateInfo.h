#pragma once
// The software-update record of a command-200 payload ("cloudcmd"): the download link and
// the offered release.
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"
#include "Classes/Kernel/Report/VersionBlock.h"

namespace VELLOSTREL {

struct SoftUpdateInfo : marsk::KirazStructBase {
    static std::string className() { return "VELLOSTREL.SoftUpdateInfo"; }
    std::string url;          // 0
    int32_t field1 = 0;       // 1
    VersionBlock version;     // 2: major, minor, hot-fix
    int32_t buildNo = 0;      // 3
    int32_t field4 = 0;       // 4
    std::string field5;       // 5

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(url, 0);
        os.write(field1, 1);
        os.write(version, 2);
        os.write(buildNo, 3);
        os.write(field4, 4);
        os.write(field5, 5);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(url, 0, true);
        is.read(field1, 1, false);
        is.read(version, 2, false);
        is.read(buildNo, 3, false);
        is.read(field4, 4, false);
        is.read(field5, 5, false);
    }
};

}  // namespace VELLOSTREL
