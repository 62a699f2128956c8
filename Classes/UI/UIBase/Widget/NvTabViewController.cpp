#include "Classes/UI/UIBase/Widget/NvTabViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/Contacts/NvContactController.h"
#include "Classes/UI/Dialup/DialupViewController_new.h"
#include "Classes/UI/Setting/NvSettingViewController.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarItem.h"

namespace {

std::shared_ptr<const pf::gfx::Image> tabImage(const char* name) {
    return ObrImagePool::defaultPool().IconImageForNameCache(name, false);
}

std::shared_ptr<NvNavigationController> wrap(const std::shared_ptr<pf::ui::ViewController>& screen, const char* title,
                                             const char* image) {
    auto nav = NvNavigationController::withRootViewController(screen);
    nav->tabBarItem()->setImage(tabImage(image));
    nav->tabBarItem()->setTitle(title);
    return nav;
}

constexpr double kBadgeX[NvTabViewController::kTabCount] = {59, 138, 217, 296};

}  // namespace

void NvTabViewController::init() { initTabItem(); }

void NvTabViewController::initTabItem() {
    dialupCtlr_ = std::make_shared<DialupViewController_new>();
    dialupCtlr_->initDialer();
    dialupNav_ = wrap(dialupCtlr_, "拨号", "maintab/tab_up.png");
    contactViewController_ = std::make_shared<NvContactController>();
    auto contactNav = wrap(contactViewController_, "联系人", "maintab/tab_contact.png");
    toolController_ = NvToolViewController::create();
    auto toolNav = wrap(toolController_, "工具", "maintab/tab_tool.png");
    auto settingNav = wrap(std::make_shared<NvSettingViewController>(), "设置", "maintab/tab_setting.png");
    setViewControllers({dialupNav_, contactNav, toolNav, settingNav});

    addDialButton();
    auto bar = tabBar();
    for (double x : kBadgeX) {  // above the dial button
        auto badge = std::make_shared<pf::ui::ImageView>(tabImage("maintab/tab_tip_icon.png"));
        badge->setFrame(pf::gfx::Rect(x, 6, 10, 10));
        badge->setAlpha(0);
        bar->addSubview(badge);
        badgeViewArray_.push_back(badge);
    }
    toolController_->refreshTabItemBadgeShow();  // the dot restored before the tabs stood
}

void NvTabViewController::addDialButton() {
    button_ = std::make_shared<pf::ui::Button>(pf::gfx::Rect(0, 0, 79, 49));
    button_->setBackgroundColor(pf::gfx::Color::clearColor());
    button_->addTargetActionForControlEvents(pf::Action(sharedAs<NvTabViewController>(), &NvTabViewController::dailupPressed),
                                             pf::ui::ControlEvent::TouchUpInside);
    tabBar()->addSubview(button_);
}

void NvTabViewController::setActiveTab(int index) {
    if (selectedIndex() != index) setSelectedIndex(index);
}

void NvTabViewController::setBadgeValueIndex(const std::optional<std::string>& value, int index) {
    if (static_cast<unsigned>(index) >= badgeViewArray_.size()) return;  // negative ones too
    badgeViewArray_[index]->setAlpha(value ? 1.0 : 0.0);
}

void NvTabViewController::setTabBarImage(bool padHidden) {
    dialupNav_->tabBarItem()->setImage(tabImage(padHidden ? "maintab/tab_up.png" : "maintab/tab_down.png"));
    tabBar()->bringSubviewToFront(button_);
}

void NvTabViewController::dailupPressed() {
    if (selectedIndex() == 0) dialupCtlr_->setShowKeyBoard();
    setSelectedIndex(0);
}
