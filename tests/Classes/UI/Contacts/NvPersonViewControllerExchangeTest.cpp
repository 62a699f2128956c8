// Exchanging cards with a stranger on the detail screen: the request with its overlay, local
// notices and time-out, acknowledgements of our own and of other peers, repeated requests, the
// peer's answer and the footer's start from the message store.
#include <gtest/gtest.h>

#include "Classes/UI/Contacts/NvContactController.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/UI/Contacts/ContactScreensFixture.h"
#include "tests/support/MessagingFakes.h"

using namespace pf::ui;
namespace t = pf::ui::testing;
using testsupport::MessagingFakes;

namespace {

// The spelling is part of the name: posting has to use the very string that the screen observes.
constexpr const char* kAck = "CUnKownPersonControllerSendExchangeInfoNotification";

// The application's tab bar, for the screens that return to the contacts tab.
class TabDelegate : public NvApplicationDelegate {
public:
    explicit TabDelegate(std::shared_ptr<Window> window) : window_(std::move(window)) {}
    std::shared_ptr<Window> window() const override { return window_; }
    std::shared_ptr<NvTabViewController> tab() const override { return tab_; }
    void setWindowKeyAndVisible() override { window_->makeKeyAndVisible(); }
    void showVuziDuziViewControllerExpressRecord(const std::string&,
                                                 const std::shared_ptr<VellABExpressRecord>&) override {}
    std::shared_ptr<Window> window_;
    std::shared_ptr<NvTabViewController> tab_ = std::make_shared<NvTabViewController>();
};

// Adds a fake protocol engine and a listener for message notifications, so a test can check what
// was sent, stored and announced.
class ExchangeTest : public PersonMessagingTest {
protected:
    void SetUp() override {
        PersonMessagingTest::SetUp();
        // Installed after the base set-up and before a screen exists, so the first request already
        // lands in its sent list.
        engine = testsupport::MessagingFakes::installProtocolEngine();
        listener = std::make_shared<pf::Object>();
        auto& nc = pf::NotificationCenter::defaultCenter();
        for (const char* name : {"kMessageList_NewMessage", "kChatView_NewMessage"})
            nc.addObserver(listener, name, nullptr, [this](const pf::Notification& n) {
                auto m = n.object.object<ZrMessageEntity>();
                // Stores "name:contentType". A notification whose object is not a message is noted
                // with 0 instead of being dropped.
                posted.push_back(n.name + ":" + std::to_string(m ? m->contentType : 0));
            });
    }

    // The card exchanges the contact manager sent: peer and exchange type.
    std::vector<std::pair<std::string, int>> exchanges() const {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& s : engine->sent)
            if (s.command == "CMD_CSSendMsg" && s.arg["bReq"].isNumber())
                out.emplace_back(s.arg["entity"]["mobile"].toString(), int(s.arg["bReq"].toInt()));
        return out;
    }
    std::shared_ptr<testsupport::FakeProtocolEngine> engine;

    std::shared_ptr<NvPersonViewController> showStranger(const std::string& number = kPeer) {
        return showAsRoot(stranger(number));
    }
    // Goes the user's way: tap the footer button, then confirm in the sheet. The time-out runs
    // from the confirmation, and the clock is not advanced here.
    void request(NvPersonViewController& person) {
        t::tap(*person.footerView()->exchangeButton());
        t::runUntilIdle();
        auto sheet = t::findViewOfClass<ActionSheet>();
        ASSERT_TRUE(sheet);
        // The tag tells this sheet from the one for saving, which the same footer button opens in
        // its other state.
        EXPECT_EQ(sheet->tag(), NvPersonViewController::kSheetExchange);
        ASSERT_TRUE(t::answerAlert("交换"));
        t::runUntilIdle();
    }
    // Builds a message as if received from the peer. In the tests below type 119 with playstate 2
    // means accepted and 3 means refused.
    static std::shared_ptr<ZrMessageEntity> answer(const std::string& peer, int type, int playstate) {
        auto m = std::make_shared<ZrMessageEntity>();
        m->mobile = peer;
        m->contentType = type;
        m->playstate = playstate;
        m->flag = ZrMessageEntity::kFlagReceived;
        return m;
    }
    // Pending work is run after posting, so effects of the notification that are queued have
    // happened when it returns.
    static void post(const char* name, pf::Value object) {
        pf::NotificationCenter::defaultCenter().postNotification(name, std::move(object));
        t::runUntilIdle();
    }
    // Texts of the alerts now in the view tree. A count above one would show that an alert was
    // raised twice.
    static std::vector<std::string> alertMessages() {
        std::vector<std::string> out;
        for (auto& v : t::allViews())
            if (auto a = std::dynamic_pointer_cast<AlertView>(v)) out.push_back(a->message());
        return out;
    }
    // Shown and not fading out.
    static bool overlayUp() {
        // The overlay is a shared object and may stay in its window while it fades, so the window
        // alone does not tell whether it is up.
        auto& overlay = SMSCircularProgressView::sharedInstance();
        return overlay.window() && overlay.alpha() > 0;
    }

    std::shared_ptr<pf::Object> listener;
    // Notifications in the order they arrived, each as name and content type.
    std::vector<std::string> posted;
};

}  // namespace

TEST_F(ExchangeTest, RequestShowsOverlayStoresNoticesAndTimesOut) {
    auto person = showStranger();
    EXPECT_EQ(person->footerView()->exchangeButton()->titleForState(ControlState::Normal), "交换名片");
    request(*person);
    ASSERT_EQ(exchanges().size(), 1u);
    EXPECT_EQ(exchanges()[0], (std::pair<std::string, int>{kPeer, 0}));
    EXPECT_TRUE(overlayUp());
    EXPECT_EQ(SMSCircularProgressView::sharedInstance().labelView()->text(), "正在发送交换名片请求...");

    // One request stores two local messages: a visible notice of type 121 and an empty one of type
    // 122.
    ASSERT_EQ(store->inserted.size(), 2u);
    const auto& notice = *store->inserted[0];
    EXPECT_EQ(notice.content, "请求与小王交换名片");
    EXPECT_EQ(notice.contentType, 121);
    EXPECT_EQ(notice.mobile, kPeer);
    EXPECT_EQ(notice.state, 255);
    EXPECT_EQ(notice.flag, 111);
    EXPECT_EQ(notice.playstate, 6);
    EXPECT_GT(notice.svrid, 0);
    const auto& card = *store->inserted[1];
    EXPECT_EQ(card.content, "");
    EXPECT_EQ(card.contentType, 122);
    EXPECT_EQ(card.flag, 111);
    // The notice goes to the message list and to the chat, the empty card message just to the
    // chat.
    EXPECT_EQ(posted, (std::vector<std::string>{"kMessageList_NewMessage:121", "kChatView_NewMessage:121",
                                                "kChatView_NewMessage:122"}));

    // 14.9 seconds is just short of the 15-second limit. The next step reaches 15.1, so the
    // time-out is pinned between the two.
    t::advance(14.9);
    EXPECT_TRUE(alertMessages().empty());
    EXPECT_TRUE(overlayUp());
    t::advance(0.2);
    EXPECT_EQ(alertMessages(), (std::vector<std::string>{"名片交换请求发送失败,请检查你的网络"}));
    EXPECT_FALSE(overlayUp());
    // The timer is dropped once it has fired, so a null timer means that no request is waiting.
    EXPECT_FALSE(person->exchangeTimeoutTimer());
    // The footer keeps its state, so the request may be sent again.
    EXPECT_EQ(person->footerView()->exchangeButton()->tag(), NvPersonViewController::kExchangeCards);
}

TEST_F(ExchangeTest, AcknowledgementOfAnotherPeerLeavesOurTimeOutRunning) {
    auto person = showStranger();
    request(*person);
    // The acknowledgement carries a peer's number, and this one differs from the number on the
    // screen. Taking it would stop the wait for an answer that never came.
    post(kAck, pf::Value("13800000000"));
    ASSERT_TRUE(person->exchangeTimeoutTimer());
    EXPECT_TRUE(person->exchangeTimeoutTimer()->isValid());
    EXPECT_TRUE(overlayUp());
    EXPECT_EQ(person->footerView()->statusLabel()->text(), "");
    t::advance(15.1);
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(alertMessages(), (std::vector<std::string>{"名片交换请求发送失败,请检查你的网络"}));
    // Closes the alert so that the empty list expected at the end is not spoiled by this one.
    ASSERT_TRUE(t::answerAlert("确定"));

    request(*person);
    // The matching number ends the wait: timer and overlay go, and the footer says that the
    // request was sent.
    post(kAck, pf::Value(kPeer));
    EXPECT_FALSE(person->exchangeTimeoutTimer());
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(person->footerView()->statusLabel()->text(), "已发起交换名片请求，请耐心等待对方确认");
    // Well past the 15 seconds, so a timer that was dropped but still running would show its alert
    // here.
    t::advance(20);
    EXPECT_TRUE(alertMessages().empty());
}

TEST_F(ExchangeTest, RepeatedRequestRestartsTheWaitWithOneTimer) {
    auto person = showStranger();
    request(*person);
    // Holding on to the old timer lets the test ask it whether it was invalidated after the screen
    // has replaced it.
    auto first = person->exchangeTimeoutTimer();
    t::advance(10);
    // Sent at 10 seconds, so the new limit falls at 25. The steps below reach 16, past the first
    // limit of 15, and then 25.1.
    request(*person);
    EXPECT_FALSE(first->isValid());
    EXPECT_NE(person->exchangeTimeoutTimer(), first);
    EXPECT_EQ(exchanges().size(), 2u);
    t::advance(6);  // the first request's time-out has passed
    EXPECT_TRUE(overlayUp());
    EXPECT_TRUE(alertMessages().empty());
    t::advance(9.1);
    EXPECT_EQ(alertMessages().size(), 1u);
    // A leftover second timer would add another alert in this time.
    t::advance(30);
    EXPECT_EQ(alertMessages().size(), 1u);
}

TEST_F(ExchangeTest, PeerAnswersChangeTheFooterAndOtherMessagesAreIgnored) {
    auto person = showStranger();
    auto button = person->footerView()->exchangeButton();
    const struct {
        const char* peer;
        int type, playstate;
    } ignored[] = {{"13800000000", 119, 2}, {kPeer, 122, 2}, {kPeer, 119, 1}, {kPeer, 119, 4}};
    for (auto& c : ignored) {
        post("kChatView_NewMessage", pf::Value(answer(c.peer, c.type, c.playstate)));
        EXPECT_EQ(button->tag(), NvPersonViewController::kExchangeCards);
        EXPECT_EQ(button->titleForState(ControlState::Normal), "交换名片");
        EXPECT_TRUE(person->models().empty());
    }
    // The notification's object may be of another type, so the screen has to check it before use.
    post("kChatView_NewMessage", pf::Value("not a message"));

    // Refused: a new tap offers the exchange again.
    post("kChatView_NewMessage", pf::Value(answer(kPeer, 119, 3)));
    EXPECT_EQ(button->titleForState(ControlState::Normal), "与TA交换名片");
    // The title changes but the tag does not. The tag decides what a tap does, so the button still
    // sends a request.
    EXPECT_EQ(button->tag(), NvPersonViewController::kExchangeCards);
    EXPECT_EQ(person->footerView()->statusLabel()->text(), "对方拒绝了你的交换名片请求。");
    EXPECT_FALSE(person->footerView()->tipsLabel()->isHidden());

    // Accepted while the request still waits: the wait ends with its overlay.
    request(*person);
    post("kChatView_NewMessage", pf::Value(answer(kPeer, 119, 2)));
    EXPECT_FALSE(person->exchangeTimeoutTimer());
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(button->tag(), NvPersonViewController::kSaveReceivedCard);
    EXPECT_EQ(button->titleForState(ControlState::Normal), "保存名片");
    EXPECT_EQ(person->footerView()->statusLabel()->text(), "对方同意了你的交换请求，赶快保存TA的资料吧。");
    EXPECT_TRUE(person->footerView()->tipsLabel()->isHidden());
    // Before the answer the models were empty. Accepting adds one section with one row, the peer's
    // number.
    ASSERT_EQ(person->models().size(), 1u);
    ASSERT_EQ(person->models()[0].size(), 1u);
    EXPECT_EQ(person->models()[0][0]->label, "电话");
    EXPECT_EQ(person->models()[0][0]->value, kPeer);
    t::runUntilIdle();
    EXPECT_TRUE(t::findViewByText(kPeer));
    // The request's limit passes without an alert, since the acceptance cancelled its timer.
    t::advance(20);
    EXPECT_TRUE(alertMessages().empty());

    // The save button now offers the two ways of saving.
    t::tap(*button);
    t::runUntilIdle();
    auto sheet = t::findViewOfClass<ActionSheet>();
    ASSERT_TRUE(sheet);
    // The same button now opens the sheet for saving, as its new tag asks for.
    EXPECT_EQ(sheet->tag(), NvPersonViewController::kSheetSaveStranger);
    EXPECT_TRUE(t::findViewByText("保存为新联系人"));
    EXPECT_TRUE(t::findViewByText("保存到现有联系人"));
}

// Runs through the four combinations of a card received and a request sent. A received card
// decides the button; the sent flag picks the status text.
TEST_F(ExchangeTest, FooterStartsFromTheMessageStore) {
    const struct {
        bool received, sent;
        int tag;
        const char* title;
        const char* status;
        bool tipsHidden;
    } cases[] = {
        {false, false, 20001, "交换名片", "", false},
        {false, true, 20001, "交换名片", "已发起交换名片请求，请耐心等待对方确认", false},
        {true, true, 20002, "保存名片", "对方同意了你的交换请求，赶快保存TA的资料吧。", true},
        {true, false, 20002, "保存名片", "TA请求与你交换名片，赶快保存TA的资料吧", false},
    };
    for (auto& c : cases) {
        // The store is filled before the screen is made, because the footer takes its first state
        // from it.
        store->receivedCards = c.received ? std::vector<std::string>{kPeer} : std::vector<std::string>{};
        store->sentRequests = c.sent ? std::vector<std::string>{kPeer} : std::vector<std::string>{};
        auto person = showStranger();
        SCOPED_TRACE(::testing::Message() << c.received << c.sent);
        auto footer = person->footerView();
        EXPECT_EQ(footer->exchangeButton()->tag(), c.tag);
        EXPECT_EQ(footer->exchangeButton()->titleForState(ControlState::Normal), c.title);
        EXPECT_EQ(footer->statusLabel()->text(), c.status);
        EXPECT_EQ(footer->tipsLabel()->isHidden(), c.tipsHidden);
        // A received card adds the section with the number; a request alone adds nothing.
        EXPECT_EQ(person->models().size(), c.received ? 1u : 0u);
    }
}

// Two guards are covered, first the missing number and then the account. The checks at the end
// span both, so neither attempt may send, store or show the overlay.
TEST_F(ExchangeTest, NothingIsSentWithoutANumberOrAUsableAccount) {
    auto person = showStranger("");
    // Called directly, which skips the button and its sheet, so the guard inside the method is
    // what gets tested.
    person->exchangePersonInformation();
    t::runUntilIdle();
    EXPECT_EQ(alertMessages(), (std::vector<std::string>{"该联系人帐号非法"}));
    ASSERT_TRUE(t::answerAlert("确定"));

    // From a home-screen shortcut the screen leaves by dismissal.
    store->canUse = false;
    auto root = std::make_shared<NvCommonController>();
    window->setRootViewController(root);
    t::runUntilIdle();
    auto shortcut = stranger();
    shortcut->setIsLaunchFromDesktopShortcuts(true);
    // The shortcut case needs a modal presentation, since the screen leaves by dismissal and not
    // by a pop.
    root->presentModalViewControllerAnimated(NvNavigationController::withRootViewController(shortcut), false);
    t::runUntilIdle();
    shortcut->exchangePersonInformation();
    t::advance(1);
    EXPECT_FALSE(root->modalViewController());
    // The flag is cleared on leaving, so a later use of the same screen is not taken for a
    // shortcut launch.
    EXPECT_FALSE(shortcut->isLaunchFromDesktopShortcuts());
    EXPECT_TRUE(exchanges().empty());
    EXPECT_TRUE(store->inserted.empty());
    EXPECT_FALSE(overlayUp());
}

TEST_F(ExchangeTest, WithoutAUsableAccountTheScreenReturnsToTheContactsTab) {
    store->canUse = false;
    auto app = std::make_shared<TabDelegate>(window);
    // The tab controller is set up before it becomes the window's root and before its contacts
    // controller is asked for.
    app->tab_->init();
    // The screen reaches the tab bar through the shared application, so the delegate has to be in
    // place before the exchange is tried.
    Application::sharedApplication().setDelegate(app);
    window->setRootViewController(app->tab_);
    app->tab_->setActiveTab(1);
    t::runUntilIdle();
    auto contactsTab = app->tab_->contactViewController();
    auto tabNav = contactsTab->navigationController();
    ASSERT_TRUE(tabNav);
    auto person = stranger();
    // Pushed onto the contacts tab's own stack, so returning means that this stack shows its
    // contacts controller again.
    tabNav->pushViewControllerAnimated(person, false);
    t::runUntilIdle();
    ASSERT_EQ(tabNav->topViewController(), person);
    person->exchangePersonInformation();
    t::runUntilIdle();
    EXPECT_EQ(tabNav->topViewController(), contactsTab);
    EXPECT_TRUE(exchanges().empty());
    EXPECT_FALSE(overlayUp());
    // The application object outlives the test. Clearing the delegate keeps later tests from
    // reaching this test's window and tabs.
    Application::sharedApplication().setDelegate({});
}
