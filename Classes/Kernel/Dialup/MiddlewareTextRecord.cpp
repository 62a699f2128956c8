#include "Classes/Kernel/Dialup/MiddlewareTextRecord.h"

#include <algorithm>

#include "Classes/Kernel/Dialup/MiddlewareWire.h"

using namespace middleware_wire;

MiddlewareTextRecord MiddlewareTextRecord::request(int32_t requestType, const std::string& text, uint64_t time) {
    MiddlewareTextRecord r;
    r.time = time;
    r.requestType = requestType;
    r.text = textField(text);
    return r;
}

std::string MiddlewareTextRecord::textString() const { return fieldText(text.data()); }

std::array<uint8_t, MiddlewareTextRecord::kSize> MiddlewareTextRecord::encode() const {
    std::array<uint8_t, kSize> bytes{};
    put32(bytes, 0, uint32_t(magic));
    put64(bytes, 4, time);
    put32(bytes, 12, uint32_t(requestType));
    put32(bytes, 16, uint32_t(reserved));
    std::copy(text.begin(), text.end(), bytes.begin() + 20);
    return bytes;
}

MiddlewareTextRecord MiddlewareTextRecord::decode(const uint8_t* bytes) {
    MiddlewareTextRecord r;
    r.magic = int32_t(get32(bytes));
    r.time = get64(bytes + 4);
    r.requestType = int32_t(get32(bytes + 12));
    r.reserved = int32_t(get32(bytes + 16));
    std::copy(bytes + 20, bytes + kSize, r.text.begin());
    return r;
}
