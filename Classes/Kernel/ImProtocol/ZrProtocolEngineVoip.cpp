// Voice-call signals of the request engine: building voice packets, and announcing the ones
// pushed over the messaging link and the incoming-call push.
#include <string>
#include <vector>

#include "Classes/Common/BaseLib/Base64Decode.h"
#include "Classes/Kernel/ImProtocol/Plenn/SondePush.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/RespCall.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/VoipPacket.h"
#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/ImProtocol/ZrRequestPacker.h"
#include "Classes/Kernel/ImProtocol/ZrResultEnvironment.h"
#include "Platform/Core/NotificationCenter.h"

namespace {

enum VoipCmd : int32_t {
    kRespCall = 2,
    kRefuseCall = 3,
    kStopCall = 6,
    kCancelCall = 7,
    kMissCall = 8,
};

// Network type codes key the hosts as decimal text of their 8-bit value.
std::string hostKey(int64_t code) { return std::to_string(static_cast<int8_t>(code)); }

}  // namespace

void ZrProtocolEngine::packVoipPackToVoipObj(const pf::Value& arg, PLENNVoip::VoipPacket& packet) {
    packer_->packVoipPackToVoipObj(arg, packet);
}

int32_t ZrProtocolEngine::voip_seqNo() const { return packer_->voip_seqNo(); }

void ZrProtocolEngine::doVoipPacket(const PLENNVoip::VoipPacket& packet) {
    pf::Dict args{{"kCallbackArg_CurrTime", packet.time},
                  {"kCallbackArg_SeqNo", packet.seq},
                  {"kCallbackArg_FromPhoneNo", result_->fromIntToNorStr(packet.self.tel)}};
    updateUuid(packet.self);
    const char* name = nullptr;
    switch (packet.subCmd) {
    case kRespCall:
        if (!doVoipRespCallOutputArgs(packet.payload, args)) return;
        name = "kNotifyKey_RespCall";
        break;
    case kRefuseCall: name = "kNotifyKey_RefuseCall"; break;
    case kStopCall: name = "kNotifyKey_StopCall"; break;
    case kCancelCall: name = "kNotifyKey_CancelCall"; break;
    case kMissCall: name = "kNotifyKey_MissCall"; break;
    default: return;
    }
    postVoipNotice(name, std::move(args));
}

bool ZrProtocolEngine::doVoipRespCallOutputArgs(const pf::Data& payload, pf::Dict& args) {
    PLENNVoip::RespCall resp;
    if (ZrBodyDecoder::read(payload, resp) != ZrDecodeStatus::Ok) return false;
    pf::Dict hosts;
    // A later entry of the same network type replaces an earlier one.
    for (const auto& host : resp.hosts) hosts[hostKey(host.netKind)] = host.ip;
    args["kCallbackArg_CallKey"] = resp.callKey;
    args["kCallbackArg_DataSrvPort"] = resp.dataSrvPort;
    args["kCallbackArg_DataSrvHosts"] = std::move(hosts);
    args["kCallbackArg_WaitTime"] = resp.waitTime;
    args["kCallbackArg_IsOffLine"] = static_cast<uint8_t>(resp.isOffline) != 0;
    return true;
}

void ZrProtocolEngine::processSondePushPayload(const std::string& payload) {
    const int length = static_cast<int>(payload.size());
    std::vector<uint8_t> bytes(static_cast<size_t>(Base64DecodeSize(length)));
    int written = static_cast<int>(bytes.size());
    if (!Base64Decode(payload.data(), length, bytes.data(), &written) || written <= 0) return;
    PLENN::SondePush push;
    if (ZrBodyDecoder::read(bytes.data(), static_cast<size_t>(written), push) != ZrDecodeStatus::Ok) return;
    const std::string caller = std::to_string(push.callerNumber);
    PLENN::IdInfo id;
    id.uuid = push.callerUuid;
    id.tel = caller;
    updateUuid(id);
    pushRespCallPhoneNumber_ = caller;
    pushRespCallTime_ = push.callTime;
    pf::Dict args{{"kCallbackArg_CurrTime", push.callTime},
                  {"kCallbackArg_FromPhoneNo", caller},
                  {"kCallbackArg_DataSrvPort", push.dataSrvPort},
                  {"kCallbackArg_MasterIp", push.masterIp},
                  {"kCallbackArg_DataSrvHosts",
                   pf::Dict{{hostKey(2), push.dataSrvIp2}, {hostKey(0), push.dataSrvIp0}, {hostKey(1), push.dataSrvIp1}}},
                  {"kCallbackArg_WaitTime", push.waitTime}};
    postVoipNotice("kNotifyKey_RespCall", std::move(args));
}

void ZrProtocolEngine::postVoipNotice(const char* name, pf::Dict args) {
    pf::Dict info = args;
    pf::NotificationCenter::defaultCenter().postNotification(name, pf::Value(std::move(args)), std::move(info));
}
