#pragma once
// The 60-byte record of the call-log service: a request that names a number (delete a
// number's calls, delete everything with an empty text), and the reply that carries the
// phone's own number. The type sits at offset 12, the text from 20.
#include <array>
#include <cstdint>
#include <string>

struct MiddlewareTextRecord {
    static constexpr size_t kSize = 60;

    int32_t magic = 99;
    uint64_t time = 0;
    int32_t requestType = 0;
    int32_t reserved = 0;
    std::array<uint8_t, 40> text{};

    static MiddlewareTextRecord request(int32_t requestType, const std::string& text, uint64_t time);
    std::string textString() const;

    std::array<uint8_t, kSize> encode() const;
    static MiddlewareTextRecord decode(const uint8_t* bytes);
};
