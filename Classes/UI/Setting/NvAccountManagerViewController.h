#pragma once
// The account management page: the messaging registration account and the cloud store's
// messenger account, each with its current value read afresh whenever a row is drawn, and
// the screen that manages it. Coming back from either screen shows the values as they are.
#include <memory>
#include <string>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

class NvAccountManagerViewController : public NvCommonController,
                                       public pf::ui::TableViewDataSource,
                                       public pf::ui::TableViewDelegate {
public:
    NvAccountManagerViewController();
    ~NvAccountManagerViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;

    // The values the two rows show now.
    static std::string registeredAccountText();
    static std::string vellAccountText();

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return 2; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int) override { return 12; }
    double tableViewHeightForFooterInSection(pf::ui::TableView&, int) override { return 0; }
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;

    const std::shared_ptr<pf::ui::TableView>& tableView() const { return _tableView; }

private:
    std::shared_ptr<pf::ui::TableView> _tableView;
};
