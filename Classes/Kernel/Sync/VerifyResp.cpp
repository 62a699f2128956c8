#include "Classes/Kernel/Sync/VerifyResp.h"

namespace VELLOSTREL {

void VerifyResp::writeTo(marsk::KirazOutputStream& os) const {
    os.write(result, 0);
}

void VerifyResp::readFrom(marsk::KirazInputStream& is) {
    *this = VerifyResp();
    is.read(result, 0, true);
}

}  // namespace VELLOSTREL
