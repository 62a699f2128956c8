// Feeds arbitrary bytes to the call-log service's reply reader in arbitrary chunks, with the
// replies owed interleaved: each step is an op byte (0 a page owed, 1 a short reply owed,
// otherwise a chunk of op-1 bytes follows). Whatever comes, only sound pages come out, the
// buffer never holds more than is owed plus one unasked record, and pages group cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Classes/Kernel/Dialup/MiddlewareClass.h"
#include "Classes/Kernel/Dialup/MiddlewareReplyReader.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MiddlewareReplyReader reader;
    size_t owedBytes = 0;
    for (size_t at = 0; at < size;) {
        const uint8_t op = data[at++];
        if (op == 0 || op == 1) {
            if (reader.owed() > 64) continue;
            if (op == 0) {
                reader.expectPage();
                owedBytes += MiddlewareCallRecordBlock::kSize;
            } else {
                reader.expectCommon();
                owedBytes += MiddlewareCommonRecord::kSize;
            }
            continue;
        }
        // Chunks above 255 bytes: the op byte times 23.
        const size_t n = std::min<size_t>(size_t(op - 1) * (op > 200 ? 23 : 1), size - at);
        std::vector<MiddlewareReplyReader::Reply> replies;
        const bool inStep = reader.feed(data + at, n, replies);
        at += n;
        for (auto& r : replies) {
            if (auto* block = std::get_if<MiddlewareCallRecordBlock>(&r)) {
                check(block->isSound());
                size_t records = 0;
                for (auto& [key, group] : MiddlewareClass::groupRecords(*block)) {
                    check(!group.empty() && !key.empty());
                    records += group.size();
                }
                check(records == size_t(block->count));
                owedBytes -= MiddlewareCallRecordBlock::kSize;
            } else if (std::holds_alternative<MiddlewareCommonRecord>(r)) {
                owedBytes -= MiddlewareCommonRecord::kSize;
            }
        }
        if (!inStep) {
            check(reader.owed() == 0 && reader.buffered() == 0);
            owedBytes = 0;
        }
        check(reader.buffered() <= owedBytes + MiddlewareTextRecord::kSize);
    }
    reader.reset();
    check(reader.buffered() == 0 && reader.owed() == 0);
    return 0;
}
