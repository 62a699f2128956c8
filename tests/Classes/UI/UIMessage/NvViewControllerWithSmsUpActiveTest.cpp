// The base screen's registration by an SMS sent up, over the real session and request engine
// (frames scripted by command), and its head-image banner: the texts in both wordings, the
// code and activation time-outs, the late answers the flow still takes, the number-change
// answers, and when the banner shows.
#include <gtest/gtest.h>

#include "Classes/Kernel/ImProtocol/Plenn/SCChangeMainAccountRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCCheckActiveCodeRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetTcpActiveCodeRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetTcpVerifyCodeRet.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/UI/Contacts/BusinessCardViewController.h"
#include "Classes/UI/Register/RegisterThirdViewController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvNotifyCompleteInfoView.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManager.h"
#include "Classes/UI/UIMessage/NvViewControllerWithSmsUpActive.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/MessageComposeViewController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/Kernel/Message/SessionFixture.h"

namespace {

namespace t = pf::ui::testing;
using namespace sessiontest;
using pf::ui::MessageComposeViewController;
using Screen = NvViewControllerWithSmsUpActive;

// The application's delegate as far as the wording needs it.
class Delegate : public NvApplicationDelegate {
public:
    std::shared_ptr<pf::ui::Window> window() const override { return nullptr; }
    std::shared_ptr<NvTabViewController> tab() const override { return nullptr; }
    void setWindowKeyAndVisible() override {}
    void showVuziDuziViewControllerExpressRecord(const std::string&, const std::shared_ptr<VellABExpressRecord>&) override {}
    // The one answer that matters here: it switches the wording between registering and verifying.
    // The other methods do nothing or return null.
    bool isChangePhoneNumberState() const override { return changing; }
    bool changing = false;
};

// The own card as the test sets it.
struct OwnCard : Contacts {
    // Answers for the own number only. A null card, which is also the starting value, means that
    // the user has no card.
    Card GetContact(const std::string& number) override { return number == kOwnMobile ? card : nullptr; }
    Card card;
};

// Puts the screen under test on a navigation stack, over a session whose server answers are
// scripted. Tests start the session themselves, because its activation state differs from case to
// case.
class SmsUpTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        MessageComposeViewController::setCanSendText(true);
        // The contacts and the delegate are in place before the screen is built and shown, so its
        // first look at either already finds the test's objects.
        pf::Singletons::install<ZrContactManager>(own);
        app = std::make_shared<Delegate>();
        pf::ui::Application::sharedApplication().setDelegate(app);
        window = t::makeScreen();
        screen = std::make_shared<Screen>();
        nav = NvNavigationController::withRootViewController(std::make_shared<NvCommonController>());
        window->setRootViewController(nav);
        t::runUntilIdle();
        // Pushed over a plain root, so the screen appears as it would in use and can push the name
        // step or be popped again. The half second lets the appearance finish.
        nav->pushViewControllerAnimated(screen, false);
        t::advance(0.5);
    }
    void TearDown() override {
        // The progress view is a single shared object that outlives the test, so one still running
        // would show up in the next.
        SMSCircularProgressView::sharedInstance().dismissViewAnimate(false);
        pf::ui::Application::sharedApplication().setDelegate({});
    }

    static std::shared_ptr<pf::ui::AlertView> alert() { return t::findViewOfClass<pf::ui::AlertView>(); }
    // Null when nothing is presented or when the modal is something else, so it also serves to
    // check that no composer opened.
    std::shared_ptr<MessageComposeViewController> composer() const {
        return std::dynamic_pointer_cast<MessageComposeViewController>(nav->modalViewController());
    }
    // Confirms the SMS-up and lets the code answer come back.
    void confirmAndGetCode(const std::string& code, const std::string& accessNum) {
        PLENN::SCGetTcpActiveCodeRet ret;
        ret.activeCode = code;
        ret.accessNum = accessNum;
        // Scripted before the click, because confirming the alert sends the request and the answer
        // has to be ready. Running until idle delivers it without moving the clock, so no time-out
        // comes nearer.
        answer("CMD_CSGetTcpActiveCode", PLENN::CMD_SCGetTcpActiveCodeRet, ret);
        screen->upSMSActiveButtonClick();
        ASSERT_TRUE(alert());
        ASSERT_TRUE(t::answerAlert("确定"));
        t::runUntilIdle();
    }
    void sendComposed() {
        auto c = composer();
        ASSERT_TRUE(c);
        // Reports the SMS as sent through the manager's callback, so no message has to leave. The
        // second that follows lets the composer close.
        UIOSCallManager::sharedManager().messageComposeViewControllerDidFinishWithResult(*c, pf::ui::MessageComposeResult::Sent);
        t::advance(1);
    }
    // A successful activation: result 0, and a card id holding the own number, which the name step
    // then shows.
    static PLENN::SCCheckActiveCodeRet activation() {
        PLENN::SCCheckActiveCodeRet ret;
        ret.retcode = 0;
        ret.pwd = "0123456789abcdef";
        ret.card.id = wireId(0x200000007, kOwnMobile);
        ret.replyKind = 0;
        return ret;
    }
    std::shared_ptr<RegisterThirdViewController> nameStep() const {
        return std::dynamic_pointer_cast<RegisterThirdViewController>(nav->topViewController());
    }

    std::shared_ptr<OwnCard> own = std::make_shared<OwnCard>();
    std::shared_ptr<Delegate> app;
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<NvNavigationController> nav;
    std::shared_ptr<Screen> screen;
};

TEST_F(SmsUpTest, TextsFollowTheNumberChangeStateExceptTheVerifyCodeBody) {
    struct Case {
        bool changing;
        const char* confirm;
        const char* smsBody;
    };
    for (const Case& c : {Case{false, "短信注册需要发送一条普通短信", "请直接点击发送键进行短信注册，注册申请码4711"},
                          Case{true, "短信验证需要发送一条普通短信", "请直接点击发送键进行短信验证，验证申请码4711"}}) {
        SCOPED_TRACE(c.changing);
        startSession(0);
        // Set before the button is clicked, since the texts depend on the state at that time. For
        // the same code 4711 the body speaks of 注册 in one round and 验证 in the other.
        app->changing = c.changing;
        confirmAndGetCode("4711", "1065800");
        auto a = alert();
        EXPECT_FALSE(a) << "the confirmation is gone";
        auto shown = composer();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->recipients(), (std::vector<std::string>{"1065800"}));
        EXPECT_EQ(shown->body(), c.smsBody);
        EXPECT_FALSE(screen->smsControllerWillAnimatedDisappear(shown.get()));
        // The composer has to go before the button is clicked again, or the next alert would come
        // up while it is still presented.
        t::dismiss(*shown);
        t::runUntilIdle();
        // The confirmation text was the worded one.
        screen->upSMSActiveButtonClick();
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->tag(), Screen::kTagSMSUpConfirm);
        EXPECT_EQ(alert()->message(), c.confirm);
        EXPECT_EQ(alert()->title(), "提示");
        ASSERT_TRUE(t::answerAlert("取消"));
        t::runUntilIdle();
    }
    // The TCP verify code keeps "注册" in the number-change state.
    startSession(1);
    app->changing = true;
    PLENN::SCGetTcpVerifyCodeRet verify;
    verify.verifyCode = "99";
    verify.accessNo = "+861065800";
    answer("CMD_CSGetTcpVerifyCode", PLENN::CMD_SCGetTcpVerifyCodeRet, verify);
    screen->reqTcpVerifyCode();
    t::runUntilIdle();
    ASSERT_TRUE(composer());
    EXPECT_EQ(composer()->recipients(), (std::vector<std::string>{"+861065800"}));
    EXPECT_EQ(composer()->body(), "请直接点击发送键进行短信注册，注册申请码99");
}

TEST_F(SmsUpTest, TheSentSmsWaitsForTheActivationWhichPushesTheNameStep) {
    startSession(0);
    // The session accepts a pushed activation only while its window is open. It is closed here, so
    // the change seen below must come from this flow.
    ASSERT_TRUE(session->upRegisterExpired());
    confirmAndGetCode("4711", "1065800");
    EXPECT_TRUE(screen->isSMSUpActive());
    // Opening the composer opened the session's window for a pushed activation.
    EXPECT_FALSE(session->upRegisterExpired());
    sendComposed();
    auto& progress = SMSCircularProgressView::sharedInstance();
    EXPECT_TRUE(progress.isStarted());
    EXPECT_EQ(progress.labelString(), std::optional<std::string>("正在注册..."));

    // A frame the client did not ask for: the server pushes it once the SMS has arrived. It
    // reaches the screen through the session, whose state turns to 1.
    push(PLENN::CMD_SCCheckActiveCodeRet, activation());
    t::advance(1);
    EXPECT_EQ(session->activeState(), 1);
    auto name = nameStep();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->mobileString(), kOwnMobile);
    EXPECT_TRUE(name->navigationItem()->hidesBackButton());
    EXPECT_FALSE(progress.isStarted());
}

TEST_F(SmsUpTest, TheActivationTimeOutAlertsLeftAlignedClosesTheWindowAndALateActivationStillCounts) {
    startSession(0);
    confirmAndGetCode("4711", "1065800");
    sendComposed();
    // One second past the limit, counted on the test's clock after the SMS was reported as sent.
    t::advance(Screen::kActivateTimeout + 1);
    auto a = alert();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->title(), "提示");
    // Only part of the message is compared. The alignment is read from the alert's label, as it is
    // set there.
    EXPECT_NE(a->message().find("短信注册超时"), std::string::npos);
    EXPECT_EQ(a->messageLabel()->textAlignment(), pf::gfx::TextAlignment::Left);
    // Two separate things: the session's window is closed, so a pushed frame would be dropped, but
    // the screen still listens. The notification is therefore posted directly.
    EXPECT_TRUE(session->upRegisterExpired());
    ASSERT_TRUE(t::answerAlert("确定"));
    // The session drops a push now, but an activation the screen hears of still leads on.
    pf::NotificationCenter::defaultCenter().postNotification("kLongActivateSucc");
    t::advance(1);
    ASSERT_TRUE(nameStep());
}

TEST_F(SmsUpTest, WithoutACodeInTimeTheScreenAlertsAndALateCodeStillOpensTheComposer) {
    startSession(0);
    // No answer is scripted for the code request, so the wait for it can only run out.
    screen->upSMSActiveButtonClick();
    ASSERT_TRUE(t::answerAlert("确定"));
    t::runUntilIdle();
    EXPECT_TRUE(SMSCircularProgressView::sharedInstance().isStarted());
    t::advance(Screen::kCodeTimeout + 1);
    auto a = alert();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->message(), "获取信息失败，请检查网络设置后重试");
    // The flow is marked as over, so an activation is now ignored. This differs from the time-out
    // after a sent SMS, where a late activation still leads to the name step.
    EXPECT_FALSE(screen->isSMSUpActive());
    ASSERT_TRUE(t::answerAlert("确定"));
    // The activation is no longer awaited...
    pf::NotificationCenter::defaultCenter().postNotification("kLongActivateSucc");
    t::runUntilIdle();
    EXPECT_FALSE(nameStep());
    // ...but the code still opens the composer.
    pf::NotificationCenter::defaultCenter().postNotification(
        "kLongActivateCode", pf::Value(pf::Dict{{"activeCode", "12"}, {"accessNum", "10658"}}));
    t::runUntilIdle();
    EXPECT_TRUE(composer());
}

TEST_F(SmsUpTest, OnlyAPlainServiceNumberGetsAComposer) {
    startSession(0);
    // The cases mark the edges of the rule: digits with an optional leading plus, at least 3 and
    // at most 20 of them. "106" and the 20-digit number open the composer, while "12" and the one
    // with 21 digits do not. A semicolon, a space or a plus alone is refused as well.
    const struct {
        const char* number;
        bool opens;
    } cases[] = {{"106", true},       {"+8610658000", true}, {"12345678901234567890", true}, {"12", false},
                 {"123456789012345678901", false}, {"10658;rm", false},   {"+", false},  {"", false},
                 {"1065 8", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // The number is to be tested without going through the confirmation and the request, so
        // the handler is registered by hand in each round.
        pf::NotificationCenter::defaultCenter().addObserver(screen, &Screen::reciveLongActiveCode, "kLongActivateCode");
        pf::NotificationCenter::defaultCenter().postNotification(
            "kLongActivateCode", pf::Value(pf::Dict{{"activeCode", "12"}, {"accessNum", c.number}}));
        t::runUntilIdle();
        EXPECT_EQ(composer() != nullptr, c.opens);
        // Closed here, because a composer left open would make the next refused number look
        // accepted.
        if (auto shown = composer()) t::dismiss(*shown);
        t::runUntilIdle();
    }
}

TEST_F(SmsUpTest, NumberChangeAnswers) {
    startSession(1);
    screen->reqTcpVerifyCode();
    // An error object shows nothing.
    const pf::Error error("test", 1);
    // The value false alone would mean a refusal. With an error object beside it no alert may
    // appear.
    screen->changeAccountRetWithError(pf::Value(false), &error);
    EXPECT_FALSE(alert());

    struct Case {
        bool smsUp;
        const char* message;
    };
    for (const Case& c : {Case{true, "验证失败，可能是由于你手机欠费等原因引起"}, Case{false, "你输入的注册码有误，请重新输入!"}}) {
        // The same refusal is worded by how the number was verified: with an SMS sent up the user
        // typed no code, so the text cannot blame a wrong one.
        screen->setIsSMSUpChangePhoneNumber(c.smsUp);
        PLENN::SCChangeMainAccountRet refused;
        refused.result = 1;
        push(PLENN::CMD_SCChangeMainAccountRet, refused);
        auto a = alert();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->tag(), Screen::kTagChangeRefused);
        EXPECT_EQ(a->title(), "验证失败");
        EXPECT_EQ(a->message(), c.message);
        ASSERT_TRUE(t::answerAlert("确定"));
    }
    // A true answer dismisses the modal presentation the screen is part of.
    auto host = std::make_shared<NvCommonController>();
    window->setRootViewController(host);
    t::runUntilIdle();
    // The whole navigation stack is moved from the window into a modal presentation, because an
    // accepted change closes the presentation and does not merely pop the screen.
    host->presentModalViewControllerAnimated(nav, false);
    t::advance(1);
    ASSERT_EQ(host->modalViewController(), nav);
    PLENN::SCChangeMainAccountRet accepted;
    accepted.result = 0;
    accepted.account = wireId(0x200000007, "13700137000");
    push(PLENN::CMD_SCChangeMainAccountRet, accepted);
    t::advance(1);
    EXPECT_FALSE(host->modalViewController());
    EXPECT_FALSE(alert());
}

// ---- head-image banner ----

class BannerTest : public SmsUpTest {
protected:
    // The address is optional so that a missing one and an empty one can be told apart. The
    // picture is 4 by 4 at 24 bits: 12 bytes a row, 48 in all.
    static std::shared_ptr<BusinessCardDTO> card(int32_t facetime, std::optional<std::string> url, bool picture) {
        auto c = std::make_shared<BusinessCardDTO>();
        c->facetime = facetime;
        c->facedownurl = std::move(url);
        if (picture) c->avatarImage = pf::gfx::Image::imageWithBitmapBytes(std::vector<uint8_t>(4 * 4 * 3, 200), 4, 4, 24, 12, 0);
        return c;
    }
    std::shared_ptr<NvNotifyCompleteInfoView> banner() const { return screen->notifyView(); }
    // Judged by position, not by a flag: shown means that the banner's top stands exactly its own
    // height above the view's lower edge. A banner still sliding counts as not shown, so tests
    // advance the clock first.
    bool bannerShown() const {
        return banner() && banner()->frame().origin.y == screen->view()->frame().height() - Screen::kBannerHeight;
    }
};

TEST_F(BannerTest, ShowsOnlyToAnActivatedUserWhoseCardHasNoHeadImage) {
    struct Case {
        const char* what;
        int active;
        std::shared_ptr<BusinessCardDTO> card;
        bool shown;
    };
    // A head image counts as present with a picture or with a time and a non-empty address.
    // Without a card or an activation the banner stays away, though the last case's card would
    // otherwise call for it.
    const Case cases[] = {
        {"time without address or picture", 1, card(3, std::nullopt, false), true},
        {"time and an empty address", 1, card(3, std::string(), false), true},
        {"time and address", 1, card(3, std::string("http://h/x"), false), false},
        {"a picture", 1, card(0, std::nullopt, true), false},
        {"no card", 1, nullptr, false},
        {"not activated", 0, card(3, std::nullopt, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startSession(c.active);
        own->card = c.card;
        screen->checkShowCompleteHeadImageTip();
        t::advance(1);
        EXPECT_EQ(bannerShown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(banner()->frame(), (pf::gfx::Rect{0, screen->view()->frame().height() - 36, 320, 36}));
        }
        // Put away without animation, so the next case does not start with this one's banner.
        screen->showCompleteHeadImageAnimate(false, false);
    }
}

TEST_F(BannerTest, AppearsWithTheScreenSlidesAwayForAHeadImageOpensTheEditorAndHidesOnAKeyError) {
    startSession(1);
    own->card = card(3, std::nullopt, false);
    // Showing the screen checks the card only with this set, so it comes before the pop and push
    // that make it appear again.
    screen->setIsCheckCompleteHeadImage(true);
    nav->popViewControllerAnimated(false);
    nav->pushViewControllerAnimated(screen, false);
    t::advance(1);
    ASSERT_TRUE(bannerShown());

    // The card got its picture: slid away at the next check.
    own->card = card(0, std::nullopt, true);
    screen->checkShowCompleteHeadImageTip();
    t::advance(1);
    // Slid out, the banner still exists. Its top is at the view's lower edge, just out of sight.
    EXPECT_EQ(banner()->frame().origin.y, screen->view()->frame().height());

    // A key error hides it at once; the screen's other observers stay.
    own->card = card(3, std::nullopt, false);
    screen->checkShowCompleteHeadImageTip();
    t::advance(1);
    ASSERT_TRUE(bannerShown());
    pf::NotificationCenter::defaultCenter().postNotification("kMessageList_KeyError");
    // No time is advanced in between, so the banner must be gone at once and not slide.
    EXPECT_FALSE(bannerShown());

    // A tap opens the card editor for the head image.
    screen->checkShowCompleteHeadImageTip();
    t::advance(1);
    ASSERT_TRUE(bannerShown());
    t::tap(*banner());
    t::advance(1);
    auto editor = std::dynamic_pointer_cast<BusinessCardViewController>(nav->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_FALSE(bannerShown());
}

}  // namespace
