// The older protocol: its facade's keys and the dispatch of its replies and pushes.
#include "Classes/Kernel/ImProtocol/OldProtocol/Cmd.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/KeyError.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MidCodec.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldFrame.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespFileRecord.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespGetInfo.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespLogin.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/UserId.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/VerifyPicture.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "tests/Classes/Kernel/ImProtocol/EngineFixture.h"
#include "tests/support/HexBytes.h"

namespace {

// A 1 x 1 picture.
const char* kPng =
    "89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 01 00 00 00 01 08 04 00 00 00 B5 1C 0C 02 00 00 00 "
    "0B 49 44 41 54 78 DA 63 64 60 00 00 00 06 00 02 30 81 D0 2F 00 00 00 00 49 45 4E 44 AE 42 60 82";

class OldDispatchTest : public EngineTest {
protected:
    std::shared_ptr<Recorder> file(const std::string& key, const pf::Value& arg = {}) {
        auto r = recorder();
        lastSeq = ZrEngine::GetInstance().registerFunctionWithTargetSelectorKeyArg(r->callback(), key, arg);
        return r;
    }
    // A -1 payload carrying the record enciphered under the type (plain for types other than 1 to 3).
    void receiveOld(int32_t cmd, const pf::Data& body, int8_t type = 2, int32_t seq = 7) {
        const pf::Data sealed = ZrFrameCipher::encryptPack(body, type, pack).value_or(body);
        ImProtocol::OldPacket packet;
        packet.uin = 5;
        packet.seq = seq;
        packet.encType = type;
        packet.body = sealed;
        packet.cmd = cmd;
        pf::Data payload;
        packet.encode(payload);
        engine().didRecvOldDrolvBuffer(payload.data(), static_cast<int32_t>(payload.size()));
    }
    static pf::Data bytes(const ImProtocol::OldBody& record) {
        pf::Data out;
        record.encode(out);
        return out;
    }
    int32_t lastSeq = -1;
};

TEST_F(OldDispatchTest, OnlyTheDefaultAndAccountKeysAreTaken) {
    auto r = file("KeyError");
    ImProtocol::KeyError error;
    error.errorType = 2;
    for (int8_t type : {0, 3, 5}) receiveOld(ImProtocol::CMD_KeyError, bytes(error), type);
    EXPECT_TRUE(r->calls.empty());
    // A short account key means the default key.
    pack.pwdValue = "short";
    receiveOld(ImProtocol::CMD_KeyError, bytes(error), 2);
    receiveOld(ImProtocol::CMD_KeyError, bytes(error), 1);
    ASSERT_EQ(r->calls.size(), 2u);
    EXPECT_EQ(r->calls[0].result, pf::Value(pf::Dict{{"errorType", "2"}}));
}

TEST_F(OldDispatchTest, AVerifyPictureCountsOnlyWhenItDecodes) {
    auto r = file("VerifyCode");
    ImProtocol::VerifyPicture push;
    push.picture = {1, 2, 3};
    push.prompt = "输入";
    receiveOld(ImProtocol::CMD_VerifyCode, bytes(push));
    push.picture = testsupport::hexBytes(kPng);
    push.prompt.clear();
    receiveOld(ImProtocol::CMD_VerifyCode, bytes(push));
    ASSERT_EQ(r->calls.size(), 2u);
    EXPECT_EQ(r->calls[0].result, pf::Value(pf::Dict{}));
    EXPECT_EQ(r->calls[1].result, pf::Value(pf::Dict{{"image", push.picture}}));
}

TEST_F(OldDispatchTest, RepliesThatReachNoCallback) {
    auto card = file("BusinessCardLoadData");
    auto login = file("ReqLogin");
    ImProtocol::RespGetInfo info;
    info.owner = 13900139000;
    receiveOld(ImProtocol::CMD_RespGetInfo, bytes(info), 2, lastSeq - 1);  // no card present
    receiveOld(ImProtocol::CMD_RespLogin, bytes(ImProtocol::RespLogin{}));
    receiveOld(200, {});
    receiveOld(ImProtocol::CMD_RespGetInfo, pf::Data{0x0A, 0x0B, 0x7F});  // unreadable
    EXPECT_TRUE(card->calls.empty());
    EXPECT_TRUE(login->calls.empty());
}

TEST_F(OldDispatchTest, ACardReplyNamesItsOwnersNumber) {
    ImProtocol::SetCountryCode(86);
    const int32_t seq = ImProtocol::Context::Instance().oldSeq;
    auto card = file("BusinessCardLoadData");
    ImProtocol::RespGetInfo info;
    info.owner = ImProtocol::PhoneToMid(2162345678);
    info.exists = 1;
    receiveOld(ImProtocol::CMD_RespGetInfo, bytes(info), 2, seq);
    ASSERT_EQ(card->calls.size(), 1u);
    auto received = card->calls[0].result.object<BusinessCardDTO>();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->mobile(), "2162345678");
}

TEST_F(OldDispatchTest, UploadsAreFiledByTheirSequenceAndBothAnswered) {
    auto first = file("ReqUpLoadFile");
    const int32_t firstSeq = lastSeq;
    auto second = file("ReqUpLoadFile");
    const int32_t secondSeq = lastSeq;
    ASSERT_NE(firstSeq, secondSeq);
    ImProtocol::RespFileRecord answer;
    answer.url = "u2";
    answer.fileKey = "k2";
    receiveOld(ImProtocol::CMD_RespUpLoadFile, bytes(answer), 2, secondSeq);
    answer.url = "u1";
    receiveOld(ImProtocol::CMD_RespUpLoadFile, bytes(answer), 2, firstSeq);
    ASSERT_EQ(first->calls.size(), 1u);
    ASSERT_EQ(second->calls.size(), 1u);
    EXPECT_EQ(first->calls[0].result, pf::Value(pf::Array{pf::Dict{{"strUrl", "u1"}, {"strFileKey", "k2"}}, firstSeq}));
    EXPECT_EQ(second->calls[0].result.asArray().at(0)["strUrl"], pf::Value("u2"));
}

TEST_F(OldDispatchTest, OtherKeysAreFiledUnderThemselvesOrWhereTheirRepliesCome) {
    auto early = file("ReqGetFriend");
    auto later = file("ReqGetFriend");
    auto report = file("ReqReported");
    auto save = file("BusinessCardSaveVellData");
    ImProtocol::UserId head;
    head.result = 3;
    ImProtocol::RespLogin headOnly;  // any record whose tag 0 is the reply head
    headOnly.head = head;
    receiveOld(ImProtocol::CMD_RespReported, bytes(headOnly));
    receiveOld(ImProtocol::CMD_RespSetInfo, bytes(headOnly));
    ASSERT_EQ(report->calls.size(), 1u);
    EXPECT_EQ(report->calls[0].result, pf::Value(3));
    ASSERT_EQ(save->calls.size(), 1u);
    EXPECT_EQ(save->calls[0].result, pf::Value("3"));
    EXPECT_FALSE(ZrEngine::GetInstance().hasFunctionForKey("ReqReported"));
    // Only the later friend-list caller stays.
    EXPECT_TRUE(ZrEngine::GetInstance().hasFunctionForKey("ReqGetFriend"));
    ZrEngine::GetInstance().invokeFunctionForKey("ReqGetFriend", 1);
    EXPECT_TRUE(early->calls.empty());
    EXPECT_EQ(later->calls.size(), 1u);
}

TEST_F(OldDispatchTest, TheHelloKeySendsTheOldHello) {
    ImProtocol::SetCountryCode(86);
    ImProtocol::Context::Instance().FillHead(13800138000);
    const int32_t seq = ZrEngine::GetInstance().registerFunctionWithTargetSelectorKeyArg({}, "ReqHello", {});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].priority, 20);
    EXPECT_EQ(sent[0].cmd, "");
    const pf::Data& f = sent[0].bytes;
    const ImProtocol::OldPacket packet = ImProtocol::ReadOldFrame(f.data() + 8, f.size() - 8);
    EXPECT_EQ(packet.seq, seq);
    EXPECT_EQ(packet.cmd, ImProtocol::CMD_ReqHello);
    EXPECT_EQ(packet.encType, 2);
    const auto body = ZrFrameCipher::decryptBuf(packet.body, 2, pack);
    ASSERT_TRUE(body);
    // The head alone: {0x0203, 13800138000}.
    EXPECT_EQ(*body, testsupport::hexBytes("0A 01 02 03 13 00 00 00 03 36 8D 65 10 0B"));
    // Without a callback nothing is filed.
    EXPECT_FALSE(ZrEngine::GetInstance().hasFunctionForKey("ReqHello"));
}

}  // namespace
