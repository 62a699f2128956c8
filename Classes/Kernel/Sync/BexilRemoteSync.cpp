#include "Classes/Kernel/Sync/BexilRemoteSync.h"

#include <new>

#include "Classes/Kernel/Sync/BexilRemoteSyncOberser.h"
#include "Classes/Kernel/Sync/BexilSyncmlCmd.h"
#include "Classes/Kernel/Sync/BexilSyncmlDbCtrl.h"
#include "Classes/Kernel/Sync/BexilTransportCrypt.h"
#include "Platform/Core/Settings.h"

void BexilRemoteSync::Notify(int message, int a, int b) {
    if (iObserver) iObserver->HandleSyncMessage(message, a, b);
}

int BexilRemoteSync::Fail(int code) {
    Keep(code);
    iState = EFailed;
    return 2;
}

void BexilRemoteSync::Clear() {
    for (int i = 0; i < iDatastoreCount; ++i) {
        delete iDatastores[i];
        iDatastores[i] = nullptr;
    }
    iDatastoreCount = 0;
    for (BexilStr8* s : {&iInfo.iUser, &iInfo.iPassword, &iInfo.iNonce, &iInfo.iUrl, &iInfo.iDeviceId, &iInfo.iServerMsgId})
        s->Clear();
    iInfo.iCredType = BexilSyncmlInfo::ECredBasic;
    iInfo.iCmdId = 0;
    iInfo.iMsgId = 1;
    iInfo.iMaxMsgSize = 0;
    iObject.Clear();
    iParser.Clear();
    iEncode.Text().Clear();
    iIn.Clear();
    iSavedHeader.Clear();
    for (BexilStr8& s : iSavedTexts) s.Clear();
    iAdds.Destroy();
    iReplaces.Destroy();
    iDeletes.Destroy();
    iAnswers.Clear();
    iAnswersOwed = false;
    iFlags = 0;
    iCurrent = iPercent = iState = iStep = iError = 0;
    iFinalReceived = iHeaderSeen = iRefusingObject = false;
    iObserver = nullptr;
}

int BexilRemoteSync::SetConfigure(const char* host, const BexilDesC8& user, const BexilDesC8& password,
                                  const BexilDesC8& deviceId, BexilRemoteSyncOberser* observer, int bufferSize,
                                  uint32_t flags) {
    Clear();
    if (bufferSize < 1) bufferSize = 1;
    const int reserve = int(int64_t(bufferSize) * 6 / 5);
    int rc = iEncode.Text().Resize(reserve);
    if (!rc) rc = iIn.Resize(reserve);
    if (!rc) rc = iInfo.iUser.Copy(user);
    if (!rc) rc = iInfo.iPassword.Copy(password);
    if (!rc) rc = iInfo.iDeviceId.Copy(deviceId);
    if (!rc) rc = BexilTransportCrypt::MakeUrl(host, BexilTransportCrypt::EUrlSync, flags, iInfo.iUrl);
    iInfo.iCredType = (flags & BexilTransportCrypt::EFlagMd5)        ? BexilSyncmlInfo::ECredMd5
                      : (flags & BexilTransportCrypt::EFlagVellmail) ? BexilSyncmlInfo::ECredVellmail
                                                                      : BexilSyncmlInfo::ECredBasic;
    iInfo.iCmdId = 0;
    iInfo.iMsgId = 1;
    iInfo.iMaxMsgSize = bufferSize;
    iObserver = observer;
    iFlags = flags;
    const int64_t cap = pf::Settings::integer("SyncObjectMaxSize");
    iMaxObjectSize = cap > 0 && cap < BexilDesC8::kMaxLength - 32 ? int32_t(cap) : 8 << 20;
    return rc;
}

int BexilRemoteSync::AddDataSource(int mode, BexilSyncDbAdapter* adapter, const BexilDesC16& mapPath) {
    if (!adapter) return -6;
    const int type = adapter->GetSyncDataType();
    for (int i = 0; i < iDatastoreCount; ++i)
        if (iDatastores[i]->iDataType == type) return KErrSameDataType;
    if (iDatastoreCount == KMaxDatastores) return KErrTooManyDatastores;
    auto* ctrl = new (std::nothrow) BexilSyncmlDbCtrl;
    if (!ctrl) return -4;
    iDatastores[iDatastoreCount++] = ctrl;
    return ctrl->Init(mode, adapter, mapPath, iObserver);
}

int BexilRemoteSync::TransportEncode() {
    if (!(iFlags & (BexilTransportCrypt::EFlagCipher | BexilTransportCrypt::EFlagZlib))) return 0;
    BexilStr8 wire;
    if (const int rc = BexilTransportCrypt::Encode(iFlags, iEncode.Text(), wire)) return rc;
    BexilStr8::Swap(iEncode.Text(), wire);
    return 0;
}

int BexilRemoteSync::Start() {
    iPercent = 0;
    iError = 0;
    iSavedHeader.Clear();
    iObject.Clear();
    iRefusingObject = false;
    iAnswers.Clear();
    iAnswersOwed = false;
    Notify(ESyncMsgStart, 0, 0);
    for (int i = 0; i < iDatastoreCount && !iError; ++i) {
        BexilSyncmlDbCtrl& ds = *iDatastores[i];
        if (ds.ClientSyncModeInit() == 2) Notify(ESyncMsgModeChanged, ds.iDataType, ds.iSyncMode);
    }
    // Before anything goes out: a kill from here on leaves a map that says so.
    for (int i = 0; i < iDatastoreCount && !iError; ++i) Keep(iDatastores[i]->MarkInProgress());
    iState = EWaitFirst;
    iStep = 0;
    Keep(iEncode.EncodeStart());
    if (!iError) Keep(iEncode.EncodeCredPagkage(iInfo, iDatastores, iDatastoreCount));
    if (!iError) Keep(TransportEncode());
    if (iError) return Fail(iError);
    SetProgressPercent();
    return 0;
}

int BexilRemoteSync::Next() {
    iFinalReceived = false;
    iHeaderSeen = false;
    iStep = 0;
    if (iError) return Fail(iError);
    if (iIn.Length() <= 4) return Fail(KErrShortReply);
    // The server has taken the last package: what it carried counts as done.
    for (int i = 0; i < iDatastoreCount; ++i) iDatastores[i]->PackageAnswered();
    BexilStr8 plain;
    if (iFlags & (BexilTransportCrypt::EFlagCipher | BexilTransportCrypt::EFlagZlib)) {
        if (const int rc = BexilTransportCrypt::Decode(iFlags, iIn, plain)) return Fail(rc);
        BexilStr8::Swap(iIn, plain);
    }
    iEncode.Text().SetLength(0);
    Keep(iParser.Init(iIn.Ptr(), iIn.Length()));
    return NextStep();
}

int BexilRemoteSync::NextStep() {
    if (iError) return Fail(iError);
    int rc;
    while ((rc = iParser.ParseNext()) == 1) {
        if (iParser.Stanza().iCmdType == ESyncmlCmdSync) {
            HandleSyncStanzaStart();
            while (iStep == 2 && !iError) HandleSyncStanzaNext();
        } else {
            HandleStanza();
        }
        if (iError) break;
        if (iState == EFinished) return 1;
    }
    if (!iError && rc == 2) Keep(iParser.Error());
    // A reply without a header cannot be answered.
    if (!iError && !iHeaderSeen) Keep(BexilSyncmlParser::KErrSyncmlStructure);
    if (iError) return Fail(iError);
    if (iState == EAuthenticated || iState == ESending)
        while (HandleSyncToServer() == 1 && !iError) {
        }
    if (iError) return Fail(iError);
    PackageEnd();
    if (iError) return Fail(iError);
    return iState == EFinished ? 1 : 0;
}

int BexilRemoteSync::HandleSyncToServer() {
    if (iState == EAuthenticated) {
        iState = ESending;
        Notify(ESyncMsgSendBegin, 0, 0);
    }
    if (iState != ESending || iCurrent >= iDatastoreCount) return 0;
    BexilSyncmlDbCtrl& ds = *iDatastores[iCurrent];
    if (iStep == 0) {
        Keep(iEncode.EncodeRespSyncBegin(iInfo, ds));
        if (iError) return 0;
        if (ds.iFirstCmdId == 0) ds.iFirstCmdId = iInfo.iCmdId;
        iStep = 1;
        // What did not fit into the last package goes first.
        if (iObject.iData.Length() > 0 || iObject.iCommand == 4) {
            const int rc = iEncode.EncodeSyncObject(iInfo, ds, iObject);
            if (rc == BexilSyncmlEncode::EObjectFull) {
                HandleSyncToServerEnd();
                iStep = 3;
                return 0;
            }
            if (rc != BexilSyncmlEncode::EObjectDone) return Fail(rc < 0 ? rc : -4), 0;
            iObject.Zero();
        }
        return 1;
    }
    if (iStep != 1) return 0;
    iObject.Zero();
    const int got = ds.DoGetObject(iObject);
    if (got == 0 || got == BexilSyncmlDbCtrl::EGetSkip) return 1;
    if (got == BexilSyncmlDbCtrl::EGetReady) {
        const int rc = iEncode.EncodeSyncObject(iInfo, ds, iObject);
        if (rc == BexilSyncmlEncode::EObjectFull) {
            HandleSyncToServerEnd();
            iStep = 3;
        } else if (rc == BexilSyncmlEncode::EObjectDone) {
            iObject.Zero();
        } else {
            return Fail(rc < 0 ? rc : -4), 0;
        }
        SetProgressPercent();
        return iStep == 1 ? 1 : 0;
    }
    if (got == BexilSyncmlDbCtrl::EGetEnd) {
        ds.iLastCmdId = iInfo.iCmdId;
        iObject.Zero();
        ++iCurrent;
        iStep = 0;
        HandleSyncToServerEnd();
        return iState == ESending ? 1 : 0;
    }
    return Fail(ds.iError ? ds.iError : -4), 0;
}

void BexilRemoteSync::HandleSyncToServerEnd() {
    if (iCurrent < iDatastoreCount) iDatastores[iCurrent]->iLastCmdId = iInfo.iCmdId;
    Keep(iEncode.EncodeRespSyncEnd());
    if (iCurrent >= iDatastoreCount) {
        iObject.Zero();
        Keep(iEncode.EncodeFinal());
        Notify(ESyncMsgSendEnd, 0, 0);
        iState = ESent;
        iStep = 3;
    }
}

void BexilRemoteSync::PackageEnd() {
    switch (iState) {
    case ESent:
        iState = EWaitChanges;
        break;
    case EWaitChanges:
        if (iFinalReceived) {
            for (int i = 0; i < iDatastoreCount; ++i) {
                const int mode = iDatastores[i]->iSyncMode;
                if (mode != ESyncOneWayFromClient && mode != ESyncRefreshFromClient && mode != ESyncBackupAll) {
                    Fail(KErrBadSync);
                    return;
                }
            }
            iState = EFinished;
        } else {
            Keep(iEncode.EncodeAlertCode(iInfo, 222));
            iState = EWaitLast;
        }
        break;
    case EReceiving: {
        bool all = true;
        for (int i = 0; i < iDatastoreCount; ++i) {
            const BexilSyncmlDbCtrl& ds = *iDatastores[i];
            if (ds.iAnnounced < 0 || ds.iReceived < ds.iAnnounced) all = false;
        }
        // Answers that wait keep the client's package open: its Final goes with the last of them.
        if (!iAnswers.IsEmpty()) {
            if (!all && !iFinalReceived) Keep(iEncode.EncodeAlertCode(iInfo, 222));
        } else if (all || iFinalReceived) {
            Keep(iEncode.EncodeFinal());
        } else {
            Keep(iEncode.EncodeAlertCode(iInfo, 222));
        }
        iState = EWaitLast;
        break;
    }
    case EWaitLast:
        // A reply to a message that left answers waiting does not end the session.
        if (iAnswersOwed) {
            if (iAnswers.IsEmpty()) Keep(iEncode.EncodeFinal());
        } else if (iFinalReceived) {
            iState = EFinished;
        }
        break;
    default:
        break;
    }
    iAnswersOwed = !iAnswers.IsEmpty();
    Keep(iEncode.EncodeRespRespPackageEnd());
    if (iState != EFailed && iState != EFinished) Keep(TransportEncode());
}

int BexilRemoteSync::End() {
    const bool notEnded = iState != EFailed && iState != EFinished && !iError;
    const bool failed = iState != EFinished;
    for (int i = 0; i < iDatastoreCount; ++i) Keep(iDatastores[i]->CloseDbMap(failed));
    if (notEnded) iError = KErrNotEnded;
    return iError;
}

int BexilRemoteSync::SelectDatabase(const uint8_t* uri, int len, int& index) const {
    if (!uri || len < 1) return 0;
    for (int i = 0; i < iDatastoreCount; ++i) {
        if (iDatastores[i]->iLocalName.CompareF(uri, len) == 0) {
            index = i;
            return 1;
        }
    }
    return 0;
}

int BexilRemoteSync::SelectDatabase(const uint8_t* uri, int len) const {
    int index = 0;
    return SelectDatabase(uri, len, index) ? iDatastores[index]->iDataType : 0;
}

void BexilRemoteSync::SetProgressPercent() {
    int raw;
    switch (iState) {
    case EWaitFirst: raw = 3; break;
    case EChallenged: case EAuthenticated: raw = 5; break;
    case EFinished: raw = 98; break;
    default:
        raw = 5;
        for (int i = 0; i < iDatastoreCount; ++i) raw += iDatastores[i]->GetPercent();
        break;
    }
    if (raw > 100) raw = 95;
    if (raw > iPercent) {
        iPercent = raw;
        Notify(ESyncMsgProgress, raw, 0);
    }
}
