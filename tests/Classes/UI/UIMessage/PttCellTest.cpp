// The voice clip cell: lengths from the clip file, widths, the states it shows, the
// unlistened mark, and the end of a just-sent clip.
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/UI/UIMessage/VellChatCellPttView.h"
#include "Platform/Audio/SystemSounds.h"
#include "Platform/Core/Files.h"
#include "tests/Classes/UI/UIMessage/ChatCellFixture.h"
#include "tests/support/PixelCheck.h"

namespace celltest {
namespace {

using pf::gfx::Rect;
using pf::gfx::Size;

// Adds voice clips to the chat cell fixture. Tests write a clip file, show a message that names
// it, and read the result from the cell's voice view; where the state is saved, they read the
// message back from the data center as well.
class PttCellTest : public ChatCellTest {
protected:
    // A clip of whole 20 ms frames of the lowest mode.
    static void writeClip(const std::string& name, unsigned ms) {
        const auto folder = NvFileManager::pttPath();
        ASSERT_TRUE(folder && pf::Files::createDirectories(*folder));
        // An AMR file starts with this six byte mark, and the frames follow directly.
        pf::Data data{'#', '!', 'A', 'M', 'R', '\n'};
        // Only whole frames are written, so 300 ms gives 15 frames and a rest below 20 ms would be
        // dropped.
        for (unsigned i = 0; i < ms / 20; ++i) {
            // Each frame is one header byte and 12 bytes of speech data, 13 in all. The length
            // comes from the number of frames, so the content of the data does not matter.
            data.push_back(0x04);
            data.insert(data.end(), 12, 0x55);
        }
        ASSERT_TRUE(pf::Files::writeAtomically(*folder + "/" + name + ".amr", data));
    }
    static std::shared_ptr<VellChatCellPttView> ptt(const VellChatViewCell& cell) {
        return content<VellChatCellPttView>(cell);
    }
    // Counts the plays whose path contains the name of the sent sound, so other sounds do not
    // disturb the total.
    static size_t sentSounds() {
        size_t n = 0;
        for (const auto& p : pf::audio::SystemSounds::instance().plays())
            if (p.path.find("ptt_sound_send_over") != std::string::npos) ++n;
        return n;
    }
    // Reads the message back from the data center and finds it by its svrid. This shows what was
    // saved, apart from what the entity in the test's hand says. Null when it is not there.
    std::shared_ptr<ZrMessageEntity> storedState(const Entity& m) {
        for (auto& e : center().getMessagesWithMobilePageIsGroup(m->mobile, -1, false))
            if (e->svrid == m->svrid) return e;
        return nullptr;
    }
};

TEST_F(PttCellTest, LengthsComeFromTheClipFileAndSetTheWidth) {
    writeClip("long", 59500);
    writeClip("short", 300);
    const struct {
        const char* name;
        uint32_t length;
        const char* shown;
        // Lengths go up to whole seconds: 59500 becomes 60000 and 300 becomes 1000, while a
        // missing file gives 0. The bubble grows from 74 at zero to 190 at 60 seconds, so each
        // second adds 116 / 60 = 1.9333.
        double bubbleWidth;
    } cases[] = {{"long", 60000, "60''", 190}, {"short", 1000, "1''", 74 + 1.9333333333333333}, {"gone", 0, "0''", 74}};
    for (const auto& c : cases) {
        auto cell = show(received(E::kTypeVoice, c.name));
        EXPECT_EQ(cell->entity()->pttRecordLen, c.length) << c.name;
        EXPECT_EQ(ptt(*cell)->timeLabel()->text(), c.shown) << c.name;
        EXPECT_FALSE(ptt(*cell)->timeLabel()->isHidden()) << c.name;
        EXPECT_DOUBLE_EQ(cell->getChatViewContentRect().width(), c.bubbleWidth) << c.name;
        EXPECT_EQ(cell->getChatViewContentRect().height(), 50) << c.name;
    }
}

TEST_F(PttCellTest, AKnownLengthIsNotReadAgainAndAMissingFileIsLookedForEachTime) {
    writeClip("clip", 4000);
    auto known = received(E::kTypeVoice, "clip");
    // The file holds 4000, so a 9000 that survives shows that a length already set wins over the
    // file.
    known->pttRecordLen = 9000;
    auto cell = show(known);
    EXPECT_EQ(known->pttRecordLen, 9000u);
    EXPECT_EQ(ptt(*cell)->timeLabel()->text(), "9''");

    auto late = received(E::kTypeVoice, "later");
    auto other = show(late);
    // A missing file leaves the length at 0, and 0 counts as not yet known, so the next bind looks
    // for the file again.
    EXPECT_EQ(late->pttRecordLen, 0u);
    writeClip("later", 2000);
    // The cell shows another message in between, so that binding the late one is a real change and
    // not a repeat.
    other->setEntity(received(E::kTypeVoice, "x"));
    bind(*other, late);
    EXPECT_EQ(late->pttRecordLen, 2000u);
}

TEST_F(PttCellTest, AnOwnClipBeingSentIsNarrowestBreathesAndShowsNothingElse) {
    writeClip("sending", 8000);
    // In state 16 the length does not widen the bubble: 8 seconds would give 74 + 8 × 1.9333,
    // about 89.5, but it stays at 74.
    auto m = own(E::kTypeVoice, "sending", 16);
    m->pttRecordLen = 8000;
    auto cell = show(m);
    auto view = ptt(*cell);
    EXPECT_EQ(cell->getChatViewContentRect().size, (Size{74, 50}));
    EXPECT_TRUE(view->backView()->isBreathing());
    EXPECT_TRUE(view->animateImageView()->isHidden());
    EXPECT_TRUE(view->timeLabel()->isHidden());
    EXPECT_EQ(view->shouldShowPopMenuType(), 0);
    EXPECT_TRUE(view->unListenTip()->isHidden());
}

TEST_F(PttCellTest, TheUnlistenedMarkStandsRightOfAReceivedClipOnceItIsComplete) {
    writeClip("heard", 3000);
    auto m = received(E::kTypeVoice, "heard", 17);
    // This playstate asks for the mark, but in state 17 the clip is still incomplete, so the
    // bubble breathes and the mark stays hidden with an empty frame.
    m->playstate = 4;
    auto cell = show(m);
    auto view = ptt(*cell);
    EXPECT_TRUE(view->backView()->isBreathing());
    EXPECT_TRUE(view->unListenTip()->isHidden());
    EXPECT_EQ(view->unListenTip()->frame(), Rect{});

    m->state = 1;
    bind(*cell, m);
    const Rect bubble = cell->getChatViewContentRect();
    EXPECT_FALSE(view->backView()->isBreathing());
    EXPECT_FALSE(view->unListenTip()->isHidden());
    // The mark touches the bubble's right edge. At 15 below the top, its 20 points are centred in
    // the bubble's height of 50.
    EXPECT_EQ(view->unListenTip()->frame(), (Rect{bubble.maxX(), bubble.y() + 15, 20, 20}));
    EXPECT_EQ(view->unListenTip()->superview(), view);
    EXPECT_EQ(view->unListenTip()->tag(), VellChatCellPttView::kUnlistenTag);
    // The cell's valid area grows by the 20 points of the mark, and shrinks back to the bubble
    // once the mark is gone.
    EXPECT_EQ(cell->getVaildCotentRect().maxX(), bubble.maxX() + 20);
    // A received clip already heard offers delete and forward.
    EXPECT_EQ(view->shouldShowPopMenuType(), 5);

    m->playstate = 0;
    bind(*cell, m);
    EXPECT_TRUE(view->unListenTip()->isHidden());
    EXPECT_EQ(cell->getVaildCotentRect().maxX(), bubble.maxX());
}

TEST_F(PttCellTest, APlayingClipAnimatesItsSpeakerAndOffersNoMenu) {
    writeClip("song", 5000);
    auto m = own(E::kTypeVoice, "song");
    m->actionState = 5;
    auto cell = show(m);
    auto view = ptt(*cell);
    EXPECT_TRUE(view->animateImageView()->isAnimating());
    // Its steps are pictures of their own, so the user sees that the clip plays.
    const auto& steps = view->animateImageView()->animationImages();
    ASSERT_EQ(steps.size(), 5u);
    // The first three of the five steps are compared in pairs: 1 with 2, 1 with 3 and 2 with 3.
    // Each pair must differ in at least 20 pixels.
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j) {
            ASSERT_TRUE(steps[i] && steps[j]);
            EXPECT_GE(testsupport::pixelsDiffering(*steps[i], *steps[j]), 20) << "steps " << i + 1 << " and " << j + 1;
        }
    EXPECT_EQ(view->shouldShowPopMenuType(), 0);
    // The speaker at the tail side, the length at the other.
    const double w = view->pttContentView()->frame().width();
    EXPECT_EQ(view->animateImageView()->frame().x(), w - 26);
    EXPECT_EQ(view->timeLabel()->frame().x(), 10);

    // A change on the entity reaches the view only with the next bind. The speaker then stops,
    // shows a still picture, and the menu is offered again.
    m->actionState = 0;
    bind(*cell, m);
    EXPECT_FALSE(view->animateImageView()->isAnimating());
    EXPECT_TRUE(view->animateImageView()->image());
    EXPECT_EQ(view->shouldShowPopMenuType(), 5);
}

TEST_F(PttCellTest, AJustSentClipIsStoredSentTwentySecondsLaterWithOneSound) {
    writeClip("sent", 3000);
    auto m = own(E::kTypeVoice, "sent", VellChatCellPttView::kStateJustSent);
    // The message has to be in the store first, or there would be no saved state to change when
    // the time is up.
    ASSERT_TRUE(center().insertMessage(m));
    auto cell = show(m);
    EXPECT_FALSE(ptt(*cell)->backView()->isBreathing());
    t::advance(10);
    // Layout passes bind the same message again meanwhile.
    bind(*cell, m);
    // The time is now 19.9 seconds, just before the end; the next step goes to 20.1.
    t::advance(9.9);
    EXPECT_EQ(m->state, VellChatCellPttView::kStateJustSent);
    EXPECT_EQ(sentSounds(), 0u);
    t::advance(0.2);
    EXPECT_EQ(m->state, 1);
    // The new state is saved too, and not only set on the entity that the cell shows.
    EXPECT_EQ(storedState(m)->state, 1);
    EXPECT_EQ(sentSounds(), 1u);
    t::advance(30);
    EXPECT_EQ(sentSounds(), 1u);
}

TEST_F(PttCellTest, ALaterStateStaysAndAnotherMessageCancelsTheEnd) {
    writeClip("read", 3000);
    auto m = own(E::kTypeVoice, "read", VellChatCellPttView::kStateJustSent);
    ASSERT_TRUE(center().insertMessage(m));
    auto cell = show(m);
    t::advance(5);
    m->state = 2;  // the peer read it meanwhile
    // The time is now 21 seconds, so the wait has ended. The sound still plays, but only a state
    // that is still just sent is changed, so 2 stays.
    t::advance(16);
    EXPECT_EQ(m->state, 2);
    EXPECT_EQ(sentSounds(), 1u);

    auto a = own(E::kTypeVoice, "read", VellChatCellPttView::kStateJustSent);
    ASSERT_TRUE(center().insertMessage(a));
    auto reused = show(a);
    t::advance(5);
    // Binding another message to the cell cancels the wait of the first one. After 25 seconds its
    // state is unchanged, both in hand and in the store.
    bind(*reused, own(E::kTypeVoice, "read", 1));
    t::advance(20);
    EXPECT_EQ(a->state, VellChatCellPttView::kStateJustSent);
    EXPECT_EQ(storedState(a)->state, VellChatCellPttView::kStateJustSent);
    // The one sound is from the first half of the test; the cancelled wait added none.
    EXPECT_EQ(sentSounds(), 1u);
}

}  // namespace
}  // namespace celltest
