#pragma once
// The cloud-management page: the ways the cloud's contacts can be managed besides this
// application, one section each (the third only for an account that is not a mobile
// number); the first opens the cloud store's web page for the logged-on account.
#include <memory>

#include "Classes/UI/Sync/VellOstrelBaseViewController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

class VellOstrelNetworkInformationViewController : public VellOstrelBaseViewController,
                                                   public pf::ui::TableViewDataSource,
                                                   public pf::ui::TableViewDelegate {
public:
    void loadView() override;

    int numberOfSectionsInTableView(pf::ui::TableView&) override;
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return 1; }
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath path) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&,
                                                                          pf::ui::IndexPath path) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;

    const std::shared_ptr<pf::ui::TableView>& tableView() const { return _tableView; }

private:
    bool mobileAccount_ = false;
    std::shared_ptr<pf::ui::TableView> _tableView;
};
