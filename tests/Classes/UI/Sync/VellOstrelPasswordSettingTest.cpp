// The sync-password screen over the real engine and the loopback account server, the
// waiting overlay on its own, and the verify picture's fetch with its limits.
#include "Classes/UI/Sync/VellOstrelPasswordSettingViewController.h"

#include "Classes/UI/Sync/VellOstrelLoginWaitingView.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Classes/UI/Sync/VellOstrelVerifyImageLoader.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Settings.h"
#include "Platform/Graphics/BitmapContext.h"
#include "Platform/UI/ImageView.h"
#include "tests/Classes/UI/Sync/SyncLoginScreenRig.h"
#include "tests/support/HttpTestServer.h"

using namespace pf::ui;
using namespace synctest;
using SyncPassword = VellOstrelPasswordSettingViewController;

namespace {

std::string text(const char* key) { return pf::Bundle::localizedString(key); }

// Each test starts with an account logged on and the password screen on the stack, since setting a
// password needs a live login.
class SyncPasswordTest : public SyncLoginScreenTest {
protected:
    // The base class goes first because the login below talks to the account server it provides.
    void SetUp() override {
        SyncLoginScreenTest::SetUp();
        // Logged on with a messenger account, as after the login screen.
        VellOstrelUtil::sharedInstance().loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
            "10001", "secret", std::nullopt, std::nullopt, false, std::nullopt);
        // A fatal failure in SetUp keeps the test body from running, so no test uses the screen
        // pointer while it is still null.
        ASSERT_TRUE(waitFor("LoginSuccess"));
        screen = std::make_shared<SyncPassword>();
        showOnStack(screen);
    }
    // Enters a pair and presses the button, but doesn't wait for the server. A caller that expects
    // an answer must follow this with waitFor.
    void enter(const std::string& password, const std::string& ensure) {
        // Both fields are emptied first, so the text of the previous case isn't extended.
        for (auto* f : {screen->passwordTextField().get(), screen->ensurePasswordTextField().get()}) f->setText("");
        typeInto(*screen->passwordTextField(), password);
        typeInto(*screen->ensurePasswordTextField(), ensure);
        screen->setPasswordButton()->sendActionsForControlEvents(ControlEvent::TouchUpInside);
        t::runUntilIdle();
    }
    // Counts over the whole test. Comparing two counts tells whether a single press sent
    // something.
    size_t sets() {
        size_t n = 0;
        for (const auto& c : rig.account.calls()) n += c.function == "setOstrelPwd";
        return n;
    }
    std::shared_ptr<SyncPassword> screen;
};

// The length must be 6 to 16 characters: 5 and 17 are refused, while 6 and 16 are sent. The two
// texts are compared after that, and a refusal sends nothing.
TEST_F(SyncPasswordTest, LengthsAndConfirmationAreCheckedFirst) {
    EXPECT_EQ(screen->title(), "设置通讯录密码");
    EXPECT_FALSE(screen->setPasswordButton()->isEnabled());
    EXPECT_TRUE(t::findViewByText("跳过", window.get()));
    // The server's 102 reaches the screen as 20004. The failing answer also keeps the screen open
    // for the next case.
    rig.account.setResult("setOstrelPwd", 102);
    struct Case {
        std::string password, ensure;
        const char* alert;  // nullptr: sent
    } cases[] = {
        {"12345", "12345", "nsMobilePasswordLengthWrong"},
        {std::string(17, 'a'), std::string(17, 'a'), "nsMobilePasswordLengthWrong"},
        {"123456", "123457", "nsMobilePasswordSettingNotEqualLength"},
        {"123456", "123456", nullptr},
        {std::string(16, 'b'), std::string(16, 'b'), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        // Taken inside the loop because earlier accepted cases have already added to the log.
        const size_t before = sets();
        enter(c.password, c.ensure);
        if (c.alert) {
            EXPECT_EQ(takeAlert(), text(c.alert));
            EXPECT_EQ(sets(), before);
            continue;
        }
        // Any answer but 20001 is a failure and leaves the screen.
        ASSERT_TRUE(waitFor("SetOstrelPasswordSuccess 20004"));
        EXPECT_FALSE(screen->loginWaitingView()->isShowing());
        EXPECT_EQ(takeAlert(), "未知错误,错误码:20004");
        EXPECT_EQ(top(), screen);
        // One press sends one request, no more.
        EXPECT_EQ(sets(), before + 1);
    }
    // A trailing blank takes every blank away.
    screen->passwordTextField()->setText("");
    // The blanks in the middle stay until the last one is typed; then all three go, which leaves
    // "abc".
    typeInto(*screen->passwordTextField(), "a b c ");
    EXPECT_EQ(screen->passwordTextField()->text(), "abc");
}

TEST_F(SyncPasswordTest, SetSkipAndFailures) {
    // A dropped connection ends in the Failed event. An answer with an error code ends in the
    // Success event with that code, so the screen has to tell the two apart.
    rig.account.setDrop("setOstrelPwd");
    enter("123456", "123456");
    ASSERT_TRUE(waitFor("SetOstrelPasswordFailed 1"));
    EXPECT_EQ(takeAlert(), "网络错误,请检查网络是否连通.");
    EXPECT_EQ(top(), screen);

    // With the connection restored, the same pair gives 20001. This is the one code that closes
    // the screen, and it does so without an alert.
    rig.account.setDrop("setOstrelPwd", false);
    enter("123456", "123456");
    ASSERT_TRUE(waitFor("SetOstrelPasswordSuccess 20001"));
    EXPECT_EQ(top(), settings);
    EXPECT_EQ(shownAlert(), nullptr);

    // The first screen has left the stack after its success, so skipping needs a new one.
    auto skipped = std::make_shared<SyncPassword>();
    nav->pushViewControllerAnimated(skipped, false);
    settle();
    t::tap(*t::findViewByText("跳过", window.get()));
    settle();
    EXPECT_EQ(top(), settings);
    // Skipping gives up the password and not the session: the engine stays logged on.
    EXPECT_TRUE(VellOstrelEngine::defaultOstrelEngine().isLogon());
}

// After the logout the engine turns the call down before anything is sent. The error therefore
// arrives while the screen is still starting its wait, and the overlay must be gone all the same.
// No waitFor is needed, as there is no answer to wait for.
TEST_F(SyncPasswordTest, ACallRefusedAtOnceEndsTheWaitWithAnError) {
    VellOstrelEngine::defaultOstrelEngine().logout();
    enter("123456", "123456");
    EXPECT_FALSE(screen->loginWaitingView()->isShowing()) << "no overlay left over the window";
    EXPECT_EQ(takeAlert(), "为确保帐号安全,请重新登录");
    EXPECT_EQ(sets(), 0u);
    EXPECT_EQ(top(), screen);
}

// The manual clock makes the time-out exact and spares the test any real waiting.
TEST(VellOstrelLoginWaitingView, CoversTheKeyWindowTakesTouchesAndEndsOnItsTimeout) {
    pf::Clock::useManual();
    auto window = t::makeScreen();
    auto below = Button::buttonWithType(ButtonType::Custom);
    below->setFrame({10, 100, 300, 44});
    int taps = 0;
    below->addTargetActionForControlEvents(pf::Action::bind(window, [&](Window&, const pf::Value&) { ++taps; }),
                                           ControlEvent::TouchUpInside);
    window->addSubview(below);
    auto overlay = VellOstrelLoginWaitingView::create({0, 0, 320, 480});
    int timeouts = 0;
    overlay->setTimeoutAction(pf::Action::bind(window, [&](Window&, const pf::Value&) { ++timeouts; }));
    overlay->dismiss();  // hidden: harmless
    EXPECT_EQ(overlay->alertLabel()->text(), "验证中...");
    overlay->show();
    // Showing twice must not add the overlay twice, which the count of 1 among the window's
    // subviews checks.
    overlay->show();
    EXPECT_EQ(overlay->superview().get(), window.get());
    EXPECT_EQ(std::count(window->subviews().begin(), window->subviews().end(), overlay), 1);
    EXPECT_EQ(overlay->frame(), window->bounds());
    // The box of 100 by 80 is centred in the window of 320 by 480: (320 - 100) / 2 = 110 and (480
    // - 80) / 2 = 200.
    EXPECT_EQ(overlay->alertView()->frame(), (pf::gfx::Rect{110, 200, 100, 80}));
    EXPECT_TRUE(overlay->indicatorView()->isAnimating());
    // The button lies under the overlay, so the touch ends there and the counter stays at 0.
    t::tap(*below);
    t::runUntilIdle();
    EXPECT_EQ(taps, 0) << "nothing below can be touched";
    overlay->setAlertText("设置中...");
    EXPECT_EQ(overlay->alertLabel()->text(), "设置中...");

    // The setting is changed while the overlay is up, and the next show() takes the new value. The
    // overlay is still there after 4.9 seconds and gone at 5.1.
    pf::Settings::set(VellOstrelLoginWaitingView::kTimeoutSetting, 5);
    overlay->show();  // a new request: the time-out starts again
    t::advance(4.9);
    EXPECT_TRUE(overlay->isShowing());
    t::advance(0.2);
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_EQ(timeouts, 1);
    // The time-out reports once per wait. Ten more seconds must not repeat it.
    t::advance(10);
    EXPECT_EQ(timeouts, 1);
    // A dismissed overlay never times out.
    overlay->show();
    // The dismissal has to cancel the running time-out, otherwise the ten seconds below would
    // raise the count to 2. The second dismissal finds nothing to do.
    overlay->dismiss();
    overlay->dismiss();
    t::advance(10);
    EXPECT_EQ(timeouts, 1);
    // The same tap now reaches the button, so the overlay left nothing behind that catches
    // touches.
    t::tap(*below);
    t::runUntilIdle();
    EXPECT_EQ(taps, 1);
}

std::string png(int w, int h) {
    auto bitmap = pf::gfx::BitmapContext::create(nullptr, w, h, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                                 pf::gfx::BitmapInfo::AlphaPremultipliedLast);
    bitmap->setFillColor(pf::gfx::Color::blueColor());
    bitmap->fillRect({0, 0, double(w), double(h)});
    const auto data = bitmap->makeImage()->pngData();
    // Copied by range and not as a C string, because PNG data contains zero bytes that would cut
    // it short.
    return std::string(data.begin(), data.end());
}

TEST(VellOstrelVerifyImageLoader, OnlyWebAddressesAndSmallPicturesThatDecode) {
    testsupport::HttpTestServer server;
    const std::string good = png(100, 30);
    // Bigger than the limit however it is counted: noise does not compress.
    std::string big(VellOstrelVerifyImageLoader::kMaxBytes + 4096, '\0');
    // The bytes are computed from the index, so they look scattered but are the same on every run.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char((i * 2654435761u) >> 13);
    // The handlers hold the pictures by reference, so both strings must live until the server is
    // stopped at the end.
    server.http().Get("/good.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(good, "image/png"); });
    server.http().Get("/big.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "image/png"); });
    server.http().Get("/bad.png", [](const httplib::Request&, httplib::Response& res) { res.set_content("not a picture", "image/png"); });
    // The body is the good picture, so a refusal here can come from the status alone.
    server.http().Get("/gone.png", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content(good, "image/png");
    });
    server.start();

    // These are refused before any loading starts: the call returns no loader. The first one names
    // the same picture as the good case, so it is the scheme that decides.
    for (const char* refused : {"ftp://127.0.0.1/good.png", "file:///etc/passwd", "", "javascript:x"}) {
        auto view = std::make_shared<ImageView>(pf::gfx::Rect{0, 0, 100, 30});
        EXPECT_FALSE(VellOstrelVerifyImageLoader::loadIntoImageView(refused, view)) << refused;
    }
    struct Case {
        const char* path;
        bool shown;
    } cases[] = {{"/good.png", true}, {"/big.png", false}, {"/bad.png", false}, {"/gone.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto view = std::make_shared<ImageView>(pf::gfx::Rect{0, 0, 100, 30});
        auto loader = VellOstrelVerifyImageLoader::loadIntoImageView(server.url(c.path), view);
        ASSERT_TRUE(loader);
        // The load finishes on the main run loop, so the loop has to be run here. The limit keeps
        // a load that hangs from blocking the test.
        EXPECT_TRUE(pf::RunLoop::main().runUntil([&] { return !loader->isLoading(); }, 20));
        // All four loads start and come to an end. A failed one leaves the view without a picture.
        EXPECT_EQ(view->image() != nullptr, c.shown);
    }
    server.stop();
}

}  // namespace
