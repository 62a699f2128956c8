#pragma once
// Cuts the byte stream of the messaging link into frames: a 32-bit big-endian protocol flag,
// a 32-bit big-endian length L that counts itself (not the flag), then L - 4 payload bytes.
//
// Bytes that do not yet make a whole frame stay buffered; a frame that arrives in many reads
// is copied once, into its payload. A length below 4 is garbage and a length above the
// limit cannot be waited for: either empties the buffer and is reported, frames cut
// before it in the same append stay delivered.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "Platform/Core/Data.h"

class CIMEngineDeframer {
public:
    enum class Outcome { Ok, Garbage, TooLong };
    using Sink = std::function<void(int32_t flag, pf::Data&& payload)>;

    explicit CIMEngineDeframer(uint32_t maxFrameLength) : maxLength_(maxFrameLength) {}

    // Appends the bytes and hands every completed frame to the sink, in stream order.
    Outcome append(const uint8_t* bytes, size_t length, const Sink& sink);
    void clear();
    // Bytes kept for the next append.
    size_t buffered() const { return buffer_.size() - start_; }

private:
    // The bytes in hand from start_ on; earlier ones belong to frames already cut.
    pf::Data buffer_;
    size_t start_ = 0;
    uint32_t maxLength_;
};
