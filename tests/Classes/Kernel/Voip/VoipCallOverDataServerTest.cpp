// One whole call with the real connector, codec, audio side and voice engine against the fake
// data server: request, response, accepts until the acknowledgement, audio both ways, then
// the peer falls silent and the call ends after 10 s with its stop and statistics.
#include "Classes/Kernel/ImProtocol/PlennVoip/PacketStat.h"
#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"
#include "Classes/Kernel/Voip/VoipAudioManager.h"
#include "Platform/Audio/VirtualAudioDevice.h"
#include "tests/Classes/Kernel/Voip/VoiceEngine/TestSpeech.h"
#include "tests/Classes/Kernel/Voip/VoipCallFixture.h"

namespace voipcall {
namespace {

class VoipCallOverDataServerTest : public VoipCallTest {
protected:
    // The call's time in 20 ms steps: the device's passes, then the loop (echoes in flight).
    void talk(double seconds) {
        for (int i = 0; i < int(seconds / 0.02 + 0.5); ++i) {
            pf::RunLoop::main().advance(0.02);
            if (auto* device = session->_audioManager()->audioDevice()) {
                ASSERT_TRUE(device->unit()->settle());
            }
            pf::RunLoop::main().runUntil([] { return false; }, 0.002);
        }
    }
    size_t audioDatagrams() const {
        size_t n = 0;
        for (const auto& r : server->received) n += (r.kind == 13 || r.kind == 14) ? 1 : 0;
        return n;
    }
};

TEST_F(VoipCallOverDataServerTest, ACallTalksBothWaysAndEndsOnSilence) {
    pf::audio::VirtualAudioDevice::instance().setInput(voicetest::testSpeech());
    session->reqCall(kPeer);
    ASSERT_EQ(sentSignals(), (std::vector<int32_t>{1}));
    respond(kOwn, serverPort());
    ASSERT_TRUE(waitFor([&] { return session->_voipStatus() == 10; }));
    EXPECT_GE(serverGot(4), 1u);
    ASSERT_NE(session->_audioManager()->engineManager(), nullptr);

    talk(2.0);
    auto& connector = *session->_UDPConnector();
    EXPECT_GT(audioDatagrams(), 10u);
    EXPECT_GT(connector.sendVoiceSegment(), 10);
    EXPECT_GT(connector.recvVoiceSegment(), 10);
    const int sentSegments = connector.sendVoiceSegment();
    const int receivedSegments = connector.recvVoiceSegment();

    server->stop();
    talk(9.9);
    EXPECT_EQ(session->_voipStatus(), 10);
    talk(0.2);
    EXPECT_EQ(session->_voipStatus(), 0);
    EXPECT_EQ(noticeNames(), (std::vector<std::string>{"kVoipNotify_Connected", "kVoipNotify_StartingCall",
                                                       "kVoipNotify_StopCall"}));
    EXPECT_TRUE(notices.back().object.isNull());
    ASSERT_EQ(sentSignals(), (std::vector<int32_t>{1, 6, 20}));
    PLENNVoip::PacketStat stat;
    ASSERT_EQ(ZrBodyDecoder::read(sentPackets().back().payload, stat), ZrDecodeStatus::Ok);
    EXPECT_EQ(stat.sessionId, 9u);
    EXPECT_GE(stat.sendPackets, sentSegments);
    EXPECT_EQ(stat.recvPackets, receivedSegments);
    EXPECT_EQ(session->_sessionId(), 0u);
    EXPECT_FALSE(connector.udpSocket());
}

}  // namespace
}  // namespace voipcall
