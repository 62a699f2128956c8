#pragma once
#include <cstdint>

// The header of an id map file in memory.
struct BexilSyncMapInfo {
    int32_t iTime = 0;       // UTC seconds of writing
    uint32_t iAnchor = 0;    // the Last anchor of the next session; 0 for none
    int32_t iCount = 0;      // items written
    bool iFailed = false;    // the session that wrote the file failed (or never closed)
    bool iInterrupted = false;  // marked by a session under way that never closed
    bool iRecorded = false;     // that interruption is in the sync history
    bool iCleanup = false;   // written after the clean-up of a failed incremental session
    int32_t iDataType = 0;
    int32_t iSyncMode = 0;
    int32_t iVersion = 0;
};
