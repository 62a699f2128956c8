#pragma once
// "生活订阅": the switched-on plug-ins like conversations (head image, name, brief and date of
// the newest message, unread mark). A row opens the plug-in's newest pages (up to three,
// newest first) and marks its messages read; "订阅设置" pushes the settings list. With nothing
// switched on, two pictures say so (set each time the screen shows).
#include <memory>
#include <vector>

#include "Classes/Kernel/Tools/NvPluginManagerDelegate.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"

namespace pf {
struct Notification;
}
class NvPluginNode;

class NvPlugInNewsController : public NvCommonController,
                               public NvPluginManagerDelegate,
                               public pf::ui::TableViewDataSource,
                               public pf::ui::TableViewDelegate {
public:
    static constexpr int kEmptyHeadTag = 256;
    static constexpr int kEmptyTipTag = 257;
    static constexpr const char* kCellIdentifier = "PlugInNewsIdentifier";
    // Tags of the row's parts.
    static constexpr int kHeadTag = 11, kNameTag = 12, kBriefTag = 13, kDateTag = 14, kUnreadTag = 15;

    NvPlugInNewsController();
    ~NvPlugInNewsController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void pluginManagerNewlist(NvPluginManager&, const std::vector<std::shared_ptr<NvPluginNode>>&) override;
    void loadPlugInNewsInfo();
    void showSettings();

    const std::vector<std::shared_ptr<NvPluginNode>>& plugins() const { return plugins_; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return int(plugins_.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath p) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 63; }
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath p) override;

private:
    void filterList();
    void newMessage(const pf::Notification&);

    std::vector<std::shared_ptr<NvPluginNode>> plugins_;
    std::shared_ptr<pf::ui::TableView> tableView_;
};
