// The session's account answers: activation, change of number, configuration, key errors,
// client updates, the messaging switch, the location report and the extra push payload.
#include <filesystem>
#include <fstream>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSCheckSmsVerifyCode.h"
#include "Classes/Kernel/ImProtocol/Plenn/NullBody.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCChangeMainAccountRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCCheckActiveCodeRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCLoginRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCUpdateConfig.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/Message/ZrTrickManager.h"
#include "LBSSDK/Classes/Utils/PordoLocationManager.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Security/Keychain.h"
#include "tests/Classes/Kernel/Message/SessionFixture.h"

namespace {

using namespace sessiontest;

PLENN::SCCheckActiveCodeRet activation(int32_t replyKind, int32_t retcode = 0) {
    PLENN::SCCheckActiveCodeRet ret;
    ret.retcode = retcode;
    ret.pwd = "0123456789abcdef";
    ret.card.id = wireId(0x200000007, "13700137000");
    ret.card.cardTime = 7;
    ret.card.fields = {{0, "Me"}, {1, "3|http://h/x"}, {2, "a@b"}};
    ret.replyKind = replyKind;
    return ret;
}

class AccountTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Not registered yet.
        auto& center = ZrDataCenter::GetInstance();
        center.setMobile(std::nullopt);
        center.setUin(std::nullopt);
        startSession(0);
        watch({"kLongActivateSucc", "Register_Activation_Bind_Sucess", "Notification_UpdateContactList",
               "kMessageList_KeyError", "kShowRegisterView", "kNotifyKey_Subscribe"});
    }
    static std::optional<std::string> ownMobile() { return ZrDataCenter::GetInstance().mobile(); }
};

TEST_F(AccountTest, AnSmsCodeActivatesOnlyAsTheAnswerToItsRequest) {
    // An answer nobody asked for changes nothing and reaches nobody.
    push(PLENN::CMD_SCCheckActiveCodeRet, activation(1), 31);
    EXPECT_FALSE(ownMobile());
    EXPECT_TRUE(only({"addSelf"}).empty());

    auto r = recorder();
    engine().sendReqCmdWithArgWithCallbackWithTarget("CMD_CSCheckSmsActiveCode",
                                                     pf::Dict{{"code", "1234"}, {"mobile", "13700137000"}},
                                                     r->callback());
    // The number being checked is not the own number before the answer.
    EXPECT_FALSE(ownMobile());
    push(PLENN::CMD_SCCheckActiveCodeRet, activation(1), seqOf("CMD_CSCheckSmsActiveCode"));
    ASSERT_EQ(r->calls.size(), 1u);
    EXPECT_EQ(r->calls[0].result, pf::Value(pf::Dict{{"retcode", 0}, {"desc", ""}}));
    auto& center = ZrDataCenter::GetInstance();
    EXPECT_EQ(center.mobile(), std::optional<std::string>("13700137000"));
    EXPECT_EQ(center.uin(), std::optional<std::string>("8589934599"));  // all 64 bits
    EXPECT_EQ(center.pwd(), std::optional<std::string>("0123456789abcdef"));
    EXPECT_EQ(only({"addSelf"}), (Calls{"addSelf 13700137000 13700137000/Me"}));
    EXPECT_EQ(contacts->self->facetime, 3);
    EXPECT_EQ(contacts->self->getStringForType(2), "a@b");
    // The user's folders exist.
    EXPECT_TRUE(std::filesystem::is_directory(*NvFileManager::messagePath()));
}

TEST_F(AccountTest, APushedActivationCountsOnlyWhileTheSmsUpWindowIsOpen) {
    // The window starts closed: the push is dropped whole.
    push(PLENN::CMD_SCCheckActiveCodeRet, activation(0));
    EXPECT_FALSE(ownMobile());
    EXPECT_EQ(session->activeState(), 0);

    // A refusal while it is open activates nothing.
    session->setUpRegisterExpired(false);
    push(PLENN::CMD_SCCheckActiveCodeRet, activation(0, 5));
    EXPECT_EQ(session->activeState(), 0);
    EXPECT_TRUE(only({"post"}).empty());

    sent.clear();
    push(PLENN::CMD_SCCheckActiveCodeRet, activation(0));
    EXPECT_EQ(ownMobile(), std::optional<std::string>("13700137000"));
    EXPECT_EQ(session->activeState(), 1);
    EXPECT_EQ(pf::UserDefaults::standard().integer("App ActiveKey"), 1);
    EXPECT_EQ(only({"post"}), (Calls{"post kLongActivateSucc", "post Register_Activation_Bind_Sucess"}));
    EXPECT_TRUE(session->bRegisterLogin());

    // Once activated, a further push cannot take the account.
    calls().clear();
    PLENN::SCCheckActiveCodeRet other = activation(0);
    other.card.id = wireId(9, "13600136000");
    push(PLENN::CMD_SCCheckActiveCodeRet, other);
    EXPECT_EQ(ownMobile(), std::optional<std::string>("13700137000"));
    EXPECT_TRUE(calls().empty());
}

TEST_F(AccountTest, AChangeOfNumberCountsOnlyAfterThisRunAskedForIt) {
    ZrDataCenter::GetInstance().setMobile(std::string(kOwnMobile));
    startSession(1);
    PLENN::SCChangeMainAccountRet changed;
    changed.result = 0;
    changed.account = wireId(0, "13500135000");
    auto pushed = recorder();
    engine().registerCallbackWithPushRespCMDWithSelectorWithTarget("CMD_SCChangeMainAccountRet", pushed->callback());
    push(PLENN::CMD_SCChangeMainAccountRet, changed);
    EXPECT_EQ(ownMobile(), std::optional<std::string>(kOwnMobile));
    EXPECT_TRUE(pushed->calls.empty());

    engine().sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSCheckSmsVerifyCode", pf::Dict{{"mobileNo", "13500135000"}, {"smsCode", "9"}}, {});
    push(PLENN::CMD_SCChangeMainAccountRet, changed);
    EXPECT_EQ(ownMobile(), std::optional<std::string>("13500135000"));
    ASSERT_EQ(pushed->calls.size(), 1u);
    EXPECT_EQ(pushed->calls[0].result, pf::Value(true));
    EXPECT_EQ(only({"addSelf"}), (Calls{"addSelf 13500135000 13500135000/"}));
}

TEST_F(AccountTest, AConfigurationIsStoredOnlyAsTheAnswerToItsRequest) {
    PLENN::SCUpdateConfig config;
    config.stamps = {{1, 11}, {2, 22}, {3, 33}};
    config.base.maxGroupMembers = 21;
    config.base.upFileSvrKey = {'f', 'k'};
    config.base.admin.id = wireId(5, "10000");
    PLENN::ServerAddr server;
    server.ip = 16777343;
    server.port = 14000;
    config.servers.wifi = {server};
    auto& defaults = pf::UserDefaults::standard();

    push(PLENN::CMD_SCUpdateConfig, config, 12);
    EXPECT_FALSE(defaults.contains("baseStamp"));
    EXPECT_FALSE(defaults.contains("ServerList_Wifi"));

    // With a developer mode on, the lists stay; the rest is taken.
    ZrTrickManager::GetInstance().setMagicNum(2);
    result.magic = ZrEngineEnvironment().magicNum();
    answer("CMD_CSGetConfig", PLENN::CMD_SCUpdateConfig, config);
    session->rspConnectToServer("0", nullptr);
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(defaults.integer("baseStamp"), 11);
    EXPECT_EQ(defaults.integer("kMaxGroupMemberNum"), 21);
    EXPECT_EQ(defaults.integer("adminUid"), 5);
    EXPECT_EQ(defaults.string("adminName"), pf::Bundle::localizedString("小Vell客服"));
    EXPECT_EQ(pf::sec::Keychain::passwordForService(ZrEngineEnvironment::kKeychainService, "upFileSvrKey"),
              std::optional<std::string>("fk"));
    EXPECT_FALSE(defaults.contains("upFileSvrKey"));
    EXPECT_FALSE(defaults.contains("ServerList_Wifi"));

    ZrTrickManager::GetInstance().setMagicNum(0);
    result.magic = ZrEngineEnvironment().magicNum();
    session->rspConnectToServer("0", nullptr);
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(defaults.object("ServerList_Wifi"), pf::Value(pf::Array{"16777343:14000"}));
}

TEST_F(AccountTest, AKeyErrorUnregistersAnActivatedAccountOnly) {
    struct Case {
        int state;
        std::string errorType;
        bool acts;
    };
    for (const Case& c : {Case{0, "1", false}, Case{2, "1", false}, Case{1, "3", false}, Case{1, "1", true}}) {
        ZrDataCenter::GetInstance().setMobile(std::string(kOwnMobile));
        startSession(c.state);
        calls().clear();
        sent.clear();
        session->rspKeyError(pf::Dict{{"errorType", c.errorType}}, nullptr);
        pf::RunLoop::main().runUntilIdle();
        if (!c.acts) {
            EXPECT_TRUE(calls().empty()) << c.state << " " << c.errorType;
            EXPECT_EQ(session->activeState(), c.state);
            continue;
        }
        EXPECT_EQ(session->activeState(), 2);
        EXPECT_EQ(calls(), (Calls{"delSelf 13800138000", "popAllMessageStatus", "resetAllOnlineStatus",
                                  "post Notification_UpdateContactList", "post kMessageList_KeyError", "alert 56"}));
        EXPECT_EQ(sentNames(), (std::vector<std::string>{"CMD_CSRegisterOut"}));
        const auto& alert = screens->alerts.back().alert;
        EXPECT_EQ(alert.title, "提示");
        EXPECT_EQ(alert.cancelButton, "取消");
        EXPECT_EQ(alert.otherButtons, (std::vector<std::string>{"确定"}));
        screens->press(0);
        EXPECT_TRUE(only({"post kShowRegisterView"}).empty());
        screens->press(1);
        EXPECT_EQ(only({"post kShowRegisterView"}), (Calls{"post kShowRegisterView"}));
    }
}

TEST_F(AccountTest, UpdateOffersAlertAsOftenAsTheyMayAndOpenOnlyKnownStores) {
    const pf::Dict forced{{"code", 3}, {"desc", "must"}, {"updateurl", "http://itunes.apple.com/app/x"}};
    const pf::Dict optional{{"code", 2}, {"desc", "may"}, {"updateurl", "https://dl.vell.example/new"}};
    EXPECT_TRUE(session->handleLoginUpdate(forced));
    EXPECT_TRUE(session->handleLoginUpdate(forced));
    EXPECT_FALSE(session->handleLoginUpdate(optional));
    EXPECT_FALSE(session->handleLoginUpdate(optional));
    EXPECT_FALSE(session->handleLoginUpdate(pf::Dict{{"code", 3}}));
    EXPECT_EQ(only({"alert"}), (Calls{"alert 58", "alert 58", "alert 59"}));
    EXPECT_EQ(session->getHaveNewVersion(), std::optional<std::string>("https://dl.vell.example/new"));
    EXPECT_EQ(only({"badge"}).size(), 6u);  // each offer: the stored address, then the settings tab
    EXPECT_EQ(only({"badge"}).front(), "badge 3 Update");

    // The settings tab selected: only the stored address sets the badge.
    calls().clear();
    screens->selected = 3;
    session->handleLoginUpdate(forced);
    EXPECT_EQ(only({"badge"}), (Calls{"badge 3 Update"}));

    screens->press(0);  // any button of the forced offer
    EXPECT_EQ(only({"open"}), (Calls{"open http://itunes.apple.com/app/x"}));

    // Addresses of other hosts or schemes are not opened.
    for (const char* url : {"http://evil.example/x", "ftp://itunes.apple.com/x", "http://itunes.apple.com@evil.example/",
                            "http://itunes.apple.com:80@evil.example/",
                            "javascript:alert(1)", "http://vell.example.evil.example/"}) {
        calls().clear();
        session->handleLoginUpdate(pf::Dict{{"code", 3}, {"desc", ""}, {"updateurl", url}});
        screens->press(0);
        EXPECT_TRUE(only({"open"}).empty()) << url;
    }
}

TEST_F(AccountTest, TheMessagingSwitchStartsAndClosesTheNetwork) {
    ZrDataCenter::GetInstance().setMobile(std::string(kOwnMobile));
    startSession(1);
    answer("CMD_CSLogin", PLENN::CMD_SCLoginRet, PLENN::SCLoginRet());
    auto& center = pf::NotificationCenter::defaultCenter();
    center.postNotification("kPlennSetting", pf::Value(1));
    EXPECT_FALSE(session->needOffLineMsg());
    EXPECT_EQ(socket->connects.size(), 1u);
    upAgain();
    EXPECT_TRUE(session->bHasLoginOnce());

    center.postNotification("kPlennSetting", pf::Value(0));
    dropLink();
    EXPECT_FALSE(session->bHasLoginOnce());
    EXPECT_FALSE(session->bNetConnOK());
    EXPECT_FALSE(link->reconflag());  // closed for good
    // Another value does nothing, nor a text other than "1" or "0".
    center.postNotification("kPlennSetting", pf::Value(7));
    center.postNotification("kPlennSetting", pf::Value(std::string("x")));
    EXPECT_EQ(socket->connects.size(), 1u);
    // The settings page sends the switch as text.
    center.postNotification("kPlennSetting", pf::Value(std::string("1")));
    EXPECT_EQ(socket->connects.size(), 2u);

    // Giving the account up turns messaging back on.
    auto& data = ZrDataCenter::GetInstance();
    data.setValueForSwitch(false, 8);
    session->setActiveState(0);
    EXPECT_TRUE(data.getValueForSwitch(8));

    // The engine's switch turns it on and says so once.
    data.setValueForSwitch(false, 8);
    const size_t before = socket->connects.size();
    ZrProtocolEngine::openPlennSwitch();
    ZrProtocolEngine::openPlennSwitch();
    EXPECT_TRUE(data.getValueForSwitch(8));
    EXPECT_EQ(socket->connects.size(), before + 1);
}

TEST_F(AccountTest, ALocationIsReportedOnlyInsideTheCoveredArea) {
    ZrDataCenter::GetInstance().setMobile(std::string(kOwnMobile));
    startSession(1);
    EXPECT_TRUE(session->startToLocate());
    EXPECT_FALSE(session->startToLocate());  // one fix at a time
    auto locator = std::make_shared<PordoLocationManager>();
    PordoLocationManager& none = *locator;
    pf::loc::Location outside{60.0, 10.0, 50, 0};
    session->lbsLocationManagerLocateSuccess(none, outside);
    EXPECT_EQ(countSent("CMD_CSSetPInfo"), 0);
    EXPECT_TRUE(session->startToLocate());
    pf::loc::Location beijing{39.9, 116.4, 50, 0};
    session->lbsLocationManagerLocateTimeOut(none, beijing);
    ASSERT_EQ(countSent("CMD_CSSetPInfo"), 1);
    // A time-out without a fix or a failure only ends the request.
    EXPECT_TRUE(session->startToLocate());
    session->lbsLocationManagerLocateTimeOut(none, std::nullopt);
    EXPECT_TRUE(session->startToLocate());
    session->lbsLocationManagerLocateFailed(none, pf::Error("test", 1));
    EXPECT_EQ(countSent("CMD_CSSetPInfo"), 1);
}

TEST_F(AccountTest, TheExtraPushPayloadAnnouncesASubscription) {
    auto& engine = ZrProtocolEngine::GetInstance();
    engine.processExPushPayload("AAI=");  // {0: 2}
    EXPECT_EQ(only({"post"}), (Calls{"post kNotifyKey_Subscribe"}));
    calls().clear();
    for (const char* payload : {"AAM=", "", "!!!!", "////////", "AA"}) engine.processExPushPayload(payload);
    EXPECT_TRUE(calls().empty());
}

TEST_F(AccountTest, CheckingFreeCalls) {
    EXPECT_TRUE(session->canDoVoipIsNeedPhone(std::nullopt, false));
    EXPECT_FALSE(session->canDoVoipIsNeedPhone(std::nullopt, true));
    EXPECT_FALSE(session->canDoVoipIsNeedPhone(std::vector<std::string>{"1"}, true));
    EXPECT_TRUE(session->canDoVoipIsNeedPhone(std::vector<std::string>{"1", "13900139000"}, true));
}

TEST_F(AccountTest, TheHiddenCodesSwitchTheTestEnvironmentBackAndForth) {
    auto& trick = ZrTrickManager::GetInstance();
    const std::string network = pf::Settings::string("PlennTrickCodeNetwork");
    EXPECT_EQ(trick.nsstringToInt(network), 0);
    EXPECT_EQ(trick.nsstringToInt(pf::Settings::string("PlennTrickCodeSvrId")), 1);
    EXPECT_EQ(trick.nsstringToInt("12345678#"), -1);
    EXPECT_EQ(trick.nsstringToInt(""), -1);
    pf::Settings::set("PlennDeveloperSwitches", false);
    EXPECT_EQ(trick.nsstringToInt(network), -1);

    auto& defaults = pf::UserDefaults::standard();
    ZrDataCenter::GetInstance().setUin(std::string("4294967301"));
    const auto table = *NvFileManager::fileForUuidAndTelDB();
    for (const int expected : {1, 0}) {
        for (const char* key : {"baseStamp", "svrListStamp", "updateStamp", "loadFriendSeq"}) defaults.set(key, 9);
        std::filesystem::create_directories(std::filesystem::path(table).parent_path());
        std::ofstream(table) << "x";
        session->startNetWork();
        upAgain();
        const int disconnects = socket->disconnects;
        trick.switchNetworkEnvironment();
        EXPECT_EQ(trick.magicNum(), expected);
        for (const char* key : {"baseStamp", "svrListStamp", "updateStamp", "loadFriendSeq"})
            EXPECT_EQ(defaults.integer(key), 0) << key;
        EXPECT_FALSE(std::filesystem::exists(table));
        EXPECT_EQ(socket->disconnects, disconnects + 1);
        dropLink();
    }
    trick.showSvrId();
    EXPECT_EQ(trick.magicNum(), 2);
    trick.showSvrId();
    EXPECT_EQ(trick.magicNum(), 0);
}

}  // namespace
