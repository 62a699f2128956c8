#include "Classes/UI/UIBase/Widget/NvNavigationController.h"

#include <typeinfo>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Platform/UI/NavigationBar.h"

std::shared_ptr<NvNavigationController> NvNavigationController::withRootViewController(
    const std::shared_ptr<pf::ui::ViewController>& root) {
    auto nav = std::make_shared<NvNavigationController>();
    nav->initWithRootViewController(root);
    return nav;
}

void NvNavigationController::initWithRootViewController(const std::shared_ptr<pf::ui::ViewController>& root) {
    pf::ui::NavigationController::initWithRootViewController(root);
    styleNavigationBar(*navigationBar());
}

void NvNavigationController::styleNavigationBar(pf::ui::NavigationBar& bar) {
    bar.setBackgroundImage(ObrImagePool::defaultPool().IconImageForNameCache(kBarBackgroundImage, true));
}

std::shared_ptr<pf::ui::ViewController> NvNavigationController::popViewControllerAnimated(bool animated) {
    // Exactly the chat screen: a screen derived from it keeps its timers.
    if (auto top = topViewController()) {
        pf::ui::ViewController& screen = *top;
        if (typeid(screen) == typeid(VellChatViewController))
            static_cast<VellChatViewController&>(screen).removeAllTimer();
    }
    return pf::ui::NavigationController::popViewControllerAnimated(animated);
}
