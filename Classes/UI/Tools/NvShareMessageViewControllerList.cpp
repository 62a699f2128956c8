// The template screen's rows: categories and favourites, their cells, taps, the favourite's
// action sheet, swipe to delete and the favourites search.
#include <algorithm>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Tools/NvSmsCloudManager.h"
#include "Classes/UI/Tools/NvShareMessageContentViewController.h"
#include "Classes/UI/Tools/NvShareMessageEditViewController.h"
#include "Classes/UI/Tools/NvShareMessageViewController.h"
#include "Classes/UI/Tools/NvSmsTemplateSearch.h"
#include "Classes/UI/UIBase/Widget/NvMemberEmptyView.h"
#include "Classes/UI/UIBase/Widget/NvSearchBar.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Pasteboard.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

constexpr int kSendButton = 0;
constexpr int kUnfavorButton = 1;
constexpr int kCopyButton = 2;

}  // namespace

// ---- rows ----

void NvShareMessageViewController::initDataForCategory() {
    categoryRows_.clear();
    auto& manager = NvSmsCloudManager::shareInstance();
    manager.maybeLoadSmsCloudClassFromFile();
    for (const auto& model : manager.getSmsCloudClassModel()->smsCloudClasses) {
        CategoryRow row;
        if (model->picUrl)
            row.image = NvSmsCloudManager::classImgFullPathImgUrl(model->classid, *model->picUrl).value_or("");
        row.title = model->name;
        row.categoryId = model->classid;
        row.flag = model->recomFlag;
        if (row.image.empty() || !ObrImagePool::defaultPool().ImageForName(row.image)) manager.downloadClassImg(model);
        categoryRows_.push_back(std::move(row));
    }
    refreshEmptyTips();
}

void NvShareMessageViewController::initDataForFavorate() {
    favorRows_.clear();
    int index = 0;
    for (const auto& sms : NvSmsCloudManager::shareInstance().loadAllFavors()->iFavorSMSes) {
        FavorRow row;
        row.msg = sms->sms;
        row.msg16 = pf::Text::toUtf16(sms->sms);
        row.cate = sms->className;
        row.smsId = sms->smsid;
        row.index = index++;
        favorRows_.push_back(std::move(row));
    }
    refreshEmptyTips();
}

void NvShareMessageViewController::refreshEmptyTips() {
    if (!isViewLoaded() || !emptyView_) return;
    const bool favorates = state_ == kStateFavorates;
    const bool empty = favorRows_.empty();
    emptyView_->setAlpha(favorates && empty ? 1 : 0);
    if (favorates && !empty) {
        showSearchBar();
    } else {
        hideSearchBar();
    }
    plennWall_->setHidden(!(favorates && !empty));
    refreshCatalogueState();
}

void NvShareMessageViewController::reloadDataSource() {
    if (isSearching()) {
        seachController_->searchResultsTableView()->reloadData();
        return;
    }
    refreshEmptyTips();
    initDataForFavorate();
    tableView_->reloadData();
}

void NvShareMessageViewController::tabButtonBarDidSelectedDeSelected(NvTabButtonBar&, unsigned selected, unsigned) {
    if (selected > 1) return;
    state_ = int(selected);
    if (state_ == kStateFavorates) {
        hideBanner();
        showSearchBar();
        tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
        initDataForFavorate();
    } else {
        initAdsBannerInfo();
        hideSearchBar();
        tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
        initDataForCategory();
    }
    tableView_->reloadData();
}

void NvShareMessageViewController::showSearchBar() {
    if (tableView_->tableHeaderView()) return;
    if (!searchBar_) {
        searchBar_ = std::make_shared<NvSearchBar>(Rect{0, 0, 320, 44});
        searchBar_->setKeyboardType(KeyboardType::NamePhonePad);
        searchBar_->setPlaceholder("搜索收藏内容");
        searchHeader_ = std::make_shared<View>(Rect{0, 0, 320, 44});
        searchHeader_->addSubview(searchBar_);
        seachController_ = std::make_shared<SearchDisplayController>(searchBar_, self());
        seachController_->setDelegate(self());
        seachController_->setSearchResultsDataSource(self());
        seachController_->setSearchResultsDelegate(self());
        seachController_->searchResultsTableView()->setRowHeight(kSearchRowHeight);
    }
    tableView_->setTableHeaderView(searchHeader_);
}

void NvShareMessageViewController::hideSearchBar() { tableView_->setTableHeaderView(nullptr); }

void NvShareMessageViewController::openCategory(const CategoryRow& row) {
    auto nav = navigationController();
    if (!nav) return;
    auto list = NvShareMessageContentViewController::create();
    list->setHasChoosePersons(hasChoosePersons_);
    list->setTitle(row.title);
    list->setSmsCloudClassID(row.categoryId);
    nav->pushViewControllerAnimated(list, true);
}

// ---- table ----

bool NvShareMessageViewController::isResults(const TableView& table) const {
    return seachController_ && &table == seachController_->searchResultsTableView().get();
}

std::vector<NvShareMessageViewController::FavorRow>& NvShareMessageViewController::shownFavorRows(
    const TableView& table) {
    return isResults(table) ? searchResultDataSource_ : favorRows_;
}

int NvShareMessageViewController::tableViewNumberOfRowsInSection(TableView& table, int) {
    if (isResults(table)) return int(searchResultDataSource_.size());
    if (state_ == kStateCategories) return int(categoryRows_.size());
    if (state_ == kStateFavorates) return int(favorRows_.size());
    return 0;
}

std::shared_ptr<TableViewCell> NvShareMessageViewController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                           IndexPath path) {
    const auto row = size_t(path.row);
    if (state_ == kStateCategories && !isResults(table)) {
        // One cell per row: each keeps its own picture.
        const std::string identifier = std::to_string(path.row);
        auto cell = std::dynamic_pointer_cast<NvShareMessageTableCell>(table.dequeueReusableCellWithIdentifier(identifier));
        if (!cell) cell = std::make_shared<NvShareMessageTableCell>(identifier);
        cell->setBackgroundColor(Color::whiteColor());
        cell->setSelectionStyle(TableViewCellSelectionStyle::Blue);
        cell->setContent(row < categoryRows_.size() ? std::optional(categoryRows_[row]) : std::nullopt);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<NvFavorateMessageTableCell>(
        table.dequeueReusableCellWithIdentifier(NvFavorateMessageTableCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<NvFavorateMessageTableCell>(NvFavorateMessageTableCell::kReuseIdentifier);
    cell->setBackgroundColor(Color::whiteColor());
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    const auto& rows = shownFavorRows(table);
    if (row < rows.size()) cell->setContent(rows[row]);
    return cell;
}

double NvShareMessageViewController::tableViewHeightForRowAtIndexPath(TableView& table, IndexPath path) {
    if (state_ == kStateCategories && !isResults(table)) return kCategoryRowHeight;
    const auto& rows = shownFavorRows(table);
    const auto row = size_t(path.row);
    return row < rows.size() ? favorCellHeight(rows[row]) : 0;
}

double NvShareMessageViewController::favorCellHeight(const FavorRow& row) {
    auto& measured = favorHeights_[row.smsId];
    if (measured.height == 0 || measured.msg != row.msg || measured.cate != row.cate)
        measured = {row.msg, row.cate, NvFavorateMessageTableCell::heightOfCell(row)};
    return measured.height;
}

void NvShareMessageViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPathAnimated(path, true);
    const auto row = size_t(path.row);
    if (state_ == kStateCategories && !isResults(table)) {
        if (row < categoryRows_.size()) openCategory(categoryRows_[row]);
        return;
    }
    const auto& rows = shownFavorRows(table);
    if (row >= rows.size()) return;
    auto sheet = std::make_shared<ActionSheet>("", self(), "取消", "",
                                               std::vector<std::string>{"发送", "取消收藏", "复制"});
    sheet->setTag(rows[row].smsId);
    sheet->showInView(view());
}

void NvShareMessageViewController::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) {
    if (favorRows_.empty()) return;
    auto& manager = NvSmsCloudManager::shareInstance();
    const int smsId = sheet.tag();
    const auto favor = manager.getFavorModelBySmsID(smsId);
    switch (index) {
        case kSendButton: {
            auto nav = navigationController();
            if (!favor || favor->sms.empty() || !nav) return;
            auto edit = NvShareMessageEditViewController::create();
            edit->setHasChoosePersons(hasChoosePersons_);
            edit->setMessageText(favor->sms);
            edit->setCloudId(smsId);
            nav->pushViewControllerAnimated(edit, true);
            return;
        }
        case kUnfavorButton: {
            if (isSearching()) {
                auto it = std::find_if(searchResultDataSource_.begin(), searchResultDataSource_.end(),
                                       [smsId](const FavorRow& r) { return r.smsId == smsId; });
                if (it != searchResultDataSource_.end()) searchResultDataSource_.erase(it);
            }
            manager.removeFavors({smsId});
            reloadDataSource();
            return;
        }
        case kCopyButton:
            if (favor && !favor->sms.empty())
                Pasteboard::generalPasteboard().setValueForPasteboardType(favor->sms, Pasteboard::kTextType);
            return;
        default:
            return;
    }
}

bool NvShareMessageViewController::tableViewCanEditRowAtIndexPath(TableView&, IndexPath) {
    return state_ == kStateFavorates;
}

void NvShareMessageViewController::tableViewCommitEditingStyleForRowAtIndexPath(TableView& table,
                                                                               TableViewCellEditingStyle style,
                                                                               IndexPath path) {
    if (style != TableViewCellEditingStyle::Delete) return;
    auto& rows = shownFavorRows(table);
    const auto row = size_t(path.row);
    if (row >= rows.size()) return;
    NvSmsCloudManager::shareInstance().removeFavors({rows[row].smsId});
    rows.erase(rows.begin() + long(row));
    reloadDataSource();
}

// ---- search ----

void NvShareMessageViewController::searchDisplayControllerWillBeginSearch(SearchDisplayController&) {
    registerT9Keyboard(*searchBar_->textField());
}

void NvShareMessageViewController::searchDisplayControllerWillEndSearch(SearchDisplayController&) {
    unRegisterT9Keyboard();
    searchResultDataSource_.clear();
    initDataForFavorate();
    tableView_->reloadData();
}

bool NvShareMessageViewController::searchDisplayControllerShouldReloadTableForSearchString(SearchDisplayController&,
                                                                                          const std::string& text) {
    updateSmsSearchWithSearchStringIsT9Search(text, StringStrup::isNumericStr(text));
    return false;  // the update reloaded the results already
}

void NvShareMessageViewController::updateSmsSearchWithSearchStringIsT9Search(const std::string& text, bool isT9) {
    searchResultDataSource_.clear();
    const NvSmsTemplateSearch search(text, isT9);
    if (!search.isEmpty()) {
        for (const auto& row : favorRows_) {
            const auto range = search.matchRange(row.msg16);
            if (range.length <= 0) continue;
            FavorRow result{row.msg, row.msg16, row.cate, row.smsId, 0, range};
            searchResultDataSource_.push_back(std::move(result));
        }
    }
    if (seachController_) seachController_->searchResultsTableView()->reloadData();
}
