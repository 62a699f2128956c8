// The code step: the countdown and asking again, the 4-digit field, the check and the login
// that follows, and the three time-out alerts, over the real session, engine and link.
#include <cstdlib>
#include <filesystem>

#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "tests/Classes/UI/Register/RegistrationFixture.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace registration;
using namespace pf::ui;
using Second = RegisterSecondViewController;

// Opens the code step directly, without sending a code request from step 1, so the request counts
// in these tests start at zero and the elapsed time can be chosen freely.
class CodeStepTest : public RegistrationTest {
protected:
    // Step 2 on the registration's stack over the account screen, as step 1 leaves it.
    std::shared_ptr<Second> openCodeStep(double lastReqLeftTime = 0) {
        auto first = openNumberStep();
        EXPECT_TRUE(first);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // above and null is returned; the tests assert on the result.
        if (!first) return nullptr;
        auto step = std::make_shared<Second>();
        step->setDelegate(first->delegate());
        step->setMobileString(kNewNumber);
        // Must be set before the push: the step computes its countdown when its view loads, and a
        // later value would come too late.
        step->setLastReqLeftTime(lastReqLeftTime);
        first->setTitle("上一步");
        first->navigationController()->pushViewControllerAnimated(step, false);
        // Half a second puts the tests between two ticks of the countdown, so later advances by
        // whole seconds do not land on the edge of a tick.
        t::advance(0.5);
        return step;
    }
    // Key by key, as the keypad sends them.
    static void enter(Second& step, const std::string& code) {
        step.codeTextField()->setText("");
        // A whole string typed at once would be judged as one replacement. Digit by digit, "12345"
        // leaves "1234", because just the fifth digit is refused.
        for (char c : code) type(*step.codeTextField(), std::string(1, c));
    }
    // Null when nothing is presented over the account screen, that is, when the registration has
    // been closed.
    std::shared_ptr<ViewController> top() const { return presentedTop<ViewController>(*account); }
    // The progress overlay is one instance shared by the steps; its tag tells which wait it
    // currently stands for.
    static int overlayTag() { return SMSCircularProgressView::sharedInstance().tag(); }
    static bool overlayShown() { return SMSCircularProgressView::sharedInstance().isStarted(); }
};

TEST_F(CodeStepTest, TheCountdownStartsFromTheRestOfTheMinuteFractionDropped) {
    goOnline();
    const struct {
        // start is 60 minus the elapsed time with the fraction cut off: 60 - 30.7 = 29.3 gives 29,
        // and 60 - 59.5 = 0.5 gives 0, not 1.
        double left;
        int start;
    } cases[] = {{0, 60}, {30.7, 29}, {59.5, 0}, {1, 59}};
    for (const auto& c : cases) {
        auto shared = std::make_shared<Second>();
        shared->setLastReqLeftTime(c.left);
        // Asking for the view makes it load, which sets up the countdown without the step being
        // shown.
        shared->view();
        EXPECT_EQ(shared->reSendTime(), c.start) << c.left;
        EXPECT_EQ(shared->timeTipLabel()->text(), std::to_string(c.start));
    }
}

TEST_F(CodeStepTest, GettingTheCodeAgainWaitsForTheCountdownAndRestartsItOnlyAfterItRanOut) {
    // The repeated request is never answered, so both rounds end in the time-out alert.
    server.answerWith("CMD_CSGetSmsActiveCode", [](const FakeMessagingServer::Received&) {
        return std::vector<FakeMessagingServer::Frame>{};
    });
    goOnline();
    auto step = openCodeStep(30.7);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->title(), "通讯录注册(2/2)");
    EXPECT_FALSE(step->reSendBtn()->isEnabled());
    // 30.7 seconds elapsed start the countdown at 29. With the half second from opening, 28.5
    // seconds have passed here, which is 28 ticks and leaves 1; one more second brings it to 0.
    t::advance(28);
    EXPECT_EQ(step->timeTipLabel()->text(), "1");
    EXPECT_FALSE(step->reSendBtn()->isEnabled());
    t::advance(1);
    EXPECT_EQ(step->timeElapse(), 0);
    EXPECT_TRUE(step->reSendBtn()->isEnabled());
    // The line moves into the button once the button can be used.
    EXPECT_EQ(step->lineView()->superview().get(), step->reSendBtn().get());

    // Sets the clock to a value far from the start, so the time stored by the new request cannot
    // be mistaken for an older one.
    pf::Clock::setManualWallTime(kStart + 5000);
    tap(step->reSendBtn());
    ASSERT_TRUE(waitFor([&] { return sent("CMD_CSGetSmsActiveCode") == 1; }));
    EXPECT_EQ(overlayTag(), Second::kResendTag);
    EXPECT_TRUE(step->countdownRunning());
    EXPECT_FALSE(step->reSendBtn()->isEnabled());
    // Asking again from step 2 writes the same key as step 1, so the repeat guard there also
    // counts from this request.
    EXPECT_NEAR(pf::UserDefaults::standard().doubleValue(RegisterFirstViewController::kLastActiveCodeTimeKey),
                kStart + 5000, 1);

    t::advance(Second::kResendTimeout);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->tag(), Second::kResendAlertTag);
    // Remembered while the restarted countdown is under way; the comparison after the retry needs
    // it.
    const int running = step->timeElapse();
    EXPECT_LT(running, 60);
    answer("重试");
    ASSERT_TRUE(waitFor([&] { return sent("CMD_CSGetSmsActiveCode") == 2; }));
    // A restart would put the value back to 60, above the remembered one, while a countdown left
    // alone can only be equal or lower.
    EXPECT_LE(step->timeElapse(), running) << "a running countdown is not restarted";
    t::advance(Second::kResendTimeout);
    answer("稍后注册");
    EXPECT_FALSE(presentedTop<ViewController>(*account));
}

TEST_F(CodeStepTest, TheFieldTakesFourDigitsAndASelectedDigitCanBeTypedOver) {
    goOnline();
    auto step = openCodeStep();
    ASSERT_TRUE(step);
    // Three digits keep the check button disabled; it becomes usable at exactly four.
    enter(*step, "123");
    EXPECT_FALSE(step->verCodeBtn()->isEnabled());
    enter(*step, "12345");
    EXPECT_EQ(step->codeTextField()->text(), "1234");
    EXPECT_TRUE(step->verCodeBtn()->isEnabled());
    auto& field = *step->codeTextField();
    // Each range is a position and a length in "1234", and the rule is the resulting length.
    // Replacing one digit by one gives 4 and is allowed, as is replacing all four; adding at the
    // end or putting two digits for one gives 5 and is refused.
    EXPECT_TRUE(step->textFieldShouldChangeCharactersInRangeReplacementString(field, {3, 1}, "9"));
    EXPECT_TRUE(step->textFieldShouldChangeCharactersInRangeReplacementString(field, {0, 4}, "5678"));
    EXPECT_FALSE(step->textFieldShouldChangeCharactersInRangeReplacementString(field, {4, 0}, "9"));
    EXPECT_FALSE(step->textFieldShouldChangeCharactersInRangeReplacementString(field, {3, 1}, "90"));
}

TEST_F(CodeStepTest, AWrongOrGarbledAnswerLeavesTheStepAndActivatesNothing) {
    int checks = 0;
    server.answerWith("CMD_CSCheckSmsActiveCode", [&checks](const FakeMessagingServer::Received&) {
        // The first check gets a readable refusal with its own message; the second and later ones
        // fall through to the garbled answer.
        if (++checks == 1)
            return std::vector<FakeMessagingServer::Frame>{
                FakeMessagingServer::reply("CMD_SCCheckActiveCodeRet", activation(1, 5, "注册码错误"))};
        FakeMessagingServer::Frame garbled = FakeMessagingServer::reply("CMD_SCCheckActiveCodeRet", activation(1));
        // The frame keeps a proper reply's header, so it is delivered as the answer to the check,
        // and only its body cannot be read.
        garbled.body = {0xff, 0x13, 0x00, 0x7f};
        return std::vector<FakeMessagingServer::Frame>{garbled};
    });
    goOnline();
    auto step = openCodeStep();
    ASSERT_TRUE(step);
    enter(*step, "4321");
    tap(step->verCodeBtn());
    ASSERT_TRUE(waitFor([&] { return alert() != nullptr; }));
    EXPECT_EQ(alert()->title(), "验证失败");
    EXPECT_EQ(alert()->message(), "注册码错误");
    answer("确定");
    // The refused code stays in the field, so the user can correct a digit instead of typing it
    // anew.
    EXPECT_EQ(step->codeTextField()->text(), "4321");
    EXPECT_EQ(top(), step);

    tap(step->verCodeBtn());
    ASSERT_TRUE(waitFor([&] { return checks == 2; }));
    // An unreadable answer counts as none: the step goes on waiting until its time-out, and that
    // alert offers the retry.
    t::advance(Second::kCheckTimeout);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->tag(), Second::kCheckAlertTag);
    answer("重试");
    ASSERT_TRUE(waitFor([&] { return checks == 3; }));
    t::advance(Second::kCheckTimeout);
    EXPECT_EQ(top(), step);
    // After one refusal and two garbled answers neither the session nor the stored key may show an
    // activation, and no login may have been tried.
    EXPECT_EQ(session->activeState(), 0);
    EXPECT_EQ(pf::UserDefaults::standard().integer("App ActiveKey"), 0);
    EXPECT_EQ(sent("CMD_CSLogin"), 0);
    answer("稍后注册");
    EXPECT_FALSE(presentedTop<ViewController>(*account));
}

TEST_F(CodeStepTest, ALoginThatTakesTooLongOnlyAlertsAndALateOneStillOpensTheNameStep) {
    server.answer("CMD_CSCheckSmsActiveCode", FakeMessagingServer::reply("CMD_SCCheckActiveCodeRet", activation(1)));
    // The code check succeeds but the login is never answered, so the step gets stuck in exactly
    // the phase this test is about.
    server.answerWith("CMD_CSLogin", [](const FakeMessagingServer::Received&) {
        return std::vector<FakeMessagingServer::Frame>{};
    });
    goOnline();
    auto step = openCodeStep();
    ASSERT_TRUE(step);
    enter(*step, "1234");
    tap(step->verCodeBtn());
    ASSERT_TRUE(waitFor([&] { return overlayTag() == Second::kLoginTag; }));
    // The activation already counts when the login begins; a slow login does not take it back.
    EXPECT_EQ(session->activeState(), 1);
    EXPECT_EQ(SMSCircularProgressView::sharedInstance().labelString(), std::optional<std::string>("登录中..."));
    t::advance(Second::kLoginTimeout);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->tag(), Second::kLoginAlertTag);
    EXPECT_EQ(alert()->message(), "网络超时，注册失败，请稍后再试");
    // A single button, because there is nothing to retry here: the account is active and the login
    // may still come through.
    EXPECT_EQ(alert()->numberOfButtons(), 1);
    answer("稍后注册");
    EXPECT_EQ(top(), step) << "only the alert closes";

    // Plays the late login by posting its notification by hand; the step must still be listening
    // after its alert was closed.
    pf::NotificationCenter::defaultCenter().postNotification(Second::kLoginSuccess);
    t::advance(1);
    auto name = std::dynamic_pointer_cast<RegisterThirdViewController>(top());
    ASSERT_TRUE(name);
    EXPECT_EQ(name->mobileString(), kNewNumber);
    EXPECT_TRUE(name->navigationItem()->hidesBackButton());
    // Posted a second time, as a further login would do; a second name step would make top()
    // another object than name.
    pf::NotificationCenter::defaultCenter().postNotification(Second::kLoginSuccess);
    t::advance(1);
    EXPECT_EQ(top(), name) << "opened once";
}

TEST_F(CodeStepTest, ALoginAfterAnSmsUpStartFromThisStepIsSwallowedOnce) {
    goOnline();
    auto step = openCodeStep();
    ASSERT_TRUE(step);
    // With this flag set, the next login belongs to the SMS start and must not open the name step.
    // It is used up by that one login, so the second notification works as usual.
    step->setIsSMSUpActive(true);
    pf::NotificationCenter::defaultCenter().postNotification(Second::kLoginSuccess);
    t::advance(1);
    EXPECT_EQ(top(), step);
    EXPECT_FALSE(step->isSMSUpActive());
    pf::NotificationCenter::defaultCenter().postNotification(Second::kLoginSuccess);
    t::advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<RegisterThirdViewController>(top()));
}

TEST_F(CodeStepTest, NumberChangeModeVerifiesAndFinishes) {
    server.answer("CMD_CSCheckSmsActiveCode", FakeMessagingServer::reply("CMD_SCCheckActiveCodeRet", activation(1)));
    ZrDataCenter::GetInstance().setMobile(std::string("13500135000"));
    goOnline(1);
    ASSERT_TRUE(waitFor([&] { return session->bLoginOK(); }));
    // The app-wide state is set besides the step's own flag, since this test skips the account
    // screen and step 1, through which a number change normally comes.
    app->setIsChangePhoneNumberState(true);
    auto step = std::make_shared<Second>();
    step->setIsChangeNumber(true);
    step->setDelegate(std::static_pointer_cast<NvRegisterViewControllerDelegate>(presenter));
    step->setMobileString(kNewNumber);
    // Here the step is the root of its own stack, presented straight by the presenter, which is
    // also its delegate and counts the finish.
    presenter->presentModalViewControllerAnimated(NvNavigationController::withRootViewController(step), false);
    t::advance(0.5);
    EXPECT_EQ(step->title(), "手机号验证(2/2)");
    EXPECT_EQ(step->verCodeBtn()->titleForState(ControlState::Normal), "验证");
    EXPECT_EQ(step->codeTextField()->placeholder(), "请填写4位验证码");
    enter(*step, "1234");
    tap(step->verCodeBtn());
    ASSERT_TRUE(waitFor([&] { return sent("CMD_CSCheckSmsVerifyCode") == 1; }));
    // The check button must use the verification command; the activation command is still unused
    // at this point.
    EXPECT_EQ(sent("CMD_CSCheckSmsActiveCode"), 0);

    // The right bar button sends the activation command, the one answered at the top. Its reply
    // ends the change: the delegate is told once and the presented stack closes.
    t::tap(*step->navigationItem()->rightBarButtonItem()->customView());
    ASSERT_TRUE(waitFor([&] { return presenter->finished == 1; }));
    EXPECT_EQ(sent("CMD_CSCheckSmsActiveCode"), 1);
    EXPECT_FALSE(presenter->modalViewController());
}

TEST_F(CodeStepTest, PictureOfTheCodeStepCountingDown) {
    goOnline();
    auto step = openCodeStep();
    ASSERT_TRUE(step);
    // Twelve whole seconds on top of the half second from opening make 12 ticks, so the countdown
    // of 60 shows 48.
    t::advance(12);
    const std::string path = testsupport::homePath() + "/register-code.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/register-code.png",
                                   std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(step->timeTipLabel()->text(), "48");
    auto shot = pf::gfx::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(shot);
    auto inWindow = [&](const std::shared_ptr<View>& v) { return testsupport::rectInShot(*shot, *v); };
    // The seconds are drawn black; the disabled check button is still green.
    EXPECT_GT(testsupport::pixelsNear(*shot, inWindow(step->timeTipLabel()), 0x000000), 20);
    // ... and only in the blanks: none of their black runs into the grey words on either side.
    auto line = t::findViewByText("未收到短信？    秒后可");
    ASSERT_TRUE(line);
    const auto font = pf::gfx::Font::systemFontOfSize(14);
    // The line leaves four blanks for the seconds, which are drawn by a label of their own.
    // Measuring both parts in the line's font tells where the blanks begin and end.
    const double words = font->widthOfString("未收到短信？"), blanks = font->widthOfString("    ");
    const pf::gfx::Rect all = inWindow(line);
    // Screenshot pixels per point, taken from the label itself: its width in the picture divided
    // by its width in points.
    const double k = all.width() / line->bounds().width();
    EXPECT_EQ(testsupport::pixelsNear(*shot, {all.minX(), all.minY(), words * k, all.height()}, 0x000000), 0);
    // Starts right behind the blanks and covers 40 points of the words there. Black in this strip
    // would mean that the seconds are set too far right or too wide.
    EXPECT_EQ(testsupport::pixelsNear(*shot, {all.minX() + (words + blanks) * k, all.minY(), 40 * k, all.height()}, 0x000000),
              0);
    EXPECT_GT(testsupport::pixelsNear(*shot, inWindow(step->verCodeBtn()), 0x3d9a3b), 400);
}

}  // namespace
