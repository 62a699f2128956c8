// The mobile-number screens over the real engine and the loopback account server: the five
// kinds, the country choice, the number rule, the login's way back, the password step and
// the whole new-account and reset flows.
#include "Classes/UI/Sync/VellOstrelMobileLoginViewController.h"

#include "Classes/UI/Sync/VellOstrelCountryPickerController.h"
#include "Classes/UI/Sync/VellOstrelMobilePasswordSettingViewController.h"
#include "Classes/UI/Sync/VellOstrelVerifyMobileViewController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/WebView.h"
#include "tests/Classes/UI/Sync/SyncLoginScreenRig.h"

using namespace pf::ui;
using namespace synctest;
using Mobile = VellOstrelMobileLoginViewController;
using PasswordStep = VellOstrelMobilePasswordSettingViewController;

namespace {

std::string text(const char* key) { return pf::Bundle::localizedString(key); }

// These helpers look fields and buttons up afresh through the form on each call. The ones that
// type or press also let pending work run before returning, so a test can check the result on its
// next line.
class MobileAccountFlowTest : public SyncLoginScreenTest {
protected:
    std::shared_ptr<Mobile> open(int kind, bool withSettings = true) {
        auto screen = Mobile::initWithMobileLoginViewType(kind);
        showOnStack(screen, withSettings);
        return screen;
    }
    // The form supplies the tag, and the table finds the field by it, so the lookup doesn't depend
    // on row order. The password field exists just in the kinds with two rows.
    static TextField& field(Mobile& s, bool password) {
        auto& form = *s.mobileLoginView();
        auto f = std::dynamic_pointer_cast<TextField>(form.tableView()->viewWithTag(
            password ? form.tagForMobilePasswordTextField() : form.tagForMobileTextField()));
        EXPECT_TRUE(f);
        return *f;
    }
    // Types what is given into emptied fields.
    static void fill(Mobile& s, const std::string& number, const std::string& password = "") {
        auto& form = *s.mobileLoginView();
        // An empty argument means "leave this field as it is": fill(s, "", "123456") types a
        // password and keeps the number already entered.
        if (!number.empty()) {
            // The form holds the typed number in a string of its own beside the field's text. Both
            // are emptied, so that the new digits aren't added to either leftover.
            form.mobileString().clear();
            field(s, false).setText("");
            typeInto(field(s, false), number);
        }
        if (!password.empty()) {
            form.passwordString().clear();
            field(s, true).setText("");
            typeInto(field(s, true), password);
        }
        // Ending the edit and letting a second pass brings the form to rest before the caller
        // looks at the button or presses it.
        s.mobileLoginView()->resignFirstResponder();
        t::advance(1);
    }
    static void press(Mobile& s) {
        t::tap(*s.mobileLoginView()->tableFooterView()->loginButton());
        settle();
    }
    static TextField& stepField(PasswordStep& s, int tag) {
        auto f = std::dynamic_pointer_cast<TextField>(s.passwordSettingView()->tableView()->viewWithTag(tag));
        EXPECT_TRUE(f);
        return *f;
    }
    // Types both passwords and presses the next button.
    void passwords(PasswordStep& s, const std::string& password, const std::string& ensure) {
        // Both fields are emptied before either is typed into, so nothing is left of the pair that
        // the previous case entered.
        stepField(s, VellOstrelMobilePasswordSettingView::kPasswordFieldTag).setText("");
        stepField(s, VellOstrelMobilePasswordSettingView::kEnsurePasswordFieldTag).setText("");
        typeInto(stepField(s, VellOstrelMobilePasswordSettingView::kPasswordFieldTag), password);
        typeInto(stepField(s, VellOstrelMobilePasswordSettingView::kEnsurePasswordFieldTag), ensure);
        // The event goes straight to the button and not through a touch at a screen position, so
        // the press doesn't depend on where the button lies at that moment.
        s.passwordSettingView()->nextStepButton()->sendActionsForControlEvents(ControlEvent::TouchUpInside);
        t::runUntilIdle();
    }
    // Counts over the server's whole log, which keeps growing within a test. To learn what one
    // step sent, take the count before and after it and compare the two.
    size_t calls(const std::string& function) {
        size_t n = 0;
        // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
        for (const auto& c : rig.account.calls()) n += c.function == function;
        return n;
    }
};

// Kinds 0 and 1 both register and differ in the button for those who already have an account. Kind
// 2 resets a password. Kinds 3 and 4 log in, with a second row for the password, and differ in
// whether a new account is offered.
TEST_F(MobileAccountFlowTest, EachKindHasItsTitleButtonsRowsAndFooter) {
    struct Case {
        int kind;
        const char* title;
        bool accountExistButton;
        int numberRows;
        bool terms, newAccount, forgot;
        const char* main;
    } cases[] = {
        {0, "nsMobileLoginTitleForRegister", true, 1, true, false, false, "nsNextStep"},
        {1, "nsMobileLoginTitleForRegister", false, 1, true, false, false, "nsNextStep"},
        {2, "nsMobileLoginTitleForReset", false, 1, true, false, false, "nsNextStep"},
        {3, "nsLoginViewControllerTitle", false, 2, false, true, true, "nsLogin"},
        {4, "nsLoginViewControllerTitle", false, 2, false, false, true, "nsLogin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto screen = open(c.kind);
        auto& form = *screen->mobileLoginView();
        auto& footer = *form.tableFooterView();
        EXPECT_EQ(screen->title(), text(c.title));
        EXPECT_EQ(bool(screen->navigationItem()->rightBarButtonItem()), c.accountExistButton);
        EXPECT_EQ(form.tableView()->numberOfRowsInSection(1), c.numberRows);
        // The footer keeps one height for all five kinds, although the buttons visible in it
        // differ.
        EXPECT_EQ(footer.frame().height(), 110);
        EXPECT_EQ(!footer.agreeProtocolButton()->isHidden(), c.terms);
        EXPECT_EQ(!footer.protocolLabel()->isHidden(), c.terms);
        EXPECT_EQ(!footer.protocolButton()->isHidden(), c.terms);
        EXPECT_EQ(!footer.registerNewAccountButton()->isHidden(), c.newAccount);
        EXPECT_EQ(!footer.forgetMobilePasswordButton()->isHidden(), c.forgot);
        EXPECT_EQ(footer.loginButton()->currentTitle(), text(c.main));
        EXPECT_TRUE(footer.agreeProtocolButton()->isSelected());

        // The main button needs the number, the ticked box and, to log in, the password.
        EXPECT_FALSE(footer.loginButton()->isEnabled());
        fill(*screen, "13800000000");
        // The box starts ticked, so in the one-row kinds the number alone enables the button. In
        // the two-row kinds the password is still empty and the button stays off.
        EXPECT_EQ(footer.loginButton()->isEnabled(), c.numberRows == 1);
        if (c.numberRows == 2) {
            fill(*screen, "", "123456");
            EXPECT_TRUE(footer.loginButton()->isEnabled());
            // The login kinds hide the box and the terms, so the rest of the loop doesn't apply to
            // them.
            continue;
        }
        t::tap(*footer.agreeProtocolButton());
        t::runUntilIdle();
        EXPECT_FALSE(footer.agreeProtocolButton()->isSelected());
        EXPECT_FALSE(footer.loginButton()->isEnabled()) << "a cleared box keeps it disabled";
        // A layout pass is forced here because the button's state must come from the box and the
        // text; laying the form out again must not switch it back on.
        form.layoutIfNeeded();
        EXPECT_FALSE(footer.loginButton()->isEnabled());
        t::tap(*footer.agreeProtocolButton());
        t::runUntilIdle();
        EXPECT_TRUE(footer.loginButton()->isEnabled());
    }
}

TEST_F(MobileAccountFlowTest, ButtonsLeadToTheOtherKindsAndTheTerms) {
    auto screen = open(0);
    // The handler is called directly, so this checks where the button leads and not the tap on the
    // navigation bar.
    screen->accountExistButtonPressed();
    settle();
    auto four = std::dynamic_pointer_cast<Mobile>(top());
    ASSERT_TRUE(four);
    EXPECT_EQ(four->type(), 4);
    // Going back first keeps the screen pushed here from staying on top of the next one.
    nav->popViewControllerAnimated(false);
    settle();
    auto three = open(3);
    t::tap(*three->mobileLoginView()->tableFooterView()->registerNewAccountButton());
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<Mobile>(top()));
    EXPECT_EQ(std::dynamic_pointer_cast<Mobile>(top())->type(), 1);
    // The pop uncovers the kind 3 screen again, which makes its other footer button reachable for
    // the second tap.
    nav->popViewControllerAnimated(false);
    settle();
    t::tap(*three->mobileLoginView()->tableFooterView()->forgetMobilePasswordButton());
    settle();
    EXPECT_EQ(std::dynamic_pointer_cast<Mobile>(top())->type(), 2);

    auto one = open(1);
    one->protocolButtonPressed();
    settle();
    EXPECT_EQ(top()->title(), text("协议条款"));
    // The web view sits somewhere inside the screen's view, so it is searched for by class.
    auto web = t::findViewOfClass<WebView>(top()->view().get());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->dataDetectorTypes(), DataDetectorTypes::All);
}

TEST_F(MobileAccountFlowTest, ChoosingACountryKeepsTheNumber) {
    auto screen = open(3);
    fill(*screen, "61234567");
    ASSERT_TRUE(t::selectRow(*screen->mobileLoginView()->tableView(), {0, 0}));
    settle();
    auto picker = std::dynamic_pointer_cast<VellOstrelCountryPickerController>(top());
    ASSERT_TRUE(picker);
    // The picker's answer is delivered by hand with a code other than the default one. The call
    // also has to close the picker, since the login screen is expected on top afterwards.
    screen->countrySelectedAndShowStringIndexPath("+852", "中国香港(+852)", {0, 3});
    settle();
    EXPECT_EQ(top(), screen);
    auto& form = *screen->mobileLoginView();
    EXPECT_EQ(form.areaCode(), "+852");
    EXPECT_EQ(form.areaString(), "中国香港(+852)");
    EXPECT_EQ(form.mobileString(), "61234567");
    // The account is the calling code followed by the number with nothing between: "+852" and
    // "61234567" give "+85261234567".
    EXPECT_EQ(form.mobileAccount(), "+85261234567");
    EXPECT_TRUE(t::findViewByText("中国香港(+852)", window.get()));
    EXPECT_EQ(field(*screen, false).text(), "61234567");
}

TEST_F(MobileAccountFlowTest, TheNumberRuleGuardsThePasswordStep) {
    auto screen = open(1);
    // Ten digits under the default code +86 are one short. The button is enabled all the same, so
    // the length is judged at the press, and the screen stays where it is.
    fill(*screen, "1380013800");
    press(*screen);
    EXPECT_EQ(takeAlert(), "你输入的手机号码位数有误！");
    EXPECT_EQ(top(), screen);
    fill(*screen, "13800138000");
    press(*screen);
    auto step = std::dynamic_pointer_cast<PasswordStep>(top());
    ASSERT_TRUE(step);
    EXPECT_EQ(step->mobileAccount(), "+8613800138000");
    EXPECT_EQ(step->areaCode(), "+86");
    EXPECT_EQ(step->type(), 1);
    // The number's length is checked on the device. The first request belongs to the password
    // step, so the server's log must still be without one.
    EXPECT_TRUE(calls("validateMobile") == 0) << "nothing is sent before the password step";

    // Under another calling code any length goes on.
    auto other = open(2);
    // The accessor returns a reference, so the code can be replaced without going through the
    // picker. The two digits below then pass and make the account "+85212".
    other->mobileLoginView()->areaCode() = "+852";
    fill(*other, "12");
    press(*other);
    ASSERT_TRUE(std::dynamic_pointer_cast<PasswordStep>(top()));
    EXPECT_EQ(std::dynamic_pointer_cast<PasswordStep>(top())->mobileAccount(), "+85212");
}

// After a login the screen looks for a place to return to. With the settings screen on the stack
// it goes there, otherwise to the backup screen, and with neither it stays on top.
TEST_F(MobileAccountFlowTest, ALoginReturnsToTheSettingsElseTheBackupScreenElseStays) {
    rig.account.setResult("mobileLogin", 0);
    struct Case {
        bool withSettings;
        bool plainRoot;
    } cases[] = {{true, false}, {false, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withSettings);
        auto screen = Mobile::initWithMobileLoginViewType(4);
        // This stack is built by hand over a plain root, so it holds neither of the two screens a
        // login could return to.
        if (c.plainRoot) {
            nav = NvNavigationController::withRootViewController(std::make_shared<NvCommonController>());
            window->setRootViewController(nav);
            settle();
            nav->pushViewControllerAnimated(screen, false);
            settle();
        } else {
            showOnStack(screen, c.withSettings);
        }
        // Five characters are enough to enable the button but not to log in: the press answers
        // with the length alert. Six characters, typed next, go through to the server.
        fill(*screen, "13800000000", "12345");
        press(*screen);
        EXPECT_EQ(takeAlert(), text("nsMobilePasswordLengthWrong"));
        fill(*screen, "", "123456");
        press(*screen);
        ASSERT_TRUE(waitFor("LoginSuccess"));
        EXPECT_FALSE(screen->loginWaitingView()->isShowing());
        // Both branches are cast to the base pointer because a conditional expression needs one
        // common type for its two results.
        const std::shared_ptr<ViewController> expected =
            c.plainRoot ? std::shared_ptr<ViewController>(screen)
                        : c.withSettings ? std::shared_ptr<ViewController>(settings) : backup;
        EXPECT_EQ(top(), expected);
        EXPECT_EQ(shownAlert(), nullptr);
    }
    // The log still holds the calls of all three logins above, so this covers every way back at
    // once.
    EXPECT_EQ(calls("queryOstrelPwd"), 0u);

    // A failure tells why and keeps the form.
    rig.account.setResult("mobileLogin", 205);
    auto screen = open(3);
    fill(*screen, "13800000000", "123456");
    press(*screen);
    ASSERT_TRUE(waitFor("LoginFailed 205"));
    EXPECT_EQ(takeAlert(), "帐号密码有误,再试下吧");
    EXPECT_EQ(top(), screen);
    // The number survives the failure, so the user can try again without typing it a second time.
    EXPECT_EQ(screen->mobileLoginView()->mobileString(), "13800000000");
}

// The step is opened directly with kind 2, which skips the number screen and selects the
// placeholder for a reset.
TEST_F(MobileAccountFlowTest, ThePasswordStepChecksBothTextsBeforeRegistering) {
    auto step = PasswordStep::initWithMobileLoginViewTypeWithMobileAccountWithAreaCode(2, "+8613800000000", "+86");
    showOnStack(step);
    EXPECT_EQ(step->title(), text("nsPasswordSettingTitle"));
    EXPECT_EQ(stepField(*step, VellOstrelMobilePasswordSettingView::kPasswordFieldTag).placeholder(),
              text("nsMobilePasswordSettingPlacehold_Reset"));
    EXPECT_FALSE(step->passwordSettingView()->nextStepButton()->isEnabled());

    // A blank typed last takes every blank away; one in the middle stays until then.
    auto& first = stepField(*step, VellOstrelMobilePasswordSettingView::kPasswordFieldTag);
    typeInto(first, "ab c");
    EXPECT_EQ(step->passwordSettingView()->password(), "ab c");
    // The text goes to the field that still has the focus. Its content becomes "ab cd ", and the
    // blank at the end then reduces it to "abcd".
    t::typeText("d ");
    EXPECT_EQ(first.text(), "abcd");
    EXPECT_EQ(step->passwordSettingView()->password(), "abcd");

    // A failing answer is set on purpose: the one pair that passes the checks also leaves the step
    // on screen, so the loop can go on using it.
    rig.account.setResult("validateMobile", 7);
    // Length is judged before equality: "123456" with "12345" differs, yet it gets the length
    // alert. Forty characters pass, so the limit of sixteen on the sync-password screen doesn't
    // hold here.
    struct Case {
        std::string password, ensure;
        const char* alert;  // nullptr: sent
    } cases[] = {
        {"12345", "12345", "nsMobilePasswordLengthWrong"},
        {"123456", "12345", "nsMobilePasswordLengthWrong"},
        {"123456", "654321", "nsMobilePasswordSettingNotEqualLength"},
        {std::string(40, 'p'), std::string(40, 'p'), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        const size_t before = calls("validateMobile");
        passwords(*step, c.password, c.ensure);
        if (c.alert) {
            EXPECT_EQ(takeAlert(), text(c.alert));
            // An unchanged count proves that the pair was refused on the device and no request
            // went out.
            EXPECT_EQ(calls("validateMobile"), before);
            continue;
        }
        ASSERT_TRUE(waitFor("RegisterMobileAccountFailed 7"));
        EXPECT_FALSE(step->loginWaitingView()->isShowing());
        EXPECT_EQ(takeAlert(), "未知错误,错误码:7");
        EXPECT_EQ(top(), step);
        // The request carries the number with its calling code, just as it was handed to the step.
        EXPECT_EQ(rig.account.calls().back().client.mobile, "+8613800000000");
    }
}

// The kind chosen on the first screen is passed on through the password step to the code screen,
// where it decides the closing message. Kinds 0 and 1 end with the same one.
TEST_F(MobileAccountFlowTest, ANewAccountAndAResetRunThroughTheSmsCode) {
    struct Case {
        int kind;
        const char* done;
    } cases[] = {{1, "成功创建手机帐号"}, {2, "密码重置成功,请牢记"}, {0, "成功创建手机帐号"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto screen = open(c.kind);
        fill(*screen, "13900000000");
        press(*screen);
        auto step = std::dynamic_pointer_cast<PasswordStep>(top());
        ASSERT_TRUE(step);
        passwords(*step, "secret1", "secret1");
        ASSERT_TRUE(waitFor("RegisterMobileAccountSuccess"));
        auto sms = std::dynamic_pointer_cast<VellOstrelVerifyMobileViewController>(top());
        ASSERT_TRUE(sms);
        EXPECT_EQ(sms->type(), c.kind);
        typeInto(*sms->codeVerifyTextField(), "1234");
        t::tap(*sms->ensureButton());
        ASSERT_TRUE(waitFor("VerifyMobileAccountSuccess"));
        // The login follows the verification by itself, with no further press. The waits stand in
        // that order because the second event results from the first.
        ASSERT_TRUE(waitFor("LoginSuccess"));
        EXPECT_EQ(top(), settings);
        // The log's last entry shows that the automatic login used the new number and came after
        // the verification.
        const auto last = rig.account.calls().back();
        EXPECT_EQ(last.function, "mobileLogin");
        EXPECT_EQ(last.client.mobile, "+8613900000000");
        EXPECT_EQ(takeAlert(), c.done);
        // The log also holds the calls of earlier cases. That does no harm, because each case
        // types the same code.
        for (const auto& call : rig.account.calls()) {
            if (call.function == "checkVerifyCode") {
                EXPECT_EQ(call.verifyCode, "1234");
            }
        }
    }
}

}  // namespace
