/*
 * Runs an application delegate through launch, push, URL, phone-state and background events and
 * compares the outcome with what is expected. The fixture installs ServiceRecorder before it makes
 * a delegate, so calls to the kernel services land as text in one shared log, which tests read
 * next to the state of the window, the tabs and the stored defaults. Some tests call launch() and
 * so wait for the queued tail; others run a single start-up step by hand. The stored guide key
 * picks between two start-up paths, so markGuideSeen() has to come before the launch. Tests of a
 * later phase clear the log first.
 */
#include "Classes/App/BrevixAppDelegate.h"

#include <gtest/gtest.h>

#include <thread>

#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABSystem.h"
#include "Classes/Kernel/Dialup/NvCommonlyUsedPhoneManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessagingDirectory.h"
#include "Classes/Kernel/Sync/PBAccountCryptUtil.h"
#include "Classes/Kernel/Tools/NvSmsCloudManager.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Security/Keychain.h"
#include "Platform/Telephony/PhoneSimulator.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/App/ServiceRecorder.h"
#include "tests/support/AddressBookFixture.h"

namespace {

namespace t = pf::ui::testing;
using Calls = std::vector<std::string>;


// The delegate is new for each test, but the application, the defaults, the settings and the
// notification centre are process-wide singletons, so a test has to set the stored values it
// depends on.
class BrevixAppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder goes in before the delegate exists, so that nothing the delegate calls can
        // come ahead of it.
        ServiceRecorder::install();
        delegate = std::make_shared<BrevixAppDelegate>();
        app().setDelegate(delegate);
    }
    // The contacts model lives outside the singletons.
    void TearDown() override { VellABSystem::closeSystem(); }
    static pf::ui::Application& app() { return pf::ui::Application::sharedApplication(); }
    // Leaves the stored mark that makes a start count as a later launch of this version. It has an
    // effect only when written before the start-up step that reads it.
    static void markGuideSeen() { pf::UserDefaults::standard().set(BrevixAppDelegate::guideKey(), "userGuildUI"); }
    // Start-up as the platform runs it, up to the end of the queued tail.
    void launch(const pf::Dict& options = {}) {
        // A failed ASSERT leaves this helper only; the test that called launch() carries on after
        // it.
        ASSERT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(app(), options));
        ASSERT_TRUE(ServiceRecorder::waitFor("ZrDataCenter doLoadMessageInfo"));
        // The number of installs tells when the tail is over. With the guide up the start itself
        // installs nothing, so the tail's install is the first; without the guide the start
        // installs once and the tail a second time. Waiting for one install in the second case
        // would return before the tail had run.
        ASSERT_TRUE(ServiceRecorder::waitFor("CrashReporter install unregister YES", delegate->bShowGuid() ? 1 : 2));
    }
    // The calls since the last clear that are among `names`.
    static Calls only(std::initializer_list<const char*> prefixes) {
        // Matching is by the start of the text, so a short prefix such as "ZrProtocolEngine" takes
        // in every call of that service. The order of the log is kept, and a call that fits two
        // prefixes is listed twice.
        Calls out;
        for (const auto& c : ServiceRecorder::calls())
            for (const char* p : prefixes)
                if (c.starts_with(p)) out.push_back(c);
        return out;
    }
    std::shared_ptr<BrevixAppDelegate> delegate;
};

TEST_F(BrevixAppDelegateTest, LaunchStartsTheServicesInTheirOrderAndQueuesTheTail) {
    markGuideSeen();
    launch();
    // The whole log is compared, so an added, missing or moved call fails the test. The last two
    // entries are the ones launch() waits for; without that wait the comparison could run before
    // the queued tail had written them.
    EXPECT_EQ(ServiceRecorder::calls(), (Calls{
                                            "ZrDataCenter initData",
                                            "SondeUserManager registerObsrs",
                                            "CrashReporter install unregister YES",
                                            "ZrApplicationState initState",
                                            "ZrReportManager initMgr",
                                            "ZrMsgManager initMng",
                                            "VellABSystem startSystem",
                                            "VellTelNumLocationMgr startSystem",
                                            "ZrIpDailControlCenter initDailControlCenter",
                                            "VoipSessionManager startListeningCall",
                                            "SondeUserManager registerObsrs",
                                            "VellOstrelSyncEnv setupConfig",
                                            "VellOstrelEngine setOstrelEngineCallBackMode 2",
                                            "VellOstrelUtil canWeakLogin",
                                            "ZrReportManager add EMID_PhoneBook_First_Boot 86400",
                                            "DwConfigUpdateEngine checkAndUpdateAllConfigFile",
                                            "ZrDataCenter doLoadMessageInfo",
                                            "CrashReporter install unregister YES",
                                        }));
    EXPECT_FALSE(delegate->bShowGuid());
    // The start leaves this flag set in the stored defaults, where it outlives the delegate.
    EXPECT_TRUE(pf::UserDefaults::standard().boolean("HaveNickName"));
    ASSERT_TRUE(delegate->window());
    EXPECT_TRUE(delegate->window()->isKeyWindow());
    ASSERT_TRUE(delegate->tab());
    EXPECT_EQ(delegate->tab()->selectedIndex(), 0);
    EXPECT_EQ(app().statusBarStyle(), pf::ui::StatusBarStyle::BlackOpaque);
    EXPECT_EQ(app().enabledRemoteNotificationTypes(), 7u);
    // The contacts read stars, names and dial heats through what the start installed.
    EXPECT_NE(dynamic_cast<ZrMessagingDirectory*>(&VellABMessagingDirectory::GetInstance()), nullptr);
    // The cast turns the manager's address into the address of its VellABHeatSource part, so both
    // sides are pointers to the same base and compare equal only for the same object.
    EXPECT_EQ(&VellABHeatSource::GetInstance(),
              static_cast<VellABHeatSource*>(&NvCommonlyUsedPhoneManager::sharedInstance()));
}

// Covers the move from the older storage, where the encoded password sat in the defaults beside
// the name. initVellOstrel() is called directly, so the log holds nothing of a full launch.
TEST_F(BrevixAppDelegateTest, TheOlderStoredCloudLoginLogsInWithThePasswordMovedToTheKeychain) {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(PBAccountCryptUtil::kUserNameKey, "12345");
    // The password mixes Chinese and ASCII characters, which shows that encoding, decoding and the
    // keychain all keep the text unchanged.
    defaults.set(PBAccountCryptUtil::kPasswordKey, *PBAccountCryptUtil::encodeKeys("秘密pw"));
    delegate->initVellOstrel();
    EXPECT_EQ(ServiceRecorder::count("VellOstrelUtil login 12345 秘密pw"), 1);
    // The move has two halves: the old copy must be gone and the keychain must hold the password
    // under the same user name. Checking only the login would miss a password left behind in the
    // defaults.
    EXPECT_FALSE(defaults.contains(PBAccountCryptUtil::kPasswordKey));
    EXPECT_EQ(pf::sec::Keychain::passwordForService(PBAccountCryptUtil::kPasswordService, "12345"), "秘密pw");

    // Without a name nothing logs in, whatever the keychain holds.
    ServiceRecorder::clear();
    // Only the name goes. The password of 12345 is still in the keychain from the steps above, so
    // a login here could come only from ignoring the missing name.
    defaults.remove(PBAccountCryptUtil::kUserNameKey);
    delegate->initVellOstrel();
    for (const std::string& call : ServiceRecorder::calls()) EXPECT_FALSE(call.starts_with("VellOstrelUtil login"));
}

// markGuideSeen() is left out on purpose here: the missing guide key is what makes the launch the
// first of its version.
TEST_F(BrevixAppDelegateTest, FirstLaunchOfAVersionClearsCrashRecordsAndStartsTheNetworkOnlyAfterTheGuide) {
    launch();
    EXPECT_TRUE(delegate->bShowGuid());
    EXPECT_EQ(ServiceRecorder::count("CrashReporter cleanCrashRecord"), 1);
    EXPECT_EQ(ServiceRecorder::count("CrashReporter install unregister YES"), 1);  // from the tail only
    // The launch has written the guide key itself, which is what the second delegate at the end
    // relies on.
    EXPECT_TRUE(pf::UserDefaults::standard().object(BrevixAppDelegate::guideKey()).isString());
    // The window is raised to the alert level for as long as the guide is up, and
    // stopUserGuildUI() has to bring it back to normal.
    EXPECT_EQ(delegate->window()->windowLevel(), pf::ui::WindowLevel::Alert);
    ASSERT_TRUE(delegate->guidController());
    EXPECT_TRUE(delegate->guidController()->isFirstShow());
    EXPECT_EQ(delegate->guidController()->view()->superview(), delegate->window());

    ServiceRecorder::clear();
    // While the guide is up, activation makes no ZrApplicationState call at all, not even the
    // setBShowTopMsg YES that an ordinary activation logs. The network start is made up for by
    // stopUserGuildUI().
    delegate->applicationDidBecomeActive(app());
    EXPECT_EQ(only({"ZrApplicationState"}), Calls{});
    delegate->stopUserGuildUI();
    EXPECT_EQ(only({"ZrApplicationState"}), Calls{"ZrApplicationState startNetWork"});
    EXPECT_EQ(delegate->window()->windowLevel(), pf::ui::WindowLevel::Normal);
    EXPECT_FALSE(delegate->guidController());

    // The next launch of the same version shows no guide.
    ServiceRecorder::clear();
    // A new delegate carries no flag over from the first one, so the stored guide key alone can
    // keep the guide away.
    auto second = std::make_shared<BrevixAppDelegate>();
    second->showGuidMaybe();
    EXPECT_FALSE(second->bShowGuid());
    // The full log is compared: one install and no cleanCrashRecord, the reverse of what showing
    // the guide does.
    EXPECT_EQ(ServiceRecorder::calls(), Calls{"CrashReporter install unregister YES"});
}

TEST_F(BrevixAppDelegateTest, TheFirstLaunchOfAVersionDropsTheTemplateCatalogueAndKeepsTheFavourites) {
    // The source is static and would outlive the test, so the last line of the test takes it out
    // again. It has to be set before initUserDir() runs.
    NvFileManager::setUinSource([] { return std::optional<std::string>("10001"); });
    NvFileManager::initUserDir();
    auto& cloud = NvSmsCloudManager::shareInstance();
    auto favors = std::make_shared<NvSmsCloudFavorModel>();
    // Both files must really be on disk before the clean-up, or the two checks after it would
    // prove nothing about what was deleted and what was kept.
    ASSERT_TRUE(favors->writeToFile());
    ASSERT_TRUE(cloud.saveSmsCloudClassFromFile());
    delegate->deleteCloudSmsWhenFirstLaunch();
    EXPECT_FALSE(pf::Files::exists(*NvFileManager::fileForSmsCloudData()));
    EXPECT_TRUE(pf::Files::exists(*NvFileManager::fileForSmsCloudFavor()));

    // The catalogue is written a second time because the first clean-up removed it; otherwise the
    // file would be missing whatever the second call did.
    ASSERT_TRUE(cloud.saveSmsCloudClassFromFile());
    markGuideSeen();
    delegate->deleteCloudSmsWhenFirstLaunch();
    EXPECT_TRUE(pf::Files::exists(*NvFileManager::fileForSmsCloudData())) << "a later launch keeps it";
    NvFileManager::setUinSource(nullptr);
}

// Runs the start-up steps by hand for each payload instead of a full launch, and reads the result
// from the selected tab.
TEST_F(BrevixAppDelegateTest, ALaunchFromAMessagePushOpensTheInboxWhenMessagingIsOn) {
    struct Case {
        pf::Dict payload;
        int switchWord;
        bool opens;
    };
    // The first two rows share a payload and differ only in the switch word: 15 and 7 differ in
    // the single bit worth 8, and only 15 opens the inbox. The last two rows keep 15, so there it
    // is the kind of payload that leaves tab 0 selected.
    const Case cases[] = {
        {{{"aps", pf::Dict{{"alert", "hi"}}}}, 15, true},
        {{{"aps", pf::Dict{{"alert", "hi"}}}}, 7, false},
        {{{"reru2", "call"}}, 15, false},
        {{{"zedu1", "sub"}}, 15, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switchWord);
        pf::UserDefaults::standard().set(ZrDataCenter::kSwitchKey, c.switchWord);
        markGuideSeen();
        // Each row gets its own delegate and so a new tab controller; a tab 2 selected by the
        // first row cannot leak into the second. The view is loaded before initDatouTie() so that
        // there is a tab bar to switch.
        auto d = std::make_shared<BrevixAppDelegate>();
        d->registerObservers(app());
        d->loadNormalView();
        d->initDatouTie({{pf::ui::Application::kLaunchOptionsRemoteNotificationKey, c.payload}});
        EXPECT_EQ(d->tab()->selectedIndex(), c.opens ? 2 : 0);
        // The payload is kept in every row, including those that open nothing, because it is
        // handled later, on activation.
        ASSERT_TRUE(d->pushUserInfo());
    }
}

TEST_F(BrevixAppDelegateTest, AShortcutLaunchOpensTheContactOnceTheContactsLoaded) {
    testsupport::AddressBookFixture fixture;
    testsupport::PersonFields fields;
    fields.firstName = "明";
    fields.lastName = "李";
    fields.phones = {{"mobile", "13800138000"}};
    auto li = fixture.addPerson(fields);
    // The book is saved before the launch, since the contacts model loads its first list during
    // the start.
    fixture.save();
    // The shortcut carries the record id in decimal as the last part of the path, so an id of 7
    // would end the URL in "/7".
    const std::string url = "corvantaappvellostrel://prefixDesktopContact/" + std::to_string(li->recordID());
    markGuideSeen();
    // The contacts model announces its first load before the launch ends.
    std::vector<std::string> seen;
    auto watcher = std::make_shared<pf::Object>();
    pf::NotificationCenter::defaultCenter().addObserver(watcher, "Notification_UpdateContactList", nullptr,
                                                        [&](const pf::Notification&) {
                                                            // Notes which contact is waiting at the moment of
                                                            // each announcement, with an empty string for none.
                                                            // If the delegate stored the id after the first
                                                            // load, seen[0] would be empty and the page would
                                                            // miss its cue.
                                                            seen.push_back(delegate->strDesktopContacterRecordId().value_or(""));
                                                        });
    launch({{pf::ui::Application::kLaunchOptionsURLKey, url}});
    EXPECT_TRUE(delegate->bFirstLaunchFromDesktop());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0], std::to_string(li->recordID()));

    // The page is the top of a navigation controller that the tab controller presents modally.
    // Each cast gives null for another type, so the asserts also check the kind of screen.
    auto modal = delegate->tab()->modalViewController();
    auto nav = std::dynamic_pointer_cast<NvNavigationController>(modal);
    ASSERT_TRUE(nav);
    auto page = std::dynamic_pointer_cast<NvPersonViewController>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->expressRecord()->recordID(), li->recordID());
    EXPECT_TRUE(page->isLaunchFromDesktopShortcuts());
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());

    // The platform's open-URL for the same launch opens nothing; a later one opens the page.
    EXPECT_TRUE(delegate->applicationHandleOpenURL(app(), url));
    // The flag is good for one URL: the launch sets it and the first open-URL call uses it up,
    // still answering true. Without it the same shortcut would be handled twice.
    EXPECT_FALSE(delegate->bFirstLaunchFromDesktop());
    EXPECT_EQ(delegate->tab()->modalViewController(), modal);
    // A later change of the contacts posts the same notification again. Comparing with the stored
    // modal pointer shows that no second page has replaced the first.
    pf::NotificationCenter::defaultCenter().postNotification("Notification_UpdateContactList");
    EXPECT_EQ(delegate->tab()->modalViewController(), modal);  // observed once
}

TEST_F(BrevixAppDelegateTest, AShortcutToAContactThatIsGoneShowsTheAlert) {
    markGuideSeen();
    launch();
    // The URL is well formed and its number matches no record, so the handler accepts it and
    // returns true; the failure reaches the user through the alert alone.
    EXPECT_TRUE(delegate->applicationHandleOpenURL(app(), "corvantaappvellostrel://prefixDesktopContact/4242"));
    t::runUntilIdle();
    EXPECT_TRUE(t::answerAlert("OK"));
    EXPECT_TRUE(delegate->applicationHandleOpenURL(app(), "http://example.com/"));  // ignored
    // answerAlert() returning false shows that no alert was up: a URL of another scheme is
    // accepted quietly.
    EXPECT_FALSE(t::answerAlert("OK"));
}

TEST_F(BrevixAppDelegateTest, SystemVersionsCompareByNumber) {
    // As text "10.0" sorts before "4.0", because '1' comes before '4'; as a number 10 is above 4.
    // A text comparison would take this system for one older than 4.0.
    pf::Settings::set("DeviceSystemVersion", "10.0");
    delegate->registerObservers(app());
    // Above 4.0: the application's own state counts and the call centre is installed.
    // The delegate's own field holds what the application's state is not, so the two sources differ.
    const int platformState = static_cast<int>(app().applicationState());
    // Picks a value that cannot equal the platform's: a platform state of 0 gives 2, and a state
    // of 2 gives 0. With equal values the checks could not tell which source was read.
    const int ownState = platformState == 2 ? 0 : 2;
    delegate->setAppState(ownState);
    EXPECT_EQ(delegate->appState(), platformState);
    pf::NotificationCenter::defaultCenter().postNotification("CTCallStateDidChange",
                                                             pf::Value(pf::Dict{{"callState", "CTCallStateIncoming"}}));
    EXPECT_TRUE(delegate->isCallComing());

    // Before 4.0 the delegate's own field counts.
    pf::Settings::set("DeviceSystemVersion", "3.1.3");
    // A second delegate is made after the version has changed, so that its registration runs
    // entirely under 3.1.3.
    auto old = std::make_shared<BrevixAppDelegate>();
    old->registerObservers(app());
    old->setAppState(ownState);
    EXPECT_EQ(old->appState(), ownState);
    EXPECT_NE(old->appState(), platformState);
}

// Rings through the simulator instead of posting the notification by hand, so the thread hop is
// part of what is tested.
TEST_F(BrevixAppDelegateTest, TheCallCentreHandlerReachesTheStateOnlyOnTheMainThread) {
    markGuideSeen();
    launch();
    auto& phone = pf::tel::PhoneSimulator::instance();
    ASSERT_TRUE(phone.ringIncoming("13800138000"));
    phone.waitForEvents();  // the handler ran on the telephony thread
    // The handler has already run here, yet the flag is still false: it has only queued the change
    // for the main loop, which does not turn until runUntilIdle(). Setting the flag straight from
    // the telephony thread would fail this line.
    EXPECT_FALSE(delegate->isCallComing());
    t::runUntilIdle();
    EXPECT_TRUE(delegate->isCallComing());
    // The simulator is shared, so the call is ended and its last events are drained before the
    // test leaves; a task still queued could otherwise run in the middle of another test.
    phone.hangUp();
    phone.waitForEvents();
    t::runUntilIdle();
}

TEST_F(BrevixAppDelegateTest, ResignBackgroundActiveAndTerminateRunTheirStepsInOrder) {
    markGuideSeen();
    launch();
    ServiceRecorder::clear();
    // The two events are sent as a pair, as when the user leaves the application, and the list
    // below is their joint log. The connections are closed first and the saving follows.
    delegate->applicationWillResignActive(app());
    delegate->applicationDidEnterBackground(app());
    EXPECT_EQ(ServiceRecorder::calls(), (Calls{
                                            "CIMEngine DisConnectToHost",
                                            "CSFBigPicSocketManager closeSocket",
                                            "ZrProtocolEngine saveRecevieMsgToFile",
                                            "ZrReportManager saveReportDicToFile",
                                            "ZrContactManager saveSDDataToFile",
                                            "ZrPushbannarManager savePushBannarInfo YES",
                                            "ZrReportManager saveSocketLen",
                                        }));
    EXPECT_TRUE(delegate->isEnterToBackground());
    EXPECT_EQ(delegate->appState(), static_cast<int>(app().applicationState()));

    ServiceRecorder::clear();
    // The badge starts at 3 so that the zero read afterwards is a change made by the activation.
    app().setApplicationIconBadgeNumber(3);
    delegate->applicationDidBecomeActive(app());
    EXPECT_EQ(ServiceRecorder::calls(), (Calls{
                                            "ZrApplicationState setBShowTopMsg YES",
                                            "ZrApplicationState startNetWork",
                                            "ZrPushbannarManager LoadPushBannarInfo",
                                            "ZrReportManager add EMID_PhoneBook_Backgroud_Resign_Active 86400",
                                        }));
    EXPECT_EQ(app().applicationIconBadgeNumber(), 0);
    EXPECT_FALSE(delegate->isEnterToBackground());

    ServiceRecorder::clear();
    // Terminating makes four of the saves that leaving for the background makes; closing the
    // sockets and saving the banner state are not repeated here.
    delegate->applicationWillTerminate(app());
    EXPECT_EQ(ServiceRecorder::calls(), (Calls{
                                            "ZrProtocolEngine saveRecevieMsgToFile",
                                            "ZrReportManager saveReportDicToFile",
                                            "ZrContactManager saveSDDataToFile",
                                            "ZrReportManager saveSocketLen",
                                        }));
    ServiceRecorder::clear();
    delegate->applicationDidReceiveMemoryWarning(app());
    EXPECT_EQ(ServiceRecorder::calls(), Calls{"ZrContactManager clearUnuseImage"});
}

TEST_F(BrevixAppDelegateTest, APushPayloadWaitsForActivationAndACallWinsOverOtherPushes) {
    markGuideSeen();
    launch();
    ServiceRecorder::clear();
    // Both keys are present to show which one wins. Receiving only stores the payload; the single
    // processSondePushPayload call on activation also shows that the zedu1 part is dropped and not
    // merely delayed.
    delegate->applicationDidReceiveRemoteNotification(app(), {{"reru2", "CALL"}, {"zedu1", "SUB"}});
    EXPECT_EQ(only({"ZrProtocolEngine"}), Calls{});
    delegate->applicationDidBecomeActive(app());
    EXPECT_EQ(only({"ZrProtocolEngine"}), Calls{"ZrProtocolEngine processSondePushPayload CALL"});
    EXPECT_TRUE(delegate->lanchedFromSondePush());
    // The stored payload is emptied once handled, so another activation cannot process it again.
    EXPECT_FALSE(delegate->pushUserInfo());

    ServiceRecorder::clear();
    delegate->applicationDidReceiveRemoteNotification(app(), {{"zedu1", "SUB"}});
    delegate->applicationDidBecomeActive(app());
    EXPECT_EQ(only({"ZrProtocolEngine"}), Calls{"ZrProtocolEngine processExPushPayload SUB"});

    // Going to the background drops a waiting payload.
    ServiceRecorder::clear();
    delegate->applicationDidReceiveRemoteNotification(app(), {{"zedu1", "SUB"}});
    delegate->applicationDidEnterBackground(app());
    delegate->applicationDidBecomeActive(app());
    // The prefix is longer than above because going to the background itself logs
    // "ZrProtocolEngine saveRecevieMsgToFile", which the shorter one would let through.
    EXPECT_EQ(only({"ZrProtocolEngine process"}), Calls{});
}

TEST_F(BrevixAppDelegateTest, TheMenuLosesItsCustomItemsAsItHides) {
    delegate->registerObservers(app());
    auto& menu = pf::ui::MenuController::sharedMenuController();
    // A custom item has to be there first, or the empty menu at the end would prove nothing. There
    // is no launch here, so the observers are registered by hand.
    menu.setMenuItems({{"转发", "forwardMessage:"}});
    pf::NotificationCenter::defaultCenter().postNotification(pf::ui::MenuController::kWillHideMenuNotification);
    EXPECT_TRUE(menu.menuItems().empty());
}

TEST_F(BrevixAppDelegateTest, TheDeviceTokenIsHandedOnInItsTextForm) {
    // Nine bytes cover the format: lower-case hex with leading zeros kept, a space after every
    // four bytes, and angle brackets around the whole. The ninth byte, 0x0f, forms a short last
    // group "0f" without padding.
    delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        app(), pf::Data{0x01, 0xab, 0x00, 0xff, 0x10, 0x20, 0x30, 0x40, 0x0f});
    EXPECT_EQ(ServiceRecorder::calls(), Calls{"ZrApplicationState setToken <01ab00ff 10203040 0f>"});
}

}  // namespace
