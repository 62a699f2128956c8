// The SMS-code screen over the real engine and the loopback account server: the resend
// countdown, the code field, refused and accepted codes, the way back and its absence.
#include "Classes/UI/Sync/VellOstrelVerifyMobileViewController.h"

#include "Classes/UI/Sync/NvOstrelVerifyFirstResponderView.h"
#include "Platform/Core/Bundle.h"
#include "tests/Classes/UI/Sync/SyncLoginScreenRig.h"

using namespace pf::ui;
using namespace synctest;
using Verify = VellOstrelVerifyMobileViewController;

namespace {

class VerifyMobileTest : public SyncLoginScreenTest {
protected:
    std::shared_ptr<Verify> open(int kind = 1, bool withSettings = true) {
        auto screen = Verify::initWithMobileAccountWithPasswordWithAreaCodeWithType("+8613900000000", "secret1", "+86", kind);
        showOnStack(screen, withSettings);
        return screen;
    }
    std::string resendTitle(Verify& s) { return s.resendMessageButton()->currentTitle(); }
    size_t calls(const std::string& function) {
        size_t n = 0;
        for (const auto& c : rig.account.calls()) n += c.function == function;
        return n;
    }
};

TEST_F(VerifyMobileTest, TheResendButtonCountsDownAndARestartBeginsAgain) {
    auto screen = open();
    EXPECT_EQ(screen->title(), "手机校验");
    EXPECT_TRUE(screen->resendMessageButton()->isHidden());
    // The screen was built (and the clock moved one second while it came in).
    EXPECT_EQ(resendTitle(*screen), "59秒后可重新获取");
    t::advance(9);
    t::tap(*screen->unreceieveMessageButton());
    t::runUntilIdle();
    EXPECT_FALSE(screen->resendMessageButton()->isHidden());
    EXPECT_FALSE(screen->resendMessageButton()->isEnabled());
    EXPECT_EQ(resendTitle(*screen), "50秒后可重新获取");
    EXPECT_TRUE(screen->indicatorView()->isAnimating());
    t::advance(49);
    EXPECT_EQ(resendTitle(*screen), "1秒后可重新获取");
    EXPECT_FALSE(screen->resendMessageButton()->isEnabled());
    t::advance(1);
    EXPECT_EQ(resendTitle(*screen), "重新获取短信验证码");
    EXPECT_TRUE(screen->resendMessageButton()->isEnabled());
    EXPECT_FALSE(screen->indicatorView()->isAnimating());
    EXPECT_TRUE(screen->indicatorView()->isHidden());
    t::advance(5);
    EXPECT_EQ(screen->resendTimeout(), 0) << "the countdown stopped";

    // A resend asks the server again and restarts at 60.
    t::tap(*screen->resendMessageButton());
    t::runUntilIdle();
    EXPECT_EQ(resendTitle(*screen), "60秒后可重新获取");
    EXPECT_FALSE(screen->resendMessageButton()->isEnabled());
    ASSERT_TRUE(waitFor("RegisterMobileAccountSuccess"));
    EXPECT_EQ(calls("validateMobile"), 1u);
    EXPECT_EQ(shownAlert(), nullptr) << "an accepted resend is silent";
    EXPECT_EQ(resendTitle(*screen), "59秒后可重新获取");

    // A refused resend is told while the screen shows.
    rig.account.setResult("validateMobile", 33);
    t::advance(60);
    t::tap(*screen->resendMessageButton());
    ASSERT_TRUE(waitFor("RegisterMobileAccountFailed 33"));
    EXPECT_EQ(takeAlert(), "登录失败,请重试\n错误码:33");
}

TEST_F(VerifyMobileTest, TheCodeFieldKeepsFourDigitsAndGuardsTheButton) {
    auto screen = open();
    auto& field = *screen->codeVerifyTextField();
    EXPECT_FALSE(screen->ensureButton()->isEnabled());
    typeInto(field, "12345");
    EXPECT_EQ(field.text(), "1234");
    EXPECT_TRUE(screen->ensureButton()->isEnabled());
    t::pressKey("Backspace");
    t::pressKey("Backspace");
    t::pressKey("Backspace");
    EXPECT_TRUE(screen->ensureButton()->isEnabled());
    t::pressKey("Backspace");
    t::runUntilIdle();
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(screen->ensureButton()->isEnabled());
    // An empty code goes nowhere.
    screen->verifyCodeButtonPressed();
    EXPECT_EQ(takeAlert(), pf::Bundle::localizedString("nsMobileVerifyCodeFormatWrong"));
    EXPECT_EQ(calls("checkVerifyCode"), 0u);

    // A background tap drops the keyboard.
    typeInto(field, "12");
    EXPECT_TRUE(field.isFirstResponder());
    t::tapAt({160, 400});
    t::runUntilIdle();
    EXPECT_FALSE(field.isFirstResponder());
}

TEST_F(VerifyMobileTest, ARefusedCodeIsClearedAndAFailedLoginKeepsIt) {
    auto screen = open();
    auto& field = *screen->codeVerifyTextField();
    rig.account.setResult("checkVerifyCode", 209);
    typeInto(field, "123");
    t::tap(*screen->ensureButton());
    ASSERT_TRUE(waitFor("VerifyMobileAccountFailed 209"));
    EXPECT_FALSE(screen->loginWaitingView()->isShowing());
    EXPECT_EQ(takeAlert(), "验证码错误");
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(screen->ensureButton()->isEnabled());
    EXPECT_EQ(rig.account.calls().back().verifyCode, "123") << "a short code goes as typed";

    rig.account.setResult("checkVerifyCode", 0);
    rig.account.setResult("mobileLogin", 205);
    typeInto(field, "4321");
    t::tap(*screen->ensureButton());
    ASSERT_TRUE(waitFor("VerifyMobileAccountSuccess"));
    ASSERT_TRUE(waitFor("LoginFailed 205"));
    EXPECT_EQ(takeAlert(), "帐号密码有误,再试下吧");
    EXPECT_EQ(field.text(), "4321");
    EXPECT_EQ(top(), screen);
    const auto login = rig.account.calls().back();
    EXPECT_EQ(login.function, "mobileLogin");
    EXPECT_EQ(login.client.mobile, "+8613900000000");
}

TEST_F(VerifyMobileTest, ASuccessReturnsToTheBackupScreenOrStaysWithoutOne) {
    auto screen = open(2, false);
    typeInto(*screen->codeVerifyTextField(), "1234");
    t::tap(*screen->ensureButton());
    ASSERT_TRUE(waitFor("LoginSuccess"));
    EXPECT_EQ(top(), backup);
    EXPECT_EQ(takeAlert(), "密码重置成功,请牢记");

    // Neither screen in the stack: no pop and no alert.
    auto alone = Verify::initWithMobileAccountWithPasswordWithAreaCodeWithType("+8613900000000", "secret1", "+86", 1);
    nav = NvNavigationController::withRootViewController(std::make_shared<NvCommonController>());
    window->setRootViewController(nav);
    settle();
    nav->pushViewControllerAnimated(alone, false);
    settle();
    typeInto(*alone->codeVerifyTextField(), "1234");
    t::tap(*alone->ensureButton());
    ASSERT_TRUE(waitFor("LoginSuccess"));
    EXPECT_EQ(top(), alone);
    EXPECT_EQ(shownAlert(), nullptr);
    EXPECT_FALSE(alone->loginWaitingView()->isShowing());
}

TEST_F(VerifyMobileTest, AVerificationThatNeverAnswersEndsOnTheTimeout) {
    rig.account.setDelay(2);
    auto screen = open();
    typeInto(*screen->codeVerifyTextField(), "1234");
    t::tap(*screen->ensureButton());
    t::runUntilIdle();
    ASSERT_TRUE(screen->loginWaitingView()->isShowing());
    EXPECT_EQ(screen->loginWaitingView()->alertLabel()->text(), "校验中...");
    t::advance(VellOstrelLoginWaitingView::timeoutSeconds());
    EXPECT_FALSE(screen->loginWaitingView()->isShowing());
    EXPECT_EQ(takeAlert(), "网络错误,请检查网络是否连通.");
    EXPECT_EQ(screen->codeVerifyTextField()->text(), "");
    // The late success logs nothing in: the screen stays as the time-out left it.
    ASSERT_TRUE(waitFor("VerifyMobileAccountSuccess"));
    t::runUntilIdle();
    EXPECT_FALSE(screen->loginWaitingView()->isShowing());
    EXPECT_EQ(shownAlert(), nullptr);
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(calls("mobileLogin"), 0u);
    EXPECT_FALSE(VellOstrelEngine::defaultOstrelEngine().isLogon());
}

}  // namespace
