// The contacts tab's menu, group SMS, batch delete, circle member management and the taps
// that open contacts.
#include <unordered_set>

#include "Classes/Kernel/Contacts/NvCircle.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/UI/Contacts/NvContactController.h"
#include "Classes/UI/Contacts/NvContactGroupManageController.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/BasicAnimation.h"

using namespace pf::ui;

namespace {
// Four action sheets report to the one actionSheetClickedButtonAtIndex, which tells them apart by
// these tags and not by currGroupType_. The tags must therefore stay distinct.
constexpr int kTagCircleMenu = 301;
constexpr int kTagAllMenu = 302;
constexpr int kTagFriendsMenu = 303;
constexpr int kTagUngroupedMenu = 304;
// Tags the group SMS alert. The value one above it, 103, is used to find the alert's check box, so
// no other view in that alert may take it.
constexpr int kTagSMSGuide = 102;
const char* const kSMSGuideKey = "SMSUserGuide";

std::string L(const char* text) {
    return pf::Bundle::localizedString(text);
}

// Counts as zero while no address book exists, so callers treat a missing book like an empty one.
int32_t totalRecords() {
    return gVellABAddressBook ? gVellABAddressBook->totalRecords() : 0;
}

// A contact by its record ID, a stranger by its number: the same member whichever object
// stands for it.
std::string memberKey(const VellABExpressRecord& record) {
    // The "#" keeps the two kinds of key apart: record 12 gives "#12", while a stranger whose
    // number is 12 gives "12". A stranger is known here by a negative record ID, and its first
    // phone stands for it.
    if (record.recordID() >= 0) return "#" + std::to_string(record.recordID());
    return record.phones().empty() ? std::string() : record.phones().front()->tinyPhone();
}

// Null when there is no address book, so each caller tests the result before using it.
std::shared_ptr<NvCircleManager> circleManager() {
    return gVellABAddressBook ? gVellABAddressBook->getNvCircleManager() : nullptr;
}
}  // namespace

// Wraps the screen in a navigation controller of its own, so a picker shown modally has a bar and
// stack separate from those of the contacts tab.
void NvContactController::presentInNavigation(const std::shared_ptr<ViewController>& screen, bool animated) {
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(screen), animated);
}

void NvContactController::onGroupButtonClick() {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<NvContactGroupManageController>(), true);
    countEvent("EMID_PhoneBook_Group_Editor");
}

// Builds the sheet that suits the group on show. The button order here and the index arithmetic in
// actionSheetClickedButtonAtIndex form one contract: adding, removing or moving a button in one
// means changing the other.
void NvContactController::onMenuButtonClick() {
    std::shared_ptr<ActionSheet> sheet;
    auto make = [&](int tag, std::vector<std::string> buttons, int destructive) {
        sheet = std::make_shared<ActionSheet>("", self(), "", "", std::vector<std::string>{});
        for (auto& b : buttons) sheet->addButtonWithTitle(L(b.c_str()));
        // A negative index means that the menu has no destructive button. In the full menu of
        // group type 0 the index is 2, in the one for an empty book 1, because the leading SMS
        // button is missing there.
        if (destructive >= 0) sheet->setDestructiveButtonIndex(destructive);
        // Cancel is added last, so its index equals the number of action buttons: 3 in the full
        // menu, 1 in a menu with a single action. The click handler relies on this.
        sheet->setCancelButtonIndex(sheet->addButtonWithTitle(L("取消")));
        sheet->setTag(tag);
    };
    switch (currGroupType_) {
        case 0:
            if (totalRecords() == 0) make(kTagAllMenu, {"新建联系人", "批量删除联系人"}, 1);
            else make(kTagAllMenu, {"群发短信", "新建联系人", "批量删除联系人"}, 2);
            break;
        case 4:
            // A circle with no listed members gets no SMS button, which moves the member
            // management button from index 1 to index 0.
            if (memberTable_->allRecordsCount() > 0) make(kTagCircleMenu, {"群发短信", "群组成员管理"}, -1);
            else make(kTagCircleMenu, {"群组成员管理"}, -1);
            break;
        case 1: make(kTagFriendsMenu, {"群发短信"}, -1); break;
        case 9: make(kTagUngroupedMenu, {"群发短信"}, -1); break;
        default: break;
    }
    showActionSheet(sheet);
}

void NvContactController::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) {
    // Cancel leaves first, so the code below sees action buttons alone.
    if (index == sheet.cancelButtonIndex()) return;
    // Buttons without cancel. The handler reads the layout from the sheet itself instead of
    // counting records again, because the counts may have changed while the sheet was open.
    int others = sheet.numberOfButtons() - 1;
    switch (sheet.tag()) {
        case kTagCircleMenu:
            // With two actions, index 0 is SMS and index 1 is member management. With one action,
            // index 0 is already member management and falls to the other branch.
            if (others == 2 && index == 0) {
                // When the guide alert was shown, nothing is sent here;
                // alertViewClickedButtonAtIndex sends once the user chooses to continue.
                if (!dealAskShowSMSGuide(size_t(memberTable_->allRecordsCount()))) dealSendSMSForRecords(memberTable_->allRecords());
            } else if (auto circles = circleManager()) {
                dealManagerGroup(circles->circleWithCircleID(currGroupID_));
            }
            break;
        case kTagAllMenu: {
            // Brings both layouts to the numbering of the full one. In the two-button sheet, index
            // 0 becomes 1 (new contact) and index 1 becomes 2 (batch delete), so 0 always means
            // SMS.
            int button = others == 3 ? index : index + 1;
            if (button == 0) callSelectedSendSMSInAllDisablePlenn(std::nullopt, false);
            else if (button == 1) callAddABRecordMobile(std::nullopt, std::nullopt);
            else if (button == 2)
                presentInNavigation(NvContactSelectController::autoNewDeleteRecordsInAllController(self()), true);
            break;
        }
        case kTagFriendsMenu:
            if (index == 0) callSelectedSendSMSInVellBuddy(std::nullopt);
            break;
        case kTagUngroupedMenu:
            if (index == 0) {
                auto picker = NvContactSelectController::autoNewSelectMobilesControllerDelegate(memberTable_->allRecords(), self());
                picker->setInitTabContactTitlesArray({L("未分组"), L("已选联系人")});
                presentInNavigation(picker, true);
            }
            break;
        default:
            break;
    }
}

// Answers true when the alert was put up and the caller must wait for its button, false when the
// user has switched the reminder off and sending can go ahead at once.
bool NvContactController::dealAskShowSMSGuide(size_t) {
    if (pf::UserDefaults::standard().boolean(kSMSGuideKey)) return false;
    // The longer text, which also speaks of iMessage, is shown from system version 5.0 on.
    bool newSystem = pf::Device::compareVersions(pf::Device::systemVersion(), "5.0") >= 0;
    auto message = newSystem ? L("1.请确认关闭iMessage以防止泄漏群发名单以及造成打开迟缓\n2.为了保证成功率，若群发人数超过30，系统将帮你自动拆分成30人一组进行发送")
                             : L("为了保证成功率，若群发人数超过30，系统将帮你自动拆分成30人一组进行发送");
    auto alert = ShowCheckOptionAlert(L("群发提示"), message, L("取消"), L("继续"), L("下次不再提醒"), kTagSMSGuide, self());
    if (auto option = std::dynamic_pointer_cast<Button>(alert->viewWithTag(kTagSMSGuide + 1)))
        option->addTargetActionForControlEvents(pf::Action(self(), &NvContactController::onSMSGuideButtonClick),
                                                ControlEvent::TouchUpInside);
    return true;
}

// The check box saves its state on every tap, not when the alert closes, so a tick is kept even if
// the user then cancels the alert.
void NvContactController::onSMSGuideButtonClick(const pf::Value& sender) {
    auto button = sender.object<Button>();
    if (!button) return;
    button->setSelected(!button->isSelected());
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(kSMSGuideKey, button->isSelected());
    defaults.synchronize();
}

// The records are read from the member table again at this point, so the message goes to what the
// table lists when the alert is answered, not when the menu was opened.
void NvContactController::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    if (alert.tag() == kTagSMSGuide && index != alert.cancelButtonIndex()) dealSendSMSForRecords(memberTable_->allRecords());
}

// If at least one record shows two or more numbers, the user first confirms which to use, and the
// choice returns through contactControllerDidSelectMobiles. Otherwise there is nothing to choose
// and the collected numbers go straight to the message screen.
void NvContactController::dealSendSMSForRecords(const Records& records) {
    if (records.empty()) return;
    std::vector<std::string> sms;
    if (isMutiMobileRecordsAllOutMobilesSmsOutMobiles(records, nullptr, &sms) && !sms.empty()) {
        presentInNavigation(NvContactSelectController::autoNewConfirmMobilesControllerDelegate(records, self()), true);
        return;
    }
    callSendSMSMessage(sms, std::nullopt);
}

// Answers whether some record has at least two visible numbers, and collects the numbers on the
// way. With A holding 111 and 222 and B holding 222, the answer is true and the full list is 111,
// 222.
bool NvContactController::isMutiMobileRecordsAllOutMobilesSmsOutMobiles(const Records& records,
                                                                        std::vector<std::string>* allOut,
                                                                        std::vector<std::string>* smsOut) {
    std::vector<std::string> all, sms;
    // The sets only detect repeats; the vectors keep the order in which numbers were first met.
    std::unordered_set<std::string> allSeen, smsSeen;
    bool multi = false;
    for (auto& record : records) {
        int shown = 0;
        for (auto& phone : record->phones()) {
            if (isUnSeePhone(*phone)) continue;
            // Counted before the duplicate test, so a number already collected from an earlier
            // record still counts towards this record's two.
            ++shown;
            const auto& tiny = phone->tinyPhone();
            if (allSeen.insert(tiny).second) all.push_back(tiny);
            // Strangers' numbers enter the full list but not the SMS list.
            if (!record->isStranger() && smsSeen.insert(tiny).second) sms.push_back(tiny);
        }
        multi = multi || shown >= 2;
    }
    // Either output may be null when the caller has no use for it. A given vector is replaced, not
    // appended to.
    if (allOut) *allOut = std::move(all);
    if (smsOut) *smsOut = std::move(sms);
    return multi;
}

void NvContactController::contactControllerDidSelectMobiles(NvContactSelectController&,
                                                            const std::vector<std::string>& mobiles) {
    dismissModalViewControllerAnimated(false);
    callSendSMSMessageWillSaveGroup(mobiles, std::nullopt, true);
}

// One callback serves two pickers, so the picker's own mode decides whether the records are to be
// deleted or to become the circle's membership.
void NvContactController::contactControllerDidSelectRecords(NvContactSelectController& picker, const Records& records) {
    if (picker.isForDelete()) {
        dismissModalViewControllerAnimated(true);
        dealDeleteContact(records);
    } else if (picker.isForManager()) {
        dismissModalViewControllerAnimated(true);
        auto circles = circleManager();
        if (!circles) return;
        // The circle is looked up afresh by ID because it may have moved or gone while the picker
        // was open; a negative position means it is gone.
        int32_t position = circles->circleIndexWithCircleID(currGroupID_);
        if (position < 0) return;
        auto circle = circles->circleAtIndex(position);
        Records previous = circle ? circle->members() : Records{};
        // By difference: members kept stay untouched, so a failed write can only lose the
        // change that failed, and nothing is removed just to be added back.
        std::unordered_set<std::string> chosen, had;
        // With members 1, 2, 3 before and 2, 3, 4 chosen, record 1 leaves, record 4 joins, and 2
        // and 3 are not written.
        for (auto& r : records) chosen.insert(memberKey(*r));
        for (auto& r : previous) had.insert(memberKey(*r));
        Records leaving, joining;
        for (auto& r : previous)
            if (!chosen.count(memberKey(*r))) leaving.push_back(r);
        for (auto& r : records)
            if (!had.count(memberKey(*r))) joining.push_back(r);
        bool ok = true;
        if (!leaving.empty()) ok = circles->removeMembersWithCircleAtIndexShouldNotification(leaving, position, true) && ok;
        // The call stands left of "&& ok" so that joining is still tried after a failed removal,
        // while the earlier failure is still reported.
        if (!joining.empty()) ok = circles->addMembersWithCircleAtIndexShouldNotification(joining, position, true) && ok;
        if (!ok) ShowOKAlert(L("错误"), L("保存群组成员失败"));
    }
}

void NvContactController::dealDeleteContact(const Records& records) {
    if (records.empty() || !gVellABAddressBook) return;
    if (int32_t(records.size()) == gVellABAddressBook->totalRecords()) VellOstrelEngine::defaultOstrelEngine().cleanUserFiles();
    std::vector<int32_t> ids;
    // Strangers have no record in the book, so their negative IDs are not passed to the store.
    for (auto& r : records)
        if (r->recordID() >= 0) ids.push_back(r->recordID());
    // The store goes first: the circles and the messaging contacts are unlinked only when the
    // people are really gone, so a refused delete leaves every link in place.
    if (!gVellABAddressBook->removeRecordsWithRecordIDs(ids)) return;
    if (auto circles = circleManager()) circles->removeMembersFromAllCircleWithoutModifyToLocalGroupShouldNotification(records, false);
    ZrContactManager::GetInstance().DeleteRelateRecords(records);
}

// Opens the picker with the present members. The new choice comes back to
// contactControllerDidSelectRecords, which finds the circle through currGroupID_, not through this
// pointer.
void NvContactController::dealManagerGroup(const std::shared_ptr<NvCircle>& circle) {
    if (!circle) return;
    countEvent("EMID_PhoneBook_Members_Management");
    presentInNavigation(NvContactSelectController::autoNewManagerRecordsInAllControllerDelegate(circle->members(), self()),
                        true);
}

// The empty page's button depends on why the page is empty. An empty book leads to the backup view
// whatever the group; otherwise group type 1 leads to adding friends and type 4 to member
// management, and other types do nothing.
void NvContactController::onEmptyButtonClick() {
    if (totalRecords() == 0) {
        if (auto tools = changeToToolViewController()) tools->openBackupContactsView();
        return;
    }
    if (memberTable_->allRecordsCount() > 0) return;
    if (currGroupType_ == 1) {
        if (auto tools = changeToToolViewController()) tools->openAddTesvarFriendsView();
    } else if (currGroupType_ == 4) {
        if (auto circles = circleManager()) dealManagerGroup(circles->circleWithCircleID(currGroupID_));
    }
}

// Null when the application or its tab controller is missing, so callers must test the result.
std::shared_ptr<NvToolViewController> NvContactController::changeToToolViewController() {
    auto app = NvApplicationDelegate::current();
    auto tab = app ? app->tab() : nullptr;
    if (!tab) return nullptr;
    tab->setActiveTab(2);
    // Read after setActiveTab, so this is the newly chosen tab's stack. It is popped to its root
    // without animation so that the view the caller opens next does not land on top of old
    // screens.
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(tab->selectedViewController()))
        nav->popToRootViewControllerAnimated(false);
    return tab->toolController();
}

// Shows the letter reached by the index bar and fades it out within half a second. The flag set at
// the end lets dealContact credit the next opened contact to the index.
void NvContactController::contactMemberTableWillShowIndexTitle(NvContactMemberTableView&, const std::string& title) {
    indexlistView_->setIndexTitle(title);
    auto flash = BasicAnimation::animationWithKeyPath("opacity");
    flash->setFromValue(AnimationValue(1.0));
    flash->setToValue(AnimationValue(0.0));
    flash->setDuration(0.5);
    flash->setTimingFunction(MediaTimingFunction::named(MediaTimingFunction::Name::Linear));
    indexlistView_->layer().addAnimationForKey(flash, "1");
    didScrollByIndex_ = true;
}

void NvContactController::contactMemberTableDidSelectRecord(NvContactMemberTableView&, const Record& record) {
    dealContact(record);
}

void NvContactController::dealContact(const Record& record) {
    // Taps while editing are ignored here, and the index flag survives them.
    if (isEditing_ || !record) return;
    if (isSearching_)
        countEvent(isT9Search_ ? "EMID_PhoneBook_Contactlist_T9search_Clickresult"
                               : "EMID_PhoneBook_Contactlist_Search_Clickresult");
    else if (didScrollByIndex_)
        countEvent("EMID_PhoneBook_Contactlist_Index_Contactdetail");
    // Cleared after any opened contact, also one opened from a search, so one index scroll is
    // credited at most once.
    didScrollByIndex_ = false;
    auto detail = NvPersonViewController::create();
    detail->setExpressRecord(record);
    detail->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(detail, true);
}

void NvContactController::contactGroupTableDidSelectGroupTypeGroupID(NvContactGroupTableView&, int32_t groupType,
                                                                     int32_t groupID) {
    if (groupMenu_) groupMenu_->dismissMenu();
    // Type and ID are stored before updateMemberInfo runs, since the menus and the member
    // management above work from these two fields. Edit mode is left last, without animation.
    currGroupType_ = groupType;
    currGroupID_ = groupID;
    updateMemberInfo();
    setContactEditingAnimated(false, false);
}
