// The backup reminders on the platform's scheduler (manual clock, fixed zone), the reminder
// screen, and the sync history screen over the recorder's real SQLite file.
#include "Classes/UI/Sync/VellOstrelLocalRemind.h"

#include "Classes/Kernel/Sync/VellOstrelEngineLogRecorder.h"
#include "Classes/UI/Sync/VellOstrelLogViewController.h"
#include "Classes/UI/Sync/VellOstrelRegularRemindViewController.h"
#include "Classes/UI/Sync/VellOstrelSkit.h"
#include "Platform/Core/Calendar.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/TimeZone.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Renderer.h"
#include "tests/Classes/UI/Sync/SyncLoginScreenRig.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
using namespace synctest;
using Remind = VellOstrelLocalRemind;

namespace {

// Eight hours in seconds, 28800, as the offset from UTC.
constexpr int kZone = 8 * 3600;

// Monday 5 March 2012, 19:30:00 at UTC+8.
double mondayEvening() {
    pf::DateComponents c;
    c.year = 2012, c.month = 3, c.day = 5, c.hour = 19, c.minute = 30;
    return pf::Calendar(pf::TimeZone::fixed(kZone)).date(c);
}

// Picks the reminders out of all scheduled notices by the name in their user info. They are sorted
// by time, so tests can index them without relying on the scheduler's order.
std::vector<std::shared_ptr<LocalNotification>> reminders() {
    std::vector<std::shared_ptr<LocalNotification>> out;
    for (auto& n : Application::sharedApplication().scheduledLocalNotifications())
        if (n->userInfo["name"].toString() == Remind::kUserInfoName) out.push_back(n);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->fireDate->seconds < b->fireDate->seconds; });
    return out;
}

pf::DateComponents local(double time) { return pf::Calendar(pf::TimeZone::fixed(kZone)).components(time); }

class RemindTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The zone is set before the clock and before any reminder is scheduled, because "eight in
        // the evening" is a local time.
        pf::TimeZone::setDefault(pf::TimeZone::fixed(kZone));
        pf::Clock::useManual(mondayEvening());
        // A notice of another kind that the reminders must leave alone.
        LocalNotification missedCall;
        missedCall.fireDate = pf::Date{pf::Clock::wallTime() + 3600};
        missedCall.alertBody = "未接来电";
        missedCall.userInfo = pf::Dict{{"name", "missedCall"}};
        Application::sharedApplication().scheduleLocalNotification(missedCall);
    }
    // What remains after the reminders are taken off. It must stay 1 through every change, which
    // shows that just the reminders are cancelled.
    size_t others() { return Application::sharedApplication().scheduledLocalNotifications().size() - reminders().size(); }
};

TEST_F(RemindTest, PeriodsScheduleAtEightInTheEveningAndRepeat) {
    // First use: half-monthly, switched on and scheduled.
    EXPECT_FALSE(Remind::isLocalRemindOn());
    // Asking for the type isn't a plain read on first use: it chooses type 1, turns the switch on
    // and schedules. The check that the switch is off therefore has to come before it.
    EXPECT_EQ(Remind::localRemindType(), 1);
    EXPECT_TRUE(Remind::isLocalRemindOn());
    // The stored number differs from the type: type 1 is kept as 2.
    EXPECT_EQ(pf::UserDefaults::standard().object(Remind::kTypeKey).toInt(), 2);
    auto half = reminders();
    // Half a month takes two notices that each repeat monthly. Counted from 5 March, 15 days lead
    // to 20 March and 30 days to 4 April, as March has 31 days.
    ASSERT_EQ(half.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto at = local(half[i]->fireDate->seconds);
        EXPECT_EQ(at.day, i == 0 ? 20 : 4) << "days 15 and 30 after the 5th";
        EXPECT_EQ(at.month, i == 0 ? 3 : 4);
        EXPECT_EQ(at.hour, 20);
        EXPECT_EQ(at.minute, 0);
        EXPECT_EQ(half[i]->repeatInterval, CalendarUnit::Month);
        EXPECT_EQ(half[i]->alertAction, Remind::kAction);
        EXPECT_EQ(half[i]->alertBody, "您已有半个月未备份通讯录，别弄丢新朋旧友的联系方式哦，现在就去备份吧。");
    }

    Remind::setLocalRemindType(0);
    auto weekly = reminders();
    ASSERT_EQ(weekly.size(), 1u);
    // 70200 seconds is 19:30, so subtracting it gives midnight. 676800 is seven days (604800) plus
    // twenty hours (72000), which makes 12 March at 20:00.
    EXPECT_DOUBLE_EQ(weekly[0]->fireDate->seconds, mondayEvening() + 676800 - 70200);
    EXPECT_EQ(local(weekly[0]->fireDate->seconds).weekday, 2) << "next Monday";
    EXPECT_EQ(local(weekly[0]->fireDate->seconds).day, 12);
    EXPECT_EQ(local(weekly[0]->fireDate->seconds).hour, 20);
    EXPECT_EQ(weekly[0]->repeatInterval, CalendarUnit::Week);
    EXPECT_EQ(Remind::stringForLocalRemindType(0), "1周提醒1次");
    // A type outside the list gives an empty text.
    EXPECT_EQ(Remind::stringForLocalRemindType(7), "");

    // The checked period again: nothing new is scheduled, even a day later.
    pf::Clock::advanceManual(86400);
    Remind::setLocalRemindType(0);
    ASSERT_EQ(reminders().size(), 1u);
    // The first notice is still held by its shared pointer, so its time can be compared with the
    // one now scheduled. Choosing the same period again must not push the reminder back by a day.
    EXPECT_DOUBLE_EQ(reminders()[0]->fireDate->seconds, weekly[0]->fireDate->seconds);

    // The clock now stands at 6 March, and 30 days later is 5 April. One notice is enough for a
    // whole month, and the weekly one has been replaced.
    Remind::setLocalRemindType(2);
    ASSERT_EQ(reminders().size(), 1u);
    EXPECT_EQ(local(reminders()[0]->fireDate->seconds).day, 5);
    EXPECT_EQ(local(reminders()[0]->fireDate->seconds).month, 4);

    // Off takes only the reminders away; on schedules the stored period from today.
    Remind::setLocalRemind(false);
    EXPECT_TRUE(reminders().empty());
    EXPECT_EQ(others(), 1u) << "the missed-call notice stays";
    // No period is passed here. The one chosen before the switch went off is still stored and is
    // scheduled again as a single notice.
    Remind::setLocalRemind(true);
    ASSERT_EQ(reminders().size(), 1u);
    EXPECT_EQ(others(), 1u);
}

// System 4.0 offers no periods and reports the unsupported type. The switch can still be turned on
// there, but neither it nor a chosen period schedules anything.
TEST_F(RemindTest, OnSystemFourOnlyTheSwitchIsStored) {
    pf::Settings::set("DeviceSystemVersion", "4.0");
    EXPECT_FALSE(Remind::isWork());
    EXPECT_EQ(Remind::numberOfLocalRemindType(), 0);
    EXPECT_EQ(Remind::localRemindType(), Remind::kUnsupportedType);
    Remind::setLocalRemind(true);
    EXPECT_TRUE(Remind::isLocalRemindOn());
    Remind::setLocalRemindType(0);
    EXPECT_TRUE(reminders().empty());
    // The version is looked up on each call, so the change takes effect without any restart.
    pf::Settings::set("DeviceSystemVersion", "4.1");
    EXPECT_TRUE(Remind::isWork());
}

// The table follows the switch: one section while it is off, and a second with the three periods
// while it is on.
TEST_F(RemindTest, TheScreenShowsPeriodsWhileOnAndTicksTheChoice) {
    auto window = t::makeScreen();
    auto screen = std::make_shared<VellOstrelRegularRemindViewController>();
    auto nav = NvNavigationController::withRootViewController(screen);
    window->setRootViewController(nav);
    t::runUntilIdle();
    t::advance(1);
    EXPECT_EQ(screen->title(), "定时提醒");
    auto& table = *screen->tableView();
    EXPECT_EQ(table.numberOfSections(), 1);
    ASSERT_TRUE(screen->localRemindSwitch());
    EXPECT_FALSE(screen->localRemindSwitch()->isOn());
    // This is the first use, so turning the switch on also picks the half-monthly period. Two
    // notices and the tick in row 1 follow from that.
    t::tap(*screen->localRemindSwitch());
    t::advance(1);
    EXPECT_TRUE(Remind::isLocalRemindOn());
    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRowsInSection(1), 3);
    EXPECT_EQ(reminders().size(), 2u);
    EXPECT_EQ(table.cellForRowAtIndexPath({1, 1})->accessoryType(), TableViewCellAccessoryType::Checkmark);
    // The choice has to move the tick and also reschedule: the two half-monthly notices give way
    // to a single weekly one.
    ASSERT_TRUE(t::selectRow(table, {1, 0}));
    t::advance(1);
    EXPECT_EQ(Remind::localRemindType(), 0);
    EXPECT_EQ(table.cellForRowAtIndexPath({1, 0})->accessoryType(), TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(table.cellForRowAtIndexPath({1, 1})->accessoryType(), TableViewCellAccessoryType::None);
    EXPECT_EQ(reminders().size(), 1u);
    t::tap(*screen->localRemindSwitch());
    t::advance(1);
    EXPECT_EQ(table.numberOfSections(), 1);
    EXPECT_TRUE(reminders().empty());
    EXPECT_EQ(others(), 1u);
}

// ---- History ----

pf::Dict row(const char* date, int state, int add, int del, int modify) {
    return pf::Dict{{"LOG_DATE", date}, {"LOG_STATE", int64_t(state)}, {"LOG_FLUX", int64_t(0)},
                    {"LOG_ADD", int64_t(add)},  {"LOG_DELETE", int64_t(del)}, {"LOG_MODIFY", int64_t(modify)}};
}

// Even states are done and green, odd ones up to 3 are failed and dark red. State 5 is unknown and
// gives an empty text. The date drops leading zeros from month and day but not from the time. 31
// December 2012 belongs to the first ISO week of 2013, so a week-based year would show up here as
// 2013. A date that can't be read leaves just the date empty.
TEST(VellOstrelLogViewController, RowTextsStatesAndTheCalendarYear) {
    struct Case {
        pf::Dict row;
        const char* date;
        const char* state;
        uint32_t colour;  // 0: none
        const char* operation;
    } cases[] = {
        {row("2012-03-05 20:07:09", 0, 12, 0, 3), "2012年3月5日 20:07:09", "备份完成", 0x009944, "已添加12 已删除0 已修改3"},
        {row("2012-12-31 08:00:00", 1, 0, 1, 0), "2012年12月31日 08:00:00", "备份失败", 0xa40000, "已添加0 已删除1 已修改0"},
        {row("2013-01-02 23:59:59", 2, 1, 2, 3), "2013年1月2日 23:59:59", "恢复完成", 0x009944, "已添加1 已删除2 已修改3"},
        {row("2013-01-02 23:59:59", 3, 0, 0, 0), "2013年1月2日 23:59:59", "恢复失败", 0xa40000, "已添加0 已删除0 已修改0"},
        {row("2013-01-02 23:59:59", 5, 0, 0, 0), "2013年1月2日 23:59:59", "", 0, "已添加0 已删除0 已修改0"},
        {row("not a date", 0, 0, 0, 0), "", "备份完成", 0x009944, "已添加0 已删除0 已修改0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        auto cell = VellOstrelLogTableViewCell::create();
        VellOstrelLogViewController::fillTableCellWithRow(*cell, c.row);
        EXPECT_EQ(cell->dateDetailLabel()->text(), c.date);
        EXPECT_EQ(cell->stateDetailLabel()->text(), c.state);
        EXPECT_EQ(cell->operationDetailLabel()->text(), c.operation);
        // State 5 sets no colour, so there is nothing to compare for it.
        if (c.colour) {
            const auto color = cell->stateDetailLabel()->textColor();
            // The channels run from 0 to 1. Each is scaled to 255, rounded and shifted into place:
            // a green of 0.6 becomes 153, the 99 in 0x009944.
            EXPECT_EQ(int(std::lround(color.red() * 255)) << 16 | int(std::lround(color.green() * 255)) << 8 |
                          int(std::lround(color.blue() * 255)),
                      int(c.colour));
        }
        // A cell handed out again must not show the previous record's date.
        cell->prepareForReuse();
        EXPECT_EQ(cell->dateDetailLabel()->text(), "");
    }
}

class HistoryTest : public SyncLoginScreenTest {
protected:
    // Gives the engine an account and a session id directly, so the history tests needn't wait for
    // a login.
    void logOn(const std::string& account) {
        VellOstrelEngine::defaultOstrelEngine().resetWeakLoginWithAccountIsMobileAccountWithOstrelSIDWithWapSID(
            account, false, "sid-1", std::nullopt);
    }
    // The number goes into the add count while the other counts stay 0, so a test can recognise a
    // record later by its LOG_ADD.
    void add(const std::string& account, int state, int n) {
        ASSERT_TRUE(VellOstrelEngineLogRecorder::sharedInstance()
                        .addRecordOnUINStateTotalFluxAddCountDeleteCountModifyCountFaildCount(account, state, 100, n, 0, 0, 0));
    }
    std::shared_ptr<VellOstrelLogViewController> open() {
        auto screen = std::make_shared<VellOstrelLogViewController>();
        showOnStack(screen);
        return screen;
    }
    // A missing item counts as disabled, so callers needn't tell the two apart.
    bool rightEnabled(ViewController& s) {
        auto item = s.navigationItem()->rightBarButtonItem();
        return item && item->isEnabled();
    }
};

TEST_F(HistoryTest, NobodyLoggedOnShowsThePlaceholder) {
    // A record does exist, so the empty list below comes from nobody being logged on and not from
    // an empty file.
    add("10001", 0, 1);
    auto screen = open();
    EXPECT_TRUE(screen->dataSource().empty());
    EXPECT_EQ(screen->emptyView()->alpha(), 1);
    EXPECT_TRUE(screen->mLogTableView()->isHidden());
    EXPECT_FALSE(rightEnabled(*screen));
    EXPECT_TRUE(t::findViewByText("无同步记录", window.get()));
}

TEST_F(HistoryTest, TheAccountsRowsNewestFirstDeletesAndClearAll) {
    // An account name with quotes and SQL in it. Storing, listing and deleting must treat it as
    // plain text.
    const std::string quoted = "O'Brien\"; DROP TABLE VellSyncLog; --";
    add(quoted, 0, 1);
    // The time moves on between records because the stored date counts whole seconds. The order
    // depends on it, and a delete finds its record by account and date.
    pf::Clock::advanceManual(2);
    add(quoted, 3, 2);
    pf::Clock::advanceManual(2);
    add(quoted, 1, 3);
    // A record of another account. It must not appear in the list and must outlast every delete
    // below.
    add("10002", 0, 9);
    logOn(quoted);
    auto screen = open();
    ASSERT_EQ(screen->dataSource().size(), 3u);
    EXPECT_EQ(screen->dataSource()[0].at("LOG_ADD").toInt(), 3) << "newest first";
    EXPECT_EQ(screen->dataSource()[2].at("LOG_ADD").toInt(), 1);
    EXPECT_TRUE(rightEnabled(*screen));
    EXPECT_EQ(screen->emptyView()->alpha(), 0);
    settle();
    const std::string path = testsupport::homePath() + "/sync-history.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    keep(path, "sync-history.png");
    auto shot = Renderer::renderScreen();
    // The first row's state in dark red, the second's in dark red, the third's in green.
    auto state = screen->mLogTableView()->cellForRowAtIndexPath({0, 2});
    ASSERT_TRUE(state);
    // With no target view the rectangle comes out in window coordinates, which is what the
    // screenshot's pixels are measured in.
    const auto rect = state->convertRectToView(state->bounds(), nullptr);
    EXPECT_GT(testsupport::pixelsNear(*shot, rect, 0x009944), 20);

    // A delete binds account and date: the quote does no harm, the other account keeps its row.
    screen->editButtonPressed();
    settle();
    EXPECT_TRUE(screen->isTableViewEditting());
    EXPECT_TRUE(t::findViewByText("清空", window.get()));
    // The middle record is removed, so the oldest one, with an add count of 1, moves up to index
    // 1.
    screen->tableViewCommitEditingStyleForRowAtIndexPath(*screen->mLogTableView(), TableViewCellEditingStyle::Delete, {0, 1});
    settle();
    ASSERT_EQ(screen->dataSource().size(), 2u);
    EXPECT_EQ(screen->dataSource()[1].at("LOG_ADD").toInt(), 1);
    EXPECT_EQ(VellOstrelEngineLogRecorder::sharedInstance().getAllRecordOnUIN("10002")->size(), 1u);

    // Clear-all asks first; "取消" changes nothing.
    screen->clearButtonPressed();
    EXPECT_EQ(alertMessage(), "你确定要删除全部记录吗？");
    ASSERT_TRUE(t::answerAlert("取消"));
    settle();
    EXPECT_EQ(screen->dataSource().size(), 2u);
    screen->clearButtonPressed();
    ASSERT_TRUE(t::answerAlert("删除"));
    settle();
    EXPECT_TRUE(screen->dataSource().empty());
    EXPECT_EQ(screen->emptyView()->alpha(), 1);
    EXPECT_FALSE(rightEnabled(*screen));
    // The file is read again because an empty list on screen wouldn't prove that the stored
    // records are gone.
    EXPECT_TRUE(VellOstrelEngineLogRecorder::sharedInstance().getAllRecordOnUIN(quoted)->empty());
    EXPECT_EQ(VellOstrelEngineLogRecorder::sharedInstance().getAllRecordOnUIN("10002")->size(), 1u);
}

TEST_F(HistoryTest, DeletingTheLastRowShowsThePlaceholderAtOnce) {
    add("10001", 2, 1);
    logOn("10001");
    auto screen = open();
    ASSERT_EQ(screen->dataSource().size(), 1u);
    // No settle follows: the placeholder, the hidden table and the disabled button must all be in
    // place when the call returns.
    screen->tableViewCommitEditingStyleForRowAtIndexPath(*screen->mLogTableView(), TableViewCellEditingStyle::Delete, {0, 0});
    EXPECT_TRUE(screen->dataSource().empty());
    EXPECT_EQ(screen->emptyView()->alpha(), 1);
    EXPECT_TRUE(screen->mLogTableView()->isHidden());
    EXPECT_FALSE(rightEnabled(*screen));
}

}  // namespace

namespace synctest {
namespace {

class HistoryItemsTest : public SyncLoginScreenTest {};

// The screen makes a first pair of bar items as its view loads and replaces them once it is shown.
// The first back item must still work after that.
TEST_F(HistoryItemsTest, TheFirstItemsGoBackAndEditUntilTheScreenShows) {
    auto screen = std::make_shared<VellOstrelLogViewController>();
    screen->setLogUIN("10001");
    EXPECT_EQ(screen->logUIN(), "10001");
    // Asking for the view loads it, which creates the items before the screen is on any stack.
    screen->view();
    auto back = screen->lg_backSystemBarBtn();
    ASSERT_TRUE(back);
    // The items wrap a button as their custom view, so the press is sent to that button. The
    // assertion leaves just this lambda, not the test.
    const auto press = [](const BarButtonItem& item) {
        auto button = std::dynamic_pointer_cast<Button>(item.customView());
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    };
    auto backButton = std::dynamic_pointer_cast<Button>(back->customView());
    ASSERT_TRUE(backButton);
    ASSERT_TRUE(backButton->imageForState(ControlState::Normal));
    EXPECT_EQ(backButton->imageForState(ControlState::Normal)->size(), VellOstrelSkit::loadImage("GoBack.png")->size())
        << "the \"GoBack.png\" picture";
    ASSERT_TRUE(screen->lg_editBarBtn());
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem(), back);

    showOnStack(screen);
    EXPECT_NE(screen->navigationItem()->leftBarButtonItem(), back) << "the back button replaced it";
    EXPECT_NE(screen->navigationItem()->rightBarButtonItem(), screen->lg_editBarBtn()) << "\"编辑\" replaced it";
    // The item is off the bar by now, but the shared pointer taken earlier keeps it alive and its
    // button still acts.
    press(*back);
    settle();
    EXPECT_NE(top(), screen) << "the first item pops the screen";

    // At the root of a modal stack it dismisses the presentation.
    auto modal = std::make_shared<VellOstrelLogViewController>();
    // As the root of its own stack this screen has nothing below it to go back to, so the same
    // item has to close the presented stack instead.
    auto stack = NvNavigationController::withRootViewController(modal);
    nav->presentModalViewControllerAnimated(stack, false);
    settle();
    press(*modal->lg_backSystemBarBtn());
    settle();
    EXPECT_FALSE(nav->modalViewController());
}

}  // namespace
}  // namespace synctest
