#pragma once
// The result block that opens every mobile-number account reply; 0 is success.
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"

namespace VELLOSTREL {

class MobileResult : public marsk::KirazStructBase {
public:
    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;

    int result = 0;
    std::string message;
};

}  // namespace VELLOSTREL
