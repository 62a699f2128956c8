#pragma once
// Little-endian fields at fixed offsets of the call-log service's records, and the 40-byte
// number field they share.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace middleware_wire {

constexpr int32_t kMagic = 99;
constexpr size_t kTextBytes = 40;

template <size_t N>
void put32(std::array<uint8_t, N>& bytes, size_t offset, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(v >> (8 * i));
}

template <size_t N>
void put64(std::array<uint8_t, N>& bytes, size_t offset, uint64_t v) {
    for (size_t i = 0; i < 8; ++i) bytes[offset + i] = uint8_t(v >> (8 * i));
}

inline uint32_t get32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline uint64_t get64(const uint8_t* p) { return uint64_t(get32(p)) | (uint64_t(get32(p + 4)) << 32); }

// At most 40 bytes of the text, never ending inside a UTF-8 sequence; the rest zero, and no
// terminator when all 40 are used.
inline std::array<uint8_t, kTextBytes> textField(const std::string& text) {
    std::array<uint8_t, kTextBytes> field{};
    size_t n = std::min(text.size(), kTextBytes);
    if (n < text.size()) {
        while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(field.data(), text.data(), n);
    return field;
}

// The text of a 40-byte field: up to its first zero byte.
inline std::string fieldText(const uint8_t* p) {
    size_t n = 0;
    while (n < kTextBytes && p[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

}  // namespace middleware_wire
