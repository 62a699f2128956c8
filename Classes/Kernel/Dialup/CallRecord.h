#pragma once
// One row of the application's call log: a placed phone call or a free call, or, in a grouped
// list, the newest call of a number standing for callCount calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Object.h"

class CallRecord : public pf::Object {
public:
    // Kinds of free call.
    static constexpr int32_t kCallMissed = 1;
    static constexpr int32_t kCallAnswered = 2;
    static constexpr int32_t kCallPlaced = 3;

    std::string telPhone;
    int32_t callTime = 0;  // seconds since 1970
    int32_t recordId = 0;
    std::string name;
    int32_t callCount = 0;
    int32_t callType = 0;
    int32_t callDuration = -1;  // -1: the source gives none
    int32_t callFlag = 0;
    int32_t seqNum = -1;  // -1: the source gives none

    // -1 when this record is newer than the other, 1 when older, 0 at the same time.
    int compare(const CallRecord& other) const;
};

using CallRecords = std::vector<std::shared_ptr<CallRecord>>;
