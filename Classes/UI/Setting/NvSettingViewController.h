#pragma once
// The settings tab's root: the own messaging card as the list's header and a grouped list of
// rows, each opening a settings page, a web page or the store, or, where the page needs an
// activated messaging account, the registration prompt. The rows are fixed when the screen
// is made (the full edition row only with the jailbreak edition installed); their values and
// badges are read afresh whenever a row is drawn.
//
// Split by section: NvSettingViewController.cpp (life cycle, header, head-image viewer),
// NvSettingViewControllerRows.cpp (cells, row taps, alerts and the addresses they open).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/UI/Contacts/BusinessCardHeaderView.h"
#include "Classes/UI/Register/NvRegisterViewController.h"
#include "Classes/UI/Setting/NvSettingTableViewCell.h"
#include "Classes/UI/Tools/NvToolViewManageController.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIBase/Widget/NvShowHeadImageView.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/AlertViewDelegate.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

class NvSettingViewController : public NvCommonController,
                                public pf::ui::TableViewDataSource,
                                public pf::ui::TableViewDelegate,
                                public pf::ui::AlertViewDelegate,
                                public NvShowHeadImageViewDelegate,
                                public NvRegisterViewControllerDelegate {
public:
    static constexpr int kSettingTab = 3;
    static constexpr int kRegisterAlertTag = 213;
    static constexpr int kUpgradeAlertTag = 149;
    static constexpr int kNewBadgeTag = 1024;
    static constexpr int kUpdateBadgeTag = 1025;
    static constexpr double kBigHeadImageTimeout = 10;
    // Which prompt was shown last.
    enum LastStatus : uint32_t { kNone = 0, kOwnCard = 1, kMessaging = 2, kStatus = 3 };

    NvSettingViewController();
    ~NvSettingViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void updatePushSetting(const pf::Notification&);
    void refreshHeaderView();
    void clickHeadButton();
    void ImageClickMessageNotifly();
    void popRegisterView(const std::string& message);
    void registerFinished() override;
    void OnContactInfoChange(const pf::Notification& notification);
    void getBigHeadImageBack(const pf::Notification& notification);
    void getBigHeadImageTimeout();
    void didShowHeadImageViewFinishCheckBigImage(NvShowHeadImageView&) override;
    static std::shared_ptr<const pf::gfx::Image> getSuitableImage(const std::shared_ptr<const pf::gfx::Image>& image);

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return int(dataSourceDic.size()); }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int section) override { return section == 0 ? 15 : 0; }
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    // The addresses the rows open, built from the settings.
    static std::string rateURL();
    static std::string helpURL();
    static std::string feedbackURL();

    const std::map<std::string, std::vector<std::string>>& dataSource() const { return dataSourceDic; }
    const std::shared_ptr<pf::ui::TableView>& contentTableView() const { return contentTableView_; }
    const std::shared_ptr<BusinessCardHeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<NvShowHeadImageView>& showHeadView() const { return showHeadView_; }
    const std::shared_ptr<NvToolViewManageController>& toolViewManageController() const { return _pToolViewManageController; }
    const std::shared_ptr<pf::Timer>& bigHeadImageTimer() const { return getBigHeadImageTimer_; }
    uint32_t lastStatus() const { return lastStatus_; }

private:
    std::shared_ptr<NvSettingViewController> self() { return sharedAs<NvSettingViewController>(); }
    const std::string& titleAt(pf::ui::IndexPath path) const;
    void fillValue(NvSettingTableViewCell& cell, pf::ui::IndexPath path);
    void push(const std::shared_ptr<pf::ui::ViewController>& screen);
    // Stores the bundle version under the key and removes the cell's "new" badge, when it has one.
    static void clearNewBadge(pf::ui::TableViewCell* cell, const std::string& key);
    bool canUseOwnCard() const;
    std::string ownMobile() const;
    void dropBigHeadImageTimer();

    std::map<std::string, std::vector<std::string>> dataSourceDic;
    std::shared_ptr<pf::ui::TableView> contentTableView_;
    std::shared_ptr<BusinessCardHeaderView> headerView_;
    std::shared_ptr<NvToolViewManageController> _pToolViewManageController;
    uint32_t lastStatus_ = kNone;
    std::shared_ptr<NvShowHeadImageView> showHeadView_;
    std::shared_ptr<pf::Timer> getBigHeadImageTimer_;
    std::shared_ptr<BusinessCardDTO> userInfo;
    // The picture the header was given, null when it shows the default face.
    std::shared_ptr<pf::gfx::Image> headImage_;
};
