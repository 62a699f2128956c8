#include "Classes/Kernel/Sync/BexilRemoteSyncMapPreCount.h"

#include "Classes/Common/BaseLib/BexilException.h"
#include "Classes/Kernel/Sync/BexilSyncDbAdapter.h"

int BexilRemoteSyncMapPreCount::Start(BexilSyncDbAdapter& adapter, const BexilDesC16& mapPath) {
    BexilSyncMapInfo info;
    if (const int rc = iMap.Init(mapPath, info)) return rc;
    // A killed session's map is not used: the next session sends every object as new.
    if (info.iInterrupted) iMap.Clear();
    iAdditions = iReplacements = iDeletions = iFailures = iRead = 0;
    int count = 0;
    adapter.SyncInit();
    adapter.SeekFirst(count);
    return 0;
}

void BexilRemoteSyncMapPreCount::NextL(BexilSyncDbAdapter& adapter) {
    BexilStr8 id;
    uint32_t checksum = 0;
    if (adapter.GetCurrObjectInfo(id, checksum) != 0) {
        ++iFailures;
    } else if (BexilRemoteSyncMapItem* item = iMap.FindById(id)) {
        if (item->iChecksum != checksum || item->iStatus == BexilRemoteSyncMapItem::EToResend) ++iReplacements;
        iMap.DeleteItem(id);
    } else {
        ++iAdditions;
    }
    ++iRead;
    adapter.SeekNext();
}

int BexilRemoteSyncMapPreCount::CountL(BexilSyncDbAdapter& adapter, const BexilDesC16& mapPath) {
    if (const int rc = Start(adapter, mapPath); rc < 0) {
        iMap.Clear();
        throw BexilException(rc);
    }
    while (adapter.IsAtEnd() != 1) NextL(adapter);
    iDeletions = iMap.Count();
    iMap.Clear();
    return iDeletions;
}
