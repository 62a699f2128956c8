#include "Classes/Kernel/ImProtocol/CSFSocketFrameReader.h"

#include <algorithm>
#include <utility>

namespace {

constexpr size_t kHeadLength = 8;

int32_t big32(const pf::Data& b, size_t at) {
    return static_cast<int32_t>((uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
                                uint32_t(b[at + 3]));
}

pf::Data slice(const pf::Data& bytes, size_t at, size_t n) {
    return pf::Data(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
}

}  // namespace

CSFSocketFrameReader::Step CSFSocketFrameReader::next(const pf::Data& bytes, size_t& at) {
    Step step;
    if (at >= bytes.size()) return step;
    if (payloadLength_ < 0) {
        const size_t n = std::min(kHeadLength - head_.size(), bytes.size() - at);
        head_.insert(head_.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (head_.size() < kHeadLength) return step;
        step.flag = big32(head_, 0);
        step.length = int64_t(big32(head_, 4)) - 4;
        head_.clear();
        if (step.flag != flag_ || step.length > maxPayload_) {
            step.kind = Step::Kind::Refused;
            return step;
        }
        if (step.length > 0) {
            payloadLength_ = step.length;
            payload_.reserve(static_cast<size_t>(step.length));
        }
        return step;
    }
    const size_t n = std::min(static_cast<size_t>(payloadLength_) - payload_.size(), bytes.size() - at);
    step.kind = Step::Kind::Chunk;
    step.flag = flag_;
    step.length = payloadLength_;
    step.chunk = slice(bytes, at, n);
    at += n;
    payload_.insert(payload_.end(), step.chunk.begin(), step.chunk.end());
    if (payload_.size() == static_cast<size_t>(payloadLength_)) {
        step.whole = std::exchange(payload_, {});
        payloadLength_ = -1;
    }
    return step;
}
