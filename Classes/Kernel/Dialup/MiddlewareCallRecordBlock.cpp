#include "Classes/Kernel/Dialup/MiddlewareCallRecordBlock.h"

#include <algorithm>

#include "Classes/Kernel/Dialup/MiddlewareWire.h"

using namespace middleware_wire;

std::vector<uint8_t> MiddlewareCallRecordBlock::encode() const {
    std::array<uint8_t, 16> head{};
    put32(head, 0, uint32_t(total));
    put32(head, 4, uint32_t(count));
    put32(head, 8, uint32_t(reserved));
    put32(head, 12, uint32_t(seqNum));
    std::vector<uint8_t> bytes(head.begin(), head.end());
    bytes.reserve(kSize);
    for (const auto& e : entries) {
        const auto b = e.encode();
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

MiddlewareCallRecordBlock MiddlewareCallRecordBlock::decode(const uint8_t* bytes) {
    MiddlewareCallRecordBlock b;
    b.total = int32_t(get32(bytes));
    b.count = int32_t(get32(bytes + 4));
    b.reserved = int32_t(get32(bytes + 8));
    b.seqNum = int32_t(get32(bytes + 12));
    // Only the valid entries are read; the rest of the page stays zero.
    const int32_t valid = std::clamp(b.count, 0, kMaxEntries);
    for (int32_t i = 0; i < valid; ++i)
        b.entries[size_t(i)] = MiddlewareCallRecordEntry::decode(bytes + 16 + size_t(i) * MiddlewareCallRecordEntry::kSize);
    return b;
}
