// The messenger-number verification over the real engine and the loopback login server:
// pages by login state, the form's checks, success, failure, the verify code, the delegate,
// the safe handling of other screens' logins and the logout.
#include "Classes/UI/Sync/NvVellAccountSettingViewController.h"

#include "Classes/Kernel/Sync/PBAccountCryptUtil.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Platform/Core/UserDefaults.h"
#include "tests/Classes/UI/Sync/SyncLoginScreenRig.h"
#include "tests/support/AlertOverKeyboard.h"

using namespace pf::ui;
using namespace synctest;
using Account = NvVellAccountSettingViewController;
using ostreltest::LoginReply;

namespace {

// Works the account screen through its own methods while the shared rig's engine talks to the
// loopback server, then reads the page number, the alerts, the card uploads and the top of the
// stack. Page 0 is the guide, page 1 the form and page 2 the verified account. The server's reply
// has to be set before a login is started, and waitFor has to see the engine's notice before its
// results are read. Outcomes counts what the screen tells its delegate, and its handles flag is
// the answer given to success and cancel.
struct Outcomes : NvVellAccountSettingViewControllerDelegate {
    bool loginVellSuccess() override {
        ++successes;
        return handles;
    }
    bool loginVellFailed() override {
        ++failures;
        return true;
    }
    bool loginVellCancel() override {
        ++cancels;
        return handles;
    }
    bool handles = true;
    int successes = 0, failures = 0, cancels = 0;
};

class VellAccountTest : public SyncLoginScreenTest {
protected:
    void SetUp() override {
        SyncLoginScreenTest::SetUp();
        contacts->card = std::make_shared<BusinessCardDTO>();
        // The card starts with another number under type 3, so an upload holding 10001 shows that
        // the verification replaced it and did not just send the card back.
        contacts->card->setValueForType({"99999"}, 3);
    }
    // Logs on through the shared engine without touching the screen under test, either to set up a
    // logged-on state or to play another screen's login. The area code goes along with mobile
    // accounts only. A failed ASSERT here leaves this helper but not the test that called it.
    void utilLogin(const std::string& account, bool mobile) {
        VellOstrelUtil::sharedInstance().loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
            account, "secret", std::nullopt, std::nullopt, mobile, mobile ? std::optional<std::string>("+86") : std::nullopt);
        ASSERT_TRUE(waitFor("LoginSuccess"));
    }
    // The preset runs before the screen is pushed, so the start options are already set when it
    // appears.
    std::shared_ptr<Account> open(std::function<void(Account&)> preset = {}) {
        auto screen = std::make_shared<Account>();
        if (preset) preset(*screen);
        showOnStack(screen);
        return screen;
    }
    // Fills both fields and presses the button, then only empties the loop. It does not wait for
    // the server: callers follow it with waitFor, or with takeAlert when the form's own check
    // should stop the login.
    void verify(Account& s, const std::string& number, const std::string& password) {
        s.usernameTextField()->setText(number);
        s.passwordTextField()->setText(password);
        s.verifyButtonClicked();
        t::runUntilIdle();
    }
};

TEST_F(VellAccountTest, TheGuideShowsUnlessAMessengerAccountIsLoggedOn) {
    EXPECT_EQ(open()->page(), 0);
    EXPECT_EQ(top()->title(), "Vell号验证");
    utilLogin("+8613800000000", true);
    EXPECT_EQ(open()->page(), 0) << "a mobile-number login is no verified messenger number";
    // This login follows the mobile one with no logout between, so the next screen opens with
    // 10001 as the current account.
    utilLogin("10001", false);
    auto screen = open();
    EXPECT_EQ(screen->page(), 2);
    EXPECT_EQ(screen->title(), "Vell账号");
    EXPECT_TRUE(t::findViewByText("10001", window.get()));

    // The guide's box guards its start button; the button opens the form.
    VellOstrelUtil::sharedInstance().logout();
    auto guide = open();
    // The box starts checked, so the first click unchecks it and disables the button, and the
    // second brings both back.
    guide->comformButtonClicked();
    EXPECT_FALSE(guide->activeButton()->isEnabled());
    guide->comformButtonClicked();
    EXPECT_TRUE(guide->activeButton()->isEnabled());
    t::tap(*guide->activeButton());
    t::advance(1);
    EXPECT_EQ(guide->page(), 1);
}

TEST_F(VellAccountTest, TheEmptyNumberAlertPutsTheNumberPadAwayAndTakesTheFinger) {
    auto screen = open([](Account& a) {
        a.setStartWithVerifyView(true);
        // With the login-state check off and the start set to the form, the screen has to open on
        // page 1.
        a.setIsNeedCheckCurrentLoginState(false);
    });
    ASSERT_EQ(screen->page(), 1);
    t::tap(*screen->usernameTextField());
    t::advance(0.5);
    // The field must really hold the focus and the keyboard must be up; otherwise the last check
    // would say nothing about the alert putting them away.
    ASSERT_TRUE(screen->usernameTextField()->isFirstResponder());
    ASSERT_TRUE(pf::ui::Keyboard::shared().isVisible());
    // A password is filled in so that the missing number is the only thing left to complain about.
    screen->passwordTextField()->setText("x");
    screen->verifyButtonClicked();
    testsupport::expectAlertTakesTheFinger("Vell号不能为空", *screen->usernameTextField());
}

TEST_F(VellAccountTest, APresetNumberFillsTheFormAndFocusesThePassword) {
    auto screen = open([](Account& a) {
        a.setVellUin("10086");
        a.setStartWithVerifyView(true);
        a.setIsNeedCheckCurrentLoginState(false);
    });
    ASSERT_EQ(screen->page(), 1);
    EXPECT_EQ(screen->usernameTextField()->text(), "10086");
    // The number is already there, so the focus goes to the field still to be filled.
    EXPECT_TRUE(screen->passwordTextField()->isFirstResponder());
    EXPECT_FALSE(screen->isNeedCheckCurrentLoginState());

    // One field is empty at a time, so each alert belongs to one check. takeAlert also answers the
    // alert, which clears the screen for the next attempt.
    verify(*screen, "", "x");
    EXPECT_EQ(takeAlert(), "Vell号不能为空");
    verify(*screen, "10086", "");
    EXPECT_EQ(takeAlert(), "密码不能为空");
}

TEST_F(VellAccountTest, AVerificationWritesTheCardAndShowsTheVerifiedPage) {
    rig.server.loginReply = LoginReply(1003, "sid-42", "wap-42");  // sync password still to check: verified all the same
    auto screen = open();
    // The form is reached from the guide here, and that decides the ending: success leads to page
    // 2, while a screen started on the form closes.
    screen->onActiveClick();
    t::advance(1);
    verify(*screen, "10001", "secret");
    // Reply 1003 arrives as this notice and not as LoginSuccess, and the screen has to take it for
    // a verification too.
    ASSERT_TRUE(waitFor("LoginNeedOstrelPassword"));
    ASSERT_EQ(contacts->uploads.size(), 1u);
    // The list holds 10001 alone, so the old 99999 was replaced and not kept beside it.
    EXPECT_EQ(*contacts->uploads[0]->getDataForType(3), (BusinessCardDTO::Values{"10001"}));
    EXPECT_TRUE(screen->isLogin());
    EXPECT_EQ(screen->page(), 2);
    EXPECT_EQ(top(), screen);
    t::advance(1);
    EXPECT_FALSE(screen->waitingAlertView()->isShowing()) << "the success text goes after half a second";

    // A login another screen starts is not this screen's verification.
    screen->changeVellUin();
    // Changing the number asks first; once confirmed, the form is back and isLogin is false.
    ASSERT_TRUE(t::answerAlert("确定"));
    t::advance(1);
    EXPECT_EQ(screen->page(), 1);
    EXPECT_FALSE(screen->isLogin());
    rig.server.loginReply = LoginReply(0, "sid-43", "wap-43");
    utilLogin("10002", false);
    EXPECT_EQ(screen->page(), 1);
    // The one upload is still that of the first verification; a card written for 10002 would make
    // it two.
    EXPECT_EQ(contacts->uploads.size(), 1u);
}

// One screen goes through a wrong password, a verify code, a success and the back button, so the
// delegate's counters add up over the whole test.
TEST_F(VellAccountTest, FailuresAndTheVerifyCodeKeepTheForm) {
    auto outcomes = std::make_shared<Outcomes>();
    auto screen = open([&](Account& a) {
        a.setStartWithVerifyView(true);
        a.setDelegate(outcomes);
    });
    rig.server.loginReply = LoginReply(18);
    verify(*screen, "10001", "wrong");
    ASSERT_TRUE(waitFor("LoginFailed 18"));
    EXPECT_FALSE(screen->waitingAlertView()->isShowing());
    // The title is read before takeAlert, which answers the alert and so takes it away.
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "验证失败");
    EXPECT_EQ(takeAlert(), "帐号密码有误,再试下吧");
    EXPECT_EQ(outcomes->failures, 1);
    EXPECT_EQ(screen->page(), 1);

    // Reply 101 asks for a verify code, and its fourth argument is the address of the picture to
    // show.
    rig.server.loginReply = LoginReply(101, "", "", "ftp://127.0.0.1/x.png");
    verify(*screen, "10001", "secret");
    ASSERT_TRUE(waitFor("LoginNeedVerifyCode"));
    alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Account::kVerifyAlertTag);
    // The text is typed with no tap before it, so the alert's input must already have the focus.
    t::typeText("ab12");
    // The new reply must be in place before the alert is answered, because the answer sends the
    // login again.
    rig.server.loginReply = LoginReply(0, "sid-42", "wap-42");
    ASSERT_TRUE(t::answerAlert("确定"));
    // The typed code serves for one attempt: right after the answer the screen no longer holds it.
    EXPECT_EQ(screen->verifyCode(), "");
    ASSERT_TRUE(waitFor("LoginSuccess"));
    // The delegate took the success: no verified page, no close.
    EXPECT_EQ(outcomes->successes, 1);
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(screen->page(), 1);
    screen->backButtonClicked();
    settle();
    EXPECT_EQ(outcomes->cancels, 1);
    EXPECT_EQ(top(), screen) << "the delegate closes it";
}

// Calls the callbacks directly, with no login behind them, so the waiting overlay has to be shown
// by hand before each check that it goes away.
TEST_F(VellAccountTest, TheLoginCallbacksWithoutANotice) {
    auto screen = open([](Account& a) { a.setStartWithVerifyView(true); });
    screen->waitingAlertView()->show();
    screen->loginFailedWithWrongPassword();
    EXPECT_FALSE(screen->waitingAlertView()->isShowing()) << "the overlay goes before the alert";
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "验证失败");
    // This callback has a text of its own, different from the one shown for reply 18.
    EXPECT_EQ(takeAlert(), "Vell帐号或者密码不正确");

    screen->waitingAlertView()->show();
    screen->loginCancelled();
    EXPECT_FALSE(screen->waitingAlertView()->isShowing());
    EXPECT_FALSE(shownAlert()) << "a cancel only takes the overlay away";

    screen->loginNeedVerifyCodeWithURL("ftp://127.0.0.1/x.png");
    alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Account::kVerifyAlertTag);
    EXPECT_EQ(alert->message(), "请根据图片输入对应的验证码\n\n");
    EXPECT_TRUE(t::answerAlert("取消"));
    settle();
    EXPECT_EQ(screen->page(), 1) << "the form stays";
}

// With neither a delegate nor a guide before the form, a success pops the screen, and the settings
// screen below it is on top again.
TEST_F(VellAccountTest, StartingOnTheFormClosesAfterASuccessWithoutADelegate) {
    auto screen = open([](Account& a) { a.setStartWithVerifyView(true); });
    verify(*screen, "10001", "secret");
    ASSERT_TRUE(waitFor("LoginSuccess"));
    EXPECT_EQ(top(), settings);
}

TEST_F(VellAccountTest, LogoutEmptiesTheCardAndTheLegacyKeys) {
    utilLogin("10001", false);
    auto& defaults = pf::UserDefaults::standard();
    // The old key is planted by hand so that there is something for the logout to remove.
    defaults.set(PBAccountCryptUtil::kUserNameKey, "old");
    auto screen = open();
    ASSERT_EQ(screen->page(), 2);
    screen->logout();
    // Logging out asks first, so the checks below hold only once the alert is confirmed.
    ASSERT_TRUE(t::answerAlert("确定"));
    settle();
    EXPECT_FALSE(VellOstrelEngine::defaultOstrelEngine().isLogon());
    EXPECT_FALSE(defaults.contains(PBAccountCryptUtil::kUserNameKey));
    EXPECT_FALSE(defaults.contains(PBAccountCryptUtil::kPasswordKey));
    ASSERT_FALSE(contacts->uploads.empty());
    // The last upload counts, whatever was sent before it. A null result means that type 3 has
    // left the card altogether, not that its list is empty.
    EXPECT_EQ(contacts->uploads.back()->getDataForType(3), nullptr) << "the messenger number is gone";
    EXPECT_EQ(top(), settings);
}

}  // namespace
