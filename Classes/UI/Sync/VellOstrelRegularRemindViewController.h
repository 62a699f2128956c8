#pragma once
// The backup reminder screen: the on/off switch and, while reminders are on, the three
// periods with the chosen one ticked.
#include <memory>

#include "Classes/UI/Sync/VellOstrelBaseViewController.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

class VellOstrelRegularRemindViewController : public VellOstrelBaseViewController,
                                              public pf::ui::TableViewDataSource,
                                              public pf::ui::TableViewDelegate {
public:
    static constexpr int kSwitchTag = 101;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    void resetTableViewInformation();
    void action();

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return _numOfSection; }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;

    const std::shared_ptr<pf::ui::TableView>& tableView() const { return _tableView; }
    const std::shared_ptr<pf::ui::Switch>& localRemindSwitch() const { return localRemindSwitch_; }

private:
    std::shared_ptr<VellOstrelRegularRemindViewController> self() {
        return sharedAs<VellOstrelRegularRemindViewController>();
    }

    std::shared_ptr<pf::ui::TableView> _tableView;
    int _numOfSection = 1;
    int _switchSectionId = 0;
    int _localRemindTypeSectionId = -1;
    std::shared_ptr<pf::ui::Switch> localRemindSwitch_;
};
