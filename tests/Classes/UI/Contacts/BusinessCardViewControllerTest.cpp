// The own business card screen: rows of an empty and of a filled card, added rows and their
// numbering, edits kept apart from the manager's card until leaving, the pickers, the
// keyboard and a screenshot in edit mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Platform/UI/AlertView.h"
#include "Platform/UI/Keyboard.h"
#include "tests/Classes/UI/Contacts/BusinessCardFixture.h"
#include "tests/support/TestEnvironment.h"


TEST_F(BusinessCardScreenTest, EmptyCardShowsOneRowPerFieldAndUnnamedHeader) {
    for (bool withCard : {true, false}) {
        manager->card = withCard ? ownCard("") : nullptr;
        auto card = show();
        EXPECT_EQ(card->title(), "我的名片");
        EXPECT_EQ(titles(*card), (std::vector<std::string>{"性别", "生日", "电话", "邮箱", "学校", "公司", "职务"}));
        EXPECT_EQ(card->headerView()->name(), "未命名");
        EXPECT_EQ(card->headerView()->phoneNumber(), kOwn);
        auto phone = cell(*card, 2);
        ASSERT_TRUE(phone && phone->textField());
        EXPECT_EQ(phone->textField()->placeholder(), "请输入电话");
        EXPECT_TRUE(t::findViewByText("添加字段", card->footButton().get()));
    }
}

TEST_F(BusinessCardScreenTest, FilledCardNumbersMultiValuedRowsAndDropsBlanks) {
    auto own = ownCard("李雷");
    own->setValueForType({"13800138000", "  ", "010-1234"}, 11);
    own->setValueForType({"li@example.com"}, 2);
    own->setValueForType({"男"}, 7);
    auto card = show();
    EXPECT_EQ(titles(*card),
              (std::vector<std::string>{"性别", "生日", "电话1", "电话2", "邮箱", "学校", "公司", "职务"}));
    EXPECT_EQ(card->dataSource()[3]->data, "010-1234");
    EXPECT_EQ(card->dataSource()[3]->mapToDtoDataIndex, 1);
    EXPECT_EQ(card->headerView()->name(), "李雷");
}

TEST_F(BusinessCardScreenTest, AddedRowsAreNumberedAndStartEditing) {
    ownCard("李雷")->setValueForType({"13800138000"}, 11);
    auto card = show();
    card->NvAddFeildViewControllerDidChoose(nullptr, 11);
    EXPECT_EQ(titles(*card)[2], "电话1");
    EXPECT_EQ(titles(*card)[3], "电话2");
    EXPECT_TRUE(card->dataSource()[3]->isNewInsert);
    EXPECT_EQ(card->dataSource()[3]->mapToDtoDataIndex, 1);
    t::advance(0.1);
    t::runUntilIdle();
    auto added = cell(*card, 3);
    ASSERT_TRUE(added && added->textField());
    EXPECT_TRUE(added->textField()->isFirstResponder());
    t::typeText("139");
    card->NvAddFeildViewControllerDidChoose(nullptr, 11);
    EXPECT_EQ(titles(*card)[4], "电话3");
    EXPECT_EQ(card->dataSource()[4]->mapToDtoDataIndex, 2);
    EXPECT_EQ(*card->userInfo()->getDataForType(11), (BusinessCardDTO::Values{"13800138000", "139"}));

    // A type with no row (sex in view mode, a type the card does not show) adds nothing.
    size_t rows = card->dataSource().size();
    card->NvAddFeildViewControllerDidChoose(nullptr, 4);
    EXPECT_EQ(card->dataSource().size(), rows);
}

TEST_F(BusinessCardScreenTest, EditsStayInTheCopyUntilLeaving) {
    auto own = ownCard("李雷");
    own->setValueForType({"13800138000"}, 11);
    own->setValueForType({"lei"}, 5);
    auto card = show();
    auto phone = cell(*card, 2);
    ASSERT_TRUE(phone && phone->textField());
    t::tap(*phone->textField());
    t::runUntilIdle();
    t::typeText("9");
    EXPECT_EQ(card->userInfo()->getStringForType(11), "138001380009");
    EXPECT_EQ(own->getStringForType(11), "13800138000");
    EXPECT_TRUE(manager->sent.empty());

    ASSERT_TRUE(tapBack());
    t::runUntilIdle();
    ASSERT_EQ(manager->sent.size(), 1u);
    EXPECT_EQ(manager->sent[0], own);
    EXPECT_EQ(own->getStringForType(11), "138001380009");
    EXPECT_EQ(own->getStringForType(5), "lei");
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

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

TEST_F(BusinessCardScreenTest, EmptyNameIsRefusedAndNothingIsSaved) {
    auto own = ownCard("");
    auto card = show();
    card->modifyDataWithDataTypeAtRow("学校甲", 9, 4);
    ASSERT_TRUE(tapBack());
    t::runUntilIdle();
    auto alert = t::findViewOfClass<AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "请填写你的姓名");
    EXPECT_TRUE(t::answerAlert("确定"));
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_TRUE(manager->sent.empty());
    EXPECT_EQ(own->getStringForType(9), "");

    // The name typed in the header lets the screen go.
    pf::NotificationCenter::defaultCenter().postNotification("NvMyBusinessCardHeaderViewNameChangedNoti",
                                                             std::string("韩梅梅"));
    ASSERT_TRUE(tapBack());
    t::runUntilIdle();
    ASSERT_EQ(manager->sent.size(), 1u);
    EXPECT_EQ(own->nickname(), "韩梅梅");
    EXPECT_EQ(own->getStringForType(9), "学校甲");
}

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
    EXPECT_EQ(picker.selectedRowInComponent(0), 1);
    struct Case {
        int row;
        std::string stored;
    } cases[] = {{0, "男"}, {2, ""}};
    for (auto& c : cases) {
        if (!card->isSexPickerShow()) card->startEditSex(0);
        t::advance(0.5);
        ASSERT_TRUE(t::pickRow(picker, c.row, 0));
        card->sexPicker()->clickOk();
        t::advance(0.5);
        t::runUntilIdle();
        EXPECT_FALSE(card->isSexPickerShow());
        EXPECT_EQ(card->dataSource()[0]->data, c.stored);
        auto* list = card->userInfo()->getDataForType(7);
        EXPECT_EQ(list ? list->front() : std::string(), c.stored);
    }
    card->startEditSex(0);
    card->sexPicker()->clickCancel();
    EXPECT_FALSE(card->isSexPickerShow());
    EXPECT_EQ(card->dataSource()[0]->data, "");
}

TEST_F(BusinessCardScreenTest, BirthdayPickerOpensOnTheStoredDateAndCancelRestores) {
    auto own = ownCard("李雷");
    own->setValueForType({"3月5日"}, 8);
    auto card = show();
    card->startEditDate(1);
    t::advance(0.5);
    auto date = card->datePickerView();
    ASSERT_TRUE(date);
    EXPECT_TRUE(card->isDatePickerShow());
    auto& wheels = *date->datePicker();
    std::time_t now = std::time_t(pf::Clock::wallTime());
    std::tm today{};
    localtime_r(&now, &today);
    // Every year up to the current one, then the no-year row.
    EXPECT_EQ(date->yearRows(), today.tm_year + 1900 - 1900 + 2);
    EXPECT_EQ(wheels.selectedRowInComponent(0), date->yearRows() - 1);
    EXPECT_EQ(wheels.selectedRowInComponent(1), 2);
    EXPECT_EQ(wheels.selectedRowInComponent(2), 4);
    EXPECT_EQ(card->tableView()->frame().size.height, 416 - 216 - 44);

    ASSERT_TRUE(t::pickRow(wheels, today.tm_year, 0));
    EXPECT_EQ(card->dataSource()[1]->data, std::to_string(today.tm_year + 1900) + "年3月5日");
    date->clickCancel();
    t::advance(0.5);
    EXPECT_FALSE(card->isDatePickerShow());
    EXPECT_EQ(card->dataSource()[1]->data, "3月5日");
    EXPECT_EQ(card->tableView()->frame().size.height, 416);

    card->modifyDataWithDataTypeAtRow("1990年12月31日", 8, 1);
    card->startEditDate(1);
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
    EXPECT_EQ(card->dataSource()[1]->data, "    ");
    card->modifyDataWithDataTypeAtRow("x", 9, 4);
    ASSERT_TRUE(tapBack());
    t::runUntilIdle();
    ASSERT_EQ(manager->sent.size(), 1u);
    EXPECT_EQ(own->getDataForType(8), nullptr);
}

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
    EXPECT_EQ(card->tableView()->frame().size.height, 416);
    card->sexPicker()->clickCancel();
    t::advance(1.0);
    t::runUntilIdle();
    card->tableView()->setContentOffset({0, 0});
    t::runUntilIdle();
    ASSERT_TRUE(t::saveScreenshot(testsupport::homePath() + "/business-card.png"));
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR"))
        t::saveScreenshot(std::string(keep) + "/business-card.png");
}

TEST_F(BusinessCardScreenTest, OutsideEditModeTheBirthdayIsStoredInTheBirthdayRow) {
    auto own = ownCard("李雷");
    own->setValueForType({"13800138000"}, 11);
    auto card = BusinessCardViewController::create();
    card->setIsEdit(false);
    show(card);
    // No sex row: the birthday row comes first.
    ASSERT_EQ(titles(*card), (std::vector<std::string>{"生日", "电话"}));
    card->startEditDate(0);
    t::advance(0.5);
    ASSERT_TRUE(t::pickRow(*card->datePickerView()->datePicker(), 90, 0));
    EXPECT_EQ(card->dataSource()[0]->data.rfind("1990年", 0), 0u) << card->dataSource()[0]->data;
    EXPECT_EQ(card->dataSource()[1]->data, "13800138000");
    EXPECT_EQ(*card->userInfo()->getDataForType(11), (BusinessCardDTO::Values{"13800138000"}));
    EXPECT_EQ(card->userInfo()->getStringForType(8).rfind("1990年", 0), 0u);
}

TEST_F(BusinessCardScreenTest, TallKeyboardBringsTheRowBelowTheEditedOneIntoView) {
    auto own = ownCard("李雷");
    own->setValueForType({"13800138000", "010-62345678"}, 11);
    auto card = show();
    auto post = [](double height) {
        pf::NotificationCenter::defaultCenter().postNotification(
            Keyboard::kDidShowNotification, {},
            {{Keyboard::kFrameEndUserInfoKey, Keyboard::rectValue({0, 480 - height, 320, height})}});
        t::advance(1.0);
        t::runUntilIdle();
    };
    auto shown = [&](int row) {
        auto r = card->tableView()->rectForRowAtIndexPath(IndexPath::indexPathForRowInSection(row, 0));
        double top = card->tableView()->contentOffset().y;
        return r.y() >= top && r.y() + r.height() <= top + card->tableView()->frame().height();
    };
    // Editing the first phone: a 252-point keyboard shows the second phone below it.
    card->startEditOtherFeild(2);
    post(252);
    EXPECT_EQ(card->keyboardHeight(), 252);
    EXPECT_EQ(card->tableView()->frame().height(), 416 - 252);
    EXPECT_TRUE(shown(3));

    // On the last row there is no row below: the edited row itself comes into view.
    const int last = int(card->dataSource().size()) - 1;
    card->startEditOtherFeild(last);
    post(252);
    EXPECT_TRUE(shown(last));
}
