// Feeds arbitrary bytes to the picture channel's frame reader in arbitrary chunks: each chunk
// is a length byte (its size, 1 to 256) followed by that many bytes. Whatever comes, every
// step moves on, a frame's chunks add up to its announced payload within the cap and are
// handed whole once, and only a head of another flag or above the cap is refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Classes/Kernel/ImProtocol/CSFSocketFrameReader.h"

namespace {

constexpr int32_t kFlag = -3;
constexpr int64_t kCap = 4096;

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Kind = CSFSocketFrameReader::Step::Kind;
    CSFSocketFrameReader reader(kFlag, kCap);
    pf::Data frame;
    for (size_t from = 0; from + 1 < size;) {
        const size_t n = std::min<size_t>(size_t(data[from]) + 1, size - from - 1);
        const pf::Data bytes(data + from + 1, data + from + 1 + n);
        from += n + 1;
        for (size_t at = 0; at < bytes.size();) {
            const size_t before = at;
            const auto step = reader.next(bytes, at);
            check(at > before && at <= bytes.size());
            if (step.kind == Kind::Refused) {
                check(step.flag != kFlag || step.length > kCap);
                return 0;
            }
            if (step.kind == Kind::None) {
                check(step.chunk.empty() && !step.whole);
                continue;
            }
            check(step.flag == kFlag && step.length > 0 && step.length <= kCap && !step.chunk.empty());
            frame.insert(frame.end(), step.chunk.begin(), step.chunk.end());
            check(int64_t(frame.size()) <= step.length);
            check(step.whole.has_value() == (int64_t(frame.size()) == step.length));
            if (step.whole) {
                check(*step.whole == frame);
                frame.clear();
            }
        }
    }
    return 0;
}
