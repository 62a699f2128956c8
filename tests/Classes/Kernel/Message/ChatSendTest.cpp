// Sending own messages: texts and their acknowledgement, packets, resumption, failures and
// resending.
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetResetInfoRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCMsgReadedRet.h"
#include "Platform/Core/Files.h"
#include "tests/Classes/Kernel/Message/ChatFixture.h"

namespace chattest {
namespace {

// Drives own messages through sending and checks the frames handed to the engine, the row in the
// store and the state the message ends in. Frames land in a recording sink, sentOf picks them out
// by command, and ack or receive plays the server's reply to a recorded request. Tests advance the
// main run loop to make time-outs and resends happen at chosen points. The record keeps growing
// within a test, so it is cleared before a fresh count, or the last entry is taken. State 0 is
// both where a new message starts and where a failed one ends; 1 means accepted.
std::shared_ptr<ZrMessageEntity> newText(const std::string& text = "hello") {
    return ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag(text, ZrMessageEntity::kTypeText, kPeer, 0,
                                                                        ZrMessageEntity::kFlagSent);
}

// The message's content is a random file name, and its bytes are written under that name in dir,
// so dir and ext have to be the ones sendMessage reads for this type. The message itself is
// neither stored nor cached here; a test that needs that adds it.
std::shared_ptr<ZrMessageEntity> newMedia(int type, size_t size, const char* ext, const NvFileManager::Path& dir) {
    auto e = ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag(NvFileManager::randomFileName(), type,
                                                                          kPeer, 0, ZrMessageEntity::kFlagSent);
    pf::Data data(size);
    // The pattern keeps the low eight bits: index 37 gives 259, stored as 3.
    for (size_t i = 0; i < size; ++i) data[i] = uint8_t(i * 7);
    pf::Files::createDirectories(*dir);
    pf::Files::writeAtomically(*dir + "/" + e->content + "." + ext, data);
    return e;
}

TEST_F(ChatTest, ATextIsStoredBeforeItLeavesThenAcceptedByItsAcknowledgement) {
    auto text = newText();
    state->loggedIn = true;
    // The frame leaves after the message is stored: when the sink sees it, the store has it.
    std::optional<int> storedWhenSent;
    // This sink replaces the recording one and holds references to two locals, so it must be
    // replaced before they go out of scope; the SetUp call below does that.
    engine().setFrameSink([&](const pf::Data&, const std::string&, int32_t, int32_t) {
        if (auto s = storedById(text->svrid)) storedWhenSent = s->state;
    });
    text->SendTextMessage();
    // An empty optional also compares unequal, so this fails if no frame left at all or if the row
    // was not yet in the store.
    ASSERT_EQ(storedWhenSent, ZrMessageEntity::kStateSending);
    SetUp();  // the recording sink again, same home
    text->sendMessage(true);
    ASSERT_EQ(sentOf(PLENN::CMD_CSSendMsg).size(), 1u);
    const SentMessage s = sentOf(PLENN::CMD_CSSendMsg)[0];
    EXPECT_EQ(s.msg.head.msgType, 1);
    EXPECT_EQ(s.msg.head.svrId, text->svrid);
    EXPECT_EQ(s.priority, 30);
    EXPECT_EQ(std::string(s.msg.payload.begin(), s.msg.payload.end()), "hello");
    EXPECT_EQ(text->state, ZrMessageEntity::kStateSending);
    ack(s);
    EXPECT_EQ(text->state, 1);
    EXPECT_EQ(storedById(text->svrid)->state, 1);
    EXPECT_TRUE(center().getCacheMessage().empty());
    EXPECT_GE(observer->count("kChatView_StateMessage"), 1u);
}

// A time-out is not final: the acknowledgement that arrives after it still lifts the message from
// 0 to 1, in memory and in the store. The second half shows that the state does not move backwards
// from 2 to 1, so a late acceptance can't undo a further stage.
TEST_F(ChatTest, ALateAcknowledgementCompletesTheCachedMessageAndStateTwoStays) {
    auto text = newText();
    text->SendTextMessage();
    const SentMessage s = sentOf(PLENN::CMD_CSSendMsg).back();
    pf::RunLoop::main().advance(40);  // the request times out
    EXPECT_EQ(text->state, 0);
    EXPECT_EQ(storedById(text->svrid)->state, 0);
    ack(s);  // nobody waits: announced and taken by the manager
    EXPECT_EQ(text->state, 1);
    EXPECT_EQ(storedById(text->svrid)->state, 1);

    text->state = 2;
    text->SetMessageState(1);
    EXPECT_EQ(text->state, 2);
}

// 3000 bytes make three packets of 1024, 1024 and 952 bytes. Acknowledging the first leaves the
// picture sending; the acknowledgement of the last one completes it.
TEST_F(ChatTest, AnEarlierPacketsAcknowledgementDoesNotCompleteAPictureStillBeingSent) {
    auto pic = newMedia(ZrMessageEntity::kTypePicture, 3000, "png", NvFileManager::fullImagePath());
    pic->state = ZrMessageEntity::kStateSending;
    center().addMessage(pic);
    pic->sendMessage(true);
    const auto packets = sentOf(PLENN::CMD_CSSendMsg);
    ASSERT_EQ(packets.size(), 3u);
    ack(packets[0]);  // nobody waits for it: announced, but the picture is not all there yet
    EXPECT_EQ(pic->state, ZrMessageEntity::kStateSending);
    ack(packets[2]);
    EXPECT_EQ(pic->state, 1);
}

// The text is created as kTypeText; after SendTextMessage the leading "\l" has turned it into an
// emoticon, and the stored row must carry the new type as well.
TEST_F(ChatTest, AnAvatarEmoticonIsTypeOneTwentySeven) {
    auto text = newText("\\lhi");
    text->SendTextMessage();
    EXPECT_EQ(text->contentType, ZrMessageEntity::kTypeAvatarEmotion);
    EXPECT_EQ(storedById(text->svrid)->contentType, ZrMessageEntity::kTypeAvatarEmotion);
    EXPECT_EQ(sentOf(PLENN::CMD_CSSendMsg).size(), 1u);
}

TEST_F(ChatTest, AFailedSendIsStoredAndShownButALateErrorOfAnAcceptedResendChangesNothing) {
    auto text = newText();
    text->SendTextMessage();
    // Taken after the send, so that notifications posted by sending itself are left out and the
    // time-out accounts for exactly one more.
    const size_t before = observer->count("kChatView_StateMessage");
    pf::RunLoop::main().advance(40);
    EXPECT_EQ(text->state, 0);
    EXPECT_EQ(storedById(text->svrid)->state, 0);
    EXPECT_EQ(observer->count("kChatView_StateMessage"), before + 1);

    // A resend whose acceptance comes before the first attempt's time-out would.
    auto again = newText();
    again->SendTextMessage();
    // The first attempt starts at 0 and the second at 10. The second is accepted at once, and the
    // 40 that follow carry the clock past the first attempt's time-out, which must not pull the
    // state back to 0.
    pf::RunLoop::main().advance(10);
    again->sendMessage(true);
    ack(sentOf(PLENN::CMD_CSSendMsg).back());
    EXPECT_EQ(again->state, 1);
    pf::RunLoop::main().advance(40);
    EXPECT_EQ(again->state, 1);
    EXPECT_EQ(storedById(again->svrid)->state, 1);
}

// Packets hold up to 1024 bytes and are numbered from 1. The count is 0 until the last packet,
// which carries the total, equal to its own number. A file of 100 bytes goes as one short packet
// plus an empty closing one, while exactly 1024 bytes need a single packet that closes itself.
// Starting 5000 bytes at packet 3 skips 2048 bytes, leaving 1024, 1024 and 904.
TEST_F(ChatTest, PacketsAreCutAtTheirSizeWithTheClosingPacketCounted) {
    struct Case {
        size_t size;
        int16_t start;
        std::vector<std::tuple<int16_t, size_t, int16_t>> packets;  // number, bytes, count
    };
    const std::vector<Case> cases{
        {100, -1, {{1, 100, 0}, {2, 0, 2}}},
        {1024, -1, {{1, 1024, 1}}},
        {2048, -1, {{1, 1024, 0}, {2, 1024, 2}}},
        {5000, 3, {{3, 1024, 0}, {4, 1024, 0}, {5, 904, 5}}},
    };
    for (const Case& c : cases) {
        sent.clear();
        auto pic = newMedia(ZrMessageEntity::kTypePicture, c.size, "png", NvFileManager::fullImagePath());
        // -1 means from the beginning; another value is the number of the first packet to send.
        pic->resendStartFrame = c.start;
        pic->sendMessage(true);
        const auto packets = sentOf(PLENN::CMD_CSSendMsg);
        ASSERT_EQ(packets.size(), c.packets.size()) << c.size;
        for (size_t i = 0; i < packets.size(); ++i) {
            const auto& [number, bytes, count] = c.packets[i];
            EXPECT_EQ(packets[i].stream.head.packSeq, number) << c.size;
            EXPECT_EQ(packets[i].stream.data.size(), bytes) << c.size;
            EXPECT_EQ(packets[i].stream.head.packNum, count) << c.size;
            // The length is that of the whole file, even when sending starts in the middle.
            EXPECT_EQ(packets[i].stream.head.length, int32_t(c.size));
            EXPECT_EQ(packets[i].stream.head.streamType, 2);
            EXPECT_EQ(packets[i].priority, 10);
            EXPECT_EQ(packets[i].tag, int32_t(pic->svrid));
        }
        // The start is used up by one send. If it stayed, the next send of this message would skip
        // packets again.
        EXPECT_EQ(pic->resendStartFrame, -1);
    }
}

// The limit lies between 10000 bytes, which are resent without asking, and 10001, which are not.
// While the question is open no packet leaves; the answer decides where sending starts.
TEST_F(ChatTest, TheBreakpointIsAskedForOnlyOnAResendOfBigMediaAndOnlyItsOwnAnswerCounts) {
    auto small = newMedia(ZrMessageEntity::kTypePicture, 10000, "png", NvFileManager::fullImagePath());
    // Clearing the flag makes this count as a resend, so it is the size alone that keeps the
    // question from being asked.
    small->isFristSend = false;
    small->sendMessage(true);
    EXPECT_TRUE(sentOf(PLENN::CMD_CSGetResetInfo).empty());

    auto big = newMedia(ZrMessageEntity::kTypePicture, 10001, "png", NvFileManager::fullImagePath());
    sent.clear();
    big->sendMessage(true);  // a first attempt never asks
    EXPECT_TRUE(sentOf(PLENN::CMD_CSGetResetInfo).empty());
    EXPECT_EQ(sentOf(PLENN::CMD_CSSendMsg).size(), 10u);

    sent.clear();
    // The second call on the same message counts as a resend without the test touching the flag.
    big->sendMessage(true);
    const auto asked = sentOf(PLENN::CMD_CSGetResetInfo);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(sentOf(PLENN::CMD_CSSendMsg).empty());

    PLENN::SCGetResetInfoRet other;
    other.items.resize(1);
    // The reply matches the request's sequence number but names another message, so its breakpoint
    // must be ignored and nothing sent.
    other.items[0].head.svrId = big->svrid + 1;
    other.items[0].breakPoint = 4;
    receive(frame(PLENN::CMD_SCGetResetInfoRet, asked[0].frame.seqNo, other));
    EXPECT_TRUE(sentOf(PLENN::CMD_CSSendMsg).empty());

    big->sendMessage(true);
    const auto asked2 = sentOf(PLENN::CMD_CSGetResetInfo);
    PLENN::SCGetResetInfoRet mine = other;
    mine.items[0].head.svrId = big->svrid;
    // The record was not cleared since the first question, hence the last entry. 10001 bytes are
    // ten packets, so breakpoint 4 leaves seven.
    receive(frame(PLENN::CMD_SCGetResetInfoRet, asked2.back().frame.seqNo, mine));
    const auto packets = sentOf(PLENN::CMD_CSSendMsg);
    ASSERT_EQ(packets.size(), 7u);  // 4 to 10
    EXPECT_EQ(packets.front().stream.head.packSeq, 4);
}

// Six bytes are the length of an AMR file header, so sizes 0 and 6 both hold no sound and the clip
// must fail without a packet. With 40 bytes the header is dropped and 34 remain, followed by the
// empty closing packet that a short file gets.
TEST_F(ChatTest, AVoiceClipWithoutSoundFailsInsteadOfSendingAPlaceholder) {
    for (size_t size : {size_t(0), size_t(6)}) {
        sent.clear();
        auto clip = newMedia(ZrMessageEntity::kTypeVoice, size, "amr", NvFileManager::pttPath());
        center().addMessage(clip);
        clip->sendMessage(true);
        EXPECT_TRUE(sentOf(PLENN::CMD_CSSendMsg).empty());
        EXPECT_EQ(clip->state, 0);
    }
    auto clip = newMedia(ZrMessageEntity::kTypeVoice, 40, "amr", NvFileManager::pttPath());
    clip->sendMessage(true);
    const auto packets = sentOf(PLENN::CMD_CSSendMsg);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].stream.data.size(), 34u);  // without the header
    EXPECT_EQ(packets[0].priority, 20);
    EXPECT_EQ(packets[0].stream.head.streamType, 1);
}

TEST_F(ChatTest, ResendsStopAfterTheLimitOrAtOnceOnARefusalUntilTheNextLogin) {
    manager().loginStateChange(true);
    linkDown = true;
    auto text = newText();
    text->SendTextMessage();
    // Every attempt times out: five resends, then none.
    pf::RunLoop::main().advance(400);
    // The link is up again before the count, so silence during the next 30 shows that the resends
    // are used up and not that the link is down.
    linkDown = false;
    sent.clear();
    pf::RunLoop::main().advance(30);
    EXPECT_TRUE(sentOf(PLENN::CMD_CSSendMsg).empty());
    EXPECT_EQ(text->state, 0);
    EXPECT_EQ(storedById(text->svrid)->state, 0);

    // A new login tries again, and a refusal stops it at once.
    manager().loginStateChange(false);
    manager().loginStateChange(true);
    pf::RunLoop::main().advance(3);
    auto tries = sentOf(PLENN::CMD_CSSendMsg);
    ASSERT_EQ(tries.size(), 1u);
    // A result of 2 is a refusal. Unlike a time-out, it ends the resends after a single try.
    ack(tries[0], 2);
    EXPECT_EQ(text->state, 0);
    sent.clear();
    pf::RunLoop::main().advance(30);
    EXPECT_TRUE(sentOf(PLENN::CMD_CSSendMsg).empty());
}

// Going offline and online again settles whatever was under way: a text falls back to 0, a
// streamed clip to its own failed state. The failed text is then picked up within three seconds.
TEST_F(ChatTest, ALoginChangeTurnsSendingIntoFailedAndResendsWithinThreeSeconds) {
    manager().loginStateChange(true);
    auto text = newText();
    text->SendTextMessage();
    auto clip = newText();
    // Type and state are set by hand, since only the change of state matters here and no sound
    // file is needed.
    clip->contentType = ZrMessageEntity::kTypeVoice;
    clip->state = ZrMessageEntity::kStateVoiceStreamed;
    center().addMessage(clip);
    manager().loginStateChange(false);
    manager().loginStateChange(true);
    EXPECT_EQ(text->state, 0);
    EXPECT_EQ(clip->state, ZrMessageEntity::kStateVoiceFailed);
    sent.clear();
    pf::RunLoop::main().advance(3);
    EXPECT_EQ(text->state, ZrMessageEntity::kStateSending);
    ASSERT_FALSE(sentOf(PLENN::CMD_CSSendMsg).empty());
}

// Each picture of 100 bytes takes two packets. Two packets after both are queued means that the
// second is waiting; acknowledging the first one's closing packet releases it and brings the total
// to four.
TEST_F(ChatTest, UploadsRunOneAtATime) {
    auto first = newMedia(ZrMessageEntity::kTypePicture, 100, "png", NvFileManager::fullImagePath());
    auto second = newMedia(ZrMessageEntity::kTypePicture, 100, "png", NvFileManager::fullImagePath());
    manager().addToMessageCache(first);
    manager().addToMessageCache(second);
    EXPECT_EQ(sentOf(PLENN::CMD_CSSendMsg).size(), 2u);
    ack(sentOf(PLENN::CMD_CSSendMsg).back());
    EXPECT_EQ(sentOf(PLENN::CMD_CSSendMsg).size(), 4u);
    EXPECT_EQ(sentOf(PLENN::CMD_CSSendMsg).back().msg.head.svrId, second->svrid);
}

// The receipt's content lists the server ids separated by "|", and both travel in one request. A
// time-out leaves the received messages at 11 and nothing in the cache, so the same receipt can be
// sent again; the reply's ids then move to 2.
TEST_F(ChatTest, AReceiptSendsOneHeadPerIdAndMarksTheAcknowledgedOnes) {
    for (int64_t id : {5, 7}) {
        auto in = storetest::entity(kPeer, id, ZrMessageEntity::kFlagReceived, 11, 1000.0 + double(id));
        center().insertMessage(in);
    }
    auto receipt = ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag(
        "5|7", ZrMessageEntity::kTypeReceipt, kPeer, ZrMessageEntity::kStateSending, ZrMessageEntity::kFlagSent);
    receipt->sendMsgState();
    const auto asked = sentOf(PLENN::CMD_CSMsgReaded);
    ASSERT_EQ(asked.size(), 1u);
    pf::RunLoop::main().advance(40);  // fails: both stay at 11
    EXPECT_EQ(storedById(5)->state, 11);
    EXPECT_TRUE(center().getCacheMessage().empty());

    receipt->sendMsgState();
    PLENN::SCMsgReadedRet ret;
    ret.svrIds = {5, 7};
    receive(frame(PLENN::CMD_SCMsgReadedRet, sentOf(PLENN::CMD_CSMsgReaded).back().frame.seqNo, ret));
    EXPECT_EQ(storedById(5)->state, 2);
    EXPECT_EQ(storedById(7)->state, 2);
}

}  // namespace
}  // namespace chattest
