#pragma once
// Byte helpers of the number-location files: little-endian integers, the 24-bit values stored
// middle, high, low byte, reading a whole file, and the hash the lookups key numbers by.
#include <cstdint>
#include <cstring>

#include "Classes/Common/BaseLib/BexilFile.h"

namespace numloc {

inline uint16_t Load16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline int32_t Load32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
inline void Store32(uint8_t* p, int32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(uint32_t(v) >> (8 * i));
}
inline uint32_t Load24(const uint8_t* p) { return uint32_t(p[1]) << 16 | uint32_t(p[0]) << 8 | p[2]; }
inline void Store24(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v);
}

// Far beyond what 24-bit section offsets can address.
constexpr int KMaxFileSize = 64 << 20;

// The whole file; -5 when it is larger than any database can be.
int ReadWholeFile(const BexilDesC16& path, BexilStr8& bytes);

// A hash of a number's units, four at a time: numbers are short, and looked up often.
inline uint64_t NumberHash(const char16_t* units, int length) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ uint64_t(length);
    int i = 0;
    for (; i + 4 <= length; i += 4) {
        uint64_t word;
        std::memcpy(&word, units + i, sizeof word);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    for (; i < length; ++i) h = (h ^ units[i]) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

}  // namespace numloc
