#include "Classes/UI/Contacts/NvPersonGroupViewController.h"

#include <unordered_map>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringAdditions.h"
#include "Classes/Kernel/Contacts/NvCircle.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TextField.h"

using namespace pf::ui;
using pf::gfx::Color;

namespace {
std::string L(const char* text) { return pf::Bundle::localizedString(text); }

std::shared_ptr<NvCircleManager> circleManager() {
    return gVellABAddressBook ? gVellABAddressBook->getNvCircleManager() : nullptr;
}

const Color kChosen = Color::colorWithRGB255(4, 96, 173);
}  // namespace

NvPersonGroupViewController::NvPersonGroupViewController() {
    setTitle(L("群组"));
    loadDatasource();
}

NvPersonGroupViewController::~NvPersonGroupViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (groupTableView_) {
        groupTableView_->setDataSource({});
        groupTableView_->setDelegate({});
    }
}

void NvPersonGroupViewController::markRow(int32_t index, int32_t circleID) {
    if (index < 0 || size_t(index) >= tableData_.size()) return;
    tableData_[size_t(index)]->isSelected = true;
    tableData_[size_t(index)]->circleId = circleID;
}

void NvPersonGroupViewController::setExpressRecord(const std::shared_ptr<VellABExpressRecord>& record) {
    expressRecord_ = record;
    auto circles = circleManager();
    if (!record || !circles) return;
    for (size_t i = 0; i < tableData_.size(); ++i)
        if (circles->isMemberBelongToCircleAtIndex(record, int32_t(i)))
            if (auto circle = circles->circleAtIndex(int32_t(i))) markRow(int32_t(i), circle->circleID());
}

void NvPersonGroupViewController::setMemberTels(std::vector<std::string> numbers) {
    memberTels_ = std::move(numbers);
    auto circles = circleManager();
    // No number belongs anywhere: every circle would hold "all" of none.
    if (!circles || memberTels_.empty()) return;
    for (auto& circle : circles->circlesOfRecordsBelong(memberTels_))
        markRow(circles->circleIndexWithCircleID(circle->circleID()), circle->circleID());
}

void NvPersonGroupViewController::showRightBarButtonItem(const std::string& title) {
    setTitleBarButtonItem(false, title, pf::Action(self(), &NvPersonGroupViewController::finishChoose));
    auto nav = navigationController();
    if (nav && !nav->viewControllers().empty()) setBackBarButtonItem();
    else setTitleBarButtonItem(true, L("取消"), pf::Action(self(), &NvPersonGroupViewController::cancelSelecte));
}

void NvPersonGroupViewController::finishChoose() {
    std::vector<int32_t> chosen;
    for (size_t i = 0; i < tableData_.size(); ++i)
        if (tableData_[i]->isSelected) chosen.push_back(int32_t(i));
    if (auto d = customDelegate()) d->DidNvChooseGroupViewControllerFinishSelect(*this, chosen);
}

void NvPersonGroupViewController::cancelSelecte() {
    if (auto d = customDelegate()) d->DidNvChooseGroupViewControllerCancelSelect(*this);
}

void NvPersonGroupViewController::loadDatasource() {
    tableData_.clear();
    if (auto circles = circleManager())
        for (auto& circle : circles->circles()) {
            auto row = std::make_shared<NvChooseRowData>();
            row->circleId = circle->circleID();
            tableData_.push_back(row);
        }
    if (expressRecord_) setExpressRecord(expressRecord_);
    else if (!memberTels_.empty()) setMemberTels(memberTels_);
}

// A circle added, removed or moved meanwhile would shift every later row onto another circle;
// the rows follow the circle list again, keeping the marks the user has set.
void NvPersonGroupViewController::handleCirclesChanged(const pf::Notification&) {
    auto circles = circleManager();
    std::vector<int32_t> ids = circles ? circles->circleIDs() : std::vector<int32_t>{};
    bool same = ids.size() == tableData_.size();
    for (size_t i = 0; same && i < ids.size(); ++i) same = tableData_[i]->circleId == ids[i];
    if (!same) {
        std::unordered_map<int32_t, bool> marks;
        for (auto& row : tableData_) marks[row->circleId] = row->isSelected;
        loadDatasource();
        for (auto& row : tableData_)
            if (auto it = marks.find(row->circleId); it != marks.end()) row->isSelected = it->second;
    }
    if (groupTableView_) groupTableView_->reloadData();
    updateGroupTotalNumber();
}

void NvPersonGroupViewController::updateGroupTotalNumber() {
    if (!isViewLoaded()) return;
    if (!emptyView_) {
        emptyView_ = std::make_shared<NvMemberEmptyView>(pf::gfx::Rect{0, 140, view()->bounds().size.width, 100});
        emptyView_->actionButton()->addTargetActionForControlEvents(
            pf::Action(self(), &NvPersonGroupViewController::onEmptyButtonClick), ControlEvent::TouchUpInside);
    }
    if (!tableData_.empty()) {
        emptyView_->removeFromSuperview();
        if (groupTableView_) {
            groupTableView_->setScrollEnabled(true);
            groupTableView_->reloadData();
        }
        return;
    }
    emptyView_->setDisplayMode(0);
    emptyView_->setEmptyTitle(L("无群组"));
    emptyView_->setPrefixString("");
    emptyView_->setActionTitle(L("新建群组"));
    emptyView_->setSuffixString(L("，对联系人进行贴心的分组管理"));
    emptyView_->setNeedsLayout();
    emptyView_->setNeedsDisplay();
    if (groupTableView_) {
        groupTableView_->addSubview(emptyView_);
        groupTableView_->setScrollEnabled(false);
    }
}

void NvPersonGroupViewController::loadView() {
    NvCommonController::loadView();
    // A modal caller has put its "取消" there already.
    if (!navigationItem()->leftBarButtonItem()) setBackBarButtonItem();
    auto background = std::make_shared<ImageView>(view()->bounds());
    background->setImage(ObrImagePool::defaultPool().IconImageForNameCache("ChatView/wl_bg.png", true));
    background->setUserInteractionEnabled(true);
    view()->addSubview(background);
    groupTableView_ = std::make_shared<TableView>(pf::gfx::Rect{0, 0, 320, 416}, TableViewStyle::Grouped);
    groupTableView_->setBackgroundColor(Color::clearColor());
    groupTableView_->setDataSource(self());
    groupTableView_->setDelegate(self());
    groupTableView_->setSeparatorColor(Color::colorWithRGB255(164, 169, 173));
    view()->addSubview(groupTableView_);
    checkImage_ = ObrImagePool::defaultPool().IconImageForNameCache("NvPersonViewController/MutiSelectIcon.png", false);
}

void NvPersonGroupViewController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    updateGroupTotalNumber();
    pf::NotificationCenter::defaultCenter().addObserver(self(), &NvPersonGroupViewController::handleCirclesChanged,
                                                        "Notification_UpdateContactList");
}

void NvPersonGroupViewController::viewWillAppear(bool animated) {
    NvCommonController::viewWillAppear(animated);
    loadDatasource();
    updateGroupTotalNumber();
}

std::shared_ptr<TableViewCell> NvPersonGroupViewController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                            IndexPath path) {
    auto cell = std::dynamic_pointer_cast<NvTableViewCustomCell>(table.dequeueReusableCellWithIdentifier("cell-identifier"));
    if (!cell) {
        cell = NvTableViewCustomCell::initWithStyle(TableViewCellStyle::Value1, "cell-identifier");
        cell->textLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
        cell->textLabel()->setBackgroundColor(Color::clearColor());
    }
    cell->setCellTypeWithHeight(NvTableViewCustomCell::positionForRow(path.row, int(tableData_.size())), 44);
    const auto& row = tableData_[size_t(path.row)];
    auto circles = circleManager();
    auto circle = circles ? circles->circleWithCircleID(row->circleId) : nullptr;
    cell->textLabel()->setText(circle ? circle->circleName() : std::string());
    if (row->isSelected) {
        cell->textLabel()->setTextColor(kChosen);
        auto check = std::make_shared<ImageView>(pf::gfx::Rect{0, 0, 15, 15});
        check->setImage(checkImage_);
        cell->setAccessoryView(check);
    } else {
        cell->textLabel()->setTextColor(Color::blackColor());
        cell->setAccessoryView(nullptr);
    }
    return cell;
}

void NvPersonGroupViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPathAnimated(path, true);
    if (path.row < 0 || size_t(path.row) >= tableData_.size()) return;
    // Held here: the owner's change may rebuild the rows while it is told.
    auto row = tableData_[size_t(path.row)];
    if (expressRecord_)
        if (auto d = customDelegate()) d->NvChooseGroupViewControllerDidSelecteCirecleIndex(*this, path.row);
    row->isSelected = !row->isSelected;
    table.reloadData();
}

void NvPersonGroupViewController::onEmptyButtonClick() {
    ShowTextInputAlert(L("新建群组"), L("取消"), L("下一步"), "", kTagNewCircle, self());
}

void NvPersonGroupViewController::alertViewDidDismissWithButtonIndex(AlertView& alert, int index) {
    if (alert.tag() != kTagNewCircle || index == alert.cancelButtonIndex()) return;
    auto field = std::dynamic_pointer_cast<TextField>(alert.viewWithTag(kTagNewCircle + 1));
    auto name = StringAdditions::trimWhitespaceAndNewlines(field ? field->text() : std::string());
    if (name.empty()) {
        ShowOKAlert(L("提示"), L("群组名字不能为空或者全为空格"));
        return;
    }
    auto circles = circleManager();
    if (!circles) return;
    auto circle = circles->addCircleWithNameWithNvGroupIDWithMembersShouldNotification(name, std::nullopt, {}, true);
    if (!circle) return;
    saveGroupIndex_ = uint32_t(circles->circleIndexWithCircleID(circle->circleID()));
    if (expressRecord_) {
        auto picker = NvContactSelectController::autoNewManagerRecordsInAllControllerDelegate({expressRecord_}, self());
        picker->setTitle(L("添加群组成员"));
        presentModalViewControllerAnimated(NvNavigationController::withRootViewController(picker), true);
    } else if (!memberTels_.empty()) {
        if (auto d = customDelegate()) d->NvChooseGroupViewControllerDidSelecteCirecleIndex(*this, int32_t(saveGroupIndex_));
    }
}

void NvPersonGroupViewController::contactControllerDidSelectRecords(NvContactSelectController& picker,
                                                                    const std::vector<Record>& records) {
    if (auto circles = circleManager())
        circles->addMembersWithCircleAtIndexShouldNotification(records, int32_t(saveGroupIndex_), true);
    picker.dismissModalViewControllerAnimated(true);
}
