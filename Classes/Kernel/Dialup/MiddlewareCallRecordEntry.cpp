#include "Classes/Kernel/Dialup/MiddlewareCallRecordEntry.h"

#include <algorithm>

#include "Classes/Kernel/Dialup/MiddlewareWire.h"

using namespace middleware_wire;

std::string MiddlewareCallRecordEntry::numberText() const { return fieldText(number.data()); }

std::array<uint8_t, MiddlewareCallRecordEntry::kSize> MiddlewareCallRecordEntry::encode() const {
    std::array<uint8_t, kSize> bytes{};
    std::copy(number.begin(), number.end(), bytes.begin());
    put64(bytes, 40, callTime);
    put32(bytes, 48, uint32_t(duration));
    put32(bytes, 52, uint32_t(callFlag));
    return bytes;
}

MiddlewareCallRecordEntry MiddlewareCallRecordEntry::decode(const uint8_t* bytes) {
    MiddlewareCallRecordEntry e;
    std::copy(bytes, bytes + 40, e.number.begin());
    e.callTime = get64(bytes + 40);
    e.duration = int32_t(get32(bytes + 48));
    e.callFlag = int32_t(get32(bytes + 52));
    return e;
}
