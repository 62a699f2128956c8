/*
 * Declares a screen that acts as its own table data source, table delegate, search delegate and
 * action sheet delegate, so the callbacks of those widgets land on one instance. Rows live in two
 * lists of the same Row type, dataSource_ and searchResultArray_. Table callbacks receive the
 * asking table as an argument, and rowsOf takes that table to hand back a row list. The
 * constructor is private, so an instance comes from create.
 */
#pragma once
// One category's templates with their stars and favourite badges, a search over them, and
// "获取更多" for the next page from the server. A tap offers to send (the edit screen),
// favour or unfavour, or copy. The list rebuilds whenever the cloud manager reports new
// templates or a failed request, and either report restores "获取更多".
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Tools/NvShareMessageContentCell.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/SearchDisplayController.h"
#include "Platform/UI/SearchDisplayDelegate.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

class NvSearchBar;

class NvShareMessageContentViewController : public NvCommonController,
                                            public pf::ui::TableViewDataSource,
                                            public pf::ui::TableViewDelegate,
                                            public pf::ui::SearchDisplayDelegate,
                                            public pf::ui::ActionSheetDelegate {
public:
    using Row = NvShareMessageContentCell::Content;

    static constexpr const char* kMoreTitle = "获取更多";
    static constexpr int kIndicatorTag = 10001;
    static constexpr double kMoreDelay = 1.0;
    static constexpr double kRowHeight = 30;

    // Observes the cloud manager, so only this makes the screen.
    static std::shared_ptr<NvShareMessageContentViewController> create();
    ~NvShareMessageContentViewController() override;

    // Holds -1 until a caller sets it. The setter stores the number and nothing more, so it
    // neither rebuilds the rows nor reloads the table.
    int smsCloudClassID() const { return smsCloudClassID_; }
    void setSmsCloudClassID(int classId) { smsCloudClassID_ = classId; }
    bool hasChoosePersons() const { return hasChoosePersons_; }
    void setHasChoosePersons(bool on) { hasChoosePersons_ = on; }

    void loadView() override;
    void viewDidLoad() override;
    void initDataSource();
    void receievedSmsCloudManagerhasChangedNotification(const pf::Notification& n);
    void requestMoreMessage();

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView& table, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;

    void searchDisplayControllerWillBeginSearch(pf::ui::SearchDisplayController& controller) override;
    void searchDisplayControllerWillEndSearch(pf::ui::SearchDisplayController& controller) override;
    bool searchDisplayControllerShouldReloadTableForSearchString(pf::ui::SearchDisplayController& controller,
                                                                 const std::string& text) override;
    void updateSmsSearchWithSearchStringIsT9Search(const std::string& text, bool isT9);
    // The null test comes first, so this can be called while there is no search controller yet and
    // then answers false.
    bool isSearching() const { return searchDisplayController_ && searchDisplayController_->isActive(); }

    // Hands out the member itself, not a copy. A rebuild changes what the caller sees and can
    // invalidate iterators and row references, so copy a Row that must outlive it.
    const std::vector<Row>& dataSource() const { return dataSource_; }
    const std::vector<Row>& searchResultArray() const { return searchResultArray_; }
    // This and the widget accessors below return an empty pointer until the widget has been
    // created, so check it on a screen whose view may not be loaded.
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<NvSearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<pf::ui::SearchDisplayController>& searchDisplayController() const {
        return searchDisplayController_;
    }
    const std::shared_ptr<pf::ui::Button>& requestMoreMessageButton() const { return requestMoreMessageButton_; }

private:
    NvShareMessageContentViewController();
    // Ownership must already lie with a shared_ptr, which is not yet so while the constructor
    // runs. Work that needs self() therefore belongs after construction.
    std::shared_ptr<NvShareMessageContentViewController> self() {
        return sharedAs<NvShareMessageContentViewController>();
    }
    void requestNextPage();
    void restoreRequestMoreButton();
    bool isResults(const pf::ui::TableView& table) const;
    // Returned by reference, so a table callback can look up one row without copying the list.
    const std::vector<Row>& rowsOf(const pf::ui::TableView& table) const;

    int smsCloudClassID_ = -1;
    bool hasChoosePersons_ = false;
    std::vector<Row> dataSource_;
    std::vector<Row> searchResultArray_;
    std::shared_ptr<pf::ui::TableView> tableView_;
    std::shared_ptr<NvSearchBar> searchBar_;
    std::shared_ptr<pf::ui::SearchDisplayController> searchDisplayController_;
    std::shared_ptr<pf::ui::Button> requestMoreMessageButton_;
};
