// Arbitrary bytes as the answers the contact manager takes in when finding friends: the first
// byte picks the answer (0 recommended friends, 1 nearby users of a shake, 2 the card exchange,
// 3 a card dispatched to us), the second the head's result code, the rest is the body under the
// account key. The shake and the exchange are asked first, so their answers meet a waiting
// request, and each answer goes through the engine's reading into the manager's handler.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/Frame.h"
#include "Classes/Kernel/ImProtocol/Plenn/Head.h"
#include "Classes/Kernel/ImProtocol/ZrFrameCipher.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Platform/Core/Singletons.h"
#include "tests/fuzz/support/FixedEnvironment.h"
#include "tests/fuzz/support/FuzzHome.h"

namespace {

constexpr const char* kOwn = "13800138000";
const FixedKeys kKeys(5, kOwn);
const FixedSession kSession;
int32_t gLastSeq = 0;

ZrContactManager& contacts() {
    static ZrContactManager* made = [] {
        useTemporaryHome();
        ZrDataCenter::initData();
        ZrDataCenter::GetInstance().setUin(std::string("5"));
        ZrDataCenter::GetInstance().setMobile(std::string(kOwn));
        NvFileManager::initUserDir();
        auto& engine = ZrProtocolEngine::GetInstance();
        engine.setEnvironments(&kKeys, &kSession);
        engine.setFrameSink([](const pf::Data& frame, const std::string&, int32_t, int32_t) {
            PLENN::Frame sent;
            try {
                sent.decode(frame.data(), frame.size());
                gLastSeq = sent.seqNo;
            } catch (...) {
                std::abort();  // our own frames always read
            }
        });
        auto* m = &ZrContactManager::GetInstance();
        auto self = std::make_shared<BusinessCardDTO>();
        self->setMobile(kOwn);
        self->setNickname("Me");
        m->addSelfWithMobile(self, kOwn);
        // The shared instances go before the run loop their timers are in.
        std::atexit([] { pf::Singletons::reset(); });
        return m;
    }();
    return *made;
}

pf::Data sealed(const uint8_t* data, size_t size) {
    return ZrFrameCipher::encryptPack(pf::Data(data, data + size), 2, kKeys).value_or(pf::Data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > (1u << 16)) return 0;
    ZrContactManager& m = contacts();
    int32_t cmd = PLENN::CMD_SCGetRecommendRet;
    int32_t seq = 0;
    switch (data[0] % 4) {
        case 1:
            m.reqBumpFriends(pf::Value(pf::Dict{}));
            cmd = PLENN::CMD_SCGetNearbyFriends;
            seq = gLastSeq;
            break;
        case 2:
            m.reqSendMyCardToBumpFriends(pf::Value(pf::Array{pf::Value("13900139000")}));
            cmd = PLENN::CMD_SCExChangeBusinessCards;
            seq = gLastSeq;
            break;
        case 3:
            m.reqBumpFriends(pf::Value(pf::Dict{}));  // the dispatched card is heard while shaking
            cmd = PLENN::CMD_SCDispatchBusinessCard;
            break;
        default: break;
    }
    PLENN::Head head;
    head.resultCode = data[1] % 3 == 0 ? 1 : 0;
    pf::Data headBytes;
    head.encode(headBytes);
    PLENN::Frame frame;
    frame.uin = 5;
    frame.seqNo = seq;
    frame.cmd = cmd;
    frame.encryptType = 2;
    frame.head = sealed(headBytes.data(), headBytes.size());
    frame.body = sealed(data + 2, size - 2);
    pf::Data payload;
    frame.encode(payload);
    ZrProtocolEngine::GetInstance().didRecvNewDrolvBuffer(payload.data(), static_cast<int32_t>(payload.size()));
    return 0;
}
