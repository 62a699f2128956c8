#include "Classes/UI/Tools/NvPlugInNewsController.h"

#include "Classes/Common/Extension/DateAdditions.h"
#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Tools/NvPluginManager.h"
#include "Classes/UI/Tools/NvPlugInNewsManageController.h"
#include "Classes/UI/Tools/NvPlugInfoContentView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableViewCell.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

constexpr size_t kPagesShown = 3;

std::shared_ptr<ImageView> picture(const char* name, const Rect& frame, int tag) {
    auto view = std::make_shared<ImageView>(frame);
    view->setImage(ObrImagePool::defaultPool().IconImageForNameCache(name, true));
    view->setTag(tag);
    return view;
}

std::shared_ptr<Label> rowLabel(const Rect& frame, int tag, double size, bool bold, Color colour) {
    auto label = std::make_shared<Label>(frame);
    label->setTag(tag);
    label->setFont(bold ? Font::boldSystemFontOfSize(size) : Font::systemFontOfSize(size));
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clearColor());
    return label;
}

template <class T>
std::shared_ptr<T> part(const TableViewCell& cell, int tag) {
    return std::dynamic_pointer_cast<T>(cell.contentView()->viewWithTag(tag));
}

}  // namespace

NvPlugInNewsController::NvPlugInNewsController() {
    setHidesBottomBarWhenPushed(true);
    setTitle("生活订阅");
}

NvPlugInNewsController::~NvPlugInNewsController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

void NvPlugInNewsController::loadView() {
    NvCommonController::loadView();
    auto self = sharedAs<NvPlugInNewsController>();
    pf::NotificationCenter::defaultCenter().addObserver(self, &NvPlugInNewsController::newMessage,
                                                        "kPluginView_newMessage");
    setTitleBarButtonItem(false, "订阅设置", pf::Action(self, &NvPlugInNewsController::showSettings));
    view()->addSubview(picture("ChatView/wl_bg.png", {0, 0, 320, 480}, 0));
    tableView_ = std::make_shared<TableView>(Rect{0, 0, 320, 368}, TableViewStyle::Plain);
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

void NvPlugInNewsController::filterList() {
    plugins_.clear();
    for (const auto& node : NvPluginManager::GetInstance().getPluginList())
        if (node->pluginLocalStatus()) plugins_.push_back(node);
}

void NvPlugInNewsController::loadPlugInNewsInfo() {
    NvPluginManager::GetInstance().setDelegate(sharedAs<NvPlugInNewsController>());
    filterList();
    if (plugins_.empty()) {
        if (!view()->viewWithTag(kEmptyHeadTag))
            view()->addSubview(picture("CommonlyUsedPhone/mevor_head.png", {96, 63, 120, 111}, kEmptyHeadTag));
        if (!view()->viewWithTag(kEmptyTipTag))
            view()->addSubview(picture("Zl_Tool/subscripion_tip_icon.png", {50, 200, 220, 40}, kEmptyTipTag));
    } else {
        for (int tag : {kEmptyHeadTag, kEmptyTipTag})
            if (auto v = view()->viewWithTag(tag)) v->removeFromSuperview();
    }
}

void NvPlugInNewsController::viewWillAppear(bool animated) {
    NvCommonController::viewWillAppear(animated);
    loadPlugInNewsInfo();
    setBackBarButtonItem();
    tableView_->reloadData();
}

void NvPlugInNewsController::viewDidAppear(bool animated) {
    NvCommonController::viewDidAppear(animated);
    NvPluginManager::GetInstance().setDelegate(sharedAs<NvPlugInNewsController>());
}

void NvPlugInNewsController::viewWillDisappear(bool animated) {
    NvCommonController::viewWillDisappear(animated);
    NvPluginManager::GetInstance().setDelegate({});
}

void NvPlugInNewsController::pluginManagerNewlist(NvPluginManager&, const std::vector<std::shared_ptr<NvPluginNode>>&) {
    filterList();
    if (tableView_) tableView_->reloadData();
}

void NvPlugInNewsController::newMessage(const pf::Notification&) {
    if (tableView_) tableView_->reloadData();
}

void NvPlugInNewsController::showSettings() {
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(std::make_shared<NvPlugInNewsManageController>(), true);
}

std::shared_ptr<TableViewCell> NvPlugInNewsController::tableViewCellForRowAtIndexPath(TableView& table, IndexPath p) {
    // The table may ask for a row of a list that has just shrunk: it gets a blank row.
    if (p.row < 0 || size_t(p.row) >= plugins_.size())
        return std::make_shared<TableViewCell>(TableViewCellStyle::Default, "");
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
        auto content = cell->contentView();
        content->addSubview(std::make_shared<ImageView>(Rect{10, 8, 47, 47}));
        content->subviews().back()->setTag(kHeadTag);
        content->addSubview(rowLabel({67, 10, 170, 22}, kNameTag, 17, true, Color::blackColor()));
        content->addSubview(rowLabel({67, 34, 243, 20}, kBriefTag, 14, false, Color::colorWithRGB255(121, 132, 141)));
        auto date = rowLabel({210, 10, 100, 18}, kDateTag, 12, false, Color::colorWithRGB255(121, 132, 141));
        date->setTextAlignment(pf::gfx::TextAlignment::Right);
        content->addSubview(date);
        content->addSubview(picture("Zl_Tool/Zl_TIP.png", {45, 4, 20, 22}, kUnreadTag));
    }
    const auto& node = plugins_[size_t(p.row)];
    if (auto head = part<ImageView>(*cell, kHeadTag)) head->setImage(node->pluginHeadImage());
    part<Label>(*cell, kNameTag)->setText(node->pluginName());
    part<ImageView>(*cell, kUnreadTag)->setHidden(node->getUnReadMsgCount() == 0);
    const auto last = node->getLastMessage();
    part<Label>(*cell, kBriefTag)->setText(last ? last->msgBrief().value_or("") : "");
    part<Label>(*cell, kDateTag)->setText(last ? DateAdditions::getDisplayDateTimeStr(last->msgTime()) : "");
    return cell;
}

void NvPlugInNewsController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath p) {
    table.deselectRowAtIndexPathAnimated(p, true);
    if (size_t(p.row) >= plugins_.size()) return;
    const auto node = plugins_[size_t(p.row)];
    auto page = std::make_shared<NvPlugInfoContentView>();
    std::vector<std::string> paths;
    for (auto m = node->getLastMessage(); m && paths.size() < kPagesShown; m = node->getPreMessage(m))
        if (!m->msgContent().empty()) paths.push_back(m->msgContent());
    page->setPlugInUrlArray(paths);
    if (const auto folder = NvFileManager::pluginPath()) page->setPluginFolder(*folder + "/" + node->pluginId());
    page->setTitle(node->pluginName());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(page, true);
    node->setMessageHasRead();
}
