#include "Classes/Kernel/Sync/MobileResult.h"

namespace VELLOSTREL {

void MobileResult::writeTo(marsk::KirazOutputStream& os) const {
    os.write(result, 0);
    os.write(message, 1);
}

void MobileResult::readFrom(marsk::KirazInputStream& is) {
    *this = MobileResult();
    is.read(result, 0, true);
    is.read(message, 1, false);
}

}  // namespace VELLOSTREL
