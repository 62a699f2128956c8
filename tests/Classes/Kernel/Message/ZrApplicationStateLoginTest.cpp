// The session on the link: start-up states, connect, login, reconnect, re-login, register-out
// and the retries of logins and token uploads.
#include "Classes/Kernel/ImProtocol/OldProtocol/OldFrame.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqHello.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetSessionKey.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSLogin.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSSetCliConf.h"
#include "Classes/Kernel/ImProtocol/Plenn/NullBody.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetSessionKeyRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCLoginRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCReLogin.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCRegisterOutRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCSetStuff.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Platform/Core/Clock.h"
#include "Platform/Security/Keychain.h"
#include "tests/Classes/Kernel/Message/SessionFixture.h"

namespace {

using namespace sessiontest;

PLENN::SCLoginRet loginRet(int64_t serverSwitch = 0) {
    PLENN::SCLoginRet ret;
    ret.serverCurrTime = int64_t(0x100000000) + 5;  // past 2106: the high half counts
    ret.serverSwitch = serverSwitch;
    return ret;
}

TEST_F(SessionTest, StartUpTakesTheStoredStateUnlessTheOwnNumberIsTooLong) {
    struct Case {
        std::optional<int> stored;
        std::string mobile;
        int expected;
    };
    for (const Case& c : {Case{1, "13800138000", 1}, Case{2, "13800138000", 2}, Case{std::nullopt, "13800138000", 0},
                          Case{1, "138001380001", 0}}) {
        auto& defaults = pf::UserDefaults::standard();
        if (c.stored) defaults.set("App ActiveKey", *c.stored);
        else defaults.remove("App ActiveKey");
        ZrDataCenter::GetInstance().setMobile(c.mobile);
        auto fresh = std::make_shared<ZrApplicationState>();
        pf::Singletons::install<ZrApplicationState>(fresh);
        fresh->startUp();
        EXPECT_EQ(fresh->activeState(), c.expected) << c.mobile;
        EXPECT_EQ(fresh->isactived(), c.expected == 1);
    }
}

TEST_F(SessionTest, AConnectAsksForTheConfigurationSendsAPendingRegisterOutAndLogsIn) {
    pf::UserDefaults::standard().set("needReRegisterOut", true);
    startSession();
    session->setNeedOffLineMsg(false);
    connect();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"CMD_CSGetConfig", "CMD_CSRegisterOut", "CMD_CSLogin"}));
    const auto login = bodyOf<PLENN::CSLogin>("CMD_CSLogin");
    EXPECT_EQ(login.noOfflineMsg, 1);
    EXPECT_TRUE(login.client.pushToken.empty());
    // The statistics and banners follow the connect request, in their order.
    EXPECT_EQ(only({"request", "report"}), (Calls{"requestPushBannarInfo", "reportPhoneBookUsing", "reportDataToServer",
                                                  "reportMerrowToServer", "reportChannel"}));
}

// While the first-use guide shows the network is not started, but any request opens the link;
// the session that starts afterwards must still log in on it, once.
TEST_F(SessionTest, ALinkOpenedBeforeTheNetworkStartedLogsInWhenItStarts) {
    startSession();
    // What a request sent on the closed link does.
    ZrProtocolEngine::GetInstance().ConnectToHost();
    upAgain();
    ASSERT_TRUE(session->bNetConnOK());
    sent.clear();
    session->startNetWork();
    EXPECT_EQ(countSent("CMD_CSLogin"), 1);
    // Starting again on the same link, as each activation does, logs in no more.
    session->startNetWork();
    EXPECT_EQ(countSent("CMD_CSLogin"), 1);
    // A new link is heard as before.
    dropLink();
    pf::RunLoop::main().advance(10);
    upAgain();
    EXPECT_EQ(countSent("CMD_CSLogin"), 2);
}

TEST_F(SessionTest, WithoutActivationOrWithMessagingOffAConnectDoesNotLogIn) {
    startSession(0);
    connect();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"CMD_CSGetConfig"}));

    sent.clear();
    dropLink();
    startSession(1);
    ZrDataCenter::GetInstance().setValueForSwitch(false, 8);
    pf::RunLoop::main().advance(10);
    upAgain();
    EXPECT_EQ(countSent("CMD_CSLogin"), 0);
}

TEST_F(SessionTest, TheLoginReplySetsTheStateAndStartsTheFollowUpsInOrder) {
    startSession();
    answer("CMD_CSLogin", PLENN::CMD_SCLoginRet, loginRet(0x10));
    pf::Clock::setManualWallTime(1000);
    connect();
    EXPECT_TRUE(session->bLoginOK());
    EXPECT_TRUE(session->bHasLoginOnce());
    EXPECT_EQ(session->voipState(), 0);  // bit 0x10 forbids free calls
    EXPECT_DOUBLE_EQ(pf::UserDefaults::standard().doubleValue("SvrTime"), double(int64_t(0x100000000) + 5) - 1000);
    EXPECT_EQ(calls(), (Calls{"requestPushBannarInfo", "reportPhoneBookUsing", "reportDataToServer",
                              "reportMerrowToServer", "reportChannel", "resetAllOnlineStatus", "loginStateChange YES",
                              "ReqBatchContactInfo", "queryVoipAbility", "batchQueryOnline", "setIsFirstMsg YES",
                              "setVoipAbility 1"}));
    EXPECT_EQ(countSent("CMD_CSGetSessionKey"), 1);
    calls().clear();
    pf::RunLoop::main().advance(29);
    EXPECT_TRUE(calls().empty());
    pf::RunLoop::main().advance(1.5);
    EXPECT_EQ(calls(), (Calls{"getFriendSigWithoutCookie", "reqGroupGetChangedInfo"}));

    // Without bit 0x10 free calls are allowed; the state is kept across runs.
    dropLink();
    session->setBHasLoginOnce(false);
    answer("CMD_CSLogin", PLENN::CMD_SCLoginRet, loginRet(0));
    pf::RunLoop::main().advance(10);
    upAgain();
    EXPECT_EQ(session->voipState(), 1);
    EXPECT_EQ(pf::UserDefaults::standard().integer("kVoipState"), 1);
}

TEST_F(SessionTest, LaterConnectsReconnectWithTheStuffAndCountAsLoggedInUntilAReLoginPush) {
    startSession();
    answer("CMD_CSLogin", PLENN::CMD_SCLoginRet, loginRet());
    connect();
    PLENN::SCSetStuff stuff;
    stuff.stuff = {1, 2, 3};
    push(PLENN::CMD_SCSetStuff, stuff);
    EXPECT_EQ(session->stuff(), (pf::Data{1, 2, 3}));

    dropLink();
    EXPECT_FALSE(session->bLoginOK());
    sent.clear();
    calls().clear();
    watch({"kModifyContacts", "getOffLineMsgNotify"});
    session->setBShowTopMsg(true);
    pf::RunLoop::main().advance(10);
    upAgain();
    // The friend list's next page goes over the older protocol, without a command name.
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"CMD_CSGetConfig", "CMD_CSReConnected", ""}));
    // Field 0, the stuff as a byte list.
    const pf::Data carried{0x0D, 0x00, 0x00, 0x03, 1, 2, 3};
    EXPECT_EQ(openFrame(lastOf("CMD_CSReConnected").bytes, pack).body, carried);
    EXPECT_TRUE(session->bLoginOK());
    EXPECT_EQ(calls(), (Calls{"getFriendSigsWithCookie", "queryVoipAbility", "refreshPluginList", "post kModifyContacts",
                              "loginStateChange YES", "reqGroupGetChangedInfo", "setIsFirstMsg YES",
                              "post getOffLineMsgNotify"}));

    // The server's request for the stuff is answered with it.
    push(PLENN::CMD_SCRequireStuff, PLENN::NullBody());
    EXPECT_EQ(openFrame(lastOf("CMD_CSUploadStuff").bytes, pack).body, carried);

    // A re-login push drops the link; the next connect logs in afresh.
    PLENN::SCReLogin relogin;
    relogin.code = 1;
    const int disconnects = socket->disconnects;
    push(PLENN::CMD_SCReLogin, relogin);
    EXPECT_EQ(socket->disconnects, disconnects + 1);
    EXPECT_FALSE(session->bHasLoginOnce());
    EXPECT_FALSE(session->bNetConnOK());
    dropLink();
    sent.clear();
    pf::RunLoop::main().advance(10);
    upAgain();
    EXPECT_EQ(countSent("CMD_CSLogin"), 1);
    EXPECT_EQ(countSent("CMD_CSReConnected"), 0);
}

TEST_F(SessionTest, ARegisterOutStaysPendingAcrossRunsUntilAnsweredWithZero) {
    startSession();
    PLENN::SCRegisterOutRet refused;
    refused.retCode = 1;
    answer("CMD_CSRegisterOut", PLENN::CMD_SCRegisterOutRet, refused);
    session->reqRegisterOut();
    pf::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(pf::UserDefaults::standard().boolean("needReRegisterOut"));

    // The next run sends it again at its connect, and a 0 ends it and drops the link.
    startSession();
    PLENN::SCRegisterOutRet done;
    answer("CMD_CSRegisterOut", PLENN::CMD_SCRegisterOutRet, done);
    sent.clear();
    connect();
    EXPECT_EQ(countSent("CMD_CSRegisterOut"), 1);
    EXPECT_FALSE(pf::UserDefaults::standard().boolean("needReRegisterOut"));
    EXPECT_EQ(socket->disconnects, 1);
}

TEST_F(SessionTest, TheRegistrationLoginAndTheUserCheckHappenOnce) {
    startSession(0);
    watch({"Register_Login_Success"});
    answer("CMD_CSLogin", PLENN::CMD_SCLoginRet, loginRet());
    connect();
    session->setBCheckUserActive(true);
    pf::NotificationCenter::defaultCenter().postNotification("Register_Activation_Bind_Sucess");
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(session->activeState(), 1);
    EXPECT_EQ(only({"post", "ReqBatchContactInfo"}), (Calls{"post Register_Login_Success"}));
    EXPECT_EQ(countSent("CMD_CSCheckUserActived"), 1);
    EXPECT_FALSE(session->bRegisterLogin());

    // A later full login of the same run is an ordinary one and sends no second check.
    calls().clear();
    push(PLENN::CMD_SCReLogin, PLENN::SCReLogin());
    dropLink();
    pf::RunLoop::main().advance(10);
    upAgain();
    EXPECT_EQ(only({"post", "ReqBatchContactInfo"}), (Calls{"ReqBatchContactInfo"}));
    EXPECT_EQ(countSent("CMD_CSCheckUserActived"), 1);
}

TEST_F(SessionTest, AFailedLoginIsTriedAgainOnTheSameLinkWithAGrowingWait) {
    startSession();
    answer("CMD_CSLogin", PLENN::CMD_SCLoginRet, loginRet(), 5);  // refused
    connect();
    ASSERT_EQ(countSent("CMD_CSLogin"), 1);
    EXPECT_FALSE(session->bLoginOK());
    // 5, 10, 20, 40, 80, 160, 300, 300 seconds apart.
    for (const double wait : {5.0, 10.0, 20.0, 40.0, 80.0, 160.0, 300.0, 300.0}) {
        const int before = countSent("CMD_CSLogin");
        pf::RunLoop::main().advance(wait - 0.5);
        EXPECT_EQ(countSent("CMD_CSLogin"), before) << wait;
        pf::RunLoop::main().advance(0.5);
        EXPECT_EQ(countSent("CMD_CSLogin"), before + 1) << wait;
    }
    EXPECT_EQ(socket->connects.size(), 1u);  // all on the one link

    // A login that is never answered times out and is tried again as well; a dropped link
    // ends the retries, and the next one starts from 5 s.
    answers.erase("CMD_CSLogin");
    dropLink();
    pf::RunLoop::main().advance(400);
    sent.clear();
    upAgain();
    ASSERT_EQ(countSent("CMD_CSLogin"), 1);
    pf::RunLoop::main().advance(35);
    pf::RunLoop::main().advance(5);
    EXPECT_EQ(countSent("CMD_CSLogin"), 2);
    answer("CMD_CSLogin", PLENN::CMD_SCLoginRet, loginRet());
    pf::RunLoop::main().advance(40);
    EXPECT_TRUE(session->bLoginOK());
}

TEST_F(SessionTest, ThePushTokenIsUploadedAndAFailureWaitsRatherThanLooping) {
    startSession();
    const std::string token = "<01020304 0a0b0c0d 00000001 00000002 00000003 00000004 00000005 ffffffff>";
    answer("CMD_CSSetCliConf", PLENN::CMD_SCSetCliConf, PLENN::NullBody(), 7);  // refused
    session->setToken(token);
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(pf::UserDefaults::standard().string("PnAppToken"), token);
    ASSERT_EQ(countSent("CMD_CSSetCliConf"), 1);
    const auto conf = bodyOf<PLENN::CSSetCliConf>("CMD_CSSetCliConf").conf;
    EXPECT_EQ(conf.tokenKind, 3);
    EXPECT_EQ(conf.pushSwitch, 10);
    EXPECT_EQ(conf.pushToken, (std::vector<int32_t>{0x01020304, 0x0a0b0c0d, 1, 2, 3, 4, 5, -1}));
    for (const double wait : {5.0, 10.0, 20.0}) {
        const int before = countSent("CMD_CSSetCliConf");
        pf::RunLoop::main().advance(wait - 0.5);
        EXPECT_EQ(countSent("CMD_CSSetCliConf"), before);
        pf::RunLoop::main().advance(0.5);
        EXPECT_EQ(countSent("CMD_CSSetCliConf"), before + 1);
    }
    // The next login sends it at once, and a success ends the retries.
    answers.erase("CMD_CSSetCliConf");
    answer("CMD_CSSetCliConf", PLENN::CMD_SCSetCliConf, PLENN::NullBody());
    answer("CMD_CSLogin", PLENN::CMD_SCLoginRet, loginRet());
    const int before = countSent("CMD_CSSetCliConf");
    connect();
    EXPECT_EQ(countSent("CMD_CSSetCliConf"), before + 1);
    pf::RunLoop::main().advance(600);
    EXPECT_EQ(countSent("CMD_CSSetCliConf"), before + 1);
}

TEST_F(SessionTest, ATokenRefusedBeforeActivationWaitsForTheNextLogin) {
    startSession(0);
    session->setToken("<00000001 00000002>");
    pf::RunLoop::main().advance(600);
    EXPECT_EQ(countSent("CMD_CSSetCliConf"), 0);

    // Without a token the upload says kind 0.
    startSession(1);
    answer("CMD_CSLogin", PLENN::CMD_SCLoginRet, loginRet());
    connect();
    ASSERT_EQ(countSent("CMD_CSSetCliConf"), 0);  // the new session has nothing pending
    session->setToken("");
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(bodyOf<PLENN::CSSetCliConf>("CMD_CSSetCliConf").conf.tokenKind, 0);
}

TEST_F(SessionTest, TheSessionKeyIsKeptInTheKeychainWhenLongEnough) {
    startSession();
    const auto stored = [] {
        return pf::sec::Keychain::passwordForService(ZrEngineEnvironment::kKeychainService, "SessionKey");
    };
    PLENN::SCGetSessionKeyRet shortKey;
    shortKey.sessionKey = "x";
    answer("CMD_CSGetSessionKey", PLENN::CMD_SCGetSessionKeyRet, shortKey);
    session->getSessionKey();
    pf::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(stored());
    PLENN::SCGetSessionKeyRet key;
    key.sessionKey = "k7";
    answer("CMD_CSGetSessionKey", PLENN::CMD_SCGetSessionKeyRet, key);
    session->getSessionKey();
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(stored(), std::optional<std::string>("k7"));
    EXPECT_FALSE(pf::UserDefaults::standard().contains("SessionKey"));
    // The next request names the key it holds.
    session->getSessionKey();
    EXPECT_EQ(bodyOf<PLENN::CSGetSessionKey>("CMD_CSGetSessionKey").key, "k7");
}

}  // namespace

namespace {

using namespace sessiontest;

TEST_F(SessionTest, AnIdleLinkSaysHelloThroughTheOlderFacade) {
    startSession();
    answer("CMD_CSLogin", PLENN::CMD_SCLoginRet, PLENN::SCLoginRet());
    connect();
    ASSERT_TRUE(session->bLoginOK());
    sent.clear();
    // The health check runs every minute; after more than 300 idle seconds it says hello.
    pf::RunLoop::main().advance(301);
    EXPECT_EQ(countSent(""), 0);
    pf::RunLoop::main().advance(60);
    ASSERT_EQ(countSent(""), 1);
    EXPECT_EQ(ImProtocol::ReadOldFrame(lastOf("").bytes.data() + 8, lastOf("").bytes.size() - 8).cmd,
              ImProtocol::ReqHello::kCmd);
}

}  // namespace
