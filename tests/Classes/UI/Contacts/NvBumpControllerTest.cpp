// The card-exchange screen: shakes, searches and their answers, locating, the flick that sends
// the own card, and the pushed cards it receives while it shows and while another screen covers it.
#include <cmath>

#include "Classes/Kernel/Message/ZrDBObject.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/Contacts/ChangeHistoryViewController.h"
#include "Classes/UI/Contacts/NvBumpBasketCardItemView.h"
#include "Platform/Location/LocationSimulator.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "LBSSDK/Classes/Utils/PordoLocationManager.h"
#include "Platform/UI/AnimationGroup.h"
#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationItem.h"
#include "tests/Classes/UI/Contacts/BumpFixture.h"

namespace {

using pf::ui::Accelerometer;

// Plays a timed list of samples and answers and compares the number of searches after each. It
// shows that a shake needs a strong sample, more than a second since the last strong one that
// counted or moved the window, and no search still waiting.
TEST_F(BumpTest, ShakesFollowTheFilterAndTheOneSecondWindow) {
    open();
    ASSERT_EQ(screen->bumpState(), NvBumpController::kWaitBump);
    EXPECT_EQ(Accelerometer::sharedAccelerometer().delegate().get(), static_cast<pf::ui::AccelerometerDelegate*>(screen.get()));
    // 0.04 s between samples is 25 samples a second.
    EXPECT_DOUBLE_EQ(Accelerometer::sharedAccelerometer().updateInterval(), 0.04);

    enum Step { Rest, Strong, Nobody };
    // The clock moves by after before the step is played, and searches is a running total, not the
    // number sent by that row.
    struct Row {
        double after;  // seconds since the previous row
        Step step;
        int searches;  // searches sent so far
        const char* why;
    };
    const Row rows[] = {
        {0, Rest, 0, "a phone at rest from a zero filter differs by 0.8 g: no shake"},
        {0.1, Strong, 1, "the first strong sample searches"},
        {0, Nobody, 1, "nobody found; the wait ends"},
        {0.5, Strong, 1, "0.5 s later: inside the window, and the window does not move"},
        {0.7, Strong, 2, "1.2 s after the accepted shake: counts"},
        {1.1, Strong, 2, "while the search waits: the window moves, nothing is sent"},
        {0, Nobody, 2, "the answer arrives"},
        {0.6, Strong, 2, "0.6 s after the ignored shake: still inside the moved window"},
        {0.5, Strong, 3, "1.1 s after it: searches again"},
    };
    // Only differences are compared, so vibrations from before the first row do not matter.
    int vibrated = vibrations(), searched = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // In total time the strong samples come at 0.1, 0.6, 1.3, 2.4, 3.0 and 3.5 s. The one at
        // 0.6 leaves the window at 0.1, so 1.3 is 1.2 s later and counts. The one at 2.4 meets a
        // waiting search but moves the window, so 3.0 is too early and 3.5 counts.
        pf::RunLoop::main().advance(row.after);
        if (row.step == Rest) sample(0, 0, -1);
        else if (row.step == Strong) strong();
        else answer("BUMP_EVNET_NEARBYFRIEND", 0, pf::Value(pf::Array()));
        EXPECT_EQ(searches(), row.searches);
        // Every search vibrates once, and nothing else does.
        EXPECT_EQ(vibrations() - vibrated, searches() - searched);
        vibrated = vibrations();
        searched = searches();
    }
    EXPECT_EQ(vibrations(), vibrated);
}

TEST_F(BumpTest, ASearchSendsThePositionInMillionthsCountsAndEmptiesTheBasket) {
    open();
    // The first search only serves to put two cards into the basket, so that the second has
    // something to clear.
    strong();
    nearby(2);
    ASSERT_EQ(screen->receiveBasketView()->itemViews().size(), 2u);
    // Past the one-second window. The answer has already ended the first wait, so this shake is
    // accepted.
    pf::RunLoop::main().advance(1.5);
    strong();
    ASSERT_EQ(searches(), 2);
    const pf::Value& arg = engine->sent.back().arg;
    // With a latitude of 39.9876549 the product is 39987654.9; rounding would give 39987655.
    EXPECT_EQ(arg["GPSlat"].toInt(), 39987654);    // truncated, not rounded
    EXPECT_EQ(arg["GPSlon"].toInt(), -116400000);  // truncated towards zero
    EXPECT_TRUE(arg["MyDto"].isDict() || !arg["MyDto"].isNull());
    // Both searches are counted, one report each.
    EXPECT_EQ(reports->count("EMID_PhoneBook_Bump_Exchangecard"), 2u);
    EXPECT_DOUBLE_EQ(reports->intervals.back(), 86400);
    // The old cards go when the search is sent, not when its answer arrives.
    EXPECT_TRUE(screen->receiveBasketView()->isBasketEmpty());
    EXPECT_TRUE(screen->receiveBasketView()->itemViews().empty());
    EXPECT_EQ(screen->bumpState(), NvBumpController::kSearching);
    EXPECT_EQ(screen->receiveBasketView()->infoLabel()->text(), "正在寻找身边的朋友，请稍候...");
    EXPECT_EQ(screen->receiveBasketView()->currState(), NvBumpBasketView::kStateProcessing);
}

// Plays answers one after another on the same screen, so each row starts from the state the row
// before left. State 4 is kSearchFailed, 7 is kCardsArrived.
TEST_F(BumpTest, EachAnswerHasItsStateAndEveryFailureTextShows) {
    open();
    struct Row {
        const char* event;
        int code;
        int cards;
        int state;
        const char* text;  // the basket's text, null: hidden
    };
    const Row rows[] = {
        {"BUMP_EVNET_NEARBYFRIEND", 0, 0, 4, "很遗憾，没有找到身边的朋友，不妨再试一次"},
        {"BUMP_EVNET_NEARBYFRIEND", 1, 0, 4, "网络超时，请稍候重试"},
        {"BUMP_EVNET_NEARBYFRIEND", 1, 0, 4, "网络超时，请稍候重试"},
        {"BUMP_EVNET_NEARBYFRIEND", 0, 3, 7, nullptr},
        {"BUMP_EVNET_NEARBYFRIEND", 0, 0, 4, "很遗憾，没有找到身边的朋友，不妨再试一次"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.event) + " " + std::to_string(row.code) + " " + std::to_string(row.cards));
        // Longer than the shake window, so each row's shake starts a new search.
        pf::RunLoop::main().advance(1.5);
        strong();
        // Setting the state the screen is already in is ignored, text included. Passing through
        // kSearching is what lets a second failure in a row show its text, as with the two
        // time-outs and with a time-out after an empty result.
        ASSERT_EQ(screen->bumpState(), NvBumpController::kSearching);  // each search passes state 3
        if (row.cards) nearby(row.cards);
        else answer(row.event, row.code, row.code ? pf::Value() : pf::Value(pf::Array()));
        // The wait has to end with failures as well as with cards, or the next shake would be
        // ignored.
        EXPECT_EQ(screen->bumpState(), row.state);
        EXPECT_FALSE(screen->isBumping());
        auto& label = *screen->receiveBasketView()->infoLabel();
        if (row.text) {
            EXPECT_FALSE(label.isHidden());
            EXPECT_EQ(label.text(), row.text);
        } else {
            EXPECT_TRUE(label.isHidden());
        }
    }
    // The same state again with another text changes nothing.
    screen->setBumpStateStr(NvBumpController::kSearchFailed, std::string("别的"));
    EXPECT_EQ(screen->receiveBasketView()->infoLabel()->text(), "很遗憾，没有找到身边的朋友，不妨再试一次");
    // A pushed card with an error code and an unknown event change nothing.
    answer("BUMP_EVNET_RECVCARD", 1);
    answer("BUMP_EVNET_OTHER", 0);
    // The receive screen is made only for a card that is accepted, so it must not exist yet.
    EXPECT_FALSE(screen->recvController());
    EXPECT_EQ(screen->bumpState(), NvBumpController::kSearchFailed);
}

// The first two rows have location switched off or denied and end in a lasting failure, state 5.
// The third has location allowed but no usable position, and waits in state 1.
TEST_F(BumpTest, WithoutLocationThereIsNoShakingAndWithoutAFixTheScreenWaits) {
    struct Row {
        const char* setting;
        pf::Value value;
        int state;
    };
    const Row rows[] = {{"LocationServicesEnabled", pf::Value(false), 5},
                        {"LocationAccessDenied", pf::Value(true), 5},
                        {"LocationAccuracy", pf::Value(-1.0), 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        // Clears what the row before set; otherwise a disabled service would carry over into the
        // next row.
        pf::Settings::clearOverrides();
        pf::Settings::set("LocationLatitude", 39.9876549);
        pf::Settings::set("LocationLongitude", -116.4000009);
        pf::Settings::set("LocationAccuracy", 50.0);
        // Comes after the defaults, because the last row replaces the accuracy of 50 set just
        // above.
        pf::Settings::set(row.setting, row.value);
        // The navigation stack and the fixture both hold the old screen, so both have to let go,
        // and its pending work has to run, before the next one opens. The first row has no screen
        // yet.
        if (screen) {
            nav->popViewControllerAnimated(false);
            screen.reset();
            pf::ui::testing::runUntilIdle();
            VellABAddressBook::cleanup();
        }
        open();
        pf::RunLoop::main().advance(5);  // past the time-out of 2 s
        EXPECT_EQ(screen->bumpState(), row.state);
        // Without a delegate the accelerometer has nobody to report to, which is why the strong
        // sample below sends nothing.
        EXPECT_FALSE(Accelerometer::sharedAccelerometer().delegate());
        strong();
        EXPECT_EQ(searches(), 0);
        if (row.state == 5) {
            EXPECT_EQ(screen->receiveBasketView()->infoLabel()->text(),
                      "交换名片需要使用定位服务功能\n请在设置->定位服务->Brevix中开启");
            EXPECT_EQ(screen->receiveBasketView()->currState(), NvBumpBasketView::kStateFailedForever);
        } else {
            EXPECT_EQ(screen->receiveBasketView()->infoLabel()->text(), "正在刷新你当前的位置信息，请稍候...");
            // The time-out does not stop the updates; the screen keeps listening, and that is how
            // a late position can still reach it.
            EXPECT_TRUE(screen->locationManager()->isUpdatingLocation());
            // A later fix ends the wait.
            pf::loc::LocationSimulator::instance().sendFix({39.9, 116.4, 30, pf::Clock::wallTime()});
            // Lets the work started by the new position run before the state is read.
            pf::ui::testing::runUntilIdle();
            EXPECT_EQ(screen->bumpState(), NvBumpController::kWaitBump);
            EXPECT_TRUE(Accelerometer::sharedAccelerometer().delegate());
        }
    }
}

// Being covered takes two forms here: a pushed screen takes the accelerometer away, while the
// receive screen leaves it connected but has its shakes ignored. Answers and pushed cards are
// handled in the first case too.
TEST_F(BumpTest, ShakesCountOnlyWhileTheScreenShowsAndAnswersArriveMeanwhile) {
    open();
    // The search is left unanswered on purpose, so that its answer can arrive while the screen is
    // covered.
    strong();
    ASSERT_TRUE(screen->isBumping());
    screen->onHistoryButtonClick();
    // The push has to be finished, animation included, before the screen counts as covered.
    pf::ui::testing::runUntilIdle();
    pf::ui::Layer::completeAllAnimations();
    ASSERT_TRUE(std::dynamic_pointer_cast<ChangeHistoryViewController>(nav->topViewController()));
    EXPECT_FALSE(Accelerometer::sharedAccelerometer().delegate());
    // A fix while covered does not bring shaking back.
    pf::loc::LocationSimulator::instance().sendConfiguredFix();
    pf::ui::testing::runUntilIdle();
    EXPECT_FALSE(Accelerometer::sharedAccelerometer().delegate());
    // The answer arrives while covered: the wait ends all the same.
    answer("BUMP_EVNET_NEARBYFRIEND", 1);
    // If the answer were dropped here, the screen would come back still waiting and ignore each
    // further shake.
    EXPECT_FALSE(screen->isBumping());
    // A card pushed now is stored and queued at once, and shown when the screen is back.
    answer("BUMP_EVNET_RECVCARD", 0, pf::Value(card("13700000001", "小李")));
    ASSERT_TRUE(screen->recvController());
    EXPECT_EQ(screen->recvController()->receiveCardArray().size(), 1u);
    // Queued but not on show: the flag turns true only when the screen is back on top.
    EXPECT_FALSE(screen->isDealingRecvedCards());
    EXPECT_EQ(ZrDBObject::changeHistoryDB()->getAllHistoryCount(), 1);
    // The search has ended and two seconds have passed, so neither the wait nor the window can be
    // what stops this shake.
    pf::RunLoop::main().advance(2);
    strong();
    EXPECT_EQ(searches(), 1);

    nav->popViewControllerAnimated(true);
    pf::ui::testing::advance(1);
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_TRUE(screen->isDealingRecvedCards());
    // The receive view lies in the navigation view, above the screen and not inside it.
    EXPECT_EQ(screen->recvController()->view()->superview(), nav->view());
    // Shaking is connected again even though the receive screen is on top, so the shake below is
    // delivered and has to be ignored because cards are being dealt with.
    EXPECT_TRUE(Accelerometer::sharedAccelerometer().delegate());
    // The receive screen covers it: no shake counts until its last card is gone.
    pf::RunLoop::main().advance(2);
    strong();
    EXPECT_EQ(searches(), 1);
    // The queue holds one card, so ignoring it empties the queue and closes the receive screen.
    pf::ui::testing::tap(*screen->recvController()->ignoreButton());
    pf::ui::Layer::completeAllAnimations();
    EXPECT_FALSE(screen->isDealingRecvedCards());
    EXPECT_DOUBLE_EQ(screen->view()->alpha(), 1);
    EXPECT_DOUBLE_EQ(screen->recvController()->view()->alpha(), 0);
    pf::RunLoop::main().advance(2);
    strong();
    EXPECT_EQ(searches(), 2);
}

TEST_F(BumpTest, AFlickSendsWhenFastOrFarEnoughAndTheCardComesBack) {
    open();
    EXPECT_DOUBLE_EQ(screen->maxDragCardDistance(), 127);
    // An empty basket: even a fast flick springs back.
    flick(40, 0.05);
    // The same 40 pt in 0.05 s sends in the second row below, so here only the empty basket holds
    // it back.
    EXPECT_EQ(sends(), 0);
    strong();
    nearby(3);
    ASSERT_EQ(screen->bumpState(), NvBumpController::kCardsArrived);

    struct Row {
        double distance, seconds;
        bool sends;
        const char* why;
    };
    const Row rows[] = {{60, 1.0, false, "a slow 60 pt: below 500 pt/s and below 63.5 pt"},
                        {40, 0.05, true, "40 pt in 0.05 s is 800 pt/s"},
                        {70, 1.0, true, "a slow 70 pt is past half of 127"}};
    // Counts the sends over all rows and also tells them apart: the first is answered with an
    // error, the second with success.
    int expected = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        flick(row.distance, row.seconds);
        expected += row.sends;
        ASSERT_EQ(sends(), expected);
        // A flick that did not send leaves no request, animation or answer to look at.
        if (!row.sends) continue;
        // One search can bring several cards, but a flick goes only to the card on the current
        // page, here the first.
        EXPECT_EQ(engine->sent.back().arg["ToMobiles"].asArray().size(), 1u);
        EXPECT_EQ(engine->sent.back().arg["ToMobiles"].asArray()[0].asString(), "13900000000");
        EXPECT_EQ(screen->bumpState(), NvBumpController::kSending);
        EXPECT_EQ(screen->tipsLabel()->text(), "名片发送中，请稍候...");
        EXPECT_TRUE(screen->sendingIndicatorView()->isAnimating());
        // Both scroll views are locked during a send, so the card cannot be dragged again and the
        // basket cannot be paged away from its target.
        EXPECT_FALSE(screen->moveScrollView()->isScrollEnabled());
        EXPECT_FALSE(screen->receiveBasketView()->scrollView()->isScrollEnabled());
        // A second flick while sending does nothing.
        flick(80, 0.05);
        EXPECT_EQ(sends(), expected);

        // The send animation: up by the drag area's top and faded; resting 127 below.
        auto& card = *screen->myCardView();
        auto send = card.layer().animationForKey(NvBumpCardView::kSendCardKey);
        ASSERT_TRUE(send);
        EXPECT_DOUBLE_EQ(send->duration(), 0.8);
        // This is the layer's own value, which already holds the end state while the animation
        // shows the way there.
        EXPECT_DOUBLE_EQ(card.layer().opacity(), 0);
        // The resting place has the card's centre half its height down, so its top edge is at 0.
        const double rest = card.bounds().size.height / 2;
        // Placed 127 below while invisible, so that the card can come back from the bottom of the
        // drag area.
        EXPECT_DOUBLE_EQ(card.layer().position().y, rest + 127);
        // Just past the 0.8 s of the send animation, whose end starts the draw-back.
        pf::RunLoop::main().advance(0.85);
        EXPECT_TRUE(card.isDrawBackAnimation());
        ASSERT_TRUE(card.layer().animationForKey(NvBumpCardView::kDrawBackCardKey));
        EXPECT_DOUBLE_EQ(card.layer().position().y, rest);
        EXPECT_DOUBLE_EQ(card.layer().opacity(), 1);
        // Long enough for the draw-back to end.
        pf::RunLoop::main().advance(0.5);
        EXPECT_FALSE(card.isDrawBackAnimation());
        // Dragging is possible again as soon as the card is back, before the answer. The basket
        // stays locked until the answer comes, checked further down.
        EXPECT_TRUE(screen->moveScrollView()->isScrollEnabled());

        const bool fails = expected == 1;
        answer("BUMP_EVNET_SENDCARD", fails ? 1 : 0);
        EXPECT_FALSE(screen->isSending());
        EXPECT_EQ(screen->bumpState(), fails ? NvBumpController::kSendFailed : NvBumpController::kSent);
        EXPECT_EQ(screen->tipsLabel()->text(), fails ? "名片发送失败，不妨再试一次：（" : "名片发送成功：）");
        EXPECT_TRUE(screen->receiveBasketView()->scrollView()->isScrollEnabled());
        // A failed send must not mark the card. The later success marks the same one, since the
        // page has not changed.
        EXPECT_EQ(screen->receiveBasketView()->itemViews()[0]->isSended(), !fails);
    }
}

TEST_F(BumpTest, TheSentMarkGoesToTheCurrentPageAndTheArrowsAnimate) {
    open();
    strong();
    nearby(3);
    // The arrows: endless groups of 2 s.
    for (int i = 0; i < 2; ++i) {
        // The two arrows have groups of their own, with two and three animations.
        auto group = std::dynamic_pointer_cast<pf::ui::AnimationGroup>(screen->sendTipsView(i)->layer().animationForKey("arrow"));
        ASSERT_TRUE(group);
        EXPECT_DOUBLE_EQ(group->duration(), 2.0);
        EXPECT_TRUE(std::isinf(group->repeatCount()));
        EXPECT_FALSE(group->isRemovedOnCompletion());
        EXPECT_EQ(group->animations().size(), i == 0 ? 2u : 3u);
        // Invisible by its own value, so an arrow shows only while its animation runs.
        EXPECT_DOUBLE_EQ(screen->sendTipsView(i)->layer().opacity(), 0);
    }
    auto rise = std::dynamic_pointer_cast<pf::ui::BasicAnimation>(
        std::dynamic_pointer_cast<pf::ui::AnimationGroup>(screen->sendTipsView(0)->layer().animationForKey("arrow"))->animations()[1]);
    EXPECT_EQ(rise->keyPath(), "transform.translation.y");
    // y grows downwards, so -68 moves the arrow up. The move takes 1.6 s of the group's 2 s.
    EXPECT_EQ(std::get<double>(rise->toValue()), -68);
    EXPECT_DOUBLE_EQ(rise->duration(), 1.6);
    // Paged to the last card: that card is the one sent to and marked.
    auto& basket = *screen->receiveBasketView();
    basket.scrollView()->setContentOffset({320, 0});
    // Called by hand because the offset is set directly and no real scrolling comes to a stop; the
    // current page is updated here.
    basket.scrollViewDidEndDecelerating(*basket.scrollView());
    EXPECT_EQ(basket.pageControl()->currentPage(), 2);
    // 80 pt/s is slow, but 80 pt is past the 63.5 pt limit.
    flick(80, 1.0);
    // Sending takes the hint away.
    EXPECT_FALSE(screen->sendTipsView(0)->layer().animationForKey("arrow"));
    EXPECT_EQ(engine->sent.back().arg["ToMobiles"].asArray()[0].asString(), "13900000002");
    answer("BUMP_EVNET_SENDCARD", 0);
    // Marking the first card regardless of the page would pass with a single card; three cards
    // tell the two apart.
    EXPECT_FALSE(basket.itemViews()[0]->isSended());
    EXPECT_TRUE(basket.itemViews()[2]->isSended());
    // Sent: the status line fades out over 1.6 s.
    auto fade = screen->tipsLabel()->layer().animationForKey("tips");
    ASSERT_TRUE(fade);
    EXPECT_DOUBLE_EQ(fade->duration(), 1.6);
    // The end value is set at once, so the line stays hidden after the animation.
    EXPECT_DOUBLE_EQ(screen->tipsLabel()->layer().opacity(), 0);
}

// The address book starts with 13700000002 and without 13700000001, so the two cards pushed here
// take the paths of a known contact and of a stranger.
TEST_F(BumpTest, APushedCardIsShownStoredAndAddedOnce) {
    open({"13700000002"});
    answer("BUMP_EVNET_RECVCARD", 0, pf::Value(card("13700000001", "小李", "某公司")));
    auto recv = screen->recvController();
    ASSERT_TRUE(recv);
    EXPECT_TRUE(screen->isDealingRecvedCards());
    EXPECT_EQ(recv->view()->superview(), nav->view());
    // The own screen fades out as the receive view comes in over it.
    EXPECT_DOUBLE_EQ(screen->view()->alpha(), 0);
    pf::ui::Layer::completeAllAnimations();
    // Read after the animations are complete: the view has arrived at the top and is fully
    // visible.
    const auto frame = recv->view()->frame();
    EXPECT_DOUBLE_EQ(frame.minY(), 0);
    EXPECT_DOUBLE_EQ(recv->view()->alpha(), 1);
    // Again within the same second: not queued again, and refused by the history's key.
    answer("BUMP_EVNET_RECVCARD", 0, pf::Value(card("13700000001", "小李")));
    EXPECT_EQ(recv->receiveCardArray().size(), 1u);
    // One row for two pushes, so the repeated card left no trace in the history either.
    EXPECT_EQ(ZrDBObject::changeHistoryDB()->getAllHistoryCount(), 1);
    // A card of a number in the address book is stored with state 0.
    answer("BUMP_EVNET_RECVCARD", 0, pf::Value(card("13700000002", "小张")));
    EXPECT_EQ(recv->receiveCardArray().size(), 2u);
    EXPECT_EQ(recv->countLabel()->text(), "共2张名片");
    auto db = ZrDBObject::changeHistoryDB();
    std::vector<std::shared_ptr<ZrMessageEntity>> page;
    ASSERT_TRUE(db->GetAllHistoryInfoPage(page, 1));
    ASSERT_EQ(page.size(), 2u);
    // The sum does not depend on the order in which the page lists the two rows.
    EXPECT_EQ(page[0]->state + page[1]->state, 3);  // one stranger (1), one contact (2 as shown)
    // The stranger's number was not in the book at the start, and no button was tapped: receiving
    // the card added the contact.
    EXPECT_TRUE(contacts->getExistContact("13700000001"));
}

}  // namespace
