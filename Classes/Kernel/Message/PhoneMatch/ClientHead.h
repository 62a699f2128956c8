#pragma once
// The head of a contact-match request: its version and the own identity.
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"
#include "Classes/Kernel/ImProtocol/Plenn/IdInfo.h"

namespace PHONEMATCH {

struct ClientHead : public marsk::KirazStructBase {
    static std::string className() { return "PHONEMATCH.ClientHead"; }

    int16_t version = 0;
    PLENN::IdInfo id;

    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;
};

}  // namespace PHONEMATCH
