#pragma once
// The upload of changed numbers: the own identity, the session key, the incremental flag and
// the MIDs of the numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Kernel/Message/PhoneMatch/ClientHead.h"

namespace PHONEMATCH {

struct MobileContUploadReq : public marsk::KirazStructBase {
    static std::string className() { return "PHONEMATCH.MobileContUploadReq"; }

    ClientHead head;
    std::string sessionKey;
    int32_t incremental = 0;
    std::vector<int64_t> mids;

    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;
};

}  // namespace PHONEMATCH
