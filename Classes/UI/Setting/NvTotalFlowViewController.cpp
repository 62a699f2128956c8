#include "Classes/UI/Setting/NvTotalFlowViewController.h"

#include <cstdio>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/Setting/NvTotalFlowViewCell.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

enum { kWifiRead, kWwanRead, kWifiWrite, kWwanWrite };
constexpr int kConfirmButton = 1;

std::shared_ptr<pf::gfx::Image> picture(const std::string& name) {
    return ObrImagePool::defaultPool().IconImageForNameCache(name, true);
}

}  // namespace

NvTotalFlowViewController::NvTotalFlowViewController() : titleArray_{"2G/3G流量", "Wi-Fi流量"} {
    readCounters();
    setHidesBottomBarWhenPushed(true);
}

std::string NvTotalFlowViewController::flowText(int64_t bytes) {
    const double kilobytes = double(bytes) / 1024;
    const double megabytes = kilobytes / 1024;
    char text[64];
    if (megabytes >= 1 && megabytes < 1024) std::snprintf(text, sizeof text, "%6.1fM", megabytes);
    else if (megabytes >= 1024) std::snprintf(text, sizeof text, "%6.1fG", kilobytes / 1048576);
    else std::snprintf(text, sizeof text, "%6.1fk", kilobytes);
    return text;
}

int64_t NvTotalFlowViewController::mobileBytes(const Traffic& t) { return t[kWwanRead] + t[kWwanWrite]; }

int64_t NvTotalFlowViewController::wifiBytes(const Traffic& t) { return t[kWifiRead] + t[kWifiWrite]; }

void NvTotalFlowViewController::readCounters() { ZrReportManager::GetInstance().getReadWriteTodayTotal(_c_today, _c_total); }

void NvTotalFlowViewController::loadView() {
    NvCommonController::loadView();
    setTitle("流量统计");
    auto background = std::make_shared<ImageView>(Screen::mainScreen().bounds());
    background->setImage(picture("ChatView/wl_bg.png"));
    view()->addSubview(background);

    _tableView = std::make_shared<TableView>(Rect{0, 0, viewSize().width, viewSize().height}, TableViewStyle::Grouped);
    _tableView->setBackgroundColor(Color::clearColor());
    _tableView->setSeparatorColor(Color::colorWithRGB255(164, 169, 173));
    _tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = sharedAs<NvTotalFlowViewController>();
    _tableView->setDataSource(self);
    _tableView->setDelegate(self);

    auto footer = std::make_shared<View>(Rect{0, 0, 320, 70});
    footer->setBackgroundColor(Color::clearColor());
    resetButton_ = std::make_shared<Button>(Rect{12, 10, 296, 44});
    resetButton_->setBackgroundColor(Color::whiteColor());
    resetButton_->layer().setBorderWidth(1.2);
    resetButton_->layer().setBorderColor(Color::colorWithRGB255(164, 169, 173));
    resetButton_->layer().setCornerRadius(10);
    resetButton_->layer().setMasksToBounds(true);
    resetButton_->setTitleForState("重置流量统计", ControlState::Normal);
    resetButton_->setTitleColorForState(Color::blackColor(), ControlState::Normal);
    resetButton_->setTitleShadowColorForState(Color::whiteColor(), ControlState::Normal);
    resetButton_->setTitleShadowOffset({0, 0.5});
    resetButton_->titleLabel()->setFont(Font::boldSystemFontOfSize(17));
    resetButton_->setBackgroundImageForState(
        picture("NvPersonViewController/ActionButton_press.png")->stretchableImageWithLeftCapWidthTopCapHeight(20, 5),
        ControlState::Highlighted);
    resetButton_->addTargetActionForControlEvents(pf::Action(self, &NvTotalFlowViewController::reSetButton),
                                                  ControlEvent::TouchUpInside);
    footer->addSubview(resetButton_);
    _tableView->setTableFooterView(footer);
    view()->addSubview(_tableView);
}

void NvTotalFlowViewController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    setBackBarButtonItem();
}

void NvTotalFlowViewController::reSetButton() {
    auto alert = std::make_shared<AlertView>("提示", "此操作将会清除你的统计数据，确定这样做吗？",
                                             sharedAs<NvTotalFlowViewController>(), "取消",
                                             std::vector<std::string>{"确定"});
    alert->show();
}

void NvTotalFlowViewController::alertViewClickedButtonAtIndex(AlertView&, int index) {
    if (index != kConfirmButton) return;
    ZrReportManager::GetInstance().clearSocketLen();
    readCounters();
    if (_tableView) _tableView->reloadData();
}

std::shared_ptr<TableViewCell> NvTotalFlowViewController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                        IndexPath path) {
    auto cell = std::dynamic_pointer_cast<NvTotalFlowViewCell>(table.dequeueReusableCellWithIdentifier("totalFlow"));
    if (!cell) cell = NvTotalFlowViewCell::initWithStyle(TableViewCellStyle::Value2, "totalFlow");
    const Traffic& counters = path.section == 0 ? _c_today : _c_total;
    const bool mobile = path.row == 0;
    cell->setCellTypeWithHeight(mobile ? 0 : 2, 44);
    cell->setTitle(titleArray_.at(size_t(path.row)));
    cell->setTotalFlow(flowText(mobile ? mobileBytes(counters) : wifiBytes(counters)));
    cell->setImageView(picture(mobile ? "Zl_Tool/Zl_Total_Flow_2G3G.png" : "Zl_Tool/Zl_Total_flow_wifi.png"));
    if (mobile) cell->setSetSeparatorImageView(picture("Zl_Tool/Zl_Virtual_Line.png"));
    else cell->setSetSeparatorImageView(path.section == 1 ? picture("DailLog/calllog_table_line.png") : nullptr);
    return cell;
}

std::shared_ptr<View> NvTotalFlowViewController::tableViewViewForHeaderInSection(TableView&, int section) {
    auto header = std::make_shared<View>(Rect{0, 0, 320, 46});
    header->setBackgroundColor(Color::clearColor());
    auto label = std::make_shared<Label>(Rect{16, section == 0 ? 20.0 : 10.0, 100, 16});
    label->setText(section == 0 ? "今日统计" : "历史统计");
    label->setFont(Font::boldSystemFontOfSize(17));
    label->setTextColor(Color::colorWithRGB255(99, 113, 124));
    label->setShadowColor(Color::whiteColor());
    label->setShadowOffset({0, 1});
    label->setBackgroundColor(Color::clearColor());
    header->addSubview(label);
    return header;
}

void NvTotalFlowViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPathAnimated(path, true);
}
