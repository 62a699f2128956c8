#include "Classes/UI/Tools/NvToolViewManageDetailController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Tools/NvPluginManager.h"
#include "Classes/Kernel/Tools/NvToolInstalledManager.h"
#include "Classes/UI/Dialup/NvIPdailSetViewControl.h"
#include "Classes/UI/Tools/NvToolFootView.h"
#include "Classes/UI/Tools/NvToolHeadView.h"
#include "Classes/UI/Tools/NvToolManageInfo.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableViewCell.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;
using M = NvToolInstalledManager;

namespace {

constexpr const char* kHelpCellIdentifier = "helpcell";

void storeFlag(const std::string& key, const char* value) {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(key, value);
    defaults.synchronize();
}

}  // namespace

NvToolViewManageDetailController::NvToolViewManageDetailController() { setHidesBottomBarWhenPushed(true); }

NvToolViewManageDetailController::~NvToolViewManageDetailController() {
    if (footView_) footView_->setDelegate({});
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

bool NvToolViewManageDetailController::isToolInstalled() const {
    return NvToolInstalledManager::sharedInstance().isInstalled(toolName_);
}

bool NvToolViewManageDetailController::isPlugInfo() const { return toolName_ == M::kPlugInfo; }

void NvToolViewManageDetailController::loadView() {
    NvCommonController::loadView();
    auto background = std::make_shared<ImageView>(Rect{0, 0, 320, 480});
    background->setImage(ObrImagePool::defaultPool().IconImageForNameCache("ChatView/wl_bg.png", true));
    view()->addSubview(background);
    auto self = sharedAs<NvToolViewManageDetailController>();
    headView_ = NvToolHeadView::create();
    footView_ = NvToolFootView::create();
    footView_->setDelegate(self);
    tableView_ = std::make_shared<TableView>(Rect{0, 0, 320, 420}, TableViewStyle::Grouped);
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setTableHeaderView(headView_);
    tableView_->setTableFooterView(footView_);
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

void NvToolViewManageDetailController::viewWillAppear(bool animated) {
    NvCommonController::viewWillAppear(animated);
    setBackBarButtonItem();
    showLargeIcon();
    footView_->placeButtonsAtRest();
    refreshViewData();
    checkRefreshPluginList();
    tableView_->reloadData();
}

void NvToolViewManageDetailController::viewWillDisappear(bool animated) {
    NvCommonController::viewWillDisappear(animated);
    auto& manager = NvPluginManager::GetInstance();
    if (isPlugInfo() && manager.delegate().get() == static_cast<NvPluginManagerDelegate*>(this))
        manager.setDelegate({});
    stopPullPlugInProcess();
}

void NvToolViewManageDetailController::showLargeIcon() {
    const NvToolManageInfo* tool = NvToolManageInfo::infoForKey(toolName_);
    headView_->pHeadImgView()->setImage(tool ? ObrImagePool::defaultPool().IconImageForNameCache(tool->bigIcon, true)
                                             : nullptr);
}

void NvToolViewManageDetailController::refreshViewData() {
    const NvToolManageInfo* tool = NvToolManageInfo::infoForKey(toolName_);
    setTitle(tool ? tool->title : std::string());
    headView_->pToolTipsLabel()->setText(tool ? tool->tips : std::string());
    const bool installed = isToolInstalled();
    auto& state = *headView_->pInstalStauteLabel();
    state.setText(installed ? "已安装" : "未安装");
    state.setTextColor(installed ? Color::colorWithRGB255(19, 138, 0) : Color::colorWithRGB255(83, 83, 83));
    footView_->pUnInstallBtn()->setHidden(!installed);
    footView_->pInstallBtn()->setHidden(installed);
}

// ---- install, removal, start ----

void NvToolViewManageDetailController::showProcess(const char* label, double seconds,
                                                   void (NvToolViewManageDetailController::*done)()) {
    auto& progress = SMSCircularProgressView::sharedInstance();
    progress.setLabelString(label);
    progress.setTimerTargetShowSelectorTrigerTimeShowViewAnimate(
        pf::Action(sharedAs<NvToolViewManageDetailController>(), done), seconds, true);
}

void NvToolViewManageDetailController::installBtnClickNotify() { goToInstallTool(); }

void NvToolViewManageDetailController::goToInstallTool() {
    if (toolName_.empty()) return;
    storeFlag(toolName_, M::kInstallValue);
    showProcess(kInstalling, kProcessSeconds, &NvToolViewManageDetailController::onProcessViewStop);
    showLargeIcon();
}

void NvToolViewManageDetailController::uninstallBtnClickNotify() {
    if (!isPlugInfo()) {
        goToUnInstallTool();
        return;
    }
    auto alert = std::make_shared<AlertView>("生活订阅", "卸载后，自动关闭订阅消息以及清除订阅内容",
                                             sharedAs<NvToolViewManageDetailController>(), "取消",
                                             std::vector<std::string>{"好的"});
    alert->setTag(kTagRemoveSubscription);
    alert->show();
}

void NvToolViewManageDetailController::goToUnInstallTool() {
    if (toolName_.empty()) return;
    storeFlag(toolName_, M::kUninstallValue);
    showProcess(kUninstalling, kProcessSeconds, &NvToolViewManageDetailController::onProcessViewStop);
    if (toolName_ == M::kIPDial) std::make_shared<NvIPdailSetViewControl>()->setIsUseAutoIpDail(false);
    showLargeIcon();
}

void NvToolViewManageDetailController::onProcessViewStop() {
    auto& progress = SMSCircularProgressView::sharedInstance();
    if (progress.isStarted() && progress.labelString() == std::optional<std::string>(kUninstalling)) {
        progress.dismissViewAnimate(true);
        footView_->startToUninstall();
        pluginCells_.clear();
    } else if (progress.isStarted() && progress.labelString() == std::optional<std::string>(kInstalling)) {
        progress.dismissViewAnimate(true);
        footView_->startToInstall();
    }
    refreshViewData();
    tableView_->reloadData();
}

void NvToolViewManageDetailController::startNowBtnClickNotify() { goToUseTool(); }

void NvToolViewManageDetailController::goToUseTool() {
    const NvToolManageInfo* tool = NvToolManageInfo::infoForKey(toolName_);
    if (!tool) return;
    auto app = NvApplicationDelegate::current();
    auto tab = app ? app->tab() : nullptr;
    if (!tab) return;
    // Popping may release this page; keep it and the title until the tool is open.
    auto self = sharedAs<NvToolViewManageDetailController>();
    const std::string title = tool->title;
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(false);
    tab->setActiveTab(NvToolViewController::kToolsTab);
    if (toolName_ == M::kMergeDuplicatedContacts) storeFlag(NvToolViewController::kMerge, "NO");
    if (toolName_ == M::kDesktopContacts) storeFlag(NvToolViewController::kDesktop, "NO");
    // The tools tab knows its tools by these titles.
    if (auto tools = tab->toolController()) tools->performToolAction(title);
}

// ---- table ----

int NvToolViewManageDetailController::numberOfSectionsInTableView(TableView&) {
    return isPlugInfo() && !pluginCells_.empty() ? 2 : 1;
}

int NvToolViewManageDetailController::tableViewNumberOfRowsInSection(TableView&, int section) {
    return section == 0 ? 1 : int(pluginCells_.size());
}

std::shared_ptr<TableViewCell> NvToolViewManageDetailController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                               IndexPath p) {
    if (p.section == 1 && size_t(p.row) < pluginCells_.size()) return pluginCells_[size_t(p.row)];
    auto cell = table.dequeueReusableCellWithIdentifier(kHelpCellIdentifier);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kHelpCellIdentifier);
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        cell->setBackgroundColor(Color::whiteColor());
        auto label = std::make_shared<Label>(Rect{12, 13, 200, 18});
        label->setFont(Font::boldSystemFontOfSize(18));
        label->setBackgroundColor(Color::clearColor());
        label->setHighlightedTextColor(Color::whiteColor());
        label->setText("帮助");
        cell->contentView()->addSubview(label);
    }
    return cell;
}

void NvToolViewManageDetailController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath p) {
    table.deselectRowAtIndexPathAnimated(p, true);
    if (p.section != 0) return;
    refreshViewData();
    auto help = std::make_shared<WebModelController>(NvToolManageInfo::helpPageURL(toolName_), "帮助");
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(help, true);
}
