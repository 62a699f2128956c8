#include "Classes/Kernel/Sync/LoginReq.h"

namespace VELLOSTREL {

void LoginReq::writeTo(marsk::KirazOutputStream& os) const {
    os.write(clientInfo, 0);
    os.write(password, 1);
}

void LoginReq::readFrom(marsk::KirazInputStream& is) {
    *this = LoginReq();
    is.read(clientInfo, 0, true);
    is.read(password, 1, true);
}

}  // namespace VELLOSTREL
