// The tools tab's row actions: each title's precondition, screen and counted event, the
// registration prompts, the kept inbox and plug-in news screens, the backup offer after a
// merge, the upgrade offer, and the answers of the screens it opens.
#include "Classes/UI/Tools/NvToolViewController.h"

#include <algorithm>

#include "Classes/Kernel/Contacts/DesktopContactManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/Kernel/Tools/NvPluginManager.h"
#include "Classes/Kernel/Tools/NvToolInstalledManager.h"
#include "Classes/UI/Contacts/JGStyleMayBeKnowPersonTableViewController.h"
#include "Classes/UI/Contacts/NvBumpController.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Contacts/NvDuplicatedContactsMergeController.h"
#include "Classes/UI/Contacts/NvPortraitImportController.h"
#include "Classes/UI/Dialup/NvCommonlyUsedPhoneController.h"
#include "Classes/UI/Dialup/NvIPdailSetViewControl.h"
#include "Classes/UI/Dialup/NvQueryAttributionController.h"
#include "Classes/UI/Sync/VellOstrelSyncViewController.h"
#include "Classes/UI/Tools/NvPlugInNewsController.h"
#include "Classes/UI/Tools/NvPlugInNewsManageController.h"
#include "Classes/UI/Tools/NvRecentlyAddedPersonController.h"
#include "Classes/UI/Tools/NvToolViewManageController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIBase/Widget/UtilTools.h"
#include "Classes/UI/UIMessage/JKTesvarViewController.h"
#include "Classes/UI/UIMessage/NvShareHelper.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;

namespace {

// Passed by count() with each event as the report manager's time interval.
constexpr double kCountInterval = 86400;
constexpr int kShareSMSTemplate = 5;
constexpr int kChooseContactsLater = -1;

}  // namespace

// Casting to size_t makes a negative section or row a huge number, so the two range tests also
// reject values below zero. A rejected path performs no action, but its row is still deselected at
// the end.
void NvToolViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath p) {
    if (size_t(p.section) < titleGroupArray_.size() && size_t(p.row) < titleGroupArray_[size_t(p.section)].size()) {
        // Taken as a copy, so the string stays valid for both calls below even if an action
        // rebuilds titleGroupArray_.
        const std::string title = titleGroupArray_[size_t(p.section)][size_t(p.row)];
        // Runs before the action, so a row loses its new-function mark on the first tap even when
        // that tap ends in a registration prompt.
        updateNewFunctionLabel(title);
        performToolAction(title);
    }
    table.deselectRowAtIndexPathAnimated(p, true);
}

// Chooses the action by comparing the title's text, so rows can be reordered or hidden without
// touching this chain, and a title that matches nothing is ignored. Where count() is called here,
// it runs before the screen's own preconditions: a tap on kImportHead is counted even if
// openImportHeadImage() then asks for registration.
void NvToolViewController::performToolAction(const std::string& title) {
    if (title == kPlenn) {
        openTesvarView();
    } else if (title == kSonde) {
        // Clears the flag before openSondeView() checks registration, so badgeCountForTitle()
        // gives 0 for this row from now on, whichever way the tap ends. The flag comes back with
        // the next non-empty Sonde user update. The dot on the tab reads the user count directly
        // and does not depend on this flag.
        bShowSondeNewUsersCount_ = false;
        openSondeView();
    } else if (title == kSubscribe) {
        openPlugInfoView();
    } else if (title == kShareSMS) {
        openShareHelperView();
    } else if (title == kMerge) {
        count("EMID_PhoneBook_Tool_Contact_Merge");
        openDuplicatedMergeView();
    } else if (title == kDesktop) {
        count("EMID_PhoneBook_Add_Contactdesktop");
        openDesktopContactView();
    } else if (title == kImportHead) {
        count("EMID_PhoneBook_Enter_Import_Avatar_From_Tooltab");
        openImportHeadImage();
    } else if (title == kCommonlyUsed) {
        count("EMID_PhoneBook_Tool_Phone_Query");
        push(std::make_shared<NvCommonlyUsedPhoneController>());
    } else if (title == kIPDial) {
        count("EMID_PhoneBook_IP_Call_Out");
        push(std::make_shared<NvIPdailSetViewControl>());
    } else if (title == kAttribution) {
        count("EMID_PhoneBook_Tool_Phone_Location_Query");
        push(std::make_shared<NvQueryAttributionController>());
    } else if (title == kRecentlyAdded) {
        count("EMID_PhoneBook_Tool_Recent_Addcontact");
        openRecentlyAddedPersonView();
    } else if (title == kBackup) {
        count("EMID_PhoneBook_Communication_Backup");
        openBackupContactsView();
    } else if (title == kExchangeCard) {
        openExchangeContactsCardView();
    } else if (title == kAddFriends) {
        count("EMID_PhoneBook_Tool_Find_Friends");
        openAddTesvarFriendsView();
    } else if (title == kUpgrade) {
        onUpdateToFullVersion();
    }
}

void NvToolViewController::count(const char* event) const {
    ZrReportManager::GetInstance().addDataToReportManagerWithDataTypeTimeInterval({}, event, kCountInterval);
}

// Without a navigation controller nothing is shown, and a screen that only the caller's temporary
// holds is destroyed when the call ends.
void NvToolViewController::push(const std::shared_ptr<ViewController>& screen, bool animated) {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(screen, animated);
}

// The messaging rows need a registered number and usable messaging.
bool NvToolViewController::canUseMessaging() const {
    auto& store = ZrDataCenter::GetInstance();
    const auto mobile = store.mobile();
    // The pointer-like value is tested before it is read. A stored number of up to two characters
    // counts as none: "12" fails, while "123" passes on to isTesvarCanUse().
    return mobile && mobile->size() > 2 && store.isTesvarCanUse();
}

// ---- registration ----

void NvToolViewController::showRegisterPrompt(int tag, const std::string& message) {
    // The tag does two jobs: it selects the confirm button's text here, and it tells
    // alertViewClickedButtonAtIndex() which prompt was answered. Both registration tags lead to
    // presentRegisterView(), so they differ in wording alone.
    auto alert = std::make_shared<AlertView>("提示", message, sharedAs<NvToolViewController>(), "以后再说",
                                             std::vector<std::string>{tag == kTagRegisterA ? "现在设置" : "现在注册"});
    alert->setTag(tag);
    alert->show();
}

void NvToolViewController::presentRegisterView() {
    auto registration = std::make_shared<NvRegisterViewController>();
    // Set before the screen is presented, so this controller is already in place to receive the
    // screen's answers.
    registration->setDelegate(sharedAs<NvToolViewController>());
    auto wrapped = NvNavigationController::withRootViewController(registration);
    // Presents from the navigation controller when there is one, and falls back to this controller
    // otherwise.
    if (auto nav = navigationController()) nav->presentModalViewControllerAnimated(wrapped, true);
    else presentModalViewControllerAnimated(wrapped, true);
}

void NvToolViewController::registerFinished() {
    // The dismissal is requested from the controller found by tabBar(). If neither this controller
    // nor the application delegate supplies one, the call does nothing.
    if (auto tab = tabBar()) tab->dismissModalViewControllerAnimated(true);
}

// ---- the rows ----

void NvToolViewController::openTesvarView() {
    // Returning here also leaves tesvarCtlr_ uncreated. That matters to the badges, because the
    // handlers for new messages and new friends add to the unread count only while that pointer is
    // null.
    if (!canUseMessaging()) return showRegisterPrompt(kTagRegisterA, "请注册通讯录后，再进行Plenn会话");
    showPlennMessageList(true);
}

void NvToolViewController::openSondeView() {
    if (!canUseMessaging()) return showRegisterPrompt(kTagRegisterA, "请注册通讯录后，再进行 Sonde 免费电话");
    // Hands this controller to the picker, whose answers come back through the contactController
    // methods at the end of this file.
    auto picker = NvContactSelectController::autoNewSelectMobilesInSondeController(sharedAs<NvToolViewController>());
    picker->setTitle(kSonde);
    picker->setHidesBottomBarWhenPushed(true);
    push(picker);
}

void NvToolViewController::openPlugInfoView() {
    if (!canUseMessaging()) return showRegisterPrompt(kTagRegisterA, "请注册通讯录后，再进行生活订阅");
    // Counted after the registration check, unlike the rows counted in performToolAction(), so a
    // tap that ends in the prompt is not reported.
    count("EMID_PhoneBook_Tool_Subscribe");
    showPlugInfoMessageList(true);
}

void NvToolViewController::openShareHelperView() {
    // Held in a member so the helper outlives this call. Another tap replaces it with a fresh one.
    shareHelper_ = std::make_shared<NvShareHelper>();
    shareHelper_->setFromController(sharedAs<NvToolViewController>());
    shareHelper_->doShareCircleId(kShareSMSTemplate, kChooseContactsLater);
}

void NvToolViewController::openDuplicatedMergeView() {
    // Lets go of the previous merge screen first. If this was the last reference, its destructor
    // runs here, before the address book callback is turned off, and not after it.
    mergeCtlr_.reset();
    // Merging writes the store; the model reloads once, when the tab shows again.
    if (gVellABAddressBook) gVellABAddressBook->turnOffABExternalCallBack();
    mergeCtlr_ = std::make_shared<NvDuplicatedContactsMergeController>();
    push(mergeCtlr_);
}

void NvToolViewController::openDesktopContactView() {
    auto picker = NvContactSelectController::autoNewSelectRecordInAllController(sharedAs<NvToolViewController>());
    picker->setTitle(kDesktop);
    picker->setHidesBottomBarWhenPushed(true);
    // The server is started before the picker appears, so it has already been asked to run when
    // contactControllerDidSelectRecord() calls createDesktopContact().
    DesktopContactManager::sharedManager().startWebServer();
    // The test is for the key's presence, whatever its value. While it is absent, the guide is
    // started and the picker goes in beneath it without animation; this method does not write the
    // key itself.
    if (!pf::UserDefaults::standard().contains(kDesktopGuideKey)) {
        startDesktopUserGuildUI();
        push(picker, false);
    } else {
        push(picker, true);
    }
}

void NvToolViewController::openImportHeadImage() {
    // Tests activation instead of canUseMessaging(), so the stored mobile number plays no part in
    // this row.
    if (!ZrApplicationState::GetInstance().isactived())
        return showRegisterPrompt(kTagRegisterA, "请注册通讯录后，再导入联系人头像");
    auto screen = std::make_shared<NvPortraitImportController>();
    screen->setHidesBottomBarWhenPushed(true);
    push(screen);
}

void NvToolViewController::openRecentlyAddedPersonView() { push(NvRecentlyAddedPersonController::create()); }

void NvToolViewController::openBackupContactsView() {
    // Fetched directly instead of through push(), because the same controller is needed for two
    // steps and neither should happen without it.
    auto nav = navigationController();
    if (!nav) return;
    // Also reached from the offer made after a merge, when other screens may still be on the
    // stack. Popping first puts the backup screen directly above the root, so going back leads to
    // the tools list. The pop is not animated, which leaves the push as the one visible
    // transition.
    nav->popToRootViewControllerAnimated(false);
    auto backup = std::make_shared<VellOstrelSyncViewController>();
    backup->setHidesBottomBarWhenPushed(true);
    nav->pushViewControllerAnimated(backup, true);
}

void NvToolViewController::openExchangeContactsCardView() {
    // Checks usable messaging alone, without the number test that canUseMessaging() adds.
    if (!ZrDataCenter::GetInstance().isTesvarCanUse())
        return showRegisterPrompt(kTagRegisterC, "请注册通讯录后，再进行名片交换");
    auto screen = std::make_shared<NvBumpController>();
    screen->setHidesBottomBarWhenPushed(true);
    push(screen);
}

void NvToolViewController::openAddTesvarFriendsView() {
    if (!ZrDataCenter::GetInstance().isTesvarCanUse())
        return showRegisterPrompt(kTagRegisterC, "请注册通讯录后，再添加好友 ");
    auto screen = std::make_shared<JGStyleMayBeKnowPersonTableViewController>();
    // The list behind this pointer also feeds the row's badge and the dot on the tab. It is not
    // emptied here, so opening the screen does not by itself bring the badge to zero.
    screen->setFreshStrangerArray(freshStrangerArray_);
    push(screen);
}

void NvToolViewController::onUpdateToFullVersion() {
    // With this check true the tap has no visible effect: no alert appears and no page opens.
    if (UtilTools::isDebExist()) return;
    auto alert = std::make_shared<AlertView>(
        "免费升级至更强大的Brevix", "破除系统权限,完美获取全量通话记录,支持来去电归属地显示,接听振动功能,赶快来试试吧.",
        sharedAs<NvToolViewController>(), "取消", std::vector<std::string>{"现在升级"});
    alert->setTag(kTagUpgrade);
    alert->show();
}

void NvToolViewController::onToolManageBtnClick() {
    // Built anew on each tap, unlike the message list and the plug-in news, which are created once
    // and reused.
    manageCtlr_ = std::make_shared<NvToolViewManageController>();
    push(manageCtlr_);
}

// ---- the kept screens ----

template <class T>
void NvToolViewController::bringOnTop(const std::shared_ptr<T>& screen, bool animated) {
    // Brings a screen of type T to the top without stacking a second one. With none on the stack,
    // it pops to the root and pushes the given screen. One lying under others is uncovered by
    // popping: [root, news, manage] becomes [root, news]. One that is already on top, or is the
    // root, is left alone.
    auto nav = navigationController();
    if (!nav) return;
    const auto& stack = nav->viewControllers();
    // Matches by type, not by pointer, and takes the lowest match, so the screen brought up can be
    // a different instance from the one passed in.
    auto found = std::find_if(stack.begin(), stack.end(), [](const auto& vc) { return std::dynamic_pointer_cast<T>(vc) != nullptr; });
    if (found == stack.end()) {
        nav->popToRootViewControllerAnimated(false);
        nav->pushViewControllerAnimated(screen, animated);
    } else if (found != stack.begin() && *found != stack.back()) {
        nav->popToViewControllerAnimated(*found, animated);
    }
}

std::shared_ptr<JKTesvarViewController> NvToolViewController::showPlennMessageList(bool animated) {
    // Created on first use and kept. From then on the badge handlers stop adding to
    // allUnreadCount_ by themselves, and the count changes through refreshPlennUnreadShow() or
    // setAllUnreadCountFullRepleace().
    if (!tesvarCtlr_) tesvarCtlr_ = JKTesvarViewController::create();
    bringOnTop(tesvarCtlr_, animated);
    return tesvarCtlr_;
}

std::shared_ptr<JKTesvarViewController> NvToolViewController::getPlennMessageListObject() {
    // Asking for the object is enough to create it, with the same effect on the badge handlers as
    // showing it. The list is reloaded on each call but not brought on screen.
    if (!tesvarCtlr_) tesvarCtlr_ = JKTesvarViewController::create();
    tesvarCtlr_->reloadData();
    return tesvarCtlr_;
}

void NvToolViewController::showNvPlugInNewsController(bool animated) {
    if (!plugNewsCtlr_) plugNewsCtlr_ = std::make_shared<NvPlugInNewsController>();
    bringOnTop(plugNewsCtlr_, animated);
}

std::shared_ptr<NvPlugInNewsController> NvToolViewController::showPlugInfoMessageList(bool animated) {
    const auto plugins = NvPluginManager::GetInstance().getPluginList();
    // One plug-in with local status 1 is enough; null entries in the list are skipped.
    const bool subscribed = std::any_of(plugins.begin(), plugins.end(),
                                        [](const auto& p) { return p && p->pluginLocalStatus() == 1; });
    // Only the key's presence counts, so the "NO" stored when the prompt is accepted is enough to
    // skip the prompt from then on, even with nothing subscribed.
    if (subscribed || pf::UserDefaults::standard().contains(kPluginTipKey)) {
        showNvPlugInNewsController(animated);
        return plugNewsCtlr_;
    }
    auto alert = std::make_shared<AlertView>(kSubscribe, "你尚未订阅任何内容，请先进行订阅操作", sharedAs<NvToolViewController>(),
                                             "取消", std::vector<std::string>{"好的"});
    alert->setTag(kTagSubscribePrompt);
    alert->show();
    // A null result means the prompt was shown instead of the list, so callers must test it before
    // use.
    return nullptr;
}

// ---- answers ----

void NvToolViewController::handleBackupContactsAfterMerge(const pf::Notification&) {
    // Without the backup tool there is nothing to offer, and the merge success event is skipped
    // too. The event is counted when the offer is shown, whatever the answer.
    if (!NvToolInstalledManager::sharedInstance().isBackupContactsInstalled()) return;
    auto alert = std::make_shared<AlertView>("", "合并掉重复名片后，你的联系人列表有所变化，建议你立刻进行备份",
                                             sharedAs<NvToolViewController>(), "稍后吧", std::vector<std::string>{"备份一下"});
    alert->setTag(kTagBackupAfterMerge);
    alert->show();
    count("EMID_PhoneBook_Tool_Contact_Merge_Success");
}

void NvToolViewController::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    // Cancelling does nothing for any tag. The alerts built in this file have just one other
    // button, so past this line the tag alone identifies the answer.
    if (index == alert.cancelButtonIndex()) return;
    switch (alert.tag()) {
        case kTagRegisterA:
        case kTagRegisterC:
            presentRegisterView();
            break;
        case kTagBackupAfterMerge:
            openBackupContactsView();
            break;
        case kTagUpgrade:
            Application::sharedApplication().openURL(UtilTools::editionPageURL());
            break;
        case kTagSubscribePrompt:
            // The news list goes in first, without animation, and the manage screen is pushed over
            // it, so going back from managing subscriptions lands on the news list.
            showNvPlugInNewsController(false);
            pf::UserDefaults::standard().set(kPluginTipKey, "NO");
            push(std::make_shared<NvPlugInNewsManageController>());
            break;
        default:
            break;
    }
}

void NvToolViewController::contactControllerDidSelectRecord(NvContactSelectController&, const Record& record) {
    // An empty record is ignored. Otherwise its ID alone is passed on, to the manager whose server
    // openDesktopContactView() started.
    if (record) DesktopContactManager::sharedManager().createDesktopContact(record->recordID());
}

void NvToolViewController::contactControllerDidSelectMobile(NvContactSelectController&, const std::string& mobile) {
    auto app = NvApplicationDelegate::current();
    if (!app) return;
    // Without an address book the number is still passed on, with a null record beside it.
    app->showVuziDuziViewControllerExpressRecord(
        mobile, gVellABAddressBook ? gVellABAddressBook->expressRecordWithPhoneNumber(mobile) : nullptr);
}

void NvToolViewController::contactControllerDidCancel(NvContactSelectController&) { dismissModalViewControllerAnimated(true); }
