#pragma once
// What a receiver of the call-log service's replies may answer; every operation is optional.
#include <cstdint>
#include <map>
#include <string>

#include "Classes/Kernel/Dialup/CallRecord.h"
#include "Classes/Kernel/Dialup/MiddlewareCommonRecord.h"
#include "Classes/Kernel/Dialup/MiddlewareTextRecord.h"

// A page's records grouped by "%@_%d" (number, sequence number) or "%@_facetime_%d", each
// group newest first.
using CallRecordGroups = std::map<std::string, CallRecords>;

class MiddlewareClassDelegate {
public:
    virtual ~MiddlewareClassDelegate() = default;
    virtual void onRecvTotalCallRecord(const CallRecordGroups& /*groups*/) {}
    virtual void onRecvMoreCallRecord(const CallRecordGroups& /*groups*/) {}
    // Before either of the two above.
    virtual void refreshRequestSeqNumTotalNum(int32_t /*seqNum*/, int32_t /*total*/) {}
    virtual void onRecvCommonResponse(const MiddlewareCommonRecord& /*record*/) {}
    virtual void onRecvLocalPhoneNumber(const MiddlewareTextRecord& /*record*/) {}
};
