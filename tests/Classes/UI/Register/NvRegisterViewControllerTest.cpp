// The account screen: its two views, the agreement checkbox, consent, the steps' delegate,
// the navigation items and logout over the real session and link.
#include <cstdlib>
#include <filesystem>

#include "Classes/Kernel/ImProtocol/Plenn/SCLoginRet.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Classes/UI/Register/SMSSoftViewController.h"
#include "Classes/UI/Setting/NvSettingTableViewCell.h"
#include "Classes/UI/UIBase/Widget/NvWeakTipsView.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationItem.h"
#include "tests/Classes/UI/Register/RegistrationFixture.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace registration;
using namespace pf::ui;

// Gives "" when there is no left item and also when its custom view is not a Button, so an
// inequality check on the result passes in both of those cases too.
std::string leftTitle(NvCommonController& screen) {
    auto item = screen.navigationItem()->leftBarButtonItem();
    auto button = item ? std::dynamic_pointer_cast<Button>(item->customView()) : nullptr;
    return button ? button->titleForState(ControlState::Normal) : "";
}

// Adds a registered starting state and a logout counter to the shared registration fixture. Tests
// call registered() and countLogouts() before the screen exists, because the screen picks its view
// from the session's state and a logout announced earlier would go uncounted.
class AccountScreenTest : public RegistrationTest {
protected:
    // Registered as the own number, with the free-call ability published.
    void registered() {
        // Number and ability flag are in place before the link comes up. The flag's key ends in
        // the number itself, so it holds for this number alone, and the logout tests rely on it to
        // have something to withdraw.
        ZrDataCenter::GetInstance().setMobile(std::string(kNewNumber));
        pf::UserDefaults::standard().set(std::string("kUsrDefault_Key_VoipSetted_") + kNewNumber,
                                         "kUsrDefault_Value_VoipSetted");
        goOnline(1);
        // ASSERT_TRUE returns from the function it stands in, which therefore has to be void; that
        // is why this helper hands nothing back to the test.
        ASSERT_TRUE(waitFor([&] { return session->bLoginOK(); }));
    }
    // Number of logout notifications seen since countLogouts() ran. The tests expect exactly 1,
    // which catches a logout that is announced twice as well as one that is never announced.
    int logouts = 0;
    std::shared_ptr<pf::Object> listener = std::make_shared<pf::Object>();
    void countLogouts() {
        // The block captures this, so it may run only while the fixture lives. The listener is a
        // fixture member for the same reason: the registration is tied to an object that lasts as
        // long as the counter.
        pf::NotificationCenter::defaultCenter().addObserver(listener, NvRegisterViewController::kLogoutNotification,
                                                            nullptr, [this](const pf::Notification&) { ++logouts; });
    }
};

// Follows the checkbox through three taps: off, on, off. The last one leaves it unticked on
// purpose, so that the rebuild at the end has something to undo.
TEST_F(AccountScreenTest, TheCheckboxGatesBothStartsAndEveryRebuildStartsTicked) {
    goOnline();
    presentAccount();
    EXPECT_EQ(account->title(), "通讯录注册");
    EXPECT_EQ(leftTitle(*account), "取消");
    // An ASSERT, because the button is dereferenced further down; the message names the assumption
    // that the test host reports itself as a phone.
    ASSERT_TRUE(account->upSMSActiveButton()) << "the host counts as a phone";
    EXPECT_TRUE(account->checked());
    EXPECT_EQ(account->tipsRead()->text(), "已经阅读并同意");

    auto link = t::findViewByText("短信注册", account->view().get());
    ASSERT_TRUE(link);
    // The colour is taken while the box is ticked. It serves twice: unticking must change it, and
    // ticking again must bring back exactly this value rather than merely some other colour.
    const auto linkColour = std::static_pointer_cast<Label>(link)->textColor();
    tap(account->checkButton());
    EXPECT_FALSE(account->activeButton()->isEnabled());
    EXPECT_FALSE(account->checkButton()->isSelected());
    EXPECT_EQ(account->tipsRead()->text(), "请先阅读并确认");
    EXPECT_NE(std::static_pointer_cast<Label>(link)->textColor(), linkColour);
    t::tap(*account->activeButton());
    // An alert might come up with a delay, so a second passes before its absence is checked;
    // looking at once could miss it.
    t::advance(1);
    EXPECT_FALSE(alert()) << "a disabled start asks nothing";
    // The SMS link says why it does not start, and asks nothing either.
    NvWeakTipsView::shareInstance().setTipsString("");
    t::tap(*account->upSMSActiveButton());
    // The tip view is one shared instance that keeps its last text. It was emptied just before the
    // tap, so this text can only come from that tap.
    EXPECT_EQ(NvWeakTipsView::shareInstance().tipsString(), NvRegisterViewController::kAgreeFirstTip);
    EXPECT_TRUE(t::findViewByText(NvRegisterViewController::kAgreeFirstTip));
    t::advance(1);
    EXPECT_FALSE(alert());

    tap(account->checkButton());
    EXPECT_TRUE(account->activeButton()->isEnabled());
    EXPECT_EQ(std::static_pointer_cast<Label>(link)->textColor(), linkColour);

    tap(account->checkButton());
    // The box is unticked at this point, so checked() can be true afterwards only because the
    // rebuild set it, and the start button has to follow the same state.
    account->updateRegisterdViewAnimated(false, false);
    EXPECT_TRUE(account->checked());
    EXPECT_TRUE(account->activeButton()->isEnabled());
}

TEST_F(AccountScreenTest, NoSmsLinkOnADeviceThatIsNotAPhone) {
    // The machine name is set before the screen is presented, since the screen decides on the SMS
    // link while it builds its view.
    pf::Settings::set("DeviceMachine", "iPod4,1");
    goOnline();
    presentAccount();
    EXPECT_FALSE(account->upSMSActiveButton());
    EXPECT_FALSE(t::findViewByText("短信注册", account->view().get()));
    // The explaining line has to go together with the link; the ordinary start button checked next
    // must stay, or such a device could not register from here.
    EXPECT_FALSE(t::findViewByText("短信注册需要发送一条普通短信", account->view().get()));
    EXPECT_TRUE(t::findViewByText("开始吧", account->view().get()));
}

TEST_F(AccountScreenTest, RefusedConsentStartsNothingAndConsentOpensTheNumberStepWithThePresentersDelegate) {
    goOnline();
    presentAccount();
    // Both buttons are fetched before the first tap, when the list is built. The second round thus
    // also shows that a refusal leaves the screen usable, with the same button still asking.
    for (auto start : {account->activeButton(), account->upSMSActiveButton()}) {
        tap(start);
        auto shown = alert();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->message(), NvRegisterViewController::kConsentMessage);
        answer("不允许");
        EXPECT_FALSE(presentedTop<pf::ui::ViewController>(*account));
        EXPECT_FALSE(alert());
    }
    // Checked after both refusals, so it covers the SMS start, which must not request its code
    // before consent is given.
    EXPECT_EQ(sent("CMD_CSGetTcpActiveCode"), 0);

    tap(account->activeButton());
    answer("同意");
    auto first = presentedTop<RegisterFirstViewController>(*account);
    ASSERT_TRUE(first);
    // The cast turns the presenter into the delegate interface's pointer, so both sides have the
    // same type and the comparison is one of identity: the steps report straight to the presenter,
    // not to the account screen.
    EXPECT_EQ(first->delegate().get(), static_cast<NvRegisterViewControllerDelegate*>(presenter.get()));
    EXPECT_FALSE(first->isChangeNumber());
}

// Without a presenter's delegate the account screen becomes the delegate of the steps itself,
// closes them when they report the end and then shows its registered view.
TEST_F(AccountScreenTest, PushedWithoutDelegateItHasABackButtonLeadsTheStepsAndFlipsWhenTheyFinish) {
    goOnline();
    // Stored in the fixture's account, although it is pushed rather than presented, and given no
    // delegate, which is the condition this test is about.
    account = std::make_shared<NvRegisterViewController>();
    root->pushViewControllerAnimated(account, false);
    t::advance(1);
    EXPECT_NE(leftTitle(*account), "取消");
    tap(account->activeButton());
    answer("同意");
    auto first = presentedTop<RegisterFirstViewController>(*account);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->delegate().get(), static_cast<NvRegisterViewControllerDelegate*>(account.get()));

    // Sets by hand the state a completed activation leaves behind. It has to be there before the
    // steps report their end, because the screen reads it when it appears again and flips only
    // then.
    session->setActiveState(1);
    first->delegate()->registerFinished();
    EXPECT_TRUE(account->isActivating()) << "the flip waits for the reappearance";
    // Leaves time for the steps to be dismissed and the account screen to reappear; isActivating()
    // goes from true to false across this wait.
    t::advance(2);
    EXPECT_FALSE(presentedTop<pf::ui::ViewController>(*account));
    EXPECT_FALSE(account->isActivating());
    EXPECT_EQ(account->title(), "通讯录账号");
    EXPECT_TRUE(t::findViewByText("注销", account->view().get()));
}

TEST_F(AccountScreenTest, TheAgreementPageShowsTheBundlesTermsAndCancelClosesIt) {
    goOnline();
    presentAccount();
    tap(t::findViewByText("《资费说明和隐私条例》", account->view().get()));
    auto page = presentedTop<SMSSoftViewController>(*account);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "资费说明和隐私条例");
    // The page loads asynchronously, so its request is examined only after the web view has come
    // to rest.
    ASSERT_TRUE(waitFor([&] { return !page->webView()->isLoading(); }));
    ASSERT_TRUE(page->webView()->request());
    // Searches for the tail of the path instead of comparing the whole url, whose front part
    // depends on where the bundle lies on the host.
    EXPECT_NE(page->webView()->request()->url.find("resource/html/protocol.html"), std::string::npos);
    EXPECT_EQ(leftTitle(*page), "取消");
    t::tap(*page->navigationItem()->leftBarButtonItem()->customView());
    t::advance(1);
    EXPECT_FALSE(presentedTop<pf::ui::ViewController>(*account));
}

TEST_F(AccountScreenTest, WithoutTheTermsFileTheEmptyPageStillCloses) {
    const std::string bundle = testsupport::homePath() + "/empty-bundle";
    std::filesystem::create_directories(bundle);
    const std::string saved = pf::Bundle::resourcePath();
    // The resource path is global to the process. It is switched before the page is opened,
    // because the page looks for its file there, and the saved value goes back at the end for the
    // tests that follow.
    pf::Bundle::setResourcePath(bundle);
    goOnline();
    presentAccount();
    account->ActionShowProtocol();
    t::advance(1);
    auto page = presentedTop<SMSSoftViewController>(*account);
    ASSERT_TRUE(page);
    t::tap(*page->navigationItem()->leftBarButtonItem()->customView());
    t::advance(1);
    EXPECT_FALSE(presentedTop<pf::ui::ViewController>(*account));
    pf::Bundle::setResourcePath(saved);
}

// Pins the order of a logout: withdrawal request, its answer, session state 0, one notification,
// link closed. Dropping the link first would leave the withdrawal no way to reach the server.
TEST_F(AccountScreenTest, LogoutWithdrawsTheFreeCallAbilityBeforeTheLinkDropsThenFlipsBackOnce) {
    registered();
    countLogouts();
    // The withdrawal's answer comes only after a moment, so logout must wait for it.
    server.holdNext();
    // This answer is the one being held. Its body is a default-constructed SCLoginRet, sent under
    // the withdrawal's reply command.
    server.answer("CMD_CSSetPInfo", FakeMessagingServer::reply("CMD_SCSetPInfoRet", PLENN::SCLoginRet()));
    presentAccount();
    EXPECT_EQ(account->title(), "通讯录账号");
    tap(t::findViewByText("注销", account->view().get()));
    auto sheet = t::findViewOfClass<ActionSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "注销后，将不能进行语音群聊和交换名片等操作，确定注销？");
    answer("确定");
    // Once the request has arrived, logout is certainly in its waiting phase. Without this step
    // the two checks below could pass merely because logout had not begun.
    ASSERT_TRUE(waitFor([&] { return sent("CMD_CSSetPInfo") > 0; }));
    t::advance(0.5);
    EXPECT_EQ(session->activeState(), 1) << "still waiting for the withdrawal's answer";
    EXPECT_EQ(server.openConnections(), 1);
    // Lets the held answer go. Nothing else changes here, so the fall of the state to 0 that
    // follows is caused by the answer.
    server.release();
    ASSERT_TRUE(waitFor([&] { return session->activeState() == 0; }));
    t::advance(1);
    EXPECT_EQ(account->title(), "通讯录注册");
    EXPECT_TRUE(account->activeButton());
    EXPECT_EQ(logouts, 1);
    // Logout also has to clear what a later start would read: the mark of an earlier login and the
    // stored activation key.
    EXPECT_FALSE(session->bHasLoginOnce());
    EXPECT_EQ(pf::UserDefaults::standard().integer("App ActiveKey"), 0);
    // The server notices the closed link a little later than the client drops it, so this waits
    // instead of reading the count once.
    EXPECT_TRUE(waitFor([&] { return server.openConnections() == 0; }));
}

TEST_F(AccountScreenTest, ASilentServerHoldsLogoutOnlyForTheWait) {
    registered();
    countLogouts();
    // The server stops reading, so the withdrawal can never be answered and only the wait's own
    // limit can end the logout.
    server.setReading(false);
    presentAccount();
    account->doLogout();
    // A second call during the wait must join the running logout; if it started another, the
    // notification count at the end would be 2.
    account->doLogout();
    // The two advances bracket the limit: half a second before it the session is still active, and
    // at kWithdrawWait + 0.5 it is not.
    t::advance(NvRegisterViewController::kWithdrawWait - 0.5);
    EXPECT_EQ(session->activeState(), 1);
    t::advance(1);
    EXPECT_EQ(session->activeState(), 0);
    EXPECT_EQ(logouts, 1);
}

TEST_F(AccountScreenTest, ALogoutEndsWhenTheScreenGoesDuringTheWait) {
    registered();
    countLogouts();
    server.setReading(false);
    // A local screen, neither presented nor stored in the fixture, so that reset() below drops the
    // reference which keeps it alive.
    auto screen = std::make_shared<NvRegisterViewController>();
    screen->doLogout();
    screen.reset();
    // No time passes between reset() and this check, so the pending logout must be completed
    // during the screen's destruction and not by a later timer.
    EXPECT_EQ(session->activeState(), 0);
    EXPECT_FALSE(session->bHasLoginOnce());
    EXPECT_EQ(logouts, 1);
    // Runs past the moment the wait would have ended. A timer that outlived the screen would show
    // up here as a second notification.
    t::advance(NvRegisterViewController::kWithdrawWait + 1);
    EXPECT_EQ(logouts, 1);
}

TEST_F(AccountScreenTest, PictureOfTheUnregisteredScreen) {
    goOnline();
    presentAccount();
    const std::string path = testsupport::homePath() + "/register-account.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    // With the variable set, the picture is also kept under a fixed name. Overwriting is needed
    // for repeated runs, as copy_file otherwise fails on an existing target; the directory itself
    // must already exist.
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/register-account.png",
                                   std::filesystem::copy_options::overwrite_existing);
    auto shot = pf::gfx::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(shot);
    auto inWindow = [&](const std::shared_ptr<View>& v) { return testsupport::rectInShot(*shot, *v); };
    // The green start button and the ticked green checkbox.
    EXPECT_GT(testsupport::pixelsNear(*shot, inWindow(account->activeButton()), 0x3d9a3b), 400);
    // The thresholds are lower bounds, not exact counts, so smoothed edges do not matter; the
    // checkbox gets a much smaller one than the button.
    EXPECT_GT(testsupport::pixelsNear(*shot, inWindow(account->checkButton()), 0x2e9e4f), 20);
}

TEST_F(AccountScreenTest, PictureOfTheRegisteredNumberInsideItsGroupBox) {
    registered();
    presentAccount();
    EXPECT_EQ(account->title(), "通讯录账号");
    auto value = std::dynamic_pointer_cast<Label>(t::findViewByText(kNewNumber, account->view().get()));
    ASSERT_TRUE(value);
    // The number keeps the right margin of every settings row's value inside its rounded box.
    auto cell = std::dynamic_pointer_cast<NvSettingTableViewCell>(value->superview()->superview());
    ASSERT_TRUE(cell);
    // A plain settings cell with the same frame supplies the margin to compare with, so the test
    // holds no layout number of its own and follows a change to the cell.
    auto standard = NvSettingTableViewCell::initWithStyle(TableViewCellStyle::Value1, "standard");
    standard->setFrame(cell->frame());
    standard->layoutIfNeeded();
    const double box = cell->contentView()->bounds().width();
    // With a box 300 wide and a label ending at 285, for example, the margin is 15, and the
    // number's label must then end at 285 too. The check that it exceeds 10 keeps two values glued
    // to the edge from counting as equal.
    const double margin = box - standard->rightLabel()->frame().maxX();
    EXPECT_GT(margin, 10);
    EXPECT_DOUBLE_EQ(box - value->frame().maxX(), margin);

    const std::string path = testsupport::homePath() + "/register-account-registered.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/register-account-registered.png",
                                   std::filesystem::copy_options::overwrite_existing);
    auto shot = pf::gfx::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(shot);
    // No digit ink in the margin strip at the box's right edge; the number itself is drawn.
    const auto content = testsupport::rectInShot(*shot, *cell->contentView());
    // Screenshot pixels per point, for a window 320 points wide: a picture of 640 pixels gives 2,
    // and a margin of 15 points then becomes a strip of 30 pixels.
    const double k = shot->pixelWidth() / 320.0;
    const pf::gfx::Rect strip{content.maxX() - margin * k, content.minY(), margin * k, content.height()};
    EXPECT_EQ(testsupport::pixelsNear(*shot, strip, 0x385887), 0);
    // Proves that the digits really are drawn in this colour; without it the zero count in the
    // strip would also pass for a number that is missing or has another colour.
    EXPECT_GT(testsupport::pixelsNear(*shot, testsupport::rectInShot(*shot, *value), 0x385887), 30);
}

}  // namespace
