#include "Classes/UI/Contacts/NvAddFeildViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/UI/Setting/NvSettingTableViewCell.h"
#include "Platform/Core/Bundle.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"

using namespace pf::ui;
using pf::gfx::Color;

NvAddFeildViewController::NvAddFeildViewController()
    : dataSource_(BusinessCardDTO::PersonInfoCanAddMoreFeilds()) {
    setTitle(pf::Bundle::localizedString("添加字段"));
}

void NvAddFeildViewController::loadView() {
    NvCommonController::loadView();
    auto background = std::make_shared<ImageView>(Screen::mainScreen().bounds());
    background->setImage(ObrImagePool::defaultPool().IconImageForNameCache("ChatView/wl_bg.png", true));
    background->setUserInteractionEnabled(true);
    view()->addSubview(background);
    tableView_ = std::make_shared<TableView>(pf::gfx::Rect{0, 0, 320, 416}, TableViewStyle::Grouped);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    tableView_->setSeparatorColor(Color::colorWithRGB255(164, 169, 173));
    tableView_->setBackgroundColor(Color::clearColor());
    auto self = sharedAs<NvAddFeildViewController>();
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

void NvAddFeildViewController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    setTitleBarButtonItem(true, "取消", pf::Action(sharedAs<NvAddFeildViewController>(),
                                                  &NvAddFeildViewController::cancelDidClick));
}

void NvAddFeildViewController::cancelDidClick() { dismissModalViewControllerAnimated(true); }

std::shared_ptr<TableViewCell> NvAddFeildViewController::tableViewCellForRowAtIndexPath(TableView& table, IndexPath p) {
    const int position = NvTableViewCustomCell::positionForRow(p.row, int(dataSource_.size()));
    const std::string identifier = "CELL_LABEL_TYPE_BACKTYPE" + std::to_string(position);
    auto cell = std::dynamic_pointer_cast<NvSettingTableViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = NvSettingTableViewCell::initWithStyle(TableViewCellStyle::Value1, identifier);
        cell->textLabel()->setFont(pf::gfx::Font::systemFontOfSize(14));
        cell->textLabel()->setBackgroundColor(Color::clearColor());
    }
    cell->setCellTypeWithHeight(position, 44);
    cell->setNickNameLabel(BusinessCardDTO::rowNodeTypeName(dataSource_.at(size_t(p.row))));
    return cell;
}

void NvAddFeildViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath p) {
    table.deselectRowAtIndexPathAnimated(p, true);
    if (auto d = customDelegate()) d->NvAddFeildViewControllerDidChoose(this, dataSource_.at(size_t(p.row)));
    dismissModalViewControllerAnimated(true);
}
