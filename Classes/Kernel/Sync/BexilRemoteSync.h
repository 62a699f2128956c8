#pragma once
// The client side of one SyncML 1.1 session. It does no networking: the caller posts each out
// package to the URL in Info() and puts the reply into InPackage() before Next(); 0 means a
// further package is ready, 1 the session finished, 2 it failed (Error() says why). End()
// closes the datastores either way. The out package is not touched between a result and the
// next Next(), so a failed post may be repeated.
//
// States: 0 package 1 sent, 1 re-sent with credentials for a nonce, 2 authenticated, 3 sending
// the client's changes, 4 all sent, 5 waiting for the server's changes, 6 receiving them,
// 7 waiting for the server's last package, 8 failed, 9 finished.
//
// The server is held to what keeps a session finite and bounded: a MaxMsgSize of at least
// 4,096 bytes, NoResp only once the client's Final has gone out, incoming objects no larger
// than a setting ("SyncObjectMaxSize", answered 413 beyond it).
//
// Every package stays within the server's MaxMsgSize: the client's changes are split as they
// are read, and the Statuses and Maps answering a large server Sync that do not fit wait for the
// next messages, in order; the client's Final goes out only with the last of them.
//
// Files: BexilRemoteSync.cpp (configuration, package flow, sending), BexilRemoteSyncReceive.cpp
// (the server's header, commands, statuses and Sync).
#include <cstdint>

#include "Classes/Common/BaseLib/BexilStr.h"
#include "Classes/Common/BaseLib/BexilVector.h"
#include "Classes/Kernel/Sync/BexilSyncDbAdapter.h"
#include "Classes/Kernel/Sync/BexilSyncObject.h"
#include "Classes/Kernel/Sync/BexilSyncmlAnswers.h"
#include "Classes/Kernel/Sync/BexilSyncmlEncode.h"
#include "Classes/Kernel/Sync/BexilSyncmlInfo.h"
#include "Classes/Kernel/Sync/BexilSyncmlParser.h"
#include "Classes/Kernel/Sync/BexilSyncmlStanza.h"

class BexilRemoteSyncOberser;
class BexilSyncmlDbCtrl;

class BexilRemoteSync {
public:
    enum { KMaxDatastores = 10 };
    enum EState { EWaitFirst = 0, EChallenged = 1, EAuthenticated = 2, ESending = 3, ESent = 4, EWaitChanges = 5,
                  EReceiving = 6, EWaitLast = 7, EFailed = 8, EFinished = 9 };
    enum {
        KErrShortReply = -32004,
        KErrNoDatastore = -32211,
        KErrRefused = -32215,
        KErrAlertRefused = -32217,
        KErrBadSync = -32221,
        KErrTooManyDatastores = -32224,
        KErrSameDataType = -32225,
        KErrNotEnded = -32230,
        // The server's MaxMsgSize leaves no room for a command.
        KErrMessageTooSmall = -32209,
        KMinMessageSize = 4096,
    };

    BexilRemoteSync() = default;
    ~BexilRemoteSync() { Clear(); }
    BexilRemoteSync(const BexilRemoteSync&) = delete;
    BexilRemoteSync& operator=(const BexilRemoteSync&) = delete;

    int SetConfigure(const char* host, const BexilDesC8& user, const BexilDesC8& password, const BexilDesC8& deviceId,
                     BexilRemoteSyncOberser* observer, int bufferSize, uint32_t flags);
    int AddDataSource(int mode, BexilSyncDbAdapter* adapter, const BexilDesC16& mapPath);
    int Start();
    int Next();
    int NextStep();
    int End();
    void Clear();
    int SelectDatabase(const uint8_t* uri, int len, int& index) const;
    int SelectDatabase(const uint8_t* uri, int len) const;
    void SetProgressPercent();

    const BexilSyncmlInfo& Info() const { return iInfo; }
    const BexilStr8& OutPackage() const { return iEncode.Text(); }
    BexilStr8& InPackage() { return iIn; }
    int Error() const { return iError; }
    int State() const { return iState; }
    int Percent() const { return iPercent; }
    int DatastoreCount() const { return iDatastoreCount; }
    BexilSyncmlDbCtrl* Datastore(int i) const { return i >= 0 && i < iDatastoreCount ? iDatastores[i] : nullptr; }

private:
    // BexilRemoteSyncReceive.cpp
    void HandleStanza();
    void HandleSyncHdrStanza();
    void HandleStatusStanza();
    void HandleSyncStanzaStart();
    void HandleSyncStanzaNext();
    void RefuseSync();
    void ContinuePending();
    void TakePiece(BexilSyncmlAction& action);
    void AnswerBatch(BexilSyncmlDbCtrl& ctrl, BexilSyncmlActionVector& batch, bool maps);
    void SaveHeader(const BexilSyncmlStanza& header);
    void ResendWithCredentials();
    // Answers to the server's commands go through iAnswers, within the server's message size.
    int AnswerLimit() const;
    void AnswerStatus(const BexilSyncmlStanza& command);
    void AnswerAction(const BexilSyncmlAction& action, int code);
    void AnswerMap(const BexilSyncmlDbCtrl& ds, const BexilSyncmlAction& action);
    void AnswerAlert(int code);
    // BexilRemoteSync.cpp
    int HandleSyncToServer();
    void HandleSyncToServerEnd();
    void PackageEnd();
    int TransportEncode();
    int Fail(int code);
    void Notify(int message, int a, int b);
    void Keep(int rc) {
        if (rc && !iError) iError = rc;
    }

    BexilSyncmlInfo iInfo;
    BexilSyncmlDbCtrl* iDatastores[KMaxDatastores] = {};
    int iDatastoreCount = 0;
    BexilSyncObject iObject;
    int iCurrent = 0;
    BexilSyncmlParser iParser;
    BexilSyncmlEncode iEncode;  // its text is the out package
    BexilSyncmlAnswers iAnswers;
    bool iAnswersOwed = false;  // the last message left answers waiting: the client's package goes on
    BexilStr8 iIn;
    BexilSyncmlStanza iSavedHeader;
    BexilStr8 iSavedTexts[4];  // what the saved header's views show
    int iState = EWaitFirst;
    int iStep = 0;
    int iError = 0;
    bool iFinalReceived = false;
    bool iHeaderSeen = false;
    bool iRefusingObject = false;  // the pending object is too large: its pieces are answered 413
    BexilRemoteSyncOberser* iObserver = nullptr;
    uint32_t iFlags = 0;
    int iPercent = 0;
    int32_t iMaxObjectSize = 0;
    BexilSyncmlActionVector iAdds, iReplaces, iDeletes;
    BexilVector<int> iResults;
    BexilVector<uint32_t> iChecksums;
    BexilVector<BexilStr8> iNewIds;
};
