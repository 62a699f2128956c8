#include "Classes/App/BrevixKernelScreens.h"

#include "Classes/App/BrevixAppDelegate.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvStatusManager.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Platform/Core/Singletons.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"

namespace {

std::shared_ptr<NvTabViewController> mainTab() {
    const auto app = NvApplicationDelegate::current();
    return app ? app->tab() : nullptr;
}

}  // namespace

void BrevixKernelScreens::install() { pf::Singletons::install<ZrKernelScreens>(std::make_shared<BrevixKernelScreens>()); }

void BrevixKernelScreens::showAlert(const Alert& alert, const pf::Action& clicked) {
    auto view = std::make_shared<pf::ui::AlertView>(alert.title, alert.message, sharedAs<BrevixKernelScreens>(),
                                                    alert.cancelButton, alert.otherButtons);
    view->setTag(alert.tag);
    shown_[view.get()] = clicked;
    view->show();
}

void BrevixKernelScreens::alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    const auto found = shown_.find(&alert);
    if (found != shown_.end()) found->second(pf::Dict{{"tag", alert.tag()}, {"buttonIndex", index}});
}

void BrevixKernelScreens::alertViewDidDismissWithButtonIndex(pf::ui::AlertView& alert, int) { shown_.erase(&alert); }

void BrevixKernelScreens::setTabBadge(int index, const std::optional<std::string>& value) {
    if (auto tab = mainTab()) tab->setBadgeValueIndex(value, index);
}

int BrevixKernelScreens::selectedTabIndex() const {
    const auto tab = mainTab();
    return tab ? tab->selectedIndex() : -1;
}

void BrevixKernelScreens::popAllMessageStatus() { NvStatusManager::sharedManager().popAllMessageStatus(); }

void BrevixKernelScreens::openURL(const std::string& url) { pf::ui::Application::sharedApplication().openURL(url); }

bool BrevixKernelScreens::IsPeerChatController(const std::shared_ptr<ZrMessageEntity>& message) {
    const auto app = std::dynamic_pointer_cast<BrevixAppDelegate>(NvApplicationDelegate::current());
    return app && app->IsPeerChatController(message);
}

void BrevixKernelScreens::showProgressOverlay(const std::string& label) {
    auto& overlay = SMSCircularProgressView::sharedInstance();
    overlay.setLabelString(label);
    overlay.showViewAnimate(true);
}

std::optional<std::string> BrevixKernelScreens::progressOverlayLabel() const {
    const auto& overlay = SMSCircularProgressView::sharedInstance();
    // Shown means on screen and not fading out.
    if (!overlay.superview() || overlay.alpha() <= 0) return std::nullopt;
    return overlay.labelString();
}

void BrevixKernelScreens::dismissProgressOverlay(bool animated) {
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(animated);
}
