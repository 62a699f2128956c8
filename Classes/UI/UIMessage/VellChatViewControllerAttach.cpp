// The chat's attach menu above the input bar or board: emoticons, a picture, a pen drawing and
// SMS templates.
#include "Classes/Kernel/Tools/NvToolInstalledManager.h"
#include "Classes/UI/Tools/NvShareMessageViewController.h"
#include "Classes/UI/Tools/NvToolViewManageDetailController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIMessage/AttachView.h"
#include "Classes/UI/UIMessage/ChatSelectTool.h"
#include "Classes/UI/UIMessage/NvPenDrawViewController.h"
#include "Classes/UI/UIMessage/UDoodleView.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Classes/UI/UIMessage/VellInputBarController.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"

namespace {

// The template screen answers through this name, so inputBarSmSTempClick registers for it just
// before it presents that screen.
constexpr const char* kSmsTempShare = "smsTempShareNotification";
constexpr const char* kToolRemoved = "“精选短信”功能已被卸载，请重新安装后使用";

}  // namespace

// Opens the menu, or ignores the tap while the tool panel is on screen. The menu view is built on
// the first tap and reused later, so the button targets are registered once per view.
void VellChatViewController::inputBarRightButtonClick() {
    if (selectTool_ && !selectTool_->isHidden()) return;
    if (!attachView_) {
        attachView_ = std::make_shared<AttachView>(pf::gfx::Rect{0, 0, 320, AttachView::kItemSide});
        view()->addSubview(attachView_);
        const auto up = pf::ui::ControlEvent::TouchUpInside;
        attachView_->button1()->addTargetActionForControlEvents(
            pf::Action(self(), &VellChatViewController::inputBarFaceClick), up);
        attachView_->button2()->addTargetActionForControlEvents(
            pf::Action(self(), &VellChatViewController::inputBarPicClick), up);
        attachView_->button3()->addTargetActionForControlEvents(
            pf::Action(self(), &VellChatViewController::inputBarPenDrawClick), up);
        attachView_->button4()->addTargetActionForControlEvents(
            pf::Action(self(), &VellChatViewController::inputBarSmSTempClick), up);
        attachView_->setHidden(false);
    }
    // A panel that exists is hidden at this point, because a visible one returned at the top.
    if (selectTool_) selectTool_->SetActiveButton(storedInputType());
    // The position is worked out again on each opening because the input's top moves: with
    // inputTop() at 400 the menu starts at y 350.
    attachView_->setFrame({0, inputTop() - 50, 320, AttachView::kItemSide});
    attachView_->playAnimation(false);
}

// The tool changes first, then the menu folds away, and only then is the input bar told to bring
// up its emoticon keyboard.
void VellChatViewController::inputBarFaceClick() {
    changeToChatTool(2);
    if (attachView_) attachView_->hideAndResetButton();
    if (inputBar_) inputBar_->faceKeyBoardClick();
}

void VellChatViewController::inputBarPicClick() {
    changeToChatTool(3);
    if (attachView_) attachView_->hideAndResetButton();
}

// The input bar's observer is removed before the modal drawing screen covers the chat.
void VellChatViewController::inputBarPenDrawClick() {
    if (attachView_) {
        attachView_->setHidden(false);
        attachView_->hideAndResetButton();
    }
    if (inputBar_) inputBar_->removeNotificationObserver();
    auto drawing = std::make_shared<NvPenDrawViewController>();
    drawing->setSessionMobileAccount(peerTelNo_);
    // Outside a group the id is unset, so the drawing screen gets an empty string together with
    // the peer's number.
    drawing->setSessionGroupAccount(groupId_.value_or(""));
    drawing->setCustomDelegate(self());
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(drawing), true);
}

void VellChatViewController::inputBarSmSTempClick() {
    // Checked before anything changes: on this path the menu stays as it is and the input bar
    // keeps its observer.
    if (!NvToolInstalledManager::sharedInstance().isShareSMSInstalled()) {
        auto alert = std::make_shared<pf::ui::AlertView>("", kToolRemoved, self(), "取消",
                                                         std::vector<std::string>{"现在去安装"});
        // alertViewClickedButtonAtIndex recognises the alert by this tag.
        alert->setTag(kAlertToolRemoved);
        alert->show();
        return;
    }
    if (auto app = NvApplicationDelegate::current()) app->setIsShowCloudSMSByShare(false);
    if (attachView_) attachView_->hideAndResetButton();
    if (inputBar_) inputBar_->removeNotificationObserver();
    auto& nc = pf::NotificationCenter::defaultCenter();
    // Removing the earlier registration first keeps a single one; without it each visit would add
    // another, and one shared template would be handled several times.
    nc.removeObserver(this, kSmsTempShare);
    nc.addObserver(self(), &VellChatViewController::receievedSmsTempShareNotification, kSmsTempShare);
    auto templates = NvShareMessageViewController::create();
    templates->setHasChoosePersons(true);
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(templates), true);
}

void VellChatViewController::alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    // Group alerts share this delegate method and get the first look; true means the click has
    // been dealt with.
    if (groupAlertClickedButtonAtIndex(alert, index)) return;
    if (alert.tag() == kAlertToolRemoved && index != alert.cancelButtonIndex()) {
        auto install = std::make_shared<NvToolViewManageDetailController>();
        install->setToolName(NvToolInstalledManager::kShareSMS);
        if (auto n = navigationController()) n->pushViewControllerAnimated(install, true);
    }
}

// Plays the menu's animation backwards on a notification, and does nothing before the menu was
// first opened.
void VellChatViewController::playAnimationReverse(const pf::Notification&) {
    if (attachView_) attachView_->playAnimation(true);
}
