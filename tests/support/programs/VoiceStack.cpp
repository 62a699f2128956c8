// One side of a call for the end-to-end test: the audio manager, the engine manager, the
// virtual device (reading the speech plan, recording what it plays) and the connector's UDP
// socket towards a relay on 127.0.0.1 that stands for the data server. Datagrams use a plain
// layout of this program's own ('A', 32-bit sequence number, payload).
//
//   voice_stack RELAY_PORT SPEECH_RAW TURN(0|1) SECONDS OUT_WAV
//
// The input is SECONDS of testsupport::speech::turns, this side talking in the turns whose
// parity is TURN. Once set up it prints "ready" and starts the audio when a line comes on
// stdin, so two sides started together begin together however long each took to load. On
// exit it writes the played samples to OUT_WAV and prints one "stats" line, with the
// monotonic time its audio started (start=) for lining the two sides up.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Classes/Kernel/Voip/UdpConnector.h"
#include "Classes/Kernel/Voip/VoiceEngine/CAudioP2PMgr.h"
#include "Classes/Kernel/Voip/VoiceEngine/CAudioPlayBuff.h"
#include "Classes/Kernel/Voip/VoiceEngine/XVEChannel.h"
#include "Classes/Kernel/Voip/VoiceEngine/XVEChannelTable.h"
#include "Classes/Kernel/Voip/VoipAudioManager.h"
#include "Classes/Kernel/Voip/VoipSessionManager.h"
#include "Platform/Audio/VirtualAudioDevice.h"
#include "Platform/Audio/WavFile.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "tests/support/SpeechTurns.h"

namespace {

constexpr int kRate = testsupport::speech::kRate;
constexpr const char* kPeer = "13800000002";

class PlainCodec : public VoipDatagramCodec {
public:
    pf::Data packAcceptCall(const std::string&, const std::string&, bool) override { return {}; }
    pf::Data packAcceptCallV2(const std::string&, int64_t, int64_t, bool) override { return {}; }
    pf::Data packVoipAudioData(const pf::Data& payload, const std::string&, const std::string&) override {
        pf::Data d{'A', uint8_t(seq_ >> 24), uint8_t(seq_ >> 16), uint8_t(seq_ >> 8), uint8_t(seq_)};
        ++seq_;
        d.insert(d.end(), payload.begin(), payload.end());
        return d;
    }
    pf::Data packCombineVoipAudioData(const std::vector<pf::Data>&, const std::string&, const std::string&) override {
        return {};
    }
    pf::Data packPingWithTimestamp(int64_t) override { return {}; }
    void unpackVoipUDPPacket(const pf::Data& d, const std::string& host, uint16_t port, const std::string& server,
                             uint16_t serverPort) override {
        if (host != server || port != serverPort || d.size() < 6 || d[0] != 'A') return;
        const int64_t seq = int64_t(d[1]) << 24 | int64_t(d[2]) << 16 | int64_t(d[3]) << 8 | int64_t(d[4]);
        pf::NotificationCenter::defaultCenter().postNotification(
            "kNotifyKey_AudioData", {},
            {{"kCallbackArg_AudioRealData", pf::Data(d.begin() + 5, d.end())},
             {"kCallbackArg_AudioSeqNum", seq},
             {"kCallbackArg_FromPhoneNo", kPeer}});
    }

private:
    uint32_t seq_ = 1;
};

// The relay's link is not Wi-Fi: every datagram goes once.
class RelayCall : public VoipSessionManager {
public:
    bool checkIfIsWifi() override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: voice_stack RELAY_PORT SPEECH_RAW TURN SECONDS OUT_WAV\n");
        return 2;
    }
    const auto relayPort = uint16_t(std::atoi(argv[1]));
    const int turn = std::atoi(argv[3]);
    const double seconds = std::atof(argv[4]);
    pf::RunLoop::main();
    pf::log::setLevel("warn");
    pf::Settings::set("AudioDevice", "virtual");
    pf::Settings::set("AudioInputAvailable", "yes");
    pf::Settings::set("VoipUdpBindAddress", "127.0.0.1");

    auto& device = pf::audio::VirtualAudioDevice::instance();
    device.setInput(testsupport::speech::turns(testsupport::speech::readRaw(argv[2]), turn, seconds));
    auto call = std::make_shared<RelayCall>();
    pf::Singletons::install<VoipSessionManager>(call);
    call->set_voipStatus(10);
    call->set_callPhoneNumber(kPeer);
    call->set_callKey("call");
    auto audio = std::make_shared<VoipAudioManager>();
    auto connector = UdpConnector::initWithAudioManager(audio);
    connector->setCodec(std::make_shared<PlainCodec>());
    connector->openUDPServerWithPort("127.0.0.1", relayPort);
    if (!connector->udpSocket()) return 1;

    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    if (!std::getline(std::cin, go)) return 1;
    audio->start();
    if (!audio->engineManager()) return 1;
    pf::RunLoop::main().runUntil([] { return false; }, seconds);

    auto* p2p = static_cast<CAudioP2PMgr*>(audio->engineManager()->manager());
    XVEChannel* channel = XVEChannelTable::channelAt(p2p->channel());
    const int64_t concealed = channel ? channel->concealedFrames() : -1;
    const int64_t decoded = channel ? int64_t(channel->decodedFrames()) : -1;
    const int64_t silenceDropped = channel ? channel->playBuffer().removedFrames() : -1;
    const int underruns = pf::Singletons::get<CAudioPlayBuff::Globals>().underruns;
    audio->stop();
    connector->closeUDPServerConn();

    pf::audio::WavFile out{kRate, 1, device.played("voice call")};
    if (!out.write(argv[5])) return 1;
    std::printf("stats decoded=%lld concealed=%lld underruns=%d silence_dropped=%lld sent=%d received=%d start=%.6f\n",
                (long long)decoded, (long long)concealed, underruns, (long long)silenceDropped,
                connector->sendVoiceSegment(), connector->recvVoiceSegment(), testsupport::speech::callAudioStart());
    return 0;
}
