#include "Classes/Kernel/Sync/BexilSyncmlDbCtrl.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "Classes/Common/BaseLib/BexilPtrC.h"
#include "Classes/Common/BaseLib/BexilTime.h"
#include "Classes/Kernel/Sync/BexilRemoteSyncOberser.h"
#include "Classes/Kernel/Sync/BexilSyncObject.h"

namespace {

struct Names {
    int type;
    const char* remote;
    const char* local;
    const char* content;
};
const Names kNames[] = {
    {1, "cont", "cont", "text/x-vcard"},       {2, "cal", "even", "text/x-vcalendar"},
    {4, "msg", "msg", "text/x-vMessage"},      {8, "mms", "mms", "text/x-vmms"},
    {16, "calllog", "call", "text/x-vcalllog"}, {32, "book", "book", "text/x-vbookmark"},
    {64, "task", "todo", "text/x-vcalendar"},  {128, "note", "note", "text/plain"},
    {256, "rznote", "rznote", "text/x-vRZNote"}, {512, "secsms", "secsms", "text/x-vMessage"},
    {1024, "wblist", "wblist", "text/x-vwblist"}, {2048, "vellbook", "vellbook", "text/x-vbookmark"},
};

int CopyText(BexilStr8& out, const char* text) { return out.Copy(text, int(std::strlen(text))); }

bool SendsAll(int mode) {
    return mode == ESyncSlow || mode == ESyncRefreshFromClient || mode == ESyncRestoreWithoutMap || mode == ESyncBackupAll;
}
bool Incremental(int mode) { return mode == ESyncTwoWay || mode == ESyncOneWayFromClient; }
bool Restore(int mode) {
    return mode == ESyncOneWayFromServer || mode == ESyncRefreshFromServer || mode == ESyncRestoreWithoutMap;
}

// The SyncML status answering a server command, from the adapter's result; 0 for a code the
// adapter should never give.
int StatusOf(int result, int command) {
    switch (result) {
    case 0: return command == 2 ? 201 : 200;
    case BexilSyncDbAdapter::KErrNoSpace: return 420;
    case BexilSyncDbAdapter::KErrInvalidData: return 400;
    case BexilSyncDbAdapter::KErrNotSupported: return 501;
    case BexilSyncDbAdapter::KErrGeneral: return 500;
    case BexilSyncDbAdapter::KErrNotFound: case -1: return command == 2 ? 500 : command == 3 ? 404 : 211;
    default: return 0;
    }
}

}  // namespace

void BexilSyncmlDbCtrl::Notify(int message, int b) {
    if (iObserver) iObserver->HandleSyncMessage(message, iDataType, b);
}

int BexilSyncmlDbCtrl::Init(int mode, BexilSyncDbAdapter* adapter, const BexilDesC16& mapPath, BexilRemoteSyncOberser* observer) {
    iClientShare = iServerShare = 0;
    iLocalCount = -1;
    iLocalRead = iLocalAnswered = iLocalFailed = 0;
    iAdapter = adapter;
    iObserver = observer;
    iSyncMode = mode;
    if (!adapter) return -6;
    iDataType = adapter->GetSyncDataType();
    iContentType.SetLength(0);
    iLocalName.SetLength(0);
    iRemoteName.SetLength(0);
    int rc = 0;
    for (const Names& n : kNames) {
        if (n.type != iDataType) continue;
        rc = CopyText(iRemoteName, n.remote);
        if (!rc) rc = CopyText(iLocalName, n.local);
        if (!rc) rc = CopyText(iContentType, n.content);
    }
    iFiltered = false;
    if (!rc) rc = adapter->AppendFilterString(iRemoteName, iFiltered);
    const int copied = iMapPath.Copy(mapPath);
    if (!rc) rc = copied;
    iLastAnchor = 0;
    iNextAnchor = uint32_t(BexilTime::CrtUtcTime());
    iAnnounced = -1;
    iReceived = 0;
    iFirstCmdId = iLastCmdId = 0;
    iScanState = EScanNone;
    iError = 0;
    return rc;
}

void BexilSyncmlDbCtrl::Clear() {
    iDataType = 1;
    iSyncMode = ESyncTwoWay;
    iLocalName.SetLength(0);
    iRemoteName.SetLength(0);
    iLastAnchor = iNextAnchor = 0;
    iDeleteQueue.Clear();
    iMap.Clear();
    iAdapter = nullptr;
    iObserver = nullptr;
    iMapPath.SetLength(0);
    iAnnounced = -1;
    iReceived = iLocalRead = iLocalAnswered = iLocalFailed = 0;
    iLocalCount = -1;
}

int BexilSyncmlDbCtrl::ClientSyncModeInit() {
    if (SendsAll(iSyncMode)) return 0;
    BexilSyncMapInfo info;
    // A failed session that sent the phone's objects leaves a map that cannot say which of them
    // the server kept: sent again as changes they would be stored twice. A killed session's map
    // cannot say either, nor which objects it took from the server.
    const bool usable = BexilRemoteSyncMap::GetInfo(iMapPath, info) == 0 && info.iAnchor != 0 &&
                        !info.iInterrupted && !(info.iFailed && !Restore(info.iSyncMode));
    if (usable) {
        iLastAnchor = info.iAnchor;
        return 0;
    }
    if (iSyncMode == ESyncOneWayFromServer || iSyncMode == ESyncRefreshFromServer) iSyncMode = ESyncRestoreWithoutMap;
    else if (iSyncMode == ESyncOneWayFromClient) iSyncMode = ESyncRefreshFromClient;
    else iSyncMode = ESyncSlow;
    return 2;
}

int BexilSyncmlDbCtrl::MarkInProgress() {
    const int rc = BexilRemoteSyncMap::MarkInProgress(iMapPath, iDataType, iSyncMode, iHeaderBefore);
    iMarked = rc == 0;
    return rc;
}

int BexilSyncmlDbCtrl::ServerChangeClientSyncMode(int mode) {
    iFirstCmdId = iLastCmdId = 0;
    iSyncMode = mode;
    BexilSyncMapInfo info;
    if (Incremental(mode)) {
        if (const int rc = iMap.Init(iMapPath, info)) return rc;
    } else if (mode == ESyncSlow || mode == ESyncRestoreWithoutMap) {
        if (iFiltered) iMap.Init(iMapPath, info);
        else iMap.Clear();
    } else {
        iMap.Init(iMapPath, info);
    }
    iScanState = EScanReady;
    return 0;
}

int BexilSyncmlDbCtrl::DoGetObject(BexilSyncObject& object) {
    if (iScanState == EScanNone || iScanState == EScanReady) {
        int rc = iAdapter ? iAdapter->SyncInit() : -6;
        if (!rc) {
            iLocalRead = iLocalAnswered = 0;
            iLocalCount = 0;
            rc = iAdapter->SeekFirst(iLocalCount);
        }
        if (rc != 0 && rc != BexilSyncDbAdapter::KErrEndOfData) {
            iError = rc;
            return EGetFailed;
        }
        iScanState = EScanReading;
        Notify(ESyncMsgLocalCount, iLocalCount);
    }
    if (iScanState == EScanReading) {
        if (iSyncMode == ESyncOneWayFromServer || iSyncMode == ESyncRefreshFromServer) {
            iScanState = EScanDone;
            return EGetEnd;
        }
        if (iAdapter->IsAtEnd() == 1) {
            iScanState = EScanDeletes;
            // A deletion left out of the queue would never reach the server.
            if (PrepareToServerDeleteQueue()) return iError = -4, EGetFailed;
        } else {
            uint32_t checksum = 0;
            const int read = iAdapter->GetCurrObject(object.iData, object.iTargetId, checksum);
            ++iLocalRead;
            Notify(ESyncMsgLocalRead, 0);
            int result = EGetSkip;
            if (read != 0) {
                ++iLocalFailed;
                Notify(ESyncMsgServerFailed, 1);
            } else {
                const uint8_t* id = object.iTargetId.Ptr();
                const int len = object.iTargetId.Length();
                if (SendsAll(iSyncMode)) {
                    if (iMap.AppendItem(id, len, checksum, BexilRemoteSyncMapItem::EAddSent)) return iError = -4, EGetFailed;
                    object.iCommand = 2;
                    result = EGetReady;
                } else if (BexilRemoteSyncMapItem* item = iMap.FindById(id, len)) {
                    if (item->iChecksum != checksum || item->iStatus == BexilRemoteSyncMapItem::EToResend) {
                        item->iChecksum = checksum;
                        item->iStatus = BexilRemoteSyncMapItem::EReplaceSent;
                        object.iCommand = 3;
                        result = EGetReady;
                    } else {
                        item->iStatus = BexilRemoteSyncMapItem::EUnchanged;
                    }
                } else {
                    if (iMap.AppendItem(id, len, checksum, BexilRemoteSyncMapItem::EAddSent)) return iError = -4, EGetFailed;
                    object.iCommand = 2;
                    result = EGetReady;
                }
            }
            // An unreadable object is skipped too, or the scan would stand on it for ever.
            const int next = iAdapter->SeekNext();
            if (next != 0 && next != BexilSyncDbAdapter::KErrEndOfData) {
                iError = next;
                return EGetFailed;
            }
            return result;
        }
    }
    if (iScanState == EScanDeletes) {
        if (iDeleteQueue.IsEmpty()) {
            iScanState = EScanDone;
            return EGetEnd;
        }
        BexilRemoteSyncMapItem* item = iDeleteQueue.Pop();
        object.iCommand = 4;
        if (object.iTargetId.Copy(item->Id(), item->IdLength())) return iError = -4, EGetFailed;
        item->iStatus = BexilRemoteSyncMapItem::EDeleteSent;
        return EGetReady;
    }
    return EGetEnd;
}

int BexilSyncmlDbCtrl::PrepareToServerDeleteQueue() {
    iDeleteQueue.Clear();
    if (!Incremental(iSyncMode) || iFiltered) return 0;
    const auto& items = iMap.Items();
    for (auto it = std::make_reverse_iterator(items.end()); it != std::make_reverse_iterator(items.begin()); ++it) {
        BexilRemoteSyncMapItem* item = *it;
        if (item->iStatus == BexilRemoteSyncMapItem::ESynced || item->iStatus == BexilRemoteSyncMapItem::EToResend)
            if (int rc = iDeleteQueue.PushBack(item)) return rc;
    }
    return 0;
}

namespace {
template <typename T>
int Size(BexilVector<T>& v, int n) {
    v.Clear();
    if (v.Resize(n)) return -4;
    for (int i = 0; i < n; ++i)
        if (v.PushBack(T())) return -4;
    return 0;
}
}  // namespace

int BexilSyncmlDbCtrl::DoAddObject(const BexilSyncmlActionVector& actions, BexilVector<BexilStr8>& ids,
                                   BexilVector<uint32_t>& checksums, BexilVector<int>& results) {
    const int n = actions.Count();
    iReceived += n;
    if (Size(ids, n) || Size(checksums, n) || Size(results, n)) return -4;
    if (const int rc = iAdapter->Add(actions, ids, checksums, results)) return rc;
    int ok = 0, failed = 0;
    for (int i = 0; i < n; ++i) {
        const int result = results[i];
        const int status = StatusOf(result, 2);
        results[i] = status ? status : 500;
        if (!status) return result;
        if (result == 0) {
            ++ok;
            if (iMap.AppendItem(ids[i].Ptr(), ids[i].Length(), checksums[i], BexilRemoteSyncMapItem::EAddedFromServer)) return -4;
        } else {
            ++failed;
        }
    }
    if (failed) Notify(ESyncMsgLocalFailed, failed);
    if (ok) Notify(ESyncMsgLocalAdded, ok);
    return 0;
}

int BexilSyncmlDbCtrl::DoMdfObject(const BexilSyncmlActionVector& actions, BexilVector<uint32_t>& checksums,
                                   BexilVector<int>& results) {
    const int n = actions.Count();
    iReceived += n;
    if (Size(checksums, n) || Size(results, n)) return -4;
    if (const int rc = iAdapter->Mdf(actions, checksums, results)) return rc;
    int ok = 0, failed = 0;
    for (int i = 0; i < n; ++i) {
        const int result = results[i];
        const int status = StatusOf(result, 3);
        results[i] = status ? status : 500;
        if (!status) return result;
        if (result == 0) {
            ++ok;
            const BexilWxStr& id = actions[i]->iTargetId;
            iMap.UpdateItem(id.iPtr, id.iLen, checksums[i], BexilRemoteSyncMapItem::EReplacedFromServer);
        } else {
            ++failed;
        }
    }
    if (failed) Notify(ESyncMsgLocalFailed, failed);
    if (ok) Notify(ESyncMsgLocalReplaced, ok);
    return 0;
}

int BexilSyncmlDbCtrl::DoDelObject(const BexilSyncmlActionVector& actions, BexilVector<int>& results) {
    const int n = actions.Count();
    iReceived += n;
    if (Size(results, n)) return -4;
    if (const int rc = iAdapter->Del(actions, results)) return rc;
    int ok = 0, failed = 0;
    for (int i = 0; i < n; ++i) {
        const int result = results[i];
        const int status = StatusOf(result, 4);
        results[i] = status ? status : 500;
        if (!status) return result;
        // An object still on the phone keeps its item, or it would go back as a new Add.
        const bool gone = result == 0 || result == BexilSyncDbAdapter::KErrNotFound || result == -1;
        if (gone) iMap.DeleteItem(actions[i]->iTargetId.iPtr, actions[i]->iTargetId.iLen);
        if (result == 0) ++ok;
        else if (!gone) ++failed;
    }
    if (ok) Notify(ESyncMsgLocalDeleted, ok);
    if (failed) Notify(ESyncMsgLocalFailed, failed);
    return 0;
}

int BexilSyncmlDbCtrl::IsExistObject(const BexilDesC8& id) {
    if (id.Length() == 0 || !iAdapter) return 0;
    return iAdapter->IsExist(id);
}

void BexilSyncmlDbCtrl::HandleStatusAdd(const BexilDesC8& id, int code) {
    if (id.Length() == 0 || code == 213) return;
    if ((code >= 200 && code <= 299) || code == 418) {
        if (code == 250) {
            iMap.DeleteItem(id);
            return;
        }
        if (code == 201) Notify(ESyncMsgServerAdded, 1);
        else if (code == 251) Notify(ESyncMsgServerReplaced, 1);
        iMap.UpdateItem(id.Ptr(), id.Length(), BexilRemoteSyncMapItem::EAddConfirmed);
        return;
    }
    Notify(ESyncMsgServerFailed, 1);
    if (code >= 400) iMap.DeleteItem(id);
}

void BexilSyncmlDbCtrl::HandleStatusMdf(const BexilDesC8& id, int code) {
    if (id.Length() == 0 || code == 213) return;
    if (code >= 200 && code <= 299) {
        if (code == 201) Notify(ESyncMsgServerAdded, 1);
        else if (!((iSyncMode == ESyncRefreshFromClient || iSyncMode == ESyncBackupAll) && code != 251))
            Notify(ESyncMsgServerReplaced, 1);
        iMap.UpdateItem(id.Ptr(), id.Length(), BexilRemoteSyncMapItem::EReplaceConfirmed);
        return;
    }
    Notify(ESyncMsgServerFailed, 1);
    if (code >= 400) iMap.UpdateItem(id.Ptr(), id.Length(), 0, BexilRemoteSyncMapItem::EToResend);
}

void BexilSyncmlDbCtrl::HandleStatusDel(const BexilDesC8& id, int code) {
    if (code < 200 || code > 299) {
        Notify(ESyncMsgServerFailed, 1);
        return;
    }
    if (code != 211) Notify(ESyncMsgServerDeleted, 1);
    if (id.Length() > 0) iMap.UpdateItem(id.Ptr(), id.Length(), BexilRemoteSyncMapItem::EDeleteConfirmed);
}

int BexilSyncmlDbCtrl::CloseDbMap(bool failed) {
    if (iScanState == EScanNone && iMarked) {
        // The server never opened the datastore: its map is as it was.
        iMarked = false;
        return BexilRemoteSyncMap::Unmark(iMapPath, iHeaderBefore);
    }
    if (iScanState == EScanNone || iScanState == EScanClosed) return 0;
    iMarked = false;
    iDeleteQueue.Clear();
    const bool rollBack = failed && Incremental(iSyncMode);
    std::vector<BexilRemoteSyncMapItem*> drop;
    for (BexilRemoteSyncMapItem* item : iMap.Items()) {
        const int s = item->iStatus;
        if (rollBack) {
            if (s == BexilRemoteSyncMapItem::EAddedFromServer) {
                if (iAdapter) iAdapter->Del(BexilPtrC8(item->Id(), item->IdLength()));
                drop.push_back(item);
            } else if (s == BexilRemoteSyncMapItem::EAddSent || s == BexilRemoteSyncMapItem::EReplaceSent ||
                       s == BexilRemoteSyncMapItem::EAddConfirmed || s == BexilRemoteSyncMapItem::EReplaceConfirmed) {
                item->iStatus = BexilRemoteSyncMapItem::EToResend;
                item->iChecksum = 0;
            } else {
                item->iStatus = BexilRemoteSyncMapItem::ESynced;
            }
        } else if (s == BexilRemoteSyncMapItem::EDeleteSent || s == BexilRemoteSyncMapItem::EDeleteConfirmed) {
            drop.push_back(item);
        } else {
            item->iStatus = BexilRemoteSyncMapItem::ESynced;
        }
    }
    for (BexilRemoteSyncMapItem* item : drop) item->iStatus = BexilRemoteSyncMapItem::EToDrop;
    BexilSyncMapInfo info;
    info.iDataType = iDataType;
    info.iSyncMode = iSyncMode;
    info.iFailed = failed;
    info.iCleanup = rollBack;
    info.iAnchor = rollBack ? iLastAnchor : iNextAnchor;
    const int written = iMap.WriteToFile(iMapPath, info);
    iMap.Clear();
    iScanState = EScanClosed;
    const int frozen = iAdapter ? iAdapter->SyncFreeze() : 0;
    iError = written ? written : frozen;
    return iError;
}

void BexilSyncmlDbCtrl::SetTotlePercent(int count) {
    iClientShare = iServerShare = 0;
    if (count < 1) count = 1;
    switch (iSyncMode) {
    case ESyncTwoWay: case ESyncSlow: case ESyncRestoreWithoutMap:
        iClientShare = iServerShare = int16_t(45.0 / count);
        break;
    case ESyncOneWayFromClient: case ESyncRefreshFromClient: case ESyncBackupAll:
        iClientShare = int16_t(90.0 / count);
        break;
    case ESyncOneWayFromServer: case ESyncRefreshFromServer:
        iServerShare = int16_t(90.0 / count);
        break;
    default:
        break;
    }
}

int BexilSyncmlDbCtrl::GetPercent() const {
    int client = 0, server = 0;
    if (iLocalCount >= 1) client = iClientShare * iLocalAnswered / iLocalCount;
    else if (iLocalCount == 0) client = iClientShare;
    if (iAnnounced >= 1) server = iServerShare * iReceived / iAnnounced;
    else if (iAnnounced == 0) server = iServerShare;
    return client + server;
}
