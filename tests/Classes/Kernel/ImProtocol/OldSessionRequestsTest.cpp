// The older session's verify-picture, device-report, offline-message, login, push-settings and
// feedback requests: what each puts on the wire, and the replies the facade's callers get.
#include "Classes/Common/BaseLib/BexilXxtea.h"
#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Cmd.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MidCodec.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldFrame.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RefreshVerifyCode.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqChangeClientConf.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqGetOffLineMsg.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqLogin.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqLongActivateCode.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqReported.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespGetOffLineMsg.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespInfoRecord.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespLongActivateCode.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespSvrMsg.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/UserId.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolSettings.h"
#include "Classes/Kernel/Report/SUIKey.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/Settings.h"
#include "tests/Classes/Kernel/ImProtocol/EngineFixture.h"
#include "tests/support/FakeMessagingServer.h"
#include "tests/support/HexBytes.h"

namespace {

using testsupport::FakeMessagingServer;

constexpr int64_t kOwn = 13800138000;
constexpr int64_t kPeer = 13900139000;
const char* kToken = "<0000abcd ffffffff 00000001 12345678 00000000 00000000 00000000 00000002>";
const std::vector<int32_t> kTokenWords = {0xabcd, -1, 1, 0x12345678, 0, 0, 0, 2};

template <class Record>
Record decoded(const pf::Data& body) {
    Record r;
    r.decode(body);
    return r;
}

// The requests as the engine hands them to the link.
class OldSessionRequestsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ImProtocol::SetCountryCode(86);
        ImProtocol::Context::Instance().FillHead(kOwn);
    }
    struct Old {
        ImProtocol::OldPacket packet;
        pf::Data body;
        int32_t priority;
    };
    Old old(size_t i) const {
        const pf::Data& f = sent.at(i).bytes;
        Old o{ImProtocol::ReadOldFrame(f.data() + 8, f.size() - 8), {}, sent[i].priority};
        o.body = ZrFrameCipher::decryptBuf(o.packet.body, o.packet.encType, pack).value_or(pf::Data());
        return o;
    }
};

TEST_F(OldSessionRequestsTest, EachRequestGoesUnderItsCommandEncryptionAndPriority) {
    struct Case {
        const char* name;
        std::function<void()> send;
        int32_t cmd;
        int8_t encType;
        int32_t priority;
    };
    const std::vector<Case> cases = {
        {"refresh", [] { engine().reqFreshVerifyCode(); }, ImProtocol::CMD_RefreshVerifyCode, 2, 20},
        {"long code", [] { engine().reqLongActivateCode(); }, ImProtocol::CMD_ReqLongActivateCode, 1, 20},
        {"report",
         [] { engine().reqReportedwithappIdImeiModelsManufactorSystemWidthHeight(1, "d", "m", "apple", "4.0", 320, 480); },
         ImProtocol::CMD_ReqReported, 1, 10},
        {"offline", [] { engine().reqGetOffLineMsg(3); }, ImProtocol::CMD_ReqGetOffLineMsg, 2, 30},
        {"login", [] { engine().requestLogin(std::nullopt); }, ImProtocol::CMD_ReqLogin, 2, 30},
        {"conf", [] { engine().reqChangeClientConfWithTokenChangeTokenType(pf::Value(), 1, 2); },
         ImProtocol::CMD_ReqChangeClientConf, 2, 20},
        {"check", [] { engine().reqCheckVerifyCode("abcd"); }, ImProtocol::CMD_CheckVerifyCode, 2, 30},
    };
    for (const auto& c : cases) {
        sent.clear();
        c.send();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(old(0).packet.cmd, c.cmd) << c.name;
        EXPECT_EQ(old(0).packet.encType, c.encType) << c.name;
        EXPECT_EQ(old(0).priority, c.priority) << c.name;
        EXPECT_FALSE(old(0).body.empty()) << c.name;
    }
}

TEST_F(OldSessionRequestsTest, TheDeviceReportCarriesTheProductCodeAndNoHead) {
    engine().reqReportedwithappIdImeiModelsManufactorSystemWidthHeight(42, "DEV9", "iPhone", "apple", "4.3", 320, 480);
    const auto report = decoded<ImProtocol::ReqReported>(old(0).body);
    // The first argument is not read: the client's product code goes in its place.
    EXPECT_EQ(report.appId, ZrProtocolSettings::productCode());
    EXPECT_EQ(report.deviceId, "DEV9");
    EXPECT_EQ(report.model, "iPhone");
    EXPECT_EQ(report.maker, "apple");
    EXPECT_EQ(report.system, "4.3");
    EXPECT_EQ(report.width, 320);
    EXPECT_EQ(report.height, 480);

    engine().reqLongActivateCode();
    const auto longCode = decoded<ImProtocol::ReqLongActivateCode>(old(1).body);
    EXPECT_EQ(longCode.head.kind, ImProtocol::Context::kHeadVersion);
    EXPECT_EQ(longCode.head.mid, kOwn);
    EXPECT_EQ(longCode.productCode, ZrProtocolSettings::productCode());

    engine().reqGetOffLineMsg(-7);
    const auto offline = decoded<ImProtocol::ReqGetOffLineMsg>(old(2).body);
    EXPECT_EQ(offline.value, -7);
    EXPECT_EQ(offline.head.mid, kOwn);
    EXPECT_EQ(offline.head.kind, ImProtocol::Context::kHeadVersion);
}

TEST_F(OldSessionRequestsTest, TheLoginCarriesTheSwitchTheTokenTheDeviceAndTheChannel) {
    engine().requestLogin(std::string(kToken));
    auto login = decoded<ImProtocol::ReqLogin>(old(0).body);
    EXPECT_EQ(login.head.mid, kOwn);
    // The default settings word has messaging on.
    EXPECT_EQ(login.messagingOn, 1);
    EXPECT_EQ(login.productCode, ZrProtocolSettings::productCode());
    EXPECT_EQ(login.pushToken, kTokenWords);
    EXPECT_EQ(login.deviceModel, "iPhone3,1");
    EXPECT_EQ(login.maker, "apple");
    EXPECT_EQ(login.extra.value, 255);
    EXPECT_EQ(login.channel, 1001);

    // Messaging switched off, and no token or an empty one: no token words.
    pack.defaults["kPlennSwitch"] = 7;
    engine().requestLogin(std::nullopt);
    engine().requestLogin(std::string());
    for (size_t i : {1u, 2u}) {
        login = decoded<ImProtocol::ReqLogin>(old(i).body);
        EXPECT_EQ(login.messagingOn, 0) << i;
        EXPECT_TRUE(login.pushToken.empty()) << i;
    }
}

TEST_F(OldSessionRequestsTest, ThePushSettingsSendTokenWordsOnlyForText) {
    engine().reqChangeClientConfWithTokenChangeTokenType(pf::Value(kToken), 1, 3);
    engine().reqChangeClientConfWithTokenChangeTokenType(pf::Value(pf::Data{1, 2, 3}), 0, 4);
    auto conf = decoded<ImProtocol::ReqChangeClientConf>(old(0).body);
    EXPECT_EQ(conf.head.mid, kOwn);
    EXPECT_EQ(conf.conf.token, kTokenWords);
    EXPECT_EQ(conf.conf.change, 1);
    EXPECT_EQ(conf.conf.tokenType, 3);
    conf = decoded<ImProtocol::ReqChangeClientConf>(old(1).body);
    EXPECT_TRUE(conf.conf.token.empty());
    EXPECT_EQ(conf.conf.change, 0);
    EXPECT_EQ(conf.conf.tokenType, 4);
}

TEST_F(OldSessionRequestsTest, APrintedTokenAlwaysGivesEightWords) {
    const std::vector<std::pair<std::string, std::vector<int32_t>>> cases = {
        {kToken, kTokenWords},
        {"<0000000a 0000000b>", {10, 11, 0, 0, 0, 0, 0, 0}},
        {"garbage", std::vector<int32_t>(8, 0)},
        {"", std::vector<int32_t>(8, 0)},
    };
    for (const auto& [text, words] : cases) {
        std::vector<int32_t> out{99};
        ZrProtocolEngine::PaserTokenVector(text, out);
        ASSERT_EQ(out.size(), 9u) << text;
        EXPECT_EQ(out[0], 99) << text;
        EXPECT_EQ(std::vector<int32_t>(out.begin() + 1, out.end()), words) << text;
    }
}

TEST_F(OldSessionRequestsTest, TheAcknowledgementNamesSenderAndReceiverByDirection) {
    struct Case {
        int flag;
        int64_t sender, receiver;
    };
    for (const Case c : {Case{ZrProtocolEngine::CltMessage::kFlagSent, kOwn, kPeer}, Case{ZrProtocolEngine::CltMessage::kFlagReceived, kPeer, kOwn},
                         Case{0, 0, 0}}) {
        ZrProtocolEngine::CltMessage entity;
        entity.flag = c.flag;
        entity.mobile = std::to_string(kPeer);
        entity.svrid = 0x1234567;
        entity.state = 3;
        entity.time = 1300000000.75;
        entity.checked = c.flag == ZrProtocolEngine::CltMessage::kFlagReceived;
        sent.clear();
        engine().respToSvrMessageToBuddy(entity, pf::Value("ignored"));
        ASSERT_EQ(sent.size(), 1u) << c.flag;
        EXPECT_EQ(sent[0].priority, 30);
        const auto packet = ImProtocol::ReadOldFrame(sent[0].bytes.data() + 8, sent[0].bytes.size() - 8);
        EXPECT_EQ(packet.cmd, ImProtocol::CMD_RespSvrMsg);
        EXPECT_EQ(packet.encType, 2);
        ImProtocol::RespSvrMsg ack;
        ack.decode(ZrFrameCipher::decryptBuf(packet.body, 2, pack).value());
        EXPECT_EQ(ack.head.kind, ImProtocol::Context::kHeadVersion);
        EXPECT_EQ(ack.head.mid, kOwn);
        EXPECT_EQ(ack.head.result, entity.checked ? 1 : 0) << c.flag;
        EXPECT_TRUE(ack.head.text.empty());
        EXPECT_EQ(ack.msg.kind, 3);
        EXPECT_EQ(ack.msg.svrId, 0x1234567);
        EXPECT_EQ(ack.msg.sender, c.sender) << c.flag;
        EXPECT_EQ(ack.msg.receiver, c.receiver) << c.flag;
        EXPECT_EQ(ack.msg.time, 1300000000);
        EXPECT_TRUE(ack.msg.items.empty());
    }
}

TEST_F(OldSessionRequestsTest, FeedbackEnciphersTheClientInformationAndSendsNothing) {
    const auto open = [&](const pf::Data& sealed) {
        const std::string key = pack.fixedKey();
        pf::Data plain(sealed.size() + 1);
        const int n = BexilXxteaDecrypt(sealed.data(), static_cast<int>(sealed.size()),
                                        reinterpret_cast<const uint8_t*>(key.data()), static_cast<int>(key.size()),
                                        plain.data(), static_cast<int>(plain.size()));
        EXPECT_GT(n, 0);
        plain.resize(static_cast<size_t>(std::max(n, 0)));
        VELLOSTREL::SUIKey info;
        marsk::KirazInputStream is(plain.data(), plain.size());
        info.readFrom(is);
        return info;
    };
    auto info = open(engine().sendFeedBackWithVellPhoneContent("123", "13900139000", "反馈"));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(info.productCode, std::to_string(ZrProtocolSettings::productCode()));
    EXPECT_EQ(info.deviceId, "DEV1");
    EXPECT_EQ(info.deviceIdHash, std::to_string(std::hash<std::string>{}("DEV1")));
    EXPECT_EQ(info.field5, "10000");
    EXPECT_EQ(info.serverAddress, pf::Settings::string("PlennServerHostFixed") + ":" +
                                      std::to_string(pf::Settings::integer("PlennServerPort")));
    // The own number, not the phone given; without one the placeholder.
    EXPECT_EQ(info.mobile, "13800138000");
    pack.mobileValue.reset();
    EXPECT_EQ(open(engine().sendFeedBackWithVellPhoneContent("1", "2", "3")).mobile, "10000000000");
}

TEST_F(OldSessionRequestsTest, TheLongActivationAnswerCarriesItsCodesOnlyWhenAccepted) {
    for (const int32_t code : {0, 4}) {
        auto r = recorder();
        ZrEngine::GetInstance().registerFunctionWithTargetSelectorKey(r->callback(), "ReqLongActivateCode");
        ImProtocol::RespLongActivateCode reply;
        reply.head.result = code;
        reply.activeCode = "A1";
        reply.accessNum = "10655";
        pf::Data body;
        reply.encode(body);
        engine().RespLongActivateCodeLen(body.data(), int32_t(body.size()));
        ASSERT_EQ(r->calls.size(), 1u) << code;
        EXPECT_EQ(r->calls[0].result,
                  code == 0 ? pf::Value(pf::Dict{{"replyCode", "0"}, {"activeCode", "A1"}, {"accessNum", "10655"}})
                            : pf::Value(pf::Dict{{"replyCode", "4"}}));
    }
}

// The facade's keys over the link to the messaging server.
class OldSessionOverLinkTest : public OldSessionRequestsTest {
protected:
    void SetUp() override {
        manualClock = false;
        OldSessionRequestsTest::SetUp();
        engine().setFrameSink(nullptr);
        ASSERT_TRUE(server.startAsMessagingHost());
        auto connected = recorder();
        ZrEngine::GetInstance().registerFunctionWithTargetSelectorKeyArg(connected->callback(), "connect", {});
        ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return !connected->calls.empty(); }));
    }
    std::shared_ptr<Recorder> start(const std::string& key, const pf::Value& arg = {}) {
        auto r = recorder();
        ZrEngine::GetInstance().registerFunctionWithTargetSelectorKeyArg(r->callback(), key, arg);
        return r;
    }
    static bool heard(const std::shared_ptr<Recorder>& r) {
        return FakeMessagingServer::waitUntil([&] { return !r->calls.empty(); });
    }
    FakeMessagingServer server;
};

TEST_F(OldSessionOverLinkTest, TheFacadesKeysStartTheirRequestsAndTheRepliesComeBack) {
    ImProtocol::RespInfoRecord picture(true);
    picture.picture = testsupport::hexBytes(
        "89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 01 00 00 00 01 08 04 00 00 00 B5 1C 0C 02 00 00 00 "
        "0B 49 44 41 54 78 DA 63 64 60 00 00 00 06 00 02 30 81 D0 2F 00 00 00 00 49 45 4E 44 AE 42 60 82");
    picture.prompt = "输入";
    server.answer("CMD_RefreshVerifyCode", FakeMessagingServer::oldReply("CMD_RespRefreshVerifyCode", picture));
    ImProtocol::RespGetOffLineMsg counts;
    counts.msgNum = 4;
    counts.leftMsgNum = 9;
    server.answer("CMD_ReqGetOffLineMsg", FakeMessagingServer::oldReply("CMD_RespGetOffLineMsg", counts));
    ImProtocol::UserId reported;
    reported.result = 5;
    struct Head : ImProtocol::OldBody {
        ImProtocol::UserId head;
        void writeTo(marsk::KirazOutputStream& os) const override { os.write(head, 0); }
        void readFrom(marsk::KirazInputStream& is) override { is.read(head, 0, true); }
    } reportedReply;
    reportedReply.head = reported;
    server.answer("CMD_ReqReported", FakeMessagingServer::oldReply("CMD_RespReported", reportedReply));

    auto refreshed = start("RefreshVerifyCode");
    ASSERT_TRUE(heard(refreshed));
    EXPECT_EQ(refreshed->calls[0].result["image"], pf::Value(picture.picture));
    EXPECT_EQ(refreshed->calls[0].result["prompt"], pf::Value("输入"));
    const auto refresh = server.received("CMD_RefreshVerifyCode").at(0);
    EXPECT_EQ(refresh.encryptType, 2);
    const auto refreshRecord = decoded<ImProtocol::RefreshVerifyCode>(refresh.body);
    EXPECT_EQ(refreshRecord.head.mid, kOwn);
    EXPECT_EQ(refreshRecord.flag, 1);

    auto offline = start("ReqGetOffLineMsg", 12);
    ASSERT_TRUE(heard(offline));
    EXPECT_EQ(offline->calls[0].result, pf::Value(pf::Dict{{"iMsgNum", 4}, {"iLeftMsgNum", 9}}));
    EXPECT_EQ(decoded<ImProtocol::ReqGetOffLineMsg>(server.received("CMD_ReqGetOffLineMsg").at(0).body).value, 12);

    // The device report's callback is filed where its reply is delivered.
    auto report = start("ReqReported");
    ASSERT_TRUE(heard(report));
    EXPECT_EQ(report->calls[0].result, pf::Value(5));
    const auto received = server.received("CMD_ReqReported").at(0);
    EXPECT_EQ(received.encryptType, 1);
    const auto record = decoded<ImProtocol::ReqReported>(received.body);
    EXPECT_EQ(record.appId, ZrProtocolSettings::productCode());
    EXPECT_EQ(record.model, pf::Device::model());
    EXPECT_EQ(record.maker, "apple");
    EXPECT_EQ(record.system, pf::Device::systemVersion());
    EXPECT_EQ(record.width, 320);
    EXPECT_EQ(record.height, 480);
}

}  // namespace
