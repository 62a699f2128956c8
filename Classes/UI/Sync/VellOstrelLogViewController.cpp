/*
 * Shows the sync records of the engine's current account in a table that can be edited, and keeps
 * the bar buttons in step with it. The rows are loaded at construction and read again from the
 * recorder after a single delete. Each reload asks for the row count, and that callback also
 * chooses between table and placeholder. Clearing everything goes through an alert, whose answer
 * arrives in alertViewClickedButtonAtIndex.
 */
#include "Classes/UI/Sync/VellOstrelLogViewController.h"

#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Sync/VellOstrelEngineLogRecorder.h"
#include "Classes/UI/Sync/VellOstrelSkit.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/DateFormatter.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ImageView.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

// Index 0 is the cancel button; the first of the other titles given to the alert in
// clearButtonPressed is 1.
constexpr int kDeleteAllButton = 1;

// Asked anew on each use, so loading and deleting follow whoever is logged on at that moment.
std::optional<std::string> account() { return VellOstrelEngine::defaultOstrelEngine().currentLogonAccount(); }

std::string L(const char* text) { return pf::Bundle::localizedString(text); }

}  // namespace

VellOstrelLogViewController::VellOstrelLogViewController() { loadRows(); }

// Without an account, or when the recorder returns nothing, the list becomes empty, so no rows of
// an earlier load remain.
void VellOstrelLogViewController::loadRows() {
    const auto uin = account();
    auto rows = uin ? VellOstrelEngineLogRecorder::sharedInstance().getAllRecordOnUIN(uin) : std::nullopt;
    dataSource_ = rows ? std::move(*rows) : std::vector<pf::Dict>{};
}

void VellOstrelLogViewController::viewDidLoad() {
    VellOstrelBaseViewController::viewDidLoad();
    setTitle(L("同步记录"));
    lg_backSystemBarBtn_ = autoNewImageBarButtonItem(VellOstrelSkit::loadImage("GoBack.png"),
                                                     pf::Action(self(), &VellOstrelLogViewController::popController));
    navigationItem()->setLeftBarButtonItem(lg_backSystemBarBtn_);
    lg_editBarBtn_ = BarButtonItem::itemWithSystemItem(BarButtonSystemItem::Edit,
                                                       pf::Action(self(), &VellOstrelLogViewController::editButtonPressed));
    navigationItem()->setRightBarButtonItem(lg_editBarBtn_);
    setEditButton();
    // Loaded once here and shared by the icon views of all rows.
    logIcoImage_ = VellOstrelSkit::loadImage(kIconImage);
    mLogTableView_ = std::make_shared<TableView>(Rect{0, 0, 320, 416}, TableViewStyle::Plain);
    mLogTableView_->setAllowsSelection(false);
    mLogTableView_->setBackgroundColor(Color::clearColor());
    mLogTableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    mLogTableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    view()->addSubview(mLogTableView_);
    // Must exist before the table first asks for its row count, because that callback uses it
    // without a null test. It starts transparent, and the callback makes it visible when there are
    // no rows.
    _emptyView = std::make_shared<NvMemberEmptyView>(Rect{0, 140, 320, 100});
    _emptyView->setDisplayMode(1);
    _emptyView->setEmptyTitle(L("无同步记录"));
    _emptyView->setAlpha(0);
    view()->addSubview(_emptyView);
}

void VellOstrelLogViewController::setEditButton() {
    setTitleBarButtonItem(false, "编辑", pf::Action(self(), &VellOstrelLogViewController::editButtonPressed));
}

// Fills the labels of a cell from one record. The lookup returns a reference, so a missing key
// yields a static empty value that outlives the call.
void VellOstrelLogViewController::fillTableCellWithRow(VellOstrelLogTableViewCell& cell, const pf::Dict& row) {
    const auto at = [&](const char* key) -> const pf::Value& {
        static const pf::Value none;
        const auto it = row.find(key);
        return it == row.end() ? none : it->second;
    };
    // "y": the calendar year; the week-based "Y" would name the next year on the last days of December.
    const auto date = pf::DateFormatter("yyyy-MM-dd HH:mm:ss").parse(at("LOG_DATE").toString());
    // A date that cannot be parsed leaves the label empty. Month and day lose their leading zero:
    // a stored month 03 shows as 3月.
    cell.dateDetailLabel()->setText(date ? pf::DateFormatter("y年M月d日 HH:mm:ss").format(*date) : std::string());
    cell.operationDetailLabel()->setText(pf::stringWithFormat(L("已添加%d 已删除%d 已修改%d"), int(at("LOG_ADD").toInt()),
                                                              int(at("LOG_DELETE").toInt()), int(at("LOG_MODIFY").toInt())));
    // The position is the stored state, with successes at even and failures at odd places. The
    // colour below relies on this: 2 is a completed restore and green, 3 a failed one and red.
    static const char* const kStates[] = {"备份完成", "备份失败", "恢复完成", "恢复失败"};
    // A record without a state becomes -1 and so gets a blank label, not the text for 0.
    const int64_t state = at("LOG_STATE").toInt(-1);
    if (state < 0 || state > 3) {
        cell.stateDetailLabel()->setText("");
        return;
    }
    cell.stateDetailLabel()->setText(L(kStates[state]));
    cell.stateDetailLabel()->setTextColor(state % 2 == 0 ? Color(0, 0.6, 0.267) : Color(0.643, 0, 0));
}

// Besides counting, this sets the right button, the placeholder and the table's visibility, so a
// reload is enough to bring the screen in line with the rows.
int VellOstrelLogViewController::tableViewNumberOfRowsInSection(TableView&, int) {
    const bool empty = dataSource_.empty();
    setRightBarButtonEnable(!empty);
    _emptyView->setAlpha(empty ? 1 : 0);
    mLogTableView_->setHidden(empty);
    // When the last row is deleted during editing, the clear button has nothing left to act on, so
    // the back button returns.
    if (empty) setBackBarButtonItem();
    return int(dataSource_.size());
}

// The cell is new on each call, so the icon is added just once; on a reused cell the icons would
// pile up.
std::shared_ptr<TableViewCell> VellOstrelLogViewController::tableViewCellForRowAtIndexPath(TableView&, IndexPath path) {
    auto cell = VellOstrelLogTableViewCell::create();
    auto icon = std::make_shared<ImageView>(logIcoImage_);
    icon->setFrame(Rect{10, 15, 30, 30});
    cell->contentView()->addSubview(icon);
    if (path.row < int(dataSource_.size())) fillTableCellWithRow(*cell, dataSource_[size_t(path.row)]);
    return cell;
}

std::string VellOstrelLogViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(TableView&,
                                                                                                     IndexPath) {
    return L("删除");
}

void VellOstrelLogViewController::tableViewCommitEditingStyleForRowAtIndexPath(TableView& table,
                                                                              TableViewCellEditingStyle style,
                                                                              IndexPath path) {
    if (style == TableViewCellEditingStyle::Delete && path.row < int(dataSource_.size())) {
        const auto it = dataSource_[size_t(path.row)].find("LOG_DATE");
        // Holds its own copy of the date, since loadRows replaces the rows that the iterator
        // points into. The recorder finds the record by account and date, not by row number.
        const std::optional<std::string> date =
            it == dataSource_[size_t(path.row)].end() ? std::nullopt : std::optional(it->second.toString());
        VellOstrelEngineLogRecorder::sharedInstance().deleteRecordOnUINDate(account(), date);
        loadRows();
    }
    table.reloadData();
}

// While editing is on, the same action ends it, so a second press cannot enter the mode twice.
void VellOstrelLogViewController::editButtonPressed() {
    if (isTableViewEditting_) {
        completeButtonPressed();
        return;
    }
    isTableViewEditting_ = true;
    setTitleBarButtonItem(true, "清空", pf::Action(self(), &VellOstrelLogViewController::clearButtonPressed));
    setTitleBarButtonItem(false, "完成", pf::Action(self(), &VellOstrelLogViewController::completeButtonPressed));
    mLogTableView_->setEditingAnimated(true, true);
}

void VellOstrelLogViewController::completeButtonPressed() {
    setBackBarButtonItem();
    setEditButton();
    mLogTableView_->setEditingAnimated(false, true);
    isTableViewEditting_ = false;
}

// Only asks; nothing is deleted until the alert reports its button.
void VellOstrelLogViewController::clearButtonPressed() {
    auto alert = std::make_shared<AlertView>(L("提示"), L("你确定要删除全部记录吗？"),
                                             std::static_pointer_cast<AlertViewDelegate>(self()), L("取消"),
                                             std::vector<std::string>{L("删除")});
    alert->show();
}

void VellOstrelLogViewController::alertViewClickedButtonAtIndex(AlertView&, int index) {
    if (index != kDeleteAllButton) return;
    if (VellOstrelEngineLogRecorder::sharedInstance().deleteAllRecordOnUIN(account())) {
        setEditButton();
        setBackBarButtonItem();
    }
    dataSource_.clear();
    // With the rows gone, the reload leads the row count callback to hide the table and show the
    // placeholder.
    mLogTableView_->reloadData();
}
