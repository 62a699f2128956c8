#include "Classes/Kernel/Sync/RegReq.h"

namespace VELLOSTREL {

void RegReq::writeTo(marsk::KirazOutputStream& os) const {
    os.write(clientInfo, 0);
    os.write(password, 1);
    os.write(regType, 2);
}

void RegReq::readFrom(marsk::KirazInputStream& is) {
    *this = RegReq();
    is.read(clientInfo, 0, true);
    is.read(password, 1, true);
    is.read(regType, 2, true);
}

}  // namespace VELLOSTREL
