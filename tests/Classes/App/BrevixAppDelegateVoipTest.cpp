/*
 * Puts a launched application through free calls, going out and coming in, and checks the call
 * screen, the call log, the badge and the local notices. The fixture saves one contact, launches,
 * then clears the recorded log, so a test sees only its own calls. Requests go straight to the
 * delegate, while incoming, missed and cancelled calls arrive as notifications.
 * ServiceRecorder::answers() sets what the services report, such as the call status or the
 * network, and has to be filled in before the event that reads it. Dismissals take time on a
 * manual clock that the tests advance themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Classes/App/BrevixAppDelegate.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABSystem.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManager.h"
#include "Classes/UI/Voip/VuziDuziViewController.h"
#include "Platform/UI/Label.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NewPersonViewController.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/App/ServiceRecorder.h"
#include "tests/support/AddressBookFixture.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace t = pf::ui::testing;
using Calls = std::vector<std::string>;

// Unlike a bare delegate, the one here has been through a complete launch with the guide already
// seen, so its window, tabs and observers are in place when a test begins.
class BrevixAppDelegateVoipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a manual clock an animation ends when a test advances the time, so the state before
        // and after it can be checked without waiting.
        pf::Clock::useManual();
        testsupport::AddressBookFixture fixture;
        testsupport::PersonFields fields;
        fields.firstName = "明";
        fields.lastName = "李";
        fields.phones = {{"mobile", "13800138000"}};
        fixture.addPerson(fields);
        // The contact must be in the address book before the launch loads it; tests later find it
        // by its number.
        fixture.save();
        ServiceRecorder::install();
        delegate = std::make_shared<BrevixAppDelegate>();
        app().setDelegate(delegate);
        pf::UserDefaults::standard().set(BrevixAppDelegate::guideKey(), "userGuildUI");
        ASSERT_TRUE(app().launchWithOptions());
        // The message load belongs to the queued part of the start. It is waited for and the main
        // loop drained before the log is cleared, so that late start-up calls do not show up in a
        // test.
        ASSERT_TRUE(ServiceRecorder::waitFor("ZrDataCenter doLoadMessageInfo"));
        t::runUntilIdle();
        ServiceRecorder::clear();
        // Set after the launch, so the start itself ran without this answer.
        ServiceRecorder::answers().activated = true;
        // Despite its name, true means that the notice has already been answered. It is set here
        // so that calls go straight through; the test of the notice removes it again.
        pf::UserDefaults::standard().set("kUserDefault_NeedShowAlertView", true);
    }
    void TearDown() override { VellABSystem::closeSystem(); }
    static pf::ui::Application& app() { return pf::ui::Application::sharedApplication(); }
    static Calls only(const std::string& prefix) {
        Calls out;
        for (const auto& c : ServiceRecorder::calls())
            if (c.starts_with(prefix)) out.push_back(c);
        return out;
    }
    // Packs a number the way the call notifications carry it, under the key the delegate reads.
    static pf::Value caller(const std::string& number) {
        return pf::Value(pf::Dict{{"kVoipNotify_ArgDicKey_PhoneNumber", number}});
    }
    // Badge 0 belongs to the dialer tab. An alpha of 0 means hidden and 1 means shown.
    double badgeAlpha() const { return delegate->tab()->badgeViews()[0]->alpha(); }
    std::shared_ptr<BrevixAppDelegate> delegate;
};

TEST_F(BrevixAppDelegateVoipTest, TheFirstCallShowsTheNoticeOnceAndThenProceeds) {
    pf::UserDefaults::standard().remove("kUserDefault_NeedShowAlertView");
    delegate->showVuziDuziViewControllerExpressRecord("+86 139-0000-1111", nullptr);
    // The request is held back until the notice is answered. The answer alone then carries the
    // same call on, with no second request.
    EXPECT_FALSE(delegate->isVuziDuzi());
    EXPECT_TRUE(t::answerAlert("谢谢提醒"));
    EXPECT_TRUE(pf::UserDefaults::standard().boolean("kUserDefault_NeedShowAlertView"));
    EXPECT_TRUE(delegate->isVuziDuzi());
    ASSERT_TRUE(delegate->vuziDuziWindow());
    EXPECT_TRUE(delegate->vuziDuziWindow()->isKeyWindow());
    EXPECT_EQ(delegate->vuziDuziWindow()->windowLevel(), pf::ui::WindowLevel::Alert);
    // The number is reduced to what can be dialled: "+86 139-0000-1111" loses the country code and
    // the dashes and becomes 13900001111. The call record below keeps it as it was entered.
    EXPECT_EQ(only("VoipSessionManager reqCall"), Calls{"VoipSessionManager reqCall 13900001111"});
    EXPECT_EQ(only("ZrDataCenter callRecord"), Calls{"ZrDataCenter callRecord pseudo +86 139-0000-1111 +86 139-0000-1111 3"});

    // A second request while the call is up is ignored.
    ServiceRecorder::clear();
    delegate->showVuziDuziViewControllerExpressRecord("13800138000", nullptr);
    // The whole log stays empty, so the second request is turned away before it reaches any
    // service, and the number of the running call is not overwritten.
    EXPECT_EQ(ServiceRecorder::calls(), Calls{});
    EXPECT_EQ(delegate->phoneNum(), "+86 139-0000-1111");
}

TEST_F(BrevixAppDelegateVoipTest, WhoIsSignalledDependsOnTheContactTheirStatusAndTheNetwork) {
    auto known = gVellABAddressBook->expressRecordWithPhoneNumber("13800138000");
    ASSERT_TRUE(known);
    struct Case {
        bool contact;
        bool online;
        int network;
        bool signalled;
        const char* status;
    };
    // Without a contact there is no status to go by, so the call is signalled even with online
    // false, provided the network allows it: type 1 does and type 3 does not. For a contact on
    // network 1, being online decides. The status text tells the three outcomes apart.
    const Case cases[] = {
        {false, false, 1, true, "网络连接中,请稍候..."},
        {false, false, 3, false, "您的网络达不到通话要求,建议您换用wifi环境再试~"},
        {true, false, 1, false, "对方不在线,您可以选择..."},
        {true, true, 1, true, "网络连接中,请稍候..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.contact << c.online << c.network);
        ServiceRecorder::clear();
        ServiceRecorder::answers().online = c.online;
        ServiceRecorder::answers().networkType = c.network;
        // The number is the same in every row; whether a record is passed decides if the callee
        // counts as a contact.
        delegate->showVuziDuziViewControllerExpressRecord("13800138000", c.contact ? known : nullptr);
        EXPECT_EQ(only("VoipSessionManager reqCall").size(), c.signalled ? 1u : 0u);
        auto status = std::dynamic_pointer_cast<pf::ui::Label>(
            delegate->vuziDuziViewController()->view()->viewWithTag(VuziDuziViewController::kTagStatus));
        ASSERT_TRUE(status);
        EXPECT_EQ(status->text(), c.status);
        // The screen has to be gone before the next row, because a request made during a call is
        // ignored. Half a second lets the dismissal finish, after which the main window is key
        // again.
        delegate->dismissSondeView();
        t::advance(0.5);
        EXPECT_FALSE(delegate->isVuziDuzi());
        EXPECT_TRUE(delegate->window()->isKeyWindow());
    }
}

TEST_F(BrevixAppDelegateVoipTest, ACallDiscardsTheContactEditOpenOnTheSelectedTab) {
    auto known = gVellABAddressBook->expressRecordWithPhoneNumber("13800138000");
    ASSERT_TRUE(known);
    // Reads the person from the address book on each call, so the count follows what is stored
    // there and not a record held by the test.
    auto phonesOf = [&] {
        auto person = gVellABAddressBook->abRecordRefWithRecordID(known->recordID());
        return std::get<pf::ab::MultiValue>(person->copyValue(pf::ab::Property::Phone)).count();
    };
    auto tabNav = std::dynamic_pointer_cast<pf::ui::NavigationController>(delegate->tab()->selectedViewController());
    ASSERT_TRUE(tabNav);
    auto top = tabNav->topViewController();
    // Starts adding a second number to the contact. The number is already in the address book
    // while the editor is open, as the count of 2 below shows, so closing the editor alone would
    // leave it there.
    ASSERT_TRUE(UIOSCallManager::sharedManager().callAddressBookMdfControllerMobileCallback(known->recordID(),
                                                                                           "13911112222", top));
    t::advance(1);
    ASSERT_EQ(phonesOf(), 2);
    auto editorStack = std::dynamic_pointer_cast<pf::ui::NavigationController>(delegate->tab()->modalViewController());
    ASSERT_TRUE(editorStack);
    ASSERT_TRUE(std::dynamic_pointer_cast<pf::ui::NewPersonViewController>(editorStack->topViewController()));

    delegate->showVuziDuziViewControllerExpressRecord("13900001111", nullptr);
    EXPECT_TRUE(delegate->isVuziDuzi());
    // Back to one number: the call has undone the edit as well as closed the editor, and the
    // manager no longer holds the record that was being edited.
    EXPECT_EQ(phonesOf(), 1);
    EXPECT_EQ(delegate->tab()->modalViewController(), nullptr);
    EXPECT_EQ(UIOSCallManager::sharedManager().mdfRecord(), nullptr);

    // Any other modal screen stays.
    delegate->dismissSondeView();
    // The first call must have ended completely, or the next request would be ignored and the
    // screen below would stay for the wrong reason.
    t::advance(0.5);
    auto other = std::make_shared<pf::ui::ViewController>();
    top->presentModalViewControllerAnimated(other, false);
    delegate->showVuziDuziViewControllerExpressRecord("13900001111", nullptr);
    EXPECT_EQ(delegate->tab()->modalViewController(), other);
}

TEST_F(BrevixAppDelegateVoipTest, WithoutAnActivatedAccountTheRegisterPromptComesInstead) {
    // Overrides the activated account from the fixture; it is read when the call is requested.
    ServiceRecorder::answers().activated = false;
    bool registerAsked = false;
    auto watcher = std::make_shared<pf::Object>();
    pf::NotificationCenter::defaultCenter().addObserver(watcher, "kShowRegisterView", nullptr,
                                                        [&](const pf::Notification&) { registerAsked = true; });
    delegate->showVuziDuziViewControllerExpressRecord("13900001111", nullptr);
    EXPECT_FALSE(delegate->isVuziDuzi());
    EXPECT_TRUE(t::answerAlert("现在注册"));
    // Choosing to register posts a notification, and it is left to an observer to show the
    // register screen.
    EXPECT_TRUE(registerAsked);
}

TEST_F(BrevixAppDelegateVoipTest, AMissedCallIsLoggedAndMarksTheDialerOnlyFromAnotherTab) {
    auto& nc = pf::NotificationCenter::defaultCenter();
    // The dialer tab is in front, so the call is logged but the badge stays hidden. The number
    // belongs to no contact, so the record gets a "pseudo" id and the number stands in for the
    // name.
    nc.postNotification("kVoipNotify_MissCall", caller("13900001111"));
    EXPECT_EQ(only("ZrDataCenter callRecord"), Calls{"ZrDataCenter callRecord pseudo 13900001111 13900001111 1"});
    EXPECT_EQ(badgeAlpha(), 0);
    EXPECT_EQ(delegate->tab()->selectedIndex(), 0);

    delegate->tab()->setActiveTab(1);
    nc.postNotification("kVoipNotify_MissCall", caller("13800138000"));
    EXPECT_EQ(badgeAlpha(), 1);
    // The log was not cleared and still holds the first missed call, so the newest entry is the
    // one to look at.
    EXPECT_EQ(only("ZrDataCenter callRecord").back().find("pseudo"), std::string::npos);  // the contact's id
}

TEST_F(BrevixAppDelegateVoipTest, ARingingCallInFrontShowsTheCallScreenAndAnotherStateMissesIt) {
    auto& nc = pf::NotificationCenter::defaultCenter();
    // Status 6 stands for a call that is still ringing when its notification is handled, and this
    // is what brings up the screen.
    ServiceRecorder::answers().voipStatus = 6;
    nc.postNotification("kVoipNotify_CommingCall", caller("13900001111"));
    ASSERT_TRUE(delegate->vuziDuziViewController());
    EXPECT_EQ(delegate->vuziDuziViewController()->activeCallStyle(), 1);
    EXPECT_FALSE(delegate->vuziDuziViewController()->isActiveCall());
    // The first call is released here so that the second notification does not arrive while a call
    // is still up.
    delegate->releaseVuziDuzi();

    ServiceRecorder::clear();
    // With status 0 the call is no longer ringing when the notification comes, so it is logged in
    // the same way as a missed call, ending in 1.
    ServiceRecorder::answers().voipStatus = 0;
    nc.postNotification("kVoipNotify_CommingCall", caller("13900001111"));
    EXPECT_EQ(only("ZrDataCenter callRecord"), Calls{"ZrDataCenter callRecord pseudo 13900001111 13900001111 1"});
}

TEST_F(BrevixAppDelegateVoipTest, ACallRingingWhileTheUserTypesPutsTheKeyboardAwayAndIsAnswered) {
    // Typing on any screen, the number pad up.
    auto field = std::make_shared<pf::ui::TextField>(pf::gfx::Rect{10, 100, 300, 30});
    field->setKeyboardType(pf::ui::KeyboardType::NumberPad);
    delegate->window()->addSubview(field);
    // The tap gives the field the focus, and the half second lets the keyboard come up fully.
    // Without the assert that follows, the later check for a hidden keyboard could pass without
    // one ever having been shown.
    t::tap(*field);
    t::advance(0.5);
    ASSERT_TRUE(pf::ui::Keyboard::shared().isVisible());

    ServiceRecorder::answers().voipStatus = 6;
    pf::NotificationCenter::defaultCenter().postNotification("kVoipNotify_CommingCall", caller("13900001111"));
    auto screen = delegate->vuziDuziViewController();
    ASSERT_TRUE(screen);
    t::advance(0.5);
    EXPECT_FALSE(pf::ui::Keyboard::shared().isVisible());
    EXPECT_FALSE(field->isFirstResponder());
    const std::string path = testsupport::homePath() + "/incoming-call-over-typing.png";
    EXPECT_TRUE(t::saveScreenshot(path));
    // With the variable unset nothing is copied. When it names a directory, the picture is kept
    // there, and a copy from an earlier run is replaced.
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/incoming-call-over-typing.png",
                                   std::filesystem::copy_options::overwrite_existing);

    // The answer button, low on the screen where the keys were, takes the finger.
    auto answer = screen->view()->viewWithTag(VuziDuziViewController::kTagAnswer);
    ASSERT_TRUE(answer);
    t::tapOnScreen(*answer);
    EXPECT_EQ(screen->callState(), 9);
    // The field is still empty, so the tap went to the answer button and not to a number key in
    // the same place.
    EXPECT_EQ(field->text(), "");
}

TEST_F(BrevixAppDelegateVoipTest, ACancelledCallCountsOnlyInTheBackgroundAndOnlyForAContact) {
    auto& nc = pf::NotificationCenter::defaultCenter();
    // In the foreground a cancelled call leaves no record, even from a known contact.
    nc.postNotification("kVoipNotify_beCanceled", caller("13800138000"));
    EXPECT_EQ(only("ZrDataCenter callRecord"), Calls{});

    // Goes through the application so that its own state changes too, since the delegate decides
    // by whether it is in front.
    app().enterBackground();
    nc.postNotification("kVoipNotify_beCanceled", caller("13900001111"));
    // The stranger comes first, while the log is still empty, so the single entry counted
    // afterwards can only be the contact's.
    EXPECT_EQ(only("ZrDataCenter callRecord"), Calls{});
    nc.postNotification("kVoipNotify_beCanceled", caller("13800138000"));
    EXPECT_EQ(only("ZrDataCenter callRecord").size(), 1u);
    ASSERT_TRUE(delegate->lastLocalNoti());
    // The caller is named as the messaging contacts name a number: here by the address book.
    EXPECT_EQ(delegate->lastLocalNoti()->alertBody, "你有一条未接来电,来自于李 明");
    EXPECT_EQ(delegate->lastLocalNoti()->userInfo["Vuziduzi"], pf::Value("MissCall"));
}

TEST_F(BrevixAppDelegateVoipTest, ARingingCallInTheBackgroundRaisesALocalNotice) {
    app().enterBackground();
    pf::NotificationCenter::defaultCenter().postNotification("kVoipNotify_CommingCall", caller("13900001111"));
    ASSERT_TRUE(delegate->lastLocalNoti());
    // The number of a stranger is masked to its first three and last three digits: 13900001111
    // becomes 139, five stars and 111. The full number travels in userInfo instead.
    EXPECT_EQ(delegate->lastLocalNoti()->alertBody, "139*****111请求与你通话");
    EXPECT_EQ(delegate->lastLocalNoti()->soundName, "resource/vuziduzi_pushCall.wav");
    EXPECT_EQ(delegate->lastLocalNoti()->userInfo["phone"], pf::Value("13900001111"));
    // No call screen is built in the background; the local notice takes its place.
    EXPECT_FALSE(delegate->vuziDuziViewController());
}

TEST_F(BrevixAppDelegateVoipTest, ACellularCallDuringAFreeCallHangsItUpOnResigning) {
    delegate->showVuziDuziViewControllerExpressRecord("13900001111", nullptr);
    ASSERT_TRUE(delegate->isVuziDuzi());
    // The cellular call only sets the flag that isCallComing() reports. The free call goes on
    // until the application resigns active, and the flag is what makes resigning hang it up.
    pf::NotificationCenter::defaultCenter().postNotification(
        "CTCallStateDidChange", pf::Value(pf::Dict{{"callState", "CTCallStateIncoming"}}));
    ServiceRecorder::clear();
    delegate->applicationWillResignActive(app());
    EXPECT_EQ(only("VoipSessionManager hungUpCall"), Calls{"VoipSessionManager hungUpCall"});
    // The call counts as over at once, whereas the window is checked only after the half second
    // its dismissal may take.
    EXPECT_FALSE(delegate->isVuziDuzi());
    t::advance(0.5);
    EXPECT_FALSE(delegate->vuziDuziWindow());
}

TEST_F(BrevixAppDelegateVoipTest, GoingHomeRemovesTheCallScreenAndTheNextActivationEndsTheCall) {
    delegate->showVuziDuziViewControllerExpressRecord("13900001111", nullptr);
    ServiceRecorder::clear();
    ServiceRecorder::answers().voipStatus = 10;  // talking: the window waits for the kernel
    delegate->applicationDidEnterBackground(app());
    // A call in progress is not hung up on the way to the background, and after the half second it
    // still counts as up.
    EXPECT_EQ(only("VoipSessionManager hungUpCall"), Calls{});
    t::advance(0.5);
    EXPECT_TRUE(delegate->isVuziDuzi());
    delegate->applicationDidBecomeActive(app());
    // The call left open is ended here, on the way back, exactly once.
    EXPECT_EQ(only("VoipSessionManager hungUpCall"), Calls{"VoipSessionManager hungUpCall"});
    EXPECT_FALSE(delegate->isEnterToBackground());
}

TEST_F(BrevixAppDelegateVoipTest, TheEditionVersionReplyDecidesTheUpdatePrompt) {
    struct Case {
        int32_t value;
        bool outdated;
    };
    // The limit lies between 1000 and 1001: values up to 1000, negative ones included, count as
    // outdated. The first row takes its value from the settings, so it follows the product code
    // configured there.
    const Case cases[] = {{int32_t(pf::Settings::integer("JailbreakEditionOutdatedProductCode")), true},
                          {1000, true},
                          {-5, true},
                          {1001, false}};
    auto& defaults = pf::UserDefaults::standard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Prompts are limited in number, so the count goes back to 0 for each row; otherwise an
        // earlier row could silence a later one.
        defaults.set("kJailbroken_NewVersionAlertCount", 0);
        delegate->onRecvCommonResponse({99, 0, 100, c.value});
        EXPECT_EQ(defaults.string("kJailbroken_IsNewVersion"), c.outdated ? "NO" : "YES");
        // For a current version the answer must fail, which shows that no prompt came up.
        EXPECT_EQ(t::answerAlert("之后再说"), c.outdated);
    }
    // Three prompts at most since the service last reported a current version.
    for (int i = 0; i < 4; ++i) delegate->onRecvCommonResponse({99, 0, 100, 5});
    // The count stood at 0 before the last row, whose reply raised no prompt. Four outdated
    // replies then take it to 3, and the fourth leaves it there.
    EXPECT_EQ(defaults.integer("kJailbroken_NewVersionAlertCount"), 3);
    delegate->onRecvCommonResponse({99, 0, 7, 5});  // not a version reply
    EXPECT_EQ(defaults.integer("kJailbroken_NewVersionAlertCount"), 3);
}

}  // namespace
