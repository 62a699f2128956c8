#include "Classes/UI/UIMessage/NvForwardPeerChooseController.h"

#include "Classes/Common/Extension/DateAdditions.h"
#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIBase/Widget/NvSearchBar.h"
#include "Classes/UI/UIMessage/JKTesvarViewController.h"
#include "Classes/UI/UIMessage/SSGroupCell.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/SearchDisplayController.h"
#include "Platform/UI/TableView.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

std::shared_ptr<NvForwardPeerChooseController> NvForwardPeerChooseController::initWithListData(Conversations conversations) {
    auto chooser = std::make_shared<NvForwardPeerChooseController>();
    chooser->data_ = std::move(conversations);
    chooser->setTitle(kTitle);
    return chooser;
}

NvForwardPeerChooseController::~NvForwardPeerChooseController() {
    if (mainTableView_) {
        mainTableView_->setDelegate({});
        mainTableView_->setDataSource({});
    }
    if (searchDispCtlr_) {
        searchDispCtlr_->setDelegate({});
        searchDispCtlr_->setSearchResultsDataSource({});
        searchDispCtlr_->setSearchResultsDelegate({});
    }
}

void NvForwardPeerChooseController::loadView() {
    NvCommonController::loadView();
    auto host = view();
    auto& pool = ObrImagePool::defaultPool();
    auto wall = std::make_shared<ImageView>(pool.IconImageForNameCache("ChatView/wl_bg.png", true));
    wall->setFrame(Rect(0, 0, 320, 480));
    host->addSubview(wall);
    auto mark = std::make_shared<ImageView>(pool.IconImageForNameCache("Contacts/icon_plenn_wall.png", true));
    mark->setFrame(Rect((host->frame().width() - 30) / 2, 55, 30, 30));
    host->addSubview(mark);

    mainTableView_ = std::make_shared<TableView>(Rect(0, 0, 320, 416), TableViewStyle::Plain);
    mainTableView_->setBackgroundColor(Color::clearColor());
    mainTableView_->setScrollEnabled(true);
    mainTableView_->setAllowsSelectionDuringEditing(false);
    mainTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    mainTableView_->setRowHeight(kRowHeight);
    mainTableView_->setDataSource(self());
    mainTableView_->setDelegate(self());
    auto header = std::make_shared<View>(Rect(0, 0, 320, 44));
    header->setBackgroundColor(Color::clearColor());
    searchBar_ = std::make_shared<NvSearchBar>(Rect(0, 0, 320, 44));
    searchBar_->setKeyboardType(KeyboardType::NamePhonePad);
    searchBar_->setPlaceholder("按联系人或者号码搜索");
    header->addSubview(searchBar_);
    mainTableView_->setTableHeaderView(header);
    searchDispCtlr_ = std::make_shared<SearchDisplayController>(searchBar_, self());
    searchDispCtlr_->setDelegate(self());
    searchDispCtlr_->setSearchResultsDataSource(self());
    searchDispCtlr_->setSearchResultsDelegate(self());
    host->addSubview(mainTableView_);
}

// The stack is known only once the chooser is on it.
void NvForwardPeerChooseController::viewWillAppear(bool animated) {
    NvCommonController::viewWillAppear(animated);
    auto nav = navigationController();
    if (!nav || nav->viewControllers().size() < 2) {
        setTitleBarButtonItem(true, "取消", pf::Action(self(), &NvForwardPeerChooseController::clickCancelChoose));
    } else {
        setBackBarButtonItemAction(pf::Action(self(), &NvForwardPeerChooseController::backToPreController));
    }
}

void NvForwardPeerChooseController::backToPreController(const pf::Value&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void NvForwardPeerChooseController::clickCancelChoose(const pf::Value&) { dismissModalViewControllerAnimated(true); }

// ---- table ----

bool NvForwardPeerChooseController::isResults(const TableView& table) const {
    return searchDispCtlr_ && searchDispCtlr_->searchResultsTableView().get() == &table;
}

const NvForwardPeerChooseController::Conversations& NvForwardPeerChooseController::rowsOf(const TableView& table) const {
    return isResults(table) ? listData_ : data_;
}

int NvForwardPeerChooseController::tableViewNumberOfRowsInSection(TableView& table, int) {
    return int(rowsOf(table).size());
}

std::shared_ptr<TableViewCell> NvForwardPeerChooseController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                           IndexPath path) {
    auto cell = std::dynamic_pointer_cast<SSGroupCell>(table.dequeueReusableCellWithIdentifier(SSGroupCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<SSGroupCell>(TableViewCellStyle::Default, SSGroupCell::kReuseIdentifier);
        cell->setAccessoryType(TableViewCellAccessoryType::None);
    }
    const auto& rows = rowsOf(table);
    if (path.row < 0 || size_t(path.row) >= rows.size()) return cell;
    const auto& e = *rows[size_t(path.row)];
    cell->setMobile("");
    cell->showConversation(e, isResults(table));
    cell->setUnreadMsgCnt(0);
    cell->dateLabel()->setText(DateAdditions::stringDaysAgoAgainstMidnight(e.time, true));
    return cell;
}

void NvForwardPeerChooseController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    const auto& rows = rowsOf(table);
    if (path.row < 0 || size_t(path.row) >= rows.size()) return;
    auto chosen = rows[size_t(path.row)];
    auto keep = self();  // the dismissal may release the chooser's last owner
    dismissModalViewControllerAnimated(true);
    if (auto delegate = delegate_.lock()) delegate->peerChooseControllerDidChoosePeer(*this, chosen);
}

// ---- search ----

void NvForwardPeerChooseController::searchEntityWithSearchTextMatchType(const std::string& text, int matchType) {
    listData_ = JKTesvarViewController::matchConversations(data_, text, matchType);
}

bool NvForwardPeerChooseController::searchDisplayControllerShouldReloadTableForSearchString(SearchDisplayController&,
                                                                                            const std::string& text) {
    searchEntityWithSearchTextMatchType(text, JKTesvarViewController::matchTypeOf(text));
    return true;
}

void NvForwardPeerChooseController::searchDisplayControllerWillBeginSearch(SearchDisplayController& controller) {
    if (mainTableView_) controller.searchResultsTableView()->setEditing(mainTableView_->isEditing());
    if (searchBar_ && searchBar_->textField()) registerT9Keyboard(*searchBar_->textField());
}

void NvForwardPeerChooseController::searchDisplayControllerDidEndSearch(SearchDisplayController&) {
    if (mainTableView_) mainTableView_->setContentOffsetAnimated({0, 0}, true);
    unRegisterT9Keyboard();
    listData_.clear();
}

void NvForwardPeerChooseController::searchDisplayControllerDidLoadSearchResultsTableView(SearchDisplayController&,
                                                                                         TableView& table) {
    table.setSeparatorStyle(TableViewCellSeparatorStyle::None);
}
