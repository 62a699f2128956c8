// The call engine's RTCP bookkeeping, made afresh by every capability exchange.
#pragma once

#include <cstdint>

class DwRtcp {
public:
    explicit DwRtcp(int32_t argument);

    int32_t argument() const { return argument_; }
    int32_t interval() const { return interval_; }
    int32_t last() const { return last_; }
    int64_t createdMillis() const { return created_; }

private:
    int32_t argument_;
    int32_t interval_ = 7000;
    int32_t last_ = -1;
    int64_t created_;
};
