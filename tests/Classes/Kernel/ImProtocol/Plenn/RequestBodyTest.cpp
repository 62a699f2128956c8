// Every request body filled from its argument and serialised; the expected bytes are written out
// by hand from the format rules (head byte = tag * 16 + type).
#include <cctype>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/VoipPacket.h"
#include "Classes/Kernel/ImProtocol/ZrRequestPacker.h"
#include "tests/Classes/Kernel/ImProtocol/Plenn/FrameParts.h"
#include "tests/support/FakePackEnvironment.h"
#include "tests/support/HexBytes.h"

namespace {

using testsupport::hexBytes;
using testsupport::toHex;

// "8613800138000", "8613900139000" and "13900139000" in ASCII.
const std::string OWN = "38 36 31 33 38 30 30 31 33 38 30 30 30";
const std::string PEER = "38 36 31 33 39 30 30 31 33 39 30 30 30";
const std::string PEER_N = "31 33 39 30 30 31 33 39 30 30 30";
// The fields of the own id (account 0x100000005, type 1) and of the peer's (account 77, type 1).
const std::string ID_OWN = "03 00 00 00 01 00 00 00 05 10 01 26 0D " + OWN;
const std::string ID_PEER = "00 4D 10 01 26 0D " + PEER;
// 1300000000 seconds as an int32 at tag 2.
const std::string NOW_AT2 = "22 4D 7C 6D 00";

struct Row {
    const char* name;
    std::function<int32_t(ZrRequestPacker&, pf::Data&)> pack;
    int32_t cmd;
    int32_t encryptType;
    std::string body;
};

pf::Value peerEntity(pf::Dict extra) {
    pf::Dict e{{"mobile", "13900139000"}, {"svrId", 1}, {"time", 2.0}};
    for (auto& [k, v] : extra) e.insert_or_assign(k, v);
    return e;
}

const Row kRows[] = {
    {"NullBody (hello)", [](auto& p, auto& b) { return p.packCSHelloToBuf({}, b); }, 13, 2, ""},
    {"NullBody (sms code)", [](auto& p, auto& b) { return p.packCSGetSmsActiveCodeToBuf("139", b); }, 9, 1, ""},
    {"NullBody (tcp code)", [](auto& p, auto& b) { return p.packCSGetTcpActiveCodeToBuf({}, b); }, 19, 1, ""},
    {"NullBody (register out)", [](auto& p, auto& b) { return p.packCSRegisterOutToBuf({}, b); }, 53, 1, ""},
    {"CSUploadStuff", [](auto& p, auto& b) { return p.packCSUploadStuffToBuf(pf::Data{1, 2}, b); }, 3, 2,
     "0D 00 00 02 01 02"},
    {"CSReConnected without stuff", [](auto& p, auto& b) { return p.packCSReConnectedMsgToBuf({}, b); }, 4, 2,
     "0D 00 0C"},
    {"CSGetSessionKey", [](auto& p, auto& b) { return p.packCSGetSessionKeyToBuf("k", b); }, 6, 2, "06 01 6B"},
    {"CSCheckSmsActiveCode",
     [](auto& p, auto& b) { return p.packCSCheckSmsActiveCodeToBuf(pf::Dict{{"code", "1234"}, {"mobile", "1"}}, b); },
     10, 1, "06 04 31 32 33 34"},
    {"CSSetPSig", [](auto& p, auto& b) { return p.packCSSetPSigToBuf("hi", b); }, 20, 2, "06 02 68 69"},
    {"CSGetPSigRound, full round", [](auto& p, auto& b) { return p.packGetPSigRoundToBuf({}, b); }, 21, 2, "0D 00 0C"},
    {"CSGetPInfoRound", [](auto& p, auto& b) { return p.packCSGetPInfoRoundToBuf(pf::Data{0xFF}, b); }, 28, 2,
     "0D 00 00 01 FF"},
    {"CSGetTcpVerifyCode", [](auto& p, auto& b) { return p.packCSGetTcpVerifyCodeToBuf({}, b); }, 44, 2, "00 01"},
    {"CSGetSmartStatus keeps the number as given",
     [](auto& p, auto& b) { return p.packCSGetSmartStatusToBuf(pf::Array{"13900139000"}, b); }, 40, 2,
     "09 00 01 0A 00 4D 10 01 26 0B " + PEER_N + " 0B"},
    {"CSGetPInfoBatch", [](auto& p, auto& b) { return p.packCSGetPInfoBatchToBuf(pf::Array{"13900139000"}, b); }, 29,
     2, "09 00 01 0A " + ID_PEER + " 0B"},
    {"CSGetPSigBatch skips entries without uuid, keeps 64 bits",
     [](auto& p, auto& b) {
         return p.packGetPSigBatchToBuf(
             pf::Array{pf::Dict{{"tel", "x"}, {"uuid", 5000000000LL}}, pf::Dict{{"tel", "y"}}}, b);
     },
     22, 2, "09 00 01 0A 03 00 00 00 01 2A 05 F2 00 1C 26 01 78 0B"},
    {"CSMsgReaded, one head per id",
     [](auto& p, auto& b) {
         return p.packCSHasReadedMSgToBuf(peerEntity({{"content", "5|300"}, {"groupid", "12"}}), b);
     },
     2, 2,
     "09 00 02 0A 00 01 10 05 " + NOW_AT2 + " 3A " + ID_OWN + " 0B 4A " + ID_PEER + " 0B 50 0C 6C 7C 0B" +
         " 0A 00 01 11 01 2C " + NOW_AT2 + " 3A " + ID_OWN + " 0B 4A " + ID_PEER + " 0B 50 0C 6C 7C 0B"},
    {"CSMsgReaded, empty content gives one head with id 0",
     [](auto& p, auto& b) { return p.packCSHasReadedMSgToBuf(peerEntity({{"content", ""}}), b); }, 2, 2,
     "09 00 01 0A 00 01 1C " + NOW_AT2 + " 3A " + ID_OWN + " 0B 4A " + ID_PEER + " 0B 5C 6C 7C 0B"},
    {"CSGetResetInfo",
     [](auto& p, auto& b) {
         return p.packCSGetResetInfoToBuf(pf::Array{peerEntity({{"svrId", 7}, {"time", 1000.9}, {"groupid", "12"}})},
                                          b);
     },
     8, 2, "09 00 01 0A 00 02 10 07 21 03 E8 3A " + ID_OWN + " 0B 4A " + ID_PEER + " 0B 50 0C 6C 7C 0B"},
    {"CSCheckUserActived",
     [](auto& p, auto& b) { return p.packCSCheckUserActivedToBuf(pf::Array{"a", "b"}, b); }, 11, 2,
     "09 00 02 0A 0C 10 01 26 01 61 0B 0A 0C 10 01 26 01 62 0B 1C"},
    {"CSCheckGroupMember",
     [](auto& p, auto& b) { return p.packCSChkGrpMemberMsgToBuf(pf::Dict{{"groupid", "99"}}, b); }, 5, 2,
     "00 63 19 00 01 0A 0A 0C 1C 26 0A 74 65 73 74 63 68 6B 67 72 70 0B 1C 2C 38 0C 0B"},
    {"CSSetUserInfo",
     [](auto& p, auto& b) {
         pf::Dict dto{{"nickname", "Al"}, {"datatime", 3}, {"fields", pf::Dict{{"2", pf::Array{"a@b"}}}}};
         return p.packCSSetUserInfoToBuf(pf::Dict{{"dto", dto}}, b);
     },
     // Rows 2 to 12 each under its own key, empty where the card has none.
     7, 2,
     "0A 0A " + ID_OWN +
         " 0B 10 03 21 00 FF 38 00 0C 0C 16 02 41 6C 00 02 16 03 61 40 62 00 03 16 00 00 04 16 00 00 05 16 00 00 06 "
         "16 00 00 07 16 00 00 08 16 00 00 09 16 00 00 0A 16 00 00 0B 16 00 00 0C 16 00 0B"},
    {"CSGetUserInfo never sends a placeholder for a missing address",
     [](auto& p, auto& b) {
         pf::Array cards{pf::Dict{{"mobile", "13900139000"}, {"facetime", 12}, {"facedownurl", "u"}},
                         pf::Dict{{"mobile", "1"}}};
         return p.packCSGetUserInfoToBuf(cards, b);
     },
     12, 2,
     "09 00 02 0A 0A 00 4D 10 01 26 0B " + PEER_N + " 0B 1C 2C 38 00 01 00 01 16 04 31 32 7C 75 0B" +
         " 0A 0A 0C 10 01 26 01 31 0B 1C 2C 38 00 01 00 01 16 02 30 7C 0B"},
    {"CSLogin",
     [](auto& p, auto& b) {
         const char* token = "<00000001 00000002 00000003 00000004 00000005 00000006 00000007 00001234>";
         return p.packCSLoginToBuf(pf::Dict{{"token", token}, {"needOffLineMsg", true}}, b);
     },
     14, 2,
     "0A 06 04 44 45 56 31 16 09 69 50 68 6F 6E 65 33 2C 31 26 05 61 70 70 6C 65 36 03 69 6F 73 41 01 40 51 01 E0"
     " 69 00 08 00 01 00 02 00 03 00 04 00 05 00 06 00 07 01 12 34 76 00 86 00 96 00 A0 0A 0B"
     " 11 00 FF 21 03 E9 36 00 4C"},
    {"CSLogin without token nor offline flag",
     [](auto& p, auto& b) { return p.packCSLoginToBuf({}, b); }, 14, 2,
     "0A 06 04 44 45 56 31 16 09 69 50 68 6F 6E 65 33 2C 31 26 05 61 70 70 6C 65 36 03 69 6F 73 41 01 40 51 01 E0"
     " 69 0C 76 00 86 00 96 00 A0 0A 0B 11 00 FF 21 03 E9 36 00 40 01"},
    {"CSGetConfig", [](auto& p, auto& b) { return p.packCSGetConfigToBuf({}, b); }, 15, 1,
     "08 00 03 00 01 10 05 00 02 1C 00 03 13 00 00 00 01 65 A0 BC 00"},
    {"CSGetRecommend",
     [](auto& p, auto& b) {
         return p.packCSGetRecommendToBuf(
             pf::Dict{{"condType", 2}, {"vellNo", 10000000000LL}, {"loginKey", "k"}}, b);
     },
     23, 2, "00 02 13 00 00 00 02 54 0B E4 00 26 01 6B"},
    {"CSSetCliConf without token",
     [](auto& p, auto& b) { return p.packCSSetCliConfToBuf(pf::Dict{{"needPush", true}}, b); }, 26, 2,
     "0A 0C 10 0A 29 0C 0B"},
    {"CSSetPInfo, ability",
     [](auto& p, auto& b) { return p.packCSSetPInfoToBuf(pf::Dict{{"ability", true}}, b); }, 27, 2,
     "00 01 1D 00 00 03 11 01 00"},
    {"CSSetPInfo, position",
     [](auto& p, auto& b) { return p.packCSSetPInfoToBuf(pf::Dict{{"GPSlat", 100}, {"GPSlon", -5}}, b); }, 27, 2,
     "01 03 E9 1D 00 00 0C 00 64 10 FB 21 01 F4 3D 00 0C 40 01"},
    {"CSGetNearbyFriends",
     [](auto& p, auto& b) {
         pf::Dict arg{{"GPSlat", 30}, {"GPSlon", 120}, {"MyDto", pf::Dict{{"nickname", "N"}}}};
         return p.packGetNearbyFriendsToBuf(arg, b);
     },
     30, 2,
     "02 4D 7C 6D 00 1A 00 1E 10 78 21 13 88 3D 00 0C 0B 2A " + ID_OWN + " 0B 30 01 4D 00 00 21 06 01 4E 16 00 2A " +
         ID_OWN + " 0B"},
    {"CSExChangeBusinessCards",
     [](auto& p, auto& b) {
         pf::Dict dto{{"nickname", "N"}, {"facetime", 1}, {"facedownurl", "u"},
                      {"fields", pf::Dict{{"3", pf::Array{"a", "b"}}}}};
         return p.packExChangeBusinessCardsToBuf(pf::Dict{{"MyDto", dto}, {"ToMobiles", pf::Array{"13900139000"}}}, b);
     },
     31, 2,
     "00 01 1A " + ID_OWN + " 0B 28 00 03 0C 16 01 4E 00 01 16 03 31 7C 75 00 03 16 03 61 01 62 39 00 01 0A 00 4D 10 01 26 0B " +
         PEER_N + " 0B"},
    {"CSDispatchBusinessCardRet",
     [](auto& p, auto& b) { return p.packDispatchBusinessCardToBuf(pf::Dict{}, b); }, 32, 2,
     "00 01 1C 2A 0C 1C 26 00 0B 3A 0C 1C 26 00 0B"},
    {"CSGetSmsVerifyCode", [](auto& p, auto& b) { return p.packCSGetSmsVerifyCodeToBuf("139", b); }, 42, 2,
     "00 01 16 03 31 33 39"},
    {"CSCheckSmsVerifyCode",
     [](auto& p, auto& b) {
         return p.packCSCheckSmsVerifyCodeToBuf(pf::Dict{{"mobileNo", "139"}, {"smsCode", "42"}}, b);
     },
     43, 2, "00 01 16 03 31 33 39 26 02 34 32"},
    {"PluginPack, switch",
     [](auto& p, auto& b) {
         pf::Dict plugin{{"pluginUuid", 7}, {"pluginId", "p"}, {"pluginVersion", 2}, {"pluginLocalStatus", 1}};
         return p.packCSPluginPackToBuf(pf::Dict{{"plugincmd", "pluginSwitch"}, {"plugins", pf::Array{plugin}}}, b);
     },
     51, 1, "00 03 10 01 2D 00 00 12 09 00 01 0A 0A 00 07 10 04 26 01 70 0B 10 02 20 01 0B 36 01 6D 42 11 E1 A3 00"},
    {"PluginPack, list sends no data",
     [](auto& p, auto& b) {
         return p.packCSPluginPackToBuf(pf::Dict{{"plugincmd", "pluginList"}, {"plugins", pf::Array{pf::Dict{}}}}, b);
     },
     51, 1, "00 01 10 01 2D 00 0C 36 01 6D 42 11 E1 A3 00"},
    {"CSGetCommonStatus",
     [](auto& p, auto& b) {
         return p.packCSGetCommonStatusToBuf(
             pf::Dict{{"type", 3}, {"isLastPack", 1}, {"tels", pf::Array{"13900139000", "1"}}}, b);
     },
     52, 2, "00 03 10 01 29 00 02 00 4D 0C"},
    {"CSGetPic", [](auto& p, auto& b) { return p.packBigPicReqFileKey(b, "fk"); }, 10001, 0,
     "06 02 66 6B 11 03 C0 26 01 73"},
    {"CSSendMsg, text with a face code",
     [](auto& p, auto& b) {
         pf::Dict entity{{"content", "a[s]"}, {"mobile", "13900139000"}, {"svrId", 4294967298LL},
                         {"time", 1300000000.7}, {"groupid", ""}};
         return p.packCSSendMsgToBuf(pf::Dict{{"MSG_TYPE", 1}, {"entity", entity}}, b);
     },
     1, 2,
     "0A 00 01 13 00 00 00 01 00 00 00 02 " + NOW_AT2 + " 3A " + ID_OWN + " 0B 4A " + ID_PEER +
         " 0B 5C 6C 7C 0B 1D 00 00 03 61 2F 73"},
    {"CSSendMsg, text to a group leaves the receiver empty",
     [](auto& p, auto& b) {
         return p.packCSSendTxtMsgToBuf(pf::Dict{{"entity", peerEntity({{"content", "x"}, {"groupid", "12"}})}}, b);
     },
     1, 2, "0A 00 01 10 01 20 02 3A " + ID_OWN + " 0B 4A 0C 1C 26 00 0B 50 0C 6C 7C 0B 1D 00 00 01 78"},
    // Picture details given in the arguments and a group id stay off the wire.
    {"CSSendMsg, own head image stream",
     [](auto& p, auto& b) {
         pf::Dict arg{{"MSG_TYPE", 2},   {"entity", peerEntity({{"state", 112}, {"groupid", "12"}})},
                      {"STM_TYPE", 3},   {"data", pf::Data{0xAA}},
                      {"packSeq", 2},    {"length", 1},
                      {"packNum", 1},    {"picUrl", "http://p"},
                      {"fileKey", "fk"}};
         return p.packCSSendMsgToBuf(arg, b);
     },
     1, 2,
     "0A 00 02 10 01 20 02 3A 03 00 00 00 01 00 00 00 05 10 04 26 0D " + OWN +
         " 0B 4A 00 4D 10 04 26 0B 66 61 63 65 2E 75 70 6C 6F 61 64 0B 5C 6C 7C 0B"
         " 1D 00 00 14 0A 00 03 10 02 20 01 30 01 4C 56 00 66 00 0B 1D 00 00 01 AA"},
    {"CSSendMsg, poke",
     [](auto& p, auto& b) {
         pf::Dict arg{{"MSG_TYPE", 5}, {"entity", peerEntity({{"cType", 126}, {"content", "p"}, {"groupid", "12"}})}};
         return p.packCSSendMsgToBuf(arg, b);
     },
     1, 2,
     "0A 00 05 10 01 20 02 3A " + ID_OWN + " 0B 4A " + ID_PEER +
         " 0B 50 0C 6C 7C 0B 1D 00 00 09 00 02 1D 00 00 03 06 01 70"},
    {"CSSendMsg, refused card exchange",
     [](auto& p, auto& b) {
         pf::Dict arg{{"MSG_TYPE", 5}, {"bReq", 2}, {"entity", peerEntity({{"cType", 119}})},
                      {"dto", pf::Dict{{"nickname", "N"}}}};
         return p.packCSSendMsgToBuf(arg, b);
     },
     1, 2,
     "0A 00 05 10 01 20 02 3A " + ID_OWN + " 0B 4A " + ID_PEER + " 0B 5C 6C 7C 0B" +
         " 1D 00 00 2A 00 01 1D 00 00 24 00 03 1A 0A " + ID_OWN + " 0B 1C 2C 38 0C 0B"},
    {"GrpPacket, create",
     [](auto& p, auto& b) {
         pf::Dict arg{{"subcmd", "GRPCMD_CSCreate"}, {"groupname", "g"}, {"flags", 5000000000LL},
                      {"level", 1}, {"groupmembers", pf::Array{"13900139000"}}};
         return p.packCSTransGroupToBuf(arg, b);
     },
     33, 2,
     "00 01 1D 00 00 2C 0A 0C 16 01 67 23 00 00 00 01 2A 05 F2 00 30 01 49 00 01 0A 0A 00 4D 10 01 26 0B " + PEER_N +
         " 0B 1C 26 00 0B 0B"},
    {"GrpPacket, create without members",
     [](auto& p, auto& b) {
         pf::Dict arg{{"subcmd", "GRPCMD_CSCreate"}, {"groupname", "g"}, {"groupmembers", pf::Array{}}};
         return p.packCSTransGroupToBuf(arg, b);
     },
     33, 2, "00 01 1D 00 00 0A 0A 0C 16 01 67 2C 3C 49 0C 0B"},
    {"GrpPacket, add members",
     [](auto& p, auto& b) {
         pf::Dict arg{{"subcmd", "GRPCMD_CSAddMembers"}, {"groupid", "9"}, {"addgroupmembers", pf::Array{"1"}}};
         return p.packCSTransGroupToBuf(arg, b);
     },
     33, 2, "00 03 1D 00 00 12 00 09 19 00 01 0A 0A 0C 10 01 26 01 31 0B 1C 26 00 0B"},
    {"GrpPacket, exit keeps 64 bits",
     [](auto& p, auto& b) {
         return p.packCSTransGroupToBuf(pf::Dict{{"subcmd", "GRPCMD_CSExitMe"}, {"groupid", "5000000000"}}, b);
     },
     33, 2, "00 05 1D 00 00 09 03 00 00 00 01 2A 05 F2 00"},
    {"GrpPacket, set my attribute sends an empty payload",
     [](auto& p, auto& b) { return p.packCSTransGroupToBuf(pf::Dict{{"subcmd", "GRPCMD_CSSetMyAttr"}}, b); }, 33, 2,
     "00 07 1D 00 0C"},
    {"GrpPacket, changed info",
     [](auto& p, auto& b) {
         return p.packCSTransGroupToBuf(
             pf::Dict{{"subcmd", "GRPCMD_CSGetChangedInfo"}, {"groupCookieData", pf::Data{1}}}, b);
     },
     33, 2, "00 09 1D 00 00 05 0D 00 00 01 01"},
    {"GrpPacket, one group",
     [](auto& p, auto& b) { return p.packCSTransGroupToBuf(pf::Dict{{"subcmd", "GRPCMD_CSGetOneGrp"}, {"groupid", 3}}, b); },
     33, 2, "00 0B 1D 00 00 02 00 03"},
    {"VoipPacket, stop without call key",
     [](auto& p, auto& b) {
         pf::Dict arg{{"kArgKey_VoipCmd", "kArgValue_VoipStopCall"}, {"kArgKey_PhoneNum", "13900139000"}};
         return p.packCSTransVoipToBuf(arg, b);
     },
     25, 2, "01 01 06 13 00 00 01 2E AE 09 C8 00 2A " + ID_OWN + " 0B 30 01 40 06 5D 00 0C 62 05 FA 75 45"},
    {"VoipPacket, call",
     [](auto& p, auto& b) {
         pf::Dict arg{{"kArgKey_VoipCmd", "kArgValue_VoipReqCall"}, {"kArgKey_PhoneNum", "13900139000"},
                      {"kArgkey_NetworkType", 2}};
         return p.packCSTransVoipToBuf(arg, b);
     },
     25, 2,
     "01 01 06 13 00 00 01 2E AE 09 C8 00 2A " + ID_OWN + " 0B 30 01 40 01 5D 00 00 33 0A " + ID_OWN + " 0B 1A " +
         ID_PEER + " 0B 20 02 62 05 FA 75 45"},
    {"VoipPacket, unknown signal",
     [](auto& p, auto& b) { return p.packCSTransVoipToBuf(pf::Dict{{"kArgKey_VoipCmd", "x"}}, b); }, 25, 2,
     "01 01 06 13 00 00 01 2E AE 09 C8 00 2A " + ID_OWN + " 0B 30 01 4C 5D 00 0C 62 05 FA 75 45"},
};

class RequestBodyTest : public ::testing::TestWithParam<Row> {};

TEST_P(RequestBodyTest, SerialisesAsTabled) {
    const Row& row = GetParam();
    testsupport::FakePackEnvironment env;
    env.defaults = {{"baseStamp", 5}, {"updateStamp", 6000000000LL}, {"pluginmd5", "m"}, {"SessionKey", "s"}};
    ZrRequestPacker packer(env);
    pf::Data out;
    const int32_t seq = row.pack(packer, out);
    ASSERT_GE(seq, 1);
    const FrameParts parts = openFrame(out, env);
    EXPECT_EQ(parts.frame.seqNo, seq);
    EXPECT_EQ(parts.frame.cmd, row.cmd);
    EXPECT_EQ(parts.frame.encryptType, row.encryptType);
    EXPECT_EQ(parts.flag, row.cmd == PLENN::DAT_CSGetPic ? -3 : -2);
    EXPECT_EQ(toHex(parts.body), toHex(hexBytes(row.body)));
}

INSTANTIATE_TEST_SUITE_P(Bodies, RequestBodyTest, ::testing::ValuesIn(kRows), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(RequestPackerTest, MissingRequiredArgumentsBuildNothing) {
    testsupport::FakePackEnvironment env;
    ZrRequestPacker packer(env);
    pf::Data out{1, 2, 3};
    EXPECT_EQ(packer.packCSGetResetInfoToBuf({}, out), -1);
    EXPECT_TRUE(out.empty());
    out = {1};
    EXPECT_EQ(packer.packCSSetUserInfoToBuf(pf::Dict{}, out), -1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(packer.packCSTransGroupToBuf(pf::Dict{{"subcmd", "GRPCMD_SCCreateRet"}}, out), -1);
    EXPECT_EQ(packer.packCSTransGroupToBuf(pf::Dict{{"subcmd", "nope"}}, out), -1);
    EXPECT_TRUE(out.empty());
    // Status and plug-in requests without an argument.
    for (auto pack : {&ZrRequestPacker::packCSGetCommonStatusToBuf, &ZrRequestPacker::packCSGetSmartStatusToBuf,
                      &ZrRequestPacker::packCSPluginPackToBuf}) {
        out = {1};
        EXPECT_EQ((packer.*pack)({}, out), -1);
        EXPECT_TRUE(out.empty());
    }
}

TEST(RequestPackerTest, MessageKindsNotSentAnswerZeroWithNothingWritten) {
    testsupport::FakePackEnvironment env;
    ZrRequestPacker packer(env);
    const pf::Value entity = peerEntity({{"content", "x"}});
    const pf::Value kinds[] = {
        pf::Dict{{"MSG_TYPE", 3}, {"entity", entity}},
        pf::Dict{{"entity", entity}},
        pf::Dict{{"MSG_TYPE", 5}, {"entity", peerEntity({{"cType", 1}})}},
        pf::Dict{{"MSG_TYPE", 5}, {"entity", peerEntity({})}},
    };
    for (const auto& arg : kinds) {
        pf::Data out{1, 2, 3};
        EXPECT_EQ(packer.packCSSendMsgToBuf(arg, out), 0);
        EXPECT_TRUE(out.empty());
    }
    // A known kind without its entity is still a missing argument.
    pf::Data out;
    EXPECT_EQ(packer.packCSSendMsgToBuf(pf::Dict{{"MSG_TYPE", 1}}, out), -1);
}

TEST(RequestPackerTest, PushTokenWords) {
    EXPECT_TRUE(ZrRequestPacker::pushTokenWords({}).empty());
    EXPECT_TRUE(ZrRequestPacker::pushTokenWords("").empty());
    // A short token text gives zero words for the missing groups; there are always eight.
    EXPECT_EQ(ZrRequestPacker::pushTokenWords("<0000000a ffffffff>"),
              (std::vector<int32_t>{10, -1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ZrRequestPacker::pushTokenWords(pf::Data{0, 0, 0, 10, 0xFF, 0xFF, 0xFF, 0xFF}),
              (std::vector<int32_t>{10, -1, 0, 0, 0, 0, 0, 0}));
}

TEST(RequestPackerTest, VoipSequenceRisesBeforeEachEnvelope) {
    testsupport::FakePackEnvironment env;
    ZrRequestPacker packer(env);
    pf::Data out;
    EXPECT_EQ(packer.voip_seqNo(), 0);
    packer.packCSTransVoipToBuf(pf::Dict{}, out);
    packer.packCSTransVoipToBuf(pf::Dict{}, out);
    EXPECT_EQ(packer.voip_seqNo(), 2);
    PLENNVoip::VoipPacket packet;
    packet.decode(openFrame(out, env).body.data(), openFrame(out, env).body.size());
    EXPECT_EQ(packet.seq, 2);
}

}  // namespace
