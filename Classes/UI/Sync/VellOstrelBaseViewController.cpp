#include "Classes/UI/Sync/VellOstrelBaseViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/Sync/VellOstrelSettingViewController.h"
#include "Classes/UI/Sync/VellOstrelSyncViewController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

void VellOstrelBaseViewController::loadView() {
    NvCommonController::loadView();
    auto background =
        std::make_shared<pf::ui::ImageView>(ObrImagePool::defaultPool().IconImageForNameCache(kBackgroundImage, true));
    background->setFrame(pf::ui::Screen::mainScreen().bounds());
    background->setUserInteractionEnabled(true);
    view()->addSubview(background);
    view()->setBackgroundColor(pf::gfx::Color::whiteColor());
}

void VellOstrelBaseViewController::viewWillAppear(bool animated) {
    NvCommonController::viewWillAppear(animated);
    setBackBarButtonItem();
}

void VellOstrelBaseViewController::viewDidAppear(bool animated) {
    NvCommonController::viewDidAppear(animated);
    setBackBarButtonItem();
}

void VellOstrelBaseViewController::backButtonPressed() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void VellOstrelBaseViewController::showLoginAlert(const std::string& message) {
    auto alert = std::make_shared<pf::ui::AlertView>(pf::Bundle::localizedString("nsLoginAlertViewTitle"), message,
                                                     std::weak_ptr<pf::ui::AlertViewDelegate>(), "确定",
                                                     std::vector<std::string>{});
    alert->show();
}

bool VellOstrelBaseViewController::popToSyncSettingOrBackupScreen() {
    auto nav = navigationController();
    if (!nav) return false;
    std::shared_ptr<pf::ui::ViewController> settings, backup;
    for (const auto& vc : nav->viewControllers()) {
        if (std::dynamic_pointer_cast<VellOstrelSettingViewController>(vc)) settings = vc;
        else if (std::dynamic_pointer_cast<VellOstrelSyncViewController>(vc)) backup = vc;
    }
    auto target = settings ? settings : backup;
    if (!target) return false;
    nav->popToViewControllerAnimated(target, true);
    return true;
}
