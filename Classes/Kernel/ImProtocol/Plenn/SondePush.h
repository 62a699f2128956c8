#pragma once
// The payload of the push that announces an incoming free voice call; every field is required.
#include <cstdint>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"

namespace PLENN {

struct SondePush : public marsk::KirazStructBase {
    int16_t version = 0;
    int64_t callTime = 0;
    int64_t callerUuid = 0;
    int64_t callerNumber = 0;
    int8_t waitTime = 0;
    uint32_t masterIp = 0;
    uint16_t dataSrvPort = 0;
    uint32_t dataSrvIp2 = 0;
    uint32_t dataSrvIp0 = 0;
    uint32_t dataSrvIp1 = 0;

    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;
    // Reads the bare fields; raises the reader's decode errors.
    void decode(const uint8_t* data, size_t length);
    bool operator==(const SondePush& other) const;
};

}  // namespace PLENN
