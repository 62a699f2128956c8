#include "Classes/Kernel/Dialup/MiddlewareReplyReader.h"

#include <numeric>

#include "Classes/Kernel/Dialup/MiddlewareWire.h"

size_t MiddlewareReplyReader::owedBytes() const { return std::accumulate(owed_.begin(), owed_.end(), size_t(0)); }

void MiddlewareReplyReader::reset() {
    owed_.clear();
    buffer_.clear();
    start_ = 0;
}

bool MiddlewareReplyReader::feed(const uint8_t* bytes, size_t size, std::vector<Reply>& out) {
    // More than every owed reply and one unasked record: the service says more than it was asked.
    if (buffered() + size > owedBytes() + MiddlewareTextRecord::kSize) {
        reset();
        return false;
    }
    buffer_.insert(buffer_.end(), bytes, bytes + size);
    bool progressed = true;
    while (progressed) {
        progressed = false;
        if (!step(out, progressed)) {
            reset();
            return false;
        }
    }
    // Keep the buffer small: move the unread tail to the front once a reply was cut off.
    if (start_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + long(start_));
        start_ = 0;
    }
    return true;
}

bool MiddlewareReplyReader::step(std::vector<Reply>& out, bool& progressed) {
    const uint8_t* head = buffer_.data() + start_;
    const size_t have = buffered();
    const bool magicKnown = have >= 4;
    const bool magicRight = magicKnown && int32_t(middleware_wire::get32(head)) == middleware_wire::kMagic;
    if (owed_.empty()) {
        // Unasked: only the record of the phone's own number.
        if (magicKnown && !magicRight) return false;
        if (have < MiddlewareTextRecord::kSize) return true;
        out.emplace_back(MiddlewareTextRecord::decode(head));
        start_ += MiddlewareTextRecord::kSize;
        progressed = true;
        return true;
    }
    const size_t size = owed_.front();
    if (size == MiddlewareCommonRecord::kSize) {
        if (magicKnown && !magicRight) return false;
        if (have < size) return true;
        out.emplace_back(MiddlewareCommonRecord::decode(head));
    } else {
        if (have < size) return true;
        auto block = MiddlewareCallRecordBlock::decode(head);
        // A page whose header cannot be trusted is dropped; its size still frames the stream.
        if (block.isSound()) {
            out.emplace_back(std::move(block));
        } else {
            ++droppedPages_;
        }
    }
    owed_.pop_front();
    start_ += size;
    progressed = true;
    return true;
}
