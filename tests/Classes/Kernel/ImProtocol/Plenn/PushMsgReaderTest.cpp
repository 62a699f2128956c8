// Pushed chat messages by message type, and the ones that must be dropped without harm.
#include <gtest/gtest.h>

#include "Classes/Kernel/ImProtocol/Plenn/BusinessCard.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/CommonStatusItem.h"
#include "Classes/Kernel/ImProtocol/Plenn/PInfoAbility.h"
#include "Classes/Kernel/ImProtocol/Plenn/PInfoChg.h"
#include "Classes/Kernel/ImProtocol/Plenn/SignatureItem.h"
#include "Classes/Kernel/ImProtocol/Plenn/SmartStatusItem.h"
#include "Classes/Kernel/ImProtocol/Plenn/StreamData.h"
#include "Classes/Kernel/ImProtocol/Plenn/UserInfoChg.h"
#include "Classes/Kernel/ImProtocol/ZrPushMsgReader.h"
#include "tests/Classes/Kernel/ImProtocol/Plenn/FakeResultEnvironment.h"
#include "tests/support/FakePackEnvironment.h"
#include "tests/support/SondeFields.h"

namespace {

using testsupport::FakePackEnvironment;

class PushMsgReaderTest : public ::testing::Test {
protected:
    // A push of the type from 13900139000 (account 77) carrying the payload.
    PLENN::Frame push(int32_t msgType, pf::Data payload, int64_t groupId = 0,
                      const std::string& from = "13900139000") {
        PLENN::SCPushMsg msg;
        msg.head.msgType = msgType;
        msg.head.svrId = 4294967301;
        msg.head.time = 1300000000;
        msg.head.from = wireId(77, from);
        msg.head.groupId = groupId;
        msg.payload = std::move(payload);
        return bodyFrame(PLENN::CMD_SCPushMsg, msg);
    }
    ZrPushedMessage read(const PLENN::Frame& frame) { return ZrPushMsgReader(keys, env).receiveMsgHandler(frame); }

    FakePackEnvironment keys;
    FakeResultEnvironment env;
};

TEST_F(PushMsgReaderTest, TextMessageIsDeliveredAsItCame) {
    const pf::Data text{'h', 'i', 0, 0xFF};
    const auto m = read(push(1, text));
    ASSERT_EQ(m.status, ZrDecodeStatus::Ok);
    EXPECT_TRUE(m.delivered);
    const pf::Dict entity{{"msgType", 1},
                          {"svrId", 4294967301},
                          {"time", 1300000000.0},
                          {"mobile", "13900139000"},
                          {"flag", 101}};
    EXPECT_EQ(m.message, entity);
    EXPECT_EQ(m.push, (pf::Dict{{"content", text}, {"messageEntity", entity}}));
    EXPECT_TRUE(m.notification.empty());
}

TEST_F(PushMsgReaderTest, GroupMessages) {
    // The group's echo of the own message is dropped.
    const auto echo = read(push(1, {'x'}, 9, "13800138000"));
    EXPECT_EQ(echo.status, ZrDecodeStatus::Ok);
    EXPECT_FALSE(echo.delivered);
    const auto other = read(push(1, {'x'}, 4294967296));
    EXPECT_TRUE(other.delivered);
    EXPECT_EQ(other.message["groupid"], pf::Value("4294967296"));
}

TEST_F(PushMsgReaderTest, TypesWithoutPayloadAreDeliveredWithTheMessageOnly) {
    for (int32_t type : {3, 4, 99}) {
        const auto m = read(push(type, {1, 2, 3}));
        EXPECT_TRUE(m.delivered) << type;
        EXPECT_EQ(m.push.size(), 1u) << type;
        EXPECT_TRUE(m.push.has("messageEntity")) << type;
    }
}

TEST_F(PushMsgReaderTest, StreamAndSignature) {
    PLENN::StreamData stream;
    stream.head.streamType = 3;
    stream.head.packSeq = 2;
    stream.head.fileKey = "fk";
    stream.data = {7};
    auto m = read(push(2, bareBytes(stream)));
    EXPECT_EQ(m.push["content"], pf::Value(pf::Dict{{"MSG_TYPE", 2},
                                                    {"STM_TYPE", 3},
                                                    {"data", pf::Data{7}},
                                                    {"packSeq", 2},
                                                    {"length", 0},
                                                    {"packNum", 0},
                                                    {"picUrl", ""},
                                                    {"fileKey", "fk"}}));
    PLENN::SignatureItem sig;
    sig.userId = wireId(77, "13900139000");
    sig.signature = "hello";
    m = read(push(6, bareBytes(sig)));
    EXPECT_TRUE(m.delivered);
    EXPECT_EQ(m.push["sig"], pf::Value("hello"));
    EXPECT_EQ(m.push["idInfo"], pf::Value(pf::Dict{{"uuid", "77"}, {"type", 1}, {"tel", "13900139000"}}));
}

TEST_F(PushMsgReaderTest, OnlineState) {
    const struct {
        int8_t online, alt;
        int32_t value;
        bool posts, isOnline;
    } cases[] = {{0, 1, 0, false, false}, {0, 1, 3, true, true}, {0, 0, 3, true, false}, {1, 0, 0, true, true}};
    for (const auto& c : cases) {
        PLENN::SmartStatusItem item;
        item.id.tel = "8613900139000";
        item.online = c.online;
        item.onlineAlt = c.alt;
        item.statusValue = c.value;
        const auto m = read(push(12, bareBytes(item)));
        EXPECT_FALSE(m.delivered);
        ASSERT_EQ(!m.notification.empty(), c.posts) << int(c.online) << int(c.alt) << c.value;
        if (c.posts) {
            EXPECT_EQ(m.notification, "SMART_STATUS_CHG_NTF");
            EXPECT_EQ(m.notificationObject,
                      pf::Value(pf::Dict{{"isOnline", c.isOnline}, {"phoneNo", "8613900139000"}}));
        }
    }
}

TEST_F(PushMsgReaderTest, FreeCallAbilityAndCallStatus) {
    for (const auto& [bits, flag] : {std::pair<int64_t, bool>{0x100, true}, {0xFF, false}}) {
        PLENN::PInfoAbility ability;
        ability.flags = bits;
        PLENN::PInfoChg chg;
        chg.itemType = 1;
        chg.itemData = bareBytes(ability);
        const auto m = read(push(8, bareBytes(chg)));
        EXPECT_FALSE(m.delivered);
        EXPECT_EQ(m.notification, "pushVoipAbility");
        EXPECT_EQ(testsupport::sondeFields(m.notificationObject),
                  pf::Value(pf::Array{pf::Dict{{"userPhone", "13900139000"}, {"hasAbility", flag}}}));
    }
    PLENN::CommonStatusItem status;
    status.uuid = 77;
    status.type = 2;
    status.status = 1;
    const auto m = read(push(13, bareBytes(status)));
    EXPECT_FALSE(m.delivered);
    EXPECT_EQ(m.notification, "COMMON_STATUS_CHG_NTF");
    EXPECT_EQ(testsupport::sondeFields(m.notificationObject),
              pf::Value(pf::Dict{{"type", 2}, {"status", 1}, {"userPhoneNo", "13900139000"}}));
}

TEST_F(PushMsgReaderTest, ClientMessagesAndChangedCards) {
    PLENN::CltMsgHead poke;
    poke.cltType = 2;
    poke.data = {0x06, 0x01, 'p'};
    auto m = read(push(5, bareBytes(poke)));
    EXPECT_TRUE(m.delivered);
    ASSERT_TRUE(m.clientMessage);
    EXPECT_EQ(m.clientMessage->cltType, 2);
    EXPECT_EQ(m.uuidPairs, (pf::Array{pf::Dict{{"tel", "13900139000"}, {"uuid", "77"}}}));

    PLENN::BusinessCard bump;
    bump.to = wireId(66, "13700137000");
    bump.fields = {{0, "Bumped"}};
    PLENN::CltMsgHead bumpMsg;
    bumpMsg.cltType = 3;
    bumpMsg.data = bareBytes(bump);
    m = read(push(5, bareBytes(bumpMsg)));
    EXPECT_FALSE(m.delivered);
    EXPECT_EQ(m.bumpedCard["mobile"], pf::Value("13700137000"));
    EXPECT_EQ(m.bumpedCard["nickname"], pf::Value("Bumped"));

    PLENN::UserInfoChg chg;
    chg.id = wireId(66, "13700137000");
    chg.fields = {{0, "New"}};
    m = read(push(11, bareBytes(chg)));
    EXPECT_TRUE(m.delivered);
    EXPECT_EQ(m.notification, "User_Info_Changed");
    EXPECT_EQ(m.notificationObject["mobile"], pf::Value("13700137000"));
    EXPECT_EQ(m.uuidPairs, (pf::Array{pf::Dict{{"tel", "13700137000"}, {"uuid", "66"}}}));
}

TEST_F(PushMsgReaderTest, CallSignalsAndGroupNotices) {
    PLENNVoip::VoipPacket voip;
    voip.subCmd = 6;
    auto m = read(push(1001, bareBytes(voip)));
    EXPECT_FALSE(m.delivered);
    ASSERT_TRUE(m.voip);
    EXPECT_EQ(m.voip->subCmd, 6);

    PLENNGrp::GrpNotify notify;
    notify.notifyType = 4;
    m = read(push(9, bareBytes(notify)));
    EXPECT_FALSE(m.delivered);
    ASSERT_TRUE(m.groupNotify);
    EXPECT_EQ(m.groupNotify->notifyType, 4);

    m = read(push(10, {0x09, 0x00, 0x02, 0x00, 0x07, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_FALSE(m.delivered);
    EXPECT_EQ(m.groupRefresh, pf::Value(pf::Dict{{"7", "7"}, {"4294967296", "4294967296"}}));
}

TEST_F(PushMsgReaderTest, UnreadableMessagesAreDroppedWithoutThrowing) {
    // A signature without its text, a call signal without its payload, a bumped card that is cut
    // short, a group list of the wrong kind, and a body under the fixed key.
    PLENN::CltMsgHead bump;
    bump.cltType = 3;
    bump.data = {0x00, 0x01};
    PLENN::Frame fixedKey = push(1, {'x'});
    fixedKey.encryptType = 3;
    const PLENN::Frame frames[] = {
        push(6, {0x0A, 0x0C, 0x1C, 0x26, 0x00, 0x0B}), push(7, {0x01, 0x02}), push(5, bareBytes(bump)),
        push(10, {0x06, 0x01, 'x'}),                    fixedKey,
    };
    for (const auto& f : frames) {
        ZrPushedMessage m;
        EXPECT_NO_THROW(m = read(f));
        EXPECT_NE(m.status, ZrDecodeStatus::Ok);
        EXPECT_FALSE(m.delivered);
        EXPECT_TRUE(m.notification.empty());
        EXPECT_FALSE(m.voip);
        EXPECT_TRUE(m.bumpedCard.isNull());
        EXPECT_TRUE(m.uuidPairs.empty());
    }
    // The next message reads as usual.
    EXPECT_TRUE(read(push(1, {'y'})).delivered);
}

}  // namespace
