#include "Classes/Kernel/Dialup/CallRecord.h"

int CallRecord::compare(const CallRecord& other) const {
    if (callTime > other.callTime) return -1;
    if (callTime < other.callTime) return 1;
    return 0;
}
