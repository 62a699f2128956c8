// Arbitrary bytes through the request engine's two dispatchers to the callbacks that receive
// them. The first byte picks the way in: 0 a raw new-protocol payload, 1 a raw older payload,
// 2 a new-protocol answer (command from the second byte, refused when the third is odd) whose
// body is the rest under the account key, 3 an older reply (command from the second byte)
// whose body is the rest under the account key. Every subscriber and a waiting request
// check what they are handed: exactly one of result and error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldFrame.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/Frame.h"
#include "Classes/Kernel/ImProtocol/Plenn/Head.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrFrameCipher.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "tests/fuzz/support/FixedEnvironment.h"
#include "tests/fuzz/support/FuzzHome.h"

namespace {

class Checker : public pf::Object {
public:
    void on(const pf::Value& result, const pf::Error* error) {
        if (error && !result.isNull()) __builtin_trap();
    }
};

const FixedKeys kKeys(5, "13800138000");
const FixedSession kSession;
std::shared_ptr<Checker> gChecker;

ZrProtocolEngine& engine() {
    static ZrProtocolEngine* e = [] {
        useTemporaryHome();
        gChecker = std::make_shared<Checker>();
        // Made apart from the shared instance, so no connection is opened; kept to the end.
        static auto* kept = new std::shared_ptr<ZrProtocolEngine>(std::make_shared<ZrProtocolEngine>());
        auto& made = **kept;
        made.setEnvironments(&kKeys, &kSession);
        made.setFrameSink([](const pf::Data&, const std::string&, int32_t, int32_t) {});
        const pf::Callback check(gChecker, &Checker::on);
        for (int32_t cmd = 1001; cmd <= 1063; ++cmd)
            made.registerCallbackWithPushRespCMDWithSelectorWithTarget(PLENN::etos(static_cast<PLENN::Cmd>(cmd)), check);
        for (const char* key : {"VerifyCode", "RefreshVerifyCode", "KeyError", "RespReported", "CheckVerifyCode",
                                "BusinessCardSaveData", "ReqGetOffLineMsg", "ReqFriendBatchInfo", "ReqAddFriend",
                                "ReqDelFriend", "ReqGetFriend", "ReqUpLoadFile_7", "ReqDownLoadFile_7",
                                "BusinessCardLoadData_7"})
            ZrEngine::GetInstance().registerFunctionWithTargetSelectorKey(check, key);
        return &made;
    }();
    return *e;
}

pf::Data sealed(const uint8_t* data, size_t size) {
    return ZrFrameCipher::encryptPack(pf::Data(data, data + size), 2, kKeys).value_or(pf::Data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    ZrProtocolEngine& e = engine();
    const uint8_t mode = data[0] % 4;
    const uint8_t* rest = data + 1;
    const size_t length = size - 1;
    if (mode == 0) e.didRecvNewDrolvBuffer(rest, static_cast<int32_t>(length));
    if (mode == 1) e.didRecvOldDrolvBuffer(rest, static_cast<int32_t>(length));
    if (mode >= 2 && length < 2) return 0;
    if (mode == 2) {
        const int32_t cmd = 1001 + rest[0] % 63;
        // A request waits for this answer, so replies reach a callback too.
        ZrEngine::GetInstance().registerFunctionWithTargetSelectorKey(pf::Callback(gChecker, &Checker::on),
                                                                      ZrProtocolEngine::keyForReqCmdWithSeqNo(cmd, 7));
        PLENN::Head head;
        head.resultCode = rest[1] & 1;
        pf::Data headBytes;
        head.encode(headBytes);
        PLENN::Frame frame;
        frame.seqNo = 7;
        frame.cmd = cmd;
        frame.encryptType = 2;
        frame.head = sealed(headBytes.data(), headBytes.size());
        frame.body = sealed(rest + 2, length - 2);
        pf::Data payload;
        frame.encode(payload);
        e.didRecvNewDrolvBuffer(payload.data(), static_cast<int32_t>(payload.size()));
    }
    if (mode == 3) {
        const pf::Data body = sealed(rest + 1, length - 1);
        ImProtocol::Context context;
        context.oldSeq = 7;
        const pf::Data frame = ImProtocol::BuildOldFrame(context, 5, 2, body.data(), body.size(), rest[0] % 90);
        e.didRecvOldDrolvBuffer(frame.data() + 8, static_cast<int32_t>(frame.size() - 8));
    }
    return 0;
}
