#include "Classes/UI/Tools/NvShareMessageContentViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Tools/NvSmsCloudManager.h"
#include "Classes/UI/Tools/NvShareMessageEditViewController.h"
#include "Classes/UI/Tools/NvSmsTemplateSearch.h"
#include "Classes/UI/UIBase/Widget/NvSearchBar.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/TabBarController.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

constexpr int kSendButton = 0;
constexpr int kFavorButton = 1;
constexpr int kCopyButton = 2;

std::shared_ptr<const pf::gfx::Image> stretched(const char* name, int left, int top) {
    auto image = ObrImagePool::defaultPool().IconImageForNameCache(name, true);
    return image ? image->stretchableImageWithLeftCapWidthTopCapHeight(left, top) : nullptr;
}

}  // namespace

NvShareMessageContentViewController::NvShareMessageContentViewController() = default;

std::shared_ptr<NvShareMessageContentViewController> NvShareMessageContentViewController::create() {
    std::shared_ptr<NvShareMessageContentViewController> screen(new NvShareMessageContentViewController());
    auto& nc = pf::NotificationCenter::defaultCenter();
    for (const char* name :
         {NvSmsCloudManager::kSmsHasChangedNotification, NvSmsCloudManager::kRequestFailedNotification})
        nc.addObserver(screen, &NvShareMessageContentViewController::receievedSmsCloudManagerhasChangedNotification, name);
    return screen;
}

NvShareMessageContentViewController::~NvShareMessageContentViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    pf::RunLoop::main().cancelPreviousPerformRequests(this);
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

void NvShareMessageContentViewController::loadView() {
    NvCommonController::loadView();
    tableView_ = std::make_shared<TableView>(Rect{0, 0, 320, 416}, TableViewStyle::Plain);
    tableView_->setRowHeight(kRowHeight);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(self());
    tableView_->setDelegate(self());

    auto header = std::make_shared<View>(Rect{0, 0, 320, 44});
    searchBar_ = std::make_shared<NvSearchBar>(Rect{0, 0, 320, 44});
    searchBar_->setKeyboardType(KeyboardType::NamePhonePad);
    searchBar_->setPlaceholder("搜索短信内容");
    header->addSubview(searchBar_);
    tableView_->setTableHeaderView(header);
    searchDisplayController_ = std::make_shared<SearchDisplayController>(searchBar_, self());
    searchDisplayController_->setDelegate(self());
    searchDisplayController_->setSearchResultsDataSource(self());
    searchDisplayController_->setSearchResultsDelegate(self());
    searchDisplayController_->searchResultsTableView()->setRowHeight(kRowHeight);

    auto footer = std::make_shared<ImageView>(stretched("ChatView/chatList_bg.png", 1, 32));
    footer->setFrame(Rect{0, 0, 320, 64});
    footer->setUserInteractionEnabled(true);
    auto shadow = std::make_shared<ImageView>(stretched("ChatView/shadow.png", 7, 4));
    shadow->setFrame(Rect{0, 64, 320, 4});
    footer->addSubview(shadow);
    requestMoreMessageButton_ = Button::buttonWithType(ButtonType::Custom);
    requestMoreMessageButton_->setFrame(Rect{10, 8, 300, 44});
    requestMoreMessageButton_->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(16));
    requestMoreMessageButton_->setTitleForState(kMoreTitle, ControlState::Normal);
    requestMoreMessageButton_->setTitleColorForState(Color::colorWithRGB255(115, 115, 115), ControlState::Normal);
    requestMoreMessageButton_->setBackgroundImageForState(stretched("ContactTab/button_nor.png", 16, 23),
                                                          ControlState::Normal);
    requestMoreMessageButton_->setBackgroundImageForState(stretched("ContactTab/button_sel.png", 16, 23),
                                                          ControlState::Highlighted);
    requestMoreMessageButton_->addTargetActionForControlEvents(
        pf::Action(self(), &NvShareMessageContentViewController::requestMoreMessage), ControlEvent::TouchUpInside);
    footer->addSubview(requestMoreMessageButton_);
    tableView_->setTableFooterView(footer);
    view()->addSubview(tableView_);
    setBackBarButtonItem();
}

void NvShareMessageContentViewController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    initDataSource();
    // The manager's refresh rule decides whether this goes out.
    NvSmsCloudManager::shareInstance().requestSmsCloudSmsContentUpdateCheckWithClassIDWithMode(smsCloudClassID_, false);
}

void NvShareMessageContentViewController::initDataSource() {
    dataSource_.clear();
    const auto model = NvSmsCloudManager::shareInstance().classModelWithClassID(smsCloudClassID_);
    if (!model) return;
    for (const auto& sms : model->smsContentModels) {
        Row row;
        row.msg = sms->sms;
        row.msg16 = pf::Text::toUtf16(sms->sms);
        row.star = sms->star;
        row.messageId = sms->smsid;
        dataSource_.push_back(std::move(row));
    }
}

void NvShareMessageContentViewController::receievedSmsCloudManagerhasChangedNotification(const pf::Notification&) {
    restoreRequestMoreButton();
    initDataSource();
    if (tableView_) tableView_->reloadData();
}

// ---- next page ----

void NvShareMessageContentViewController::requestMoreMessage() {
    auto button = requestMoreMessageButton_;
    button->setTitleForState("", ControlState::Normal);
    button->setEnabled(false);
    if (!button->viewWithTag(kIndicatorTag)) {
        auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
        spinner->setTag(kIndicatorTag);
        spinner->setCenter({button->bounds().width() / 2, button->bounds().height() / 2});
        button->addSubview(spinner);
        spinner->startAnimating();
    }
    pf::RunLoop::main().cancelPreviousPerformRequests(this);
    pf::RunLoop::main().performAfterDelay(pf::Action(self(), &NvShareMessageContentViewController::requestNextPage),
                                          {}, kMoreDelay);
}

void NvShareMessageContentViewController::requestNextPage() {
    auto& manager = NvSmsCloudManager::shareInstance();
    // A category gone from the catalogue is not asked for, so no answer would restore the button.
    if (!manager.classModelWithClassID(smsCloudClassID_)) return restoreRequestMoreButton();
    manager.requestSmsCloudSmsContentUpdateCheckWithClassIDWithMode(smsCloudClassID_, true);
}

void NvShareMessageContentViewController::restoreRequestMoreButton() {
    auto button = requestMoreMessageButton_;
    if (!button) return;
    button->setTitleForState(kMoreTitle, ControlState::Normal);
    button->setEnabled(true);
    if (auto spinner = button->viewWithTag(kIndicatorTag)) spinner->removeFromSuperview();
}

// ---- table ----

bool NvShareMessageContentViewController::isResults(const TableView& table) const {
    return searchDisplayController_ && &table == searchDisplayController_->searchResultsTableView().get();
}

const std::vector<NvShareMessageContentViewController::Row>& NvShareMessageContentViewController::rowsOf(
    const TableView& table) const {
    return isResults(table) ? searchResultArray_ : dataSource_;
}

int NvShareMessageContentViewController::tableViewNumberOfRowsInSection(TableView& table, int) {
    return int(rowsOf(table).size());
}

std::shared_ptr<TableViewCell> NvShareMessageContentViewController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                                  IndexPath path) {
    auto cell = std::dynamic_pointer_cast<NvShareMessageContentCell>(
        table.dequeueReusableCellWithIdentifier(NvShareMessageContentCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<NvShareMessageContentCell>(NvShareMessageContentCell::kReuseIdentifier);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    const auto& rows = rowsOf(table);
    const auto row = size_t(path.row);
    if (row < rows.size()) {
        cell->setContent(rows[row]);
        cell->setIsFavorate(NvSmsCloudManager::shareInstance().isFavorExits(rows[row].messageId));
    }
    cell->setIsDarkBackground(path.row % 2 == 1);
    return cell;
}

double NvShareMessageContentViewController::tableViewHeightForRowAtIndexPath(TableView& table, IndexPath path) {
    const auto& rows = rowsOf(table);
    const auto row = size_t(path.row);
    return row < rows.size() ? NvShareMessageContentCell::heightOfCell(rows[row]) : 0;
}

void NvShareMessageContentViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPathAnimated(path, true);
    const auto& rows = rowsOf(table);
    const auto row = size_t(path.row);
    if (row >= rows.size()) return;
    const bool favor = NvSmsCloudManager::shareInstance().isFavorExits(rows[row].messageId);
    auto sheet = std::make_shared<ActionSheet>("", self(), "取消", "",
                                               std::vector<std::string>{"发送", favor ? "取消收藏" : "收藏", "复制"});
    sheet->setTag(path.row);
    auto tabs = tabBarController();
    sheet->showInView(tabs ? tabs->view() : view());
}

void NvShareMessageContentViewController::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) {
    const auto& rows = isSearching() ? searchResultArray_ : dataSource_;
    const int row = sheet.tag();
    if (row < 0 || size_t(row) >= rows.size()) return;
    const Row picked = rows[size_t(row)];
    auto& manager = NvSmsCloudManager::shareInstance();
    switch (index) {
        case kSendButton: {
            auto nav = navigationController();
            if (picked.msg.empty() || !nav) return;
            auto edit = NvShareMessageEditViewController::create();
            edit->setHasChoosePersons(hasChoosePersons_);
            edit->setMessageText(picked.msg);
            edit->setCloudId(picked.messageId);
            nav->pushViewControllerAnimated(edit, true);
            return;
        }
        case kFavorButton: {
            const bool favor = manager.isFavorExits(picked.messageId);
            if (favor) {
                manager.removeFavors({picked.messageId});
            } else {
                manager.addFavorInClass(picked.messageId, smsCloudClassID_);
            }
            auto& table = isSearching() ? *searchDisplayController_->searchResultsTableView() : *tableView_;
            if (auto cell = std::dynamic_pointer_cast<NvShareMessageContentCell>(table.cellForRowAtIndexPath({0, row})))
                cell->setIsFavorateAnimated(manager.isFavorExits(picked.messageId), true);
            return;
        }
        case kCopyButton:
            if (!picked.msg.empty())
                Pasteboard::generalPasteboard().setValueForPasteboardType(picked.msg, Pasteboard::kTextType);
            return;
        default:
            return;
    }
}

// ---- search ----

void NvShareMessageContentViewController::searchDisplayControllerWillBeginSearch(SearchDisplayController&) {
    registerT9Keyboard(*searchBar_->textField());
}

void NvShareMessageContentViewController::searchDisplayControllerWillEndSearch(SearchDisplayController&) {
    unRegisterT9Keyboard();
    searchResultArray_.clear();
    tableView_->reloadData();
}

bool NvShareMessageContentViewController::searchDisplayControllerShouldReloadTableForSearchString(
    SearchDisplayController&, const std::string& text) {
    updateSmsSearchWithSearchStringIsT9Search(text, StringStrup::isNumericStr(text));
    return true;
}

void NvShareMessageContentViewController::updateSmsSearchWithSearchStringIsT9Search(const std::string& text,
                                                                                   bool isT9) {
    searchResultArray_.clear();
    const NvSmsTemplateSearch search(text, isT9);
    if (search.isEmpty()) return;
    for (const auto& row : dataSource_) {
        const auto range = search.matchRange(row.msg16);
        if (range.length <= 0) continue;
        Row result = row;
        result.mr = range;
        searchResultArray_.push_back(std::move(result));
    }
}
