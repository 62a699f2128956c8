// The chat's card-exchange bar over the real store, messaging contacts and the fake server:
// what the store says on appearing, asking and its acknowledgement or time-out, the peer's
// request with both answers, the peer's answers, saving the card, and a screenshot of the bar.
#include <cstdlib>
#include <filesystem>

#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/ImProtocol/Plenn/CltMsgHead.h"
#include "Classes/Kernel/ImProtocol/Plenn/ExchangeCard.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCPushMsg.h"
#include "Classes/UI/UIMessage/PersonCardChangeView.h"
#include "Classes/UI/UIMessage/VellChatTitleView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Settings.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Renderer.h"
#include "tests/Classes/UI/UIMessage/ChatScreenFixture.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace chatscreen {
namespace {

// Opens chats over the real store and judges the exchange bar from outside: shownType() folds the
// bar's superview and the frames of bar and table into one number, while notices() and ownCards()
// read the chat's data. Stored messages are seeded with keep() before openWith(), because the bar
// is decided as the chat appears. Later changes come from a posted acknowledgement, a push built
// by pushExchange(), or time moved on with t::advance(). Tests that talk to the server call
// logIn() first and poll with waitFor(), since its traffic does not arrive at once.
constexpr const char* kAck = "CUnKownPersonControllerSendExchangeInfoNotification";
// The wording of a type 2 bar when the store decides it on appearing. After a time-out the same
// type carries a different sentence.
constexpr const char* kInvitation = "对方是你的临时好友，交换名片后可以将TA保存为通讯录联系人";

// The bar types as these tests meet them: 0 is the peer's pending request, 1 an own request being
// sent or waiting, 2 the invitation to exchange, 3 an own request that was acknowledged.
class CardExchangeTest : public ChatScreenTest {
protected:
    // Borrowed from the chat and fetched anew on each call. It can be null, which shownType() and
    // barText() allow for.
    PersonCardChangeView* bar() const { return chat->cardChangeView().get(); }
    // The bar's type when it is shown below the navigation bar, -1 when it is away.
    int shownType() const {
        // Three situations count as away: no bar yet, a bar taken out of its superview, and one
        // still attached but slid off y 0.
        if (!bar() || !bar()->superview() || bar()->frame().origin.y != 0) return -1;
        // -2 means the bar is in place but the table was not moved down by its height. No test
        // expects that value, so a half-finished layout fails every comparison.
        return chat->tableView()->frame().origin.y == PersonCardChangeView::kHeight ? bar()->type() : -2;
    }
    std::string barText() const { return bar() ? bar()->tipsLabel()->text() : ""; }
    static void keep(const std::string& peer, int64_t id, int type, int flag, double at, int playstate) {
        auto m = storetest::entity(peer, id, flag, 1, at, type, "");
        m->playstate = playstate;
        // A failed assert leaves only this helper, not the calling test, but the test is still
        // marked as failed.
        ASSERT_TRUE(ZrDataCenter::GetInstance().insertMessage(m));
    }
    // The peer's exchange message pushed by the server: 1 asks, 2 agrees, 3 refuses.
    void pushExchange(const std::string& peer, int exType, int64_t svrId) {
        PLENN::ExchangeCard card;
        card.exType = exType;
        // This name is what the title shows on its upper line once the peer has agreed.
        card.card.fields[0] = "Li";
        PLENN::CltMsgHead clt;
        clt.cltType = 1;
        // The message is built from the inside out: the card has to be encoded into clt.data
        // before clt is encoded into the payload, and the payload before the frame.
        card.encode(clt.data);
        PLENN::SCPushMsg msg;
        msg.head.msgType = 5;
        msg.head.svrId = svrId;
        msg.head.time = TimeUtils::GetCurUtcTime();
        // The server's form of a number has the country code in front, while store and chat use it
        // bare: 13700000007 travels as 8613700000007.
        msg.head.from.tel = std::string("86") + peer;
        msg.head.from.type = 1;
        clt.encode(msg.payload);
        auto frame = FakeMessagingServer::reply("CMD_SCPushMsg", msg);
        frame.encryptType = 2;
        server.push(frame);
    }
    static void tapButton(pf::ui::Button& b) {
        // Triggers the action without a touch, so it works whatever covers the button, then gives
        // the sheet or animation half a second.
        b.sendActionsForControlEvents(pf::ui::ControlEvent::TouchUpInside);
        t::advance(0.5);
    }
    std::vector<std::string> notices() const {
        std::vector<std::string> out;
        // Kept in the order of the chat's data, so comparing the whole vector checks number and
        // sequence together.
        for (const auto& m : chat->data())
            if (m->contentType == E::kTypeExchangeNotice) out.push_back(m->content);
        return out;
    }
    int ownCards() const {
        int n = 0;
        // Each matching message adds 1, as the condition is a bool.
        for (const auto& m : chat->data()) n += m->contentType == E::kTypePersonCard && m->flag == E::kFlagSent;
        return n;
    }
    // A running total since the server started recording, so a second answer in one test is
    // expected as 2.
    size_t exchangesSent() const { return server.received("CMD_CSSendMsg").size(); }
    static std::string alertText() {
        auto a = t::findViewOfClass<pf::ui::AlertView>();
        // An empty string means no alert is up, which lets a test assert its absence with the same
        // call.
        return a ? a->title() + "/" + a->message() : "";
    }
};

TEST_F(CardExchangeTest, OnAppearingTheStoreDecidesTheBar) {
    const double now = TimeUtils::GetCurUtcTime();
    // Checked for being empty before use, as the admin case below would otherwise open a chat with
    // no peer at all.
    const std::string admin = pf::Settings::string("AdminMobile");
    ASSERT_FALSE(admin.empty());
    // Each case fills the store, opens the chat and names the shownType() it expects. The ages
    // bracket a limit of one day on the own notice: at 3600 s it keeps the bar away, at 2 * 86400
    // s the invitation is back.
    struct Case {
        std::string peer;
        std::function<void(const std::string&)> stored;
        int type;
    } cases[] = {
        {"13700000001", [](const std::string&) {}, 2},
        // A pending request shows even for a contact.
        {kContact, [&](const std::string& p) { keep(p, 1, E::kTypeExchange, E::kFlagReceived, now - 60, 1); }, 0},
        {admin, [](const std::string&) {}, -1},
        {"13700000002", [&](const std::string& p) { keep(p, 2, E::kTypePersonCard, E::kFlagReceived, now - 60, 0); }, -1},
        {"13700000003", [&](const std::string& p) { keep(p, 3, E::kTypeExchangeNotice, E::kFlagSent, now - 3600, 6); }, -1},
        {"13700000004", [&](const std::string& p) { keep(p, 4, E::kTypeExchangeNotice, E::kFlagSent, now - 2 * 86400, 6); }, 2},
        {"13700000005",
         [&](const std::string& p) {
             // The old notice alone brings the invitation back, as the case before shows. The
             // peer's request with play state 2, added next, is what keeps the bar away here.
             keep(p, 5, E::kTypeExchangeNotice, E::kFlagSent, now - 2 * 86400, 6);
             keep(p, 6, E::kTypeExchange, E::kFlagReceived, now - 86400, 2);
         },
         -1},
    };
    for (const Case& c : cases) {
        c.stored(c.peer);
        openWith(c.peer);
        EXPECT_EQ(shownType(), c.type) << c.peer;
        if (c.type == 2) {
            EXPECT_EQ(barText(), kInvitation);
        } else if (c.type == 0) {
            EXPECT_EQ(barText(), "对方请求交换名片");
        } else {
            // With no bar, the table has to start at the very top again.
            EXPECT_EQ(chat->tableView()->frame().origin.y, 0) << c.peer;
        }
    }
    // Showing a shown bar only scrolls; hiding a hidden one changes nothing.
    openWith("13700000009");
    const auto shown = chat->tableView()->frame();
    chat->showChangeCardViewTypeWordsAnimate(true, 2, kInvitation, false);
    EXPECT_EQ(chat->tableView()->frame(), shown);
    // The last argument turns animation off, so the frame can be read straight after the call.
    chat->showChangeCardViewTypeWordsAnimate(false, 1, "正在等待对方确认...", false);
    const auto hidden = chat->tableView()->frame();
    // Hiding gives the table back exactly the height the bar had taken.
    EXPECT_EQ(hidden.size.height, shown.size.height + PersonCardChangeView::kHeight);
    chat->showChangeCardViewTypeWordsAnimate(false, 1, "正在等待对方确认...", false);
    EXPECT_EQ(chat->tableView()->frame(), hidden);
}

TEST_F(CardExchangeTest, AskingShowsTheSpinnerAndOnlyThisPeersAcknowledgementDeliversIt) {
    logIn();
    openWith(kStranger);
    ASSERT_EQ(shownType(), 2);
    tapButton(*bar()->changeBtn());
    auto sheet = t::findViewOfClass<pf::ui::ActionSheet>();
    ASSERT_TRUE(sheet);
    // The sheets for asking and for answering both have a button 交换, so the tag is what proves the
    // right one is up.
    EXPECT_EQ(sheet->tag(), VellChatViewController::kSheetExchangeAsk);
    EXPECT_EQ(sheet->title(), "确认和对方交换电话等名片资料吗?");
    ASSERT_TRUE(t::answerAlert("交换"));
    t::advance(0.5);
    EXPECT_EQ(shownType(), 1);
    EXPECT_EQ(barText(), "正在发送交换名片请求...");
    EXPECT_TRUE(bar()->activityView()->isAnimating());
    ASSERT_TRUE(waitFor([&] { return exchangesSent() == 1; }));
    ASSERT_TRUE(chat->timers().exchangeInfo);

    // An acknowledgement for another number must leave bar, timer and messages alone. The test
    // posts these itself, as it has not called acknowledgeSends().
    pf::NotificationCenter::defaultCenter().postNotification(kAck, pf::Value(std::string("13700000009")));
    EXPECT_EQ(shownType(), 1);
    EXPECT_TRUE(chat->timers().exchangeInfo->isValid());
    EXPECT_TRUE(notices().empty());

    pf::NotificationCenter::defaultCenter().postNotification(kAck, pf::Value(std::string(kStranger)));
    t::advance(0.5);
    EXPECT_EQ(shownType(), 3);
    EXPECT_EQ(barText(), "交换名片请求已发送");
    // The timer is dropped altogether and not just invalidated, so the time-out can no longer
    // fire.
    EXPECT_FALSE(chat->timers().exchangeInfo);
    const std::string nick = ZrContactManager::GetInstance().GetContactNickName(kStranger);
    EXPECT_EQ(notices(), (std::vector<std::string>{"请求与" + nick + "交换名片"}));
    EXPECT_EQ(ownCards(), 1);
    // Stored: reopening within a day shows nothing.
    EXPECT_TRUE(ZrDataCenter::GetInstance().hasReqexchangeInfoMessageFlag(kStranger, E::kFlagSent));
    openWith(kStranger);
    EXPECT_EQ(shownType(), -1);
}

TEST_F(CardExchangeTest, AnUnacknowledgedRequestTimesOutAndInvitesAgain) {
    logIn();
    openWith(kStranger);
    chat->askChangePersonCard();
    // No alert after 14.5 s and one after 15.5 s puts the time-out between the two.
    t::advance(14.5);
    EXPECT_EQ(alertText(), "");
    t::advance(1);
    EXPECT_EQ(alertText(), "交换名片超时/交换名片请求发送失败，请检查你的网络后重试");
    ASSERT_TRUE(t::answerAlert("确定"));
    EXPECT_EQ(shownType(), 2);
    EXPECT_EQ(barText(), "对方是你的临时好友，交换名片后可以保存联系人。");
}

TEST_F(CardExchangeTest, ThePeersRequestIsAcceptedOrRefused) {
    acknowledgeSends();
    logIn();
    openWith(kStranger);
    pushExchange(kStranger, 1, 801);
    ASSERT_TRUE(waitFor([&] { return shownType() == 0; }));
    EXPECT_EQ(barText(), "对方请求交换名片");
    // The peer's card follows its request into the table.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& m : chat->data())
            if (m->contentType == E::kTypePersonCard && m->flag == E::kFlagReceived) return true;
        return false;
    }));

    tapButton(*bar()->agreeBtn());
    auto sheet = t::findViewOfClass<pf::ui::ActionSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->tag(), VellChatViewController::kSheetExchangeAnswer);
    ASSERT_TRUE(t::answerAlert("交换"));
    // Read without letting time pass: the notice is there as soon as the sheet is answered, while
    // the own card follows within the next 0.2 s.
    EXPECT_EQ(notices(), (std::vector<std::string>{"接受交换名片请求"}));
    EXPECT_EQ(ownCards(), 0);
    t::advance(0.2);
    EXPECT_EQ(ownCards(), 1);
    t::advance(0.5);
    EXPECT_EQ(shownType(), -1);
    // Answering takes the bar out of the view tree, unlike the peer's agreement in the next test,
    // which only slides it away.
    EXPECT_FALSE(bar()->superview());
    EXPECT_FALSE(ZrDataCenter::GetInstance().GetExchangeMessageContent(std::string(kStranger)));
    ASSERT_TRUE(waitFor([&] { return exchangesSent() == 1; }));
    // The acknowledgement of an answer changes nothing.
    t::advance(0.5);
    EXPECT_EQ(ownCards(), 1);

    pushExchange(kStranger, 1, 802);
    ASSERT_TRUE(waitFor([&] { return shownType() == 0; }));
    // Refusing asks for no confirmation: the notice is there right after the tap, no further own
    // card is added, and the refusal is still sent to the server.
    tapButton(*bar()->notAgreeBtn());
    EXPECT_EQ(notices(), (std::vector<std::string>{"接受交换名片请求", "拒绝交换名片请求"}));
    t::advance(0.5);
    EXPECT_EQ(ownCards(), 1);
    EXPECT_EQ(shownType(), -1);
    ASSERT_TRUE(waitFor([&] { return exchangesSent() == 2; }));
}

TEST_F(CardExchangeTest, ThePeersAgreementHidesTheBarAndARefusalDismissesIt) {
    logIn();
    openWith(kStranger);
    chat->askChangePersonCard();
    t::advance(0.5);
    pushExchange(kStranger, 2, 803);
    // The table's frame is awaited and not the superview, because an agreement leaves the bar
    // attached.
    ASSERT_TRUE(waitFor([&] { return chat->tableView()->frame().origin.y == 0; }));
    EXPECT_EQ(bar()->type(), 1);
    EXPECT_EQ(barText(), "正在等待对方确认...");
    EXPECT_TRUE(bar()->superview());  // slid away, kept
    EXPECT_FALSE(chat->timers().exchangeInfo);
    EXPECT_TRUE(chat->titleView()->isTwoLayer());
    EXPECT_EQ(chat->titleView()->upLabel()->text(), "Li");
    EXPECT_EQ(chat->titleView()->downLabel()->text(), kStranger);

    openWith("13700000007");
    chat->askChangePersonCard();
    t::advance(0.5);
    pushExchange("13700000007", 3, 804);
    ASSERT_TRUE(waitFor([&] { return !bar()->superview(); }));
    EXPECT_FALSE(chat->timers().exchangeInfo);
    // 16 s is past the time-out, so a timer still running after the refusal would have raised its
    // alert by now.
    t::advance(16);
    EXPECT_EQ(alertText(), "");
}

TEST_F(CardExchangeTest, SavingThePeersCardMarksItSavedAndEndsAllButARequestBar) {
    const double now = TimeUtils::GetCurUtcTime();
    keep(kStranger, 11, E::kTypePersonCard, E::kFlagReceived, now - 60, 0);
    keep("13700000008", 12, E::kTypeExchange, E::kFlagReceived, now - 60, 1);
    for (const std::string& peer : {std::string(kStranger), std::string("13700000008")}) {
        openWith(peer);
        // A stored card from the peer keeps the bar away on opening, so a type 3 bar is put up by
        // hand to have something for the save to end.
        if (peer == kStranger) chat->showChangeCardViewTypeWordsAnimate(true, 3, "交换名片请求已发送", false);
        const int before = shownType();
        chat->didPersonCardClick(storetest::entity(peer, 11, E::kFlagReceived, 1, now - 60, E::kTypePersonCard, ""));
        // The sheet is dismissed and the step after saving is called directly, which keeps the
        // address book out of the test.
        ASSERT_TRUE(t::answerAlert("取消"));
        chat->doAfterSaveExchangeInfoToAddressBook();
        t::advance(0.5);
        EXPECT_EQ(chat->exchangeEntity()->state, 48);
        if (before == 0) {
            EXPECT_EQ(shownType(), 0);  // the peer's request stays
        } else {
            EXPECT_EQ(shownType(), -1);
            // Read back from the store to show that the new state was written there and not only
            // set on the entity in memory.
            for (const auto& m : ZrDataCenter::GetInstance().getMessagesWithMobilePageIsGroup(peer, 1, false))
                if (m->contentType == E::kTypePersonCard) {
                    EXPECT_EQ(m->state, 48);
                }
        }
    }
}

TEST_F(CardExchangeTest, AChatWithThePeersRequestScreenshot) {
    store(3, kStranger);
    keep(kStranger, 20, E::kTypeExchange, E::kFlagReceived, kStart + 600, 1);
    openWith(kStranger);
    t::advance(0.5);
    ASSERT_EQ(shownType(), 0);
    t::runUntilIdle();
    const std::string path = testsupport::homePath() + "/chat-card-exchange.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/chat-card-exchange.png",
                                   std::filesystem::copy_options::overwrite_existing);
    auto shot = pf::ui::Renderer::renderScreen();
    ASSERT_TRUE(shot);
    // A null target view converts to window coordinates: the bar sits at y 0 in its parent but at
    // 64 on the screen, below the navigation bar.
    const auto frame = bar()->convertRectToView(bar()->bounds(), nullptr);
    EXPECT_EQ(frame, (pf::gfx::Rect{0, 64, 320, 49}));
    // The bar's blue strip, its two buttons on the right and the text on the left.
    EXPECT_GT(testsupport::pixelsNear(*shot, {2, frame.minY() + 2, 6, 40}, 0x4A90C0), 40);
    const auto agree = bar()->agreeBtn()->convertRectToView(bar()->agreeBtn()->bounds(), nullptr);
    // The button is centred in the bar: 8 points above it, 33 high and 8 below make 49, so its top
    // is at 64 + 8 = 72.
    EXPECT_EQ(agree, (pf::gfx::Rect{230, 72, 60, 33}));
    // The inset leaves 48 by 25 points, which keeps the button's edges out of the count.
    EXPECT_GT(testsupport::pixelsNear(*shot, agree.insetBy(6, 4), 0xEEF1F4), 300);
    EXPECT_TRUE(t::findViewByText("对方请求交换名片"));
    EXPECT_TRUE(t::findViewByText("交换"));
    EXPECT_TRUE(t::findViewByText("拒绝"));
}

}  // namespace
}  // namespace chatscreen
