#include "Classes/Kernel/Sync/VerifyReq.h"

namespace VELLOSTREL {

void VerifyReq::writeTo(marsk::KirazOutputStream& os) const {
    os.write(clientInfo, 0);
    os.write(verifyCode, 1);
}

void VerifyReq::readFrom(marsk::KirazInputStream& is) {
    *this = VerifyReq();
    is.read(clientInfo, 0, true);
    is.read(verifyCode, 1, true);
}

}  // namespace VELLOSTREL
