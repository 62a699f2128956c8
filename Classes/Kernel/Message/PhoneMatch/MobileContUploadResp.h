#pragma once
// The server's verdict on an upload of changed numbers: 0 accepted.
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"

namespace PHONEMATCH {

struct MobileContUploadResp : public marsk::KirazStructBase {
    static std::string className() { return "PHONEMATCH.MobileContUploadResp"; }

    int32_t result = 0;

    void writeTo(marsk::KirazOutputStream& os) const override;
    // Later fields are skipped.
    void readFrom(marsk::KirazInputStream& is) override;
};

}  // namespace PHONEMATCH
