#pragma once
// A cloud command's payload: a tagged stream whose tag 0 holds a version-2 attribute map.
// Throws the decoder's error when the bytes do not hold one.
#include <cstdint>
#include <vector>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/UniAttribute.h"

class CloudCmdPayload : public drolv::UniAttribute {
public:
    explicit CloudCmdPayload(const std::vector<uint8_t>& bytes) {
        marsk::KirazInputStream is(bytes.data(), bytes.size());
        is.read(_data, 0, true);
    }
};
