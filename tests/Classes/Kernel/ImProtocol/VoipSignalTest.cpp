// Voice-call signals: the packets the engine builds, the ones pushed over the messaging link
// and the incoming-call push payload.
#include <gtest/gtest.h>

#include "Classes/Common/BaseLib/BexilTextCodec.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCPushMsg.h"
#include "Classes/Kernel/ImProtocol/Plenn/SondePush.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/RespCall.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/VoipPacket.h"
#include "Platform/Core/NotificationCenter.h"
#include "tests/Classes/Kernel/ImProtocol/EngineFixture.h"
#include "tests/Classes/Kernel/ImProtocol/VoipNotices.h"

namespace {

class PairSession : public FakeSessionState {
public:
    void saveUUidAndTelPair(const pf::Array& p) override { pairs.insert(pairs.end(), p.begin(), p.end()); }
    pf::Array pairs;
};

class VoipSignalTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        session = std::make_shared<PairSession>();
        pf::Singletons::install<ZrApplicationState>(session);
    }

    // A signal from 13900139000 (account 77) as the server pushes it.
    static PLENNVoip::VoipPacket signal(int32_t command, pf::Data payload = {}) {
        PLENNVoip::VoipPacket packet;
        packet.time = 1300000000123;
        packet.self = wireId(77, "13900139000");
        packet.seq = 41;
        packet.subCmd = command;
        packet.payload = std::move(payload);
        return packet;
    }

    static std::string base64(const pf::Data& bytes) {
        const int n = static_cast<int>(bytes.size());
        std::string text(static_cast<size_t>(BexilEncodeBase64(bytes.data(), n, nullptr, 0, 1 << 20)) + 1, '\0');
        text.resize(static_cast<size_t>(
            BexilEncodeBase64(bytes.data(), n, reinterpret_cast<uint8_t*>(text.data()), int(text.size()), 1 << 20)));
        return text;
    }

    std::shared_ptr<PairSession> session;
    VoipNotices notices;
};

TEST_F(VoipSignalTest, SignalsCountOnTheirOwnFromTheFrameCounter) {
    const int32_t n = engine().voip_seqNo();
    EXPECT_LT(n, 100000);
    PLENNVoip::VoipPacket first, second;
    engine().packVoipPackToVoipObj(pf::Dict{{"kArgKey_VoipCmd", "kArgValue_VoipCanelCall"}}, first);
    engine().packVoipPackToVoipObj(pf::Dict{{"kArgKey_VoipCmd", "kArgValue_VoipCanelCall"}}, second);
    EXPECT_EQ(first.seq, n + 1);
    EXPECT_EQ(second.seq, n + 2);
    EXPECT_EQ(first.version, 262);
    EXPECT_EQ(first.time, 1300000000000);  // corrected seconds of the session, in milliseconds
    EXPECT_EQ(first.self, wireId(pack.uinValue, "13800138000"));
    EXPECT_EQ(first.subCmd, 7);

    // Sent over the link, the frame takes the frame counter and the packet the next signal number.
    engine().sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSTransVoip", pf::Dict{{"kArgKey_VoipCmd", "kArgValue_VoipStopCall"}, {"kArgKey_PhoneNum", "1"}}, {});
    ASSERT_EQ(sent.size(), 1u);
    const FrameParts parts = lastSent();
    PLENNVoip::VoipPacket carried;
    carried.decode(parts.body.data(), parts.body.size());
    EXPECT_EQ(carried.seq, n + 3);
    EXPECT_EQ(carried.subCmd, 6);
    EXPECT_TRUE(carried.payload.empty());  // no call key: no payload
    EXPECT_EQ(engine().voip_seqNo(), n + 3);
}

TEST_F(VoipSignalTest, PushedSignalsPostTheirNoticeAndAlwaysRecordTheSender) {
    const struct {
        int32_t command;
        const char* notice;
    } cases[] = {
        {3, "kNotifyKey_RefuseCall"}, {6, "kNotifyKey_StopCall"}, {7, "kNotifyKey_CancelCall"},
        {8, "kNotifyKey_MissCall"},   {4, nullptr},                {5, nullptr},
        {10, nullptr},                {0, nullptr},
    };
    const pf::Array pair{pf::Dict{{"tel", "13900139000"}, {"uuid", "77"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        notices.clear();
        session->pairs.clear();
        engine().doVoipPacket(signal(c.command, {0xFF}));  // payloads of these are not read
        EXPECT_EQ(session->pairs, pair);
        if (!c.notice) {
            EXPECT_TRUE(notices.empty());
            continue;
        }
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].name, c.notice);
        EXPECT_EQ(notices[0].args, (pf::Dict{{"kCallbackArg_CurrTime", 1300000000123},
                                              {"kCallbackArg_SeqNo", 41},
                                              {"kCallbackArg_FromPhoneNo", "13900139000"}}));
    }
}

TEST_F(VoipSignalTest, ACallResponseNamesTheDataServers) {
    PLENNVoip::RespCall resp;
    resp.callKey = "k1";
    resp.waitTime = 30;
    resp.dataSrvPort = 8000;
    for (const auto& [code, ip] : {std::pair{2, 0x0100007Fu}, std::pair{0, 5u}, std::pair{2, 0x0200007Fu}}) {
        PLENNVoip::HostItem host;
        host.netKind = code;
        host.ip = ip;
        resp.hosts.push_back(host);
    }
    engine().doVoipPacket(signal(2, bareBytes(resp)));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].name, "kNotifyKey_RespCall");
    const pf::Dict& args = notices[0].args;
    EXPECT_EQ(args["kCallbackArg_CallKey"], pf::Value("k1"));
    EXPECT_EQ(args["kCallbackArg_WaitTime"], pf::Value(30));
    EXPECT_EQ(args["kCallbackArg_DataSrvPort"], pf::Value(8000));
    // The second entry of code 2 wins.
    EXPECT_EQ(args["kCallbackArg_DataSrvHosts"], pf::Value(pf::Dict{{"0", 5}, {"2", 0x0200007F}}));
    EXPECT_EQ(args["kCallbackArg_IsOffLine"], pf::Value(false));
    EXPECT_EQ(args["kCallbackArg_FromPhoneNo"], pf::Value("13900139000"));

    // The offline flag is its low byte.
    for (const auto& [flag, offline] : {std::pair{1, true}, std::pair{0x100, false}}) {
        notices.clear();
        resp.isOffline = flag;
        engine().doVoipPacket(signal(2, bareBytes(resp)));
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].args["kCallbackArg_IsOffLine"], pf::Value(offline));
    }

    // A response that does not read is not announced.
    notices.clear();
    pf::Data cut = bareBytes(resp);
    cut.resize(cut.size() / 2);
    engine().doVoipPacket(signal(2, cut));
    EXPECT_TRUE(notices.empty());
}

TEST_F(VoipSignalTest, CallSignalsArriveThroughPushedMessages) {
    for (const int32_t type : {7, 1001}) {
        notices.clear();
        PLENN::SCPushMsg msg;
        msg.head.msgType = type;
        msg.head.svrId = 4294967301;
        msg.head.from = wireId(77, "13900139000");
        msg.payload = bareBytes(signal(6));
        engine().receiveMsgHandler(bodyFrame(PLENN::CMD_SCPushMsg, msg));
        ASSERT_EQ(notices.size(), 1u) << type;
        EXPECT_EQ(notices[0].name, "kNotifyKey_StopCall");
    }
}

TEST_F(VoipSignalTest, ThePushRecordAnnouncesACallWithoutACallKey) {
    PLENN::SondePush push;
    push.callTime = 1300000000456;
    push.callerUuid = 0x100000007;
    push.callerNumber = 13900139000;
    push.waitTime = 20;
    push.masterIp = 0x0A00007F;
    push.dataSrvPort = 9000;
    push.dataSrvIp2 = 12;
    push.dataSrvIp0 = 10;
    push.dataSrvIp1 = 11;
    engine().processSondePushPayload(base64(bareBytes(push)));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].name, "kNotifyKey_RespCall");
    EXPECT_EQ(notices[0].args, (pf::Dict{{"kCallbackArg_CurrTime", 1300000000456},
                                          {"kCallbackArg_FromPhoneNo", "13900139000"},
                                          {"kCallbackArg_DataSrvPort", 9000},
                                          {"kCallbackArg_MasterIp", 0x0A00007F},
                                          {"kCallbackArg_DataSrvHosts", pf::Dict{{"0", 10}, {"1", 11}, {"2", 12}}},
                                          {"kCallbackArg_WaitTime", 20}}));
    EXPECT_EQ(engine().pushRespCallTime(), 1300000000456);
    EXPECT_EQ(engine().pushRespCallPhoneNumber(), "13900139000");
    // Every digit of an id above 2^32.
    EXPECT_EQ(session->pairs, (pf::Array{pf::Dict{{"tel", "13900139000"}, {"uuid", "4294967303"}}}));

    // Text that is not Base64 of a whole record announces nothing and keeps the last call.
    notices.clear();
    pf::Data cut = bareBytes(push);
    cut.pop_back();
    for (const std::string& bad : {std::string("!!!!"), std::string(), base64(cut), std::string("AAI=")})
        engine().processSondePushPayload(bad);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(engine().pushRespCallTime(), 1300000000456);
}

}  // namespace
