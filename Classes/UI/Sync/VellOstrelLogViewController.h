#pragma once
// The sync history of the logged-on account, newest first: time, state and counts of each
// backup or restore, with single deletes and a clear-all while editing. Nobody logged on, or
// no rows, shows the placeholder "无同步记录".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/Sync/VellOstrelBaseViewController.h"
#include "Classes/UI/Sync/VellOstrelLogTableViewCell.h"
#include "Classes/UI/UIBase/Widget/NvMemberEmptyView.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/AlertViewDelegate.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

class VellOstrelLogViewController : public VellOstrelBaseViewController,
                                    public pf::ui::TableViewDataSource,
                                    public pf::ui::TableViewDelegate,
                                    public pf::ui::AlertViewDelegate {
public:
    static constexpr const char* kIconImage = "Record.png";

    // Loads the rows of the engine's current account.
    VellOstrelLogViewController();

    void viewDidLoad() override;

    void editButtonPressed();
    void completeButtonPressed();
    void clearButtonPressed();
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    // The row's texts: the date as "y年M月d日 HH:mm:ss", the state and its colour, the counts.
    static void fillTableCellWithRow(VellOstrelLogTableViewCell& cell, const pf::Dict& row);

    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 60; }
    void tableViewCommitEditingStyleForRowAtIndexPath(pf::ui::TableView& table, pf::ui::TableViewCellEditingStyle style,
                                                      pf::ui::IndexPath path) override;
    std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override;

    const std::vector<pf::Dict>& dataSource() const { return dataSource_; }
    bool isTableViewEditting() const { return isTableViewEditting_; }
    const std::shared_ptr<pf::ui::TableView>& mLogTableView() const { return mLogTableView_; }
    const std::shared_ptr<NvMemberEmptyView>& emptyView() const { return _emptyView; }
    // The items the view is loaded with, before "编辑" and the back button replace them.
    const std::shared_ptr<pf::ui::BarButtonItem>& lg_backSystemBarBtn() const { return lg_backSystemBarBtn_; }
    const std::shared_ptr<pf::ui::BarButtonItem>& lg_editBarBtn() const { return lg_editBarBtn_; }
    // An account name kept for the owner; the rows follow the engine's account.
    const std::optional<std::string>& logUIN() const { return logUIN_; }
    void setLogUIN(std::optional<std::string> uin) { logUIN_ = std::move(uin); }

private:
    std::shared_ptr<VellOstrelLogViewController> self() { return sharedAs<VellOstrelLogViewController>(); }
    void loadRows();
    void setEditButton();

    std::vector<pf::Dict> dataSource_;
    bool isTableViewEditting_ = false;
    std::shared_ptr<pf::ui::TableView> mLogTableView_;
    std::shared_ptr<const pf::gfx::Image> logIcoImage_;
    std::shared_ptr<NvMemberEmptyView> _emptyView;
    std::shared_ptr<pf::ui::BarButtonItem> lg_backSystemBarBtn_, lg_editBarBtn_;
    std::optional<std::string> logUIN_;
};
