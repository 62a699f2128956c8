#include "Classes/Kernel/Dialup/MiddlewareCommonRecord.h"

#include "Classes/Kernel/Dialup/MiddlewareWire.h"

using namespace middleware_wire;

MiddlewareCommonRecord MiddlewareCommonRecord::request(int32_t requestType, int32_t argument, uint64_t time) {
    MiddlewareCommonRecord r;
    r.time = time;
    r.argument = argument;
    r.value = requestType;
    return r;
}

std::array<uint8_t, MiddlewareCommonRecord::kSize> MiddlewareCommonRecord::encode() const {
    std::array<uint8_t, kSize> bytes{};
    put32(bytes, 0, uint32_t(magic));
    put64(bytes, 4, time);
    put32(bytes, 12, uint32_t(argument));
    put32(bytes, 16, uint32_t(value));
    return bytes;
}

MiddlewareCommonRecord MiddlewareCommonRecord::decode(const uint8_t* bytes) {
    MiddlewareCommonRecord r;
    r.magic = int32_t(get32(bytes));
    r.time = get64(bytes + 4);
    r.argument = int32_t(get32(bytes + 12));
    r.value = int32_t(get32(bytes + 16));
    return r;
}
