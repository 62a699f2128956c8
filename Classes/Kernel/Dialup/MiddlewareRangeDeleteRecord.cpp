#include "Classes/Kernel/Dialup/MiddlewareRangeDeleteRecord.h"

#include <algorithm>

#include "Classes/Kernel/Dialup/MiddlewareWire.h"

using namespace middleware_wire;

MiddlewareRangeDeleteRecord MiddlewareRangeDeleteRecord::request(int32_t requestType, const std::string& number,
                                                                 int64_t down, int64_t up, uint64_t time) {
    MiddlewareRangeDeleteRecord r;
    r.time = time;
    r.requestType = requestType;
    r.downCallDate = uint64_t(down);
    r.upCallDate = uint64_t(up);
    r.text = textField(number);
    return r;
}

std::array<uint8_t, MiddlewareRangeDeleteRecord::kSize> MiddlewareRangeDeleteRecord::encode() const {
    std::array<uint8_t, kSize> bytes{};
    put32(bytes, 0, uint32_t(magic));
    put64(bytes, 4, time);
    put32(bytes, 12, uint32_t(requestType));
    put64(bytes, 16, downCallDate);
    put64(bytes, 24, upCallDate);
    std::copy(text.begin(), text.end(), bytes.begin() + 32);
    return bytes;
}

MiddlewareRangeDeleteRecord MiddlewareRangeDeleteRecord::decode(const uint8_t* bytes) {
    MiddlewareRangeDeleteRecord r;
    r.magic = int32_t(get32(bytes));
    r.time = get64(bytes + 4);
    r.requestType = int32_t(get32(bytes + 12));
    r.downCallDate = get64(bytes + 16);
    r.upCallDate = get64(bytes + 24);
    std::copy(bytes + 32, bytes + kSize, r.text.begin());
    return r;
}
