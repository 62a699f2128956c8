// The content base view: where heads, bubbles and state icons go, the valid rectangle, the
// long-press menu and its notifications, and the server-id overlay.
#include <cmath>

#include "Classes/Kernel/Message/ZrTrickManager.h"
#include "Classes/UI/UIMessage/VellChatCellLabelView.h"
#include "Platform/UI/MenuController.h"
#include "tests/Classes/UI/UIMessage/ChatCellFixture.h"

namespace celltest {
namespace {

using pf::gfx::Rect;

// Returns the actions in menu order, so comparing with a list checks the order of the items as
// well as which ones are there.
std::vector<std::string> shownActions() {
    std::vector<std::string> out;
    for (const auto& item : pf::ui::MenuController::sharedMenuController().shownItems()) out.push_back(item.action);
    return out;
}
// The menu controller is shared by the whole program, so this tells whether a menu is open, not
// which view opened it.
bool menuShows() { return pf::ui::MenuController::sharedMenuController().isMenuVisible(); }

TEST_F(ChatCellTest, OwnMessagesGoRightAndReceivedOnesLeftWithTheirContentOffTheTail) {
    // Both sides get a card so that both have a head picture. The bubble positions below depend on
    // it: without a picture the bubble starts at 10 on either side.
    giveCard(kOwn, "我");
    giveCard(kPeer, "老王");
    auto mine = show(own(E::kTypeText, "你好"));
    auto theirs = show(received(E::kTypeText, "你好"));
    const auto& m = *mine->chatView();
    const auto& r = *theirs->chatView();
    const Rect ownBubble = m.backView()->frame(), theirBubble = r.backView()->frame();
    // Heads are 48 wide and keep 10 points from the edge: 320 - 10 - 48 = 262 on the right, 10 on
    // the left.
    EXPECT_EQ(m.headView()->frame(), (Rect{262, 0, 48, 48}));
    EXPECT_EQ(r.headView()->frame(), (Rect{10, 0, 48, 48}));
    // Each bubble touches its head. The own one ends where the head begins, at 262, and the
    // received one starts where the head ends, at 10 + 48 = 58.
    EXPECT_EQ(ownBubble.maxX(), 262);
    EXPECT_EQ(theirBubble.x(), 58);
    EXPECT_EQ(ownBubble.size, theirBubble.size);
    EXPECT_TRUE(m.backView()->isOwnMessage());
    EXPECT_FALSE(r.backView()->isOwnMessage());
    const auto ownText = content<VellChatCellLabelView>(*mine)->contentLabel();
    const auto theirText = content<VellChatCellLabelView>(*theirs)->contentLabel();
    EXPECT_EQ(ownText->superview(), m.backView());
    // The label is a child of the bubble, so its centre is in bubble coordinates. It is 3 points
    // away from the side of the head, to the left for own messages and to the right for received
    // ones, and 2 points up.
    EXPECT_EQ(ownText->center(), (pf::gfx::Point{ownBubble.width() / 2 - 3, ownBubble.height() / 2 - 2}));
    EXPECT_EQ(theirText->center(), (pf::gfx::Point{theirBubble.width() / 2 + 3, theirBubble.height() / 2 - 2}));
}

TEST_F(ChatCellTest, WithoutAHeadPictureTheBubbleStartsAtTen) {
    // The content view is used without a cell here, so nothing hands it a head picture. Its frame
    // has to be set by hand before drawing.
    auto view = VellChatCellBaseView::create<VellChatCellLabelView>();
    view->setFrame({0, 0, 320, 100});
    // One view shows both messages in turn, so the second must not inherit a position from the
    // first. Even the own message starts at 10 instead of lining up on the right.
    for (auto m : {own(E::kTypeText, "你好"), received(E::kTypeText, "你好")}) {
        view->setEntity(m);
        view->drawAllContent();
        EXPECT_EQ(view->backView()->frame().x(), 10) << m->flag;
        EXPECT_EQ(view->headView()->frame(), Rect{}) << m->flag;
    }
}

TEST_F(ChatCellTest, AReceivedGroupMessageCarriesTheSendersNameUnderItsHead) {
    // The name under the head comes from the contacts, so it is set before the cell is bound.
    contacts->nicknames[kPeer] = "老王";
    auto theirs = received(E::kTypeText, "大家好");
    theirs->groupid = "g1";
    auto mine = own(E::kTypeText, "好");
    mine->groupid = "g1";
    // Only the first of these three is both received and in a group. The other two each lack one
    // of the conditions and must show no name.
    auto a = show(theirs), b = show(mine), c = show(received(E::kTypeText, "一对一"));
    const auto& head = *a->chatView()->headView();
    // The name adds 16 points under the picture: 48 + 16 = 64, with the label starting at y 48.
    EXPECT_EQ(head.frame(), (Rect{10, 0, 48, 64}));
    EXPECT_TRUE(head.showName());
    EXPECT_EQ(head.nameLabel()->text(), "老王");
    EXPECT_EQ(head.nameLabel()->frame(), (Rect{0, 48, 48, 16}));
    for (auto* cell : {b.get(), c.get()}) {
        EXPECT_EQ(cell->chatView()->headView()->frame().height(), 48);
        EXPECT_FALSE(cell->chatView()->headView()->showName());
        EXPECT_EQ(cell->chatView()->headView()->nameLabel()->frame(), Rect{});
    }
}

TEST_F(ChatCellTest, ReadAndReceivedIconsAndAStateWithoutIconKeepsTheOldFrame) {
    auto m = own(E::kTypeText, "你好", 2);
    auto cell = show(m);
    auto& view = *cell->chatView();
    auto& icon = *view.stateImageView();
    const Rect bubble = view.backView()->frame();
    // The icon is 25 by 17 and stands directly left of the bubble, with x rounded down to a whole
    // point. Taking half its height, 8.5, from the middle of the bubble centres it.
    const Rect expected{std::floor(bubble.x() - 25), bubble.y() + bubble.height() / 2 - 8.5, 25, 17};
    ASSERT_TRUE(icon.image());
    EXPECT_EQ(icon.frame(), expected);
    // The bytes are kept so that the icon of the next state can be compared by content after this
    // image has been replaced.
    const auto read = icon.image()->pngData();
    // The valid rectangle of an own message starts at the state icon and runs to the right edge of
    // the cell at 320.
    EXPECT_EQ(cell->getVaildCotentRect(), (Rect{expected.x(), 0, 320 - expected.x(), bubble.height()}));

    m->state = 3;
    cell->setEntity(m);
    ASSERT_TRUE(icon.image());
    EXPECT_NE(icon.image()->pngData(), read);

    // A state without an icon removes the image but leaves the frame. The valid rectangle is
    // worked out from that frame, so it still starts at the old icon position.
    m->state = 1;
    cell->setEntity(m);
    EXPECT_FALSE(icon.image());
    EXPECT_EQ(icon.frame(), expected);
    EXPECT_EQ(cell->getVaildCotentRect().x(), expected.x());

    // The same state on a received message shows no icon. The valid rectangle then runs from the
    // head at 10 to the right edge of the bubble.
    auto theirs = show(received(E::kTypeText, "你好", 2));
    EXPECT_FALSE(theirs->chatView()->stateImageView()->image());
    EXPECT_EQ(theirs->chatView()->stateImageView()->frame(), Rect{});
    const Rect b = theirs->chatView()->backView()->frame();
    EXPECT_EQ(theirs->getVaildCotentRect(), (Rect{10, 0, b.maxX() - 10, b.height()}));
}

TEST_F(ChatCellTest, AZeroBubbleSizeKeepsTheBubbleWhereItWas) {
    auto cell = show(received(E::kTypeText, "有内容"));
    const Rect before = cell->getChatViewContentRect();
    // Makes sure there was a bubble to keep; two zero rectangles would also be equal.
    ASSERT_GT(before.width(), 0);
    // Empty text asks for a bubble of size zero. The reused cell then keeps the frame from the
    // previous message, so a zero size must not be taken for a hidden bubble.
    bind(*cell, received(E::kTypeText, ""));
    EXPECT_EQ(cell->chatView()->getWantBackSize(), pf::gfx::Size{});
    EXPECT_EQ(cell->getChatViewContentRect(), before);
}

TEST_F(ChatCellTest, AHoldOfFourTenthsInsideTheBubbleOpensTheMenu) {
    auto m = received(E::kTypeText, "长按我");
    auto cell = show(m);
    auto& view = *cell->chatView();
    auto& bubble = *view.backView();

    auto touch = touchDown(bubble, bubble.bounds().center());
    // The clock stands at 0.3 s here and at 0.41 s after the next step, just either side of the
    // 0.4 s the hold needs.
    t::advance(0.3);
    EXPECT_FALSE(menuShows());
    t::advance(0.11);
    // The finger is still down: the menu opens when the time is reached, not on release.
    EXPECT_TRUE(menuShows());
    EXPECT_TRUE(view.isFirstResponder());
    touchUp(touch);
    EXPECT_EQ(shownActions(), (std::vector<std::string>{"copy:", "delete:", "forwardMessage:"}));
    ASSERT_TRUE(pf::ui::MenuController::sharedMenuController().buttonForTitle("转发"));

    // A new touch hides it; a move before 0.4 s cancels the hold.
    touch = touchDown(bubble, bubble.bounds().center());
    EXPECT_FALSE(menuShows());
    // The point is converted because the bubble has its own coordinates and the move is given in
    // those of the window. The wait that follows is longer than a full hold, so only the move can
    // have stopped the menu.
    touchMove(touch, bubble.convertPointToView({5, 5}, window.get()));
    t::advance(0.5);
    EXPECT_FALSE(menuShows());
    touchUp(touch);

    // A hold on the head, outside the bubble, opens nothing.
    touch = touchDown(*view.headView(), {24, 24});
    t::advance(0.5);
    EXPECT_FALSE(menuShows());
    touchUp(touch);

    // Nor while editing.
    cell->setEditing(true);
    // Editing reaches the content view during layout, so the layout is forced before the touch.
    cell->layoutIfNeeded();
    touch = touchDown(bubble, bubble.bounds().center());
    t::advance(0.5);
    EXPECT_FALSE(menuShows());
    touchUp(touch);
}

TEST_F(ChatCellTest, MessagesBeingSentOrFailedOfferNoMenu) {
    // A hold of 0.6 s would be long enough for a delivered message, so the missing menu comes from
    // the state alone.
    for (int state : {0, 16}) {
        auto cell = show(own(E::kTypeText, "发送中", state));
        EXPECT_EQ(cell->chatView()->shouldShowPopMenuType(), 0) << state;
        t::longPress(*cell->chatView()->backView(), 0.6);
        EXPECT_FALSE(menuShows()) << state;
    }
}

TEST_F(ChatCellTest, DeleteAndForwardPostTheMessageAndShareModeRefusesForwarding) {
    // Both observers are in place before the first menu choice, so no notification can be missed.
    auto deleted = Seen::of(VellChatCellBaseView::kDeleteMessageNotification);
    auto forwarded = Seen::of(VellChatCellBaseView::kForwardNotification);
    auto m = received(E::kTypeText, "转给别人");
    auto cell = show(m);
    auto& bubble = *cell->chatView()->backView();

    t::longPress(bubble, 0.5);
    ASSERT_TRUE(t::chooseMenuItem("转发"));
    ASSERT_EQ(forwarded->objects.size(), 1u);
    // The notification carries the very message object that was bound, not a copy.
    EXPECT_EQ(forwarded->objects[0].object<ZrMessageEntity>(), m);
    t::longPress(bubble, 0.5);
    ASSERT_TRUE(t::chooseMenuItem("删除"));
    ASSERT_EQ(deleted->objects.size(), 1u);
    EXPECT_EQ(deleted->objects[0].object<ZrMessageEntity>(), m);

    // The excluded menu type is set on the cell, which passes it on to its content view.
    cell->setUndisplayMenuType(VellChatCellBaseView::kMenuForward);
    EXPECT_EQ(cell->chatView()->undisplayMenuType(), VellChatCellBaseView::kMenuForward);
    t::longPress(bubble, 0.5);
    // Excluding one item does not suppress the menu: the others still appear, without a gap in
    // their order.
    EXPECT_TRUE(menuShows());
    EXPECT_EQ(shownActions(), (std::vector<std::string>{"copy:", "delete:"}));
    EXPECT_FALSE(t::chooseMenuItem("转发"));
    // Even a direct call must post nothing. The count stays at the one notification from the first
    // half of the test.
    cell->chatView()->forwardMessage();
    EXPECT_FALSE(cell->chatView()->canPerformActionWithSender("forwardMessage:", {}));
    EXPECT_EQ(forwarded->objects.size(), 1u);
}

TEST_F(ChatCellTest, TheServerIdShowsOnlyUnderTheDeveloperSwitch) {
    // This cell is bound before the switch is set, so it has no overlay.
    auto plain = show(received(E::kTypeText, "hi"));
    EXPECT_FALSE(plain->chatView()->test());
    ZrTrickManager::GetInstance().setMagicNum(2);
    auto m = received(E::kTypeText, "hi");
    // The id is larger than 32 bits can hold, so the label also shows that it is not cut short.
    m->svrid = 1234567890123;
    auto debug = show(m);
    ASSERT_TRUE(debug->chatView()->test());
    EXPECT_EQ(debug->chatView()->test()->text(), "1234567890123");
    // The overlay is the last subview, which puts it in front of the head and the bubble.
    EXPECT_EQ(debug->chatView()->subviews().back(), debug->chatView()->test());
}

}  // namespace
}  // namespace celltest
