// The business card screen's inputs: row editing, added rows, the sex and birthday pickers,
// the keyboard and the foot button.
#include <array>
#include <cctype>
#include <cstdlib>
#include <ctime>

#include "Classes/UI/Contacts/BusinessCardTableViewCell.h"
#include "Classes/UI/Contacts/BusinessCardViewController.h"
#include "Classes/UI/Contacts/NvAddFeildViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/UI/Keyboard.h"

using namespace pf::ui;
using pf::gfx::Rect;

namespace {
// Indexed by picker row. The last title is for display: choosing it stores an empty string, not
// the dashes.
const char* const kSexTitles[] = {"男", "女", "----"};

// Keyboards before system version 5 are always 216 points high.
bool systemBelowFive() { return pf::Device::compareVersions(pf::Device::systemVersion(), "5.0") < 0; }
}  // namespace

// Sorts a tapped row by its type: 7 opens the sex picker, 8 the date picker, and the others are
// typed with the keyboard.
void BusinessCardViewController::businessCardTableViewCellDidStartEdit(BusinessCardTableViewCell& cell, View&) {
    int row = cell.indexPath().row;
    // The cell's index path is checked against the rows, since it indexes the vector directly
    // below.
    if (row < 0 || size_t(row) >= dataSource_.size()) return;
    int32_t type = dataSource_[size_t(row)]->type;
    if (type == 7 || type == 8) {
        // The picker rows do not use the keyboard, so the text field edited last has to give up
        // focus first. The cast yields null when that row has no cell at present, and the step is
        // skipped.
        if (currentSelectedIndexPath_)
            if (auto edited = std::dynamic_pointer_cast<BusinessCardTableViewCell>(
                    tableView_->cellForRowAtIndexPath(*currentSelectedIndexPath_)))
                if (auto field = edited->textField()) field->resignFirstResponder();
        if (type == 8) startEditDate(row);
        else startEditSex(row);
        return;
    }
    startEditOtherFeild(row);
}

// Prepares for typing: closes an open picker and remembers the row, which keyboardDidShow then
// scrolls into view.
void BusinessCardViewController::startEditOtherFeild(int row) {
    if (isSexPickerShow()) showSexPickerAnimate(false, true);
    else if (isDatePickerShow()) showDatePickerAnimateNeedAdjustTableView(false, true, false);
    currentSelectedIndexPath_ = IndexPath::indexPathForRowInSection(row, 0);
}

void BusinessCardViewController::businessCardTableViewCellContent(BusinessCardTableViewCell& cell,
                                                                  const std::string& text) {
    // Passes on the text while the edit is still running, so the rows' data does not depend on the
    // end of editing.
    modifyDataWithDataTypeAtRow(text, cell.dataType(), cell.indexPath().row);
}

// Stores the final text of a row. The row stops counting as newly added, which matters to
// removeSameInsertNewRowsInSection, as it deletes just rows that are both new and empty.
void BusinessCardViewController::businessCardTableViewCellDidEndEdit(BusinessCardTableViewCell& cell, View& detail) {
    int row = cell.indexPath().row;
    if (row < 0 || size_t(row) >= dataSource_.size()) return;
    dataSource_[size_t(row)]->isNewInsert = false;
    auto* field = dynamic_cast<TextField*>(&detail);
    // A detail view that is not a text field counts as empty text.
    modifyDataWithDataTypeAtRow(field ? field->text() : std::string(), cell.dataType(), row);
}

void BusinessCardViewController::didBusinessCardTableViewCellClickReturn(BusinessCardTableViewCell& cell) {
    // The cell's tag serves as its row number here. On the last row there is no next one and
    // Return does nothing.
    int next = cell.tag() + 1;
    if (next >= int(dataSource_.size())) return;
    auto path = IndexPath::indexPathForRowInSection(next, 0);
    auto target = tableView_->cellForRowAtIndexPath(path);
    // A row outside the visible part has no cell. Scrolling without animation moves it in at once,
    // so that the second lookup can find it.
    if (!target) {
        tableView_->scrollToRowAtIndexPathAtScrollPositionAnimated(path, TableViewScrollPosition::None, false);
        target = tableView_->cellForRowAtIndexPath(path);
    }
    if (auto card = std::dynamic_pointer_cast<BusinessCardTableViewCell>(target)) card->becomeFirstResponderOfRow();
}

// Finds the head of a type's run by a plain search from the top. Callers that use the result as an
// index must rule out -1.
int BusinessCardViewController::rowOfType(int32_t type) const {
    for (size_t i = 0; i < dataSource_.size(); ++i)
        if (dataSource_[i]->type == type) return int(i);
    return -1;
}

// Adds an empty row at the end of the run of the chosen type, so the run stays unbroken. A type
// with no row in the list is ignored.
void BusinessCardViewController::NvAddFeildViewControllerDidChoose(NvAddFeildViewController*, int32_t type) {
    size_t first = 0;
    while (first < dataSource_.size() && dataSource_[first]->type != type) ++first;
    if (first == dataSource_.size()) return;
    size_t end = first;
    while (end < dataSource_.size() && dataSource_[end]->type == type) ++end;
    const int32_t run = int32_t(end - first);
    const std::string label = BusinessCardDTO::rowNodeTypeName(type);
    auto added = std::make_shared<NvPersonInfoData>(type, "");
    // Titles count from 1 and value positions from 0. If the type has two rows already, run is 2,
    // so the new row is titled with the label and 3 and maps to position 2.
    added->dataTitle = label + std::to_string(run + 1);
    added->mapToDtoDataIndex = run;
    added->isNewInsert = true;
    // The data changes before the table is told, because the table asks for its row count and
    // cells from this vector.
    dataSource_.insert(dataSource_.begin() + std::ptrdiff_t(end), added);
    auto addedPath = IndexPath::indexPathForRowInSection(int(end), 0);
    tableView_->insertRowsAtIndexPathsWithRowAnimation({addedPath}, TableViewRowAnimation::None);
    // A single row may carry the bare label. Once a second row with number 2 joins it, the first
    // needs its number 1 as well.
    if (run == 1) {
        dataSource_[first]->dataTitle = label + "1";
        tableView_->reloadRowsAtIndexPathsWithRowAnimation({IndexPath::indexPathForRowInSection(int(first), 0)},
                                                           TableViewRowAnimation::None);
    }
    // The short delay gives the table time to build the new cell. newRowBecomeFirstResponder looks
    // that cell up and does nothing if it does not exist.
    pf::RunLoop::main().performAfterDelay(
        pf::Action(self(), &BusinessCardViewController::newRowBecomeFirstResponder), pf::Value(int64_t(end)), 0.1);
}

void BusinessCardViewController::removeSameInsertNewRowsModifyString(int row, const std::string& text) {
    if (row < 0 || size_t(row) >= dataSource_.size()) return;
    const size_t at = size_t(row);
    // With rows A, A, B, empty text at row 0 deletes it because row 1 has the same type. Empty
    // text at row 1 keeps the row, as the next is a B, so the type does not lose its last row.
    if (text.empty() && at + 1 < dataSource_.size() && dataSource_[at + 1]->type == dataSource_[at]->type) {
        dataSource_.erase(dataSource_.begin() + std::ptrdiff_t(at));
        tableView_->deleteRowsAtIndexPathsWithRowAnimation({IndexPath::indexPathForRowInSection(row, 0)},
                                                           TableViewRowAnimation::None);
        return;
    }
    dataSource_[at]->isNewInsert = true;
}

int BusinessCardViewController::dataItemCountForDataTypeInDataSource(int32_t type) const {
    // Types above 12 are refused before the search, even if a row of such a type were present.
    if (type > 12) return 0;
    const int first = rowOfType(type);
    if (first < 0) return 0;
    // Counts on from the head to the first row of another type; for types 3, 5, 5, 8 the count for
    // 5 is 3 - 1 = 2.
    size_t end = size_t(first);
    while (end < dataSource_.size() && dataSource_[end]->type == type) ++end;
    return int(end - size_t(first));
}

void BusinessCardViewController::removeSameInsertNewRowsInSection(int32_t type, int section) {
    int count = dataItemCountForDataTypeInDataSource(type);
    // Past this test rowOfType cannot return -1, so first is a valid index below.
    if (count == 0) return;
    const int first = rowOfType(type);
    // A reference into the vector: it must not be used after the erase below, which moves or
    // destroys the element.
    auto& head = dataSource_[size_t(first)];
    // The count test makes sure that at least one row of the type remains, empty or not.
    if (count > 1 && head->isNewInsert && head->data.empty()) {
        dataSource_.erase(dataSource_.begin() + first);
        tableView_->deleteRowsAtIndexPathsWithRowAnimation({IndexPath::indexPathForRowInSection(first, section)},
                                                           TableViewRowAnimation::None);
        --count;
    }
    const std::string label = BusinessCardDTO::rowNodeTypeName(type);
    std::vector<IndexPath> renumbered;
    for (int i = 0; i < count; ++i) {
        auto& row = dataSource_[size_t(first + i)];
        // Three rows become the bare label, label 1 and label 2, at positions 0, 1 and 2. The head
        // has no number here, whereas adding a row numbers the head 1.
        row->dataTitle = i == 0 ? label : label + std::to_string(i);
        row->mapToDtoDataIndex = i;
        renumbered.push_back(IndexPath::indexPathForRowInSection(first + i, section));
    }
    // Reloaded after the deletion, because the paths were built from the row numbers that hold
    // once the head is gone.
    tableView_->reloadRowsAtIndexPathsWithRowAnimation(renumbered, TableViewRowAnimation::None);
}

void BusinessCardViewController::newRowBecomeFirstResponder(const pf::Value& row) {
    auto path = IndexPath::indexPathForRowInSection(int(row.asInt()), 0);
    // If the row has scrolled away or is gone, the lookup gives no cell of this kind and the call
    // has no effect.
    if (auto cell = std::dynamic_pointer_cast<BusinessCardTableViewCell>(tableView_->cellForRowAtIndexPath(path)))
        cell->becomeFirstResponderOfRow();
}

// ---- sex ----

void BusinessCardViewController::startEditSex(int row) {
    auto root = view();
    // Built once, below the visible area, so the first showing can slide it in.
    if (!sexPicker_) {
        sexPicker_ = ChangeGroupView::create({0, root->frame().size.height, root->frame().size.width, kFullHeight});
        sexPicker_->setDelegate(self());
        sexPicker_->pickerView()->setDataSource(self());
        sexPicker_->pickerView()->setDelegate(self());
    }
    sexPicker_->pickerView()->reloadAllComponents();
    const std::string& value = dataSource_.at(size_t(row))->data;
    // Preselects the stored value: the first title gives row 0, the second row 1, and an empty or
    // unknown text row 2.
    sexPicker_->pickerView()->selectRowInComponentAnimated(value == "女" ? 1 : value == "男" ? 0 : 2, 0, true);
    // Closing the keyboard or the date picker also gives the table back its full height before the
    // sex picker covers it.
    if (keyboardShown_) doAdjutsTableWhenKeyboardShowAnimate(false, true);
    else if (isDatePickerShow()) showDatePickerAnimateNeedAdjustTableView(false, true, true);
    showSexPickerAnimate(true, true);
}

std::optional<std::string> BusinessCardViewController::pickerViewTitleForRowForComponent(PickerView&, int row, int) {
    // Keeps a row outside 0 to 2 from reading past the three titles.
    if (row < 0 || row > 2) return std::nullopt;
    return std::string(kSexTitles[row]);
}

// State 1 takes over the choice; any other state closes the picker and leaves the card as it was.
void BusinessCardViewController::changeGroupViewState(ChangeGroupView&, int state) {
    if (state == 1) {
        int chosen = sexPicker_->pickerView()->selectedRowInComponent(0);
        // Row 2 is stored as an empty string. The table row is looked up afresh, and is -1 when no
        // sex row is listed.
        modifyDataWithDataTypeAtRow(chosen == 0 ? "男" : chosen == 1 ? "女" : "", 7, rowOfType(7));
        beforeSex_.clear();
        refresh();
    }
    showSexPickerAnimate(false, true);
}

void BusinessCardViewController::showSexPickerAnimate(bool show, bool animate) {
    if (!sexPicker_) return;
    // The picker is added to the view at its first showing and stays there afterwards; hiding just
    // moves it down.
    if (show && !sexPicker_->superview()) view()->addSubview(sexPicker_);
    if (animate) {
        View::beginAnimationsContext("ChangeGroupView");
        View::setAnimationCurve(ViewAnimationCurve::EaseOut);
        View::setAnimationDuration(0.3);
    }
    // Shown means y 0, hidden means y 416. isSexPickerShow compares with exactly the shown frame,
    // so change both together.
    sexPicker_->setFrame(show ? Rect{0, 0, 320, kFullHeight} : Rect{0, kFullHeight, 320, kFullHeight});
    if (animate) View::commitAnimations();
}

bool BusinessCardViewController::isSexPickerShow() {
    return sexPicker_ && sexPicker_->frame() == Rect{0, 0, 320, kFullHeight};
}

// ---- birthday ----

namespace {
// "1990年3月5日" or "3月5日"; nothing for anything else.
std::optional<std::array<int, 3>> parseBirthday(const std::string& text) {
    // The year stays 0 when the text has none: "3月5日" gives {0, 3, 5} and "1990年3月5日" gives {1990,
    // 3, 5}.
    std::array<int, 3> parts{0, 0, 0};
    size_t at = 0;
    // Reads one to four digits and moves the position on. The limit of four also keeps std::stoi
    // from overflowing on long runs of digits.
    auto number = [&](int& out) {
        size_t start = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - start < 4) ++at;
        if (at == start) return false;
        out = std::stoi(text.substr(start, at - start));
        return true;
    };
    // Compares bytes and steps over the whole mark, which takes several bytes in UTF-8.
    auto literal = [&](const std::string& mark) {
        if (text.compare(at, mark.size(), mark) != 0) return false;
        at += mark.size();
        return true;
    };
    // The year mark anywhere in the text makes a leading year compulsory, so a text with the mark
    // in the wrong place is refused.
    bool withYear = text.find("年") != std::string::npos;
    if (withYear && !(number(parts[0]) && literal("年"))) return std::nullopt;
    // The position must have reached the end, so "3月5日" passes but the same text with anything
    // after it does not.
    if (!(number(parts[1]) && literal("月") && number(parts[2]) && literal("日")) || at != text.size())
        return std::nullopt;
    // Month and day are checked separately; "13月1日" is refused.
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31) return std::nullopt;
    return parts;
}

// The current local date. The tm structure counts years from 1900 and months from 0, hence the two
// corrections.
std::array<int, 3> today() {
    std::time_t now = std::time_t(pf::Clock::wallTime());
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}
}  // namespace

void BusinessCardViewController::startEditDate(int row) {
    auto root = view();
    if (!datePickerView_) {
        datePickerView_ = NvDatePickerView::create({0, root->frame().size.height, root->frame().size.width, kFullHeight});
        datePickerView_->setCustomeDelegate(self());
    }
    const std::string value = dataSource_.at(size_t(row))->data;
    std::string trimmed = value;
    // Trimming works for a text of spaces alone too: find_first_not_of returns npos, the erase
    // empties the string, and npos + 1 wraps to 0 in the next line.
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    // An empty or unreadable value opens on today; a value without a year keeps the year empty.
    std::array<int, 3> date = today();
    if (!trimmed.empty())
        if (auto parsed = parseBirthday(trimmed)) date = *parsed;
    // The picker receives the untrimmed text along with the three numbers.
    datePickerView_->initDateWithYearWithMonthWithDayWithDateString(date[0], date[1], date[2], value);
    // Taking first responder status sends the keyboard away. The table is not resized here, since
    // the next call sets the height that fits the date picker.
    if (isSexPickerShow()) showSexPickerAnimate(false, true);
    else if (keyboardShown_) view()->becomeFirstResponder();
    showDatePickerAnimateNeedAdjustTableView(true, true, true);
}

// Slides the date picker in or out and, if asked, fits the table above it. Without a picker there
// is nothing to do.
void BusinessCardViewController::showDatePickerAnimateNeedAdjustTableView(bool show, bool animate, bool adjust) {
    if (!datePickerView_) return;
    auto root = view();
    if (!datePickerView_->superview()) root->addSubview(datePickerView_);
    if (animate) {
        View::beginAnimationsContext("");
        View::setAnimationCurve(ViewAnimationCurve::EaseInOut);
        View::setAnimationDuration(0.3);
    }
    datePickerView_->setFrame(show ? Rect{0, 0, root->frame().size.width, kFullHeight}
                                   : Rect{0, root->frame().size.height, 320, kFullHeight});
    if (adjust) {
        Rect frame = tableView_->frame();
        // Leaves room for the wheel and a further 44 points. With a wheel of 216 the table gets
        // 416 - 216 - 44 = 156.
        frame.size.height = show ? kFullHeight - datePickerView_->datePicker()->frame().size.height - 44 : kFullHeight;
        tableView_->setFrame(frame);
    }
    if (animate) View::commitAnimations();
}

bool BusinessCardViewController::isDatePickerShow() {
    // Hidden means a y equal to the view's height, the value used both at creation and when
    // hiding. Any other y counts as shown.
    return datePickerView_ && datePickerView_->frame().origin.y != view()->frame().size.height;
}

// Stores the date and redraws the rows while the picker stays open, so the user sees the choice in
// the table.
void BusinessCardViewController::didNvDatePickerViewChooseDateString(NvDatePickerView&, const std::string& date) {
    modifyDataWithDataTypeAtRow(date, 8, rowOfType(8));
    refresh();
}

// Undoes the choice by storing the date handed back. An empty one becomes an empty optional, which
// means no date rather than an empty text.
void BusinessCardViewController::didNvDatePickerViewCancelChooseBackDate(NvDatePickerView&, const std::string& date) {
    modifyDataWithDataTypeAtRow(date.empty() ? std::nullopt : std::optional<std::string>(date), 8, rowOfType(8));
    refresh();
    showDatePickerAnimateNeedAdjustTableView(false, true, true);
}

// Just closes the picker; the date given here is not read, as choices are stored in the callback
// for choosing.
void BusinessCardViewController::didNvDatePickerViewSeletedChooseDate(NvDatePickerView&,
                                                                      const std::optional<std::string>&) {
    showDatePickerAnimateNeedAdjustTableView(false, true, true);
}

// ---- keyboard ----

void BusinessCardViewController::closeOpenInput(bool animated) {
    // The date picker is closed with the table adjustment, because no other input follows that
    // would set the height.
    if (isSexPickerShow()) showSexPickerAnimate(false, animated);
    else if (isDatePickerShow()) showDatePickerAnimateNeedAdjustTableView(false, animated, true);
    else if (keyboardShown_) {
        doAdjutsTableWhenKeyboardShowAnimate(false, animated);
        keyboardShown_ = false;
    }
}

void BusinessCardViewController::keyboardDidShow(const pf::Notification& n) {
    keyboardShown_ = true;
    // Stored before the table is adjusted, because that method reads the height from this field.
    keyboardHeight_ = int(Keyboard::endFrameOfNotification(n).size.height);
    doAdjutsTableWhenKeyboardShowAnimate(true, false);
    if (!currentSelectedIndexPath_) return;
    int row = currentSelectedIndexPath_->row;
    // Under a keyboard taller than 216 the scroll aims one row further, so the edited row does not
    // end at the very edge. With a height of 252 and row 3 edited it goes to row 4; the last row
    // has no successor and is used itself.
    if (keyboardHeight_ > 216 && row + 1 < int(dataSource_.size())) ++row;
    tableView_->scrollToRowAtIndexPathAtScrollPositionAnimated(IndexPath::indexPathForRowInSection(row, 0),
                                                               TableViewScrollPosition::None, true);
}

// Just resets the state. The table gets its full height back from the code that closes the input.
void BusinessCardViewController::keyboardDidHide(const pf::Notification&) {
    keyboardShown_ = false;
    keyboardHeight_ = 0;
}

void BusinessCardViewController::doAdjutsTableWhenKeyboardShowAnimate(bool show, bool animate) {
    // Moves focus from the text field to the view, and the keyboard goes with it.
    if (!show) view()->becomeFirstResponder();
    if (animate) {
        View::beginAnimationsContext("keyboard");
        View::setAnimationCurve(ViewAnimationCurve::EaseInOut);
        View::setAnimationDuration(0.3);
    }
    // From version 5 on, the height is the one last reported. It is 0 before the first report, so
    // showing leaves the table at 416 until keyboardDidShow brings the real value.
    double height = systemBelowFive() ? 216 : keyboardHeight_;
    Rect frame = tableView_->frame();
    // A reported height of 252 leaves 416 - 252 = 164 points for the table.
    frame.size.height = show ? kFullHeight - height : kFullHeight;
    tableView_->setFrame(frame);
    if (animate) View::commitAnimations();
}

// ---- notifications ----

void BusinessCardViewController::updateHeadImage(const pf::Notification& n) {
    // Notifications about the pictures of other numbers are ignored.
    if (n.object.isString() && n.object.asString() == userInfo_->mobile()) refreshHeadView();
}

void BusinessCardViewController::BusinessCardCellEditing(const pf::Notification&) {
    // Once the keyboard is up the table already fits, and a change from one text row to another
    // needs no new adjustment.
    if (!keyboardShown_) doAdjutsTableWhenKeyboardShowAnimate(true, true);
}

void BusinessCardViewController::BusinessCardNameChanged(const pf::Notification& n) {
    // A notification without a string clears the name instead of leaving the old one.
    std::string name = n.object.isString() ? n.object.asString() : std::string();
    // Goes into the edited copy, so the manager's card keeps its name until the commit.
    userInfo_->setNickname(name);
    nameString_ = name;
    headerView_->setName(name);
}

// ---- foot button ----

void BusinessCardViewController::goOnComplete() {
    // The first press just switches to edit mode; it takes a second one to reach the add-field
    // screen.
    if (!isEdit_) {
        setIsEdit(true);
        return;
    }
    // Open inputs are closed before the new screen covers them, so the table is back at full
    // height when a row is added on return.
    closeOpenInput(true);
    auto add = std::make_shared<NvAddFeildViewController>();
    add->setCustomDelegate(self());
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(add), true);
}
