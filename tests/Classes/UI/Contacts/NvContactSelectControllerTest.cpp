// The contact picker: what each factory sets up, the visibility rules, the count and the
// limit, and the confirm and cancel flows.
#include <gtest/gtest.h>

#include <set>

#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/UI/Contacts/NvContactMemberCell.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/UIBase/Widget/NvStatusBar.h"
#include "Classes/UI/UIBase/Widget/NvStatusManager.h"
#include "Platform/UI/ActionSheet.h"
#include "tests/Classes/UI/Contacts/PickerFixture.h"

using namespace pf::ui;
namespace t = pf::ui::testing;

// Table-driven: each row pairs one factory call with the state it must leave on a picker that has
// not been shown yet. Flags that apply to a few factories only are checked after the loop.
TEST_F(PickerTest, EveryFactorySetsItsModeTabsAndFlags) {
    start();
    Records some{record("李明")};
    struct Case {
        std::string name;
        std::shared_ptr<Picker> picker;
        int32_t mode;
        std::vector<int32_t> tabs;
        // An index into tabs, not a tab type. For the manager with members it is 1, which selects
        // type 8 out of {0, 8}; with no members it is 0, the type 0 tab.
        int defaultTab;
        std::string title;
        std::string confirm;
    };
    // The checks after the loop address rows by position (2, 4, 7, 8 and 9), so a row inserted in
    // the middle shifts them onto the wrong picker. Append new rows, or renumber those checks.
    std::vector<Case> cases = {
        {"record", Picker::autoNewSelectRecordInAllController(caller), 0, {0}, 0, "选择联系人", "确定"},
        {"records", Picker::autoNewSelectRecordsControllerDelegate(some, caller), 2, {7, 8}, 0, "选择联系人", "确定"},
        {"delete", Picker::autoNewDeleteRecordsInAllController(caller), 2, {0, 8}, 0, "选择联系人", "删除"},
        {"manager empty", Picker::autoNewManagerRecordsInAllControllerDelegate({}, caller), 2, {0, 8}, 0, "群组成员管理", "保存"},
        {"manager", Picker::autoNewManagerRecordsInAllControllerDelegate(some, caller), 2, {0, 8}, 1, "群组成员管理", "保存"},
        {"mobiles", Picker::autoNewSelectMobilesInAllController(caller), 3, {5, 0, 6, 8}, 1, "选择联系人", "发送"},
        {"mobiles of", Picker::autoNewSelectMobilesControllerDelegate(some, caller), 3, {7, 8}, 0, "选择联系人", "发送"},
        {"friends", Picker::autoNewSelectMobilesInVellBuddyController(caller), 3, {1, 8}, 0, "选择通讯录好友", "确定"},
        {"free call", Picker::autoNewSelectMobilesInSondeController(caller), 1, {2}, 0, "Sonde", "确定"},
        {"confirm", Picker::autoNewConfirmMobilesControllerDelegate(some, caller), 3, {7}, 0, "确认号码", "确定"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = *c.picker;
        EXPECT_EQ(p.contactSelectType(), c.mode);
        // The count must match before the loop below asks for tab types by index. ASSERT leaves
        // the whole test, so a mismatch also skips the remaining rows and the flag checks;
        // SCOPED_TRACE tells which row it was.
        ASSERT_EQ(p.tabContactNumber(), int(c.tabs.size()));
        for (size_t i = 0; i < c.tabs.size(); ++i) EXPECT_EQ(p.tabContactType(int(i)), c.tabs[i]);
        EXPECT_EQ(p.tabDefaultIndex(), c.defaultTab);
        EXPECT_EQ(p.title(), c.title);
        EXPECT_EQ(p.rightButtonTitle(), c.confirm);
        EXPECT_EQ(p.selectCallback(), caller);
    }
    EXPECT_TRUE(cases[2].picker->isForDelete());
    EXPECT_TRUE(cases[4].picker->isForManager());
    EXPECT_TRUE(cases[4].picker->isMoveSelectStyle());
    EXPECT_TRUE(cases[4].picker->isEnableSelectEmpty());
    EXPECT_TRUE(cases[7].picker->isOnlyVellPhone());
    EXPECT_TRUE(cases[7].picker->isEnablePortrait());
    EXPECT_TRUE(cases[8].picker->isOnlyVellPhone());
    EXPECT_TRUE(cases[9].picker->isPhoneConfirm());
    // A contact needs at least two numbers to be worth asking about here, which is why the number
    // confirmation leaves out those with one.
    EXPECT_EQ(cases[9].picker->minCanSelectPhoneNumber(), 2u);
    EXPECT_EQ(cases[9].picker->initRecordsArray(), some);
}

TEST_F(PickerTest, OneNumberReportsAtOnceSeveralAskWithASheet) {
    start();
    auto picker = Picker::autoNewSelectRecordInAllController(caller);
    // The factory sets mode 0. Switching to mode 1 before the picker is shown makes a tick yield a
    // number instead of a contact.
    picker->setContactSelectType(1);
    show(picker);
    EXPECT_TRUE(picker->isDisableStranger());

    auto zhang = record("张伟");
    // No confirm click follows: in this mode the tick itself reports, because there is only one
    // number to choose.
    ASSERT_TRUE(tick(*picker, zhang));
    EXPECT_EQ(caller->mobiles, std::vector<std::string>{zhang->phones()[0]->tinyPhone()});

    // Emptied so that the check after 取消 proves the cancelled sheet reported nothing, rather than
    // seeing the number left from 张伟.
    caller->mobiles.clear();
    auto li = record("李明");
    ASSERT_TRUE(tick(*picker, li));
    auto sheet = t::findViewOfClass<ActionSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "Sonde");
    // Two number buttons plus 取消.
    EXPECT_EQ(sheet->numberOfButtons(), 3);
    ASSERT_TRUE(t::answerAlert("取消"));
    EXPECT_TRUE(caller->mobiles.empty());
    // A cancelled sheet must leave the row usable, so the same contact is ticked again. The second
    // number is chosen, since the first would not tell a real choice from a default.
    ASSERT_TRUE(tick(*picker, li));
    ASSERT_TRUE(t::answerAlert(li->phones()[1]->tinyPhone()));
    EXPECT_EQ(caller->mobiles, std::vector<std::string>{li->phones()[1]->tinyPhone()});
}

TEST_F(PickerTest, FilteredNumbersHideContactsInTheNumberModes) {
    start();
    auto zhang = record("张伟");
    auto picker = Picker::autoNewSelectMobilesInAllController(caller);
    // Set before the picker is shown, so the table is built with the filter in place. 张伟 has no
    // number besides the filtered one and vanishes; 李明 has none of his filtered and stays.
    picker->setFilterMobilesArray({zhang->phones()[0]->tinyPhone()});
    show(picker);
    EXPECT_TRUE(picker->isUnSeeRecord(*zhang));
    EXPECT_FALSE(picker->isUnSeeRecord(*record("李明")));
    EXPECT_FALSE(picker->memberTable()->allRecordSet().count(zhang));
}

// Walks the selection across the maximum and back: 17 ticks are fine, the 18th is accepted but
// blocks confirming, and taking it off restores both the button and the status bar. The store has
// to hold at least 18 contacts, as all[17] is used.
TEST_F(PickerTest, OverTheLimitTheMessageStaysAndConfirmIsDisabled) {
    start(false, 20);
    auto picker = Picker::autoNewSelectRecordsControllerDelegate(gVellABAddressBook->expressRecords(), caller);
    // The two values play different parts: 17 is the count above which confirming is blocked, 20
    // is only the figure quoted in the message.
    picker->setMaxSelectNumber(17);
    picker->setMaxLimitNumber(20);
    show(picker);
    EXPECT_FALSE(confirmEnabled(*picker));
    auto all = gVellABAddressBook->expressRecords();
    for (int i = 0; i < 17; ++i) ASSERT_TRUE(tick(*picker, all[size_t(i)]));
    EXPECT_TRUE(confirmEnabled(*picker));
    auto& status = NvStatusManager::sharedManager();
    // The status manager is shared and outlives a picker, so the absence of the bar is checked
    // before the 18th tick. Otherwise a bar found afterwards could be an older one.
    EXPECT_FALSE(status.findStatusBarInAnyStack("NvContactSelectController"));
    ASSERT_TRUE(tick(*picker, all[17]));
    EXPECT_FALSE(confirmEnabled(*picker));
    auto bar = status.findStatusBarInAnyStack("NvContactSelectController");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->alertTitle(), "所选人数超出群聊成员上限20");
    // Ticking a ticked row takes it off again: 18 goes back to 17.
    ASSERT_TRUE(tick(*picker, all[17]));
    EXPECT_TRUE(confirmEnabled(*picker));
    EXPECT_FALSE(status.findStatusBarInAnyStack("NvContactSelectController"));
    EXPECT_EQ(picker->buttonbar()->tabButtonsArray().back()->currentTitle(), "已选联系人(17)");
}

TEST_F(PickerTest, ManagementShowsMembersFirstSavesEmptyAndAsksBeforeLeavingAfterAMove) {
    start();
    Records members{record("李明"), record("张伟")};
    auto picker = Picker::autoNewManagerRecordsInAllControllerDelegate(members, caller);
    show(picker);
    // This is the tab type, not its index. The picker opens on the members tab because it was
    // given members.
    EXPECT_EQ(picker->currGroupType(), 8);
    EXPECT_EQ(picker->buttonbar()->tabButtonsArray().back()->currentTitle(), "已有群组成员(2)");
    // Enabled although nothing has been changed, since management also accepts an empty selection.
    EXPECT_TRUE(confirmEnabled(*picker));

    // Leaving without a move asks nothing.
    picker->onCancelButtonClick(pf::Value(picker));
    // The counter runs on through the test. The picker was shown by itself, not pushed, so
    // cancelling reports to the caller, and the same picker can still be used below.
    EXPECT_EQ(caller->cancels, 1);

    // A member moved out: leaving asks first, "是" leaves.
    picker->contactMemberTableDidMoveRecord(*picker->memberTable(), members[0]);
    EXPECT_TRUE(picker->isManagerDirty());
    // Members start out selected, so moving one out takes the selection from 2 to 1.
    EXPECT_EQ(picker->selectedRecordSet().size(), 1u);
    picker->onCancelButtonClick(pf::Value(picker));
    // Still 1: the cancel is held back while the question is open and reaches the caller only with
    // the answer.
    EXPECT_EQ(caller->cancels, 1);
    ASSERT_TRUE(t::answerAlert("是"));
    EXPECT_EQ(caller->cancels, 2);

    // Saving with nothing selected still reports.
    picker->contactMemberTableDidMoveRecord(*picker->memberTable(), members[1]);
    picker->onSelectButtonClick(pf::Value(picker));
    // The report count is what matters here, because the record list would be empty without any
    // report too.
    EXPECT_EQ(caller->recordReports, 1);
    EXPECT_TRUE(caller->records.empty());
}

TEST_F(PickerTest, ConfirmingNumbersOfContactsWithSeveralOpensTheConfirmPicker) {
    start();
    auto picker = Picker::autoNewSelectMobilesInAllController(caller);
    auto nav = show(picker);
    auto li = record("李明");
    auto zhang = record("张伟");
    ASSERT_TRUE(tick(*picker, zhang));
    // The only contact chosen has one number, so nothing is left to ask and the report goes out
    // directly. 张伟 stays ticked for the second round.
    picker->onSelectButtonClick(pf::Value(picker));
    EXPECT_EQ(caller->mobiles, std::vector<std::string>{zhang->phones()[0]->tinyPhone()});
    // Ticked one by one, so remembered as recent.
    auto recent = circles().recentContacts();
    EXPECT_TRUE(std::find(recent.begin(), recent.end(), zhang) != recent.end());

    ASSERT_TRUE(tick(*picker, li));
    // Now 李明, who has several numbers, is among the chosen, so a second picker is pushed instead
    // of a report.
    picker->onSelectButtonClick(pf::Value(picker));
    t::runUntilIdle();
    auto confirm = std::dynamic_pointer_cast<Picker>(nav->topViewController());
    // The comparison with picker is needed: the first picker has the same class, so the cast would
    // succeed even if nothing had been pushed.
    ASSERT_TRUE(confirm && confirm != picker);
    EXPECT_TRUE(confirm->isPhoneConfirm());
    EXPECT_EQ(confirm->title(), "确认号码");
    // Still the one report from the first round; opening the confirm picker sends nothing.
    EXPECT_EQ(caller->mobileReports, 1);

    // Pushed on a stack: cancel pops instead of reporting.
    confirm->onCancelButtonClick(pf::Value(confirm));
    // Lets the pop finish before the top controller is read.
    t::runUntilIdle();
    EXPECT_EQ(nav->topViewController(), picker);
    EXPECT_EQ(caller->cancels, 0);
}

TEST_F(PickerTest, NumberConfirmCountsContactsWithOneNumberAsChosen) {
    start();
    Records records{record("李明"), record("张伟")};
    auto picker = Picker::autoNewConfirmMobilesControllerDelegate(records, caller);
    show(picker);
    // 张伟 has one number: not listed, already counted.
    EXPECT_EQ(picker->memberTable()->allRecordsCount(), 1);
    EXPECT_EQ(picker->selectedTelephoneSet().size(), 1u);
    picker->onSelectButtonClick(pf::Value(picker));
    // Nothing was ticked by hand, yet the report carries the number counted in advance. 李明 adds
    // none, as no number of his was chosen.
    EXPECT_EQ(caller->mobiles, std::vector<std::string>{records[1]->phones()[0]->tinyPhone()});
}

TEST_F(PickerTest, DeletingAsksWithTheCountAndOnlyTheConfirmationReports) {
    start();
    auto picker = Picker::autoNewDeleteRecordsInAllController(caller);
    show(picker);
    ASSERT_TRUE(tick(*picker, record("张伟")));
    picker->onSelectButtonClick(pf::Value(picker));
    auto sheet = t::findViewOfClass<ActionSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "确定删除该联系人？");
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->destructiveButtonIndex()), "确定");
    ASSERT_TRUE(t::answerAlert("取消"));
    EXPECT_EQ(caller->recordReports, 0);

    // The cancelled sheet kept 张伟 ticked, so this tick makes two, and the title changes from the
    // wording for one contact to the one with the count.
    ASSERT_TRUE(tick(*picker, record("李明")));
    picker->onSelectButtonClick(pf::Value(picker));
    sheet = t::findViewOfClass<ActionSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "确定删除以上2位联系人？");
    ASSERT_TRUE(t::answerAlert("确定"));
    EXPECT_EQ(caller->recordReports, 1);
    // Compared as sets of names, so the order of the report does not matter.
    EXPECT_EQ(namesOf(caller->records), (std::set<std::string>{record("张伟")->name(), record("李明")->name()}));
}

TEST_F(PickerTest, MessagingUsersCanBeLeftOutAndMembersAreNoCandidates) {
    activate({"13912345678"});
    start();
    auto zhang = record("张伟"), li = record("李明"), shan = record("单田芳");
    auto picker = Picker::autoNewSelectRecordInAllController(caller);
    picker->setIsDisableVellBuddy(true);
    show(picker);
    EXPECT_FALSE(picker->memberTable()->allRecordSet().count(zhang));
    EXPECT_TRUE(picker->memberTable()->allRecordSet().count(li));

    // Member management: the members show on their own tab only, and a candidate's move
    // button moves him over.
    auto manager = Picker::autoNewManagerRecordsInAllControllerDelegate({li, zhang}, caller);
    show(manager);
    // With members given, the manager opens on index 1; the candidates are on index 0.
    switchTab(*manager, 0);
    auto& table = *manager->memberTable();
    EXPECT_FALSE(table.allRecordSet().count(li));
    EXPECT_FALSE(table.allRecordSet().count(zhang));
    ASSERT_TRUE(table.allRecordSet().count(shan));
    auto& sections = table.memberGroupArray();
    std::shared_ptr<NvContactMemberCell> row;
    for (size_t k = 0; k < sections.size() && !row; ++k)
        for (size_t r = 0; r < sections[k].size(); ++r)
            if (sections[k][r] == shan) {
                // The group array counts contact sections only, while the table can have others in
                // front. With firstContactSection at 1, group 2 is table section 3.
                IndexPath path{int(k) + firstContactSection(table), int(r)};
                // The cell is asked for only after scrolling and an idle run, so that the row is
                // laid out and has a cell. A null result leaves row empty and fails the ASSERT
                // below.
                table.scrollToRowAtIndexPathAtScrollPositionAnimated(path, TableViewScrollPosition::None, false);
                t::runUntilIdle();
                row = std::dynamic_pointer_cast<NvContactMemberCell>(table.cellForRowAtIndexPath(path));
            }
    ASSERT_TRUE(row && row->moveButton());
    EXPECT_EQ(row->moveButton()->currentTitle(), "移入");
    t::tap(*row->moveButton());
    t::runUntilIdle();
    EXPECT_TRUE(manager->isManagerDirty());
    EXPECT_FALSE(table.allRecordSet().count(shan));
    EXPECT_TRUE(manager->selectedRecordSet().count(shan));
    // The two members given plus the one just moved in.
    EXPECT_EQ(manager->buttonbar()->tabButtonsArray().back()->currentTitle(), "已有群组成员(3)");
}

TEST_F(PickerTest, OnlyNumbersTickedOneByOneAreRememberedAsRecentPicks) {
    start();
    Records records{record("张伟"), record("单田芳"), record("曾小贤")};
    auto picker = Picker::autoNewSelectMobilesControllerDelegate(records, caller);
    // Must come before the picker is shown: it puts the 全选 row at {0, 0}, which the rest of the
    // test taps.
    picker->setIsEnableAllSelect(true);
    show(picker);
    auto& table = *picker->memberTable();
    ASSERT_TRUE(table.vall());
    auto all = table.cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(all);
    EXPECT_EQ(all->textLabel()->text(), "全选");

    // One ticked by hand, then all by select-all: only the one ticked by hand is remembered.
    ASSERT_TRUE(tick(*picker, records[0]));
    // Select-all adds the two missing contacts and keeps the one already ticked, giving 3.
    ASSERT_TRUE(t::selectRow(table, {0, 0}));
    EXPECT_EQ(picker->selectedRecordSet().size(), 3u);
    picker->onSelectButtonClick(pf::Value(picker));
    EXPECT_EQ(caller->mobileReports, 1);
    EXPECT_EQ(caller->mobiles.size(), 3u);
    // Nothing is remembered after this report, not even records[0], although all three numbers
    // were sent.
    EXPECT_TRUE(circles().recentContacts().empty());

    // Ticked one by one they are.
    ASSERT_TRUE(t::selectRow(table, {0, 0}));  // all off again
    EXPECT_TRUE(picker->selectedRecordSet().empty());
    ASSERT_TRUE(tick(*picker, records[1]));
    picker->onSelectButtonClick(pf::Value(picker));
    auto recent = circles().recentContacts();
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0], records[1]);
}
