// Deleting from the chat screen: one message from a cell's menu, edit mode, clearing the
// conversation, and the files of the messages that go.
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/UI/UIMessage/VellChatCellBaseView.h"
#include "Classes/UI/UIMessage/VellInputBarController.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationItem.h"
#include "tests/Classes/UI/UIMessage/ChatScreenFixture.h"

namespace chatscreen {
namespace {

// Deletes messages through the chat screen and compares four places afterwards: the table's data,
// the message store, the files on disk and the notices sent to the inbox. Two notifications with
// the same constant name are in play: the cell view's asks the chat to delete, while the chat
// controller's reports that the conversation's last message has changed. The fixture posts the
// first and records the second. Table and store are checked apart because the table holds loaded
// pages while the store counts the whole conversation.
class ChatDeleteTest : public ChatScreenTest {
protected:
    // The base fixture is set up first; the observer is then added before any test opens a chat,
    // so no notice is missed. The object held in deleted serves just as the observer's identity.
    void SetUp() override {
        ChatScreenTest::SetUp();
        deleted = std::make_shared<pf::Object>();
        pf::NotificationCenter::defaultCenter().addObserver(
            deleted, VellChatViewController::kDeleteMessageNotification, nullptr,
            [this](const pf::Notification& n) { inbox.push_back(n.object); });
    }
    // Stands in for the cell's menu by posting its notification with the message as object. The
    // half second lets the row's removal finish before the table is read.
    void deleteFromMenu(const Entity& m) {
        pf::NotificationCenter::defaultCenter().postNotification(VellChatCellBaseView::kDeleteMessageNotification, m);
        t::advance(0.5);
    }
    // A header button, the table scrolled to its top first.
    void tapHeader(pf::ui::Button& button) {
        // The header scrolls with the rows, so its buttons can be touched where they are expected
        // only at offset zero. Running until idle settles the layout before the tap.
        chat->tableView()->setContentOffset({0, 0});
        t::runUntilIdle();
        t::tap(button);
    }
    // Asks the store, not the table, so messages on pages that are not loaded count too.
    int stored(const std::string& peer = kContact) const {
        return ZrDataCenter::GetInstance().getMessageCountForMobileIsGroup(peer, false);
    }
    // The deleted message and the new last one (empty: the null marker) of an inbox notice.
    static std::pair<int64_t, int64_t> notice(const pf::Value& v) {
        // A malformed notice gives -1 twice and a missing deleted message gives -1, while a
        // missing last message gives 0. An emptied conversation thus reads as {702, 0} and cannot
        // be mistaken for a broken notice.
        if (!v.isArray() || v.asArray().size() != 2) return {-1, -1};
        auto gone = v.asArray()[0].object<E>();
        auto last = v.asArray()[1].object<E>();
        return {gone ? gone->svrid : -1, last ? last->svrid : 0};
    }
    std::shared_ptr<pf::Object> deleted;
    // Raw notice objects in order of arrival, decoded by notice() when a test looks at them.
    std::vector<pf::Value> inbox;
};

TEST_F(ChatDeleteTest, OneMessageGoesWithItsLabelRepairedAndTheInboxTold) {
    // 0 and 60 share a label; 1000 and 1060 share the next.
    auto& center = ZrDataCenter::GetInstance();
    // Incremented before use, so the four messages get the ids 701 to 704.
    int64_t id = 700;
    for (double offset : {0.0, 60.0, 1000.0, 1060.0})
        center.insertMessage(storetest::entity(kContact, ++id, E::kFlagReceived, 2, kStart + offset));
    openWith(kContact);
    ASSERT_EQ(chat->data().size(), 4u);
    // 60 seconds after the first is too close for a label of its own, while the 940 seconds before
    // the third are enough for one.
    ASSERT_FALSE(chat->data()[1]->formatedTime);

    // The first, labelled: its follower takes a label of its own time.
    deleteFromMenu(chat->data()[0]);
    ASSERT_EQ(chat->data().size(), 3u);
    EXPECT_EQ(chat->data()[0]->svrid, 702);
    EXPECT_EQ(chat->data()[0]->formatedTime, VellChatViewController::getTimeFormat(kStart + 60));
    EXPECT_EQ(chat->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(stored(), 3);
    // 701 was not the last message, so the inbox has nothing to update.
    EXPECT_TRUE(inbox.empty());

    // The last: the inbox gets it with the one before, the cursor the last label left.
    deleteFromMenu(chat->data().back());
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(notice(inbox[0]), (std::pair<int64_t, int64_t>{704, 703}));
    // 704 carried no label; the latest one left belongs to 703, at 1000 seconds.
    EXPECT_EQ(chat->currentShowTime(), kStart + 1000);

    // A message not in the table: nothing.
    deleteFromMenu(storetest::entity(kContact, 999, E::kFlagReceived, 2, kStart));
    // The id 702 is in the table, but for another peer: here a matching server id alone does not
    // delete.
    deleteFromMenu(storetest::entity(kStranger, 702, E::kFlagReceived, 2, kStart));
    EXPECT_EQ(chat->data().size(), 2u);
    EXPECT_EQ(inbox.size(), 1u);

    // Removes 703, then 702, which adds the notices {703, 702} and {702, 0} to the one already
    // there.
    deleteFromMenu(chat->data().back());
    deleteFromMenu(chat->data().back());
    ASSERT_EQ(inbox.size(), 3u);
    EXPECT_EQ(notice(inbox[2]), (std::pair<int64_t, int64_t>{702, 0}));  // the only one: the null marker
    EXPECT_EQ(stored(), 0);
}

TEST_F(ChatDeleteTest, EditModeSelectsAndDeletesRowsAndTheHeaderShrinksUnderTwoPages) {
    auto messages = store(20);
    openWith(kContact);
    // 20 messages fill two pages of 18. The table has loaded the newer 18, so its last row is 17
    // and two older messages exist in the store alone.
    ASSERT_EQ(chat->getAllMessagePages(), 2);
    tapHeader(*chat->buttonForEdit());
    t::advance(0.5);
    ASSERT_TRUE(chat->tableView()->isEditing());
    EXPECT_FALSE(chat->buttonForEdit()->isEnabled());
    EXPECT_FALSE(chat->buttonForDelete()->isEnabled());
    // The edit bar rises 50 points, from 416 to 366, and the input bar fades out meanwhile; both
    // are checked in reverse once the deletion is done.
    EXPECT_EQ(chat->editView()->frame().origin.y, 366);
    EXPECT_EQ(chat->inputBar()->view()->alpha(), 0);
    auto clear = std::dynamic_pointer_cast<pf::ui::Button>(chat->navigationItem()->rightBarButtonItem()->customView());
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->currentTitle(), "全部清除");

    // A touch on a row in edit mode selects it, a second one clears it.
    chat->tableView()->scrollToRowAtIndexPathAtScrollPositionAnimated({0, 17}, pf::ui::TableViewScrollPosition::Bottom,
                                                                       false);
    t::runUntilIdle();
    auto last = chat->tableView()->cellForRowAtIndexPath({0, 17});
    ASSERT_TRUE(last);
    t::tapAt(last->convertPointToView({300, last->bounds().midY()}, window.get()));
    EXPECT_EQ(chat->indexPathsOfSelected(), (std::vector<pf::ui::IndexPath>{{0, 17}}));
    EXPECT_TRUE(chat->buttonForDelete()->isEnabled());
    // The cell is fetched again rather than reused, so the second touch goes to whichever cell now
    // shows the row.
    last = chat->tableView()->cellForRowAtIndexPath({0, 17});
    t::tapAt(last->convertPointToView({300, last->bounds().midY()}, window.get()));
    EXPECT_TRUE(chat->indexPathsOfSelected().empty());
    // The same row twice: nothing selected, delete stays off.
    chat->handleTableCellSelected({0, 3});
    EXPECT_TRUE(chat->buttonForDelete()->isEnabled());
    chat->handleTableCellSelected({0, 3});
    EXPECT_FALSE(chat->buttonForDelete()->isEnabled());
    EXPECT_TRUE(chat->indexPathsOfSelected().empty());

    // Two rows, the last among them: 18 stored, one page.
    chat->handleTableCellSelected({0, 0});
    chat->handleTableCellSelected({0, 17});
    t::tap(*chat->buttonForDelete());
    t::advance(0.5);
    // 18 loaded rows less two are 16, while 20 stored less two are 18, which is one full page.
    // With no second page to fetch, the update header leaves and the header shrinks to 48.
    EXPECT_EQ(chat->data().size(), 16u);
    EXPECT_EQ(stored(), 18);
    EXPECT_EQ(chat->getAllMessagePages(), 1);
    EXPECT_FALSE(chat->updateHeaderView()->superview());
    EXPECT_EQ(chat->headerView()->frame().size.height, 48);
    EXPECT_FALSE(chat->tableView()->isEditing());
    EXPECT_EQ(chat->editView()->frame().origin.y, 416);
    EXPECT_EQ(chat->inputBar()->view()->alpha(), 1);
    EXPECT_TRUE(chat->buttonForEdit()->isEnabled());
    // Two rows went but one notice was sent, naming the last message and the row that is now last.
    ASSERT_EQ(inbox.size(), 1u);  // the last message went
    EXPECT_EQ(notice(inbox[0]), (std::pair<int64_t, int64_t>{messages.back()->svrid, chat->data().back()->svrid}));
}

TEST_F(ChatDeleteTest, EditModeDeletesTheSelectedMessagesEvenWhenAnEarlierOneArrivesMeanwhile) {
    auto messages = store(6);
    openWith(kContact);
    tapHeader(*chat->buttonForEdit());
    t::advance(0.5);
    // Rows 3 and 4 hold the messages 1003 and 1004.
    chat->handleTableCellSelected({0, 3});
    chat->handleTableCellSelected({0, 4});
    // A late message with an earlier time lands between them and the start.
    auto late = storetest::entity(kContact, 900, E::kFlagReceived, 2, kStart + 30, E::kTypeText, "迟到");
    // Stored first, then announced, so that table and store both hold the late message when the
    // deletion is compared in the two.
    ASSERT_TRUE(ZrDataCenter::GetInstance().insertMessage(late));
    pf::NotificationCenter::defaultCenter().postNotification("kChatView_NewMessage", late);
    t::advance(0.5);
    ASSERT_EQ(chat->data().size(), 7u);
    ASSERT_EQ(chat->data()[1]->svrid, 900);
    // The late message takes row 1 and pushes the selected ones down by one. A selection kept as
    // bare row numbers would now point at 1002 and 1003 and delete the wrong pair.
    EXPECT_EQ(chat->indexPathsOfSelected(), (std::vector<pf::ui::IndexPath>{{0, 4}, {0, 5}}));

    t::tap(*chat->buttonForDelete());
    t::advance(0.5);
    std::vector<int64_t> left;
    for (const auto& m : chat->data()) left.push_back(m->svrid);
    EXPECT_EQ(left, (std::vector<int64_t>{1000, 900, 1001, 1002, 1005}));
    std::vector<int64_t> kept;
    for (const auto& m : ZrDataCenter::GetInstance().getMessagesWithMobilePageIsGroup(kContact, 1, false))
        kept.push_back(m->svrid);
    // Sorted by id so the comparison does not depend on the order in which the store returns a
    // page; 900 therefore comes first here but second in the table, which goes by time.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<int64_t>{900, 1000, 1001, 1002, 1005}));
}

TEST_F(ChatDeleteTest, ClearingRemovesEveryStoredMessageAndItsFilesAndLeavesEditMode) {
    store(30);
    // Pictures, one on screen and one on a page not loaded, and a drawing with its rendered picture.
    auto& center = ZrDataCenter::GetInstance();
    // The times decide the places, not the low ids: 10 is older than everything else and stays off
    // the loaded page, while 12 is the newest and so the last message.
    auto old = storetest::entity(kContact, 10, E::kFlagReceived, 2, kStart - 5000, E::kTypePicture, "old-pic");
    auto pic = storetest::entity(kContact, 11, E::kFlagReceived, 2, kStart + 9000, E::kTypePicture, "new-pic");
    auto pen = storetest::entity(kContact, 12, E::kFlagSent, 1, kStart + 9100, E::kTypePenDraw, "pen-1");
    for (const auto& m : {old, pic, pen}) center.insertMessage(m);
    // A drawing keeps its data in the thumbnail folder under .data and its rendered picture in the
    // drawing folder under .png; both must go with the message.
    std::vector<std::string> files{touchFile(NvFileManager::thumbImagePath(), "old-pic.png"),
                                   touchFile(NvFileManager::fullImagePath(), "old-pic.png"),
                                   touchFile(NvFileManager::thumbImagePath(), "new-pic.png"),
                                   touchFile(NvFileManager::thumbImagePath(), "pen-1.data"),
                                   touchFile(NvFileManager::penDrawPath(), "pen-1.png")};
    // Belongs to no message of this chat but shares the thumbnail folder, so emptying the whole
    // folder would be caught below.
    const std::string other = touchFile(NvFileManager::thumbImagePath(), "someone-else.png");
    openWith(kContact);
    tapHeader(*chat->buttonForEdit());
    t::advance(0.5);
    t::tap(*std::dynamic_pointer_cast<pf::ui::Button>(chat->navigationItem()->rightBarButtonItem()->customView()));
    ASSERT_EQ(sheetButtons(), (std::vector<std::string>{"清除对话记录", "取消"}));
    ASSERT_TRUE(t::answerAlert("清除对话记录"));
    t::advance(0.5);
    EXPECT_TRUE(chat->data().empty());
    EXPECT_EQ(chat->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(chat->tableView()->isEditing());
    EXPECT_EQ(stored(), 0);
    for (const auto& f : files) EXPECT_FALSE(std::filesystem::exists(f)) << f;
    EXPECT_TRUE(std::filesystem::exists(other));
    // Clearing sends one notice for the whole conversation, not one per message: the former last
    // message, 12, with the null marker after it.
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(notice(inbox[0]), (std::pair<int64_t, int64_t>{12, 0}));
}

TEST_F(ChatDeleteTest, EveryFileOfADeletedMessageGoesAndOnlyForASafeName) {
    // One content type with the folders and extensions its files use; the content is the base
    // name. A picture "p1" stands for p1.png in both the thumbnail and the full image folder.
    struct Case {
        int type;
        std::string content;
        std::vector<std::pair<std::optional<std::string>, std::string>> files;
    };
    const std::vector<Case> cases{
        {E::kTypePicture, "p1", {{NvFileManager::thumbImagePath(), ".png"}, {NvFileManager::fullImagePath(), ".png"}}},
        {E::kTypeVoice, "v1", {{NvFileManager::pttPath(), ".amr"}}},
        {E::kTypePenDraw, "d1", {{NvFileManager::thumbImagePath(), ".data"}, {NvFileManager::penDrawPath(), ".png"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<std::string> paths;
        for (const auto& [folder, ext] : c.files) paths.push_back(touchFile(folder, c.content + ext));
        // The message is built on the spot and never stored, and no chat is open: the file names
        // follow from its type and content alone.
        VellChatViewController::removeFilesOfMessage(*storetest::entity(kContact, 1, E::kFlagSent, 1, 0, c.type, c.content));
        for (const auto& p : paths) EXPECT_FALSE(std::filesystem::exists(p)) << p;
    }
    // A content that climbs out of its folder, or a text, touches nothing.
    const std::string outside = touchFile(NvFileManager::docPath(), "keep.png");
    // This is the name a picture with the content "hello" would have, so it shows that the type is
    // looked at before a text's words are taken for a file name.
    const std::string text = touchFile(NvFileManager::thumbImagePath(), "hello.png");
    VellChatViewController::removeFilesOfMessage(*storetest::entity(kContact, 1, E::kFlagSent, 1, 0, E::kTypePicture, "../keep"));
    VellChatViewController::removeFilesOfMessage(*storetest::entity(kContact, 1, E::kFlagSent, 1, 0, E::kTypeText, "hello"));
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::exists(text));
}

TEST_F(ChatDeleteTest, InShareModeTheSendButtonGoesOffWithOnlyTheTipsRowLeft) {
    auto share = VellChatViewController::create();
    // The type is set before the screen is opened. Type 3 starts with a single notice row and no
    // conversation.
    share->setChatViewType(3);
    open(share);
    ASSERT_EQ(chat->data().size(), 1u);
    EXPECT_EQ(chat->data()[0]->contentType, E::kTypeExchangeNotice);
    // A composed message, then deleted by its server id.
    auto composed = E::initWithUseNecessaryInfoTypePeerTelStateFlag("你好", E::kTypeText, "", 5, E::kFlagSent);
    chat->insertMessageToUIAnimate(composed, true);
    // Switched on by hand, so finding it off at the end shows that the deletion did it.
    chat->setRightBarButtonEnable(true);
    // A copy, so that changing the peer leaves the row itself alone and the match cannot rest on
    // being the same object. In this mode a different peer does not prevent the deletion, unlike
    // in an ordinary chat.
    auto copy = composed->copy();
    copy->mobile = "other";
    deleteFromMenu(copy);
    EXPECT_EQ(chat->data().size(), 1u);
    // The button must stay in the bar and merely be disabled.
    ASSERT_TRUE(chat->navigationItem()->rightBarButtonItem());
    EXPECT_FALSE(chat->navigationItem()->rightBarButtonItem()->isEnabled());
}

}  // namespace
}  // namespace chatscreen
