// Session entry points of the request engine: the extra push payload, the messaging switch
// and the stored server lists.
#include <vector>

#include "Classes/Common/BaseLib/Base64Decode.h"
#include "Classes/Common/BaseLib/KirazException.h"
#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Kernel/ImProtocol/ZrConfigUpdate.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"

namespace {
constexpr int32_t kSubscribeKind = 2;
}  // namespace

void ZrProtocolEngine::processExPushPayload(const std::string& payload) {
    const int length = static_cast<int>(payload.size());
    std::vector<uint8_t> bytes(static_cast<size_t>(Base64DecodeSize(length)));
    int written = static_cast<int>(bytes.size());
    if (!Base64Decode(payload.data(), length, bytes.data(), &written) || written <= 0) return;
    int32_t kind = 0;
    try {
        marsk::KirazInputStream reader(bytes.data(), static_cast<size_t>(written));
        reader.read(kind, 0, true);
    } catch (const marsk::KirazDecodeException&) {
        return;  // not the payload's structure
    }
    if (kind == kSubscribeKind) pf::NotificationCenter::defaultCenter().postNotification("kNotifyKey_Subscribe");
}

void ZrProtocolEngine::openPlennSwitch() {
    const ZrEngineEnvironment session;
    if (session.switchOn(ZrEngineEnvironment::kMessagingSwitch)) return;
    session.setSwitch(true, ZrEngineEnvironment::kMessagingSwitch);
    pf::NotificationCenter::defaultCenter().postNotification("kPlennSetting", pf::Value(1));
}

void ZrProtocolEngine::upDateServerListKey(const std::vector<PLENN::ServerAddr>& list, const std::string& key) {
    pf::Array texts = ZrConfigUpdate::serverTexts(list);
    if (texts.empty()) return;
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(key, std::move(texts));
    defaults.synchronize();
}
