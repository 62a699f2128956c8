#pragma once
// A page of the system call history from the call-log service: 5,616 bytes, the history's
// total, the number of valid entries (0 to 100), the sequence number (records delivered so
// far, this page included) and room for 100 entries.
#include <array>
#include <cstdint>
#include <vector>

#include "Classes/Kernel/Dialup/MiddlewareCallRecordEntry.h"

struct MiddlewareCallRecordBlock {
    static constexpr size_t kSize = 5616;
    static constexpr int32_t kMaxEntries = 100;

    int32_t total = 0;
    int32_t count = 0;
    int32_t reserved = 0;
    int32_t seqNum = 0;
    std::array<MiddlewareCallRecordEntry, kMaxEntries> entries{};

    // The count, total and sequence number are ones a page can carry.
    bool isSound() const { return count >= 0 && count <= kMaxEntries && total >= 0 && seqNum >= 0; }

    std::vector<uint8_t> encode() const;
    static MiddlewareCallRecordBlock decode(const uint8_t* bytes);
};
