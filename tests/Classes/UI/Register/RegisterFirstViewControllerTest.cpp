// The number step: the country table, the calling code, the repeat guard, replies, the
// time-out alert and number-change mode, over the real engine and link.
#include "Classes/Kernel/ImProtocol/Plenn/SCGetSmsVerifyCodeRet.h"
#include "Classes/UI/UIBase/Widget/NvWeakTipsView.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Application.h"
#include "tests/Classes/UI/Register/RegistrationFixture.h"
#include "tests/support/AlertOverKeyboard.h"

namespace {

using namespace registration;
using namespace pf::ui;
using First = RegisterFirstViewController;

// Runs the number step against a server that confirms each code request by default. A test that
// needs a refusal, silence or another command sets its own answer before it goes online.
class NumberStepTest : public RegistrationTest {
protected:
    void SetUp() override {
        // The base goes first, since the answer below is set on the server the base fixture
        // provides.
        RegistrationTest::SetUp();
        server.answer("CMD_CSGetSmsActiveCode", FakeMessagingServer::reply("CMD_SCGetSmsActiveCodeRet", codeSent()));
    }
    // Types the number over what the field held and taps "下一步".
    void next(First& first, const std::string& number) {
        // The field keeps its number when step 2 is popped, so without emptying it a second call
        // would append to the old digits. The new number goes in through typing, not setText, and
        // so passes the field's own input rules.
        first.mobileText()->setText("");
        type(*first.mobileText(), number);
        tap(first.verCodeBtn());
    }
    static std::shared_ptr<RegisterSecondViewController> second(First& first) {
        // Null as long as another screen is on top, which lets the tests use it both as the
        // condition of waitFor and as proof that step 2 did not open.
        return std::dynamic_pointer_cast<RegisterSecondViewController>(first.navigationController()->topViewController());
    }
    // Back from step 2 to step 1.
    static void back(First& first) {
        // Step 1 is kept on the stack below, so it returns as the same object with its remembered
        // number, which the repeat guard's tests depend on.
        first.navigationController()->popViewControllerAnimated(false);
        t::advance(1);
    }
    // Wall time of the last confirmed code request. It reads 0 when none is stored, which the
    // tests take as "the guard is not armed".
    static double lastConfirmed() { return pf::UserDefaults::standard().doubleValue(First::kLastActiveCodeTimeKey); }
};

TEST_F(NumberStepTest, TheCountryTableAndItsBuiltInRows) {
    // No text at all selects the built-in rows. A row holds name, calling code and number length
    // separated by blanks: "中国香港 852 8" is code 852 with 8 digits.
    const auto builtIn = First::countryTableFromText(std::nullopt);
    ASSERT_EQ(builtIn.pointStrings.size(), 6u);
    EXPECT_EQ(builtIn.pointStrings[3], "中国香港 852 8");
    EXPECT_EQ(builtIn.showCodeArray[0], "  中国(+86)");
    EXPECT_EQ(builtIn.pickerViewArray[5], "中国澳门    (+853)");
    // The arrays run in parallel, so one index finds the same country in each: row 3 above is 852
    // here as well.
    EXPECT_EQ(builtIn.codeArray, (std::vector<std::string>{"86", "1", "81", "852", "886", "853"}));

    // Every line is kept; only lines of three fields or more are offered, and two blanks make
    // an empty field.
    const auto read = First::countryTableFromText(std::string("英国 44 10|11\n短行 7\n\n法国  33\n"));
    // Five lines from four line breaks: two full rows, the short one, the blank one and the empty
    // rest after the last break.
    EXPECT_EQ(read.pointStrings.size(), 5u);
    EXPECT_EQ(read.showCodeArray, (std::vector<std::string>{"  英国(+44)", "  法国(+)"}));
    // "法国  33" splits into "法国", "" and "33". That makes three fields, so the row is offered, but
    // with an empty code, shown as "(+)" above.
    EXPECT_EQ(read.codeArray, (std::vector<std::string>{"44", ""}));
}

TEST_F(NumberStepTest, TheCallingCodeFollowsThePicker) {
    goOnline();
    auto first = openNumberStep();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pickerButton()->titleForState(ControlState::Normal), first->countryTable().showCodeArray[0]);
    const struct {
        std::string code;
        int64_t nationhead;
    } cases[] = {{"+852", 852}, {"", 86}, {"+", 86}, {"+1", 1}};
    for (const auto& c : cases) {
        // Calls the picker's callback directly, so codes that the table does not hold can be tried
        // as well. The plus sign is stripped, and what is left empty, from "" or "+", falls back
        // to 86.
        first->countrySelectedAndShowStringIndexPath(c.code, "某地(" + c.code + ")", IndexPath{0, 1});
        first->mobileText()->setText(" 123 ");
        EXPECT_EQ(first->getMobileString(), " 123 ") << "the number goes as typed";
        EXPECT_EQ(ZrDataCenter::GetInstance().nationhead(), c.nationhead) << c.code;
        // The code has to reach both the data centre, for the running session, and the user
        // defaults, which outlast it.
        EXPECT_EQ(pf::UserDefaults::standard().integer("nationhead"), c.nationhead) << c.code;
    }
    // The button shows the text passed with the last selection, not one looked up in the table.
    EXPECT_EQ(first->pickerButton()->titleForState(ControlState::Normal), "某地(+1)");
}

TEST_F(NumberStepTest, TheNumberLengthOfTheSelectedLine) {
    goOnline();
    auto first = openNumberStep();
    ASSERT_TRUE(first);
    // Guards the assumption that a table was loaded; with no line selected the length check would
    // have nothing to compare with.
    ASSERT_FALSE(first->countryTable().pointStrings.empty());
    // The first line of the bundled table is China's, with mobile numbers of 11 digits.
    const struct {
        const char* number;
        bool allowed;
    } cases[] = {{"13800138000", true}, {"1380013800", false}, {"", false}, {"138001380001", false}};
    // Eleven digits pass, while ten, twelve and none do not: the length must match exactly, so
    // neither a minimum nor a maximum alone would do.
    for (const auto& c : cases) {
        first->mobileText()->setText(c.number);
        EXPECT_EQ(first->checkMobileNumberLength(), c.allowed) << c.number;
    }
}

TEST_F(NumberStepTest, TheEmptyNumberAlertPutsTheNumberPadAwayAndTakesTheFinger) {
    goOnline();
    auto first = openNumberStep();
    ASSERT_TRUE(first);
    t::advance(0.5);
    // Both preconditions are needed. If the number pad were not up, the alert would have nothing
    // to put away and the final check would prove little.
    ASSERT_TRUE(first->mobileText()->isFirstResponder());
    ASSERT_TRUE(pf::ui::Keyboard::shared().isVisible());
    tap(first->verCodeBtn());
    testsupport::expectAlertTakesTheFinger("手机号码不能为空！", *first->mobileText());
    EXPECT_EQ(sent("CMD_CSGetSmsActiveCode"), 0);
}

TEST_F(NumberStepTest, TheNumberFieldTakesOnlyDigitsFromTheHostKeyboard) {
    goOnline();
    auto first = openNumberStep();
    ASSERT_TRUE(first);
    t::advance(0.5);
    ASSERT_TRUE(first->mobileText()->isFirstResponder());
    // Keys of a desktop keyboard, one by one, then a pasted-in style burst.
    for (const char* key : {"s", "e", "c", "r", "e", "t", "1"}) pf::ui::Application::sharedApplication().sendText(key);
    // After the loop the field holds just "1", the letters having been dropped. This burst adds
    // 37, 0013 and 7000 without the hyphen and the blank, which gives 13700137000; the burst is
    // filtered, not refused as a whole.
    pf::ui::Application::sharedApplication().sendText("37-0013 7000");
    EXPECT_EQ(first->mobileText()->text(), kNewNumber);
}

TEST_F(NumberStepTest, AnEmptyNumberIsRefusedAndAConfirmedRequestOpensStepTwo) {
    goOnline();
    auto first = openNumberStep();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title(), "通讯录注册(1/2)");
    tap(first->verCodeBtn());
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), "手机号码不能为空！");
    answer("确定");
    // Checked after the alert has been answered, so closing it must not let the empty request
    // through either.
    EXPECT_EQ(sent("CMD_CSGetSmsActiveCode"), 0);

    next(*first, kNewNumber);
    ASSERT_TRUE(waitFor([&] { return second(*first) != nullptr; }));
    EXPECT_EQ(sent("CMD_CSGetSmsActiveCode"), 1);
    // Once step 2 is on top, step 1 has renamed itself; the code step's tests set this same title
    // by hand when they build the stack.
    EXPECT_EQ(first->title(), "上一步");
    auto step2 = second(*first);
    EXPECT_EQ(step2->mobileString(), kNewNumber);
    // 0 marks a freshly sent request, for which step 2 counts down the full minute.
    EXPECT_EQ(step2->lastReqLeftTime(), 0);
    EXPECT_EQ(step2->delegate().get(), static_cast<NvRegisterViewControllerDelegate*>(presenter.get()));
    // The time is stored on confirmation and read from the same clock, so the two differ by no
    // more than the short wait in between.
    EXPECT_NEAR(lastConfirmed(), pf::Clock::wallTime(), 2);
}

TEST_F(NumberStepTest, ANumberOfAWrongLengthOrFormIsRefusedBeforeAnythingIsSent) {
    goOnline();
    auto first = openNumberStep();
    ASSERT_TRUE(first);
    // "+86" wants 11 digits: 1, 10 and 12 fail, and "1370013700a" has 11 characters but only 10
    // digits. "+852" wants 8, so the valid mainland number fails there and 61234567 passes.
    const struct {
        const char* code;
        const char* number;
        bool sends;
    } cases[] = {
        {"+86", "1", false},
        {"+86", "1370013700", false},
        {"+86", "137001370001", false},
        {"+86", "1370013700a", false},
        {"+86", "137 0013 700", false},
        {"+852", "13700137000", false},
        {"+852", "61234567", true},
        {"+999", "12345", true},  // a code the table has no lengths for
        {"+86", kNewNumber, true},
    };
    // The server's count runs on through all cases, so the expected total is carried along instead
    // of being compared with 1 each time.
    int requests = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.number);
        first->countrySelectedAndShowStringIndexPath(c.code, c.code, IndexPath{0, 0});
        t::advance(1);
        next(*first, c.number);
        if (c.sends) {
            ASSERT_TRUE(waitFor([&] { return sent("CMD_CSGetSmsActiveCode") == requests + 1; }));
            ++requests;
            ASSERT_TRUE(waitFor([&] { return second(*first) != nullptr; }));
            back(*first);
            // Moves the clock past the 60 seconds of the repeat guard, so that a later case is
            // judged by its length alone.
            pf::Clock::setManualWallTime(pf::Clock::wallTime() + 100);
            continue;
        }
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->message(), First::kWrongLengthMessage);
        // The alert must be gone before the next round, which would otherwise tap the button
        // underneath it and read this round's message again.
        answer("确定");
        t::advance(1);
        EXPECT_EQ(sent("CMD_CSGetSmsActiveCode"), requests);
        EXPECT_FALSE(second(*first));
    }
}

// Each case makes two requests: one that must be confirmed and arms the guard, then the one under
// test after the given time. The guard blocks only the same number within 0 to 60 seconds, both
// ends being judged by the stored time.
TEST_F(NumberStepTest, TheRepeatGuardAfterAConfirmedRequest) {
    const struct {
        const char* name;
        const char* number;
        double elapsed;
        bool sends;
    } cases[] = {
        {"same number soon", kNewNumber, 30.7, false},
        {"same number at exactly 60 s", kNewNumber, 60.0, false},
        {"same number after 60 s", kNewNumber, 60.5, true},
        {"another number soon", "13600136000", 10, true},
        {"the clock set back", kNewNumber, -30, true},
    };
    goOnline();
    auto first = openNumberStep();
    ASSERT_TRUE(first);
    int requests = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        next(*first, kNewNumber);
        ++requests;
        ASSERT_TRUE(waitFor([&] { return second(*first) != nullptr; }));
        back(*first);
        // Counted from the stored confirmation time rather than from now, because the waits in
        // between would otherwise add to it and the 60.0 case would no longer hit the limit
        // exactly.
        pf::Clock::setManualWallTime(lastConfirmed() + c.elapsed);
        NvWeakTipsView::shareInstance().setTipsString("");

        next(*first, c.number);
        if (c.sends) ++requests;
        // Step 2 opens whether or not a request goes out, so the count tells the cases apart.
        ASSERT_TRUE(waitFor([&] { return sent("CMD_CSGetSmsActiveCode") == requests && second(*first) != nullptr; }));
        // A request sent too many could still be on its way when the wait above succeeds; half a
        // second gives it time to be counted.
        t::advance(0.5);
        EXPECT_EQ(sent("CMD_CSGetSmsActiveCode"), requests);
        if (!c.sends) {
            EXPECT_EQ(NvWeakTipsView::shareInstance().tipsString(), "注册码已下发，请你耐心等待");
            // Despite its name the value handed over is the time already elapsed: 30.7 arrives as
            // 30.7, and step 2 then starts its countdown at 29.
            EXPECT_NEAR(second(*first)->lastReqLeftTime(), c.elapsed, 1e-3);
        }
        back(*first);
        // A new confirmed request starts each case afresh.
        pf::Clock::setManualWallTime(pf::Clock::wallTime() + 100);
    }
}

TEST_F(NumberStepTest, ARegistrationOpenedAfterTheStepWasDestroyedAlwaysSends) {
    goOnline();
    {
        // Held in an inner block so that this reference ends with it. Together with
        // account.reset() and the dismissal below, that lets the step be destroyed, which is the
        // condition under test.
        auto first = openNumberStep();
        ASSERT_TRUE(first);
        next(*first, kNewNumber);
        ASSERT_TRUE(waitFor([&] { return second(*first) != nullptr; }));
        first->cancelButtonClicked();
        t::advance(1);
    }
    account.reset();
    presenter->dismissModalViewControllerAnimated(false);
    t::advance(1);
    // The stored time is cleared with the step, so the next registration starts with an unarmed
    // guard.
    EXPECT_EQ(lastConfirmed(), 0.0);
    auto first = openNumberStep();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->preTelNum(), "");
    // The same number again, well within a minute, which the guard would have stopped in a step
    // that still remembered it.
    next(*first, kNewNumber);
    ASSERT_TRUE(waitFor([&] { return sent("CMD_CSGetSmsActiveCode") == 2; }));
}

TEST_F(NumberStepTest, ARefusedNumberKeepsTheStepWithItsAlert) {
    // Replaces the confirming answer from SetUp with one whose result is not success.
    server.answer("CMD_CSGetSmsActiveCode", FakeMessagingServer::reply("CMD_SCGetSmsActiveCodeRet", codeSent(3)));
    goOnline();
    auto first = openNumberStep();
    ASSERT_TRUE(first);
    next(*first, kNewNumber);
    ASSERT_TRUE(waitFor([&] { return alert() != nullptr; }));
    EXPECT_EQ(alert()->title(), "失败");
    EXPECT_EQ(alert()->message(), "发送手机号失败");
    answer("确定");
    EXPECT_EQ(first->navigationController()->topViewController(), first);
    EXPECT_EQ(first->mobileText()->text(), kNewNumber);
    // A refusal stores no time, so the user can correct the number or ask again at once without
    // meeting the repeat guard.
    EXPECT_EQ(lastConfirmed(), 0.0);
    EXPECT_FALSE(SMSCircularProgressView::sharedInstance().isStarted());
}

TEST_F(NumberStepTest, TheTimeOutAlertRetriesOrClosesTheRegistration) {
    // An empty list of frames means that the server takes the request but never answers it, which
    // leaves the step to its own time-out.
    server.answerWith("CMD_CSGetSmsActiveCode", [](const FakeMessagingServer::Received&) {
        return std::vector<FakeMessagingServer::Frame>{};
    });
    goOnline();
    auto first = openNumberStep();
    ASSERT_TRUE(first);
    next(*first, kNewNumber);
    ASSERT_TRUE(waitFor([&] { return sent("CMD_CSGetSmsActiveCode") == 1; }));
    t::advance(First::kRequestTimeout - 2);
    EXPECT_FALSE(alert());
    // The two advances add up to kRequestTimeout - 0.5, counted from the moment the server had the
    // request; the alert has to come up between them.
    t::advance(1.5);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->tag(), First::kTimeoutAlertTag);
    EXPECT_EQ(alert()->message(), "网络超时，发送注册码失败，请稍后再试！");
    answer("重试");
    // Retrying sends the same request again without the repeat guard stepping in, since nothing
    // was confirmed.
    ASSERT_TRUE(waitFor([&] { return sent("CMD_CSGetSmsActiveCode") == 2; }));
    t::advance(First::kRequestTimeout + 1);
    answer("稍后注册");
    // Checked on the account screen: nothing is presented over it any more, so the later choice
    // closes the whole stack and not just this step.
    EXPECT_FALSE(presentedTop<ViewController>(*account)) << "the whole registration closed";
    EXPECT_EQ(session->activeState(), 0);
}

TEST_F(NumberStepTest, NumberChangeModeAsksForAVerificationCode) {
    PLENN::SCGetSmsVerifyCodeRet ok;
    ok.result = 0;
    server.answer("CMD_CSGetSmsVerifyCode", FakeMessagingServer::reply("CMD_SCGetSmsVerifyCodeRet", ok));
    // A number change starts from a working registration, so the old number is set and the login
    // completed before the account screen is asked for it.
    ZrDataCenter::GetInstance().setMobile(std::string("13500135000"));
    goOnline(1);
    ASSERT_TRUE(waitFor([&] { return session->bLoginOK(); }));
    presentAccount();
    account->changePhoneNumber();
    t::advance(1);
    answer("确定");
    auto first = presentedTop<First>(*account);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isChangeNumber());
    EXPECT_EQ(first->title(), "手机号验证(1/2)");
    EXPECT_TRUE(t::findViewByText("Brevix将下发一条验证码短信到你的手机，请注意查收", first->view().get()));
    next(*first, kNewNumber);
    ASSERT_TRUE(waitFor([&] { return second(*first) != nullptr; }));
    // This mode has its own command and its own stored time. A mix-up of the commands would show
    // in the next line, a mix-up of the keys in the one after.
    EXPECT_EQ(sent("CMD_CSGetSmsVerifyCode"), 1);
    EXPECT_EQ(sent("CMD_CSGetSmsActiveCode"), 0);
    EXPECT_GT(pf::UserDefaults::standard().doubleValue(First::kLastVerifyCodeTimeKey), 0);
    // Step 2 has to inherit the mode, because it chooses its title, button text and check command
    // by it.
    EXPECT_TRUE(second(*first)->isChangeNumber());
}

}  // namespace
