// The chat cell: its content view by reuse identifier, the head it shows, the time label,
// binding the same message again, and editing mode.
#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIMessage/VellChatCellAttributeLabelView.h"
#include "Classes/UI/UIMessage/VellChatCellAvatarView.h"
#include "Classes/UI/UIMessage/VellChatCellFriendCardView.h"
#include "Classes/UI/UIMessage/VellChatCellImageView.h"
#include "Classes/UI/UIMessage/VellChatCellPersonCardView.h"
#include "Classes/UI/UIMessage/VellChatCellPttView.h"
#include "Classes/UI/UIMessage/VellChatCellTipsView.h"
#include "Platform/Core/Settings.h"
#include "tests/Classes/UI/UIMessage/ChatCellFixture.h"

namespace celltest {
namespace {

// True for subclasses of T as well and false for a null view. That is why some cases below also
// rule out a second class.
template <class T>
bool is(const std::shared_ptr<VellChatCellBaseView>& v) {
    return std::dynamic_pointer_cast<T>(v) != nullptr;
}

TEST_F(ChatCellTest, TheReuseIdentifierChoosesTheContentViewOnce) {
    using V = std::shared_ptr<VellChatCellBaseView>;
    // Each case pairs an identifier with a check on the view it gives. The lambdas capture
    // nothing, so they convert to plain function pointers.
    const struct {
        const char* identifier;
        bool (*check)(const V&);
    } cases[] = {
        {"1", [](const V& v) { return is<VellChatCellLabelView>(v) && !is<VellChatCellAttributeLabelView>(v); }},
        {"3", [](const V& v) { return is<VellChatCellImageView>(v); }},
        {"4", [](const V& v) { return is<VellChatCellPttView>(v); }},
        {"7", [](const V& v) { return is<VellChatCellPenDrawView>(v) && !is<VellChatCellImageView>(v); }},
        {"119", [](const V& v) { return is<VellChatCellTipsView>(v); }},
        {"120", [](const V& v) { return is<VellChatCellTipsView>(v); }},
        {"121", [](const V& v) { return is<VellChatCellTipsView>(v); }},
        {"122", [](const V& v) { return is<VellChatCellPersonCardView>(v); }},
        {"123", [](const V& v) { return is<VellChatCellFriendCardView>(v); }},
        {"125", [](const V& v) { return is<VellChatCellFriendCardView>(v); }},
        {"126", [](const V& v) { return is<VellChatCellAttributeLabelView>(v); }},
        {"127", [](const V& v) { return is<VellChatCellAvatarView>(v); }},
        {"2", [](const V& v) { return !v; }},
        {"124", [](const V& v) { return !v; }},
        {"abc", [](const V& v) { return !v; }},
        {"1x", [](const V& v) { return !v; }},
        {"", [](const V& v) { return !v; }},
    };
    for (const auto& c : cases) {
        // No message is bound in this test: the identifier alone decides, when the cell is made.
        // Unknown numbers, an empty text and a number with trailing letters such as "1x" leave the
        // cell without a content view.
        auto cell = VellChatViewCell::initWithStyleReuseIdentifier(pf::ui::TableViewCellStyle::Default, c.identifier);
        EXPECT_TRUE(c.check(cell->chatView())) << c.identifier;
        if (cell->chatView()) {
            // The content view is attached directly to the cell.
            EXPECT_EQ(cell->chatView()->superview(), cell) << c.identifier;
        }
    }
}

TEST_F(ChatCellTest, AnUnknownTypeShowsOnlyTheTimeWithThreeZeroRectangles) {
    // Type 2 has no content view, so this cell has to manage without one.
    auto m = received(2, "x");
    m->formatedTime = "今天 10:00";
    auto cell = show(m);
    EXPECT_FALSE(cell->chatView());
    EXPECT_EQ(cell->timeLabel()->text(), "今天 10:00");
    // With no content view to ask, the cell answers each of the three rectangle queries with
    // zeros.
    EXPECT_EQ(cell->getChatViewContentRect(), pf::gfx::Rect{});
    EXPECT_EQ(cell->getVaildCotentRect(), pf::gfx::Rect{});
    EXPECT_EQ(cell->getHeadViewRect(), pf::gfx::Rect{});
}

TEST_F(ChatCellTest, TheHistoryFriendCardShowsItsOwnPicture) {
    // Both types use the same view class, so only the picture tells them apart.
    auto history = show(message(E::kTypeHistory, E::kFlagReceived));
    auto plain = show(message(E::kTypeInvite, E::kFlagReceived));
    const auto a = content<VellChatCellFriendCardView>(*history)->cardImageView()->image();
    const auto b = content<VellChatCellFriendCardView>(*plain)->cardImageView()->image();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), (pf::gfx::Size{249, 106}));
    // The encoded bytes are compared because two image objects could differ and still show the
    // same picture.
    EXPECT_NE(a->pngData(), b->pngData());
    EXPECT_EQ(a->pngData(),
              ObrImagePool::defaultPool().IconImageForNameCache(VellChatViewCell::kHistoryCardPicture, false)->pngData());
}

TEST_F(ChatCellTest, TheHeadIsTheOwnNumbersForOwnMessagesAndNoneForNotices) {
    // Both numbers get a card before any cell is bound, so a missing head later in the test cannot
    // be blamed on a missing picture.
    giveCard(kOwn, "我");
    giveCard(kPeer, "老王");
    auto mine = show(own(E::kTypeText));
    auto theirs = show(received(E::kTypeText));
    auto head = [](const VellChatViewCell& c) { return c.chatView()->headView()->headImageView()->image(); };
    ASSERT_TRUE(head(*mine) && head(*theirs));
    // An own message looks up the user's own number, although the conversation is with the other
    // person.
    EXPECT_EQ(head(*mine), contacts->GetRadiusHeadImage(kOwn));
    EXPECT_EQ(head(*theirs), contacts->GetRadiusHeadImage(kPeer));
    // Guards against both heads being one and the same picture, which would make the two checks
    // above say little.
    EXPECT_NE(head(*mine), head(*theirs));
    // A stranger without a card gets the default head.
    auto stranger = show(message(E::kTypeText, E::kFlagReceived, 1, "hi", std::nullopt, "13700137000"));
    EXPECT_EQ(head(*stranger)->pngData(),
              ObrImagePool::defaultPool().IconImageForNameCache(VellChatViewCell::kDefaultHead, false)->pngData());
    for (int type : {E::kTypeExchange, E::kTypeGroupNotice, E::kTypeExchangeNotice}) {
        // The sender is the one who was given a card above, so the empty head follows from the
        // message type. The head rectangle is zero as well, so nothing is left there to touch.
        auto notice = show(received(type, "通知"));
        EXPECT_FALSE(head(*notice)) << type;
        EXPECT_EQ(notice->getHeadViewRect(), pf::gfx::Rect{}) << type;
    }
}

TEST_F(ChatCellTest, TheHeadIgnoresTouchesForTheServiceNumberFriendCardsAndGroupNotices) {
    contacts->LoadFromDB();
    const std::string service = pf::Settings::string("AdminMobile");
    // If the service number were not recognised after loading, the cases that expect an
    // untouchable head for it would be testing an ordinary sender.
    ASSERT_TRUE(contacts->isAdminMobile(service));
    struct Case {
        int type;
        std::string mobile;
        bool touchable;
    };
    // The service number blocks touches for a text and for a picture alike. For the ordinary
    // sender the type decides: a group notice blocks them, an exchange notice does not.
    const Case cases[] = {{E::kTypeText, kPeer, true},           {E::kTypeText, service, false},
                          {E::kTypeInvite, kPeer, false},        {E::kTypeGroupNotice, kPeer, false},
                          {E::kTypeExchangeNotice, kPeer, true}, {E::kTypePicture, service, false}};
    for (const auto& c : cases) {
        auto cell = show(message(c.type, E::kFlagReceived, 1, "hi", std::nullopt, c.mobile));
        EXPECT_EQ(cell->chatView()->headView()->isUserInteractionEnabled(), c.touchable) << c.type << c.mobile;
    }
}

TEST_F(ChatCellTest, TheTimeLabelSitsAtFiveOrAtZeroWithoutText) {
    // The blank text is the case to watch: the label moves to 0 as if there were no time, yet the
    // content still makes room for it.
    const struct {
        std::optional<std::string> time;
        double y;
        const char* shown;
    } cases[] = {{"昨天 09:30", 5, "昨天 09:30"}, {" ", 0, " "}, {std::nullopt, 0, ""}};
    for (const auto& c : cases) {
        auto cell = show(message(E::kTypeText, E::kFlagReceived, 1, "hi", c.time));
        // The label is centred in the 320-point cell, 80 + 160 + 80, and keeps its size even when
        // it has no text.
        EXPECT_EQ(cell->timeLabel()->frame(), (pf::gfx::Rect{80, c.y, 160, 20})) << c.shown;
        EXPECT_EQ(cell->timeLabel()->text(), c.shown);
        // The content starts 30 points lower under any time text, the blank one included.
        EXPECT_EQ(cell->chatView()->backView()->frame().y(), c.time ? 30 : 0) << c.shown;
    }
}

TEST_F(ChatCellTest, TheSameMessageAgainRefreshesOnlyTheStateIcon) {
    auto m = own(E::kTypeText, "你好");
    auto cell = show(m);
    ASSERT_TRUE(cell->isNewEntity());
    auto& state = *cell->chatView()->stateImageView();
    // The message starts in a state without an icon, so the icon found later must come from the
    // second binding.
    EXPECT_FALSE(state.image());
    // The message object is changed in place and bound again. The cell treats it as the same
    // message, yet the new state has to show.
    m->state = 2;
    cell->setEntity(m);
    EXPECT_FALSE(cell->isNewEntity());
    EXPECT_TRUE(state.image());
    EXPECT_EQ(state.frame().width(), 25);
    // A different message counts as new again, even with the same type and sender.
    cell->setEntity(own(E::kTypeText, "另一条"));
    EXPECT_TRUE(cell->isNewEntity());
}

TEST_F(ChatCellTest, AMessageReadBackFromTheStoreIsShownAsStored) {
    auto sent = own(E::kTypeText, "存好的消息", 2);
    sent->formatedTime = "昨天 08:00";
    ASSERT_TRUE(center().insertMessage(sent));
    Entity stored;
    // The message is found by its server id among those stored for this number, because reading
    // gives other objects than the one inserted.
    for (auto& m : center().getMessagesWithMobilePageIsGroup(kPeer, -1, false))
        if (m->svrid == sent->svrid) stored = m;
    ASSERT_TRUE(stored);
    // If the store handed back the same object, the checks below would prove nothing about what
    // was saved.
    ASSERT_NE(stored, sent);
    // The time text is set on the object that was read, and it is what moves the content down by
    // 30.
    stored->formatedTime = "昨天 08:00";
    auto cell = show(stored);
    auto view = content<VellChatCellLabelView>(*cell);
    EXPECT_EQ(view->contentLabel()->entity()->content, "存好的消息");
    // Side and state have survived the store: the message is still an own one, and its state still
    // has an icon.
    EXPECT_TRUE(view->bIsSelf());
    EXPECT_TRUE(view->stateImageView()->image());
    // The head is on the right, at 320 - 10 - 48 = 262, and 30 points down because of the time
    // text.
    EXPECT_EQ(cell->getHeadViewRect(), (pf::gfx::Rect{262, 30, 48, 48}));
}

TEST_F(ChatCellTest, EditingMovesTheContentRightAndNarrowsItWhenItLeavesRoom) {
    // The two differ in where their valid rectangle ends, not in their text: the received one
    // stops at its bubble, the own one reaches the edge of the cell.
    auto narrow = show(received(E::kTypeText, "短"));
    auto wide = show(own(E::kTypeText, "短"));
    for (auto* cell : {narrow.get(), wide.get()}) {
        cell->setEditing(true);
        // The shift is applied during layout, so the frames can be compared only after it has run.
        cell->layoutIfNeeded();
        EXPECT_TRUE(cell->chatView()->isEditting());
    }
    // A received message's valid rectangle ends at its bubble: moved and 32 narrower.
    EXPECT_EQ(narrow->chatView()->frame(), (pf::gfx::Rect{32, 0, 288, 200}));
    // An own message's reaches the cell's right edge: only moved.
    EXPECT_EQ(wide->chatView()->frame(), (pf::gfx::Rect{32, 0, 320, 200}));
    // Leaving editing has to restore the full frame: x from 32 back to 0 and the width from 288
    // back to 320.
    narrow->setEditingAnimated(false, false);
    narrow->layoutIfNeeded();
    EXPECT_EQ(narrow->chatView()->frame(), (pf::gfx::Rect{0, 0, 320, 200}));
    EXPECT_FALSE(narrow->chatView()->isEditting());
}

// Records the clicked messages in order. It keeps the shared pointers, so a test can check that it
// got the same object it bound.
class CardClicks : public VellChatViewCellProtocol {
public:
    void didPersonCardClick(const std::shared_ptr<ZrMessageEntity>& m) override { clicked.push_back(m); }
    std::vector<std::shared_ptr<ZrMessageEntity>> clicked;
};

TEST_F(ChatCellTest, CardButtonsTellTheDelegateWhichMessage) {
    auto delegate = std::make_shared<CardClicks>();
    auto person = received(E::kTypePersonCard);
    auto friendCard = received(E::kTypeInvite);
    auto a = show(person, 150, 20);
    auto b = show(friendCard, 150, 200);
    // The delegate is set after the cells have been bound, and the buttons must still reach it.
    a->setCoustomDelegate(delegate);
    b->setCoustomDelegate(delegate);
    t::tap(*content<VellChatCellPersonCardView>(*a)->detailIndicatorBtn());
    t::tap(*content<VellChatCellFriendCardView>(*b)->indicatorButton());
    // Both kinds of card report through the same delegate method, so only the message tells which
    // one was tapped.
    ASSERT_EQ(delegate->clicked.size(), 2u);
    EXPECT_EQ(delegate->clicked[0], person);
    EXPECT_EQ(delegate->clicked[1], friendCard);
    // Binding again attaches nothing twice.
    a->setEntity(received(E::kTypePersonCard));
    // Another message was bound in between, so this is a full binding and not a mere refresh of
    // the state icon.
    bind(*a, person);
    t::tap(*content<VellChatCellPersonCardView>(*a)->detailIndicatorBtn());
    // One tap adds one click, 2 + 1 = 3. A handler attached again at each binding would have added
    // more.
    EXPECT_EQ(delegate->clicked.size(), 3u);
}

}  // namespace
}  // namespace celltest
