#pragma once
// The 72-byte request of the call-log service that deletes a number's calls between two call
// times: type at offset 12, the bounds at 16 and 24, the number from 32.
#include <array>
#include <cstdint>
#include <string>

struct MiddlewareRangeDeleteRecord {
    static constexpr size_t kSize = 72;

    int32_t magic = 99;
    uint64_t time = 0;
    int32_t requestType = 0;
    uint64_t downCallDate = 0;
    uint64_t upCallDate = 0;
    std::array<uint8_t, 40> text{};

    static MiddlewareRangeDeleteRecord request(int32_t requestType, const std::string& number, int64_t down,
                                               int64_t up, uint64_t time);

    std::array<uint8_t, kSize> encode() const;
    static MiddlewareRangeDeleteRecord decode(const uint8_t* bytes);
};
