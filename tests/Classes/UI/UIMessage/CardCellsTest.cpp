// Person cards, friend cards and notices: what they show, where, and the invite link.
#include "Classes/Kernel/Message/VellChatTipsContent.h"
#include "Classes/UI/UIMessage/VellChatCellFriendCardView.h"
#include "Classes/UI/UIMessage/VellChatCellPersonCardView.h"
#include "Classes/UI/UIMessage/VellChatCellTipsView.h"
#include "Platform/UI/Application.h"
#include "tests/Classes/UI/UIMessage/ChatCellFixture.h"

namespace celltest {
namespace {

using pf::gfx::Rect;
using pf::gfx::Size;

// Binds entities to chat cells through the fixture's show() and reads texts, frames and hidden
// flags back from the content view, which content<T>() casts to the expected class. Names come
// from the fake contact manager, so a test fills it before it binds the cell that shows them.
// Expected frames are mostly worked out from other measured frames, which ties bubble, button and
// valid area together. The last test goes on to real touches and follows a tapped link either to a
// notification or to the application's URL handlers.
TEST_F(ChatCellTest, AnOwnPersonCardShowsTheOwnNameAndNoButton) {
    giveCard(kOwn, "我自己");
    giveCard(kPeer, "老王");
    auto mine = show(own(E::kTypePersonCard));
    auto view = content<VellChatCellPersonCardView>(*mine);
    EXPECT_EQ(view->nameLabel()->text(), "我自己");
    EXPECT_EQ(view->telLabel()->text(), kOwn);
    EXPECT_TRUE(view->detailIndicatorBtn()->isHidden());
    EXPECT_EQ(mine->getChatViewContentRect().size, (Size{198, 104}));
    EXPECT_EQ(view->imagePersonCardView()->superview(), view->backView());
    // With the detail button hidden, the valid area of an own card runs to the row's right edge,
    // the 320 points that show() gives the cell.
    EXPECT_EQ(mine->getVaildCotentRect().maxX(), 320);

    auto theirs = show(received(E::kTypePersonCard));
    auto other = content<VellChatCellPersonCardView>(*theirs);
    EXPECT_EQ(other->nameLabel()->text(), "老王");
    EXPECT_EQ(other->telLabel()->text(), kPeer);
    const Rect bubble = theirs->getChatViewContentRect();
    EXPECT_FALSE(other->detailIndicatorBtn()->isHidden());
    // The button starts 5 points right of the bubble and is 20 wide, which is why the valid area
    // checked next ends 25 past the bubble. The 42 centres it on a card 104 high: (104 - 20) / 2.
    EXPECT_EQ(other->detailIndicatorBtn()->frame(), (Rect{bubble.maxX() + 5, bubble.y() + 42, 20, 20}));
    EXPECT_EQ(theirs->getVaildCotentRect().maxX(), bubble.maxX() + 25);
    EXPECT_EQ(other->shouldShowPopMenuType(), 1);
    EXPECT_EQ(content<VellChatCellPersonCardView>(*show(own(E::kTypePersonCard, "", 16)))->shouldShowPopMenuType(), 0);
}

TEST_F(ChatCellTest, AFriendCardAlwaysOffersDeleteOnlyAndLosesItsNewMarkOnceRead) {
    contacts->nicknames[kPeer] = "老王";
    // All three states keep the new mark; state 2 after the loop is the one that hides it. The
    // entity comes from message() because received() takes no time text.
    for (int state : {16, 0, 1}) {
        auto cell = show(message(E::kTypeInvite, E::kFlagReceived, state, "", std::string("今天 10:00")));
        auto view = content<VellChatCellFriendCardView>(*cell);
        EXPECT_EQ(view->shouldShowPopMenuType(), 1) << state;
        EXPECT_FALSE(view->freshImageView()->isHidden()) << state;
        EXPECT_EQ(view->cardImageView()->frame(), (Rect{24, 30, 249, 106}));
        EXPECT_EQ(view->headView()->frame().origin, (pf::gfx::Point{46, 72}));
        // The button is centred on the card's height, (106 - 27) / 2 = 39.5, and stands 7 points
        // right of its edge at 24 + 249 = 273.
        EXPECT_EQ(view->indicatorButton()->frame(), (Rect{280, 30 + 39.5, 27, 27}));
        EXPECT_EQ(cell->getChatViewContentRect(), view->cardImageView()->frame());
        EXPECT_EQ(view->nameLabel()->text(), "老王");
        EXPECT_EQ(view->telLabel()->text(), kPeer);
        // Only a nickname was set and no card cached with giveCard(), so there is a name to show
        // but no head picture.
        EXPECT_FALSE(view->headView()->bgImageView()->image());
    }
    auto m = received(E::kTypeInvite, "", 2);
    auto cell = show(m);
    EXPECT_TRUE(content<VellChatCellFriendCardView>(*cell)->freshImageView()->isHidden());
    cell->setEditing(true);
    // The hidden flag is read only after a layout pass, so the test does not depend on
    // setEditing() applying it at once.
    cell->layoutIfNeeded();
    EXPECT_TRUE(content<VellChatCellFriendCardView>(*cell)->indicatorButton()->isHidden());
}

TEST_F(ChatCellTest, NoticesAreCentredOnTheRowBelowAnyTimeText) {
    // The cell's width varies, yet the expected box is always centred on 320 points. Text 120 wide
    // gives a box 140 wide at x = 90 in all three widths.
    for (double width : {320.0, 288.0, 400.0}) {
        for (bool timed : {true, false}) {
            auto m = message(E::kTypeGroupNotice, E::kFlagReceived, 1, "老王加入了群聊",
                             timed ? std::optional<std::string>("今天 10:00") : std::nullopt);
            auto cell = show(m);
            cell->setFrame({0, 20, width, 200});
            cell->layoutIfNeeded();
            auto view = content<VellChatCellTipsView>(*cell);
            const Size s = view->getContentSize();
            const Rect box = view->colorBackView()->frame();
            // The box adds 10 points left and right and 8 above and below the text. It starts at y
            // 30 under a time text and at 5 without one.
            EXPECT_EQ(box, (Rect{(320 - s.width - 20) / 2, timed ? 30.0 : 5.0, s.width + 20, s.height + 16}));
            EXPECT_EQ(view->textLabel()->frame(), (Rect{10, 8, s.width, s.height}));
            EXPECT_EQ(cell->getVaildCotentRect(), box);
            EXPECT_EQ(view->textLabel()->text(), "老王加入了群聊");
            EXPECT_EQ(view->textLabel()->textAlignment(), pf::gfx::TextAlignment::Center);
            EXPECT_EQ(view->shouldShowPopMenuType(), 0);
        }
    }
}

TEST_F(ChatCellTest, TheNoAccountNoticeNamesOneOrSeveralPeers) {
    contacts->nicknames["13911112222"] = "张三";
    contacts->nicknames["13933334444"] = "李四";
    const struct {
        // Used as the message content: the peers' numbers, separated by a space. Two of them
        // change the pronoun to the plural as well as joining the names.
        const char* numbers;
        std::string shown;
    } cases[] = {
        {"13911112222", "张三尚未开通Plenn，TA可通过网页版Brevix查看并回复你的消息。邀请开通Plenn"},
        {"13911112222 13933334444", "张三、李四尚未开通Plenn，他们可通过网页版Brevix查看并回复你的消息。邀请开通Plenn"},
    };
    for (const auto& c : cases) {
        auto m = received(E::kTypeExchangeNotice, c.numbers);
        // Set before the text is built or the cell bound, because this play state goes with
        // reading the content as numbers to be named.
        m->playstate = VellChatTipsContent::kPlayStateNoAccount;
        EXPECT_EQ(VellChatCellTipsView::getRealTipsContentMessage(*m), c.shown);
        auto cell = show(m);
        EXPECT_EQ(content<VellChatCellTipsView>(*cell)->textLabel()->text(), c.shown);
    }
}

TEST_F(ChatCellTest, TheInvitePhraseIsUnderlinedAndPostsInsteadOfOpening) {
    auto clicked = Seen::of(VellChatCellTipsView::kDidClickInviteNotification);
    std::vector<std::string> opened;
    // Records the address instead of opening anything; returning true reports it as handled.
    pf::ui::Application::sharedApplication().setURLHandlerForScheme("http", [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // A second scheme is recorded in the same list, so the later check that nothing was opened
    // covers both.
    pf::ui::Application::sharedApplication().setURLHandlerForScheme(
        "brevix-invite", [&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    contacts->nicknames[kPeer] = "老王";
    auto m = received(E::kTypeExchangeNotice, kPeer);
    m->playstate = VellChatTipsContent::kPlayStateNoAccount;
    auto cell = show(m);
    auto view = content<VellChatCellTipsView>(*cell);
    auto& label = *view->textLabel();
    const auto& text = label.attributedText();
    // The phrase ends the text and has 9 characters, 4 Chinese and 5 Latin, so it begins at length
    // - 9.
    const int64_t at = text.length() - 9;  // "邀请开通Plenn"
    EXPECT_EQ(text.attributesAtIndex(at).underlineStyle, 1);
    EXPECT_EQ(text.attributesAtIndex(at).foregroundColor, pf::gfx::Color::colorWithRGB255(5, 110, 190));
    EXPECT_EQ(text.attributesAtIndex(0).underlineStyle, 0);
    ASSERT_EQ(label.links().size(), 1u);
    EXPECT_EQ(label.links()[0].range, (pf::gfx::Range{at, 9}));
    // The displayed text is checked apart from the source text because the label recolours links:
    // the one added below turns blue, while the invite has to keep its own colour.
    EXPECT_EQ(label.displayedAttributedText().attributesAtIndex(at).foregroundColor,
              pf::gfx::Color::colorWithRGB255(5, 110, 190));

    // Tap each character of the label's last line until one hits the phrase.
    const auto b = label.bounds();
    // Searching from the right in steps of 4 points spares the test any knowledge of font metrics
    // or of where the line breaks.
    std::optional<pf::gfx::Point> onInvite;
    for (double x = b.width() - 2; x > 0 && !onInvite; x -= 4)
        for (double y = b.height() - 2; y > b.height() - 20 && !onInvite; y -= 4)
            if (auto link = label.linkAtPoint({x, y}); link && link->url == VellChatCellTipsView::kInviteAddress)
                onInvite = pf::gfx::Point{x, y};
    ASSERT_TRUE(onInvite);
    auto touch = touchDown(label, *onInvite);
    touchUp(touch);
    ASSERT_EQ(clicked->objects.size(), 1u);
    // The notification carries the message entity itself, so the same pointer is expected and not
    // an equal copy.
    EXPECT_EQ(clicked->objects[0].object<ZrMessageEntity>(), m);
    EXPECT_TRUE(opened.empty());

    // Any other link opens the usual way, in the platform's blue.
    label.addCustomLinkInRange("http://example.com/", {0, 2});
    EXPECT_EQ(label.displayedAttributedText().attributesAtIndex(0).foregroundColor, pf::gfx::Color::blueColor());
    // The new link covers the first two characters, so the search stays in the label's top left
    // corner.
    std::optional<pf::gfx::Point> onOther;
    for (double x = 1; x < 40 && !onOther; x += 2)
        for (double y = 1; y < 20 && !onOther; y += 2)
            if (auto link = label.linkAtPoint({x, y}); link && link->url == "http://example.com/") onOther = {x, y};
    ASSERT_TRUE(onOther);
    touch = touchDown(label, *onOther);
    touchUp(touch);
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.com/"}));
    EXPECT_EQ(clicked->objects.size(), 1u);
}

}  // namespace
}  // namespace celltest
