// The login screen over the real engine and the loopback login and account servers: modes,
// the form flip, the input rules, the verify code with its picture, the sync-password query,
// the own card, the overlay's time-out and the screenshots of both forms.
#include "Classes/UI/Sync/VellOstrelLoginViewControllerV2.h"

#include "Classes/UI/Sync/VellOstrelPasswordSettingViewController.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/BitmapContext.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Renderer.h"
#include "tests/Classes/UI/Sync/SyncLoginScreenRig.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
using namespace synctest;
using Login = VellOstrelLoginViewControllerV2;
using ostreltest::LoginReply;

namespace {

std::string text(const char* key) { return pf::Bundle::localizedString(key); }

void setDefaults(bool hasLoggedIn, bool lastMobile) {
    auto& d = pf::UserDefaults::standard();
    d.set("hasShowNewMobileAccountSystem", hasLoggedIn);
    d.set("isLastLoginTypeMobile", lastMobile);
}

std::string pngOf(int w, int h, pf::gfx::Color color) {
    auto bitmap = pf::gfx::BitmapContext::create(nullptr, w, h, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                                 pf::gfx::BitmapInfo::AlphaPremultipliedLast);
    bitmap->setFillColor(color);
    bitmap->fillRect({0, 0, double(w), double(h)});
    const auto png = bitmap->makeImage()->pngData();
    return std::string(png.begin(), png.end());
}

// The picture area of the verify-code alert.
std::shared_ptr<ImageView> verifyPicture(AlertView& alert) {
    for (const auto& v : alert.subviews())
        if (auto image = std::dynamic_pointer_cast<ImageView>(v); image && image->frame() == pf::gfx::Rect{150, 40, 100, 30})
            return image;
    return nullptr;
}

class LoginScreenTest : public SyncLoginScreenTest {
protected:
    std::shared_ptr<Login> open(std::optional<int> mode = std::nullopt, bool withSettings = true) {
        auto screen = std::make_shared<Login>();
        if (mode) screen->setLogintAccountType(*mode);
        showOnStack(screen, withSettings);
        return screen;
    }
    TextField& vellField(Login& s, int tag) {
        auto f = std::dynamic_pointer_cast<TextField>(s.vellLoginView()->tableView()->viewWithTag(tag));
        EXPECT_TRUE(f);
        return *f;
    }
    TextField& mobileField(Login& s, bool password) {
        auto& form = *s.mobileLoginView();
        auto f = std::dynamic_pointer_cast<TextField>(form.tableView()->viewWithTag(
            password ? form.tagForMobilePasswordTextField() : form.tagForMobileTextField()));
        EXPECT_TRUE(f);
        return *f;
    }
    // Types number and password into the messenger form and presses login.
    void vellLogin(Login& s, const std::string& account, const std::string& password = "secret") {
        s.vellLoginView()->account().clear();
        s.vellLoginView()->password().clear();
        s.vellLoginView()->tableView()->reloadData();
        t::runUntilIdle();
        typeInto(vellField(s, VellOstrelVellLoginView::kAccountFieldTag), account);
        typeInto(vellField(s, VellOstrelVellLoginView::kPasswordFieldTag), password);
        s.vellLoginView()->resignFirstResponder();
        t::runUntilIdle();
        t::tap(*s.vellLoginView()->loginButton());
        t::runUntilIdle();
    }
    void mobileLogin(Login& s, const std::string& code, const std::string& number, const std::string& password) {
        auto& form = *s.mobileLoginView();
        form.areaCode() = code;
        form.mobileString().clear();
        form.passwordString().clear();
        form.tableView()->reloadData();
        t::runUntilIdle();
        typeInto(mobileField(s, false), number);
        typeInto(mobileField(s, true), password);
        form.resignFirstResponder();
        t::advance(1);
        t::tap(*form.tableFooterView()->loginButton());
        t::runUntilIdle();
    }
    size_t loginPackets() {
        size_t n = 0;
        for (const auto& r : rig.server.http().requests()) n += r.path.find("ostrellogin") != std::string::npos;
        return n;
    }
};

TEST_F(LoginScreenTest, TheModeComesFromTheDefaultsUnlessSetBeforeLoading) {
    struct Case {
        std::optional<bool> hasLoggedIn, lastMobile;
        std::optional<int> override;
        int mode;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, 0},
        {true, false, std::nullopt, 1},
        {true, true, std::nullopt, 2},
        {false, true, std::nullopt, 0},
        {true, true, 1, 1},
        {false, false, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case mode " << c.mode);
        pf::UserDefaults::standard().remove("hasShowNewMobileAccountSystem");
        pf::UserDefaults::standard().remove("isLastLoginTypeMobile");
        if (c.hasLoggedIn) setDefaults(*c.hasLoggedIn, *c.lastMobile);
        auto screen = open(c.override);
        EXPECT_EQ(screen->logintAccountType(), c.mode);
        EXPECT_EQ(screen->title(), text("nsLoginViewControllerTitle"));
        auto& vell = *screen->vellLoginView();
        EXPECT_EQ(vell.tableView()->numberOfRowsInSection(0), c.mode == 0 ? 1 : 0);
        EXPECT_EQ(vell.tableFooterView()->frame().height(), c.mode == 0 ? 86 : 60);
        EXPECT_FALSE(vell.loginButton()->isEnabled());
        EXPECT_TRUE(vell.tableFooterView()->moreAboutMobileAccountButton()->isHidden());
        if (c.mode == 0) {
            EXPECT_FALSE(screen->mobileLoginView());
            EXPECT_FALSE(screen->navigationItem()->rightBarButtonItem());
            EXPECT_TRUE(t::findViewByText("或，直接用Vell号同步:", window.get()));
            EXPECT_TRUE(t::findViewByText(text("nsAdviseMobileAccount"), window.get()));
        } else {
            ASSERT_TRUE(screen->mobileLoginView());
            EXPECT_EQ(vell.isHidden(), c.mode == 2);
            EXPECT_EQ(screen->mobileLoginView()->isHidden(), c.mode == 1);
            EXPECT_TRUE(t::findViewByText(text(c.mode == 1 ? "nsSwitchToMobileAccountBarButton"
                                                           : "nsSwitchToVellAccountBarButton"),
                                          window.get()));
            EXPECT_FALSE(t::findViewByText("或，直接用Vell号同步:", window.get()));
        }
        // Too late once loaded.
        screen->setLogintAccountType(c.mode == 1 ? 2 : 1);
        EXPECT_EQ(screen->logintAccountType(), c.mode);
    }
}

TEST_F(LoginScreenTest, SwitchingFlipsTheFormsAndTwiceComesBack) {
    setDefaults(true, false);
    auto screen = open();
    auto bar = [&] { return t::findViewByText(text("nsSwitchToVellAccountBarButton"), window.get()) ? 2 : 1; };
    ASSERT_EQ(bar(), 1);
    screen->switchAccountTypeBarButtonPressed();
    t::runUntilIdle();
    EXPECT_TRUE(screen->vellLoginView()->isHidden());
    EXPECT_FALSE(screen->mobileLoginView()->isHidden());
    EXPECT_EQ(screen->switchTransition(), ViewAnimationTransition::FlipFromRight);
    auto flip = screen->view()->layer().animationForKey("transition");
    ASSERT_TRUE(flip);
    EXPECT_DOUBLE_EQ(flip->duration(), Login::kSwitchDuration);
    EXPECT_EQ(bar(), 2);
    t::advance(1);
    t::runUntilIdle();

    screen->switchAccountTypeBarButtonPressed();
    t::runUntilIdle();
    EXPECT_FALSE(screen->vellLoginView()->isHidden());
    EXPECT_TRUE(screen->mobileLoginView()->isHidden());
    EXPECT_EQ(screen->switchTransition(), ViewAnimationTransition::FlipFromLeft);
    EXPECT_EQ(bar(), 1);
    EXPECT_FALSE(vellField(*screen, VellOstrelVellLoginView::kAccountFieldTag).isFirstResponder());
    t::advance(1);
    t::runUntilIdle();
    // At the flip's end the messenger number is focused.
    EXPECT_TRUE(vellField(*screen, VellOstrelVellLoginView::kAccountFieldTag).isFirstResponder());
}

TEST_F(LoginScreenTest, MessengerNumbersAreCheckedBeforeAnyLogin) {
    setDefaults(true, false);
    rig.server.loginReply = LoginReply(18);
    auto screen = open();
    auto& form = *screen->vellLoginView();

    typeInto(vellField(*screen, VellOstrelVellLoginView::kAccountFieldTag), "123456789012");
    EXPECT_EQ(form.account(), "12345678901") << "a 12th digit goes at once";
    EXPECT_EQ(vellField(*screen, VellOstrelVellLoginView::kAccountFieldTag).text(), "12345678901");
    EXPECT_FALSE(form.loginButton()->isEnabled());
    typeInto(vellField(*screen, VellOstrelVellLoginView::kPasswordFieldTag), "abcdefghijklmnopq");
    EXPECT_EQ(form.password(), "abcdefghijklmnop");
    EXPECT_TRUE(form.loginButton()->isEnabled());

    // The number field's pad types no letters, so "12ab" arrives as "12".
    const struct {
        const char* account;
        bool valid;
        const char* kept;
    } cases[] = {{"9999", false, "9999"}, {"12ab", false, "12"}, {"12345678901", true, ""}, {"10000", true, ""}};
    for (const auto& [account, valid, kept] : cases) {
        SCOPED_TRACE(account);
        const size_t before = loginPackets();
        vellLogin(*screen, account);
        if (!valid) {
            EXPECT_EQ(takeAlert(), text("nsLoginVellAccountWrongLength"));
            EXPECT_FALSE(screen->loginWaitingView()->isShowing());
            EXPECT_EQ(loginPackets(), before);
            EXPECT_EQ(form.account(), kept) << "what was typed stays";
            continue;
        }
        // A failed login tells why and leaves the screen for another try.
        ASSERT_TRUE(waitFor("LoginFailed 18"));
        EXPECT_FALSE(screen->loginWaitingView()->isShowing());
        EXPECT_EQ(takeAlert(), "帐号密码有误,再试下吧");
        EXPECT_EQ(top(), screen);
        EXPECT_EQ(loginPackets(), before + 1);
    }
    EXPECT_TRUE(Login::isValidVellAccount("999999999999"));
    EXPECT_FALSE(Login::isValidVellAccount("1000000000000"));
    EXPECT_FALSE(Login::isValidVellAccount(""));
}

TEST_F(LoginScreenTest, AStoredMobileAccountPrefilledInTheMessengerFormIsRefused) {
    setDefaults(true, false);
    VellOstrelUtil::sharedInstance().loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
        "+8613800000000", "secret", std::nullopt, std::nullopt, true, "+86");
    ASSERT_TRUE(waitFor("LoginSuccess"));
    setDefaults(true, false);
    auto screen = open(1);
    EXPECT_EQ(screen->vellLoginView()->account(), "+8613800000000");
    typeInto(vellField(*screen, VellOstrelVellLoginView::kPasswordFieldTag), "secret");
    screen->vellLoginView()->resignFirstResponder();
    t::runUntilIdle();
    t::tap(*screen->vellLoginView()->loginButton());
    EXPECT_EQ(takeAlert(), text("nsLoginVellAccountWrongLength"));
}

TEST_F(LoginScreenTest, MobileNumbersAndPasswordsFollowTheRules) {
    setDefaults(true, true);
    rig.account.setResult("mobileLogin", 18);
    auto screen = open();
    ASSERT_FALSE(screen->mobileLoginView()->isHidden());
    struct Case {
        const char* code;
        const char* number;
        const char* password;
        const char* alert;  // nullptr: logs in
    } cases[] = {
        {"+86", "1380013800", "12345", "nsMobilePasswordLengthWrong"},  // the password first
        {"+86", "1380013800", "123456", "你输入的手机号码位数有误！"},
        {"+1", "55", "123456", nullptr},
        {"+852", "12345678", "123456", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        mobileLogin(*screen, c.code, c.number, c.password);
        if (c.alert) {
            const std::string expected = std::string(c.alert).starts_with("ns") ? text(c.alert) : c.alert;
            EXPECT_EQ(takeAlert(), expected);
            EXPECT_FALSE(screen->loginWaitingView()->isShowing());
            continue;
        }
        ASSERT_TRUE(waitFor("LoginFailed 18"));
        EXPECT_EQ(takeAlert(), "帐号密码有误,再试下吧");
        EXPECT_EQ(rig.account.calls().back().function, "mobileLogin");
        EXPECT_EQ(rig.account.calls().back().client.mobile, std::string(c.code) + c.number);
    }
    // A 17th password character goes at once.
    mobileField(*screen, true).setText("");
    typeInto(mobileField(*screen, true), "abcdefghijklmnopq");
    EXPECT_EQ(screen->mobileLoginView()->passwordString(), "abcdefghijklmnop");

    // Eleven digits under +86 log in; no sync-password query follows, the screen pops.
    rig.account.setResult("mobileLogin", 0);
    mobileLogin(*screen, "+86", "13800000000", "123456");
    ASSERT_TRUE(waitFor("LoginSuccess"));
    EXPECT_EQ(top(), settings);
    EXPECT_EQ(log.count("OstrelPasswordQuerySuccess 20001") + log.count("OstrelPasswordQuerySuccess 20005"), 0u);
    for (const auto& call : rig.account.calls()) EXPECT_NE(call.function, "queryOstrelPwd");
    EXPECT_FALSE(screen->loginWaitingView()->isShowing());
}

TEST_F(LoginScreenTest, TheSyncPasswordQueryDecidesWhereTheScreenGoes) {
    setDefaults(true, false);
    struct Case {
        std::string reply;     // the login's answer
        int queryResult;       // -1: the query's connection drops
        bool passwordScreen;   // else back to the settings screen
    } cases[] = {
        {LoginReply(0, "sid-42", "wap-42"), 103, true},
        {LoginReply(1003, "sid-42", "wap-42"), 103, true},
        {LoginReply(0, "sid-42", "wap-42"), 0, false},
        {LoginReply(0, "sid-42", "wap-42"), -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queryResult);
        rig.server.loginReply = c.reply;
        rig.account.setDrop("queryOstrelPwd", c.queryResult < 0);
        if (c.queryResult >= 0) rig.account.setResult("queryOstrelPwd", c.queryResult);
        auto screen = open();
        vellLogin(*screen, "10001");
        ASSERT_TRUE(waitFor(c.queryResult < 0 ? "OstrelPasswordQueryFailed 1"
                            : c.queryResult == 103 ? "OstrelPasswordQuerySuccess 20005"
                                                   : "OstrelPasswordQuerySuccess 20001"));
        settle();
        EXPECT_FALSE(screen->loginWaitingView()->isShowing());
        const auto& stack = nav->viewControllers();
        EXPECT_EQ(std::count(stack.begin(), stack.end(), screen), 0) << "the screen left the stack";
        if (c.passwordScreen) {
            EXPECT_TRUE(std::dynamic_pointer_cast<VellOstrelPasswordSettingViewController>(top()));
            EXPECT_EQ(stack.size(), 3u);
        } else {
            EXPECT_EQ(top(), settings);
        }
        // A late close request changes nothing once it is gone.
        screen->receievedLoginOstrelPasswordHasSetQueryFailedNotification({});
        settle();
        EXPECT_EQ(nav->viewControllers().size(), stack.size());
    }
}

TEST_F(LoginScreenTest, ASuccessPutsTheAccountIntoTheOwnCardWhenOneIsCached) {
    setDefaults(true, false);
    rig.account.setResult("queryOstrelPwd", 0);
    // No cached card: nothing is written or sent.
    auto screen = open();
    vellLogin(*screen, "10001");
    ASSERT_TRUE(waitFor("OstrelPasswordQuerySuccess 20001"));
    EXPECT_TRUE(contacts->uploads.empty());

    contacts->card = std::make_shared<BusinessCardDTO>();
    contacts->card->setValueForType({"99999", "88888"}, 3);
    screen = open();
    vellLogin(*screen, "10002");
    ASSERT_TRUE(waitFor("OstrelPasswordQuerySuccess 20001"));
    ASSERT_EQ(contacts->uploads.size(), 1u);
    EXPECT_EQ(*contacts->uploads[0]->getDataForType(3), (BusinessCardDTO::Values{"10002", "88888"}));

    // An empty field gets a one-element list; a mobile account is written with its code.
    contacts->card = std::make_shared<BusinessCardDTO>();
    setDefaults(true, true);
    screen = open();
    mobileLogin(*screen, "+86", "13900000000", "123456");
    ASSERT_TRUE(waitFor("LoginSuccess"));
    ASSERT_EQ(contacts->uploads.size(), 2u);
    EXPECT_EQ(*contacts->uploads[1]->getDataForType(3), (BusinessCardDTO::Values{"+8613900000000"}));
}

TEST_F(LoginScreenTest, TheVerifyCodeGoesWithOneLoginAndItsPictureComesLater) {
    testsupport::HttpTestServer pictures;
    const std::string png = pngOf(100, 30, pf::gfx::Color::redColor());
    pictures.http().Get("/code.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    pictures.start();
    setDefaults(true, false);
    rig.account.setResult("queryOstrelPwd", 0);
    auto screen = open();
    rig.server.loginReply = LoginReply(101, "", "", pictures.url("/code.png"));
    vellLogin(*screen, "10001");
    ASSERT_TRUE(waitFor("LoginNeedVerifyCode"));
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Login::kVerifyAlertTag);
    EXPECT_EQ(alert->message(), text("nsLoginVerifyCodeMessage"));
    EXPECT_FALSE(screen->loginWaitingView()->isShowing());
    auto field = std::dynamic_pointer_cast<TextField>(alert->viewWithTag(Login::kVerifyFieldTag));
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->isFirstResponder());
    auto picture = verifyPicture(*alert);
    ASSERT_TRUE(picture);
    // The alert is up before the picture: it fills in when it arrives.
    ASSERT_TRUE(ostreltest::RunUntil([&] { return picture->image() != nullptr; }));
    EXPECT_EQ(picture->image()->pixelWidth(), 100);
    t::runUntilIdle();
    const std::string path = testsupport::homePath() + "/login-verify-code.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    keep(path, "login-verify-code.png");
    const auto area = picture->convertRectToView(picture->bounds(), nullptr);
    EXPECT_GT(testsupport::pixelsNear(*Renderer::renderScreen(), area, 0xff0000), int(area.width() * area.height()));

    t::typeText("ab12");
    const size_t before = loginPackets();
    rig.server.loginReply = LoginReply(0, "sid-42", "wap-42");
    ASSERT_TRUE(t::answerAlert("确定"));
    EXPECT_EQ(screen->verifyCode(), "") << "emptied right after the login that carried it";
    ASSERT_TRUE(waitFor("OstrelPasswordQuerySuccess 20001"));
    EXPECT_EQ(loginPackets(), before + 1);
    EXPECT_EQ(top(), settings);
    pictures.stop();
}

TEST_F(LoginScreenTest, CancellingTheVerifyAlertStartsNothing) {
    setDefaults(true, false);
    auto screen = open();
    rig.server.loginReply = LoginReply(209, "", "", "ftp://127.0.0.1/code.png");
    vellLogin(*screen, "10001");
    ASSERT_TRUE(waitFor("LoginNeedVerifyCode"));
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    t::typeText("zz");
    const size_t before = loginPackets();
    ASSERT_TRUE(t::answerAlert("取消"));
    settle();
    EXPECT_EQ(loginPackets(), before);
    EXPECT_FALSE(screen->loginWaitingView()->isShowing());
    EXPECT_EQ(top(), screen);
    // The picture of a non-web address is never fetched: the area stays empty.
    ASSERT_TRUE(verifyPicture(*alert));
    EXPECT_FALSE(verifyPicture(*alert)->image());
}

TEST_F(LoginScreenTest, AQueryThatNeverAnswersEndsOnTheTimeout) {
    pf::Settings::set(VellOstrelLoginWaitingView::kTimeoutSetting, 20);
    setDefaults(true, false);
    rig.account.setDelay(3);
    auto screen = open();
    vellLogin(*screen, "10001");
    ASSERT_TRUE(waitFor("LoginSuccess"));
    ASSERT_TRUE(screen->loginWaitingView()->isShowing()) << "waiting for the query";
    t::advance(17);
    EXPECT_TRUE(screen->loginWaitingView()->isShowing());
    t::advance(3);
    settle();
    // As a failed query: the screen closes, the account stays logged in.
    EXPECT_FALSE(screen->loginWaitingView()->isShowing());
    EXPECT_EQ(top(), settings);
    EXPECT_TRUE(VellOstrelEngine::defaultOstrelEngine().isLogon());
    // The late answer finds the screen gone.
    ASSERT_TRUE(waitFor("OstrelPasswordQuerySuccess 20001"));
    EXPECT_EQ(top(), settings);
}

TEST_F(LoginScreenTest, ScreenshotsOfBothForms) {
    auto screen = open(0);
    typeInto(vellField(*screen, VellOstrelVellLoginView::kAccountFieldTag), "10001");
    screen->vellLoginView()->resignFirstResponder();
    settle();
    const std::string vell = testsupport::homePath() + "/login-messenger.png";
    ASSERT_TRUE(t::saveScreenshot(vell));
    keep(vell, "login-messenger.png");
    auto shot = Renderer::renderScreen();
    ASSERT_TRUE(shot);
    const auto button = screen->vellLoginView()->loginButton();
    const auto rect = button->convertRectToView(button->bounds(), nullptr);
    // The green login button, still disabled (no password yet).
    EXPECT_GT(testsupport::pixelsNear(*shot, rect, 0x3d9a3b), int(rect.width() * rect.height() / 3));

    setDefaults(true, true);
    auto mobile = open();
    typeInto(mobileField(*mobile, false), "13800000000");
    mobile->mobileLoginView()->resignFirstResponder();
    settle();
    const std::string path = testsupport::homePath() + "/login-mobile.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    keep(path, "login-mobile.png");
    shot = Renderer::renderScreen();
    ASSERT_TRUE(shot);
    const auto main = mobile->mobileLoginView()->tableFooterView()->loginButton();
    const auto mainRect = main->convertRectToView(main->bounds(), nullptr);
    EXPECT_GT(testsupport::pixelsNear(*shot, mainRect, 0x3d9a3b), int(mainRect.width() * mainRect.height() / 3));
    EXPECT_TRUE(t::findViewByText("中国(+86)", window.get()));
}

}  // namespace
