#pragma once
// "精选短信", the entry of the SMS template tool: page 0 lists the cloud catalogue's categories
// (a tap opens that category's list), page 1 the favourites with a search (a tap offers to
// send, unfavour or copy). Above the categories a banner strip of location 4301 may stand;
// a banner link whose query names a known "classid" opens that category.
//
// Opened from the tools tab (pushed, `hasChoosePersons` off) or from a chat (presented as the
// root of a modal navigation stack, `hasChoosePersons` on, which the edit screen hands on).
// While visible the screen is the cloud manager's picture observer; leaving it releases the
// manager's catalogue and favourites.
//
// Split: NvShareMessageViewController.cpp (life cycle, layout, banner strip, back),
// NvShareMessageViewControllerList.cpp (rows, cells, taps, action sheet, delete, search).
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/Kernel/Tools/NvCloudImgDownloadObserver.h"
#include "Classes/UI/Tools/AdBannerCtrlDelegate.h"
#include "Classes/UI/Tools/NvFavorateMessageTableCell.h"
#include "Classes/UI/Tools/NvShareMessageTableCell.h"
#include "Classes/UI/Tools/NvToolBaseController.h"
#include "Classes/UI/UIBase/Widget/NvTabButtonBar.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/SearchDisplayController.h"
#include "Platform/UI/SearchDisplayDelegate.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

class NvAdBannerCtrl;
class NvMemberEmptyView;
class NvSearchBar;

class NvShareMessageViewController : public NvToolBaseController,
                                     public pf::ui::TableViewDataSource,
                                     public pf::ui::TableViewDelegate,
                                     public NvTabButtonBarDelegate,
                                     public pf::ui::ActionSheetDelegate,
                                     public AdBannerCtrlDelegate,
                                     public NvCloudImgDownloadObserver,
                                     public pf::ui::SearchDisplayDelegate {
public:
    using CategoryRow = NvShareMessageTableCell::Content;
    using FavorRow = NvFavorateMessageTableCell::Content;

    static constexpr int kStateCategories = 0;
    static constexpr int kStateFavorates = 1;
    static constexpr int kPlennWallTag = 1024;
    static constexpr double kCategoryRowHeight = 48;
    static constexpr double kSearchRowHeight = 30;
    static constexpr double kBannerHeight = 51;
    static constexpr double kListTopWithBanner = 52;
    static constexpr double kListHeightWithBanner = 321;
    static constexpr double kListHeightWithoutBanner = 373;
    static constexpr const char* kEmptyTitle = "无收藏";
    static constexpr const char* kEmptyPrefix = "经典不容错过，把喜欢的短信模板收藏起来吧";
    static constexpr const char* kCatalogueFailedText = "分类加载失败，请检查网络后重试";

    // Observes the catalogue's changes, so only this makes the screen.
    static std::shared_ptr<NvShareMessageViewController> create();
    ~NvShareMessageViewController() override;

    bool hasChoosePersons() const { return hasChoosePersons_; }
    void setHasChoosePersons(bool on) { hasChoosePersons_ = on; }

    // ---- life cycle ----
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void backButtonPressed();

    // ---- the catalogue and the banner strip ----
    void didImgDownload(int classId) override;
    void receievedSmsCloudManagerhasChangedNotification(const pf::Notification& n);
    void initAdsBannerInfo();
    void didCloseBtnClickPicCount(const std::string& path, int left) override;
    void reloadPicImg() override { initAdsBannerInfo(); }
    void didClickPicLinkUrlBannarName(const std::optional<std::string>& link, const std::string& name) override;
    // The key-value pairs of a link's query (after its last "?").
    static std::vector<std::pair<std::string, std::string>> queryOfLink(const std::string& link);

    // ---- pages and rows ----
    void tabButtonBarDidSelectedDeSelected(NvTabButtonBar& bar, unsigned selected, unsigned deselected) override;
    void initDataForCategory();
    void initDataForFavorate();
    void refreshEmptyTips();
    // With no category to show: a spinner while the catalogue is asked for, then a failure
    // text with a retry button.
    void refreshCatalogueState();
    void retryCatalogue();
    void reloadDataSource();
    void showSearchBar();
    void hideSearchBar();
    void openCategory(const CategoryRow& row);

    int tableViewNumberOfRowsInSection(pf::ui::TableView& table, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;
    void tableViewCommitEditingStyleForRowAtIndexPath(pf::ui::TableView& table, pf::ui::TableViewCellEditingStyle style,
                                                      pf::ui::IndexPath path) override;
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;

    // ---- search ----
    void searchDisplayControllerWillBeginSearch(pf::ui::SearchDisplayController& controller) override;
    void searchDisplayControllerWillEndSearch(pf::ui::SearchDisplayController& controller) override;
    bool searchDisplayControllerShouldReloadTableForSearchString(pf::ui::SearchDisplayController& controller,
                                                                 const std::string& text) override;
    void updateSmsSearchWithSearchStringIsT9Search(const std::string& text, bool isT9);
    bool isSearching() const { return seachController_ && seachController_->isActive(); }

    int state() const { return state_; }
    const std::vector<CategoryRow>& categoryRows() const { return categoryRows_; }
    const std::vector<FavorRow>& favorRows() const { return favorRows_; }
    const std::vector<FavorRow>& searchResultDataSource() const { return searchResultDataSource_; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<NvTabButtonBar>& tabButtonBar() const { return tabButtonBar_; }
    const std::shared_ptr<NvSearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<pf::ui::SearchDisplayController>& seachController() const { return seachController_; }
    const std::shared_ptr<NvAdBannerCtrl>& pushBannar() const { return pushBannar_; }
    bool bShowBannar() const { return bShowBannar_; }
    const std::shared_ptr<NvMemberEmptyView>& emptyView() const { return emptyView_; }
    const std::shared_ptr<pf::ui::ActivityIndicatorView>& catalogueWait() const { return catalogueWait_; }
    const std::shared_ptr<pf::ui::Label>& catalogueFailure() const { return catalogueFailure_; }
    const std::shared_ptr<pf::ui::Button>& catalogueRetry() const { return catalogueRetry_; }

private:
    NvShareMessageViewController();
    std::shared_ptr<NvShareMessageViewController> self() { return sharedAs<NvShareMessageViewController>(); }
    void showBanner(const pf::Array& pictures);
    void hideBanner();
    bool isResults(const pf::ui::TableView& table) const;
    std::vector<FavorRow>& shownFavorRows(const pf::ui::TableView& table);
    double favorCellHeight(const FavorRow& row);

    int state_ = kStateCategories;
    bool hasChoosePersons_ = false;
    std::vector<CategoryRow> categoryRows_;
    std::vector<FavorRow> favorRows_;
    std::vector<FavorRow> searchResultDataSource_;
    // Favourite cell heights by template id, with the text and category they were measured
    // for: every keystroke of a search reloads the results, which asks them all again.
    struct MeasuredFavor {
        std::string msg, cate;
        double height = 0;
    };
    std::unordered_map<int, MeasuredFavor> favorHeights_;
    std::shared_ptr<pf::ui::TableView> tableView_;
    std::shared_ptr<NvTabButtonBar> tabButtonBar_;
    std::shared_ptr<NvSearchBar> searchBar_;
    std::shared_ptr<pf::ui::View> searchHeader_;
    std::shared_ptr<pf::ui::SearchDisplayController> seachController_;
    std::shared_ptr<NvAdBannerCtrl> pushBannar_;
    bool bShowBannar_ = false;
    std::shared_ptr<NvMemberEmptyView> emptyView_;
    std::shared_ptr<pf::ui::View> plennWall_;
    std::shared_ptr<pf::ui::ActivityIndicatorView> catalogueWait_;
    std::shared_ptr<pf::ui::Label> catalogueFailure_;
    std::shared_ptr<pf::ui::Button> catalogueRetry_;
};
