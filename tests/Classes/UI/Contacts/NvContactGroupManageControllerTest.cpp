// Creating, renaming and deleting circles on the group management screen, and the
// add-to-group screen that keeps the recipients of an SMS as a circle.
#include <gtest/gtest.h>

#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/UI/Contacts/NvAddToGroupViewController.h"
#include "Classes/UI/Contacts/NvContactGroupManageController.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Contacts/NvPersonGroupViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvWeakTipsView.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/TextField.h"
#include "tests/Classes/UI/Contacts/ContactScreensFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
namespace t = pf::ui::testing;

namespace {

// Types the name into the alert's field and presses the button.
void answerNameAlert(const std::string& name, const std::string& button) {
    // A failed ASSERT in this helper leaves only the helper, not the calling test, so the test
    // goes on and its next expectation fails as well.
    auto field = t::findViewOfClass<TextField>(t::findViewOfClass<AlertView>().get());
    ASSERT_TRUE(field);
    field->setText(name);
    ASSERT_TRUE(t::answerAlert(button));
    // The press may bring up a second alert or present the picker. Running until idle lets that
    // settle before the caller looks for it.
    t::runUntilIdle();
}

// With no alert on screen this gives an empty string, so a comparison with an expected message
// fails instead of dereferencing null.
std::string alertMessage() {
    auto alert = t::findViewOfClass<AlertView>();
    return alert ? alert->message() : std::string();
}

// Holds the navigation controller that the tests put in the window. Tests that don't go through
// openManager must assign nav themselves before they call presentedPicker, which dereferences it.
class GroupScreensTest : public ContactScreensTest {
protected:
    std::shared_ptr<NvContactGroupManageController> openManager() {
        auto screen = std::make_shared<NvContactGroupManageController>();
        nav = NvNavigationController::withRootViewController(screen);
        window->setRootViewController(nav);
        t::runUntilIdle();
        return screen;
    }
    // The picker sits as the top screen of a second navigation controller presented modally over
    // nav, so two casts are needed. The result is null when nothing is presented or when the top
    // screen is of another class.
    std::shared_ptr<NvContactSelectController> presentedPicker() {
        auto presented = std::dynamic_pointer_cast<NvNavigationController>(nav->modalViewController());
        return presented ? std::dynamic_pointer_cast<NvContactSelectController>(presented->topViewController()) : nullptr;
    }
    std::shared_ptr<NvNavigationController> nav;
};

// Takes a snapshot inside the callback, because by the time a test has run until idle the picker
// may be gone and the toast replaced. The vectors get one entry per call, so index 0 describes the
// first finish.
class FlowEnd : public pf::Object, public NvAddToGroupDelegate {
public:
    void addToGroupViewControllerDidFinish(NvAddToGroupViewController& screen) override {
        ++finished;
        // What the flow's end finds: is something still presented, has the toast been shown?
        auto nav = screen.navigationController();
        // A screen without a navigation controller is recorded as not presenting.
        stillPresenting.push_back(nav && nav->modalViewController() != nullptr);
        toastAtFinish.push_back(NvWeakTipsView::shareInstance().tipsString());
    }
    int finished = 0;
    std::vector<bool> stillPresenting;
    std::vector<std::string> toastAtFinish;
};

}  // namespace

TEST_F(GroupScreensTest, NewCircleNamesAreTrimmedAndCancellingThePickerLeavesNoCircle) {
    start();
    auto screen = openManager();
    // Later counts are compared with this baseline, so the test does not depend on how many
    // circles start() sets up.
    int32_t before = circles().circleCount();
    ASSERT_EQ(int(screen->rows().size()), before);

    screen->addGroup();
    answerNameAlert("   ", "下一步");
    EXPECT_EQ(alertMessage(), "群组名字不能为空或者全为空格");
    // The refusal is closed before the next attempt, since the helpers look alerts up by class and
    // could otherwise find this one.
    ASSERT_TRUE(t::answerAlert("确定"));

    screen->addGroup();
    answerNameAlert("家人", "下一步");
    EXPECT_EQ(alertMessage(), "群组名称不能重复");
    ASSERT_TRUE(t::answerAlert("确定"));

    screen->addGroup();
    // Two leading spaces and a trailing tab are dropped, so the circle is found as "旅友". It
    // already exists while the picker is open, which is why cancelling has to remove it again.
    answerNameAlert("  旅友\t", "下一步");
    ASSERT_TRUE(circle("旅友"));
    auto picker = presentedPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "添加群组成员");
    picker->onCancelButtonClick(pf::Value(picker));
    t::runUntilIdle();
    EXPECT_FALSE(circle("旅友"));
    EXPECT_EQ(circles().circleCount(), before);

    // Saving with no member keeps the empty circle and counts the creation.
    screen->addGroup();
    // The same name is accepted a second time only because the cancelled circle is gone; a
    // leftover would bring up the duplicate refusal instead of the picker.
    answerNameAlert("旅友", "下一步");
    picker = presentedPicker();
    ASSERT_TRUE(picker);
    picker->onSelectButtonClick(pf::Value(picker));
    t::runUntilIdle();
    ASSERT_TRUE(circle("旅友"));
    EXPECT_TRUE(circle("旅友")->members().empty());
    // Two circles were begun with a valid name but one was cancelled, so a count of 1 shows that
    // the cancelled one is not reported.
    EXPECT_EQ(reports->count("EMID_PhoneBook_GroupCreate_Complete"), 1u);
    EXPECT_EQ(int(screen->rows().size()), before + 1);
}

TEST_F(GroupScreensTest, RenamingToItsOwnNameSucceedsAndToAnotherCirclesNameIsRefused) {
    start();
    auto screen = openManager();
    int row = circles().circleIndexWithCircleID(circle("同事")->circleID());
    auto button = std::make_shared<Button>();
    // The screen learns which circle to rename from the tag of the sending button, which here
    // carries the circle's index.
    button->setTag(row);
    screen->renameGroupName(pf::Value(button));
    // The duplicate check must leave out the circle being renamed, or confirming an unchanged name
    // would be refused.
    answerNameAlert("同事", "确定");
    EXPECT_EQ(reports->count("EMID_PhoneBook_GroupRename_Complete"), 1u);

    screen->renameGroupName(pf::Value(button));
    answerNameAlert("家人", "确定");
    EXPECT_EQ(alertMessage(), "群组名称不能重复");
    ASSERT_TRUE(t::answerAlert("确定"));

    screen->renameGroupName(pf::Value(button));
    answerNameAlert("同学", "确定");
    EXPECT_TRUE(circle("同学"));
    EXPECT_FALSE(circle("同事"));
    // The new name is expected at the old index, so renaming must neither reorder the rows nor
    // leave the screen with stale ones.
    EXPECT_EQ(screen->rows()[size_t(row)]->groupName(), "同学");
}

TEST_F(GroupScreensTest, DeletingTheLastCircleShowsThePlaceholderAfterTheRowSlidOut) {
    start();
    auto screen = openManager();
    while (circles().circleCount() > 1) circles().removeCircleAtIndexShouldNotification(0, true);
    // The circles were removed directly in the store and not through the screen, so its appearing
    // is replayed before the rows are checked.
    screen->viewWillAppear(false);
    t::runUntilIdle();
    ASSERT_EQ(screen->rows().size(), 1u);
    auto table = screen->groupTable();
    ASSERT_TRUE(table && table->superview());
    screen->tableViewCommitEditingStyleForRowAtIndexPath(*table, TableViewCellEditingStyle::Delete, {0, 0});
    EXPECT_EQ(circles().circleCount(), 0);
    EXPECT_EQ(reports->count("EMID_PhoneBook_GroupDelete_Complete"), 1u);
    // The circle is already deleted and reported at this point, but the placeholder must still be
    // off screen. Both a placeholder not yet created and one without a superview satisfy this.
    EXPECT_FALSE(screen->emptyView() && screen->emptyView()->superview());
    t::advance(0.31);
    ASSERT_TRUE(screen->emptyView());
    EXPECT_TRUE(screen->emptyView()->superview());
    EXPECT_EQ(screen->emptyView()->mainLabel()->text(), "无群组");
    EXPECT_EQ(screen->emptyView()->actionButton()->currentTitle(), "新建群组");
}

TEST_F(GroupScreensTest, AddToGroupTipExistingCirclesAndTheReminderSwitch) {
    start();
    auto li = record("张伟");
    auto screen = std::make_shared<NvAddToGroupViewController>();
    // The first number belongs to a contact and the second to a stranger. The tip names the
    // contact of the first number and counts both, giving 2.
    screen->setPhoneNumbers({li->phones()[0]->tinyPhone(), "13312345678"});
    auto end = std::make_shared<FlowEnd>();
    screen->setCustomDelegate(end);
    nav = NvNavigationController::withRootViewController(screen);
    window->setRootViewController(nav);
    t::runUntilIdle();
    EXPECT_EQ(screen->getTipsString(screen->phoneNumbers()), "将\"" + li->name() + "\"等2人加入群组~\n群发短信更快捷");
    EXPECT_TRUE(screen->existButton()->isEnabled());

    // A long first name is cut to seven characters.
    contacts->nickname = "一二三四五六七八九十甲";
    // The name has eleven characters, of which the first seven remain, followed by three dots. The
    // cut must count characters, not bytes, because each of these takes three bytes in UTF-8.
    EXPECT_EQ(screen->getTipsString({"13312345678"}), "将\"一二三四五六七...\"等1人加入群组~\n群发短信更快捷");

    t::tap(*screen->checkbox());
    EXPECT_FALSE(pf::UserDefaults::standard().boolean(NvAddToGroupViewController::kAlertSaveGroupKey));
    t::tap(*screen->checkbox());
    EXPECT_TRUE(pf::UserDefaults::standard().boolean(NvAddToGroupViewController::kAlertSaveGroupKey));

    // Choosing no circle takes the numbers out of every circle, and only then says so.
    auto chooser = std::make_shared<NvPersonGroupViewController>();
    ASSERT_TRUE(circle("家人")->isMember(li));
    // The chooser's delegate method is called directly, with an empty list standing for no circle
    // chosen. The membership check just before it proves there was something to remove.
    screen->DidNvChooseGroupViewControllerFinishSelect(*chooser, {});
    EXPECT_FALSE(circle("家人")->isMember(li));
    EXPECT_EQ(NvWeakTipsView::shareInstance().tipsString(), "保存成功");
    EXPECT_EQ(end->finished, 1);

    // Choosing two circles puts the numbers, strangers included, in exactly those.
    int32_t family = circles().circleIndexWithCircleID(circle("家人")->circleID());
    int32_t friends = circles().circleIndexWithCircleID(circle("Friends")->circleID());
    // The list holds circle indexes, not circle IDs, so both are looked up from the IDs first. The
    // previous step had emptied the memberships, so those found below come from this call.
    screen->DidNvChooseGroupViewControllerFinishSelect(*chooser, {family, friends});
    EXPECT_TRUE(circle("家人")->isMember(li));
    EXPECT_TRUE(circle("Friends")->isMemberByMobile("13312345678"));
    EXPECT_FALSE(circle("同事")->isMember(li));
    EXPECT_EQ(end->finished, 2);

    // A refused write says so, and not "保存成功"; the screen stays.
    NvWeakTipsView::shareInstance().setTipsString("");
    pf::ab::FaultInjection::failSaves(1);
    screen->DidNvChooseGroupViewControllerFinishSelect(*chooser, {});
    EXPECT_EQ(alertMessage(), "加入群组失败");
    EXPECT_NE(NvWeakTipsView::shareInstance().tipsString(), "保存成功");
    EXPECT_EQ(end->finished, 2);
}

TEST_F(GroupScreensTest, AddToGroupNewCircleKeepsSpacesAndCancelKeepsTheScreen) {
    start(false);
    auto screen = std::make_shared<NvAddToGroupViewController>();
    screen->setPhoneNumbers({"13312345678", "13412345678"});
    auto end = std::make_shared<FlowEnd>();
    screen->setCustomDelegate(end);
    nav = NvNavigationController::withRootViewController(screen);
    window->setRootViewController(nav);
    t::runUntilIdle();
    // After start(false) the button for existing circles is disabled, whereas after start() it is
    // enabled.
    EXPECT_FALSE(screen->existButton()->isEnabled());

    screen->createNewGroup();
    answerNameAlert("  ", "确定");
    EXPECT_EQ(alertMessage(), "群组名字不能为空或者全为空格");
    ASSERT_TRUE(t::answerAlert("确定"));

    screen->createNewGroup();
    // The leading space stays part of the name here, while the management screen trims it. A name
    // made only of spaces is refused on both screens.
    answerNameAlert(" 球友", "确定");
    ASSERT_TRUE(circle(" 球友"));
    auto picker = presentedPicker();
    ASSERT_TRUE(picker);
    picker->onCancelButtonClick(pf::Value(picker));
    t::runUntilIdle();
    EXPECT_FALSE(circle(" 球友"));
    // Cancelling the picker removes the new circle but does not end the flow, so the delegate
    // hears nothing.
    EXPECT_EQ(end->finished, 0);
}

TEST_F(GroupScreensTest, PickerSaveTellsTheFlowBeforeItDismissesAndToasts) {
    start(false);
    auto screen = std::make_shared<NvAddToGroupViewController>();
    screen->setPhoneNumbers({"13312345678", "13412345678"});
    auto end = std::make_shared<FlowEnd>();
    screen->setCustomDelegate(end);
    nav = NvNavigationController::withRootViewController(screen);
    window->setRootViewController(nav);
    t::runUntilIdle();
    // Cleared so that an empty string recorded in the callback really means that no toast had been
    // shown yet.
    NvWeakTipsView::shareInstance().setTipsString("");
    screen->createNewGroup();
    answerNameAlert("球友", "确定");
    auto picker = presentedPicker();
    ASSERT_TRUE(picker);
    picker->onSelectButtonClick(pf::Value(picker));
    t::runUntilIdle();
    ASSERT_EQ(end->finished, 1);
    // The order matters to whoever handles the end of the flow: it is told while the picker is
    // still presented and before the toast. Only after that does the picker go away and "建群成功"
    // appear.
    EXPECT_TRUE(end->stillPresenting[0]);
    EXPECT_EQ(end->toastAtFinish[0], "");
    EXPECT_FALSE(nav->modalViewController());
    EXPECT_EQ(NvWeakTipsView::shareInstance().tipsString(), "建群成功");
}

TEST_F(GroupScreensTest, ChooserSaveGoesBackOneScreenUnlessTheScreenIsTheRoot) {
    start();
    auto chooser = std::make_shared<NvPersonGroupViewController>();
    // In the first round the screen lies on top of another one and saving must pop it. In the
    // second it is the root, with nothing to go back to, and must stay.
    for (bool pushed : {true, false}) {
        auto screen = std::make_shared<NvAddToGroupViewController>();
        screen->setPhoneNumbers({"13312345678"});
        auto end = std::make_shared<FlowEnd>();
        screen->setCustomDelegate(end);
        auto below = std::make_shared<NvCommonController>();
        nav = NvNavigationController::withRootViewController(pushed ? std::static_pointer_cast<ViewController>(below)
                                                                    : std::static_pointer_cast<ViewController>(screen));
        window->setRootViewController(nav);
        t::runUntilIdle();
        if (pushed) {
            nav->pushViewControllerAnimated(screen, false);
            t::runUntilIdle();
        }
        // The first round leaves "保存成功" in the shared toast, which would let the second round pass
        // without showing its own.
        NvWeakTipsView::shareInstance().setTipsString("");
        screen->DidNvChooseGroupViewControllerFinishSelect(*chooser, {});
        t::advance(1);
        EXPECT_EQ(nav->topViewController(), pushed ? std::static_pointer_cast<ViewController>(below)
                                                   : std::static_pointer_cast<ViewController>(screen));
        // One screen remains in both rounds: the pushed stack shrinks from two to one, and the
        // root stack keeps its single screen.
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        ASSERT_EQ(end->finished, 1);
        EXPECT_EQ(end->toastAtFinish[0], "保存成功");  // the toast comes before the flow hears of the end
    }
}

// Rows keep their background unindented, but the name moves right of the delete control.
TEST_F(GroupScreensTest, CircleManagerRowsShowTheirNamesBesideTheDeleteControl) {
    start();
    auto screen = openManager();
    t::advance(0.5);
    ASSERT_TRUE(screen->groupTable());
    const auto cells = screen->groupTable()->visibleCells();
    // Equal counts mean that the loop below covers the row of each circle and none is scrolled out
    // of view.
    ASSERT_EQ(cells.size(), circles().circles().size());
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell->textLabel()->text());
        // The label's bounds are converted to the cell's coordinates so that they can be compared
        // with the delete control's rectangle, however deep the label is nested.
        const pf::gfx::Rect name = cell->textLabel()->convertRectToView(cell->textLabel()->bounds(), cell.get());
        EXPECT_GE(name.x(), cell->editingControlRect().maxX());
        // A cell without a background view counts as unindented.
        EXPECT_EQ(cell->backgroundView() ? cell->backgroundView()->frame().x() : 0.0, 0.0);
        EXPECT_TRUE(cell->editingAccessoryView());
    }
    ASSERT_TRUE(t::saveScreenshot(testsupport::homePath() + "/circle-manager.png"));
    // Setting the environment variable to a directory puts a second copy of the screenshot there.
    // Its result is not checked, so a failed copy does not fail the test.
    if (const char* keep = std::getenv("BREVIX_KEEP_SCREENSHOTS")) t::saveScreenshot(std::string(keep) + "/circle-manager.png");
}
