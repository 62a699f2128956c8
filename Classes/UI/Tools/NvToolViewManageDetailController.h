#pragma once
// A tool's install page: large icon, installed state and pitch, a help row, and buttons to
// start, install or remove the tool (install and removal only write the tool's flag, under a
// 0.5 s overlay). For the subscription tool it also lists the plug-ins with a switch each
// and, while messaging is usable and the list is empty, pulls the list (retry alert after
// 5.0 s without an answer).
//
// Files: NvToolViewManageDetailController.cpp (page, install, removal, start),
// NvToolViewManageDetailControllerPlugins.cpp (plug-in rows and the pull).
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Tools/NvPluginManagerDelegate.h"
#include "Classes/UI/Tools/NvToolFootViewDelegate.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/AlertViewDelegate.h"
#include "Platform/UI/TableView.h"

class NvPluginNode;
class NvToolFootView;
class NvToolHeadView;

class NvToolViewManageDetailController : public NvCommonController,
                                         public NvToolFootViewDelegate,
                                         public NvPluginManagerDelegate,
                                         public pf::ui::TableViewDataSource,
                                         public pf::ui::TableViewDelegate,
                                         public pf::ui::AlertViewDelegate {
public:
    static constexpr double kProcessSeconds = 0.5;
    static constexpr double kPullSeconds = 5.0;
    static constexpr int kPluginTagBase = 1000;
    static constexpr int kTagRemoveSubscription = 229;
    static constexpr int kTagPullFailed = 224;
    static constexpr const char* kInstalling = "安装中...";
    static constexpr const char* kUninstalling = "卸载中...";
    static constexpr const char* kPulling = "拉取插件中...";

    NvToolViewManageDetailController();
    ~NvToolViewManageDetailController() override;

    const std::string& toolName() const { return toolName_; }
    void setToolName(std::string name) { toolName_ = std::move(name); }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void refreshViewData();

    void startNowBtnClickNotify() override;
    void installBtnClickNotify() override;
    void uninstallBtnClickNotify() override;
    void goToInstallTool();
    void goToUnInstallTool();
    void goToUseTool();
    void onProcessViewStop();

    // Plug-in rows.
    void initPlugInfoArray();
    void checkRefreshPluginList();
    void pluginStatusChange(const pf::Value& sender);
    void pluginManagerNewlist(NvPluginManager&, const std::vector<std::shared_ptr<NvPluginNode>>&) override;
    void onPullPlugInProcessOutTime();
    // Dismisses the overlay only while it is the pull's.
    void stopPullPlugInProcess();

    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    int numberOfSectionsInTableView(pf::ui::TableView&) override;
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath p) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath p) override;

    const std::shared_ptr<NvToolHeadView>& headView() const { return headView_; }
    const std::shared_ptr<NvToolFootView>& footView() const { return footView_; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }
    const std::vector<std::shared_ptr<NvPluginNode>>& plugins() const { return plugins_; }

private:
    bool isToolInstalled() const;
    bool isPlugInfo() const;
    void showLargeIcon();
    void showProcess(const char* label, double seconds, void (NvToolViewManageDetailController::*done)());
    void pullPluginList();

    std::string toolName_;
    std::shared_ptr<NvToolHeadView> headView_;
    std::shared_ptr<NvToolFootView> footView_;
    std::shared_ptr<pf::ui::TableView> tableView_;
    std::vector<std::shared_ptr<NvPluginNode>> plugins_;
    std::vector<std::shared_ptr<pf::ui::TableViewCell>> pluginCells_;
};
