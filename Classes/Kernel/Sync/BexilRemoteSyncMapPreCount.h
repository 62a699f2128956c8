#pragma once
// Counts the local changes a backup would send, against the id map file, without a session
// and without changing the file. A map a killed session left under way counts every object as
// an addition, as the next session sends them all.
#include <cstdint>

#include "Classes/Common/BaseLib/BexilDesC.h"
#include "Classes/Kernel/Sync/BexilRemoteSyncMap.h"

class BexilSyncDbAdapter;

class BexilRemoteSyncMapPreCount {
public:
    // The number of deletions; raises BexilException with the code when the map cannot be read.
    int CountL(BexilSyncDbAdapter& adapter, const BexilDesC16& mapPath);

    int32_t iAdditions = 0;
    int32_t iReplacements = 0;
    int32_t iDeletions = 0;
    int32_t iFailures = 0;
    int32_t iRead = 0;

private:
    int Start(BexilSyncDbAdapter& adapter, const BexilDesC16& mapPath);
    void NextL(BexilSyncDbAdapter& adapter);

    BexilRemoteSyncMap iMap;
};
