#pragma once
// "工具管理": the managed tools in an installed and a not-installed section (one section when
// either is empty), rebuilt from the installed flags each time the screen is about to show.
// Choosing a tool pushes its install page, made once and reused.
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/TableView.h"

class NvToolViewManageDetailController;

class NvToolViewManageController : public NvCommonController,
                                   public pf::ui::TableViewDataSource,
                                   public pf::ui::TableViewDelegate {
public:
    static constexpr const char* kInstalledTitle = "已安装";
    static constexpr const char* kNotInstalledTitle = "未安装";

    NvToolViewManageController();
    ~NvToolViewManageController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void refreshInstall_UninstallTools();

    const std::vector<std::string>& installedTools() const { return installed_; }
    const std::vector<std::string>& uninstalledTools() const { return uninstalled_; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<NvToolViewManageDetailController>& detailController() const { return detail_; }
    // The section's header text.
    std::string titleOfSection(int section) const;

    int numberOfSectionsInTableView(pf::ui::TableView&) override;
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath p) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::View> tableViewViewForHeaderInSection(pf::ui::TableView&, int section) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath p) override;

private:
    // The keys a section lists.
    const std::vector<std::string>& keysOfSection(int section) const;

    std::vector<std::string> installed_;
    std::vector<std::string> uninstalled_;
    std::shared_ptr<pf::ui::TableView> tableView_;
    std::shared_ptr<NvToolViewManageDetailController> detail_;
};
