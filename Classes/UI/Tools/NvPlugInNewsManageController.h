#pragma once
// "订阅设置": every plug-in of the manager's list, in its order, with its own on/off switch
// (tag = row). A switch asks the manager to switch that plug-in; a tag out of range is
// ignored; with no plug-in at all the screen says so. The screen is the manager's delegate from its loading (new lists change nothing
// here) until the screen below takes the role back or this one is gone.
#include <memory>
#include <vector>

#include "Classes/Kernel/Tools/NvPluginManagerDelegate.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/TableView.h"

class NvPluginNode;

class NvPlugInNewsManageController : public NvCommonController,
                                     public NvPluginManagerDelegate,
                                     public pf::ui::TableViewDataSource,
                                     public pf::ui::TableViewDelegate {
public:
    static constexpr const char* kFooterText = "开启你想要的插件，我们会推送你想要的内容";
    static constexpr const char* kEmptyText = "暂时没有可订阅的插件，请稍后再来看看";

    NvPlugInNewsManageController();
    ~NvPlugInNewsManageController() override;

    void loadView() override;
    void pluginManagerNewlist(NvPluginManager&, const std::vector<std::shared_ptr<NvPluginNode>>&) override {}
    void pluginStatusChange(const pf::Value& sender);

    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return plugins_.empty() ? 0 : 1; }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return int(plugins_.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath p) override;
    double tableViewHeightForFooterInSection(pf::ui::TableView&, int) override { return 40; }
    std::shared_ptr<pf::ui::View> tableViewViewForFooterInSection(pf::ui::TableView&, int) override;

private:
    std::vector<std::shared_ptr<NvPluginNode>> plugins_;
    std::shared_ptr<pf::ui::TableView> tableView_;
};
