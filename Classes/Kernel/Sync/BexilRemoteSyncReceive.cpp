// What the session does with each stanza of the server's reply.
#include "Classes/Common/BaseLib/BexilPtrC.h"
#include "Classes/Kernel/Sync/BexilRemoteSync.h"
#include "Classes/Kernel/Sync/BexilRemoteSyncOberser.h"
#include "Classes/Kernel/Sync/BexilSyncmlCmd.h"
#include "Classes/Kernel/Sync/BexilSyncmlDbCtrl.h"

namespace {

BexilPtrC8 View(const BexilWxStr& s) { return BexilPtrC8(s.iPtr, s.iLen); }
BexilWxStr View(const BexilStr8& s) { return BexilWxStr{s.Ptr(), s.Length()}; }

}  // namespace

int BexilRemoteSync::AnswerLimit() const {
    // Room for what closes the message: an Alert naming the URL and the device, Final, the ENDs
    // and the transport's padding.
    return iInfo.iMaxMsgSize - 64 - iInfo.iUrl.Length() - iInfo.iDeviceId.Length();
}

void BexilRemoteSync::AnswerStatus(const BexilSyncmlStanza& command) {
    Keep(iAnswers.PutStatus(iEncode, iInfo, AnswerLimit(), command));
}

void BexilRemoteSync::AnswerAction(const BexilSyncmlAction& action, int code) {
    Keep(iAnswers.PutActionStatus(iEncode, iInfo, AnswerLimit(), action, code));
}

void BexilRemoteSync::AnswerMap(const BexilSyncmlDbCtrl& ds, const BexilSyncmlAction& action) {
    Keep(iAnswers.PutMap(iEncode, iInfo, AnswerLimit(), ds, action));
}

void BexilRemoteSync::AnswerAlert(int code) { Keep(iAnswers.PutAlert(iEncode, iInfo, AnswerLimit(), code)); }

void BexilRemoteSync::HandleStanza() {
    BexilSyncmlStanza& s = iParser.Stanza();
    if (s.iCmdType == ESyncmlCmdSyncHdr) {
        HandleSyncHdrStanza();
        return;
    }
    // Commands before any header cannot be answered.
    if (!iHeaderSeen) {
        Fail(BexilSyncmlParser::KErrSyncmlStructure);
        return;
    }
    switch (s.iCmdType) {
    case ESyncmlCmdAlert: {
        if (iState > EAuthenticated) return;
        int index = 0;
        if (!SelectDatabase(s.iTarget.iPtr, s.iTarget.iLen, index)) {
            Fail(KErrNoDatastore);
            return;
        }
        BexilSyncmlDbCtrl& ds = *iDatastores[index];
        const int mode = int(AtoUi(s.iData.iPtr, s.iData.iLen, 10));
        if (mode != ds.iSyncMode) Notify(ESyncMsgServerMode, ds.iDataType, mode);
        Keep(ds.ServerChangeClientSyncMode(mode));
        ds.SetTotlePercent(iDatastoreCount);
        s.iStatus = 200;
        AnswerStatus(s);
        return;
    }
    case ESyncmlCmdGet:
        s.iStatus = 200;
        if (!s.NoResp()) AnswerStatus(s);
        Keep(iEncode.EncodeResults(iInfo, s));
        return;
    case ESyncmlCmdAtomic: case ESyncmlCmdCopy: case ESyncmlCmdExec: case ESyncmlCmdMap: case ESyncmlCmdPut:
    case ESyncmlCmdResults: case ESyncmlCmdSearch: case ESyncmlCmdSequence:
        s.iStatus = 200;
        if (!s.NoResp()) AnswerStatus(s);
        return;
    case ESyncmlCmdStatus:
        HandleStatusStanza();
        return;
    case ESyncmlCmdFinal:
        iFinalReceived = true;
        return;
    default:
        return;
    }
}

void BexilRemoteSync::HandleSyncHdrStanza() {
    BexilSyncmlStanza& s = iParser.Stanza();
    iHeaderSeen = true;
    if (s.NoResp()) {
        // Only a session whose client Final has gone out, with every answer, may end without one.
        if (iState >= EWaitChanges && iAnswers.IsEmpty() && !iAnswersOwed) iState = EFinished;
        else Fail(KErrRefused);
        return;
    }
    s.iStatus = 200;
    if (s.iMaxMsgSize > 0 && s.iMaxMsgSize < iInfo.iMaxMsgSize) {
        if (s.iMaxMsgSize < KMinMessageSize) {
            Fail(KErrMessageTooSmall);
            return;
        }
        iInfo.iMaxMsgSize = s.iMaxMsgSize;
    }
    Keep(iInfo.iServerMsgId.Copy(s.iMsgId.iPtr, s.iMsgId.iLen));
    if (s.iRespUri.iLen > 0) Keep(iInfo.iUrl.Copy(s.iRespUri.iPtr, s.iRespUri.iLen));
    Keep(iEncode.EncodeStart());
    if (!iError) Keep(iEncode.EncodeRespPackageBegin(iInfo, s, false));
    // What did not fit into the last message goes first.
    if (!iError && iAnswers.Flush(iEncode, iInfo, AnswerLimit()) == 1) Fail(KErrMessageTooSmall);
    if (iState == EWaitFirst) SaveHeader(s);
    SetProgressPercent();
}

void BexilRemoteSync::SaveHeader(const BexilSyncmlStanza& header) {
    iSavedHeader.Clear();
    const BexilWxStr* from[4] = {&header.iTarget, &header.iSource, &header.iMsgId, &header.iData};
    BexilWxStr* to[4] = {&iSavedHeader.iTarget, &iSavedHeader.iSource, &iSavedHeader.iMsgId, &iSavedHeader.iData};
    for (int i = 0; i < 4; ++i) {
        Keep(iSavedTexts[i].Copy(from[i]->iPtr, from[i]->iLen));
        *to[i] = View(iSavedTexts[i]);
    }
    iSavedHeader.iCmdType = header.iCmdType;
    iSavedHeader.iStatus = header.iStatus;
    iSavedHeader.iFlags = header.iFlags;
}

void BexilRemoteSync::ResendWithCredentials() {
    const BexilSyncmlStanza& s = iParser.Stanza();
    iState = EChallenged;
    iInfo.iNonce.SetLength(0);
    Keep(iInfo.iNonce.AppendDecodeBase64(s.iNextNonce.iPtr, s.iNextNonce.iLen));
    Keep(iEncode.EncodeStart());
    if (!iError) Keep(iEncode.EncodeRespPackageBegin(iInfo, iSavedHeader, true));
    if (!iError) Keep(iEncode.EncodePut(iInfo));
    for (int i = 0; i < iDatastoreCount && !iError; ++i) Keep(iEncode.EncodeAlertDatabase(iInfo, *iDatastores[i]));
    if (!iError) Keep(iEncode.EncodeFinal());
}

void BexilRemoteSync::HandleStatusStanza() {
    const BexilSyncmlStanza& s = iParser.Stanza();
    switch (s.iRefCmd) {
    case ESyncmlCmdSyncHdr:
        if (s.iStatus == 200 || s.iStatus == 212) {
            if (iState == EWaitFirst || iState == EChallenged) {
                iState = EAuthenticated;
                Notify(ESyncMsgAuthenticated, 0, 0);
            }
            return;
        }
        if ((s.iStatus == 401 || s.iStatus == 407) && iState == EWaitFirst &&
            (iInfo.iCredType == BexilSyncmlInfo::ECredMd5 ||
             (iInfo.iCredType == BexilSyncmlInfo::ECredBasic && s.iCredType == BexilSyncmlInfo::ECredMd5))) {
            iInfo.iCredType = BexilSyncmlInfo::ECredMd5;
            ResendWithCredentials();
            return;
        }
        Fail(KErrRefused);
        return;
    case ESyncmlCmdAdd: case ESyncmlCmdReplace: case ESyncmlCmdDelete:
        for (int i = 0; i < iDatastoreCount; ++i) {
            BexilSyncmlDbCtrl& ds = *iDatastores[i];
            if (s.iRefCmdId <= ds.iFirstCmdId || s.iRefCmdId > ds.iLastCmdId) continue;
            const BexilPtrC8 id = View(s.iSourceRef);
            if (s.iRefCmd == ESyncmlCmdAdd) {
                ds.HandleStatusAdd(id, s.iStatus);
                if (s.iStatus == 420) Notify(ESyncMsgServerFull, ds.iDataType, 0);
            } else if (s.iRefCmd == ESyncmlCmdReplace) {
                ds.HandleStatusMdf(id, s.iStatus);
            } else {
                ds.HandleStatusDel(id, s.iStatus);
            }
            return;
        }
        return;
    case ESyncmlCmdAlert:
        if (iState > EAuthenticated || s.iStatus == 508) return;
        if (s.iStatus == 200) Notify(ESyncMsgAlertAccepted, SelectDatabase(s.iSourceRef.iPtr, s.iSourceRef.iLen), 0);
        else if (iState == EAuthenticated) Fail(KErrAlertRefused);
        return;
    default:
        return;
    }
}

void BexilRemoteSync::RefuseSync() {
    BexilSyncmlStanza& s = iParser.Stanza();
    s.iStatus = 500;
    AnswerStatus(s);
    while (!s.iActions.IsEmpty()) {
        BexilSyncmlAction* a = s.iActions.Pop();
        AnswerAction(*a, 500);
        delete a;
    }
    Notify(ESyncMsgBatchApplied, iDatastoreCount > 0 ? iDatastores[0]->iDataType : 0, 0);
}

void BexilRemoteSync::HandleSyncStanzaStart() {
    BexilSyncmlStanza& s = iParser.Stanza();
    iStep = 3;
    iCurrent = 0;
    if (!iHeaderSeen) {
        Fail(BexilSyncmlParser::KErrSyncmlStructure);
        return;
    }
    int index = 0;
    if (iState < EWaitChanges || iState > EWaitLast || !SelectDatabase(s.iTarget.iPtr, s.iTarget.iLen, index)) {
        RefuseSync();
        return;
    }
    iCurrent = index;
    iState = EReceiving;
    s.iStatus = 200;
    AnswerStatus(s);
    BexilSyncmlDbCtrl& ds = *iDatastores[index];
    if (s.HasNumberOfChanges()) {
        ds.iAnnounced = s.iNumberOfChanges;
        Notify(ESyncMsgServerChanges, ds.iDataType, s.iNumberOfChanges);
        SetProgressPercent();
    }
    if (iObject.iDone > 0 && !s.iActions.IsEmpty()) ContinuePending();
    if (!iError) HandleSyncStanzaNext();
}

void BexilRemoteSync::ContinuePending() {
    BexilSyncmlStanza& s = iParser.Stanza();
    BexilSyncmlAction& first = *s.iActions.Head();
    const int merged = iObject.Merger(first);
    if (merged < 0) {
        Fail(merged);
        return;
    }
    const bool alone = s.iActions.Count() == 1;
    int code = 0;
    if (merged == 0) {
        // Not the object in transfer: that one is given up.
        if (!iRefusingObject) {
            BexilSyncmlAction pending(iObject);
            AnswerAction(pending, 500);
            AnswerAlert(223);
        }
        iObject.Zero();
        iRefusingObject = false;
        return;
    }
    if (iRefusingObject) {
        code = 413;
        if (!first.MoreData() || !alone) {
            iObject.Zero();
            iRefusingObject = false;
        }
    } else if (first.MoreData()) {
        code = alone ? 213 : 424;
        if (!alone) iObject.Zero();
    } else if (iObject.iDone == iObject.iSize) {
        // Complete: the last piece carries the whole object and is applied with the batch.
        first.iData = View(iObject.iData);
        iObject.iDone = 0;
        return;
    } else {
        code = 424;
        iObject.Zero();
    }
    AnswerAction(first, code);
    delete s.iActions.Pop();
}

void BexilRemoteSync::TakePiece(BexilSyncmlAction& a) {
    int code = 213;
    if (a.iSize <= 0 || a.iData.iLen > a.iSize) {
        code = 424;
    } else if (a.iSize > iMaxObjectSize) {
        // Never assembled: its later pieces are answered the same way.
        code = 413;
        iObject.Zero();
        Keep(iObject.iSourceId.Copy(a.iSourceId.iPtr, a.iSourceId.iLen));
        Keep(iObject.iTargetId.Copy(a.iTargetId.iPtr, a.iTargetId.iLen));
        iObject.iCommand = a.iCommand;
        iObject.iDone = a.iData.iLen > 0 ? a.iData.iLen : 1;
        iRefusingObject = true;
    } else {
        iRefusingObject = false;
        Keep(iObject.MergerInit(a));
    }
    AnswerAction(a, code);
}

void BexilRemoteSync::AnswerBatch(BexilSyncmlDbCtrl& ds, BexilSyncmlActionVector& batch, bool maps) {
    for (int i = 0; i < batch.Count() && !iError; ++i) {
        BexilSyncmlAction& a = *batch[i];
        if (maps) {
            if (a.iFlags & BexilSyncmlAction::EFlagConverted) a.iCommand = ESyncmlCmdReplace;
            a.iTargetId = View(iNewIds[i]);
        }
        AnswerAction(a, iResults[i]);
        if (maps && iResults[i] == 201) AnswerMap(ds, a);
    }
    SetProgressPercent();
    Notify(ESyncMsgBatchApplied, ds.iDataType, batch.Count());
}

void BexilRemoteSync::HandleSyncStanzaNext() {
    BexilSyncmlStanza& s = iParser.Stanza();
    BexilSyncmlDbCtrl& ds = *iDatastores[iCurrent];
    iAdds.Destroy();
    iReplaces.Destroy();
    iDeletes.Destroy();
    while (!iError && !s.iActions.IsEmpty() && !s.iActions.Head()->MoreData()) {
        BexilSyncmlAction* a = s.iActions.Pop();
        BexilSyncmlActionVector* into = nullptr;
        switch (a->iCommand) {
        case ESyncmlCmdAdd: into = &iAdds; break;
        case ESyncmlCmdDelete: into = &iDeletes; break;
        case ESyncmlCmdReplace:
            into = &iReplaces;
            if (a->iSourceId.iLen > 0 && !ds.IsExistObject(View(a->iTargetId))) {
                // The object is gone here: it comes back as an Add.
                ds.Map().DeleteItem(a->iTargetId.iPtr, a->iTargetId.iLen);
                a->iTargetId = BexilWxStr();
                a->iFlags |= BexilSyncmlAction::EFlagConverted;
                into = &iAdds;
            }
            break;
        default:
            break;
        }
        if (!into) {
            delete a;
            Fail(KErrBadSync);
        } else if (into->PushBack(a)) {
            delete a;
            Fail(-4);
        }
    }
    if (!iError && iAdds.Count() > 0) {
        Keep(ds.DoAddObject(iAdds, iNewIds, iChecksums, iResults));
        if (!iError) AnswerBatch(ds, iAdds, true);
    }
    if (!iError && iReplaces.Count() > 0) {
        Keep(ds.DoMdfObject(iReplaces, iChecksums, iResults));
        if (!iError) AnswerBatch(ds, iReplaces, false);
    }
    if (!iError && iDeletes.Count() > 0) {
        Keep(ds.DoDelObject(iDeletes, iResults));
        if (!iError) AnswerBatch(ds, iDeletes, false);
    }
    if (!iError && !s.iActions.IsEmpty()) {
        BexilSyncmlAction* a = s.iActions.Pop();
        if (!s.iActions.IsEmpty()) {
            // A piece that is not last in its Sync cannot be continued.
            AnswerAction(*a, 500);
            AnswerAlert(223);
        } else {
            TakePiece(*a);
        }
        delete a;
    }
    if (iError) {
        iState = EFailed;
        iStep = 3;
        return;
    }
    iStep = s.iActions.IsEmpty() ? 3 : 2;
}
