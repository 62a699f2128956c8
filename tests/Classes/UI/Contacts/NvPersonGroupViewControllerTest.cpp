// The circle chooser: marks for one contact and for a list of numbers, taps reported before
// the mark flips, the confirm and cancel buttons, and the first circle made from the empty view.
#include <gtest/gtest.h>

#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Contacts/NvPersonGroupViewController.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TextField.h"
#include "tests/Classes/UI/Contacts/ContactScreensFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
namespace t = pf::ui::testing;

namespace {

// Stands in for the chooser's owner and records what it is told, in call order.
class ChooserRecorder : public pf::Object, public NvChooseGroupViewControllerDelegate {
public:
    void NvChooseGroupViewControllerDidSelecteCirecleIndex(NvPersonGroupViewController& chooser, int32_t index) override {
        taps.push_back(index);
        // Reads the row's mark during the callback, which is the way to see whether the report
        // comes before or after the flip.
        markAtTap.push_back(chooser.tableData()[size_t(index)]->isSelected);
    }
    void DidNvChooseGroupViewControllerCancelSelect(NvPersonGroupViewController&) override { ++cancelled; }
    void DidNvChooseGroupViewControllerFinishSelect(NvPersonGroupViewController&, const std::vector<int32_t>& c) override {
        finished.push_back(c);
    }
    std::vector<int32_t> taps;
    std::vector<bool> markAtTap;
    int cancelled = 0;
    // One list of circle indexes for each confirmation, so an empty confirmation still counts as
    // an entry.
    std::vector<std::vector<int32_t>> finished;
};

// Adds helpers that address circles by name, plus the navigation controller that the chooser is
// shown in.
class PersonGroupTest : public ContactScreensTest {
protected:
    // Looks the index up anew on each call, by name and then by id, so it stays right after
    // circles are added or removed.
    int32_t index(const std::string& name) { return circles().circleIndexWithCircleID(circle(name)->circleID()); }
    // Indexes of the marked rows in ascending order, so expected lists must be in table order too.
    std::vector<int32_t> marked(const NvPersonGroupViewController& chooser) {
        std::vector<int32_t> out;
        for (size_t i = 0; i < chooser.tableData().size(); ++i)
            if (chooser.tableData()[i]->isSelected) out.push_back(int32_t(i));
        return out;
    }
    // Replaces the window's whole content, then runs pending work so that views exist before a
    // test looks for them.
    void show(const std::shared_ptr<pf::ui::ViewController>& root) {
        nav = NvNavigationController::withRootViewController(root);
        window->setRootViewController(nav);
        t::runUntilIdle();
    }
    // Fills in the circle name and presses the button that goes on. The alert must already be
    // showing, and a failed ASSERT leaves just this helper, not the calling test.
    void answerNameAlert(const std::string& name) {
        auto field = t::findViewOfClass<TextField>(t::findViewOfClass<AlertView>().get());
        ASSERT_TRUE(field);
        field->setText(name);
        ASSERT_TRUE(t::answerAlert("下一步"));
        t::runUntilIdle();
    }
    std::shared_ptr<NvNavigationController> nav;
};

}  // namespace

TEST_F(PersonGroupTest, DetailScreenCirclesRowOpensChooserThatChangesMembership) {
    start();
    auto li = record("李明");
    auto person = NvPersonViewController::create();
    person->setExpressRecord(li);
    person->setWillGuideGroup(true);
    show(person);
    // The last row of section 1 shows the names of the contact's circles, here a single one.
    ASSERT_EQ(person->models()[1].back()->value, "家人");

    // The row number is taken from the model, because the number of rows before the circles row
    // depends on the contact.
    ASSERT_TRUE(t::selectRow(*person->personTableView(), {1, int(person->models()[1].size()) - 1}));
    t::runUntilIdle();
    auto chooser = std::dynamic_pointer_cast<NvPersonGroupViewController>(nav->topViewController());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->title(), "群组");
    // The flag set above makes the opening of the chooser leave this value in the user defaults.
    EXPECT_EQ(pf::UserDefaults::standard().integer("AddGroupGuideKey"), 4);
    EXPECT_EQ(marked(*chooser), (std::vector<int32_t>{index("家人")}));
    EXPECT_TRUE(t::findViewByText("同事"));

    // A tap adds the contact to the circle and marks the row; a second tap takes it out again.
    ASSERT_TRUE(t::selectRow(*chooser->groupTableView(), {0, index("同事")}));
    t::runUntilIdle();
    EXPECT_TRUE(circle("同事")->isMember(li));
    EXPECT_EQ(marked(*chooser), (std::vector<int32_t>{index("家人"), index("同事")}));
    ASSERT_TRUE(t::selectRow(*chooser->groupTableView(), {0, index("家人")}));
    t::runUntilIdle();
    EXPECT_FALSE(circle("家人")->isMember(li));
    EXPECT_EQ(marked(*chooser), (std::vector<int32_t>{index("同事")}));

    auto back = chooser->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back && back->customView());
    // Taps the view inside the bar button instead of popping the controller, so the chooser's own
    // way back is tested.
    t::tap(*back->customView());
    t::runUntilIdle();
    EXPECT_EQ(nav->topViewController(), person);
    // The row had the old circle before the chooser opened, so the detail screen must have
    // refreshed its model.
    EXPECT_EQ(person->models()[1].back()->value, "同事");
}

TEST_F(PersonGroupTest, TapIsReportedBeforeTheMarkFlipsAndOnlyForOneContact) {
    start();
    auto recorder = std::make_shared<ChooserRecorder>();
    auto chooser = std::make_shared<NvPersonGroupViewController>();
    chooser->setCustomDelegate(recorder);
    chooser->setExpressRecord(record("李明"));
    show(chooser);
    // The contact is in this circle and not in the next one, so the two taps cover removal and
    // addition.
    ASSERT_TRUE(t::selectRow(*chooser->groupTableView(), {0, index("家人")}));
    ASSERT_TRUE(t::selectRow(*chooser->groupTableView(), {0, index("Friends")}));
    EXPECT_EQ(recorder->taps, (std::vector<int32_t>{index("家人"), index("Friends")}));
    // True, then false: these are the marks before each tap took effect. Afterwards the first mark
    // is gone and the second is set, as the next check shows.
    EXPECT_EQ(recorder->markAtTap, (std::vector<bool>{true, false}));
    EXPECT_EQ(marked(*chooser), (std::vector<int32_t>{index("Friends")}));

    // With numbers instead of a record, taps only toggle marks.
    auto numbers = std::make_shared<NvPersonGroupViewController>();
    numbers->setCustomDelegate(recorder);
    numbers->setMemberTels({"13912345678"});
    // The same recorder serves both choosers, so a report from this one would raise the count of
    // two.
    show(numbers);
    ASSERT_TRUE(t::selectRow(*numbers->groupTableView(), {0, index("Friends")}));
    EXPECT_EQ(recorder->taps.size(), 2u);
}

TEST_F(PersonGroupTest, NumbersMarkOnlyCirclesHoldingAllOfThemAndConfirmReportsTheMarks) {
    start();
    // The numbers handed to the chooser and the names of the circles that must come out marked.
    struct Case {
        std::vector<std::string> numbers;
        std::vector<std::string> circles;
    };
    const std::vector<Case> cases = {
        {{"13912345678"}, {"家人"}},                 // 张伟
        {{"13600136000", "13512345678"}, {"同事"}},  // 单田芳 and 曾小贤
        {{"13912345678", "13512345678"}, {}},        // no circle holds both
        {{}, {}},                                    // no number marks nothing
    };
    for (const auto& c : cases) {
        auto chooser = std::make_shared<NvPersonGroupViewController>();
        // The marks are worked out when the numbers are set; this chooser is never put on screen.
        chooser->setMemberTels(c.numbers);
        std::vector<int32_t> want;
        for (auto& name : c.circles) want.push_back(index(name));
        // On failure the message gives how many numbers the case had, which is two for both the
        // second and the third case.
        EXPECT_EQ(marked(*chooser), want) << c.numbers.size();
    }

    auto recorder = std::make_shared<ChooserRecorder>();
    auto chooser = std::make_shared<NvPersonGroupViewController>();
    // No circle holds both numbers, so the chooser starts without marks and later marks can come
    // just from taps.
    chooser->setMemberTels({"13912345678", "13512345678"});
    chooser->setCustomDelegate(recorder);
    chooser->showRightBarButtonItem("保存");
    show(chooser);
    EXPECT_TRUE(t::findViewByText("取消"));
    EXPECT_TRUE(t::findViewByText("保存"));
    // Called directly while nothing is marked: confirming must still report, with an empty list.
    chooser->finishChoose();
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(recorder->finished[0].empty());

    ASSERT_TRUE(t::selectRow(*chooser->groupTableView(), {0, index("同事")}));
    ASSERT_TRUE(t::selectRow(*chooser->groupTableView(), {0, index("家人")}));
    t::tap(*t::findViewByText("保存"));
    ASSERT_EQ(recorder->finished.size(), 2u);
    std::vector<int32_t> want = {index("同事"), index("家人")};
    // The circles were tapped in one order, but the report lists them by ascending index, so the
    // expected list is sorted.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(recorder->finished[1], want);
    t::tap(*t::findViewByText("取消"));
    EXPECT_EQ(recorder->cancelled, 1);
}

TEST_F(PersonGroupTest, CircleListChangesKeepRowsOnTheirCircles) {
    start();
    auto chooser = std::make_shared<NvPersonGroupViewController>();
    chooser->setMemberTels({"13912345678"});
    show(chooser);
    // The number marks this circle at the start, so the tap clears it and the next tap leaves
    // Friends as the single mark.
    ASSERT_TRUE(t::selectRow(*chooser->groupTableView(), {0, index("家人")}));
    ASSERT_TRUE(t::selectRow(*chooser->groupTableView(), {0, index("Friends")}));
    // A circle is removed while the chooser shows: every row still names its own circle and
    // the user's mark stays on Friends.
    ASSERT_TRUE(circles().removeCircleAtIndexShouldNotification(index("家人"), true));
    t::runUntilIdle();
    ASSERT_EQ(chooser->tableData().size(), size_t(circles().circleCount()));
    for (size_t i = 0; i < chooser->tableData().size(); ++i)
        EXPECT_EQ(chooser->tableData()[i]->circleId, circles().circleAtIndex(int32_t(i))->circleID());
    EXPECT_EQ(marked(*chooser), (std::vector<int32_t>{index("Friends")}));
}

TEST_F(PersonGroupTest, WithoutCirclesTheEmptyViewCreatesTheFirstOne) {
    testsupport::PersonFields solo;
    solo.firstName = "独";
    solo.phones = {{pf::ab::labels::Mobile, "13700000001"}};
    // The person goes into the fixture before start(), and is looked up by record() after it.
    fixture.addPerson(solo);
    start(false);
    ASSERT_EQ(circles().circleCount(), 0);
    auto recorder = std::make_shared<ChooserRecorder>();
    auto chooser = std::make_shared<NvPersonGroupViewController>();
    chooser->setCustomDelegate(recorder);
    chooser->setExpressRecord(record("独"));
    show(chooser);
    ASSERT_TRUE(chooser->emptyView());
    // Having a superview is what shows the empty view to be on screen; the object itself may exist
    // without one.
    EXPECT_TRUE(chooser->emptyView()->superview());
    EXPECT_EQ(chooser->emptyView()->mainLabel()->text(), "无群组");
    EXPECT_EQ(chooser->emptyView()->actionButton()->titleForState(ControlState::Normal), "新建群组");
    // The table lies behind the empty view and must not scroll while there are no circles.
    EXPECT_FALSE(chooser->groupTableView()->isScrollEnabled());

    chooser->onEmptyButtonClick();
    // A name of spaces counts as empty. It brings up a second alert and creates nothing.
    answerNameAlert("   ");
    auto refusal = t::findViewOfClass<AlertView>();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message(), "群组名字不能为空或者全为空格");
    ASSERT_TRUE(t::answerAlert("确定"));
    EXPECT_EQ(circles().circleCount(), 0);

    chooser->onEmptyButtonClick();
    answerNameAlert(" 球友 ");
    // The circle is found without the spaces typed around its name, so the name is trimmed before
    // it is stored.
    ASSERT_TRUE(circle("球友"));
    // The chooser remembers the new circle's index while the picker is open, because the chosen
    // contacts arrive later in a separate callback.
    EXPECT_EQ(chooser->saveGroupIndex(), uint32_t(index("球友")));
    auto presented = std::dynamic_pointer_cast<NvNavigationController>(nav->modalViewController());
    ASSERT_TRUE(presented);
    auto picker = std::dynamic_pointer_cast<NvContactSelectController>(presented->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "添加群组成员");
    // Calls the picker's callback in place of a user's choice. It must add the contact to the
    // remembered circle and close the picker.
    chooser->contactControllerDidSelectRecords(*picker, {record("独")});
    // Moves the clock on so that the dismissal can finish before the modal controller is checked.
    t::advance(1);
    EXPECT_TRUE(circle("球友")->isMember(record("独")));
    EXPECT_FALSE(nav->modalViewController());
    EXPECT_FALSE(chooser->emptyView()->superview());
    // For a single record the new circle is filled through the picker, so the owner gets no tap
    // report.
    EXPECT_TRUE(recorder->taps.empty());

    // With numbers, the new circle goes to the owner at once.
    auto numbers = std::make_shared<NvPersonGroupViewController>();
    numbers->setCustomDelegate(recorder);
    numbers->setMemberTels({"13700000001"});
    show(numbers);
    numbers->onEmptyButtonClick();
    answerNameAlert("同学");
    // There is no picker step here: the index of the new circle is reported as soon as the name is
    // accepted.
    EXPECT_EQ(recorder->taps, (std::vector<int32_t>{index("同学")}));
}

// The contact's circles are ticked (a check mark, the name in blue); the others are plain.
TEST_F(PersonGroupTest, TheContactsOwnCirclesAreTicked) {
    // Checks the cells as drawn, whereas the tests above look at the table's data.
    start();
    auto li = record("李明");
    auto chooser = std::make_shared<NvPersonGroupViewController>();
    chooser->setExpressRecord(li);
    show(chooser);
    t::advance(0.5);
    for (size_t i = 0; i < chooser->tableData().size(); ++i) {
        auto cell = chooser->groupTableView()->cellForRowAtIndexPath({0, int(i)});
        ASSERT_TRUE(cell);
        SCOPED_TRACE(cell->textLabel()->text());
        // The contact belongs to this one circle, so the remaining rows must have neither the
        // accessory nor the changed colour.
        const bool member = cell->textLabel()->text() == "家人";
        EXPECT_EQ(bool(cell->accessoryView()), member);
        // Just black or not black is compared, so another highlight colour would pass as well.
        EXPECT_EQ(cell->textLabel()->textColor() == pf::gfx::Color::blackColor(), !member);
    }
    ASSERT_TRUE(t::saveScreenshot(testsupport::homePath() + "/person-circles.png"));
    // When the environment variable is set, a copy goes to that directory. Its result is not
    // checked, so a bad path does not fail the test.
    if (const char* keep = std::getenv("BREVIX_KEEP_SCREENSHOTS")) t::saveScreenshot(std::string(keep) + "/person-circles.png");
}
