// Voice media datagrams of the request engine: the accept signals, audio frames alone or
// combined, pings, and reading what the data server sends.
#include <string>
#include <vector>

#include "Classes/Kernel/ImProtocol/PlennVoip/AckCall.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/AudioData.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/AudioPacket.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/AudioSeqCounter.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/CombineAudio.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/Ping.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/VoipPacket.h"
#include "Classes/Kernel/ImProtocol/ZrBareCodec.h"
#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"
#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/ImProtocol/ZrResultEnvironment.h"

namespace {

constexpr uint8_t kKindAudio = 13;
constexpr uint8_t kKindCombinedAudio = 14;
constexpr uint8_t kKindPing = 100;
constexpr int32_t kAckCall = 5;
constexpr int32_t kAudioData = 10;
constexpr size_t kLengthField = 4;

// The struct behind its length field (and kind byte, when there is one), the length counting
// the whole datagram.
pf::Data datagram(const marsk::KirazStructBase& body, int kind) {
    pf::Data out(kind < 0 ? kLengthField : kLengthField + 1);
    if (kind >= 0) out[kLengthField] = static_cast<uint8_t>(kind);
    ZrBareCodec::encode(body, out);
    const auto length = static_cast<uint32_t>(out.size());
    for (size_t i = 0; i < kLengthField; ++i) out[i] = static_cast<uint8_t>(length >> (8 * (3 - i)));
    return out;
}

}  // namespace

pf::Data ZrProtocolEngine::packVoipUdp(const pf::Value& arg) {
    PLENNVoip::VoipPacket packet;
    packVoipPackToVoipObj(arg, packet);
    return datagram(packet, -1);
}

pf::Data ZrProtocolEngine::packAcceptCallCallkeyIsWifi(const std::string& number, const std::string& callKey,
                                                        bool isWifi) {
    return packVoipUdp(pf::Dict{{"kArgKey_VoipCmd", "kArgValue_VoipAcceptCall"},
                                {"kArgKey_PhoneNum", number},
                                {"kArgkey_CallKey", callKey},
                                {"kArgkey_IsWifi", isWifi}});
}

pf::Data ZrProtocolEngine::packAcceptCallV2MasterIpTimeIsWifi(const std::string& number, int64_t masterIp,
                                                               int64_t time, bool isWifi) {
    return packVoipUdp(pf::Dict{{"kArgKey_VoipCmd", "kArgValue_VoipAcceptCallV2"},
                                {"kArgKey_PhoneNum", number},
                                {"kArgkey_MasterIp", masterIp},
                                {"kArgkey_AcceptTime", time},
                                {"kArgkey_IsWifi", isWifi}});
}

pf::Data ZrProtocolEngine::packPingWithTimestamp(int64_t millis) {
    PLENNVoip::Ping ping;
    ping.timestamp = millis;
    return datagram(ping, kKindPing);
}

pf::Data ZrProtocolEngine::packVoipAudioDataPhoneNumberCallkey(const pf::Data& frame, const std::string& number,
                                                                const std::string& /*callKey*/) {
    PLENNVoip::AudioPacket packet;
    packet.fromUuid = pack_->uin();
    packet.toUuid = pack_->mobileToUuid(number);
    packet.data = frame;
    packet.seq = audioSeq_->next();
    return datagram(packet, kKindAudio);
}

pf::Data ZrProtocolEngine::packCombineVoipAudioDataPhoneNumberCallkey(const std::vector<pf::Data>& frames,
                                                                       const std::string& number,
                                                                       const std::string& /*callKey*/) {
    PLENNVoip::CombineAudio combined;
    combined.frames = frames;
    PLENNVoip::AudioPacket packet;
    packet.fromUuid = pack_->uin();
    packet.toUuid = pack_->mobileToUuid(number);
    combined.encode(packet.data);
    packet.seq = audioSeq_->next();
    return datagram(packet, kKindCombinedAudio);
}

void ZrProtocolEngine::setAudioSeqNo(uint32_t next) { audioSeq_ = std::make_unique<PLENNVoip::AudioSeqCounter>(next); }

void ZrProtocolEngine::unpackVoipUDPPacket(const pf::Data& bytes, const std::string& fromHost, uint16_t fromPort,
                                           const std::string& serverHost, uint16_t serverPort) {
    if (serverHost.empty() || fromHost != serverHost || fromPort != serverPort) return;
    if (bytes.size() <= kLengthField) return;
    uint32_t length = 0;
    for (size_t i = 0; i < kLengthField; ++i) length = length << 8 | bytes[i];
    if (length <= kLengthField || length > bytes.size()) return;
    const uint8_t* body = bytes.data() + kLengthField + 1;
    const size_t bodyLength = length - kLengthField - 1;
    const auto known = [this](int64_t uuid, pf::Dict& args) {
        if (const auto mobile = result_->uuidToMobile(uuid)) args["kCallbackArg_FromPhoneNo"] = *mobile;
    };

    switch (bytes[kLengthField]) {
    case kKindPing: {
        PLENNVoip::Ping ping;
        if (ZrBodyDecoder::read(body, bodyLength, ping) != ZrDecodeStatus::Ok) return;
        postVoipNotice("kNotifyKey_Ping", pf::Dict{{"timestamp", ping.timestamp}});
        return;
    }
    case kKindAudio: {
        PLENNVoip::AudioPacket packet;
        if (ZrBodyDecoder::read(body, bodyLength, packet) != ZrDecodeStatus::Ok) return;
        pf::Dict args{{"kCallbackArg_AudioRealData", std::move(packet.data)}, {"kCallbackArg_AudioSeqNum", packet.seq}};
        known(packet.fromUuid, args);
        postVoipNotice("kNotifyKey_AudioData", std::move(args));
        return;
    }
    case kKindCombinedAudio: {
        PLENNVoip::AudioPacket packet;
        PLENNVoip::CombineAudio combined;
        if (ZrBodyDecoder::read(body, bodyLength, packet) != ZrDecodeStatus::Ok ||
            ZrBodyDecoder::read(packet.data, combined) != ZrDecodeStatus::Ok)
            return;
        pf::Array frames;
        frames.reserve(combined.frames.size());
        for (auto& frame : combined.frames) frames.emplace_back(std::move(frame));
        pf::Dict args{{"kCallbackArg_CombineAudioRealData", std::move(frames)},
                      {"kCallbackArg_AudioSeqNum", packet.seq}};
        known(packet.fromUuid, args);
        postVoipNotice("kNotifyKey_CombineAudioData", std::move(args));
        return;
    }
    default: break;
    }

    PLENNVoip::VoipPacket packet;
    if (ZrBodyDecoder::read(bytes.data() + kLengthField, length - kLengthField, packet) != ZrDecodeStatus::Ok) return;
    pf::Dict args{{"kCallbackArg_CurrTime", packet.time}, {"kCallbackArg_SeqNo", packet.seq}};
    if (packet.subCmd == kAckCall) {
        PLENNVoip::AckCall ack;
        if (ZrBodyDecoder::read(packet.payload, ack) != ZrDecodeStatus::Ok) return;
        known(ack.fromUuid, args);
        args["kCallbackArg_CallKey"] = ack.callKey;
        args["kCallbackArg_Session"] = ack.session;
        args["kCallbackArg_NeedDoubleSend"] = ack.needDoubleSend != 0;
        args["kCallbackArg_MaxCombineDataSize"] = ack.maxCombineDataSize;
        postVoipNotice("kNotifyKey_AckCall", std::move(args));
    } else if (packet.subCmd == kAudioData) {
        PLENNVoip::AudioData audio;
        if (ZrBodyDecoder::read(packet.payload, audio) != ZrDecodeStatus::Ok) return;
        args["kCallbackArg_FromPhoneNo"] = result_->fromIntToNorStr(packet.self.tel);
        args["kCallbackArg_AudioRealData"] = std::move(audio.data);
        postVoipNotice("kNotifyKey_AudioData", std::move(args));
    }
}
