// Frames of the older protocol: building them around an enciphered request, the hello, the
// dispatch of replies and pushes to their facade keys, and the number forms.
#include <algorithm>
#include <array>
#include <string_view>

#include "Classes/Common/BaseLib/KirazException.h"
#include "Classes/Kernel/ImProtocol/CIMEngine.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Cmd.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MidCodec.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldFrame.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldRequestBuilder.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldResponseReader.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqHello.h"
#include "Classes/Kernel/ImProtocol/ZrEncodeType.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrFrameCipher.h"
#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Platform/Graphics/Image.h"

namespace {

// The replies and pushes handed to a facade key, by name; every other name is dropped.
constexpr std::array<std::string_view, 14> kRoutedNames = {
    "VerifyCode",    "RespRefreshVerifyCode", "KeyError",         "RespReported", "RespCheckVerifyCode",
    "RespSetInfo",   "RespUpLoadFile",        "RespDownLoadFile", "RespGetInfo",  "RespGetOffLineMsg",
    "RespGetBatchInfo", "RespAddFriend",      "RespDelFriend",    "RespGetFriend",
};

bool routed(const std::string& name) {
    return std::find(kRoutedNames.begin(), kRoutedNames.end(), name) != kRoutedNames.end();
}

// A verify picture counts only when it decodes; without one the dictionary is empty.
void keepDecodablePicture(pf::Value& value) {
    if (!value.isDict() || !value["image"].isData()) return;
    if (!pf::gfx::Image::imageWithData(value["image"].asData())) value = pf::Dict{};
}

}  // namespace

std::optional<pf::Data> ZrProtocolEngine::encodePackEncodeTypeCmdCode(const pf::Data& packet, int32_t encodeType,
                                                                      int32_t cmdCode) {
    const auto sealed = ZrFrameCipher::encryptPack(packet, encodeType, *pack_);
    if (!sealed) return std::nullopt;
    return ImProtocol::BuildOldFrame(ImProtocol::Context::Instance(), static_cast<uint32_t>(pack_->uin()),
                                     static_cast<int8_t>(encodeType), sealed->data(), sealed->size(), cmdCode);
}

int32_t ZrProtocolEngine::sendHello() {
    auto& context = ImProtocol::Context::Instance();
    const auto frame = encodePackEncodeTypeCmdCode(ImProtocol::OldRequestBuilder::reqHello(context),
                                                   ImProtocol::ReqHello::kEncType, ImProtocol::ReqHello::kCmd);
    if (frame) sendOldFrame(*frame, ImProtocol::ReqHello::kPriority);
    return context.oldSeq - 1;
}

void ZrProtocolEngine::sendOldFrame(const pf::Data& frame, int32_t priority) {
    // Older frames go without a command name.
    if (sink_)
        sink_(frame, "", priority, 0);
    else
        CIMEngine::GetInstance().SendDrolvBufferCmdWithPriority(frame, "", priority);
}

void ZrProtocolEngine::didRecvOldDrolvBuffer(const uint8_t* buffer, int32_t length) {
    if (length < 1 || !buffer) return;
    try {
        const ImProtocol::OldPacket packet = ImProtocol::ReadOldFrame(buffer, static_cast<size_t>(length));
        // Plain bodies are never taken.
        if (packet.encType != ZrEncodeTypeDefault && packet.encType != ZrEncodeTypeAccount) return;
        const auto body = ZrFrameCipher::decryptBuf(packet.body, packet.encType, *pack_);
        if (!body || !routed(ImProtocol::OldFunctionName(packet.cmd))) return;
        auto response = ImProtocol::OldResponseReader::read(packet.cmd, *body, packet.seq);
        if (!response) return;
        if (packet.cmd == ImProtocol::CMD_VerifyCode || packet.cmd == ImProtocol::CMD_RespRefreshVerifyCode)
            keepDecodablePicture(response->value);
        if (packet.cmd == ImProtocol::CMD_RespGetInfo) {
            response->value = oldInfoCardOf(response->value);
        }
        if (response->withSeqNumber)
            respEngine_.invokeFunctionForKeyWithSeqNum(response->key, response->value, packet.seq);
        else
            respEngine_.invokeFunctionForKey(response->key, response->value);
    } catch (const marsk::KirazDecodeException&) {
        // An unreadable packet or body is dropped; the link stays up.
    }
}

std::string ZrProtocolEngine::fromNorToIntStr(const std::string& national) {
    return std::to_string(ImProtocol::PhoneToMid(pf::Value(national).toInt()));
}

std::string ZrProtocolEngine::fromIntToNorStr(const std::string& international) {
    return std::to_string(ImProtocol::MidToPhone(pf::Value(international).toInt()));
}
