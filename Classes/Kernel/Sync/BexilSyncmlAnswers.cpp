#include "Classes/Kernel/Sync/BexilSyncmlAnswers.h"

#include <new>

#include "Classes/Kernel/Sync/BexilSyncmlAction.h"
#include "Classes/Kernel/Sync/BexilSyncmlEncode.h"
#include "Classes/Kernel/Sync/BexilSyncmlInfo.h"
#include "Classes/Kernel/Sync/BexilSyncmlStanza.h"

namespace {

BexilWxStr View(const BexilStr8& s) { return BexilWxStr{s.Ptr(), s.Length()}; }

}  // namespace

int BexilSyncmlAnswers::PutStatus(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit,
                                  const BexilSyncmlStanza& command) {
    Answer a;
    a.kind = EStatus;
    a.command = command.iCmdType;
    a.code = command.iStatus;
    a.cmdId = command.iCmdId;
    a.source = command.iSource;
    a.target = command.iTarget;
    return Put(encode, info, limit, a);
}

int BexilSyncmlAnswers::PutActionStatus(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit,
                                        const BexilSyncmlAction& action, int code) {
    Answer a;
    a.kind = EActionStatus;
    a.command = action.iCommand;
    a.code = code;
    a.cmdId = action.iCmdId;
    a.source = action.iSourceId;
    a.target = action.iTargetId;
    return Put(encode, info, limit, a);
}

int BexilSyncmlAnswers::PutMap(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit,
                               const BexilSyncmlDbCtrl& datastore, const BexilSyncmlAction& action) {
    Answer a;
    a.kind = EMap;
    a.source = action.iSourceId;
    a.target = action.iTargetId;
    a.datastore = &datastore;
    return Put(encode, info, limit, a);
}

int BexilSyncmlAnswers::PutAlert(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit, int code) {
    Answer a;
    a.kind = EAlert;
    a.code = code;
    return Put(encode, info, limit, a);
}

int BexilSyncmlAnswers::Put(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit, const Answer& answer) {
    if (iWaiting.empty()) {
        const int rc = Write(encode, info, limit, answer);
        if (rc != EFull) return rc;
    }
    Waiting* w;
    try {
        w = &iWaiting.emplace_back();
    } catch (const std::bad_alloc&) {
        return -4;
    }
    w->answer = answer;
    int rc = w->msgRef.Copy(info.iServerMsgId);
    if (!rc) rc = w->cmdId.Copy(answer.cmdId.iPtr, answer.cmdId.iLen);
    if (!rc) rc = w->source.Copy(answer.source.iPtr, answer.source.iLen);
    if (!rc) rc = w->target.Copy(answer.target.iPtr, answer.target.iLen);
    w->answer.cmdId = View(w->cmdId);
    w->answer.source = View(w->source);
    w->answer.target = View(w->target);
    return rc;
}

int BexilSyncmlAnswers::Flush(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit) {
    bool wrote = false;
    while (!iWaiting.empty()) {
        Waiting& w = iWaiting.front();
        // A waiting answer refers to the message it answers, not to the current one.
        BexilStr8::Swap(info.iServerMsgId, w.msgRef);
        const int rc = Write(encode, info, limit, w.answer);
        BexilStr8::Swap(info.iServerMsgId, w.msgRef);
        if (rc == EFull) return wrote ? 0 : EFull;
        if (rc) return rc;
        iWaiting.pop_front();
        wrote = true;
    }
    return 0;
}

int BexilSyncmlAnswers::Write(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit, const Answer& a) {
    const int length = encode.Text().Length();
    const int32_t cmdId = info.iCmdId;
    int rc;
    switch (a.kind) {
    case EStatus: {
        BexilSyncmlStanza command;
        command.iCmdType = a.command;
        command.iStatus = a.code;
        command.iCmdId = a.cmdId;
        command.iSource = a.source;
        command.iTarget = a.target;
        rc = encode.EncodeStatus(info, command);
        break;
    }
    case EActionStatus: case EMap: {
        BexilSyncmlAction action(a.command);
        action.iCmdId = a.cmdId;
        action.iSourceId = a.source;
        action.iTargetId = a.target;
        rc = a.kind == EMap ? encode.EncodeSyncObjectMap(info, *a.datastore, action)
                            : encode.EncodeSyncObjectStatus(info, action, a.code);
        break;
    }
    default:
        rc = encode.EncodeAlertCode(info, a.code);
        break;
    }
    if (rc) return rc;
    if (encode.Text().Length() <= limit) return EWritten;
    encode.Text().SetLength(length);
    info.iCmdId = cmdId;
    return EFull;
}
