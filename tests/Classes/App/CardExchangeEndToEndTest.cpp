// Card exchange between two phones through the relay: the application itself, started on a
// home made for the relay, opens "交换名片" from its tools tab; the peer is a chat_driver child
// process that shakes (its nearby search) before us. We shake, find the peer, flick our card
// to him; he receives it, his receipt sends his card back, and it arrives on our receive
// screen and in the exchange history. A search the server never answers ends, after the
// request engine's time-out on the manual clock, in the screen's failure text.
#include <gtest/gtest.h>

#include <chrono>

#include "Classes/App/BrevixAppDelegate.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrDBObject.h"
#include "Classes/UI/Contacts/NvBumpBasketView.h"
#include "Classes/UI/Contacts/NvBumpController.h"
#include "Classes/UI/Contacts/NvBumpRecvController.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/Accelerometer.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/App/RelayPeerFixture.h"
#include "tests/support/RelayAccountServices.h"

namespace {

namespace t = pf::ui::testing;
using testsupport::ChatInstance;

// Under the manual clock the start-up's own timers (its delayed steps, login retries) move on
// by a twentieth of a second each turn of the wait, `clockSeconds` in all at most, so the
// search's 30 s time-out stays far; the wait for the peer is bounded in real time alone, wide
// enough for a loaded machine.
bool waitUntil(const std::function<bool()>& condition, double clockSeconds = 20) {
    auto& loop = pf::RunLoop::main();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(testsupport::ChildProcess::kPatience);
    for (double moved = 0; std::chrono::steady_clock::now() < end;) {
        if (loop.runUntil(condition, 0.05)) return true;
        if (pf::Clock::isManual() && moved < clockSeconds) {
            loop.advance(0.05);
            moved += 0.05;
        }
    }
    return condition();
}

class CardExchangeEndToEndTest : public RelayPeerTest {
protected:
    void SetUp() override {
        RelayPeerTest::SetUp();
        if (HasFatalFailure()) return;
        pf::Settings::set("LocationLatitude", 31.2304);
        pf::Settings::set("LocationLongitude", 121.4737);
        pf::Settings::set("LocationAccuracy", 40.0);
        runPeer();
        ASSERT_GE(peerProcess->waitForLine([](const std::string& l) { return l == "login"; }), 0);
    }

    // The application started (not for the first time), logged in, its tools tab showing
    // the card-exchange screen located and waiting for a shake.
    void openExchange() {
        delegate = std::make_shared<BrevixAppDelegate>();
        auto& app = pf::ui::Application::sharedApplication();
        app.setDelegate(delegate);
        pf::UserDefaults::standard().set(BrevixAppDelegate::guideKey(), "userGuildUI");
        ASSERT_TRUE(app.launchWithOptions());
        ASSERT_TRUE(waitUntil([] { return ZrApplicationState::GetInstance().bLoginOK(); }));
        delegate->tab()->setSelectedIndex(2);
        t::runUntilIdle();
        auto tools = delegate->tab()->toolController();
        const auto row = tools->getIndexPathByTitle("交换名片");
        ASSERT_TRUE(row);
        ASSERT_TRUE(t::selectRow(*tools->tableView(), *row));
        ASSERT_TRUE(waitUntil([&] { return screen() && screen()->bumpState() == NvBumpController::kWaitBump; }));
    }
    std::shared_ptr<NvBumpController> screen() const {
        auto nav = std::dynamic_pointer_cast<pf::ui::NavigationController>(delegate->tab()->selectedViewController());
        return nav ? std::dynamic_pointer_cast<NvBumpController>(nav->topViewController()) : nullptr;
    }
    // One pass takes the sample in: the search is on its way, and its answer (posted from the
    // link's thread) waits for a later pass.
    void shake() {
        pf::ui::Accelerometer::sharedAccelerometer().deliverSample(3.5, 0, -1);
        pf::RunLoop::main().runOnce();
    }
    int peerSays(const std::string& line, size_t from = 0) {
        return peerProcess->waitForLine([&](const std::string& l) { return l == line; }, ChildProcess::kPatience, from);
    }
    std::string basketText() const { return screen()->receiveBasketView()->infoLabel()->text(); }

    testsupport::RelayAccountServices services{relay, [](const std::string&, const std::string&) {}};
    std::shared_ptr<BrevixAppDelegate> delegate;
};

TEST_F(CardExchangeEndToEndTest, ShakenPhonesFindEachOtherAndSwapCards) {
    // The peer shook first and found nobody; his search keeps him nearby for ours.
    peerProcess->send("shake");
    ASSERT_GE(peerSays("nearby 0"), 0);
    openExchange();
    shake();
    ASSERT_EQ(screen()->bumpState(), NvBumpController::kSearching);
    ASSERT_TRUE(waitUntil([&] { return screen()->bumpState() == NvBumpController::kCardsArrived; }));
    auto& basket = *screen()->receiveBasketView();
    ASSERT_TRUE(basket.currReceivedBusinessCard());
    EXPECT_EQ(basket.currReceivedBusinessCard()->mobile(), peer.mobile);
    EXPECT_EQ(basket.currReceivedBusinessCard()->nickname(), ChatInstance::ownNickname(peer.mobile));

    // The own card flicked up goes to him, and his comes back.
    auto& area = *screen()->moveScrollView();
    area.delegate()->scrollViewWillBeginDragging(area);
    area.setContentOffset({0, 90});
    area.delegate()->scrollViewDidEndDraggingWillDecelerate(area, false);
    ASSERT_EQ(screen()->bumpState(), NvBumpController::kSending);
    ASSERT_TRUE(waitUntil([&] { return screen()->bumpState() == NvBumpController::kSent; }));
    EXPECT_GE(peerSays("card " + own.mobile + " " + ChatInstance::ownNickname(own.mobile)), 0);
    ASSERT_TRUE(waitUntil([&] {
        auto recv = screen()->recvController();
        return recv && !recv->receiveCardArray().empty();
    }));
    const auto back = screen()->recvController()->receiveCardArray()[0];
    EXPECT_EQ(back->mobile(), peer.mobile);
    EXPECT_EQ(back->nickname(), ChatInstance::ownNickname(peer.mobile));
    EXPECT_TRUE(screen()->isDealingRecvedCards());
    EXPECT_EQ(ZrDBObject::changeHistoryDB()->getAllHistoryCount(), 1);
    EXPECT_EQ(relay.pushesKept(own.uin), 0u);
    EXPECT_EQ(relay.pushesKept(peer.uin), 0u);
}

TEST_F(CardExchangeEndToEndTest, ASearchNobodyAnswersEndsInTheTimeOutText) {
    pf::Clock::useManual();
    relay.messaging().answerWith("CMD_CSGetNearbyFriends",
                                 [](const testsupport::FakeMessagingServer::Received&) {
                                     return std::vector<testsupport::FakeMessagingServer::Frame>{};
                                 });
    openExchange();
    shake();
    ASSERT_EQ(screen()->bumpState(), NvBumpController::kSearching);
    // The link's sender writes on its timer: the wait moves the clock a little.
    const double asked = pf::Clock::monotonic();
    ASSERT_TRUE(waitUntil([&] { return !relay.messaging().received("CMD_CSGetNearbyFriends").empty(); }));
    pf::RunLoop::main().advance(asked + 29 - pf::Clock::monotonic());
    EXPECT_EQ(screen()->bumpState(), NvBumpController::kSearching);
    pf::RunLoop::main().advance(2);
    EXPECT_EQ(screen()->bumpState(), NvBumpController::kSearchFailed);
    EXPECT_EQ(basketText(), "网络超时，请稍候重试");
    EXPECT_FALSE(screen()->isBumping());
}

}  // namespace
