// What the callbacks and push targets receive for each decoded answer, and what a
// configuration answer stores.
#include <gtest/gtest.h>

#include "Classes/Kernel/ImProtocol/Plenn/BusinessCard.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/NearbyFriends.h"
#include "Classes/Kernel/ImProtocol/Plenn/PInfoAbility.h"
#include "Classes/Kernel/ImProtocol/Plenn/PluginPack.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCChangeMainAccountRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCCheckActiveCodeRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetCommonStatusRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetNearbyFriends.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetPInfoBatchRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetPSigRoundRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetRecommendRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetSmartStatusRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetUserInfoRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCLoginRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCMsgRecved.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCResetStream.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCSendMsgRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCTransLivePlugin.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCUpdateConfig.h"
#include "Classes/Kernel/ImProtocol/ZrConfigUpdate.h"
#include "Classes/Kernel/ImProtocol/ZrResponseResults.h"
#include "tests/Classes/Kernel/ImProtocol/Plenn/FakeResultEnvironment.h"
#include "tests/support/FakePackEnvironment.h"
#include "tests/support/SondeFields.h"

namespace {

using testsupport::FakePackEnvironment;

// Feeds frames to ZrResponseResults with a fake key source and a fake client state. A new fixture
// is made for each test, so flags such as env.expired set in one test don't reach another.
class ResponseResultsTest : public ::testing::Test {
protected:
    // A new ZrResponseResults is built for each call, so changes to env between two calls take
    // effect in the second.
    ZrResponseResult result(const PLENN::Frame& frame) { return ZrResponseResults(keys, env).resultFor(frame); }
    // Encodes the body into a frame and hands it to the overload above, so the struct makes a full
    // round trip through the wire format. The sequence number 42 expected in identities comes from
    // bodyFrame.
    ZrResponseResult result(int32_t cmd, const marsk::KirazStructBase& body) { return result(bodyFrame(cmd, body)); }

    FakePackEnvironment keys;
    FakeResultEnvironment env;
};

// The ability is encoded on its own and stored as bytes inside the item, so reading it takes a
// second decoding step that can fail for one item alone.
PLENN::PInfoRetItem abilityItem(int32_t type, const PLENN::IdInfo& id, int64_t bits) {
    PLENN::PInfoAbility ability;
    ability.flags = bits;
    PLENN::PInfoRetItem item;
    item.itemType = type;
    item.id = id;
    item.itemData = bareBytes(ability);
    return item;
}

TEST_F(ResponseResultsTest, MessageAnswers) {
    PLENN::SCSendMsgRet ack;
    // This is 2 to the power of 32, so an id cut to 32 bits would come out as "0". Ids are
    // delivered as decimal text.
    ack.svrId = 4294967296;
    auto r = result(PLENN::CMD_SCSendMsgRet, ack);
    EXPECT_EQ(r.delivery, ZrDelivery::Callback);
    EXPECT_EQ(r.value, pf::Value(pf::Dict{{"msgid", "4294967296"}}));

    // A garbled acknowledgement delivers nothing, so no message is marked as delivered.
    PLENN::Frame garbled = bodyFrame(PLENN::CMD_SCSendMsgRet, ack);
    // The body stays plain while the frame claims type 3, so it can't be deciphered as announced.
    garbled.encryptType = 3;
    r = result(garbled);
    EXPECT_EQ(r.status, ZrDecodeStatus::Undecryptable);
    EXPECT_EQ(r.delivery, ZrDelivery::None);
    EXPECT_TRUE(r.value.isNull());

    PLENN::SCMsgRecved recved;
    recved.peer = wireId(77, "13900139000");
    r = result(PLENN::CMD_SCMsgRecved, recved);
    EXPECT_EQ(r.delivery, ZrDelivery::Push);
    // With no message ids in the push, the list is still present as an empty array rather than
    // left out.
    EXPECT_EQ(r.value, pf::Value(pf::Dict{{"mobile", "13900139000"}, {"svridx", pf::Array{}}}));

    PLENN::SCResetStream reset;
    reset.items.resize(2);
    reset.items[0].head.svrId = 8;
    reset.items[0].breakPoint = 3;
    // No break point is set for the second item, so the 0 expected for it is the struct's default.
    reset.items[1].head.svrId = 9;
    r = result(PLENN::CMD_SCResetStream, reset);
    EXPECT_EQ(r.delivery, ZrDelivery::Push);
    EXPECT_EQ(r.value, pf::Value(pf::Array{pf::Dict{{"svrid", "8"}, {"breakPoint", 3}},
                                           pf::Dict{{"svrid", "9"}, {"breakPoint", 0}}}));
    // The same body type under another command becomes a callback instead of a push: the command
    // decides the route, not the body.
    r = result(PLENN::CMD_SCGetResetInfoRet, PLENN::SCResetStream());
    EXPECT_EQ(r.delivery, ZrDelivery::Callback);
    EXPECT_EQ(r.value, pf::Value(pf::Array{}));
}

TEST_F(ResponseResultsTest, AnswersWithoutBodyAndIgnoredCommands) {
    // The frame has no body at all, so these commands must be settled before any decoding is
    // tried.
    PLENN::Frame f;
    f.cmd = PLENN::CMD_SCSetCliConf;
    EXPECT_EQ(result(f).delivery, ZrDelivery::Callback);
    EXPECT_TRUE(result(f).value.isNull());
    f.cmd = PLENN::CMD_SCRequireStuff;
    // A push without a value is still delivered; only ZrDelivery::None means that nobody hears of
    // it.
    EXPECT_EQ(result(f).delivery, ZrDelivery::Push);
    f.cmd = PLENN::CMD_SCTransChatRoom;
    EXPECT_EQ(result(f).delivery, ZrDelivery::None);
}

TEST_F(ResponseResultsTest, LoginAnswerWithoutSwitchKeepsAllOfTheServerTime) {
    PLENN::SCLoginRet login;
    // The sum is 5594967296, which needs more than 32 bits; cut to 32 it would read 1300000000.
    // The switch is left unset and must still appear as 0.
    login.serverCurrTime = 0x100000000 + 1300000000;
    const auto r = result(PLENN::CMD_SCLoginRet, login);
    EXPECT_EQ(r.value, pf::Value(pf::Dict{{"serverCurrTime", int64_t(0x100000000) + 1300000000}, {"serverSwitch", 0}}));
}

TEST_F(ResponseResultsTest, ActivationResults) {
    PLENN::SCCheckActiveCodeRet refused;
    refused.retcode = 2;
    refused.desc = "bad";
    // The reply kind chooses the route: 1 answers a waiting request, 0 is a push.
    refused.replyKind = 1;
    auto r = result(PLENN::CMD_SCCheckActiveCodeRet, refused);
    EXPECT_EQ(r.delivery, ZrDelivery::Callback);
    EXPECT_EQ(r.value, pf::Value(pf::Dict{{"retcode", 2}, {"desc", "bad"}}));
    // A failed activation yields no identity, so there is nothing with which to replace the stored
    // account.
    EXPECT_TRUE(r.identity.empty());

    PLENN::SCCheckActiveCodeRet ok;
    ok.retcode = 0;
    ok.pwd = "0123456789abcdef";
    // The number 0x100000005 is 4294967301 in decimal. Without its high half it would become 5, a
    // different account.
    ok.card.id = wireId(0x100000005, "13800138000");
    ok.card.cardTime = 7;
    ok.card.fields = {{0, "Me"}, {1, "3|http://h/x"}, {2, "a|b"}};
    ok.replyKind = 0;
    r = result(PLENN::CMD_SCCheckActiveCodeRet, ok);
    EXPECT_EQ(r.delivery, ZrDelivery::Push);
    EXPECT_EQ(r.identity["kind"], pf::Value("activation"));
    EXPECT_EQ(r.identity["seqNo"], pf::Value(42));
    EXPECT_EQ(r.identity["replyKind"], pf::Value(0));
    // The account number keeps its high half.
    EXPECT_EQ(r.identity["uin"], pf::Value("4294967301"));
    EXPECT_EQ(r.identity["mobile"], pf::Value("13800138000"));
    EXPECT_EQ(r.identity["pwd"], pf::Value("0123456789abcdef"));
    const pf::Value& card = r.identity["card"];
    EXPECT_EQ(card["nickname"], pf::Value("Me"));
    EXPECT_EQ(card["facetime"], pf::Value(3));
    EXPECT_EQ(card["facedownurl"], pf::Value("http://h/x"));
    EXPECT_EQ(card["datatime"], pf::Value(7));
    EXPECT_EQ(card["fields"]["2"], pf::Value(pf::Array{"a|b"}));

    // A pushed result after the registration window is dropped whole; an answer still counts.
    env.expired = true;
    r = result(PLENN::CMD_SCCheckActiveCodeRet, ok);
    EXPECT_EQ(r.delivery, ZrDelivery::None);
    EXPECT_TRUE(r.identity.empty());
    ok.replyKind = 1;
    // The window is still expired here, so this shows that the expiry check applies to pushed
    // results and not to answers.
    EXPECT_EQ(result(PLENN::CMD_SCCheckActiveCodeRet, ok).delivery, ZrDelivery::Callback);

    // A result whose server left out the reply kind (read as kReplyKindNone) goes to nobody,
    // yet the identity stays visible with its kind.
    ok.replyKind = PLENN::SCCheckActiveCodeRet::kReplyKindNone;
    // The expired flag is still set at this point as well, yet the identity survives; expiry
    // clears it for reply kind 0 only among the kinds tried here.
    r = result(PLENN::CMD_SCCheckActiveCodeRet, ok);
    EXPECT_EQ(r.delivery, ZrDelivery::None);
    EXPECT_EQ(r.identity["replyKind"], pf::Value(-1));
}

TEST_F(ResponseResultsTest, MainAccountChange) {
    PLENN::SCChangeMainAccountRet change;
    // A nonzero result means failure: the push carries false and no identity, although the frame
    // does name an account.
    change.result = 1;
    change.account = wireId(5, "13700137000");
    auto r = result(PLENN::CMD_SCChangeMainAccountRet, change);
    EXPECT_EQ(r.delivery, ZrDelivery::Push);
    EXPECT_EQ(r.value, pf::Value(false));
    EXPECT_TRUE(r.identity.empty());
    // Only the result changes from the first case, so the identity appears because of the success
    // and not because of the account data.
    change.result = 0;
    r = result(PLENN::CMD_SCChangeMainAccountRet, change);
    EXPECT_EQ(r.value, pf::Value(true));
    EXPECT_EQ(r.identity["kind"], pf::Value("mainAccount"));
    EXPECT_EQ(r.identity["mobile"], pf::Value("13700137000"));
}

TEST_F(ResponseResultsTest, ConfigurationWithoutOptionalParts) {
    PLENN::SCUpdateConfig config;
    // The stamps are pairs of kind and value: 1 goes to baseStamp and 3 to updateStamp. The server
    // list's stamp is not sent and is written as 0, not left as it was.
    config.stamps = {{1, 10}, {3, 30}};
    // Both dictionaries start empty, so the whole-dictionary comparisons below also catch a key
    // written by mistake.
    pf::Dict defaults, secrets;
    // The return value is what the callback gets, while the settings to store are written into the
    // two dictionaries passed in.
    const pf::Dict answer = ZrConfigUpdate::apply(config, 0, defaults, secrets);
    EXPECT_EQ(answer, (pf::Dict{{"code", 0}, {"desc", ""}, {"updateurl", ""}}));
    // Without the general part the customer-service account stays as stored.
    EXPECT_EQ(defaults, (pf::Dict{{"baseStamp", 10}, {"svrListStamp", 0}, {"updateStamp", 30}}));
    EXPECT_TRUE(secrets.empty());
}

TEST_F(ResponseResultsTest, ConfigurationRules) {
    PLENN::SCUpdateConfig config;
    config.hasBase = true;
    // A value of 20 leaves kMaxGroupMemberNum unwritten, while the 21 and 500 below are stored
    // under their own keys.
    config.base.maxGroupMembers = 20;
    config.base.maxSuperGroupMembers = 21;
    config.base.maxPrivilegeGroupMembers = 500;
    config.base.upFileSvrKey = {'k', 'e', 'y'};
    // The id has its default type here, so "10000" is stored with 86 in front as "8610000". The
    // case with type 2 further down stores no adminMobile.
    config.base.admin.id = wireId(9, "10000");
    config.base.admin.fields = {{0, "Help"}};
    PLENN::ServerAddr local;
    local.ip = 16777343;
    local.port = 14000;
    // An address counts only with both parts: this one has an ip but no port, and noIp has the
    // reverse.
    PLENN::ServerAddr noPort;
    noPort.ip = 5;
    PLENN::ServerAddr noIp;
    noIp.port = 80;
    // The usable address sits between two unusable ones, so filtering has to work on both sides of
    // it. The surviving entry is written as ip, colon and port, with the ip left as a plain
    // decimal number.
    config.servers.wifi = {noPort, local, noIp};
    // Every entry here is unusable, which must behave like a list that was not sent and not store
    // an empty one.
    config.servers.gmcc = {noPort, noIp};
    config.update.code = 3;

    pf::Dict defaults, secrets;
    EXPECT_EQ(ZrConfigUpdate::apply(config, 0, defaults, secrets)["code"], pf::Value(3));
    EXPECT_FALSE(defaults.has("kMaxGroupMemberNum"));
    EXPECT_EQ(defaults["kMaxSuperGroupMemberNum"], pf::Value(21));
    EXPECT_EQ(defaults["kMaxPrivilegeGroupMemberNum"], pf::Value(500));
    EXPECT_EQ(defaults["adminUid"], pf::Value(9));
    EXPECT_EQ(defaults["adminMobile"], pf::Value("8610000"));
    EXPECT_EQ(defaults["adminName"], pf::Value("Help"));
    EXPECT_EQ(defaults["ServerList_Wifi"], pf::Value(pf::Array{"16777343:14000"}));
    // Lists with no usable entry keep what is stored.
    EXPECT_FALSE(defaults.has("ServerList_Gmcc"));
    EXPECT_FALSE(defaults.has("ServerList_Unicom"));
    // The file server's key is a secret: it is kept out of the defaults.
    EXPECT_FALSE(defaults.has("upFileSvrKey"));
    // The key arrives as bytes and is kept as the text "key". Comparing the whole dictionary shows
    // that no other setting is treated as a secret.
    EXPECT_EQ(secrets, (pf::Dict{{"upFileSvrKey", "key"}}));

    // A developer switch keeps the server lists; an admin of another kind keeps its number.
    config.base.admin.id.type = 2;
    // Clearing is needed because the first run already wrote ServerList_Wifi and adminMobile,
    // which would hide whether the second run writes them. The secrets are not cleared.
    defaults.clear();
    ZrConfigUpdate::apply(config, 1, defaults, secrets);
    EXPECT_FALSE(defaults.has("ServerList_Wifi"));
    EXPECT_FALSE(defaults.has("adminMobile"));
    // The switch holds back the server lists only; limits from the general part are still stored.
    EXPECT_EQ(defaults["kMaxSuperGroupMemberNum"], pf::Value(21));

    // Through the dispatcher the answer carries its kind and sequence number.
    env.magic = 0;
    // No dictionaries are passed in this time. The result carries the settings and secrets as
    // separate parts, which leaves storing them to the caller.
    const auto r = result(PLENN::CMD_SCUpdateConfig, config);
    EXPECT_EQ(r.delivery, ZrDelivery::Callback);
    EXPECT_EQ(r.identity, (pf::Dict{{"kind", "configuration"}, {"seqNo", 42}}));
    EXPECT_EQ(r.defaults["ServerList_Wifi"], pf::Value(pf::Array{"16777343:14000"}));
    EXPECT_EQ(r.secrets["upFileSvrKey"], pf::Value("key"));
}

TEST_F(ResponseResultsTest, SignatureRoundWithoutChanges) {
    PLENN::SCGetPSigRoundRet round;
    round.cookie = {1};
    round.roundInterval = 60;
    round.packNumber = 2;
    round.packSeq = 1;
    const auto r = result(PLENN::CMD_SCGetPSigRoundRet, round);
    EXPECT_EQ(r.delivery, ZrDelivery::Push);
    // The cookie is handed on as raw data under the key "cook". A round with no changed signatures
    // still reports its pack numbers and an empty array, so the receiver can follow the round.
    EXPECT_EQ(r.value, pf::Value(pf::Dict{{"cook", pf::Data{1}},
                                          {"roundInterval", 60},
                                          {"packNumber", 2},
                                          {"packSeq", 1},
                                          {"changedPSigs", pf::Array{}}}));
}

TEST_F(ResponseResultsTest, FreeCallAbilities) {
    PLENN::SCGetPInfoBatchRet batch;
    // The ability is the single bit 0x100. The second item's 0xFF sets all eight bits below it and
    // still counts as unable, so a plain test for nonzero flags would be wrong.
    batch.items = {
        abilityItem(1, wireId(77, "13900139000"), 0x100),  // known: can take free calls
        abilityItem(1, wireId(77, "13900139000"), 0xFF),   // known: cannot
        abilityItem(2, wireId(77, "13900139000"), 0x100),  // another kind of item
        abilityItem(1, wireId(88, "13600136000"), 0x100),  // number not known yet
    };
    // Built as a valid item and then given bytes that do not read, so that only the inner decoding
    // fails and the rest of the batch must survive.
    PLENN::PInfoRetItem broken = abilityItem(1, wireId(77, "13900139000"), 0);
    broken.itemData = {0x16, 0x01};
    batch.items.push_back(broken);
    const auto r = result(PLENN::CMD_SCGetPInfoBatchRet, batch);
    EXPECT_EQ(r.delivery, ZrDelivery::Callback);
    // Five items give two entries: the other kind, the unknown number and the unreadable item are
    // left out. The two entries for one number are not merged.
    EXPECT_EQ(testsupport::sondeFields(r.value), pf::Value(pf::Array{pf::Dict{{"userPhone", "13900139000"}, {"hasAbility", true}},
                                           pf::Dict{{"userPhone", "13900139000"}, {"hasAbility", false}}}));
    // Every free-call item that read records its pair, the unknown number included.
    ASSERT_EQ(r.uuidPairs.size(), 3u);
    // Both items for 77 record a pair, duplicates included, which puts the unknown number 88 at
    // index 2.
    EXPECT_EQ(r.uuidPairs[2], pf::Value(pf::Dict{{"tel", "13600136000"}, {"uuid", "88"}}));
}

TEST_F(ResponseResultsTest, NearbyUsers) {
    // Has no id, so it is still listed with an empty mobile but yields no uuid pair.
    PLENN::NearbyFriends onlyNick;
    onlyNick.nickname = "N";
    PLENN::NearbyFriends full;
    full.nickname = "F";
    full.faceUrl = "http://f";
    full.id = wireId(77, "13900139000");
    PLENN::SCGetNearbyFriends nearby;
    // The middle entry does not read and is skipped without ending the loop, so the entry after it
    // is still delivered and the order is kept.
    nearby.friends = {bareBytes(onlyNick), {0x16}, bareBytes(full)};
    const auto r = result(PLENN::CMD_SCGetNearbyFriends, nearby);
    EXPECT_EQ(r.value, pf::Value(pf::Array{
                           pf::Dict{{"mobile", ""}, {"facetime", 1}, {"facedownurl", ""}, {"nickname", "N"}},
                           pf::Dict{{"mobile", "13900139000"}, {"facetime", 1}, {"facedownurl", "http://f"},
                                    {"nickname", "F"}}}));
    EXPECT_EQ(r.uuidPairs, (pf::Array{pf::Dict{{"tel", "13900139000"}, {"uuid", "77"}}}));
}

TEST_F(ResponseResultsTest, UserCards) {
    // An empty list answers the request instead of leaving it to time out.
    auto r = result(PLENN::CMD_SCGetUserInfoRet, PLENN::SCGetUserInfoRet());
    EXPECT_EQ(r.delivery, ZrDelivery::Callback);
    EXPECT_EQ(r.value, pf::Value(pf::Array{}));

    PLENN::SCGetUserInfoRet info;
    info.cards.resize(3);
    info.cards[0].id = wireId(77, "13900139000");
    // Field 1 has no bar, so all of it is the address and no facetime key is written. Field 20
    // shows up under "100" in the fields, and field 1 is not repeated there.
    info.cards[0].fields = {{0, "A"}, {1, "http://only"}, {20, "x"}};
    // Only the low 32 bits count for the card's time, so 0x100000009 becomes 9. The negative time
    // on the next card is replaced by 1, as is the unset time on the first.
    info.cards[1].cardTime = 0x100000009;
    info.cards[2].cardTime = -4;
    r = result(PLENN::CMD_SCGetUserInfoRet, info);
    // This reference points into r, so it must not be used after r is assigned again below.
    const pf::Array& cards = r.value.asArray();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0], pf::Value(pf::Dict{{"mobile", "13900139000"},
                                          {"nickname", "A"},
                                          {"facedownurl", "http://only"},
                                          {"datatime", 1},
                                          {"fields", pf::Dict{{"0", pf::Array{"A"}}, {"100", pf::Array{"x"}}}}}));
    EXPECT_EQ(cards[1]["datatime"], pf::Value(9));
    EXPECT_EQ(cards[2]["datatime"], pf::Value(1));

    PLENN::BusinessCard dispatched;
    // The card belongs to the sender: the result's mobile comes from this id and not from the
    // receiver's.
    dispatched.from = wireId(77, "13900139000");
    dispatched.to = wireId(5, "13800138000");
    dispatched.fields = {{0, "Peer"}, {1, "12|http://p"}};
    r = result(PLENN::CMD_SCDispatchBusinessCard, dispatched);
    EXPECT_EQ(r.delivery, ZrDelivery::Push);
    EXPECT_EQ(r.value["mobile"], pf::Value("13900139000"));
    EXPECT_EQ(r.value["facetime"], pf::Value(12));
    EXPECT_EQ(r.value["facedownurl"], pf::Value("http://p"));

    PLENN::SCGetRecommendRet rec;
    rec.packNum = 1;
    rec.recommends.resize(1);
    // The id is sent as decimal text with bit 47 set above the phone number, here 140751388494328.
    // Taking that bit away leaves 13900139000, the expected mobile.
    rec.recommends[0].mid = std::to_string((int64_t(1) << 47) + 13900139000);
    rec.recommends[0].fields = {{0, "R"}};
    r = result(PLENN::CMD_SCGetRecommendRet, rec);
    EXPECT_EQ(r.delivery, ZrDelivery::Push);
    EXPECT_EQ(r.value["packNum"], pf::Value(1));
    EXPECT_EQ(r.value["recommends"].asArray()[0]["mobile"], pf::Value("13900139000"));
}

TEST_F(ResponseResultsTest, StatusAnswers) {
    PLENN::SCGetCommonStatusRet common;
    common.isLastPack = 1;
    common.pushInterval = 300;
    common.statuses.resize(2);
    common.statuses[0].uuid = 77;
    common.statuses[0].type = 1;
    common.statuses[0].status = 2;
    // This id has no known number, so its entry stays in the list but lacks userPhoneNo; the
    // receiver can't count on that key.
    common.statuses[1].uuid = 12345;
    auto r = result(PLENN::CMD_SCGetCommonStatusRet, common);
    EXPECT_EQ(testsupport::sondeFields(r.value), pf::Value(pf::Dict{
                           {"statuses", pf::Array{pf::Dict{{"type", 1}, {"status", 2}, {"userPhoneNo", "13900139000"}},
                                                  pf::Dict{{"type", 0}, {"status", 0}}}},
                           {"pushInterval", 300},
                           {"isLastPack", true}}));

    // Each row is one status item, and the order matters because "c" and "d" occur twice. The row
    // for "d" with value 0 adds nothing, and the one with value 2 makes it true.
    const struct {
        const char* tel;
        int8_t online, alt;
        int32_t value;
    } items[] = {{"a", 0, 0, 5}, {"b", 0, 1, 0}, {"c", 1, 0, 0}, {"d", 0, 1, 0}, {"d", 0, 1, 2}, {"c", 0, 0, 7}};
    PLENN::SCGetSmartStatusRet smart;
    // With both flags at 0 the value is ignored: "a" has 5 and the later "c" has 7, and both come
    // out false.
    for (const auto& i : items) {
        PLENN::SmartStatusItem item;
        item.id.tel = i.tel;
        item.online = i.online;
        item.onlineAlt = i.alt;
        item.statusValue = i.value;
        smart.items.push_back(item);
    }
    r = result(PLENN::CMD_SCGetSmartStatusRet, smart);
    // "b" carries no state and is left out; the later "c" replaces the earlier one.
    EXPECT_EQ(r.value, pf::Value(pf::Dict{{"a", false}, {"c", false}, {"d", true}}));
}

TEST_F(ResponseResultsTest, PluginAnswers) {
    PLENN::SCTransLivePlugin list;
    list.plugins.resize(2);
    // The id is made with type 4 and no number, then its tel is filled with text, since for a
    // plug-in that field holds its name-like id and not a phone number.
    list.plugins[0].id = wireId(900, "", 4);
    list.plugins[0].id.tel = "plug.a";
    list.plugins[0].name = "A";
    list.plugins[0].version = 3;
    list.plugins[0].status = 1;
    list.plugins[0].resUrl = "a.zip";
    list.plugins[1].resUrl = "/b.zip";
    list.resUrlPrefix = "http://res";
    PLENN::PluginPack pack;
    pack.pluginCmd = 2;
    pack.md5 = "d1";
    // The list is encoded separately and carried as bytes in the pack, so the pack can read well
    // while the list inside it does not.
    pack.data = bareBytes(list);
    auto r = result(PLENN::CMD_SCTransLivePlugin, pack);
    EXPECT_EQ(r.delivery, ZrDelivery::Callback);
    // The digest goes to the settings to be stored and is not part of the value that the callback
    // receives.
    EXPECT_EQ(r.defaults, (pf::Dict{{"pluginmd5", "d1"}}));
    const pf::Value& plugins = r.value["plugins"];
    EXPECT_EQ(r.value["plugincmd"], pf::Value("pluginList"));
    EXPECT_EQ(plugins.asArray()[0], pf::Value(pf::Dict{{"pluginUuid", 900},
                                             {"pluginId", "plug.a"},
                                             {"pluginName", "A"},
                                             {"pluginInfo", ""},
                                             {"pluginVersion", 3},
                                             {"pluginStatus", 1},
                                             {"pluginResUrl", "http://resa.zip"}}));
    EXPECT_EQ(plugins.asArray()[1]["pluginResUrl"], pf::Value("http://res/b.zip"));

    // Without a prefix the address is the plug-in's own.
    list.resUrlPrefix.clear();
    // The pack holds encoded bytes, so a change to the list has no effect until it is encoded
    // again.
    pack.data = bareBytes(list);
    EXPECT_EQ(result(PLENN::CMD_SCTransLivePlugin, pack).value["plugins"].asArray()[0]["pluginResUrl"], pf::Value("a.zip"));

    // An empty list stores the digest and still answers.
    pack.data.clear();
    // No bytes at all counts as an empty list and not as a failed read, which is what sets this
    // case apart from the malformed one below.
    r = result(PLENN::CMD_SCTransLivePlugin, pack);
    EXPECT_EQ(r.defaults["pluginmd5"], pf::Value("d1"));
    EXPECT_EQ(r.value, pf::Value(pf::Dict{{"plugincmd", "pluginList"}, {"plugins", pf::Array{}}}));

    // A list that does not read stores no digest, so the server sends the list again.
    pack.data = {0x09, 0x00, 0x05};
    r = result(PLENN::CMD_SCTransLivePlugin, pack);
    EXPECT_EQ(r.status, ZrDecodeStatus::Malformed);
    // Delivery and storing stop together here: a digest kept without its list would make the
    // client look up to date.
    EXPECT_TRUE(r.defaults.empty());
    EXPECT_EQ(r.delivery, ZrDelivery::None);

    // The switch result answers whatever the data holds; other commands answer nothing.
    pack.pluginCmd = 4;
    // The data still holds the unreadable bytes from the case above, so the switch result can't
    // depend on decoding them.
    EXPECT_EQ(result(PLENN::CMD_SCTransLivePlugin, pack).value, pf::Value(pf::Dict{{"plugincmd", "pluginSwitch"}}));
    pack.pluginCmd = 7;
    r = result(PLENN::CMD_SCTransLivePlugin, pack);
    EXPECT_EQ(r.delivery, ZrDelivery::None);
    // An unlisted command delivers nothing but its digest is still stored, since the data is not
    // read as a list and so cannot fail.
    EXPECT_EQ(r.defaults["pluginmd5"], pf::Value("d1"));
}

}  // namespace
