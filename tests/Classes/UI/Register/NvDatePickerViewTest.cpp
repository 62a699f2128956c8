// The year-month-day picker: the calendar's days per month, the open year as a leap year,
// the colours of today and of days past the month's end, and what the owner hears.
#include "Classes/UI/Register/NvDatePickerView.h"

#include <gtest/gtest.h>

#include "Platform/Core/Clock.h"
#include "Platform/Core/TimeZone.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"

namespace {

namespace t = pf::ui::testing;
using pf::gfx::Color;

enum { kYear, kMonth, kDay };

struct Owner : NvDatePickerViewDelegate {
    void didNvDatePickerViewChooseDateString(NvDatePickerView&, const std::string& date) override { chosen.push_back(date); }
    void didNvDatePickerViewCancelChooseBackDate(NvDatePickerView&, const std::string& date) override {
        cancelled.push_back(date);
    }
    void didNvDatePickerViewSeletedChooseDate(NvDatePickerView&, const std::optional<std::string>& date) override {
        confirmed.push_back(date);
    }
    std::vector<std::string> chosen, cancelled;
    std::vector<std::optional<std::string>> confirmed;
};

class NvDatePickerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::TimeZone::setDefault(pf::TimeZone::fixed(8 * 3600));
        pf::Clock::useManual(1680235200);  // 2023-03-31, noon local: not a leap year
        window = t::makeScreen();
        picker = NvDatePickerView::create({0, 0, 320, 416});
        picker->setCustomeDelegate(owner);
        window->addSubview(picker);
        t::runUntilIdle();
    }
    pf::ui::PickerView& wheels() { return *picker->datePicker(); }
    int row(int component) { return wheels().selectedRowInComponent(component); }
    int noYearRow() { return picker->yearRows() - 1; }
    // A day past the month's end does not stay chosen, so the landing row is up to the test.
    void pick(int r, int component) {
        t::pickRow(wheels(), r, component);
        t::advance(1);
    }
    Color colourOf(int r, int component) {
        auto label = std::dynamic_pointer_cast<pf::ui::Label>(wheels().viewForRowForComponent(r, component));
        EXPECT_TRUE(label) << "row " << r << " of " << component << " not in view";
        return label ? label->textColor() : Color::clearColor();
    }

    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::shared_ptr<NvDatePickerView> picker;
};

TEST_F(NvDatePickerViewTest, DaysOfTheMonthComeFromTheCalendarAndTheOpenYearIsALeapYear) {
    struct Case {
        int year, month, days;
    };
    for (const Case& c : {Case{2023, 2, 28}, Case{2024, 2, 29}, Case{1900, 2, 28}, Case{2000, 2, 29}, Case{0, 2, 29},
                          Case{2011, 4, 30}, Case{2011, 12, 31}, Case{0, 6, 30}})
        EXPECT_EQ(NvDatePickerView::daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST_F(NvDatePickerViewTest, April31MovesToThe30thAndStaysDrawnGrey) {
    picker->initDateWithYearWithMonthWithDayWithDateString(2011, 3, 31, "2011年3月31日");
    EXPECT_EQ(row(kDay), 30);
    pick(3, kMonth);  // April
    EXPECT_EQ(row(kDay), 29);
    ASSERT_FALSE(owner->chosen.empty());
    EXPECT_EQ(owner->chosen.back(), "2011年4月30日");
    EXPECT_EQ(colourOf(30, kDay), Color::grayColor());  // also today's day: grey wins
    EXPECT_EQ(colourOf(29, kDay), Color::blackColor());
    // Choosing the 31st again lands on the 30th.
    pick(30, kDay);
    EXPECT_EQ(row(kDay), 29);
    EXPECT_EQ(owner->chosen.back(), "2011年4月30日");
    // Back in March the 31st is today's day: blue.
    pick(2, kMonth);
    EXPECT_EQ(colourOf(30, kDay), Color::blueColor());
    EXPECT_EQ(owner->chosen.back(), "2011年3月30日");
}

TEST_F(NvDatePickerViewTest, FebruaryFollowsTheYearAndANoYear29thSurvives) {
    picker->initDateWithYearWithMonthWithDayWithDateString(2020, 2, 29, "2020年2月29日");
    pick(2019 - NvDatePickerView::kFirstYear, kYear);
    EXPECT_EQ(owner->chosen.back(), "2019年2月28日");
    EXPECT_EQ(colourOf(28, kDay), Color::grayColor());

    picker->initDateWithYearWithMonthWithDayWithDateString(0, 2, 29, "2月29日");
    EXPECT_EQ(row(kYear), noYearRow());
    EXPECT_EQ(colourOf(28, kDay), Color::blackColor());  // the 29th is drawn as a day of the month
    pick(2, kMonth);
    EXPECT_EQ(owner->chosen.back(), "3月29日");
    pick(1, kMonth);  // back to February in a year that is not a leap year
    EXPECT_EQ(row(kDay), 28);
    EXPECT_EQ(owner->chosen.back(), "2月29日");
}

TEST_F(NvDatePickerViewTest, TheYearWheelRunsToThisYearAndLaterYearsOpenWithoutOne) {
    EXPECT_EQ(picker->yearRows(), 2023 - 1900 + 2);
    EXPECT_EQ(picker->pickerViewTitleForRowForComponent(wheels(), noYearRow(), kYear), "----");
    EXPECT_EQ(picker->pickerViewTitleForRowForComponent(wheels(), noYearRow() - 1, kYear), "2023年");
    for (int year : {0, 2024, 2031, 1850}) {
        picker->initDateWithYearWithMonthWithDayWithDateString(year, 5, 6, "x");
        EXPECT_EQ(row(kYear), noYearRow()) << year;
        EXPECT_EQ(picker->dateString(), "5月6日");
    }
    picker->initDateWithYearWithMonthWithDayWithDateString(2023, 3, 31, "x");
    EXPECT_EQ(row(kYear), 2023 - 1900);
    // Today's year, month and day are blue.
    EXPECT_EQ(colourOf(2023 - 1900, kYear), Color::blueColor());
    EXPECT_EQ(colourOf(2023 - 1900 - 1, kYear), Color::blackColor());
    EXPECT_EQ(colourOf(2, kMonth), Color::blueColor());
    EXPECT_EQ(colourOf(30, kDay), Color::blueColor());
}

TEST_F(NvDatePickerViewTest, ConfirmSendsNoDateAndCancelOrATapBesideTheWheelsHandsBackTheStartText) {
    picker->initDateWithYearWithMonthWithDayWithDateString(1990, 7, 1, "1990年7月1日");
    pick(6, kDay);
    EXPECT_EQ(owner->chosen.back(), "1990年7月7日");
    picker->clickOk();
    ASSERT_EQ(owner->confirmed.size(), 1u);
    EXPECT_FALSE(owner->confirmed[0]);

    t::tapAt({160, 60});  // above the toolbar
    ASSERT_EQ(owner->cancelled.size(), 1u);
    EXPECT_EQ(owner->cancelled[0], "1990年7月1日");
    picker->clickCancel();
    EXPECT_EQ(owner->cancelled.size(), 2u);
    // Touches on the wheels or the toolbar's empty middle do not cancel.
    t::tapAt({160, 178});
    t::tap(wheels());
    EXPECT_EQ(owner->cancelled.size(), 2u);
}

}  // namespace
