#pragma once
// Told when a group of duplicates was merged: its section, how (0 batch, 1 manual), the new
// contact's record id, its name and its numbers joined by ",".
#include <cstdint>
#include <string>

class NvManualMergeContactsControllerDelegate {
public:
    virtual ~NvManualMergeContactsControllerDelegate() = default;
    virtual void notifyMergedSucessMergedTypeNewRecordNewNameNewPhone(int32_t section, int32_t mergedType,
                                                                     int32_t recordId, const std::string& name,
                                                                     const std::string& phones) = 0;
};
