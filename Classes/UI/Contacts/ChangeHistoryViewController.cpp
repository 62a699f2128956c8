#include "Classes/UI/Contacts/ChangeHistoryViewController.h"

#include <algorithm>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Util/NvTools/NvOperationQueue.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDBObject.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/UIMessage/NvUpdateHeaderView.h"
#include "Classes/UI/UIMessage/VellChatViewCell.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

constexpr const char* kMoreTitle = "查看更多";
constexpr double kHeaderHeight = 42;

std::shared_ptr<VellABExpressRecord> contactOf(const std::string& number) {
    return gVellABAddressBook && !number.empty() ? gVellABAddressBook->expressRecordWithPhoneNumber(number) : nullptr;
}

int storedCount() {
    auto db = ZrDBObject::changeHistoryDB();
    return db ? db->getAllHistoryCount() : 0;
}

// Reads a page on the work queue; touches only the store and a new list, and hands the list
// to the screen on the main thread (where the screen is looked up, so it never ends elsewhere).
class HistoryPageReader : public pf::Object {
public:
    explicit HistoryPageReader(std::weak_ptr<ChangeHistoryViewController> owner) : owner_(std::move(owner)) {}
    void loadOlderDataInNewThread(const pf::Value& page) {
        ChangeHistoryViewController::Entities entities;
        auto db = ZrDBObject::changeHistoryDB();
        const bool read = db && db->GetAllHistoryInfoPage(entities, int(page.toInt()));
        pf::RunLoop::main().post([owner = owner_, entities = std::move(entities), read]() mutable {
            if (auto self = owner.lock()) self->loadOlderDataEnd(std::move(entities), read);
        });
    }

private:
    std::weak_ptr<ChangeHistoryViewController> owner_;
};

}  // namespace

ChangeHistoryViewController::ChangeHistoryViewController() {
    if (auto db = ZrDBObject::changeHistoryDB()) db->GetAllHistoryInfoPage(_dataArray, 1);
    _curPage = 1;
}

ChangeHistoryViewController::~ChangeHistoryViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(_observer.get());
    if (_tableView) {
        _tableView->setDelegate({});
        _tableView->setDataSource({});
    }
    if (_updateHeaderView) _updateHeaderView->setCallback({});
}

void ChangeHistoryViewController::loadView() {
    NvCommonController::loadView();
    auto background = std::make_shared<ImageView>(Rect{0, 0, 320, 480});
    background->setImage(ObrImagePool::defaultPool().IconImageForNameCache("ChatView/wl_bg.png", true));
    view()->addSubview(background);
    _tableView = std::make_shared<TableView>(Rect{0, 0, 320, 416}, TableViewStyle::Plain);
    _tableView->setDataSource(sharedAs<TableViewDataSource>());
    _tableView->setDelegate(sharedAs<TableViewDelegate>());
    _tableView->setSeparatorColor(Color::colorWithRGB255(217, 224, 231));
    _tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    _tableView->setBackgroundColor(Color::clearColor());
    view()->addSubview(_tableView);
    _emptyLabel = std::make_shared<Label>(Rect{20, 150, 280, 30});
    _emptyLabel->setText(kEmptyText);
    _emptyLabel->setTextAlignment(pf::gfx::TextAlignment::Center);
    _emptyLabel->setFont(pf::gfx::Font::systemFontOfSize(16));
    _emptyLabel->setTextColor(Color::grayColor());
    _emptyLabel->setBackgroundColor(Color::clearColor());
    view()->addSubview(_emptyLabel);
    refreshEmptyText();
    _allpage = storedCount();
    if (hasMoreEntries()) {
        _updateHeaderView = std::make_shared<NvUpdateHeaderView>(Rect{0, 0, 320, kHeaderHeight});
        _updateHeaderView->setTitle(kMoreTitle);
        _updateHeaderView->setCallback(sharedAs<NvUpdateHeaderViewDelegate>());
        _tableView->setTableHeaderView(_updateHeaderView);
    }
}

void ChangeHistoryViewController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    setTitle("交换记录");
    setBackBarButtonItem();
    std::weak_ptr<ChangeHistoryViewController> weak = sharedAs<ChangeHistoryViewController>();
    pf::NotificationCenter::defaultCenter().addObserver(_observer, kDeleteNotification, nullptr,
                                                        [weak](const pf::Notification& n) {
                                                            if (auto self = weak.lock()) self->deleteMsgToRefresh(n);
                                                        });
    _tableView->reloadData();
    _tableView->layoutIfNeeded();
    const double end = _tableView->contentSize().height - _tableView->bounds().size.height;
    _tableView->setContentOffset({0, std::max(0.0, end)});
}

void ChangeHistoryViewController::viewDidAppear(bool animated) {
    NvCommonController::viewDidAppear(animated);
    _tableView->reloadData();
    refreshEmptyText();
}

void ChangeHistoryViewController::viewWillDisappear(bool animated) {
    NvCommonController::viewWillDisappear(animated);
    MenuController::sharedMenuController().setMenuVisibleAnimated(false, animated);
}

int ChangeHistoryViewController::tableViewNumberOfRowsInSection(TableView&, int) { return int(_dataArray.size()); }

std::shared_ptr<TableViewCell> ChangeHistoryViewController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                          IndexPath path) {
    const auto& entity = _dataArray[size_t(path.row)];
    const std::string identifier = std::to_string(entity->contentType);
    auto cell = std::dynamic_pointer_cast<VellChatViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = VellChatViewCell::initWithStyleReuseIdentifier(TableViewCellStyle::Default, identifier);
    // The address book decides the look, whatever the store says.
    if (!entity->mobile.empty()) entity->state = contactOf(entity->mobile) ? 2 : 1;
    cell->setTag(path.row + kCellTagBase);
    cell->setEntity(entity);
    cell->setCoustomDelegate(sharedAs<VellChatViewCellProtocol>());
    return cell;
}

void ChangeHistoryViewController::tableViewDidSelectRowAtIndexPath(TableView&, IndexPath path) {
    if (MenuController::sharedMenuController().isMenuVisible()) return;
    if (size_t(path.row) < _dataArray.size()) didPersonCardClick(_dataArray[size_t(path.row)]);
}

void ChangeHistoryViewController::didPersonCardClick(const std::shared_ptr<ZrMessageEntity>& entity) {
    if (!entity) return;
    if (auto record = contactOf(entity->mobile)) {
        auto detail = NvPersonViewController::create();
        detail->setExpressRecord(record);
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(detail, true);
        return;
    }
    _curEntity = entity;
    savePersonCard();
}

void ChangeHistoryViewController::savePersonCard() {
    auto sheet = std::make_shared<ActionSheet>("", sharedAs<ActionSheetDelegate>(), "取消", "",
                                               std::vector<std::string>{"保存为新联系人", "保存到现有联系人"});
    sheet->setActionSheetStyle(ActionSheetStyle::Default);
    sheet->showInView(view());
}

void ChangeHistoryViewController::actionSheetClickedButtonAtIndex(ActionSheet&, int index) {
    if (index == 0) creatNewPerson();
    else if (index == 1) addContactToExist();
}

void ChangeHistoryViewController::creatNewPerson() {
    if (!_curEntity) return;
    callAddABRecordMobile(ZrContactManager::GetInstance().GetContactNickName(_curEntity->mobile), _curEntity->mobile);
}

void ChangeHistoryViewController::addContactToExist() {
    if (_curEntity) callSelectedMdfABRecordInAll(_curEntity->mobile);
}

void ChangeHistoryViewController::addressBookControllerDidCompleteWithPerson(NewPersonViewController&,
                                                                             const std::shared_ptr<pf::ab::Person>& person) {
    // Only a saved contact turns the entries to the saved look.
    if (person) updateDBState();
}

void ChangeHistoryViewController::updateDBState() {
    if (!_curEntity) return;
    const std::string number = _curEntity->mobile;
    auto db = ZrDBObject::changeHistoryDB();
    if (!db || !db->UpdateHistoryMobile(0, number)) return;
    for (auto& entity : _dataArray)
        if (entity->mobile == number) entity->state = 2;
    _tableView->reloadData();
}

void ChangeHistoryViewController::deleteMsgToRefresh(const pf::Notification& notification) {
    auto entity = notification.object.object<ZrMessageEntity>();
    if (!entity) return;
    const auto time = static_cast<int64_t>(entity->time);
    auto db = ZrDBObject::changeHistoryDB();
    if (!db || !db->deleteHistoryRecordAndTime(entity->mobile, time)) return;
    // Found by its own time and number: two entries can share the formatted minute.
    const auto it = std::find_if(_dataArray.begin(), _dataArray.end(), [&](const auto& e) {
        return static_cast<int64_t>(e->time) == time && e->mobile == entity->mobile;
    });
    _allpage = storedCount();
    if (it == _dataArray.end()) return;
    const int row = int(it - _dataArray.begin());
    _dataArray.erase(it);
    _tableView->deleteRowsAtIndexPathsWithRowAnimation({IndexPath{0, row}}, TableViewRowAnimation::Fade);
    refreshEmptyText();
}

void ChangeHistoryViewController::updateHeaderViewWillUpdate(NvUpdateHeaderView&) {
    if (_reloading || !hasMoreEntries() || !_updateHeaderView) return;
    _reloading = true;
    _updateHeaderView->setIsUpdating(true);
    _updateHeaderView->setTitle(kMoreTitle);
    // Taken here, on the main thread, before the read starts.
    _oldSize = _tableView->contentSize();
    _oldOffset = _tableView->contentOffset();
    if (!_pageReader) _pageReader = std::make_shared<HistoryPageReader>(sharedAs<ChangeHistoryViewController>());
    NvOperationQueue::sharedOperationQueue().addTargetActionObject(
        pf::Action(std::static_pointer_cast<HistoryPageReader>(_pageReader), &HistoryPageReader::loadOlderDataInNewThread),
        pf::Value(_curPage + 1));
}

void ChangeHistoryViewController::loadOlderDataEnd(Entities entities, bool read) {
    if (read) {
        _dataArray = std::move(entities);
        ++_curPage;
    }
    doneLoadingTableViewData();
}

void ChangeHistoryViewController::doneLoadingTableViewData() {
    _reloading = false;
    if (_updateHeaderView) _updateHeaderView->setIsUpdating(false);
    _tableView->reloadData();
    _allpage = storedCount();
    double shift = 0;
    if (!hasMoreEntries() && _updateHeaderView) {
        shift = _updateHeaderView->bounds().size.height;
        removeUpdateHeader();
    }
    _tableView->layoutIfNeeded();
    _tableView->setContentOffset(
        {_oldOffset.x, std::max(0.0, _oldOffset.y + _tableView->contentSize().height - _oldSize.height + shift)});
}

void ChangeHistoryViewController::removeUpdateHeader() {
    _updateHeaderView->setCallback({});
    _updateHeaderView.reset();
    _tableView->setTableHeaderView(nullptr);
}

void ChangeHistoryViewController::closeBtn() {
    auto parent = parentViewController();
    if (parent && parent->modalViewController() == shared_from_this()) dismissModalViewControllerAnimated(true);
    else if (auto nav = navigationController(); nav && nav->parentViewController() && nav->parentViewController()->modalViewController() == nav)
        dismissModalViewControllerAnimated(true);
}
