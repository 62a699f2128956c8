#pragma once
// The client identity block that opens every mobile-number account request.
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"

namespace VELLOSTREL {

class MobileClientInfo : public marsk::KirazStructBase {
public:
    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;

    int8_t clientType = 0;
    std::string version;
    std::string lc;
    std::string clientId;
    std::string mobile;
    std::string extra;
};

}  // namespace VELLOSTREL
