#pragma once
// "最近添加联系人": the contacts the phone's store created within 30 days either way of now,
// by day of creation, newest day first (days of this year without the year), each day's
// contacts in the reverse of the store's order; a tap opens the contact. Every contacts
// change rebuilds the list at once, also while hidden; the table reloads when it shows again.
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Tools/NvToolBaseController.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"

class VellABExpressRecord;

class NvRecentlyAddedPersonController : public NvToolBaseController,
                                        public pf::ui::TableViewDataSource,
                                        public pf::ui::TableViewDelegate {
public:
    static constexpr int64_t kWindowSeconds = 2591999;  // up to 30 days, exclusive
    static constexpr int kTableTag = 100;
    static constexpr int kNameTag = 51;
    static constexpr const char* kCellIdentifier = "RecentAddedPersonTableCell";

    // Observes the contacts changes, so only this makes the screen.
    static std::shared_ptr<NvRecentlyAddedPersonController> create();
    ~NvRecentlyAddedPersonController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void initTableData();
    void receievedContactsListModifyNotification(const pf::Notification& n);

    const std::vector<std::string>& arrayAddedDate() const { return arrayAddedDate_; }
    const std::vector<std::vector<std::string>>& listTableData() const { return listTableData_; }
    bool bNeedRefreshTable() const { return bNeedRefreshTable_; }
    const std::shared_ptr<pf::ui::TableView>& listTableView() const { return listTableView_; }
    const std::shared_ptr<pf::ui::ImageView>& bgPlennIconView() const { return bgPlennIconView_; }
    const std::shared_ptr<pf::ui::ImageView>& noteImageView() const { return noteImageView_; }
    const std::shared_ptr<pf::ui::ImageView>& noteImageTextView() const { return noteImageTextView_; }

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return int(arrayAddedDate_.size()); }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath p) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath p) override;
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int) override { return 18; }
    std::shared_ptr<pf::ui::View> tableViewViewForHeaderInSection(pf::ui::TableView&, int section) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath p) override;

private:
    NvRecentlyAddedPersonController();
    // The model's contact of a listed id, or none.
    static std::shared_ptr<VellABExpressRecord> recordFor(const std::string& id);

    std::vector<std::string> arrayAddedDate_;
    std::vector<std::vector<std::string>> listTableData_;
    bool bNeedRefreshTable_ = true;
    std::shared_ptr<pf::ui::TableView> listTableView_;
    std::shared_ptr<pf::ui::ImageView> bgPlennIconView_;
    std::shared_ptr<pf::ui::ImageView> noteImageView_;
    std::shared_ptr<pf::ui::ImageView> noteImageTextView_;
};
