#pragma once
// Asks for or stores one named file of an account.
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"

namespace VELLOSTREL {

class CONFREQ : public marsk::KirazStructBase {
public:
    static std::string className() { return "VELLOSTREL.CONFREQ"; }

    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;

    std::string userName;
    std::string clientId;
    std::string loginKey;
    std::string fileName;
    std::vector<uint8_t> fileData;
};

}  // namespace VELLOSTREL
