#include "Classes/UI/UIMessage/NvFillGroupNameViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Message/ZrGroupManager.h"
#include "Classes/UI/Setting/NvSettingTableViewCell.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"

using pf::gfx::Rect;

std::shared_ptr<NvFillGroupNameViewController> NvFillGroupNameViewController::initWithGroupId(
    const std::string& groupId) {
    auto screen = std::make_shared<NvFillGroupNameViewController>();
    screen->groupId_ = groupId;
    screen->setTitle("修改群名称");
    return screen;
}

NvFillGroupNameViewController::~NvFillGroupNameViewController() {
    if (table_) {
        table_->setDataSource({});
        table_->setDelegate({});
    }
    if (textField_) textField_->setDelegate({});
}

void NvFillGroupNameViewController::loadView() {
    NvCommonController::loadView();
    setBackBarButtonItemAction(pf::Action(sharedAs<NvFillGroupNameViewController>(), &NvFillGroupNameViewController::back));
    auto background = std::make_shared<pf::ui::ImageView>(view()->bounds());
    background->setImage(ObrImagePool::defaultPool().IconImageForNameCache("ChatView/wl_bg.png", true));
    view()->addSubview(background);

    textField_ = std::make_shared<pf::ui::TextField>(Rect{10, 0, 287, 44});
    textField_->setTag(kFieldTag);
    textField_->setTextAlignment(pf::gfx::TextAlignment::Left);
    textField_->setReturnKeyType(pf::ui::ReturnKeyType::Done);
    textField_->setContentVerticalAlignment(pf::ui::ContentVerticalAlignment::Center);
    textField_->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    textField_->setClearButtonMode(pf::ui::TextFieldViewMode::WhileEditing);
    textField_->setDelegate(sharedAs<NvFillGroupNameViewController>());
    textField_->setText(ZrGroupManager::GetInstance().GetGroupShowName(groupId_));

    table_ = std::make_shared<pf::ui::TableView>(Rect{0, 10, 320, 64}, pf::ui::TableViewStyle::Grouped);
    table_->setSeparatorStyle(pf::ui::TableViewCellSeparatorStyle::None);
    table_->setBackgroundColor(pf::gfx::Color::clearColor());
    table_->setScrollEnabled(false);
    table_->setDataSource(sharedAs<NvFillGroupNameViewController>());
    table_->setDelegate(sharedAs<NvFillGroupNameViewController>());
    view()->addSubview(table_);
}

void NvFillGroupNameViewController::viewDidAppear(bool animated) {
    NvCommonController::viewDidAppear(animated);
    if (textField_) textField_->becomeFirstResponder();
}

std::shared_ptr<pf::ui::TableViewCell> NvFillGroupNameViewController::tableViewCellForRowAtIndexPath(
    pf::ui::TableView&, pf::ui::IndexPath) {
    auto cell = NvSettingTableViewCell::initWithStyle(pf::ui::TableViewCellStyle::Value1, "cell");
    cell->setAccessoryType(pf::ui::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(pf::ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(pf::gfx::Color::whiteColor());
    cell->setCellTypeWithHeight(3, 44);
    cell->contentView()->addSubview(textField_);
    return cell;
}

bool NvFillGroupNameViewController::applyAndLeave() {
    const std::string name = textField_ ? textField_->text() : std::string();
    if (name.empty()) {
        ShowOKAlert("提示", "群名称不能为空");
        return false;
    }
    modifyGroupName(name);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    return true;
}

bool NvFillGroupNameViewController::textFieldShouldReturn(pf::ui::TextField&) { return applyAndLeave(); }

void NvFillGroupNameViewController::back() { applyAndLeave(); }

void NvFillGroupNameViewController::modifyGroupName(const std::string& name) {
    ZrGroupManager::GetInstance().ReqGroupModifyNameName(groupId_, name);
    pf::NotificationCenter::defaultCenter().postNotification(kNameChangeNotification);
}
