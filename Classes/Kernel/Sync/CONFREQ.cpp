#include "Classes/Kernel/Sync/CONFREQ.h"

namespace VELLOSTREL {

void CONFREQ::writeTo(marsk::KirazOutputStream& os) const {
    os.write(userName, 0);
    os.write(clientId, 1);
    os.write(loginKey, 2);
    os.write(fileName, 3);
    os.write(fileData, 4);
}

void CONFREQ::readFrom(marsk::KirazInputStream& is) {
    *this = CONFREQ();
    is.read(userName, 0, true);
    is.read(clientId, 1, true);
    is.read(loginKey, 2, true);
    is.read(fileName, 3, true);
    is.read(fileData, 4, true);
}

}  // namespace VELLOSTREL
