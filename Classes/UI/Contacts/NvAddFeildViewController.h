#pragma once
// The modal screen "添加字段": the card field types of which the card may hold more values;
// choosing one tells the owner to add an empty row of that type and closes the screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/UI/Contacts/NvAddFeildViewControllerDelegate.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/TableView.h"

class NvAddFeildViewController : public NvCommonController,
                                 public pf::ui::TableViewDataSource,
                                 public pf::ui::TableViewDelegate {
public:
    NvAddFeildViewController();

    const std::vector<int32_t>& dataSource() const { return dataSource_; }
    std::shared_ptr<NvAddFeildViewControllerDelegate> customDelegate() const { return customDelegate_.lock(); }
    void setCustomDelegate(std::weak_ptr<NvAddFeildViewControllerDelegate> d) { customDelegate_ = std::move(d); }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }

    void loadView() override;
    void viewDidLoad() override;
    void cancelDidClick();

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return int(dataSource_.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath p) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath p) override;

private:
    std::vector<int32_t> dataSource_;
    std::weak_ptr<NvAddFeildViewControllerDelegate> customDelegate_;
    std::shared_ptr<pf::ui::TableView> tableView_;
};
