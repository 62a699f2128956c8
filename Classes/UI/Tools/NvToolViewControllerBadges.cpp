// The tools tab's badges: what each row counts, the refresh of single rows, the dot on the
// tab with its change detection, the notifications that feed them, the new-function marks
// and the plug-in list refresh.
#include "Classes/UI/Tools/NvToolViewController.h"

#include <algorithm>

#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/Kernel/Sync/VellOstrelEngineNotification.h"
#include "Classes/Kernel/Sync/VellOstrelEngineSyncStatics.h"
#include "Classes/Kernel/Tools/NvPluginManager.h"
#include "Classes/Kernel/Tools/NvToolInstalledManager.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Classes/UI/Contacts/NvDuplicatedContactsMergeController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"

using pf::ui::IndexPath;

namespace {

// These titles double as the user-defaults keys of their marks, so changing a title's text starts
// a new key and the mark shows again.
constexpr const char* kNewFunctionTitles[] = {NvToolViewController::kImportHead, NvToolViewController::kAddFriends,
                                              NvToolViewController::kSubscribe};
constexpr int kReceived = 101;
constexpr int kUnread = 1;

// Weaker than canUseMessaging(), which also requires a stored number of more than two characters.
bool messagingUsable() { return ZrDataCenter::GetInstance().isTesvarCanUse(); }

}  // namespace

void NvToolViewController::addObservers() {
    auto& center = pf::NotificationCenter::defaultCenter();
    // Apart from the merge handler, which shows an alert, the handlers registered here lead to
    // refreshCellBadgeShow(), several of them after checks that can return early.
    auto self = sharedAs<NvToolViewController>();
    center.addObserver(self, &NvToolViewController::handleNewStrangers, "kNewPlennStrangersForTool");
    center.addObserver(self, &NvToolViewController::handleBackupContactsAfterMerge,
                       NvDuplicatedContactsMergeController::kBackupAfterMergeNotification);
    center.addObserver(self, &NvToolViewController::refreshAllUnreadCountWhenRecieveNewMessage, "kMessageList_NewMessage");
    center.addObserver(self, &NvToolViewController::refreshAllUnreadCountWhenStartContactNumberChange, "kNewPlennFriends");
    center.addObserver(self, &NvToolViewController::queryUtilLocalResult, kNotificationOstrelEngineQueryUtilLocalResult);
    center.addObserver(self, &NvToolViewController::refreshAllUnreadCountWhenNewSondeUsersUpdated,
                       "kNotifyKey_SondeUserAbilityUpdated");
    center.addObserver(self, &NvToolViewController::notifyHasNewPluginfo, "kPluginView_newMessage");
}

int NvToolViewController::freshSondeUsersCount() const {
    return int(SondeUserManager::sharedInstance().allFreshSondeRecords().size());
}

// Each count is read when asked for, so a row shows the present state once it is reloaded. Two
// rows are gated: the Plenn count is hidden while messaging is unusable, and the Sonde count until
// an update sets its flag. Other titles give 0, which includes tools without a badge.
int NvToolViewController::badgeCountForTitle(const std::string& title) const {
    if (title == kPlenn) return messagingUsable() ? allUnreadCount_ : 0;
    if (title == kSonde) return bShowSondeNewUsersCount_ ? freshSondeUsersCount() : 0;
    if (title == kSubscribe) return NvPluginManager::GetInstance().getAllUnReadPluginCount();
    if (title == kBackup) return preContactChangeCount_;
    if (title == kAddFriends) return int(freshStrangerArray_->size());
    return 0;
}

// Collects the rows that belong to one kind of change, reloads just those if the list is on
// screen, then re-evaluates the dot on the tab. A kind with no case reloads no row but still
// reaches the dot.
void NvToolViewController::refreshCellBadgeShow(int kind) {
    std::vector<IndexPath> rows;
    auto add = [&](const char* title) {
        // A title that is not in the list at present yields no path and is left out.
        if (auto p = getIndexPathByTitle(title)) rows.push_back(*p);
    };
    switch (kind) {
        case kRefreshBackup:
            add(kBackup);
            break;
        case kRefreshFriends:
            if (messagingUsable() && getIndexPathByTitle(kAddFriends)) {
                // New strangers also end the row's new-function mark. This can reload the whole
                // table, and it happens only when the row is present.
                updateNewFunctionLabel(kAddFriends);
                add(kAddFriends);
            }
            break;
        case kRefreshMessaging:
            // Addresses the first row of the first group directly instead of looking up kPlenn, so
            // it relies on the messaging row staying there. The emptiness tests keep it from
            // naming a row that does not exist.
            if (messagingUsable() && !titleGroupArray_.empty() && !titleGroupArray_[0].empty()) rows.push_back({0, 0});
            break;
        case kRefreshFreeCall:
            if (messagingUsable()) add(kSonde);
            break;
        case kRefreshSubscription:
            if (messagingUsable()) add(kSubscribe);
            break;
        default:
            break;
    }
    if (!rows.empty() && bCurViewShow_ && tableView_) {
        tableView_->beginUpdates();
        tableView_->reloadRowsAtIndexPathsWithRowAnimation(rows, pf::ui::TableViewRowAnimation::None);
        tableView_->endUpdates();
    }
    // Runs even when no row was reloaded, because the dot matters most while another tab is
    // showing.
    showTabTipsWhenNewStateChange();
}

void NvToolViewController::refreshPlennUnreadShow(int added) {
    // Adds to the count, while setAllUnreadCountFullRepleace() overwrites it: from 3, adding 2
    // gives 5, whereas replacing with 2 gives 2.
    allUnreadCount_ += added;
    refreshCellBadgeShow(kRefreshMessaging);
}

void NvToolViewController::setAllUnreadCountFullRepleace(int count) {
    allUnreadCount_ = count;
    refreshCellBadgeShow(kRefreshMessaging);
}

int NvToolViewController::getAllUnRead() const {
    // Any active state other than 1 reports zero without reading the store.
    if (ZrApplicationState::GetInstance().activeState() != 1) return 0;
    auto& store = ZrDataCenter::GetInstance();
    // Totals the unread messages over the recent sessions. A group asks the store for its own
    // number; a one-to-one session looks itself up in a map fetched once. A group with 4, a mapped
    // session with 2 and an unmapped one whose loaded value is 1 give 7. The total is returned and
    // not written to allUnreadCount_.
    auto sessions = store.loadRecentMessage();
    const auto oneToOne = store.getAllC2CUnReadMessageNum();
    int total = 0;
    for (const auto& session : sessions) {
        if (!session) continue;
        if (session->groupid) {
            session->unread = store.getAllUnreadMessagesFromTelephoneNumberIsGroup(*session->groupid, true);
        } else if (oneToOne) {
            // With no map, or no entry for this number, the session keeps the unread value it was
            // loaded with.
            if (auto it = oneToOne->find(session->mobile); it != oneToOne->end()) session->unread = it->second;
        }
        total += session->unread;
    }
    return total;
}

// ---- the dot on the tab ----

std::shared_ptr<NvTabViewController> NvToolViewController::tabBar() const {
    // Prefers the tab controller this screen sits in and falls back to the application delegate's.
    // The result can still be null, so callers test it.
    if (auto tab = std::dynamic_pointer_cast<NvTabViewController>(tabBarController())) return tab;
    auto app = NvApplicationDelegate::current();
    return app ? app->tab() : nullptr;
}

int NvToolViewController::selectedTab() const {
    auto tab = tabBar();
    // -1 matches no tab index, so without a tab bar the dot logic behaves as if another tab were
    // selected.
    return tab ? tab->selectedIndex() : -1;
}

void NvToolViewController::showTabTipsWhenNewStateChange() {
    auto& tools = NvToolInstalledManager::sharedInstance();
    const bool backup = tools.isBackupContactsInstalled();
    const bool friends = tools.isAddContactsFriendsInstalled();
    const int strangers = int(freshStrangerArray_->size());
    const int sonde = freshSondeUsersCount();
    const int plugins = NvPluginManager::GetInstance().getAllUnReadPluginCount();
    // Four counts are compared with the values of the previous call. The backup count has no such
    // predecessor, so while that tool is installed any non-zero value counts as a change each
    // time.
    const bool changed = (backup && preContactChangeCount_ != 0) || (friends && strangers != preNewStrangerCount_) ||
                         allUnreadCount_ != preUnreadCount_ || sonde != preNewSondeUsersCount_ ||
                         plugins != prePlugInNewsCount_;
    // Stored before the early return below, so changes that arrive while the tools tab is selected
    // are taken as seen. If unread goes from 0 to 3 there, a later call elsewhere with 3 finds no
    // difference and raises no dot.
    preUnreadCount_ = allUnreadCount_;
    // Saved only while the friends tool is installed, so strangers that arrived without it still
    // register as a change once it is installed.
    if (friends) preNewStrangerCount_ = strangers;
    preNewSondeUsersCount_ = sonde;
    prePlugInNewsCount_ = plugins;
    if (!changed || selectedTab() == kToolsTab) return;
    // The dot follows the current counts, not the direction of the change: unread falling from 2
    // to 0 with nothing else pending turns it off.
    setIsShowTabTips((backup && preContactChangeCount_ != 0) || (friends && strangers != 0) || sonde != 0 ||
                     plugins != 0 || allUnreadCount_ != 0);
}

void NvToolViewController::showTabTipsWhenInit() {
    auto& defaults = pf::UserDefaults::standard();
    // With nothing saved yet, the dot is worked out from the current counts. Otherwise the saved
    // state is restored, except that a selected tools tab starts without the dot.
    if (!defaults.contains(kTabTipsKey)) {
        showTabTipsWhenNewStateChange();
        return;
    }
    setIsShowTabTips(defaults.boolean(kTabTipsKey) && selectedTab() != kToolsTab);
}

void NvToolViewController::setIsShowTabTips(bool show) {
    // The flag has to be set first, since refreshTabItemBadgeShow() reads it. Nothing is stored
    // for the next start until saveTabTipsForNextTime() runs.
    isShowTabTips_ = show;
    refreshTabItemBadgeShow();
}

void NvToolViewController::refreshTabItemBadgeShow() {
    // An optional that holds a string puts a badge on the tab; nullopt takes it away.
    if (auto tab = tabBar()) tab->setBadgeValueIndex(isShowTabTips_ ? std::optional<std::string>("") : std::nullopt, kToolsTab);
}

void NvToolViewController::saveTabTipsForNextTime() {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(kTabTipsKey, isShowTabTips_);
    defaults.synchronize();
}

// ---- notifications ----

void NvToolViewController::handleNewStrangers(const pf::Notification& n) {
    // Adds numbers that are neither touchable contacts nor already listed. With [A] listed and [A,
    // B, B] arriving, neither touchable, the list becomes [A, B] and the badge 2. A payload that
    // is not an array adds nothing, but the row is still refreshed.
    if (n.object.isArray()) {
        auto& contacts = ZrContactManager::GetInstance();
        for (const auto& value : n.object.asArray()) {
            if (!value.isString()) continue;
            const std::string& number = value.asString();
            if (contacts.isContactTouchable(number)) continue;
            if (std::find(freshStrangerArray_->begin(), freshStrangerArray_->end(), number) != freshStrangerArray_->end())
                continue;
            freshStrangerArray_->push_back(number);
        }
    }
    refreshCellBadgeShow(kRefreshFriends);
}

void NvToolViewController::refreshAllUnreadCountWhenRecieveNewMessage(const pf::Notification& n) {
    // Counts here only until the message list object exists. The notification must then carry a
    // message that is both received and unread to add 1.
    if (tesvarCtlr_) return;
    auto message = n.object.object<ZrMessageEntity>();
    if (!message || message->flag != kReceived || message->state != kUnread) return;
    refreshPlennUnreadShow(1);
}

void NvToolViewController::refreshAllUnreadCountWhenStartContactNumberChange(const pf::Notification& n) {
    if (tesvarCtlr_ || !n.object.isArray()) return;
    // Each entry of the array adds one to the unread count, and its contents are not examined.
    refreshPlennUnreadShow(int(n.object.asArray().size()));
}

void NvToolViewController::queryUtilLocalResult(const pf::Notification& n) {
    auto found = n.userInfo.find(kNotificationOstrelEngineStatiesKey);
    if (found == n.userInfo.end()) return;
    auto statics = found->second.object<VellOstrelEngineSyncStatics>();
    if (!statics) return;
    // Replaces the former value with the sum of additions, deletions, failures and modifications
    // on the client side: 2, 1, 0 and 3 give 6. A notification without statistics leaves the old
    // value standing.
    preContactChangeCount_ = statics->clientAdd + statics->clientDel + statics->clientFail + statics->clientMdf;
    refreshCellBadgeShow(kRefreshBackup);
}

void NvToolViewController::refreshAllUnreadCountWhenNewSondeUsersUpdated(const pf::Notification& n) {
    // An empty update does not bring back a badge that a tap on the row has cleared.
    if (!n.object.isArray() || n.object.asArray().empty()) return;
    bShowSondeNewUsersCount_ = true;
    refreshCellBadgeShow(kRefreshFreeCall);
}

void NvToolViewController::notifyHasNewPluginfo(const pf::Notification&) { refreshCellBadgeShow(kRefreshSubscription); }

// ---- new-function marks ----

void NvToolViewController::initNewFunctionNameArray() {
    auto& defaults = pf::UserDefaults::standard();
    for (const char* title : kNewFunctionTitles)
        if (!defaults.contains(title)) defaults.set(title, "YES");
}

bool NvToolViewController::needShowNewFunctionLabel(const std::string& title) const {
    const pf::Value value = pf::UserDefaults::standard().object(title);
    // A missing or non-string value means no mark, which covers titles outside the list above.
    return value.isString() && value.asString() == "YES";
}

void NvToolViewController::updateNewFunctionLabel(const std::string& title) {
    // Makes the change a one-time step: after "YES" has become "NO", later calls return here and
    // spare the table a full reload.
    if (!needShowNewFunctionLabel(title)) return;
    pf::UserDefaults::standard().set(title, "NO");
    if (tableView_) tableView_->reloadData();
}

// ---- the plug-in list ----

void NvToolViewController::checkRefreshPluginList() {
    auto& plugins = NvPluginManager::GetInstance();
    // The time limit applies only once there is a list. While it is empty, each call asks for a
    // refresh and no time is stored, so the first real list is not held back.
    if (!plugins.getPluginList().empty()) {
        auto& defaults = pf::UserDefaults::standard();
        const double now = pf::Clock::wallTime();
        // The limit is inclusive: a call exactly kPluginRefreshSeconds after the stored time still
        // returns.
        if (defaults.contains(kPluginRefreshKey) && now - defaults.doubleValue(kPluginRefreshKey) <= kPluginRefreshSeconds)
            return;
        // Records when the refresh was requested; its outcome is not awaited here.
        defaults.set(kPluginRefreshKey, now);
    }
    plugins.uploadLocation();
    plugins.refreshPluginList();
}
