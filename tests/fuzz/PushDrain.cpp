// Arbitrary bytes through the drain of pushed messages into the message manager. The first
// byte picks the way in: 0 the rest is one cached entry as the cache file holds it, 1 the rest
// is the body of a pushed message under the account key. Each input is drained at once; what
// the manager stores goes to a folder of its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/Frame.h"
#include "Classes/Kernel/ImProtocol/ZrFrameCipher.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMsgManager.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/Singletons.h"
#include "tests/fuzz/support/FixedEnvironment.h"
#include "tests/fuzz/support/FuzzHome.h"

namespace {

const FixedKeys kKeys(5, "13800138000");
const FixedSession kSession;

ZrProtocolEngine& engine() {
    static ZrProtocolEngine* e = [] {
        useTemporaryHome();
        ZrDataCenter::initData();
        ZrDataCenter::GetInstance().setUin(std::string("5"));
        ZrDataCenter::GetInstance().setMobile(std::string("13800138000"));
        auto& made = ZrProtocolEngine::GetInstance();
        made.setEnvironments(&kKeys, &kSession);
        made.setFrameSink([](const pf::Data&, const std::string&, int32_t, int32_t) {});
        ZrMsgManager::initMng();
        // The shared instances go before the run loop their timers are in.
        std::atexit([] { pf::Singletons::reset(); });
        return &made;
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    ZrProtocolEngine& e = engine();
    const pf::Data rest(data + 1, data + size);
    pf::Data entry;
    if (data[0] % 2 == 0) {
        entry = rest;
    } else {
        PLENN::Frame frame;
        frame.uin = 5;
        frame.cmd = PLENN::CMD_SCPushMsg;
        frame.encryptType = 2;
        frame.body = ZrFrameCipher::encryptPack(rest, 2, kKeys).value_or(pf::Data());
        frame.encode(entry);
    }
    // In through the cache file, as a run that ended with it waiting.
    const auto path = NvFileManager::fileForMessageCache();
    if (!path) return 0;
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
    pf::PropertyList::writeFile(*path, pf::Value(pf::Array{pf::Value(entry)}), pf::PropertyList::Format::Binary);
    e.loadReceiveMsgCache();
    e.receiveMsgTimerFireHandler();
    if (e.receiveMsgCacheCount() != 0) __builtin_trap();
    return 0;
}
