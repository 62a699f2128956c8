#include "Classes/Kernel/Sync/MobileClientInfo.h"

namespace VELLOSTREL {

void MobileClientInfo::writeTo(marsk::KirazOutputStream& os) const {
    os.write(clientType, 0);
    os.write(version, 1);
    os.write(lc, 2);
    os.write(clientId, 3);
    os.write(mobile, 4);
    os.write(extra, 5);
}

void MobileClientInfo::readFrom(marsk::KirazInputStream& is) {
    *this = MobileClientInfo();
    is.read(clientType, 0, true);
    is.read(version, 1, true);
    is.read(lc, 2, true);
    is.read(clientId, 3, true);
    is.read(mobile, 4, true);
    is.read(extra, 5, true);
}

}  // namespace VELLOSTREL
