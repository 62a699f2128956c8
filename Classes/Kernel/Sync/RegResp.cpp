#include "Classes/Kernel/Sync/RegResp.h"

namespace VELLOSTREL {

void RegResp::writeTo(marsk::KirazOutputStream& os) const {
    os.write(result, 0);
    os.write(regFlag, 1);
    os.write(regInfo1, 2);
    os.write(regInfo2, 3);
}

void RegResp::readFrom(marsk::KirazInputStream& is) {
    *this = RegResp();
    is.read(result, 0, true);
    is.read(regFlag, 1, true);
    is.read(regInfo1, 2, false);
    is.read(regInfo2, 3, false);
}

}  // namespace VELLOSTREL
