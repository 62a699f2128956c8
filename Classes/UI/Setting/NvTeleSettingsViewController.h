#pragma once
// The basic settings page: whether a call from the application goes through the phone's
// confirmation (so the application comes back after it; settings-word bit 16, stored
// inverted) and whether contact lists show head images (bit 32). Each switch writes only its
// own bit; the dialler and the lists read them when they act.
#include <memory>

#include "Classes/UI/Contacts/BusinessCardTableViewCell.h"
#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

class NvTeleSettingsViewController : public NvCommonController,
                                     public pf::ui::TableViewDataSource,
                                     public pf::ui::TableViewDelegate {
public:
    static constexpr int kSwitchDialDirect = 16;
    static constexpr int kSwitchHeadImage = 32;

    NvTeleSettingsViewController();
    ~NvTeleSettingsViewController() override;

    void viewDidLoad() override;

    void dailSwitchValueChange(const pf::Value& sender);
    void headSwitchValueChange(const pf::Value& sender);

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return 2; }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    double tableViewHeightForFooterInSection(pf::ui::TableView&, int) override { return 40; }
    std::shared_ptr<pf::ui::View> tableViewViewForFooterInSection(pf::ui::TableView&, int section) override;

    const std::shared_ptr<NvTableViewCustomCell>& dailMethodSwitchCell() const { return _dailMethodSwitchCell; }
    const std::shared_ptr<BusinessCardTableViewCell>& headImageSwitchCell() const { return _headImageSwitchCell; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }

private:
    std::shared_ptr<NvTableViewCustomCell> _dailMethodSwitchCell;
    std::shared_ptr<BusinessCardTableViewCell> _headImageSwitchCell;
    std::shared_ptr<pf::ui::TableView> tableView_;
};
