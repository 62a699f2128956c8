// What the delegate does on the tab bar's screens: pushes and reminders that open the tools
// tab, shortcut contacts, tab selection and the tools tab's dot.
#include "Classes/App/BrevixAppDelegate.h"

#include <charconv>

#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/Register/SMSImageViewController.h"
#include "Classes/UI/Sync/VellOstrelSyncViewController.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/LocalNotification.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"

namespace {

const pf::gfx::Color kBarTint(50 / 255.0, 140 / 255.0, 190 / 255.0, 1.0);

}  // namespace

std::shared_ptr<pf::ui::ViewController> BrevixAppDelegate::topScreenOfSelectedTab() const {
    if (!tab_) return nullptr;
    auto selected = tab_->selectedViewController();
    if (auto nav = std::dynamic_pointer_cast<pf::ui::NavigationController>(selected)) return nav->topViewController();
    return selected;
}

void BrevixAppDelegate::showToolsTab() {
    if (auto nav = std::dynamic_pointer_cast<pf::ui::NavigationController>(tab_->selectedViewController())) {
        nav->popToRootViewControllerAnimated(false);
    }
    tab_->setActiveTab(2);
}

void BrevixAppDelegate::handleNewMessagePushRecived() {
    if (!tab_) return;
    showToolsTab();
    tab_->toolController()->showPlennMessageList(false);
}

void BrevixAppDelegate::handleSubscribeMessagePush(const pf::Notification&) {
    if (!tab_) return;
    showToolsTab();
    tab_->toolController()->showPlugInfoMessageList(false);
}

void BrevixAppDelegate::handleLocalBackupAddressbookNotify(
    const std::shared_ptr<pf::ui::LocalNotification>& notification) {
    if (!notification || !tab_) return;
    const pf::Value& name = notification->userInfo["name"];
    if (!name.isString() || name.asString() != kBackupReminderName) return;  // a free-call notice, say
    tab_->setActiveTab(2);
    tab_->toolController()->openBackupContactsView();
}

void BrevixAppDelegate::skipToPersonView(const std::string& recordId) {
    // Not over an alert that another window shows.
    auto windows = pf::ui::Window::allWindows();
    if (windows.size() > 1) {
        for (const auto& w : windows) {
            for (const auto& sub : w->subviews()) {
                if (std::dynamic_pointer_cast<pf::ui::AlertView>(sub)) return;
            }
        }
    }
    if (std::dynamic_pointer_cast<VellOstrelSyncViewController>(topScreenOfSelectedTab())) return;

    int32_t id = 0;
    const auto [end, error] = std::from_chars(recordId.data(), recordId.data() + recordId.size(), id);
    (void)end;
    auto record = error == std::errc() && gVellABAddressBook ? gVellABAddressBook->expressRecordWithRecordID(id) : nullptr;
    if (record && tab_) {
        auto top = topScreenOfSelectedTab();
        if (auto page = std::dynamic_pointer_cast<NvPersonViewController>(top)) {
            page->setExpressRecord(record);
            page->reloadPersonViewDataAndReflesh();
            return;
        }
        auto page = NvPersonViewController::create();
        page->setExpressRecord(record);
        page->setHidesBottomBarWhenPushed(true);
        page->setIsLaunchFromDesktopShortcuts(true);
        // Modal screens are held by the tab bar, which presents for all of its tabs.
        if (tab_->modalViewController()) tab_->dismissModalViewControllerAnimated(false);
        auto nav = NvNavigationController::withRootViewController(page);
        nav->navigationBar()->setTintColor(kBarTint);
        (top ? top : tab_->selectedViewController())->presentModalViewControllerAnimated(nav, true);
        return;
    }
    auto alert = std::make_shared<pf::ui::AlertView>(
        "联系人大头贴", "你所打开的桌面联系人不存在，请确认系统通讯录中是否存在该联系人",
        std::weak_ptr<pf::ui::AlertViewDelegate>(), "OK", std::vector<std::string>{});
    alert->show();
}

void BrevixAppDelegate::updateTesvarMessageListTabUnreadNum() {
    if (tab_) tab_->toolController()->refreshTabItemBadgeShow();
}

bool BrevixAppDelegate::tabBarControllerShouldSelectViewController(pf::ui::TabBarController& controller,
                                                                   pf::ui::ViewController& viewController) {
    return controller.selectedViewController().get() != &viewController;
}

void BrevixAppDelegate::tabBarControllerDidSelectViewController(pf::ui::TabBarController& controller,
                                                                pf::ui::ViewController&) {
    if (controller.selectedIndex() == 2 && tab_) tab_->toolController()->setIsShowTabTips(false);
}

void BrevixAppDelegate::showVerifyView(const pf::Notification& notification) {
    if (!tab_) return;
    std::optional<pf::Data> png;
    if (const pf::Value& image = notification.object["image"]; image.isData()) png = image.asData();
    auto screen = std::make_shared<SMSImageViewController>();
    screen->initWithImageData(png);
    auto nav = NvNavigationController::withRootViewController(screen);
    nav->navigationBar()->setTintColor(kBarTint);
    tab_->presentModalViewControllerAnimated(nav, true);
}

void BrevixAppDelegate::showRegisterView(const pf::Notification&) {
    if (!tab_) return;
    auto screen = std::make_shared<NvRegisterViewController>();
    screen->setDelegate(sharedAs<BrevixAppDelegate>());
    tab_->presentModalViewControllerAnimated(NvNavigationController::withRootViewController(screen), true);
}

void BrevixAppDelegate::registerFinished() {
    if (tab_) tab_->dismissModalViewControllerAnimated(true);
}

bool BrevixAppDelegate::IsPeerChatController(const std::shared_ptr<ZrMessageEntity>& message) {
    if (!message || !tab_) return false;
    auto nav = std::dynamic_pointer_cast<pf::ui::NavigationController>(tab_->selectedViewController());
    if (!nav) return false;
    for (const auto& screen : nav->viewControllers()) {
        auto chat = std::dynamic_pointer_cast<VellChatViewController>(screen);
        if (!chat) continue;
        if (message->groupid) return chat->groupId() == message->groupid;  // the first chat screen decides
        if (chat->peerTelNo() != message->mobile) return false;
        message->state = 11;
        ZrMessageEntity::sendReadReceiptForSvridsMobile(std::to_string(message->svrid), message->mobile);
        return true;
    }
    return false;
}
