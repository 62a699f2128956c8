#include "Classes/UI/Register/NvDatePickerView.h"

#include <algorithm>

#include "Platform/Core/Calendar.h"
#include "Platform/Core/Clock.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Touch.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

enum { kYearWheel, kMonthWheel, kDayWheel };
// Any leap year: the days of a month without a year.
constexpr int kOpenYearDays = 2000;

pf::DateComponents today() { return pf::Calendar().components(pf::Clock::wallTime()); }

}  // namespace

std::shared_ptr<NvDatePickerView> NvDatePickerView::create(const Rect& frame) {
    auto panel = std::make_shared<NvDatePickerView>(frame);
    panel->lastYear_ = std::max(today().year, kFirstYear);
    double width = frame.size.width;
    panel->toolbar_ = std::make_shared<Toolbar>();
    panel->toolbar_->setFrame({0, 156, width, 44});
    panel->toolbar_->setBarStyle(BarStyle::BlackTranslucent);
    panel->toolbar_->setItems({
        BarButtonItem::itemWithTitle("取消", BarButtonItemStyle::Bordered, pf::Action(panel, &NvDatePickerView::clickCancel)),
        BarButtonItem::itemWithSystemItem(BarButtonSystemItem::FlexibleSpace, {}),
        BarButtonItem::itemWithTitle("确定", BarButtonItemStyle::Done, pf::Action(panel, &NvDatePickerView::clickOk)),
    });
    panel->addSubview(panel->toolbar_);
    panel->datePicker_ = std::make_shared<PickerView>(Rect{0, 200, width, 216});
    panel->datePicker_->setShowsSelectionIndicator(true);
    panel->datePicker_->setDataSource(panel);
    panel->datePicker_->setDelegate(panel);
    panel->addSubview(panel->datePicker_);
    return panel;
}

int NvDatePickerView::daysInMonth(int year, int month) {
    return pf::Calendar::daysInMonth(year == 0 ? kOpenYearDays : year, std::clamp(month, 1, 12));
}

int NvDatePickerView::selectedYear() {
    int row = datePicker_->selectedRowInComponent(kYearWheel);
    return row < 0 || row == yearRows() - 1 ? 0 : kFirstYear + row;
}

int NvDatePickerView::pickerViewNumberOfRowsInComponent(PickerView&, int component) {
    return component == kYearWheel ? yearRows() : component == kMonthWheel ? 12 : 31;
}

std::optional<std::string> NvDatePickerView::pickerViewTitleForRowForComponent(PickerView&, int row, int component) {
    if (component == kYearWheel)
        return row == yearRows() - 1 ? std::string("----") : std::to_string(kFirstYear + row) + "年";
    return std::to_string(row + 1) + (component == kMonthWheel ? "月" : "日");
}

std::shared_ptr<View> NvDatePickerView::pickerViewViewForRowForComponentReusingView(PickerView& picker, int row,
                                                                                    int component,
                                                                                    std::shared_ptr<View> reusing) {
    auto label = std::dynamic_pointer_cast<Label>(reusing);
    if (!label) {
        label = std::make_shared<Label>(Rect{0, 7, 74, 30});
        label->setFont(pf::gfx::Font::boldSystemFontOfSize(22));
        label->setBackgroundColor(Color::clearColor());
        label->setShadowColor(Color::whiteColor());
        label->setShadowOffset({0, 1});
        label->setTextAlignment(pf::gfx::TextAlignment::Center);
    }
    label->setText(pickerViewTitleForRowForComponent(picker, row, component).value_or(""));
    const pf::DateComponents now = today();
    Color color = Color::blackColor();
    if (component == kYearWheel && kFirstYear + row == now.year) color = Color::blueColor();
    if (component == kMonthWheel && row + 1 == now.month) color = Color::blueColor();
    if (component == kDayWheel) {
        if (row + 1 == now.day) color = Color::blueColor();
        const int month = datePicker_->selectedRowInComponent(kMonthWheel) + 1;
        if (row + 1 > daysInMonth(selectedYear(), month)) color = Color::grayColor();
    }
    label->setTextColor(color);
    return label;
}

void NvDatePickerView::initDateWithYearWithMonthWithDayWithDateString(int year, int month, int day,
                                                                       const std::string& date) {
    backDate_ = date;
    datePicker_->reloadAllComponents();
    int yearRow = year >= kFirstYear && year <= lastYear_ ? year - kFirstYear : yearRows() - 1;
    datePicker_->selectRowInComponentAnimated(yearRow, kYearWheel, false);
    datePicker_->selectRowInComponentAnimated(std::clamp(month, 1, 12) - 1, kMonthWheel, false);
    datePicker_->selectRowInComponentAnimated(std::clamp(day, 1, 31) - 1, kDayWheel, false);
    datePicker_->reloadComponent(kDayWheel);
}

std::string NvDatePickerView::dateString() {
    const int year = selectedYear();
    std::string monthDay = std::to_string(datePicker_->selectedRowInComponent(kMonthWheel) + 1) + "月" +
                           std::to_string(datePicker_->selectedRowInComponent(kDayWheel) + 1) + "日";
    if (year == 0) return monthDay;
    return std::to_string(year) + "年" + monthDay;
}

void NvDatePickerView::pickerViewDidSelectRowInComponent(PickerView&, int, int) {
    const int days = daysInMonth(selectedYear(), datePicker_->selectedRowInComponent(kMonthWheel) + 1);
    if (datePicker_->selectedRowInComponent(kDayWheel) + 1 > days)
        datePicker_->selectRowInComponentAnimated(days - 1, kDayWheel, true);
    datePicker_->reloadComponent(kDayWheel);
    if (auto d = customeDelegate()) d->didNvDatePickerViewChooseDateString(*this, dateString());
}

void NvDatePickerView::clickOk() {
    if (auto d = customeDelegate()) d->didNvDatePickerViewSeletedChooseDate(*this, std::nullopt);
}

void NvDatePickerView::clickCancel() {
    if (auto d = customeDelegate()) d->didNvDatePickerViewCancelChooseBackDate(*this, backDate_);
}

void NvDatePickerView::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    View::touchesEndedWithEvent(touches, event);
    if (touches.empty()) return;
    auto p = (*touches.begin())->locationInView(this);
    if (toolbar_->frame().containsPoint(p) || datePicker_->frame().containsPoint(p)) return;
    clickCancel();
}
