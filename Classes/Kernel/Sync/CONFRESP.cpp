#include "Classes/Kernel/Sync/CONFRESP.h"

namespace VELLOSTREL {

void CONFRESP::writeTo(marsk::KirazOutputStream& os) const {
    os.write(result, 0);
    os.write(fileData, 1);
}

void CONFRESP::readFrom(marsk::KirazInputStream& is) {
    *this = CONFRESP();
    is.read(result, 0, true);
    is.read(fileData, 1, false);
}

}  // namespace VELLOSTREL
