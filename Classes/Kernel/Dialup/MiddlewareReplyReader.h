#pragma once
// Frames the call-log service's reply stream. TCP may split or merge replies, so bytes are
// gathered and cut by the sizes the client owes itself, in the order of its requests; see
// MiddlewareClass.h for the rule the service follows. feed() answers false when the stream
// is out of step (bytes that fit no expectation); the caller then drops the connection.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <variant>
#include <vector>

#include "Classes/Kernel/Dialup/MiddlewareCallRecordBlock.h"
#include "Classes/Kernel/Dialup/MiddlewareCommonRecord.h"
#include "Classes/Kernel/Dialup/MiddlewareTextRecord.h"

class MiddlewareReplyReader {
public:
    using Reply = std::variant<MiddlewareCallRecordBlock, MiddlewareCommonRecord, MiddlewareTextRecord>;

    // A request was written; its reply (a page or a short reply) is owed next after the others.
    void expectPage() { owed_.push_back(MiddlewareCallRecordBlock::kSize); }
    void expectCommon() { owed_.push_back(MiddlewareCommonRecord::kSize); }

    bool feed(const uint8_t* bytes, size_t size, std::vector<Reply>& out);
    // Forgets every owed reply and buffered byte (a new connection).
    void reset();

    size_t owed() const { return owed_.size(); }
    size_t buffered() const { return buffer_.size() - start_; }
    // Pages dropped because their header could not be trusted.
    size_t droppedPages() const { return droppedPages_; }

private:
    bool step(std::vector<Reply>& out, bool& progressed);
    size_t owedBytes() const;

    std::deque<size_t> owed_;
    std::vector<uint8_t> buffer_;
    size_t start_ = 0;
    size_t droppedPages_ = 0;
};
