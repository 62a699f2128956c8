// Reads arbitrary bytes as a received new-protocol payload and as a picture-channel answer,
// under a fixed key so that enciphered heads and bodies are reached too; then as the plain body
// of every answer the client handles, turned into its result, and as a pushed message.
#include <cstddef>
#include <cstdint>

#include "Classes/Kernel/ImProtocol/ZrPushMsgReader.h"
#include "Classes/Kernel/ImProtocol/ZrResponseDispatch.h"
#include "Classes/Kernel/ImProtocol/ZrResponseResults.h"
#include "Classes/Kernel/ImProtocol/ZrResponseReader.h"
#include "tests/fuzz/support/FixedEnvironment.h"

namespace {

// Knows the even accounts, and an own number no peer has.
class VariedSession : public FixedSession {
public:
    std::optional<std::string> uuidToMobile(int64_t uuid) const override {
        if (uuid % 2) return std::nullopt;
        return std::to_string(uuid);
    }
    std::optional<std::string> ownMobile() const override { return std::string("1"); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    const FixedKeys env(0, std::nullopt);
    const ZrReceivedFrame r = ZrResponseReader::readNewDrolvBuffer(data, static_cast<int64_t>(size), env);
    // Only a refusal carries an error, and every refusal carries one.
    if ((r.action == ZrFrameAction::Refuse) != r.error.has_value()) __builtin_trap();
    if (r.action != ZrFrameAction::Drop && r.status != ZrDecodeStatus::Ok) __builtin_trap();
    ZrResponseReader::unpackBigPicResp(data, size, env);

    const VariedSession session;
    const ZrResponseResults results(env, session);
    PLENN::Frame frame;
    frame.body.assign(data, data + size);
    for (int32_t cmd = 1001; cmd <= 1058; ++cmd) {
        if (ZrResponseDispatch::classify(cmd) != ZrDispatchClass::Decoded) continue;
        frame.cmd = cmd;
        const ZrResponseResult result = results.resultFor(frame);
        // A body that did not read delivers nothing.
        if (result.status != ZrDecodeStatus::Ok && (result.delivery != ZrDelivery::None || !result.value.isNull()))
            __builtin_trap();
    }
    const ZrPushedMessage pushed = ZrPushMsgReader(env, session).receiveMsgHandler(frame);
    if (pushed.status != ZrDecodeStatus::Ok && (pushed.delivered || !pushed.notification.empty())) __builtin_trap();
    return 0;
}
