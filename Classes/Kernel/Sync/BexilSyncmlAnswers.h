#pragma once
// The session's answers to the server's commands (Statuses, Maps, Alerts 223), written into the
// out package while they fit under the server's message size. What does not fit waits here,
// with copies of its texts and the MsgRef of the message it answers, and goes out at the head of
// the next messages; once one answer waits, every later one waits behind it, so none is
// reordered. Each answer gets its CmdID when it is written.
#include <cstdint>
#include <deque>

#include "Classes/Common/BaseLib/BexilStr.h"
#include "Classes/Common/BaseLib/BexilWxStr.h"

class BexilSyncmlAction;
class BexilSyncmlDbCtrl;
class BexilSyncmlEncode;
class BexilSyncmlInfo;
class BexilSyncmlStanza;

class BexilSyncmlAnswers {
public:
    // Each writes its answer when it fits within limit bytes of out package, else keeps it;
    // 0, or -4 when memory runs out.
    int PutStatus(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit, const BexilSyncmlStanza& command);
    int PutActionStatus(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit, const BexilSyncmlAction& action,
                        int code);
    int PutMap(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit, const BexilSyncmlDbCtrl& datastore,
               const BexilSyncmlAction& action);
    int PutAlert(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit, int code);
    // Writes waiting answers in order while they fit; called right after a message's header.
    // 0, an encoder error, or 1 when the first of them does not fit even there.
    int Flush(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit);
    bool IsEmpty() const { return iWaiting.empty(); }
    void Clear() { iWaiting.clear(); }

private:
    enum EKind { EStatus, EActionStatus, EMap, EAlert };
    // One answer as views: into the reply while it is held, or into a waiting copy.
    struct Answer {
        EKind kind = EStatus;
        int command = 0;
        int code = 0;
        BexilWxStr cmdId, source, target;
        const BexilSyncmlDbCtrl* datastore = nullptr;
    };
    struct Waiting {
        Answer answer;
        BexilStr8 msgRef, cmdId, source, target;
    };
    enum { EWritten = 0, EFull = 1 };

    int Put(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit, const Answer& answer);
    // EWritten, EFull (nothing written) or an encoder error.
    static int Write(BexilSyncmlEncode& encode, BexilSyncmlInfo& info, int limit, const Answer& answer);

    std::deque<Waiting> iWaiting;
};
