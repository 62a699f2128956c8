// Voice media datagrams: what the packers build, what reading one announces, what is dropped,
// and a round trip through a UDP socket and the fake data server.
#include <gtest/gtest.h>

#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/AcceptCall.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/AcceptCallV2.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/AudioData.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/AudioPacket.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/CombineAudio.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/VoipPacket.h"
#include "Platform/Net/UdpSocket.h"
#include "tests/Classes/Kernel/ImProtocol/EngineFixture.h"
#include "tests/Classes/Kernel/ImProtocol/VoipNotices.h"
#include "tests/support/FakeVoipDataServer.h"

namespace {

constexpr const char* kServer = "127.0.0.1";
constexpr uint16_t kServerPort = 7000;

pf::Data framed(const pf::Data& body, int kind = -1) {
    const auto length = static_cast<uint32_t>(body.size() + (kind < 0 ? 4 : 5));
    pf::Data out{uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
    if (kind >= 0) out.push_back(uint8_t(kind));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

PLENNVoip::VoipPacket voicePacket(int32_t command, pf::Data payload) {
    PLENNVoip::VoipPacket packet;
    packet.time = 1300000000999;
    packet.self = wireId(77, "13900139000");
    packet.seq = 8;
    packet.subCmd = command;
    packet.payload = std::move(payload);
    return packet;
}

pf::Data audioFrom(int64_t uuid, pf::Data data, uint32_t seq, int kind = 13) {
    PLENNVoip::AudioPacket packet;
    packet.fromUuid = uuid;
    packet.data = std::move(data);
    packet.seq = seq;
    return framed(bareBytes(packet), kind);
}

class VoipDatagramTest : public EngineTest {
protected:
    void unpack(const pf::Data& d) { engine().unpackVoipUDPPacket(d, kServer, kServerPort, kServer, kServerPort); }
    // Packs one datagram and reads it back as if the server had sent it.
    pf::Dict roundTrip(const pf::Data& d) {
        notices.clear();
        unpack(d);
        EXPECT_EQ(notices.size(), 1u);
        return notices.empty() ? pf::Dict{} : notices.back().args;
    }

    VoipNotices notices;
};

TEST_F(VoipDatagramTest, APingFedBackPostsItsTimestamp) {
    const int64_t t = 1700000000123;
    const pf::Data d = engine().packPingWithTimestamp(t);
    EXPECT_EQ(big32(d, 0), d.size());
    EXPECT_EQ(d[4], 0x64);
    EXPECT_EQ(roundTrip(d), (pf::Dict{{"timestamp", t}}));
    EXPECT_EQ(notices[0].name, "kNotifyKey_Ping");
}

TEST_F(VoipDatagramTest, AcceptSignalsTravelAsVoicePackets) {
    const pf::Data d = engine().packAcceptCallCallkeyIsWifi("13900139000", "ck", true);
    EXPECT_EQ(big32(d, 0), d.size());
    EXPECT_NE(d[4], 13);
    EXPECT_NE(d[4], 14);
    EXPECT_NE(d[4], 100);
    PLENNVoip::VoipPacket packet;
    packet.decode(d.data() + 4, d.size() - 4);
    pf::Data encoded;
    packet.encode(encoded);
    EXPECT_EQ(d.size(), encoded.size() + 4);
    EXPECT_EQ(packet.subCmd, 4);
    PLENNVoip::AcceptCall accept;
    ZrBareCodec::decode(accept, packet.payload.data(), packet.payload.size());
    EXPECT_EQ(accept.callKey, "ck");
    EXPECT_EQ(accept.isWifi, 1);

    const pf::Data v2 = engine().packAcceptCallV2MasterIpTimeIsWifi("13900139000", 0x0A00007F, 1300000001, false);
    packet.decode(v2.data() + 4, v2.size() - 4);
    EXPECT_EQ(packet.subCmd, 11);
    EXPECT_EQ(packet.seq, engine().voip_seqNo());
    PLENNVoip::AcceptCallV2 acceptV2;
    ZrBareCodec::decode(acceptV2, packet.payload.data(), packet.payload.size());
    EXPECT_EQ(acceptV2.peerUuid, 77);
    EXPECT_EQ(acceptV2.selfUuid, pack.uinValue);
    EXPECT_EQ(acceptV2.masterIp, 0x0A00007Fu);
    EXPECT_EQ(acceptV2.acceptTime, 1300000001u);
}

TEST_F(VoipDatagramTest, SingleAndCombinedAudioShareOneSequenceThatWraps) {
    auto& e = engine();
    const pf::Data frame{1, 2, 3};
    // A fresh engine starts at 100.
    EXPECT_EQ(roundTrip(e.packVoipAudioDataPhoneNumberCallkey(frame, "13900139000", "ck"))["kCallbackArg_AudioSeqNum"],
              pf::Value(100));

    e.setAudioSeqNo(2147483545);
    const pf::Dict single = roundTrip(e.packVoipAudioDataPhoneNumberCallkey(frame, "13900139000", "ck"));
    EXPECT_EQ(notices[0].name, "kNotifyKey_AudioData");
    EXPECT_EQ(single["kCallbackArg_AudioSeqNum"], pf::Value(2147483545));
    EXPECT_EQ(single["kCallbackArg_AudioRealData"], pf::Value(frame));
    // Sent under the own account, which maps to no peer number.
    EXPECT_FALSE(single.has("kCallbackArg_FromPhoneNo"));

    const std::vector<pf::Data> frames{{1}, {}, {2, 2}};
    const pf::Dict combined = roundTrip(e.packCombineVoipAudioDataPhoneNumberCallkey(frames, "13900139000", "ck"));
    EXPECT_EQ(notices[0].name, "kNotifyKey_CombineAudioData");
    EXPECT_EQ(combined["kCallbackArg_AudioSeqNum"], pf::Value(2147483546));
    EXPECT_EQ(combined["kCallbackArg_CombineAudioRealData"], pf::Value(pf::Array{pf::Data{1}, pf::Data{}, pf::Data{2, 2}}));

    EXPECT_EQ(roundTrip(e.packVoipAudioDataPhoneNumberCallkey(frame, "", ""))["kCallbackArg_AudioSeqNum"],
              pf::Value(100));
    // An empty list still takes a number.
    const pf::Dict empty = roundTrip(e.packCombineVoipAudioDataPhoneNumberCallkey({}, "13900139000", "ck"));
    EXPECT_EQ(empty["kCallbackArg_AudioSeqNum"], pf::Value(101));
    EXPECT_EQ(empty["kCallbackArg_CombineAudioRealData"], pf::Value(pf::Array{}));

    // What the packer puts in the audio packet.
    const pf::Data d = e.packVoipAudioDataPhoneNumberCallkey(frame, "13900139000", "ck");
    PLENNVoip::AudioPacket packet;
    packet.decode(d.data() + 5, d.size() - 5);
    EXPECT_EQ(packet.fromUuid, pack.uinValue);
    EXPECT_EQ(packet.toUuid, 77);
    EXPECT_EQ(packet.reserved, 0);
}

TEST_F(VoipDatagramTest, AudioAndAcknowledgementsNameAKnownSender) {
    pf::Dict args = roundTrip(audioFrom(77, {9}, 5));
    EXPECT_EQ(args, (pf::Dict{{"kCallbackArg_AudioRealData", pf::Data{9}},
                              {"kCallbackArg_AudioSeqNum", 5},
                              {"kCallbackArg_FromPhoneNo", "13900139000"}}));

    // Audio inside a voice packet takes its sender from the packet.
    PLENNVoip::AudioData audio;
    audio.peerUuid = 1;
    audio.data = {4, 4};
    args = roundTrip(framed(bareBytes(voicePacket(10, bareBytes(audio)))));
    EXPECT_EQ(notices[0].name, "kNotifyKey_AudioData");
    EXPECT_EQ(args, (pf::Dict{{"kCallbackArg_CurrTime", 1300000000999},
                              {"kCallbackArg_SeqNo", 8},
                              {"kCallbackArg_FromPhoneNo", "13900139000"},
                              {"kCallbackArg_AudioRealData", pf::Data{4, 4}}}));

    // An acknowledgement with only its required fields.
    marsk::KirazOutputStream ack;
    ack.write(int64_t(77), 0);
    ack.write(std::string("ck"), 1);
    args = roundTrip(framed(bareBytes(voicePacket(5, pf::Data(ack.getBuffer(), ack.getBuffer() + ack.getLength())))));
    EXPECT_EQ(notices[0].name, "kNotifyKey_AckCall");
    EXPECT_EQ(args, (pf::Dict{{"kCallbackArg_CurrTime", 1300000000999},
                              {"kCallbackArg_SeqNo", 8},
                              {"kCallbackArg_FromPhoneNo", "13900139000"},
                              {"kCallbackArg_CallKey", "ck"},
                              {"kCallbackArg_Session", 0},
                              {"kCallbackArg_NeedDoubleSend", false},
                              {"kCallbackArg_MaxCombineDataSize", 0}}));
}

TEST_F(VoipDatagramTest, DatagramsThatDoNotReadOrComeFromElsewhereAnnounceNothing) {
    const pf::Data ping = engine().packPingWithTimestamp(5);
    pf::Data longer = ping;
    longer.push_back(0xEE);  // bytes after the length are ignored
    unpack(longer);
    ASSERT_EQ(notices.size(), 1u);
    notices.clear();

    pf::Data claimsMore = ping;
    claimsMore[3] = uint8_t(claimsMore[3] + 1);
    pf::Data cutPing = framed({0x00, 0x01}, 100);
    pf::Data combinedOfNothing = audioFrom(77, {0xFF, 0xFF}, 1, 14);  // its tag 2 is no frame list
    PLENNVoip::VoipPacket refuse = voicePacket(3, {});
    const pf::Data cases[] = {
        {},
        {0, 0, 0, 4},
        {0, 0, 0, 4, 100, 0, 0},     // a length of 4: no content
        {0, 0, 0, 3, 100, 0, 0},
        {0xFF, 0xFF, 0xFF, 0xFF, 100},
        claimsMore,
        cutPing,
        framed({0x0C}, 13),
        combinedOfNothing,
        framed(bareBytes(voicePacket(5, {0x16}))),   // an acknowledgement without its call key
        framed(bareBytes(voicePacket(10, {0x0C}))),  // audio without its data
        framed(bareBytes(refuse)),                   // other signals are not taken over UDP
        framed({0x01, 0x02, 0x03}),
    };
    for (const auto& d : cases) unpack(d);
    EXPECT_TRUE(notices.empty());

    // Only the call's data server is heard.
    auto& e = engine();
    e.unpackVoipUDPPacket(ping, kServer, kServerPort + 1, kServer, kServerPort);
    e.unpackVoipUDPPacket(ping, "127.0.0.2", kServerPort, kServer, kServerPort);
    e.unpackVoipUDPPacket(ping, kServer, kServerPort, "", 0);
    e.unpackVoipUDPPacket(audioFrom(77, {1}, 1), "10.0.0.9", 4000, kServer, kServerPort);
    EXPECT_TRUE(notices.empty());
}

class VoipOverUdpTest : public VoipDatagramTest {
protected:
    // The call's socket, handing what it receives to the engine as the call kernel does.
    class CallSocket : public pf::Object, public pf::net::UdpSocketDelegate {
    public:
        void udpSocketDidReceiveData(pf::net::UdpSocket&, const pf::Data& data, const std::string& host,
                                     uint16_t port) override {
            ZrProtocolEngine::GetInstance().unpackVoipUDPPacket(data, host, port, kServer, serverPort);
        }
        uint16_t serverPort = 0;
    };

    void SetUp() override {
        manualClock = false;
        VoipDatagramTest::SetUp();
        server = testsupport::FakeVoipDataServer::start();
        call = std::make_shared<CallSocket>();
        call->serverPort = server->port();
        socket->setDelegate(call);
        ASSERT_TRUE(socket->bind(0, kServer));
    }
    void TearDown() override {
        socket->close();
        stranger->close();
        server->stop();
    }
    bool waitFor(size_t count) {
        return pf::RunLoop::main().runUntil([&] { return notices.size() >= count; }, 5.0);
    }

    std::shared_ptr<testsupport::FakeVoipDataServer> server;
    std::shared_ptr<CallSocket> call;
    std::shared_ptr<pf::net::UdpSocket> socket = std::make_shared<pf::net::UdpSocket>();
    std::shared_ptr<pf::net::UdpSocket> stranger = std::make_shared<pf::net::UdpSocket>();
};

TEST_F(VoipOverUdpTest, AcceptPingAndAudioRoundTripThroughTheDataServer) {
    auto& e = engine();
    socket->send(e.packAcceptCallCallkeyIsWifi("13900139000", "ck", false), kServer, server->port());
    ASSERT_TRUE(waitFor(1));
    EXPECT_EQ(notices[0].name, "kNotifyKey_AckCall");
    EXPECT_EQ(notices[0].args["kCallbackArg_CallKey"], pf::Value("call-key"));
    EXPECT_EQ(notices[0].args["kCallbackArg_Session"], pf::Value(9));
    EXPECT_EQ(notices[0].args["kCallbackArg_NeedDoubleSend"], pf::Value(true));
    EXPECT_EQ(notices[0].args["kCallbackArg_MaxCombineDataSize"], pf::Value(200));
    EXPECT_EQ(notices[0].args["kCallbackArg_FromPhoneNo"], pf::Value("13900139000"));

    socket->send(e.packPingWithTimestamp(1234), kServer, server->port());
    ASSERT_TRUE(waitFor(2));
    EXPECT_EQ(notices[1].name, "kNotifyKey_Ping");
    EXPECT_EQ(notices[1].args["timestamp"], pf::Value(1234));

    socket->send(e.packCombineVoipAudioDataPhoneNumberCallkey({{1}, {2}}, "13900139000", "ck"), kServer, server->port());
    ASSERT_TRUE(waitFor(3));
    EXPECT_EQ(notices[2].name, "kNotifyKey_CombineAudioData");
    EXPECT_EQ(notices[2].args["kCallbackArg_FromPhoneNo"], pf::Value("13900139000"));
    EXPECT_EQ(notices[2].args["kCallbackArg_CombineAudioRealData"], pf::Value(pf::Array{pf::Data{1}, pf::Data{2}}));

    // Audio in the peer's name from another address is not taken.
    ASSERT_TRUE(stranger->bind(0, kServer));
    stranger->send(audioFrom(77, {6}, 1), kServer, socket->localPort());
    socket->send(e.packVoipAudioDataPhoneNumberCallkey({7}, "13900139000", "ck"), kServer, server->port());
    ASSERT_TRUE(waitFor(4));
    pf::RunLoop::main().runUntil([] { return false; }, 0.1);
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices[3].args["kCallbackArg_AudioRealData"], pf::Value(pf::Data{7}));

    ASSERT_EQ(server->received.size(), 4u);
    EXPECT_EQ(server->received[0].command, 4);
    EXPECT_EQ(server->received[1].kind, 100);
    EXPECT_EQ(server->received[2].kind, 14);
    EXPECT_EQ(server->received[3].kind, 13);
}

}  // namespace
