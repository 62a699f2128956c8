#pragma once
// Reads the frames of the picture data channel from its byte stream: a 32-bit big-endian flag,
// a 32-bit big-endian length counting itself, the payload. A payload is handed on in the
// chunks it arrives in, and whole once complete. A head of another flag, or announcing a
// payload above the cap, is refused: nothing after it can be read as a frame.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "Platform/Core/Data.h"

class CSFSocketFrameReader {
public:
    struct Step {
        enum class Kind {
            None,     // nothing to tell: a head read in part or whole, or an empty frame
            Chunk,    // payload bytes of the frame being read
            Refused,  // a head that cannot be read on from
        };
        Kind kind = Kind::None;
        int32_t flag = 0;
        // The payload length the head announced.
        int64_t length = 0;
        pf::Data chunk;
        // With the chunk that completes the frame, its whole payload.
        std::optional<pf::Data> whole;
    };

    CSFSocketFrameReader(int32_t flag, int64_t maxPayload) : flag_(flag), maxPayload_(maxPayload) {}

    // Reads from bytes[at] on up to the end of a head or of a chunk and moves at past what it
    // took. After a refusal the reader is not used again.
    Step next(const pf::Data& bytes, size_t& at);

private:
    int32_t flag_;
    int64_t maxPayload_;
    pf::Data head_;
    // The payload length of the frame being read, -1 while its head is read.
    int64_t payloadLength_ = -1;
    pf::Data payload_;
};
