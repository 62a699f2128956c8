#pragma once
// "Sodal好友": the social-network friends of the verified messenger account whose numbers are in
// no contact, as recommended by the messaging server, each saved as a new contact or into an
// existing one with its portrait. The request waits 25 s for the answer; results 2 and 3 lead to
// the messenger-number verification (3 after logging the expired account out).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/Contacts/NvImportSodalTableViewCell.h"
#include "Classes/UI/Sync/NvVellAccountSettingViewControllerDelegate.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManagerCallback.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertViewDelegate.h"
#include "Platform/UI/ImageView.h"

class BusinessCardDTO;
class NvMemberEmptyView;

class NvImportSodalContactsViewController : public NvCommonController,
                                            public pf::ui::TableViewDataSource,
                                            public pf::ui::TableViewDelegate,
                                            public NvImportSodalTableViewCellDelegate,
                                            public pf::ui::ActionSheetDelegate,
                                            public pf::ui::AlertViewDelegate,
                                            public NvVellAccountSettingViewControllerDelegate,
                                            public UIOSCallManagerCallback {
public:
    static constexpr double kTimeout = 25;
    static constexpr int kAlertRetry = 3;
    static constexpr int kAlertExpired = 4;
    static constexpr int kWallTag = 2;

    struct Row {
        std::string n;
        std::shared_ptr<BusinessCardDTO> dto;
        std::shared_ptr<pf::gfx::Image> hi;
    };

    NvImportSodalContactsViewController();
    ~NvImportSodalContactsViewController() override;

    void viewDidLoad() override;

    void processGetRecommendFriend(const pf::Notification& n);
    void processGetRecommendFriendHead(const pf::Notification& n);
    void getRecommendFriendTimeout();
    void initDataSource(const pf::Value& cards);
    void stopSearch();
    void refreshEmptyTips();

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return 1; }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return int(_dataSource.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath p) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 48; }
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath p) override;

    void saveButtonClicked(pf::ui::IndexPath index) override;
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void contactControllerDidSelectRecord(NvContactSelectController& picker, const Record& record) override;
    void addressBookControllerDidCompleteWithPerson(pf::ui::NewPersonViewController& editor,
                                                    const std::shared_ptr<pf::ab::Person>& person) override;
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    bool loginVellSuccess() override;
    bool loginVellFailed() override { return true; }

    const std::vector<Row>& dataSource() const { return _dataSource; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return _tableView; }
    const std::shared_ptr<pf::Timer>& timeoutTimer() const { return _timeoutTimer; }
    const std::shared_ptr<NvMemberEmptyView>& emptyView() const { return _emptyView; }
    const std::shared_ptr<pf::ui::ImageView>& wallIconView() const { return wallIconView_; }
    const std::optional<pf::ui::IndexPath>& selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::optional<pf::ui::IndexPath> p) { selectedIndex_ = p; }

private:
    void observe();
    // Posts the request with the overlay and the time-out.
    void ask();
    void showVerification();
    // The portrait saved with the row's card: the small one when the card has a portrait address.
    std::shared_ptr<pf::gfx::Image> headToSave(const Row& row) const;

    std::vector<Row> _dataSource;
    std::shared_ptr<pf::ui::TableView> _tableView;
    std::shared_ptr<pf::Timer> _timeoutTimer;
    std::shared_ptr<NvMemberEmptyView> _emptyView;
    std::shared_ptr<pf::ui::ImageView> wallIconView_;
    std::optional<pf::ui::IndexPath> selectedIndex_;
    bool observing_ = false;
};
