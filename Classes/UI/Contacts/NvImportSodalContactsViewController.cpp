/*
 * Requests recommended friends by notification, lists the answer and lets the user save a row to
 * the address book. ask() registers the observers, starts the timer, shows the overlay and posts
 * the request; processGetRecommendFriend or getRecommendFriendTimeout then ends the wait through
 * stopSearch(). The answer fills _dataSource, which the table, the portrait updates and the save
 * actions read by row number. selectedIndex_ carries the chosen row from the action sheet to the
 * callback that removes it once saved. Results 2 and 3 open the verification screen, and a
 * successful login there asks again.
 */
#include "Classes/UI/Contacts/NvImportSodalContactsViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/Sync/NvVellAccountSettingViewController.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Classes/UI/UIBase/Widget/NvMemberEmptyView.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManager.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using Screen = NvImportSodalContactsViewController;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {
constexpr const char* kResult = "Get_Recommend_Friend_Result";
constexpr const char* kHead = "Get_Recommend_Friend_Head";

// The screen is the delegate, and the tag tells alertViewClickedButtonAtIndex which question was
// answered.
void showAlert(const std::shared_ptr<Screen>& screen, const char* title, const char* message, const char* other,
               int tag) {
    auto alert = std::make_shared<AlertView>(title, message, screen, "取消", std::vector<std::string>{other});
    alert->setTag(tag);
    alert->show();
}
}  // namespace

Screen::NvImportSodalContactsViewController() {
    setTitle("Sodal好友");
}

// The table is a shared object that can outlive the screen, so its links back are cleared along
// with the timer and the observers.
Screen::~NvImportSodalContactsViewController() {
    if (_timeoutTimer) _timeoutTimer->invalidate();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (_tableView) {
        _tableView->setDataSource({});
        _tableView->setDelegate({});
    }
}

void Screen::viewDidLoad() {
    NvCommonController::viewDidLoad();
    auto& pool = ObrImagePool::defaultPool();
    auto background = std::make_shared<ImageView>(Rect{0, 0, 320, 480});
    background->setImage(pool.IconImageForNameCache("ChatView/wl_bg.png", true));
    view()->addSubview(background);
    wallIconView_ = std::make_shared<ImageView>(Rect{145, 55, 30, 30});
    wallIconView_->setImage(pool.IconImageForNameCache("Contacts/icon_plenn_wall.png", true));
    wallIconView_->setTag(kWallTag);
    view()->addSubview(wallIconView_);
    _tableView = std::make_shared<TableView>(Rect{0, 0, 320, 416}, TableViewStyle::Plain);
    // The background and the wall icon were added earlier and lie beneath the table, so they are
    // visible only because the table itself is clear.
    _tableView->setBackgroundColor(Color::clearColor());
    _tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = sharedAs<Screen>();
    _tableView->setDataSource(self);
    _tableView->setDelegate(self);
    view()->addSubview(_tableView);
    setBackBarButtonItem();
    // Comes last because an answer can arrive within this call, and handling it needs the table
    // and the view to be in place.
    ask();
}

void Screen::observe() {
    // ask() runs again on each retry and after a login. Without this flag the handlers would be
    // registered again each time.
    if (observing_) return;
    observing_ = true;
    auto self = sharedAs<Screen>();
    auto& nc = pf::NotificationCenter::defaultCenter();
    nc.addObserver(self, &Screen::processGetRecommendFriend, kResult);
    nc.addObserver(self, &Screen::processGetRecommendFriendHead, kHead);
}

void Screen::ask() {
    observe();
    // A retry starts a full new wait, and the old timer must not end it early.
    if (_timeoutTimer) _timeoutTimer->invalidate();
    _timeoutTimer = pf::Timer::scheduled(kTimeout, pf::Action(sharedAs<Screen>(), &Screen::getRecommendFriendTimeout));
    auto& overlay = SMSCircularProgressView::sharedInstance();
    overlay.setLabelString("正在获取信息...");
    overlay.showViewAnimate(true);
    // Last: without a cloud-store login the result comes back within this post, and it must
    // find the wait already running to end it.
    pf::NotificationCenter::defaultCenter().postNotification("Get_Recommend_Friend", pf::Value(1));
}

void Screen::stopSearch() {
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(false);
    // The empty view is built once, at the end of the first wait, and starts invisible.
    // refreshEmptyTips() then decides from the rows whether it shows.
    if (!_emptyView) {
        _emptyView = std::make_shared<NvMemberEmptyView>(Rect{0, 140, view()->bounds().width(), 100});
        _emptyView->setAlpha(0);
        _emptyView->setDisplayMode(1);
        _emptyView->setEmptyTitle("无好友");
        _emptyView->setPrefixString("没有符合条件的好友，稍后再来看看吧");
        view()->addSubview(_emptyView);
    }
    refreshEmptyTips();
}

// The empty view and the wall icon are opposites: one row is enough to show the icon and hide the
// tip. Either view may not exist yet, hence the checks.
void Screen::refreshEmptyTips() {
    const bool any = !_dataSource.empty();
    if (_emptyView) _emptyView->setAlpha(any ? 0 : 1);
    if (wallIconView_) wallIconView_->setAlpha(any ? 1 : 0);
}

void Screen::processGetRecommendFriend(const pf::Notification& n) {
    if (_timeoutTimer) _timeoutTimer->invalidate();
    _timeoutTimer.reset();
    // The wait ends before the answer is examined, so an answer without a numeric result still
    // removes the overlay.
    stopSearch();
    const pf::Value& result = n.object["result"];
    if (!result.isNumber()) return;
    switch (result.toInt()) {
    case 0:
        // An answer without a list leaves the rows from an earlier request as they are.
        if (n.object["recommends"].isArray()) {
            initDataSource(n.object["recommends"]);
            _tableView->reloadData();
        }
        break;
    case 1: showAlert(sharedAs<Screen>(), "获取信息超时", "获取信息超时，是否要重试？", "重试", kAlertRetry); break;
    case 2: showVerification(); break;
    case 3: showAlert(sharedAs<Screen>(), "Vell账号信息过期", "Vell账号信息过期，请重新登录", "重新登录", kAlertExpired); break;
    default: break;
    }
}

// Replaces the rows instead of adding to them, so a repeated request gives no doubles. Entries
// that hold no card are skipped, which is why the other methods can use row.dto without a null
// check. The tips are refreshed again because stopSearch() judged them by the old rows.
void Screen::initDataSource(const pf::Value& cards) {
    _dataSource.clear();
    for (const auto& item : cards.asArray())
        if (auto card = item.object<BusinessCardDTO>()) _dataSource.push_back({card->nickname(), card, nullptr});
    refreshEmptyTips();
}

void Screen::getRecommendFriendTimeout() {
    _timeoutTimer.reset();
    // With the observers gone, an answer that comes after the time-out is ignored and cannot
    // change the list behind the retry question. Clearing observing_ lets the next ask() register
    // them again.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    observing_ = false;
    stopSearch();
    showAlert(sharedAs<Screen>(), "获取信息超时", "获取信息超时，是否要重试？", "重试", kAlertRetry);
}

std::shared_ptr<TableViewCell> Screen::tableViewCellForRowAtIndexPath(TableView& table, IndexPath p) {
    auto cell = std::dynamic_pointer_cast<NvImportSodalTableViewCell>(
        table.dequeueReusableCellWithIdentifier(NvImportSodalTableViewCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<NvImportSodalTableViewCell>();
    cell->setDelegate(sharedAs<Screen>());
    // The index lets a portrait that arrives later find the row of this cell, so it must be set
    // anew whenever a cell is reused.
    cell->setIndex(p);
    // The cast turns a negative row into a huge number, so this one comparison rejects both ends
    // of the range.
    if (size_t(p.row) >= _dataSource.size()) return cell;
    const Row& row = _dataSource[size_t(p.row)];
    std::shared_ptr<const pf::gfx::Image> head = ZrContactManager::GetInstance().acquireRecommendSmallHeadImage(row.dto->mobile());
    if (!head) head = ObrImagePool::defaultPool().IconImageForNameCache("Contacts/user_avatar_default_l.png", true);
    cell->headImageView()->setImage(head);
    cell->nameLabel()->setText(row.n);
    cell->mobileLabel()->setText(row.dto->mobile());
    return cell;
}

// The notification carries the phone number whose portrait has arrived. Only visible cells are
// updated; other rows fetch the portrait when their cell is next built. The loop does not stop at
// the first match, so two visible rows with the same number both change.
void Screen::processGetRecommendFriendHead(const pf::Notification& n) {
    if (!n.object.isString() || !_tableView) return;
    const std::string number = n.object.asString();
    for (const auto& visible : _tableView->visibleCells()) {
        auto cell = std::dynamic_pointer_cast<NvImportSodalTableViewCell>(visible);
        if (!cell || !cell->index() || size_t(cell->index()->row) >= _dataSource.size()) continue;
        Row& row = _dataSource[size_t(cell->index()->row)];
        if (row.dto->mobile() != number) continue;
        auto head = ZrContactManager::GetInstance().acquireRecommendSmallHeadImage(number);
        row.hi = head;
        std::shared_ptr<const pf::gfx::Image> shown = head;
        if (!shown) shown = ObrImagePool::defaultPool().IconImageForNameCache("Contacts/user_avatar_default_l.png", true);
        cell->headImageView()->setImage(shown);
    }
}

void Screen::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath p) {
    table.deselectRowAtIndexPathAnimated(p, true);
    if (size_t(p.row) >= _dataSource.size()) return;
    selectedIndex_ = p;
    auto person = NvPersonViewController::create();
    person->setSodalDTO(_dataSource[size_t(p.row)].dto);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(person, true);
}

void Screen::saveButtonClicked(IndexPath index) {
    if (size_t(index.row) >= _dataSource.size()) return;
    // Remembered here because the picker and editor callbacks do not say which row they belong to.
    selectedIndex_ = index;
    auto sheet = std::make_shared<ActionSheet>("", sharedAs<Screen>(), "", "",
                                               std::vector<std::string>{"保存为新联系人", "保存到已有联系人"});
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle("取消"));
    // The tag carries the row number to the click handler, which has no other link to the row.
    sheet->setTag(index.row);
    showActionSheet(sheet);
}

std::shared_ptr<pf::gfx::Image> Screen::headToSave(const Row& row) const {
    return row.dto->facedownurl ? ZrContactManager::GetInstance().acquireRecommendSmallHeadImage(row.dto->mobile())
                                : nullptr;
}

// Index 0 opens the editor for a new contact and 1 lets the user pick an existing one, to be
// continued in contactControllerDidSelectRecord. The cancel button was added last and matches
// neither branch.
void Screen::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) {
    if (size_t(sheet.tag()) >= _dataSource.size()) return;
    const Row& row = _dataSource[size_t(sheet.tag())];
    if (index == 0)
        UIOSCallManager::sharedManager().callAddressBookAddControllerWithDTOHeadImageWillEditDetailCallback(
            row.dto, headToSave(row), true, sharedAs<Screen>());
    else if (index == 1)
        callSelectedMdfABRecordInAll(row.dto->mobile());
}

void Screen::contactControllerDidSelectRecord(NvContactSelectController&, const Record& record) {
    dismissModalViewControllerAnimated(false);
    // The picker is closed in any case, but the card is passed on only while a choice for an
    // existing contact is pending. Clearing the flag afterwards makes each choice count once.
    if (!isMdfABRecord() || !record || !selectedIndex_ || size_t(selectedIndex_->row) >= _dataSource.size()) return;
    setIsMdfABRecord(false);
    const Row& row = _dataSource[size_t(selectedIndex_->row)];
    UIOSCallManager::sharedManager().callAddressBookMdfControllerDTOHeadImageCallback(record->recordID(), row.dto,
                                                                                     headToSave(row), sharedAs<Screen>());
}

// Only a saved person leaves the list: a cancelled editor reports none.
void Screen::addressBookControllerDidCompleteWithPerson(NewPersonViewController&,
                                                       const std::shared_ptr<pf::ab::Person>& person) {
    if (!person || !selectedIndex_ || size_t(selectedIndex_->row) >= _dataSource.size()) return;
    _dataSource.erase(_dataSource.begin() + selectedIndex_->row);
    // The rows below the removed one move up by one, so the cells need new indexes as well as new
    // contents.
    _tableView->reloadData();
    ZrReportManager::GetInstance().addDataToReportManagerWithDataTypeTimeInterval(
        {}, "EMID_PhoneBook_Save_Contact_From_SodalNet", 86400);
}

void Screen::showVerification() {
    auto verify = std::make_shared<NvVellAccountSettingViewController>();
    verify->setIsNeedCheckCurrentLoginState(false);
    verify->setStartWithVerifyView(true);
    verify->setDelegate(sharedAs<Screen>());
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(verify), true);
}

void Screen::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    // Declining either question leaves the screen and its rows as they are.
    if (index == alert.cancelButtonIndex()) return;
    if (alert.tag() == kAlertRetry) {
        ask();
    } else if (alert.tag() == kAlertExpired) {
        // Also removes the account name and its keychain password and uploads the own card
        // without its messenger number.
        VellOstrelUtil::sharedInstance().logout();
        showVerification();
    }
}

// The verification screen is closed first, then the request is repeated with the account now
// logged in, including a new time-out.
bool Screen::loginVellSuccess() {
    dismissModalViewControllerAnimated(true);
    ask();
    return true;
}
