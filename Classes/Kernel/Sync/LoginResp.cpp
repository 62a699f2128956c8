#include "Classes/Kernel/Sync/LoginResp.h"

namespace VELLOSTREL {

void LoginResp::writeTo(marsk::KirazOutputStream& os) const {
    os.write(result, 0);
    os.write(loginKey, 1);
}

void LoginResp::readFrom(marsk::KirazInputStream& is) {
    *this = LoginResp();
    is.read(result, 0, true);
    is.read(loginKey, 1, false);
}

}  // namespace VELLOSTREL
