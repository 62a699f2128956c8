// The share model against the fake server: groups made for several recipients, the tip of a
// first conversation, waits and refusals, and forwarding copies with their files present or gone.
#include "Classes/Kernel/Chat/PenDrawPicture.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "tests/Classes/UI/UIMessage/ShareFixture.h"

namespace chatscreen {
namespace {

using namespace PLENNGrp;

TEST_F(ShareTest, SeveralRecipientsGetAGroupNamedAfterThemAndTheMessagesGoIntoIt) {
    person("李", "雷", "13600136000");
    logIn();
    model().setModelType(1);
    // The entity is made without a text. What arrives in the group is the string in the last
    // argument.
    model().shareContentToPersonShareTypeWithObject({outgoing(E::kTypeText)}, {kContact, "13600136000"}, 4,
                                                    pf::Array{pf::Value("周末爬山")});
    // Checked before any waiting: the messages must be held back until the server has answered
    // with the group's id, here 7001.
    EXPECT_EQ(sentCount(), 0u);  // the group first
    ASSERT_TRUE(waitFor([&] { return !sentTexts().empty(); }));
    const auto create = groups->requests(GRPCMD_CSCreate);
    ASSERT_EQ(create.size(), 1u);
    const std::string own = ZrContactManager::GetInstance().GetContactNickName(kOwn);
    EXPECT_EQ(create[0].name, own + "、王 小明、李 雷");
    EXPECT_EQ(sentTexts()[0], (std::pair<std::string, int64_t>{"周末爬山", 7001}));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].type, 1);
    ASSERT_TRUE(outcomes[0].entity);
    // A group message carries the group's id, and its mobile is the own number, not that of a
    // recipient.
    EXPECT_EQ(outcomes[0].entity->groupid, std::optional<std::string>("7001"));
    EXPECT_EQ(outcomes[0].entity->mobile, kOwn);
    EXPECT_EQ(model().lastShareTels(), (std::vector<std::string>{kContact, "13600136000"}));
    EXPECT_FALSE(model().isCreatingGroup());
}

TEST_F(ShareTest, OneRecipientGetsNoGroupAndAFirstTimeContactGetsTheInvitationTipFirst) {
    logIn();
    model().setModelType(1);
    model().shareContentToPersonShareTypeWithObject({outgoing(E::kTypeText, "你好")}, {kContact}, 4, std::nullopt);
    ASSERT_TRUE(waitFor([&] { return !sentTexts().empty(); }));
    EXPECT_TRUE(groups->requests().empty());
    EXPECT_EQ(sentTexts()[0].first, "你好");
    // The tip is stored ahead of the message but is not sent: the server sees "你好" as the first
    // text.
    const auto stored = ZrDataCenter::GetInstance().getMessagesWithMobilePageIsGroup(std::string(kContact), 1, false);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]->contentType, E::kTypeExchangeNotice);
    EXPECT_EQ(stored[0]->state, 255);
    EXPECT_EQ(stored[0]->playstate, 8);
    EXPECT_EQ(stored[1]->content, "你好");

    // A stranger, or a contact already talked to, gets no tip.
    EXPECT_FALSE(NvShareModel::checkNeedShowTip(kContact));
    EXPECT_FALSE(NvShareModel::checkNeedShowTip(kStranger));
}

TEST_F(ShareTest, NothingHappensWithoutMessagesOrRecipients) {
    logIn();
    // Four ways to have nothing to do: no messages, no recipients, an empty group id, and a group
    // without messages. None of them reports even a failure, so a caller waiting for an outcome
    // would get none.
    model().shareContentToPersonShareTypeWithObject({}, {kContact, kStranger}, 4, std::nullopt);
    model().shareContentToPersonShareTypeWithObject({outgoing(E::kTypeText, "x")}, {}, 4, std::nullopt);
    model().shareContentToExistGroupShareTypeWithObject({outgoing(E::kTypeText, "x")}, "", 4, std::nullopt);
    model().shareContentToExistGroupShareTypeWithObject({}, "7000", 4, std::nullopt);
    t::advance(1);
    EXPECT_TRUE(groups->requests().empty());
    EXPECT_EQ(sentCount(), 0u);
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(ShareTest, OtherGroupEventsKeepTheWaitWhichFailsAfterTenSeconds) {
    logIn();
    // Without an answer only the time limit can end the wait.
    groups->setAnswer(GRPCMD_CSCreate, Answer::Silent);
    model().setModelType(1);
    model().shareContentToPersonShareTypeWithObject({outgoing(E::kTypeText, "x")}, {kContact, kStranger}, 4,
                                                    std::nullopt);
    // Neither event may end the wait: the first has the wrong kind, and the second is a creation
    // with a different group.
    groupEvent("ReqGroupAddMember", 0, "7000");
    groupEvent("ReqGroupCreate", 0, "6999");  // another creation's group
    // 9.5 seconds is just inside the limit of ten, and the further second makes 10.5. After that
    // the model is reset, so the next share starts without leftovers.
    t::advance(9.5);
    EXPECT_TRUE(model().isCreatingGroup());
    EXPECT_TRUE(outcomes.empty());
    t::advance(1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].entity);
    EXPECT_EQ(outcomes[0].code, NvShareModel::kErrorGroupTimeout);
    EXPECT_TRUE(model().shareEntities().empty());
    EXPECT_EQ(model().shareType(), -1);
}

TEST_F(ShareTest, ARefusedCreationPostsANullEntityWithoutACode) {
    logIn();
    groups->setAnswer(GRPCMD_CSCreate, Answer::Refuse);
    model().setModelType(1);
    model().shareContentToPersonShareTypeWithObject({outgoing(E::kTypeText, "x")}, {kContact, kStranger}, 4,
                                                    std::nullopt);
    ASSERT_TRUE(waitFor([&] { return !outcomes.empty(); }));
    EXPECT_FALSE(outcomes[0].entity);
    // A refusal has no code, which tells it apart from the time-out with kErrorGroupTimeout.
    EXPECT_FALSE(outcomes[0].code);
    // Longer than the ten-second wait, so a timer left running would post a second outcome here.
    t::advance(11);
    EXPECT_EQ(outcomes.size(), 1u);  // the timer went with the answer
    EXPECT_EQ(sentCount(), 0u);
}

TEST_F(ShareTest, AClipIsStoredSentWholeAndAnnounced) {
    logIn();
    // The message content is the bare name "clip1", and the file carries the extension.
    writeFile(NvFileManager::pttPath(), "clip1.amr", pf::Data{'#', '!', 'A', 'M', 'R', '\n', 0x04, 0x00});
    auto clip = outgoing(E::kTypeVoice, "clip1");
    model().setModelType(1);
    model().shareContentToExistGroupShareTypeWithObject({clip}, "7000", 0, std::nullopt);
    ASSERT_EQ(announced.size(), 1u);
    // The very entity passed in is used, stored and announced. With model type 2, tested below, a
    // new entity is made instead.
    EXPECT_EQ(announced[0], clip);
    EXPECT_EQ(clip->groupid, std::optional<std::string>("7000"));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].entity, clip);
    const auto stored = ZrDataCenter::GetInstance().getMessagesWithMobilePageIsGroup(std::string("7000"), 1, true);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->content, "clip1");
    ASSERT_TRUE(waitFor([&] { return sentCount() > 0; }));
}

// Forwarding stored messages whose files are there or gone.
TEST_F(ShareTest, ForwardCopiesNeedTheirFilesElseFailWithTheirCode) {
    logIn();
    const auto pens = NvFileManager::penDrawPath();
    // Each name has just the files its case needs. "pic" has a thumbnail and a full picture,
    // "lost" only the thumbnail. "pen" has its picture in the pen folder and its data in the
    // thumbnail folder, while "nodata" lacks the data.
    writeFile(NvFileManager::thumbImagePath(), "pic.png", picture()->pngData());
    writeFile(NvFileManager::fullImagePath(), "pic.png", picture()->pngData());
    writeFile(NvFileManager::thumbImagePath(), "lost.png", picture()->pngData());
    writeFile(pens, "pen.png", picture()->pngData());
    writeFile(NvFileManager::thumbImagePath(), "pen.data", pf::Data{1, 2, 3});
    writeFile(pens, "nodata.png", picture()->pngData());
    writeFile(NvFileManager::pttPath(), "clip.amr", pf::Data{'#', '!', 'A', 'M', 'R', '\n'});
    struct Case {
        int contentType;
        std::string content;
        int shareType;
        bool sent;
        std::optional<int> code;
    } cases[] = {
        {E::kTypeText, "转发的文字", 4, true, {}},
        {E::kTypePicture, "pic", 1, true, {}},
        {E::kTypePicture, "lost", 1, false, NvShareModel::kErrorDataGone},  // no full picture
        {E::kTypePenDraw, "pen", 3, true, {}},
        {E::kTypePenDraw, "nodata", 3, false, NvShareModel::kErrorDataGone},
        {E::kTypeVoice, "clip", 0, true, {}},
        {E::kTypeVoice, "gone", 0, false, NvShareModel::kErrorDataGone},  // would go out empty
        {E::kTypePenDraw, "pen", 2, false, {}},  // nothing would go out
        {E::kTypeText, "x", -1, false, {}},
    };
    // Type 2 makes the model forward stored messages, and the same number comes back in each
    // outcome.
    model().setModelType(2);
    int64_t id = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content + " " + std::to_string(c.shareType));
        outcomes.clear();
        // Counted anew for each case, because the successful pen case adds files to this folder. A
        // failing case must leave the number as it found it.
        const auto pensBefore = pf::Files::list(*pens).size();
        auto stored = storetest::entity(kStranger, ++id, E::kFlagReceived, 2, kStart, c.contentType, c.content);
        model().shareContentToPersonShareTypeWithObject({stored}, {kContact}, c.shareType, std::nullopt);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].type, 2);
        EXPECT_EQ(bool(outcomes[0].entity), c.sent);
        EXPECT_EQ(outcomes[0].code, c.code);
        if (c.sent) {
            EXPECT_NE(outcomes[0].entity, stored);
            EXPECT_EQ(outcomes[0].entity->mobile, kContact);
            EXPECT_EQ(outcomes[0].entity->flag, E::kFlagSent);
            if (c.contentType != E::kTypeText) {
                EXPECT_NE(outcomes[0].entity->content, c.content);  // a copy
            }
        } else {
            EXPECT_EQ(pf::Files::list(*pens).size(), pensBefore);  // no copy is left behind
        }
        EXPECT_EQ(stored->mobile, kStranger);  // the source stays as it was
    }
    // The forwarded clip is announced to the inbox.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0]->contentType, E::kTypeVoice);
}

TEST_F(ShareTest, TheGroupTitleJoinsTheOwnNameAndAtMostThreeDistinctNames) {
    person("李", "雷", "13600136000");
    person("韩", "梅梅", "13500135000");
    person("王", "小明", "13400134000");  // a second 王小明
    person("赵", "四", "13300133000");
    const std::string own = ZrContactManager::GetInstance().GetContactNickName(kOwn);
    EXPECT_EQ(NvShareModel::getGroupTileWhenCreate({kContact, "13600136000"}), own + "、王 小明、李 雷");
    // The second contact has the same name as the first and is left out, so the title goes on with
    // the third. The own name does not count towards the three: in the last check four contacts
    // give three names after it, and 赵 四 is dropped.
    EXPECT_EQ(NvShareModel::getGroupTileWhenCreate({kContact, "13400134000", "13600136000"}),
              own + "、王 小明、李 雷");
    EXPECT_EQ(NvShareModel::getGroupTileWhenCreate({kContact, "13600136000", "13500135000", "13300133000"}),
              own + "、王 小明、李 雷、韩 梅梅");
}

}  // namespace
}  // namespace chatscreen
