#include "Classes/UI/Sync/VellOstrelBaseViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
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
