#pragma once
// The sync settings screen: the account in a header (tap: set up, or switch after a
// confirmation), the history row and, where reminders work, the reminder row with its
// period, and a logout button while an account is logged on. Every reload asks the engine,
// the account session, the history and the reminders again. The bar's button opens the FAQ.
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Sync/VellOstrelBaseViewController.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

class VellOstrelSettingViewController : public VellOstrelBaseViewController,
                                        public pf::ui::TableViewDataSource,
                                        public pf::ui::TableViewDelegate,
                                        public pf::ui::ActionSheetDelegate {
public:
    static constexpr int kLogoutSheetTag = 111;
    static constexpr int kSwitchSheetTag = 112;

    VellOstrelSettingViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    void setupAccountButtonPressed();
    void logoutButtonPressed();
    // The questions for the account as it stands: 2 nobody, 1 a messenger, 0 a mobile account.
    void faqButtonPressed();
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int) override { return 103; }
    double tableViewHeightForFooterInSection(pf::ui::TableView&, int) override;
    std::shared_ptr<pf::ui::View> tableViewViewForHeaderInSection(pf::ui::TableView&, int) override;
    std::shared_ptr<pf::ui::View> tableViewViewForFooterInSection(pf::ui::TableView&, int) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;

    // The header's lines as they stand now.
    static std::vector<std::string> accountLines();

    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }
    const std::vector<std::string>& cellTitles() const { return cellTitles_; }

private:
    std::shared_ptr<VellOstrelSettingViewController> self() { return sharedAs<VellOstrelSettingViewController>(); }
    void push(const std::shared_ptr<pf::ui::ViewController>& screen);

    std::vector<std::string> cellTitles_;
    std::shared_ptr<pf::ui::TableView> tableView_;
};
