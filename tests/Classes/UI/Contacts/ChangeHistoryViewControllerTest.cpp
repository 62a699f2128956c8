// The card-exchange history on the home folder's SQLite store: pages of 18, oldest at the top,
// the saved look from the address book, saving and deleting entries, and failing store calls.
#include <sqlite3.h>

#include "Classes/Kernel/Message/ZrDBObject.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/Contacts/ChangeHistoryViewController.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/UIMessage/NvUpdateHeaderView.h"
#include "Classes/UI/UIMessage/VellChatViewCell.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NewPersonViewController.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationItem.h"
#include "tests/Classes/UI/Contacts/BumpFixture.h"

namespace {

// The base of the stored times, in seconds. 1700000000 is 20 seconds past a full minute
// (1700000000 mod 60 = 20), so kStart + 1 to kStart + 3 fall at seconds 21 to 23 of one minute.
// The delete test needs that for its equal formatted times.
constexpr int64_t kStart = 1700000000;

class ChangeHistoryTest : public BumpTest {
protected:
    // Entries one minute apart from kStart, of the numbers in turn, with the given stored state.
    static void store(int count, const std::vector<std::string>& numbers = {"13700000001"}, int state = 1) {
        // Entry i takes number i modulo the list size: four entries over {A, B} go A, B, A, B. A
        // count of 0 inserts nothing, but the list of numbers must not be empty, since its size is
        // the divisor. A failed insert ends this helper only; the calling test goes on.
        for (int i = 0; i < count; ++i) {
            const int64_t t = kStart + 60 * i;
            const std::string& number = numbers[size_t(i) % numbers.size()];
            ASSERT_TRUE(ZrDataCenter::GetInstance().insertHistoryInfoMobileHistoryIDState(
                t, number, std::to_string(t) + "_" + number, state));
        }
    }
    // Goes the user's way, through the history button, and gives the push a second of manual time.
    // The result is null if another screen ended up on top, and the tests use it unchecked.
    std::shared_ptr<ChangeHistoryViewController> openHistory(const std::vector<std::string>& contacts = {}) {
        open(contacts);
        screen->onHistoryButtonClick();
        pf::ui::testing::advance(1);
        history = std::dynamic_pointer_cast<ChangeHistoryViewController>(nav->topViewController());
        return history;
    }
    // Calls the header's delegate method directly instead of scrolling, so the header must exist:
    // call it only while older entries remain. The wait ends when isReloading() drops, whether or
    // not the read succeeded, and the final idle run lets the table settle before a test counts
    // rows.
    void loadMore() {
        history->updateHeaderViewWillUpdate(*history->updateHeaderView());
        ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return !history->isReloading(); }, 10));
        pf::ui::testing::runUntilIdle();
    }
    // Gives the state of the first entry read for the number, or -1 if none was read. The value is
    // what the store's reader returns, which can differ from the column: a saved number is stored
    // as 0 and comes back as 2.
    static int storedState(const std::string& number) {
        std::vector<std::shared_ptr<ZrMessageEntity>> all;
        ZrDBObject::changeHistoryDB()->GetAllHistoryInfoPage(all, 100);
        for (auto& e : all)
            if (e->mobile == number) return e->state;
        return -1;
    }
    std::shared_ptr<ChangeHistoryViewController> history;
};

TEST_F(ChangeHistoryTest, PagesOf18OldestAtTopAndTheHeaderOnlyWhileMoreExist) {
    struct Row {
        int stored, shown;
        bool header;
    };
    // The edge is 18: one full page with nothing behind it shows no header, while 20 leaves two
    // entries unread and does.
    const Row rows[] = {{0, 0, false}, {5, 5, false}, {18, 18, false}, {20, 18, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        // Emptied for each row, so that the counts don't add up. The row with 20 has to stay last,
        // because the part after the loop opens the history on the entries it leaves.
        ZrDBObject::changeHistoryDB()->exec("delete from tb_changeHistoryv2", {});
        store(row.stored);
        history = std::make_shared<ChangeHistoryViewController>();
        // This controller is never pushed; asking for its view is enough to fill the list.
        history->view();
        EXPECT_EQ(history->dataArray().size(), size_t(row.shown));
        EXPECT_EQ(bool(history->updateHeaderView()), row.header);
        // Despite its name, allpage() is compared with the number of stored entries, not of pages:
        // 20 here, where there are two pages.
        EXPECT_EQ(history->allpage(), row.stored);
    }
    // 20: the newest 18 with the oldest of them on top; "查看更多" loads all 20 and goes.
    openHistory();
    ASSERT_EQ(history->dataArray().size(), 18u);
    // Entries 0 to 19 are stored and the newest 18 are 2 to 19, so the top row is kStart + 120 and
    // the bottom one kStart + 1140.
    EXPECT_EQ(int64_t(history->dataArray().front()->time), kStart + 60 * 2);
    EXPECT_EQ(int64_t(history->dataArray().back()->time), kStart + 60 * 19);
    EXPECT_EQ(history->updateHeaderView()->title(), "查看更多");
    EXPECT_EQ(history->title(), "交换记录");
    EXPECT_EQ(history->tableView()->numberOfRowsInSection(0), 18);
    // The list opens at its end.
    EXPECT_NEAR(history->tableView()->contentOffset().y,
                history->tableView()->contentSize().height - history->tableView()->bounds().size.height, 1);
    loadMore();
    EXPECT_EQ(history->dataArray().size(), 20u);
    // The second page holds just entries 0 and 1. They go in above the 18 already shown, which
    // moves the front of the list back to kStart.
    EXPECT_EQ(history->curPage(), 2);
    EXPECT_EQ(int64_t(history->dataArray().front()->time), kStart);
    EXPECT_FALSE(history->updateHeaderView());
    EXPECT_EQ(history->tableView()->numberOfRowsInSection(0), 20);
}

TEST_F(ChangeHistoryTest, TheAddressBookDecidesTheLookAndSavingTurnsEveryRowOfTheNumber) {
    // Rows 0 and 2 belong to 13700000001, rows 1 and 3 to 13700000002, all stored with state 1.
    // Only the second number is put into the address book below.
    store(4, {"13700000001", "13700000002"});
    openHistory({"13700000002"});
    ASSERT_EQ(history->dataArray().size(), 4u);
    // The table has a cell only for a row it currently displays, so for a row outside the visible
    // part the cell is requested from the controller's own data source method.
    auto cell = std::dynamic_pointer_cast<VellChatViewCell>(
        history->tableView()->cellForRowAtIndexPath({0, 1}) ? history->tableView()->cellForRowAtIndexPath({0, 1})
                                                            : history->tableViewCellForRowAtIndexPath(*history->tableView(), {0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->tag(), 66);
    // State 2 is the saved look and 1 the stranger's. Both numbers were stored with 1, so a 2 can
    // only come from the lookup in the address book.
    for (auto& e : history->dataArray()) EXPECT_EQ(e->state, e->mobile == "13700000002" ? 2 : 1) << e->mobile;
    EXPECT_EQ(storedState("13700000002"), 1);  // what the store says does not count

    // A contact's row opens the contact.
    pf::ui::testing::selectRow(*history->tableView(), {0, 1});
    pf::ui::testing::advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<NvPersonViewController>(nav->topViewController()));
    nav->popViewControllerAnimated(true);
    // The pop must finish first, since the editor below is looked up as the modal screen of the
    // same navigation stack.
    pf::ui::testing::advance(1);

    // A stranger's row offers to save; a cancelled editor changes nothing.
    history->didPersonCardClick(history->dataArray()[0]);
    pf::ui::testing::runUntilIdle();
    ASSERT_TRUE(pf::ui::testing::answerAlert("保存为新联系人"));
    pf::ui::testing::advance(1);
    // Looked up afresh on each call, because the cancelled editor and the one opened later are
    // different objects. The editor sits inside a navigation controller of its own; the result is
    // null when nothing is presented.
    auto editor = [&] {
        auto editorNav = std::dynamic_pointer_cast<pf::ui::NavigationController>(nav->modalViewController());
        return editorNav ? std::dynamic_pointer_cast<pf::ui::NewPersonViewController>(editorNav->topViewController())
                         : nullptr;
    };
    ASSERT_TRUE(editor());
    editor()->navigationItem()->leftBarButtonItem()->fire();  // 取消
    pf::ui::testing::advance(1);
    EXPECT_FALSE(nav->modalViewController());
    EXPECT_EQ(storedState("13700000001"), 1);
    EXPECT_EQ(history->dataArray()[0]->state, 1);
    // Saved: every entry of the number is stored as 0 and shown saved.
    history->didPersonCardClick(history->dataArray()[0]);
    ASSERT_TRUE(pf::ui::testing::answerAlert("保存为新联系人"));
    pf::ui::testing::advance(1);
    ASSERT_TRUE(editor());
    // The test types nothing into the editor, so the number found in the address book afterwards
    // must have been filled in by the history screen.
    editor()->save();
    pf::ui::testing::advance(1);
    EXPECT_TRUE(gVellABAddressBook->expressRecordWithPhoneNumber("13700000001"));
    EXPECT_EQ(storedState("13700000001"), 2);  // stored 0, read back as the saved look
    // Both rows of 13700000001 have to change from 1 to 2, not just the clicked row 0; the other
    // two rows were at 2 already.
    for (auto& e : history->dataArray()) EXPECT_EQ(e->state, 2) << e->mobile;
}

TEST_F(ChangeHistoryTest, ADeleteRemovesTheStoreRowsAndFadesTheRightRowOut) {
    // Two entries of one number within one minute: the same formatted time, different seconds.
    ZrDataCenter::GetInstance().insertHistoryInfoMobileHistoryIDState(kStart + 1, "13700000001", "a", 1);
    ZrDataCenter::GetInstance().insertHistoryInfoMobileHistoryIDState(kStart + 2, "13700000001", "b", 1);
    ZrDataCenter::GetInstance().insertHistoryInfoMobileHistoryIDState(kStart + 3, "13700000009", "c", 1);
    openHistory();
    ASSERT_EQ(history->dataArray().size(), 3u);
    // Guards the premise of the test: with number and formatted time equal, only the exact seconds
    // or the history ID can tell the two rows apart.
    ASSERT_EQ(history->dataArray()[0]->formatedTime, history->dataArray()[1]->formatedTime);
    // A copy is posted, so the screen has to find its row by content; comparing pointers would
    // match nothing.
    auto deleted = std::make_shared<ZrMessageEntity>(*history->dataArray()[1]);
    pf::NotificationCenter::defaultCenter().postNotification(ChangeHistoryViewController::kDeleteNotification,
                                                            pf::Value(deleted));
    ASSERT_EQ(history->dataArray().size(), 2u);
    // The entry at kStart + 1 survives, which shows that its twin at kStart + 2 was the one
    // removed.
    EXPECT_EQ(int64_t(history->dataArray()[0]->time), kStart + 1);
    EXPECT_EQ(history->tableView()->numberOfRowsInSection(0), 2);
    // The store must lose exactly one row as well: a delete by number alone would leave 1 here.
    EXPECT_EQ(ZrDBObject::changeHistoryDB()->getAllHistoryCount(), 2);
    // No entity: nothing.
    pf::NotificationCenter::defaultCenter().postNotification(ChangeHistoryViewController::kDeleteNotification, {});
    EXPECT_EQ(history->dataArray().size(), 2u);
}

TEST_F(ChangeHistoryTest, AnEmptyHistorySaysSoUntilAndOnceItsLastEntryIsGone) {
    openHistory();
    ASSERT_TRUE(history->dataArray().empty());
    EXPECT_TRUE(pf::ui::testing::findViewByText(ChangeHistoryViewController::kEmptyText, history->view().get()));
    EXPECT_FALSE(history->emptyLabel()->isHidden());
    // The empty screen is left before an entry is stored, so the next opening has to read the
    // store again to show it.
    nav->popViewControllerAnimated(false);
    pf::ui::testing::runUntilIdle();

    store(1);
    openHistory();
    EXPECT_TRUE(history->emptyLabel()->isHidden());
    auto last = std::make_shared<ZrMessageEntity>(*history->dataArray()[0]);
    pf::NotificationCenter::defaultCenter().postNotification(ChangeHistoryViewController::kDeleteNotification,
                                                            pf::Value(last));
    EXPECT_TRUE(history->dataArray().empty());
    // The label must come back on the delete itself, without the screen being opened again.
    EXPECT_FALSE(history->emptyLabel()->isHidden());
}

TEST_F(ChangeHistoryTest, AFailedStoreOperationLeavesTheList) {
    store(20);
    openHistory();
    ASSERT_EQ(history->dataArray().size(), 18u);
    // The table goes away under the screen: reads, deletes and updates fail.
    sqlite3* raw = nullptr;
    // A second connection to the same database file. The store's own connection stays open and
    // believes in its table until a statement fails.
    ASSERT_EQ(sqlite3_open(ZrDBObject::cHistoryDB()->c_str(), &raw), SQLITE_OK);
    // Outside a transaction SQLite commits the drop at once, so the store's next statement already
    // finds no table.
    ASSERT_EQ(sqlite3_exec(raw, "drop table tb_changeHistoryv2", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    loadMore();
    EXPECT_EQ(history->dataArray().size(), 18u);
    // The page number may only advance with a page that was read; otherwise another try would skip
    // the entries that failed to load.
    EXPECT_EQ(history->curPage(), 1);
    EXPECT_FALSE(history->isReloading());
    auto deleted = std::make_shared<ZrMessageEntity>(*history->dataArray()[3]);
    pf::NotificationCenter::defaultCenter().postNotification(ChangeHistoryViewController::kDeleteNotification,
                                                            pf::Value(deleted));
    // The row stays, because the list may drop an entry only after the store has deleted it.
    EXPECT_EQ(history->dataArray().size(), 18u);
}

}  // namespace
