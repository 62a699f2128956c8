#pragma once
// One datastore of a SyncML session: its names and content type, its sync mode and anchors.
// It reads the local objects one by one through its adapter and compares them with the id
// map of the last session (adds, replaces for a changed checksum or a pending resend, deletes
// for map items no longer met), applies the server's commands in batches, turns the server's
// statuses into id map updates, keeps its progress shares and at the end writes the id map.
//
// Closing a failed two-way or one-way-from-client session keeps the old anchor, marks what was
// in flight to be sent again and deletes the objects the server added in it. A map written by a
// failed session that sent the phone's objects is not used for the next one, which then runs as
// it does without a map (a slow sync or a refresh from the client), so the server matches by
// content or takes the phone's set whole instead of storing what it already took a second time.
// So is a map marked as under way by a session that was killed before it closed.
#include <cstdint>

#include "Classes/Common/BaseLib/BexilDeque.h"
#include "Classes/Common/BaseLib/BexilStr.h"
#include "Classes/Common/BaseLib/BexilVector.h"
#include "Classes/Kernel/Sync/BexilRemoteSyncMap.h"
#include "Classes/Kernel/Sync/BexilSyncDbAdapter.h"

class BexilRemoteSyncOberser;
class BexilSyncObject;

// Sync modes: SyncML alert codes, with the product's 213 and 215.
enum ESyncType {
    ESyncTwoWay = 200, ESyncSlow = 201, ESyncOneWayFromClient = 202, ESyncRefreshFromClient = 203,
    ESyncOneWayFromServer = 204, ESyncRefreshFromServer = 205, ESyncRestoreWithoutMap = 213,
    ESyncBackupAll = 215,
};

class BexilSyncmlDbCtrl {
public:
    // DoGetObject: nothing to send for this object (call again), an object is ready, no
    // further change, failure (the error is set).
    enum { EGetSkip = 1, EGetFailed = 2, EGetReady = 3, EGetEnd = 5 };
    enum EScanState { EScanNone = 0, EScanReady = 1, EScanReading = 2, EScanDeletes = 3, EScanDone = 4, EScanClosed = 5 };

    BexilSyncmlDbCtrl() = default;
    ~BexilSyncmlDbCtrl() { Clear(); }
    BexilSyncmlDbCtrl(const BexilSyncmlDbCtrl&) = delete;
    BexilSyncmlDbCtrl& operator=(const BexilSyncmlDbCtrl&) = delete;

    int Init(int mode, BexilSyncDbAdapter* adapter, const BexilDesC16& mapPath, BexilRemoteSyncOberser* observer);
    void Clear();
    // The mode of package 1: 0 unchanged, 2 changed for lack of a usable id map (none, no
    // anchor, or one written by a failed session that sent the phone's objects).
    int ClientSyncModeInit();
    // Marks the id map file as under way before the first package goes out; 0 or the write error.
    int MarkInProgress();
    // Takes the mode of the server's Alert and loads the id map; the error to fail with, or 0.
    int ServerChangeClientSyncMode(int mode);
    int DoGetObject(BexilSyncObject& object);
    // Non-zero when the queue could not take every deletion.
    int PrepareToServerDeleteQueue();
    int DoAddObject(const BexilSyncmlActionVector& actions, BexilVector<BexilStr8>& ids, BexilVector<uint32_t>& checksums,
                    BexilVector<int>& results);
    int DoMdfObject(const BexilSyncmlActionVector& actions, BexilVector<uint32_t>& checksums, BexilVector<int>& results);
    int DoDelObject(const BexilSyncmlActionVector& actions, BexilVector<int>& results);
    int IsExistObject(const BexilDesC8& id);
    void HandleStatusAdd(const BexilDesC8& id, int code);
    void HandleStatusMdf(const BexilDesC8& id, int code);
    void HandleStatusDel(const BexilDesC8& id, int code);
    // Writes the id map and releases the adapter; its SyncFreeze result, or the write error.
    int CloseDbMap(bool failed);
    void SetTotlePercent(int count);
    // The client part counts the objects the server has answered for, not those merely read into
    // the package still to go out.
    int GetPercent() const;
    void PackageAnswered() { iLocalAnswered = iLocalRead; }

    BexilRemoteSyncMap& Map() { return iMap; }
    int ScanState() const { return iScanState; }

    int32_t iDataType = 1;
    int32_t iSyncMode = ESyncTwoWay;
    int32_t iAnnounced = -1;  // the server's NumberOfChanges
    int32_t iReceived = 0;    // server commands received
    int32_t iError = 0;
    uint32_t iLastAnchor = 0;  // UTC seconds; 0 for none
    uint32_t iNextAnchor = 0;
    bool iFiltered = false;
    int32_t iFirstCmdId = 0;  // this datastore's Sync commands: above the first, up to the last
    int32_t iLastCmdId = 0;
    int32_t iLocalCount = -1;
    int32_t iLocalRead = 0;
    int32_t iLocalAnswered = 0;  // of those read, the ones in packages the server has answered
    int32_t iLocalFailed = 0;
    int16_t iClientShare = 0;
    int16_t iServerShare = 0;
    BexilStr8 iContentType;
    BexilStr8 iLocalName;
    BexilStr8 iRemoteName;

private:
    void Notify(int message, int b);

    BexilSyncDbAdapter* iAdapter = nullptr;
    BexilRemoteSyncOberser* iObserver = nullptr;
    BexilStr16 iMapPath;
    BexilRemoteSyncMap iMap;
    bool iMarked = false;
    BexilStr8 iHeaderBefore;  // the header the mark replaced, put back when the map was never taken
    BexilDeque<BexilRemoteSyncMapItem*> iDeleteQueue;  // items of the map, not owned
    int iScanState = EScanNone;
};
