#pragma once
// The 20-byte record of the call-log service: a request without text (first and next page,
// version query) and the short reply. A request carries its argument at offset 12 and its type
// at 16; a reply carries the type it answers at 12 and its value at 16.
#include <array>
#include <cstdint>
#include <optional>

struct MiddlewareCommonRecord {
    static constexpr size_t kSize = 20;

    int32_t magic = 99;
    uint64_t time = 0;
    int32_t argument = 0;  // offset 12
    int32_t value = 0;     // offset 16

    static MiddlewareCommonRecord request(int32_t requestType, int32_t argument, uint64_t time);
    int32_t answeredType() const { return argument; }

    std::array<uint8_t, kSize> encode() const;
    static MiddlewareCommonRecord decode(const uint8_t* bytes);
};
