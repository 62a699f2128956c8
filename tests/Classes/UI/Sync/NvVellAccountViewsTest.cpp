// The messenger-number form and information panels: the texts kept as typed, a new number
// emptying the password, the verify button's rule and the agreement box.
#include <gtest/gtest.h>

#include "Classes/UI/Setting/NvSettingTableViewCell.h"
#include "Classes/UI/Sync/NvVellAccountInformationView.h"
#include "Classes/UI/Sync/NvVellAccountLoginView.h"
#include "Platform/Core/Clock.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/UI/Sync/SyncLoginScreenRig.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace t = pf::ui::testing;
using namespace pf::ui;
using pf::gfx::Rect;

// Puts the form into a window on the manual clock, works it by keystrokes, taps and setters, and
// reads the outcome from its getters, its rows and its verify button. The number, the password and
// the agreement box together decide whether the button is enabled. Typing into the number empties
// the password, so the tests enter the number first. The loop is run after taps and typing so that
// the form has reacted before it is read.
class VellAccountViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        window = t::makeScreen();
        form = NvVellAccountLoginView::create(Rect{0, 0, 320, 300});
        window->addSubview(form);
        t::runUntilIdle();
    }
    // Looks the field up afresh at each call, as a redrawn row may hold another view. The result
    // is null when the tag is missing or belongs to no text field.
    std::shared_ptr<TextField> field(int tag) {
        return std::dynamic_pointer_cast<TextField>(form->tableView()->viewWithTag(tag));
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<NvVellAccountLoginView> form;
};

TEST_F(VellAccountViewsTest, FormRowsKeepTheTypedTextsAndANewNumberEmptiesThePassword) {
    auto& table = *form->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), 3);
    auto row0 = std::dynamic_pointer_cast<NvSettingTableViewCell>(table.cellForRowAtIndexPath({0, 0}));
    auto row2 = std::dynamic_pointer_cast<NvSettingTableViewCell>(table.cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(row0 && row2);
    EXPECT_EQ(row0->nickNameLabel()->text(), "Vell号码 :");
    // field() searches the whole table by tag, so a second account field in the third row would
    // make its answer ambiguous.
    EXPECT_FALSE(row2->viewWithTag(NvVellAccountLoginView::kAccountFieldTag));
    EXPECT_EQ(field(NvVellAccountLoginView::kAccountFieldTag)->keyboardType(), KeyboardType::NumberPad);
    EXPECT_TRUE(field(NvVellAccountLoginView::kPasswordFieldTag)->isSecureTextEntry());
    EXPECT_TRUE(form->isAgreeService()) << "checked at first";
    // The box is checked but both texts are still empty, so the button stays off.
    EXPECT_FALSE(form->verifyButton()->isEnabled());

    synctest::typeInto(*field(NvVellAccountLoginView::kAccountFieldTag), "10001");
    synctest::typeInto(*field(NvVellAccountLoginView::kPasswordFieldTag), "secret");
    EXPECT_EQ(form->account(), "10001");
    EXPECT_EQ(form->password(), "secret");
    EXPECT_TRUE(form->verifyButton()->isEnabled());

    // The key is added at the end of the text, so 10001 becomes 100012, and that one change is
    // enough to drop the password.
    synctest::typeInto(*field(NvVellAccountLoginView::kAccountFieldTag), "2");
    EXPECT_EQ(form->account(), "100012");
    EXPECT_EQ(form->password(), "") << "a new number empties the password";
    EXPECT_EQ(field(NvVellAccountLoginView::kPasswordFieldTag)->text(), "") << "and its row is redrawn";
    EXPECT_FALSE(form->verifyButton()->isEnabled());
}

TEST_F(VellAccountViewsTest, VerifyButtonRule) {
    struct Case {
        // An empty optional stands for a text that was never set, which the form must take as well
        // as a string.
        std::optional<std::string> account, password;
        bool agreed, enabled;
    } cases[] = {
        {"10000", "p", true, true},
        {"9999", "p", true, false},
        {"1234567890123456", "p", true, true},
        {"12345678901234567", "p", true, false},
        {"10000", std::nullopt, true, false},
        {std::nullopt, "p", true, false},
        {"10000", "p", false, false},
        {"10000abc", "p", true, true},
    };
    // The cases sit on both sides of each limit: 9999 is refused and 10000 accepted, sixteen
    // digits are accepted and seventeen refused. 10000abc passes, so letters after the digits do
    // not turn the button off.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account.value_or("nil"));
        // A tap only toggles the box, and the form is shared by all cases, so it is tapped just
        // when its state differs. The seventh case unchecks it and the eighth checks it again.
        if (form->isAgreeService() != c.agreed) t::tap(*form->checkBox());
        t::runUntilIdle();
        form->setAccount(c.account);
        // The password is set after the number, the order that also holds when a new number
        // empties it.
        form->setPassword(c.password);
        EXPECT_EQ(form->verifyButton()->isEnabled(), c.enabled);
        // A number set by code must reach the visible field too; an unset one shows as empty text.
        EXPECT_EQ(field(NvVellAccountLoginView::kAccountFieldTag)->text(), c.account.value_or(""));
    }
    // The last case left the box checked, so the first tap below unchecks it and the second
    // restores it.
    form->setAccount("10000");
    form->setPassword("p");
    t::tap(*form->checkBox());
    t::runUntilIdle();
    EXPECT_FALSE(form->isAgreeService());
    EXPECT_FALSE(form->verifyButton()->isEnabled()) << "unchecking the box turns the button off";
    t::tap(*form->checkBox());
    t::runUntilIdle();
    EXPECT_TRUE(form->verifyButton()->isEnabled());

    auto account = field(NvVellAccountLoginView::kAccountFieldTag);
    // The field takes the focus first, so that resigning has something to give up. The check
    // allows another kind of responder to remain, but no text field.
    t::tap(*account);
    t::runUntilIdle();
    form->resignFirstResponder();
    EXPECT_FALSE(Responder::firstResponder() && std::dynamic_pointer_cast<TextField>(Responder::firstResponder()));
}

TEST_F(VellAccountViewsTest, BothPanelsOnScreen) {
    form->setAccount("10001");
    // The panel begins at 300, where the form ends, so both fit into one picture without
    // overlapping.
    auto info = NvVellAccountInformationView::create(Rect{0, 300, 320, 180});
    info->accountLabel()->setText("10001");
    window->addSubview(info);
    EXPECT_EQ(info->changeAccountButton()->currentTitle(), "更改Vell号");
    EXPECT_EQ(info->logoutButton()->currentTitle(), "注销");
    // The number is drawn inside the button, so the label has to be among its descendants.
    EXPECT_TRUE(info->accountLabel()->isDescendantOfView(info->accountButton().get()));
    EXPECT_TRUE(t::findViewByText("你的Vell号 :", info.get()));
    EXPECT_TRUE(t::findViewByText("《软件许可及服务协议》", form.get()));
    EXPECT_TRUE(t::findViewByText("已经阅读并同意", form.get()));
    t::runUntilIdle();
    const std::string path = testsupport::homePath() + "/vell-account-views.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    // The picture is copied out only when the environment names a directory for it; otherwise this
    // does nothing.
    synctest::keep(path, "vell-account-views.png");
}

}  // namespace
