#pragma once
// One call of the system history in a page of the call-log service: 56 bytes, the number
// (40 bytes, zero-ended when shorter), the call time, the duration and the call flag.
#include <array>
#include <cstdint>
#include <string>

struct MiddlewareCallRecordEntry {
    static constexpr size_t kSize = 56;

    std::array<uint8_t, 40> number{};
    uint64_t callTime = 0;
    int32_t duration = 0;
    int32_t callFlag = 0;

    std::string numberText() const;

    std::array<uint8_t, kSize> encode() const;
    static MiddlewareCallRecordEntry decode(const uint8_t* bytes);
};
