#include "Classes/UI/Setting/NvAccountManagerViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Classes/UI/Register/NvRegisterViewController.h"
#include "Classes/UI/Sync/NvVellAccountSettingViewController.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;

NvAccountManagerViewController::NvAccountManagerViewController() { setHidesBottomBarWhenPushed(true); }

NvAccountManagerViewController::~NvAccountManagerViewController() {
    if (_tableView) {
        _tableView->setDataSource({});
        _tableView->setDelegate({});
    }
}

void NvAccountManagerViewController::loadView() {
    NvCommonController::loadView();
    setTitle("帐号管理");
    auto background = std::make_shared<ImageView>(view()->bounds());
    background->setImage(ObrImagePool::defaultPool().IconImageForNameCache("ChatView/wl_bg.png", true));
    background->setUserInteractionEnabled(true);
    view()->addSubview(background);
    setBackBarButtonItem();
    auto self = sharedAs<NvAccountManagerViewController>();
    _tableView = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Grouped);
    _tableView->setBackgroundColor(Color::clearColor());
    _tableView->setBackgroundView(nullptr);
    _tableView->setSeparatorColor(Color::colorWithRGB255(164, 169, 173));
    _tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    _tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    view()->addSubview(_tableView);
}

void NvAccountManagerViewController::viewWillAppear(bool animated) {
    NvCommonController::viewWillAppear(animated);
    if (_tableView) _tableView->reloadData();
}

std::string NvAccountManagerViewController::registeredAccountText() {
    if (ZrApplicationState::GetInstance().activeState() != 1) return "未注册";
    return ZrDataCenter::GetInstance().mobile().value_or("");
}

std::string NvAccountManagerViewController::vellAccountText() {
    auto& engine = VellOstrelEngine::defaultOstrelEngine();
    if (engine.isLogon() && !engine.isMobileAccount()) {
        const auto account = engine.currentLogonAccount();
        if (account && !account->empty()) return *account;
    }
    return "未设置";
}

std::shared_ptr<TableViewCell> NvAccountManagerViewController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                             IndexPath path) {
    constexpr const char* kIdentifier = "NvAccountManagerViewController";
    auto cell = std::dynamic_pointer_cast<NvTableViewCustomCell>(table.dequeueReusableCellWithIdentifier(kIdentifier));
    if (!cell) {
        cell = NvTableViewCustomCell::initWithStyle(TableViewCellStyle::Value1, kIdentifier);
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        cell->setBackgroundColor(Color::whiteColor());
        cell->textLabel()->setFont(Font::boldSystemFontOfSize(17));
        cell->textLabel()->setTextColor(Color::blackColor());
        cell->textLabel()->setHighlightedTextColor(Color::whiteColor());
        cell->detailTextLabel()->setFont(Font::systemFontOfSize(14));
        cell->detailTextLabel()->setTextColor(Color::colorWithRGB255(56, 88, 135));
    }
    const bool first = path.row == 0;
    cell->textLabel()->setText(first ? "通讯录帐号" : "Vell帐号");
    cell->detailTextLabel()->setText(first ? registeredAccountText() : vellAccountText());
    cell->setCellTypeWithHeight(first ? 0 : 2, 44);
    return cell;
}

void NvAccountManagerViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    std::shared_ptr<ViewController> next;
    if (path.row == 0) {
        next = std::make_shared<NvRegisterViewController>();
    } else if (path.row == 1) {
        auto verify = std::make_shared<NvVellAccountSettingViewController>();
        verify->setIsNeedCheckCurrentLoginState(false);
        next = verify;
    }
    if (next)
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(next, true);
    table.deselectRowAtIndexPathAnimated(path, true);
}
