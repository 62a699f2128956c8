#pragma once
// The request engine's datagram packers as the media connector's codec: every call goes to
// the engine, which keeps the one audio sequence of the process.
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Kernel/Voip/VoipDatagramCodec.h"

class ZrProtocolEngine;

class ZrVoipDatagramCodec : public VoipDatagramCodec {
public:
    explicit ZrVoipDatagramCodec(ZrProtocolEngine& engine);

    pf::Data packAcceptCall(const std::string& number, const std::string& callKey, bool isWifi) override;
    pf::Data packAcceptCallV2(const std::string& number, int64_t masterIp, int64_t time, bool isWifi) override;
    pf::Data packVoipAudioData(const pf::Data& payload, const std::string& number, const std::string& callKey) override;
    pf::Data packCombineVoipAudioData(const std::vector<pf::Data>& payloads, const std::string& number,
                                      const std::string& callKey) override;
    pf::Data packPingWithTimestamp(int64_t millis) override;
    void unpackVoipUDPPacket(const pf::Data& datagram, const std::string& fromHost, uint16_t fromPort,
                             const std::string& serverHost, uint16_t serverPort) override;

private:
    ZrProtocolEngine& engine_;
};
