// The own business card screen: rows of an empty and of a filled card, added rows and their
// numbering, edits kept apart from the manager's card until leaving, the pickers, the
// keyboard and a screenshot in edit mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Classes/UI/Sync/NvVellAccountSettingViewController.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Keyboard.h"
#include "tests/Classes/UI/Contacts/BusinessCardFixture.h"
#include "tests/support/TestEnvironment.h"


// Shows the card screen on a navigation stack and checks it from three sides: its rows, the copy
// it edits and the manager's card with the list of what was sent. Edits go into the copy at once
// and reach the manager's card when the screen is left by the back button. Rows are addressed by
// index, in edit mode in the order sex, birthday, phones, mails, school, company, job, so an index
// shifts with the number of phones and mails. Fields are addressed by type number, such as 11 for
// phone, 7 for sex and 8 for birthday.
TEST_F(BusinessCardScreenTest, EmptyCardShowsOneRowPerFieldAndUnnamedHeader) {
    for (bool withCard : {true, false}) {
        // A card without a name and no card at all must look the same to the user.
        manager->card = withCard ? ownCard("") : nullptr;
        auto card = show();
        EXPECT_EQ(card->title(), "我的名片");
        EXPECT_EQ(titles(*card), (std::vector<std::string>{"性别", "生日", "电话", "邮箱", "学校", "公司", "职务"}));
        EXPECT_EQ(card->headerView()->name(), "未命名");
        // The number comes from the account, so it is shown even when there is no card to read it
        // from.
        EXPECT_EQ(card->headerView()->phoneNumber(), kOwn);
        // Row 2 is the phone row, after sex and birthday.
        auto phone = cell(*card, 2);
        ASSERT_TRUE(phone && phone->textField());
        EXPECT_EQ(phone->textField()->placeholder(), "请输入电话");
        EXPECT_TRUE(t::findViewByText("添加字段", card->footButton().get()));
    }
}

// Blank values get no row, and a title is numbered only if its type has more than one row left.
TEST_F(BusinessCardScreenTest, FilledCardNumbersMultiValuedRowsAndDropsBlanks) {
    auto own = ownCard("李雷");
    // The middle value consists of spaces. It has to vanish without leaving a gap in the
    // numbering.
    own->setValueForType({"13800138000", "  ", "010-1234"}, 11);
    own->setValueForType({"li@example.com"}, 2);
    own->setValueForType({"男"}, 7);
    auto card = show();
    EXPECT_EQ(titles(*card),
              (std::vector<std::string>{"性别", "生日", "电话1", "电话2", "邮箱", "学校", "公司", "职务"}));
    EXPECT_EQ(card->dataSource()[3]->data, "010-1234");
    // The stored list had this number at index 2. It is 1 here because the blank was dropped
    // before the rows got their indexes.
    EXPECT_EQ(card->dataSource()[3]->mapToDtoDataIndex, 1);
    EXPECT_EQ(card->headerView()->name(), "李雷");
}

// Adding a phone to a single one changes the old row as well: "电话" becomes "电话1" and the new row
// "电话2".
TEST_F(BusinessCardScreenTest, AddedRowsAreNumberedAndStartEditing) {
    ownCard("李雷")->setValueForType({"13800138000"}, 11);
    auto card = show();
    card->NvAddFeildViewControllerDidChoose(nullptr, 11);
    EXPECT_EQ(titles(*card)[2], "电话1");
    EXPECT_EQ(titles(*card)[3], "电话2");
    EXPECT_TRUE(card->dataSource()[3]->isNewInsert);
    EXPECT_EQ(card->dataSource()[3]->mapToDtoDataIndex, 1);
    // Editing does not start within the call itself but a moment later, so time has to pass before
    // the field can have the focus.
    t::advance(0.1);
    t::runUntilIdle();
    auto added = cell(*card, 3);
    ASSERT_TRUE(added && added->textField());
    EXPECT_TRUE(added->textField()->isFirstResponder());
    // Goes to whichever field has the focus, which is the one just added.
    t::typeText("139");
    card->NvAddFeildViewControllerDidChoose(nullptr, 11);
    EXPECT_EQ(titles(*card)[4], "电话3");
    EXPECT_EQ(card->dataSource()[4]->mapToDtoDataIndex, 2);
    // The typed text is in the copy already, while the third row, still empty, has added no value
    // to it.
    EXPECT_EQ(*card->userInfo()->getDataForType(11), (BusinessCardDTO::Values{"13800138000", "139"}));

    // A type with no row (sex in view mode, a type the card does not show) adds nothing.
    size_t rows = card->dataSource().size();
    card->NvAddFeildViewControllerDidChoose(nullptr, 4);
    EXPECT_EQ(card->dataSource().size(), rows);
}

// Compares the copy and the manager's card before and after leaving, to show when an edit crosses
// over.
TEST_F(BusinessCardScreenTest, EditsStayInTheCopyUntilLeaving) {
    auto own = ownCard("李雷");
    own->setValueForType({"13800138000"}, 11);
    // Type 5 has no row on this screen. It is here to show that saving does not lose values the
    // user cannot see.
    own->setValueForType({"lei"}, 5);
    auto card = show();
    auto phone = cell(*card, 2);
    ASSERT_TRUE(phone && phone->textField());
    t::tap(*phone->textField());
    t::runUntilIdle();
    t::typeText("9");
    // The cursor is at the end after the tap, so the 9 is appended to the number.
    EXPECT_EQ(card->userInfo()->getStringForType(11), "138001380009");
    EXPECT_EQ(own->getStringForType(11), "13800138000");
    EXPECT_TRUE(manager->sent.empty());

    ASSERT_TRUE(tapBack());
    t::runUntilIdle();
    ASSERT_EQ(manager->sent.size(), 1u);
    // The manager's own object was updated and sent; it was not replaced by the copy.
    EXPECT_EQ(manager->sent[0], own);
    EXPECT_EQ(own->getStringForType(11), "138001380009");
    EXPECT_EQ(own->getStringForType(5), "lei");
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// Whether anything is sent depends on the content, not on whether the user touched the screen.
TEST_F(BusinessCardScreenTest, LeavingUnchangedSendsNothing) {
    ownCard("李雷")->setValueForType({"13800138000"}, 11);
    auto card = show();
    // An empty added row is blank and counts as no change.
    card->NvAddFeildViewControllerDidChoose(nullptr, 11);
    ASSERT_TRUE(tapBack());
    t::runUntilIdle();
    EXPECT_TRUE(manager->sent.empty());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// A refused attempt to leave must neither save nor lose the edits, so they can still be saved once
// the name is there.
TEST_F(BusinessCardScreenTest, EmptyNameIsRefusedAndNothingIsSaved) {
    auto own = ownCard("");
    auto card = show();
    // Row 4 is the school row here: sex, birthday, phone and mail come before it.
    card->modifyDataWithDataTypeAtRow("学校甲", 9, 4);
    // True says that the button was found and tapped, not that the screen was left.
    ASSERT_TRUE(tapBack());
    t::runUntilIdle();
    auto alert = t::findViewOfClass<AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "请填写你的姓名");
    EXPECT_TRUE(t::answerAlert("确定"));
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_TRUE(manager->sent.empty());
    // The school is in the copy but has not reached the manager's card.
    EXPECT_EQ(own->getStringForType(9), "");

    // The name typed in the header lets the screen go.
    pf::NotificationCenter::defaultCenter().postNotification("NvMyBusinessCardHeaderViewNameChangedNoti",
                                                             std::string("韩梅梅"));
    ASSERT_TRUE(tapBack());
    t::runUntilIdle();
    ASSERT_EQ(manager->sent.size(), 1u);
    EXPECT_EQ(own->nickname(), "韩梅梅");
    // The edit made before the refusal is saved together with the name.
    EXPECT_EQ(own->getStringForType(9), "学校甲");
}

// Opens the picker by a tap and by a direct call, and goes through choosing, clearing and
// cancelling.
TEST_F(BusinessCardScreenTest, SexPickerStoresTheChosenValue) {
    ownCard("李雷")->setValueForType({"女"}, 7);
    auto card = show();
    auto sex = cell(*card, 0);
    ASSERT_TRUE(sex);
    t::tap(*sex);
    t::advance(0.5);
    t::runUntilIdle();
    ASSERT_TRUE(card->sexPicker());
    EXPECT_TRUE(card->isSexPickerShow());
    auto& picker = *card->sexPicker()->pickerView();
    // The picker opens on the stored value: row 0 is "男", row 1 "女" and row 2 stands for no
    // answer.
    EXPECT_EQ(picker.selectedRowInComponent(0), 1);
    struct Case {
        int row;
        std::string stored;
    } cases[] = {{0, "男"}, {2, ""}};
    for (auto& c : cases) {
        // In the first round the picker is still open from the tap above. OK closes it, so the
        // second round has to open it again.
        if (!card->isSexPickerShow()) card->startEditSex(0);
        t::advance(0.5);
        ASSERT_TRUE(t::pickRow(picker, c.row, 0));
        card->sexPicker()->clickOk();
        t::advance(0.5);
        t::runUntilIdle();
        EXPECT_FALSE(card->isSexPickerShow());
        EXPECT_EQ(card->dataSource()[0]->data, c.stored);
        // The pointer may be null if the type has no values at all. That and an empty first value
        // both count as no answer.
        auto* list = card->userInfo()->getDataForType(7);
        EXPECT_EQ(list ? list->front() : std::string(), c.stored);
    }
    card->startEditSex(0);
    card->sexPicker()->clickCancel();
    EXPECT_FALSE(card->isSexPickerShow());
    // The value from the last OK, which was the empty one, is untouched.
    EXPECT_EQ(card->dataSource()[0]->data, "");
}

// The wheels write into the row while they turn, so cancel has to bring back the text that was
// there when the picker opened.
TEST_F(BusinessCardScreenTest, BirthdayPickerOpensOnTheStoredDateAndCancelRestores) {
    auto own = ownCard("李雷");
    // A birthday without a year is allowed, and the year wheel has a row of its own for it.
    own->setValueForType({"3月5日"}, 8);
    auto card = show();
    card->startEditDate(1);
    t::advance(0.5);
    auto date = card->datePickerView();
    ASSERT_TRUE(date);
    EXPECT_TRUE(card->isDatePickerShow());
    auto& wheels = *date->datePicker();
    // Read from the platform's clock, so the expected number of years does not depend on a fixed
    // date.
    std::time_t now = std::time_t(pf::Clock::wallTime());
    // tm_year counts from 1900. If the current year were 2000 it would be 100: 101 years from 1900
    // to 2000 plus the no-year row make 102 rows.
    std::tm today{};
    localtime_r(&now, &today);
    // Every year up to the current one, then the no-year row.
    EXPECT_EQ(date->yearRows(), today.tm_year + 1900 - 1900 + 2);
    // The no-year row is the last one, and the stored date has no year.
    EXPECT_EQ(wheels.selectedRowInComponent(0), date->yearRows() - 1);
    // Wheel rows start at 0, so March is row 2 and the 5th is row 4.
    EXPECT_EQ(wheels.selectedRowInComponent(1), 2);
    EXPECT_EQ(wheels.selectedRowInComponent(2), 4);
    // The table gives up 216 + 44 points to the open picker, which leaves 156.
    EXPECT_EQ(card->tableView()->frame().size.height, 416 - 216 - 44);

    // Row 0 is 1900, so tm_year is also the row of the current year.
    ASSERT_TRUE(t::pickRow(wheels, today.tm_year, 0));
    // The row already shows the year although OK has not been pressed.
    EXPECT_EQ(card->dataSource()[1]->data, std::to_string(today.tm_year + 1900) + "年3月5日");
    date->clickCancel();
    t::advance(0.5);
    EXPECT_FALSE(card->isDatePickerShow());
    EXPECT_EQ(card->dataSource()[1]->data, "3月5日");
    EXPECT_EQ(card->tableView()->frame().size.height, 416);

    card->modifyDataWithDataTypeAtRow("1990年12月31日", 8, 1);
    card->startEditDate(1);
    // 1990 minus 1900 is 90, December is 11 and the 31st is 30. The wheels are those of the first
    // opening, so the picker is reused and must be set anew each time.
    EXPECT_EQ(wheels.selectedRowInComponent(0), 90);
    EXPECT_EQ(wheels.selectedRowInComponent(1), 11);
    EXPECT_EQ(wheels.selectedRowInComponent(2), 30);
    date->clickOk();
    t::advance(0.5);
    EXPECT_FALSE(card->isDatePickerShow());
}

TEST_F(BusinessCardScreenTest, CancellingAnEmptyBirthdayStoresABlankThatSavingDrops) {
    auto own = ownCard("李雷");
    auto card = show();
    card->startEditDate(1);
    card->datePickerView()->clickCancel();
    // Cancelling on an empty birthday leaves four spaces in the row, so an empty-string check on
    // the data would not match it.
    EXPECT_EQ(card->dataSource()[1]->data, "    ");
    // A real change in another row, so that leaving has something to send and the blank has a
    // chance to be saved with it.
    card->modifyDataWithDataTypeAtRow("x", 9, 4);
    ASSERT_TRUE(tapBack());
    t::runUntilIdle();
    ASSERT_EQ(manager->sent.size(), 1u);
    // A null pointer means that the type has no list of values at all, not a list with a blank in
    // it.
    EXPECT_EQ(own->getDataForType(8), nullptr);
}

// Follows the table's height as keyboard and picker take turns: 416 in full, 200 with the
// keyboard.
TEST_F(BusinessCardScreenTest, KeyboardShrinksTheTableAndEditingScreenshot) {
    auto own = ownCard("李雷");
    own->setValueForType({"13800138000", "010-62345678"}, 11);
    own->setValueForType({"li@example.com"}, 2);
    own->setValueForType({"男"}, 7);
    own->setValueForType({"1990年3月5日"}, 8);
    own->setValueForType({"星辰科技"}, 10);
    auto card = show();
    auto phone = cell(*card, 2);
    ASSERT_TRUE(phone);
    t::tap(*phone->textField());
    t::advance(1.0);
    t::runUntilIdle();
    EXPECT_TRUE(card->isKeyboardShown());
    EXPECT_EQ(card->keyboardHeight(), 216);
    EXPECT_EQ(card->tableView()->frame().size.height, 416 - 216);
    // Opening the sex picker closes the keyboard and gives the table its height back.
    card->startEditSex(0);
    t::advance(1.0);
    t::runUntilIdle();
    // The sex picker leaves the table at full height, unlike the birthday picker, which makes it
    // shorter.
    EXPECT_EQ(card->tableView()->frame().size.height, 416);
    card->sexPicker()->clickCancel();
    t::advance(1.0);
    t::runUntilIdle();
    // Editing may have scrolled the table. The screenshot should start at the first row.
    card->tableView()->setContentOffset({0, 0});
    t::runUntilIdle();
    ASSERT_TRUE(t::saveScreenshot(testsupport::homePath() + "/business-card.png"));
    // A second picture is kept outside the test's own folder when this variable is set; getenv
    // returns null otherwise.
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR"))
        t::saveScreenshot(std::string(keep) + "/business-card.png");
}

// In view mode rows are missing, so the birthday is not at row 1 as in edit mode. Writing to a
// fixed row would hit the phone.
TEST_F(BusinessCardScreenTest, OutsideEditModeTheBirthdayIsStoredInTheBirthdayRow) {
    auto own = ownCard("李雷");
    own->setValueForType({"13800138000"}, 11);
    auto card = BusinessCardViewController::create();
    // Set before the screen is shown, because the rows are chosen by this flag.
    card->setIsEdit(false);
    show(card);
    // No sex row: the birthday row comes first.
    ASSERT_EQ(titles(*card), (std::vector<std::string>{"生日", "电话"}));
    card->startEditDate(0);
    t::advance(0.5);
    ASSERT_TRUE(t::pickRow(*card->datePickerView()->datePicker(), 90, 0));
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the year. Month and day are left open.
    EXPECT_EQ(card->dataSource()[0]->data.rfind("1990年", 0), 0u) << card->dataSource()[0]->data;
    EXPECT_EQ(card->dataSource()[1]->data, "13800138000");
    // The phone must be intact in the copy as well as in its row.
    EXPECT_EQ(*card->userInfo()->getDataForType(11), (BusinessCardDTO::Values{"13800138000"}));
    EXPECT_EQ(card->userInfo()->getStringForType(8).rfind("1990年", 0), 0u);
}

// Checks the scrolling after the table has shrunk: the row below the edited one should be visible
// too, if there is one.
TEST_F(BusinessCardScreenTest, TallKeyboardBringsTheRowBelowTheEditedOneIntoView) {
    auto own = ownCard("李雷");
    own->setValueForType({"13800138000", "010-62345678"}, 11);
    auto card = show();
    // Plays the keyboard by posting its notification with the final frame. On a 480-point screen a
    // height of 252 puts its upper edge at 228.
    auto post = [](double height) {
        pf::NotificationCenter::defaultCenter().postNotification(
            Keyboard::kDidShowNotification, {},
            {{Keyboard::kFrameEndUserInfoKey, Keyboard::rectValue({0, 480 - height, 320, height})}});
        t::advance(1.0);
        t::runUntilIdle();
    };
    // True only if the whole row lies within the visible part, from the scroll offset down to the
    // offset plus the table's current height.
    auto shown = [&](int row) {
        auto r = card->tableView()->rectForRowAtIndexPath(IndexPath::indexPathForRowInSection(row, 0));
        double top = card->tableView()->contentOffset().y;
        return r.y() >= top && r.y() + r.height() <= top + card->tableView()->frame().height();
    };
    // Editing the first phone: a 252-point keyboard shows the second phone below it.
    card->startEditOtherFeild(2);
    post(252);
    EXPECT_EQ(card->keyboardHeight(), 252);
    // 164 points remain for the rows.
    EXPECT_EQ(card->tableView()->frame().height(), 416 - 252);
    EXPECT_TRUE(shown(3));

    // On the last row there is no row below: the edited row itself comes into view.
    const int last = int(card->dataSource().size()) - 1;
    card->startEditOtherFeild(last);
    // Posted again for the new row, since it is the keyboard's notification that brings a row into
    // view.
    post(252);
    EXPECT_TRUE(shown(last));
}

// Passes different header texts to the account screen. A number above zero is handed on; zero, a
// negative one, empty text and letters all give no preset.
TEST_F(BusinessCardScreenTest, AccountButtonOpensTheAccountScreenWithTheNumberItHolds) {
    ownCard("李雷");
    auto card = show();
    ASSERT_TRUE(card->isEdit());
    struct Case {
        const char* number;
        // Empty optional means that the account screen is to open without a number.
        std::optional<std::string> preset;
    };
    for (const Case& c : {Case{"10086", "10086"}, Case{"0", std::nullopt}, Case{"", std::nullopt},
                          Case{"abc", std::nullopt}, Case{"-5", std::nullopt}}) {
        card->headerView()->setVellNumber(c.number);
        card->didChangeVellButtonClick();
        t::runUntilIdle();
        auto account = std::dynamic_pointer_cast<NvVellAccountSettingViewController>(nav->topViewController());
        ASSERT_TRUE(account) << c.number;
        EXPECT_EQ(account->vellUin(), c.preset) << c.number;
        // The screen opens on its guide; its form comes filled, the password focused.
        account->onActiveClick();
        t::runUntilIdle();
        ASSERT_TRUE(account->usernameTextField() && account->passwordTextField());
        EXPECT_EQ(account->usernameTextField()->text(), c.preset.value_or("")) << c.number;
        // With the name filled in, the password is the next thing to type. Without it the focus
        // must not skip the name.
        EXPECT_EQ(account->passwordTextField()->isFirstResponder(), c.preset.has_value()) << c.number;
        // Back to the card, so that the next round's top screen is a newly opened one.
        nav->popViewControllerAnimated(false);
        t::runUntilIdle();
    }
    // Outside edit mode the button does nothing.
    card->setIsEdit(false);
    card->headerView()->setVellNumber("10086");
    card->didChangeVellButtonClick();
    t::runUntilIdle();
    EXPECT_EQ(nav->topViewController(), card);
}

// Row removal depends on three things tried here: the row's text, whether another row of its type
// follows, and whether the row exists at all.
TEST_F(BusinessCardScreenTest, AnEmptyAddedRowBeforeARowOfItsTypeIsDropped) {
    ownCard("李雷")->setValueForType({"13800138000"}, 11);
    auto card = show();
    // A reference to the screen's own list, so later changes show up in it without asking again.
    const auto& rows = card->dataSource();
    auto tableRows = [&] { return card->tableView()->numberOfRowsInSection(0); };
    card->NvAddFeildViewControllerDidChoose(nullptr, 11);
    const size_t before = rows.size();
    // The steps below need row 3 to be the empty added phone.
    ASSERT_EQ(rows[3]->type, 11);
    ASSERT_TRUE(rows[3]->data.empty());
    // The last phone row: no phone follows, so it stays, marked as added.
    rows[3]->isNewInsert = false;
    card->removeSameInsertNewRowsModifyString(3, "");
    EXPECT_EQ(rows.size(), before);
    // The call itself sets the mark again, which was cleared just before.
    EXPECT_TRUE(rows[3]->isNewInsert);
    // Another phone row follows the empty one: the empty one goes, from the table too.
    card->NvAddFeildViewControllerDidChoose(nullptr, 11);
    // Rows 3 and 4 are now both empty phones, so row 3 has one of its type after it.
    ASSERT_EQ(rows.size(), before + 1);
    card->removeSameInsertNewRowsModifyString(3, "");
    EXPECT_EQ(rows.size(), before);
    // List and table must lose the row together; a table asking for a row the list no longer has
    // would fail.
    EXPECT_EQ(tableRows(), int(rows.size()));
    EXPECT_EQ(rows[2]->data, "13800138000");
    // A row with text stays, whatever follows.
    card->removeSameInsertNewRowsModifyString(2, "13800138000");
    EXPECT_EQ(rows.size(), before);
    // The index equals the size, which is one past the last row.
    card->removeSameInsertNewRowsModifyString(int(rows.size()), "");  // no such row: nothing
    EXPECT_EQ(rows.size(), before);
}

// Works on the whole run of phone rows and looks at its first one: it goes if it is empty, marked
// as added and not alone.
TEST_F(BusinessCardScreenTest, AnEmptyAddedRowAtTheHeadOfItsRunGoesAndTheRunIsRenumbered) {
    ownCard("李雷")->setValueForType({"13600000000", "13900000000", "13700000000"}, 11);
    auto card = show();
    const auto& rows = card->dataSource();
    // Finds the first phone row by type, so the checks do not depend on how many rows come before
    // it. It gives -1 if there is none.
    const int first = [&] {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->type == 11) return int(i);
        return -1;
    }();
    ASSERT_GE(first, 0);
    EXPECT_EQ(card->dataItemCountForDataTypeInDataSource(11), 3);
    EXPECT_EQ(card->dataItemCountForDataTypeInDataSource(13), 0);
    EXPECT_EQ(card->dataItemCountForDataTypeInDataSource(99), 0);

    // The head row is empty but was not added: it stays; the run is renumbered all the same.
    rows[size_t(first)]->data.clear();
    card->removeSameInsertNewRowsInSection(11, 0);
    EXPECT_EQ(card->dataItemCountForDataTypeInDataSource(11), 3);
    EXPECT_EQ(rows[size_t(first)]->dataTitle, "电话");
    // This renumbering leaves the first title bare and counts on from there: "电话", "电话1", "电话2".
    // Rows built from a filled card start at "电话1" instead.
    EXPECT_EQ(rows[size_t(first) + 2]->dataTitle, "电话2");

    rows[size_t(first)]->isNewInsert = true;
    card->removeSameInsertNewRowsInSection(11, 0);
    ASSERT_EQ(card->dataItemCountForDataTypeInDataSource(11), 2);
    EXPECT_EQ(card->tableView()->numberOfRowsInSection(0), int(rows.size()));
    // The second number has moved up to the head.
    EXPECT_EQ(rows[size_t(first)]->data, "13900000000");
    EXPECT_EQ(rows[size_t(first)]->dataTitle, "电话");
    // The index into the card's values moves up with the row, from 1 to 0. With the old index an
    // edit would land on the wrong value.
    EXPECT_EQ(rows[size_t(first)]->mapToDtoDataIndex, 0);
    EXPECT_EQ(rows[size_t(first) + 1]->dataTitle, "电话1");
    EXPECT_EQ(rows[size_t(first) + 1]->mapToDtoDataIndex, 1);

    // A row with text at the head stays.
    rows[size_t(first)]->isNewInsert = true;
    card->removeSameInsertNewRowsInSection(11, 0);
    // Marked as added but holding a number, so it is kept: the mark alone is not enough.
    EXPECT_EQ(card->dataItemCountForDataTypeInDataSource(11), 2);
    // A run of one keeps its only row, empty and added or not.
    rows[size_t(first)]->data.clear();
    // The head is empty now and still marked from the step before, so this call removes it and
    // leaves a single phone.
    card->removeSameInsertNewRowsInSection(11, 0);
    ASSERT_EQ(card->dataItemCountForDataTypeInDataSource(11), 1);
    rows[size_t(first)]->data.clear();
    rows[size_t(first)]->isNewInsert = true;
    card->removeSameInsertNewRowsInSection(11, 0);
    // Empty and marked, the last phone row would meet both conditions, but the type would then
    // have no row left to type into.
    EXPECT_EQ(card->dataItemCountForDataTypeInDataSource(11), 1);
}
