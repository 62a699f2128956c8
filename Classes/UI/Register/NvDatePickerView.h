#pragma once
// A year-month-day picker panel under a confirm bar. The year wheel runs from 1900 to the
// current year, with a last row for "no year", which counts as a leap year so that a birthday
// on 29 February can be kept without one. The day wheel always has 31 rows: days past the
// chosen month's end are drawn grey and a choice of one moves to the month's last day.
// Today's year, month and day are drawn blue.
#include <memory>
#include <string>

#include "Classes/UI/Register/NvDatePickerViewDelegate.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/Toolbar.h"

class NvDatePickerView : public pf::ui::View,
                         public pf::ui::PickerViewDataSource,
                         public pf::ui::PickerViewDelegate {
public:
    static constexpr int kFirstYear = 1900;

    explicit NvDatePickerView(const pf::gfx::Rect& frame) : View(frame) {}
    static std::shared_ptr<NvDatePickerView> create(const pf::gfx::Rect& frame);

    const std::shared_ptr<pf::ui::PickerView>& datePicker() const { return datePicker_; }
    std::shared_ptr<NvDatePickerViewDelegate> customeDelegate() const { return delegate_.lock(); }
    void setCustomeDelegate(std::weak_ptr<NvDatePickerViewDelegate> d) { delegate_ = std::move(d); }
    // The number of year rows, the no-year row included.
    int yearRows() const { return lastYear_ - kFirstYear + 2; }

    // Selects the date (year 0: the no-year row) and keeps the string for a cancel.
    void initDateWithYearWithMonthWithDayWithDateString(int year, int month, int day, const std::string& date);
    // The wheels' date as its owner stores it.
    std::string dateString();
    // The selected year, 0 for no year.
    int selectedYear();
    // Days of the month in the year (0: no year, as a leap year).
    static int daysInMonth(int year, int month);

    void clickOk();
    void clickCancel();
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

    int numberOfComponentsInPickerView(pf::ui::PickerView&) override { return 3; }
    int pickerViewNumberOfRowsInComponent(pf::ui::PickerView&, int component) override;
    std::optional<std::string> pickerViewTitleForRowForComponent(pf::ui::PickerView&, int row, int component) override;
    std::shared_ptr<pf::ui::View> pickerViewViewForRowForComponentReusingView(pf::ui::PickerView& picker, int row,
                                                                              int component,
                                                                              std::shared_ptr<pf::ui::View> reusing) override;
    void pickerViewDidSelectRowInComponent(pf::ui::PickerView&, int row, int component) override;

private:
    std::shared_ptr<pf::ui::PickerView> datePicker_;
    std::shared_ptr<pf::ui::Toolbar> toolbar_;
    std::weak_ptr<NvDatePickerViewDelegate> delegate_;
    std::string backDate_;
    int lastYear_ = kFirstYear;
};
