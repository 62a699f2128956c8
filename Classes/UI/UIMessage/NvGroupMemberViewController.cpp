/*
 * Shows the people of a conversation and runs the actions on them: opening a person, choosing new
 * members, saving and leaving. buildMemberList fills allMemberTels_ with the add marker first, and
 * the grid, the limit checks and the picker's exclusions all work from that list. The name table
 * and the two buttons exist only while hasGroupId holds, so reloadAllUI builds everything from
 * scratch. Sheets return through one delegate method that tells them apart by tag. Leaving is a
 * small state machine of quitting_, a timer and a temporary observer, which startQuit sets up and
 * stopQuitWait takes down.
 */
#include "Classes/UI/UIMessage/NvGroupMemberViewController.h"

#include <algorithm>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/ImProtocol/NvServerEvent.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrGroupManager.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/Setting/NvSettingTableViewCell.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Classes/UI/UIMessage/NvFillGroupNameViewController.h"
#include "Classes/UI/UIMessage/NvGroupMemberCell.h"
#include "Classes/UI/UIMessage/NvGroupMembersHeadShowView.h"
#include "Classes/UI/UIMessage/JKTesvarViewController.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

// The pressed picture serves both the highlighted and the selected state; colours, shadows and the
// action are left to the caller, as they differ between the two buttons.
std::shared_ptr<pf::ui::Button> styledButton(const Rect& frame, const std::string& title, const char* normal,
                                             const char* pressed) {
    auto button = pf::ui::Button::buttonWithType(pf::ui::ButtonType::Custom);
    button->setFrame(frame);
    auto up = StretchedIconImage(normal, 13, 20), down = StretchedIconImage(pressed, 13, 20);
    button->setBackgroundImageForState(up, pf::ui::ControlState::Normal);
    button->setBackgroundImageForState(down, pf::ui::ControlState::Highlighted);
    button->setBackgroundImageForState(down, pf::ui::ControlState::Selected);
    button->setTitleForState(title, pf::ui::ControlState::Normal);
    button->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    return button;
}

}  // namespace

std::shared_ptr<NvGroupMemberViewController> NvGroupMemberViewController::initWithIdIsGroupFromChatController(
    const std::optional<std::string>& telId, bool isGroup, const std::shared_ptr<VellChatViewController>& chat) {
    auto screen = std::make_shared<NvGroupMemberViewController>();
    screen->setTitle("详情");
    screen->telId_ = telId;
    screen->isGroup_ = isGroup;
    screen->chatCtlr_ = chat;
    auto& nc = pf::NotificationCenter::defaultCenter();
    // These two observers stay for the screen's whole life, unlike the group event observer that
    // startQuit adds. They can fire before the view is built, which is why their handlers test
    // headsShowView_.
    nc.addObserver(screen, &NvGroupMemberViewController::updateHeadImage, "CONTACT_INFO_EVENT");
    nc.addObserver(screen, &NvGroupMemberViewController::contactInfoChange, "kModifyContacts");
    return screen;
}

NvGroupMemberViewController::~NvGroupMemberViewController() {
    // The table and an open sheet may be held elsewhere and outlive this object, so the table is
    // unhooked and the sheet closed without animation before the members go away.
    if (groupNameTable_) {
        groupNameTable_->setDataSource({});
        groupNameTable_->setDelegate({});
    }
    if (curShowSheet_ && curShowSheet_->isVisible()) curShowSheet_->dismissWithClickedButtonIndexAnimated(0, false);
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (selectedViewTimer_) selectedViewTimer_->invalidate();
}

// ---- members ----

std::vector<std::string> NvGroupMemberViewController::getRealTelNumber() const {
    // Stepping past the first element of an empty vector is undefined, and the list is empty until
    // buildMemberList has run.
    if (allMemberTels_.empty()) return {};
    return {allMemberTels_.begin() + 1, allMemberTels_.end()};
}

int NvGroupMemberViewController::memberLimit() const {
    auto& groups = ZrGroupManager::GetInstance();
    // Without a group ID the general limit applies. hasGroupId also checks that telId_ has a
    // value, so the dereference needs no test of its own.
    return hasGroupId() ? groups.getGroupMemberLimit(*telId_) : groups.getNormalGroupMemberLimit();
}

// Takes the numbers from the first source that applies: the stored group, the people a not yet
// created group was started with, the chat's peer, then the ID the screen was opened with. The
// chat is held weakly, so each step that uses it must cope with its being gone.
void NvGroupMemberViewController::buildMemberList() {
    std::vector<std::string> list;
    auto chat = chatCtlr_.lock();
    if (hasGroupId()) {
        list = ZrGroupManager::GetInstance().GetGroupMember(*telId_).value_or(std::vector<std::string>{});
    } else if (isGroup_ && chat && !chat->startGroupTels().empty()) {
        list = chat->startGroupTels();
    } else if (chat && chat->peerTelNo()) {
        list = {*chat->peerTelNo()};
    } else if (telId_) {
        list = {*telId_};
    }
    const auto own = ZrDataCenter::GetInstance().mobile();
    // The user is not shown in the grid, but is counted in the title and against the limit.
    if (own) std::erase(list, *own);
    // Three others plus the user give 4 and the title "详情(共4人)"; a single peer gives 2 and the
    // plain title. The count must be taken before the marker goes in, or it would be one too high.
    const int people = int(list.size()) + 1;
    setTitle(people < 3 ? "详情" : "详情(共" + std::to_string(people) + "人)");
    // The marker has to be first: getRealTelNumber drops the first element without looking at it.
    list.insert(list.begin(), NvGroupMemberCell::kAddMarker);
    allMemberTels_ = std::move(list);
}

// ---- building ----

void NvGroupMemberViewController::loadView() {
    NvCommonController::loadView();
    setBackBarButtonItem();
    reloadAllUI();
}

void NvGroupMemberViewController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    // Asks the server for the group's current data, while the screen already shows the members
    // stored locally.
    if (hasGroupId()) ZrGroupManager::GetInstance().reqOneGroup(*telId_);
}

void NvGroupMemberViewController::viewWillAppear(bool animated) {
    NvCommonController::viewWillAppear(animated);
    // The name row reads the group's name when its cell is made, so a reload here picks up a name
    // changed on the rename screen.
    refreshDownButtonArea();
    setBackBarButtonItem();
}

void NvGroupMemberViewController::viewWillDisappear(bool animated) {
    NvCommonController::viewWillDisappear(animated);
    // This also runs when a pushed screen covers this one, not only when the user goes back.
    if (hasGroupId()) ZrGroupManager::GetInstance().UpdateGroupHeaderImage(*telId_);
}

void NvGroupMemberViewController::refreshDownButtonArea() {
    if (groupNameTable_) groupNameTable_->reloadData();
}

// Rebuilds the whole view and may be called again at any time, also during a quit; the timer, the
// observer and quitting_ are not touched, so the wait goes on. The old table is unhooked first, so
// that it no longer calls this object if something still holds it.
void NvGroupMemberViewController::reloadAllUI() {
    RemoveAllSubviews(*view());
    if (groupNameTable_) {
        groupNameTable_->setDataSource({});
        groupNameTable_->setDelegate({});
    }
    groupNameTable_.reset();
    saveButton_.reset();
    quitButton_.reset();

    // Added first so that it lies behind everything else.
    auto background = std::make_shared<pf::ui::ImageView>(view()->bounds());
    background->setImage(ObrImagePool::defaultPool().IconImageForNameCache("ChatView/wl_bg.png", true));
    view()->addSubview(background);

    // Must come before the grid, which is built from allMemberTels_.
    buildMemberList();
    headsShowView_ = NvGroupMembersHeadShowView::initWithPositionMemberCountCellDelegate({0, 13}, allMemberTels_,
                                                                                          self());
    view()->addSubview(headsShowView_);
    // For a single chat or a group not yet created the screen ends here, and the table and both
    // buttons stay null.
    if (!hasGroupId()) return;

    // The count includes the add marker, so the smaller gap starts at eight people shown.
    // Everything below hangs on the grid's bottom edge: with that edge at 200 and a gap of 20, the
    // table covers 220 to 284, the save button 289 to 333 and the quit button 348 to 392.
    const double gap = allMemberTels_.size() > 8 ? 12 : 20;
    groupNameTable_ = std::make_shared<pf::ui::TableView>(Rect{0, headsShowView_->frame().maxY() + gap, 320, 64},
                                                          pf::ui::TableViewStyle::Grouped);
    groupNameTable_->setSeparatorStyle(pf::ui::TableViewCellSeparatorStyle::None);
    groupNameTable_->setBackgroundColor(Color::clearColor());
    groupNameTable_->setScrollEnabled(false);
    groupNameTable_->setDataSource(self());
    groupNameTable_->setDelegate(self());
    view()->addSubview(groupNameTable_);

    saveButton_ = styledButton({10, groupNameTable_->frame().maxY() + 5, 300, 44}, "保存为群组", "me/white_nor.png",
                               "me/white_sel.png");
    saveButton_->setTitleColorForState(Color::colorWithRGB255(67, 67, 67), pf::ui::ControlState::Normal);
    saveButton_->setTitleShadowColorForState(Color::whiteColor(), pf::ui::ControlState::Normal);
    saveButton_->setTitleShadowOffset({0, 1});
    saveButton_->addTargetActionForControlEvents(pf::Action(self(), &NvGroupMemberViewController::saveGroupToLocal),
                                                 pf::ui::ControlEvent::TouchUpInside);
    view()->addSubview(saveButton_);

    quitButton_ = styledButton({10, saveButton_->frame().maxY() + 15, 300, 44}, "退出群聊", "me/red_nor.png",
                               "me/red_sel.png");
    quitButton_->setTitleColorForState(Color::whiteColor(), pf::ui::ControlState::Normal);
    quitButton_->setTitleShadowColorForState(Color::colorWithRGB255(83, 4, 8), pf::ui::ControlState::Normal);
    quitButton_->setTitleShadowOffset({0, -1});
    quitButton_->addTargetActionForControlEvents(pf::Action(self(), &NvGroupMemberViewController::quitGroup),
                                                 pf::ui::ControlEvent::TouchUpInside);
    view()->addSubview(quitButton_);
}

std::shared_ptr<pf::ui::TableViewCell> NvGroupMemberViewController::tableViewCellForRowAtIndexPath(pf::ui::TableView&,
                                                                                                 pf::ui::IndexPath) {
    auto cell = NvSettingTableViewCell::initWithStyle(pf::ui::TableViewCellStyle::Value1, "cell");
    cell->setAccessoryType(pf::ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(pf::ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Color::whiteColor());
    cell->setCellTypeWithHeight(3, 44);
    cell->setNickNameLabel("群聊名称");
    if (auto right = cell->rightLabel()) {
        right->setFrame({100, 0, 185, 44});
        right->setLineBreakMode(pf::gfx::LineBreakMode::TailTruncation);
        // Read anew each time the cell is made, which is what lets refreshDownButtonArea show a
        // new name.
        right->setText(ZrGroupManager::GetInstance().GetGroupShowName(telId_.value_or("")));
    }
    return cell;
}

void NvGroupMemberViewController::tableViewDidSelectRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath p) {
    if (p.row != 0 || !hasGroupId()) return;
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(NvFillGroupNameViewController::initWithGroupId(*telId_), true);
}

// ---- cells and choosing people ----

void NvGroupMemberViewController::didNvGroupMemberCellTouchUpInside(NvGroupMemberCell& cell) {
    // Sorts a tap by its number: the marker opens the picker, a number in the address book opens
    // that contact, an admin number does nothing, and any other opens as a stranger. The address
    // book is asked before the admin test, so an admin number saved as a contact still opens.
    const std::string number = cell.telPhone();
    if (number == NvGroupMemberCell::kAddMarker) {
        const int limit = memberLimit();
        // The 1 is the user. With a limit of 40, 38 others make 39 and one more may be chosen; 39
        // others make 40 and the alert comes instead.
        if (int(getRealTelNumber().size()) + 1 < limit) showChoosePersonsView();
        else ShowOKAlert("提示", "群成员数量已超过上限" + std::to_string(limit));
        return;
    }
    auto nav = navigationController();
    if (auto record = gVellABAddressBook ? gVellABAddressBook->expressRecordWithPhoneNumber(number) : nullptr) {
        auto person = NvPersonViewController::create();
        person->setExpressRecord(record);
        if (nav) nav->pushViewControllerAnimated(person, true);
        return;
    }
    if (ZrContactManager::GetInstance().isAdminMobile(number)) return;
    auto person = NvPersonViewController::create();
    person->setIsStranger(true);
    person->setMobileAccount(number);
    if (nav) nav->pushViewControllerAnimated(person, true);
}

void NvGroupMemberViewController::showChoosePersonsView() {
    // The people already here and the user must not be offered again. The user's number is added
    // only when absent, because the size of this list is also what is subtracted from the limit
    // below.
    std::vector<std::string> excluded = getRealTelNumber();
    if (const auto own = ZrDataCenter::GetInstance().mobile();
        own && std::find(excluded.begin(), excluded.end(), *own) == excluded.end())
        excluded.push_back(*own);
    const int limit = memberLimit();
    auto picker = NvContactSelectController::autoNewSelectMobilesInVellBuddyController(
        sharedAs<NvContactSelectControllerDelegate>());
    picker->setFilterMobilesArray(excluded);
    picker->setMaxLimitNumber(uint32_t(std::max(limit, 0)));
    // With a limit of 40 and 39 excluded numbers, one person can be chosen. Clamping at 0 matters
    // because a negative difference cast to uint32_t would become a huge allowance.
    picker->setMaxSelectNumber(uint32_t(std::max(limit - int(excluded.size()), 0)));
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(picker), true);
}

void NvGroupMemberViewController::contactControllerDidSelectMobiles(NvContactSelectController&,
                                                                    const std::vector<std::string>& mobiles) {
    // The numbers are repacked because the notification carries a pf::Value, and sent before this
    // screen starts to leave the stack.
    pf::Array chosen;
    for (const std::string& m : mobiles) chosen.push_back(m);
    pf::NotificationCenter::defaultCenter().postNotification(kAddMembersNotification, pf::Value(std::move(chosen)));
    dismissModalViewControllerAnimated(true);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void NvGroupMemberViewController::contactControllerDidCancel(NvContactSelectController&) {
    dismissModalViewControllerAnimated(true);
}

// ---- sheets ----

void NvGroupMemberViewController::showSheet(int tag, const std::string& title, const std::string& destructive,
                                            const std::vector<std::string>& others) {
    // The sheet is kept so the destructor can close it, and its tag is set before it is shown
    // because the click handler depends on it.
    curShowSheet_ = std::make_shared<pf::ui::ActionSheet>(title, self(), "取消", destructive, others);
    curShowSheet_->setTag(tag);
    showActionSheet(curShowSheet_);
}

void NvGroupMemberViewController::actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) {
    switch (sheet.tag()) {
    case kSheetSaveWithCircles:
    case kSheetSaveNew: {
        // The same button index means different things on the two save sheets: 0 is "existing"
        // when circles are there, with "new" at 1, while on the short sheet 0 is "new". Any other
        // index, such as cancel, matches neither and does nothing.
        const bool toExisting = sheet.tag() == kSheetSaveWithCircles && index == 0;
        const bool toNew = sheet.tag() == kSheetSaveWithCircles ? index == 1 : index == 0;
        if (toExisting) createGroupToExist();
        else if (toNew) askNewCircleName();
        break;
    }
    case kSheetQuit:
        // Index 0 is the destructive button, so only an explicit confirmation starts the quit.
        if (index == 0) startQuit();
        break;
    default: sheet.dismissWithClickedButtonIndexAnimated(1, true); break;
    }
}

void NvGroupMemberViewController::actionSheetDidDismissWithButtonIndex(pf::ui::ActionSheet& sheet, int) {
    // Compared by identity, so the late dismissal of an earlier sheet does not drop a newer one
    // that has taken its place.
    if (curShowSheet_.get() == &sheet) curShowSheet_.reset();
}

// ---- leaving ----

void NvGroupMemberViewController::quitGroup() {
    showSheet(kSheetQuit, "删除并退出后，将不再接收此群消息", "删除并退出", {});
}

void NvGroupMemberViewController::startQuit() {
    if (!hasGroupId()) return;
    auto& progress = SMSCircularProgressView::sharedInstance();
    progress.setLabelString("正在退群...");
    progress.showViewAnimate(true);
    // A timer from an earlier attempt would otherwise fire into this one and end it early.
    if (selectedViewTimer_) selectedViewTimer_->invalidate();
    selectedViewTimer_ = pf::Timer::scheduled(kQuitTimeout, pf::Action(self(), &NvGroupMemberViewController::quitGrpTimeOut));
    auto& nc = pf::NotificationCenter::defaultCenter();
    // Removing before adding keeps a second attempt from registering the handler twice.
    nc.removeObserver(this, ZrGroupManager::kEventNotification);
    nc.addObserver(self(), &NvGroupMemberViewController::onGroupManagerEvent, ZrGroupManager::kEventNotification);
    // The flag and the observer are in place before the request goes out, so even an immediate
    // answer is handled.
    quitting_ = true;
    ZrGroupManager::GetInstance().reqGroupQuit(*telId_);
}

// Shared end of the wait for both an answer and a time-out. Only the group event observer is
// removed, so head updates keep arriving; with it gone and quitting_ false, an answer after the
// time-out is ignored.
void NvGroupMemberViewController::stopQuitWait(bool animated) {
    if (selectedViewTimer_) selectedViewTimer_->invalidate();
    selectedViewTimer_.reset();
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(animated);
    pf::NotificationCenter::defaultCenter().removeObserver(this, ZrGroupManager::kEventNotification);
    quitting_ = false;
}

void NvGroupMemberViewController::onGroupManagerEvent(const pf::Notification& n) {
    auto e = n.object.object<NvServerEvent>();
    // The event is broadcast for all groups, so one without a payload, outside a wait or for
    // another group is dropped here.
    if (!e || !quitting_ || e->param.toString() != telId_.value_or("")) return;
    if (e->event == "ReqGroupMemberArch") {
        // The refresh asked for on load: the screen shows it, and the quit's answer is still due.
        if (e->code == 0) reloadAllUI();
        return;
    }
    if (e->event != "ReqGroupQuit") return;
    // The wait ends before the result is looked at, so a failure also removes the progress view
    // and the user can try again.
    stopQuitWait(true);
    if (e->code != 0) {
        ShowOKAlert("失败", "退出群失败");
        return;
    }
    ShowToast("退出群成功");
    leftGroup(e->param.toString());
}

void NvGroupMemberViewController::quitGrpTimeOut() {
    stopQuitWait(false);
    ShowOKAlert("失败", "退出群超时，请检查你的网络");
}

// Clears the group's entry from the inbox, then picks a screen to return to. Each step to the
// inbox may yield null, in which case the removal is skipped and only the navigation remains.
void NvGroupMemberViewController::leftGroup(const std::string& groupId) {
    auto app = NvApplicationDelegate::current();
    auto tab = app ? app->tab() : nullptr;
    auto tools = tab ? tab->toolController() : nullptr;
    std::shared_ptr<JKTesvarViewController> inbox = tools ? tools->tesvarCtlr() : nullptr;
    if (inbox) {
        // Only the group ID is filled in, as the key to the entry to remove.
        auto gone = std::make_shared<ZrMessageEntity>();
        gone->groupid = groupId;
        inbox->RemoveNewMessage(gone);
    }
    auto nav = navigationController();
    if (!nav) return;
    const auto stack = nav->viewControllers();
    if (inbox && std::find(stack.begin(), stack.end(), inbox) != stack.end()) {
        nav->popToViewControllerAnimated(inbox, true);
        return;
    }
    // Opened from elsewhere: back below the chat, whose group is gone.
    auto chat = std::static_pointer_cast<pf::ui::ViewController>(chatCtlr_.lock());
    // In a stack of list, chat and this screen, the chat is found at 1 and the pop goes to the
    // list at 0. A chat that is gone, not in the stack or at its root has nothing usable below it,
    // so a single step back is taken.
    auto found = chat ? std::find(stack.begin(), stack.end(), chat) : stack.end();
    if (found != stack.end() && found != stack.begin()) nav->popToViewControllerAnimated(*(found - 1), true);
    else nav->popViewControllerAnimated(true);
}

// ---- heads ----

void NvGroupMemberViewController::updateHeadImage(const pf::Notification& n) {
    // The payload is expected to be the number whose head changed; other kinds and empty strings
    // are ignored.
    if (!headsShowView_ || !n.object.isString() || n.object.asString().empty()) return;
    headsShowView_->refreshCellHead(n.object.asString());
}

void NvGroupMemberViewController::contactInfoChange(const pf::Notification& n) {
    auto record = n.object.object<VellABExpressRecord>();
    if (!headsShowView_ || !record) return;
    // A contact can have several numbers and the grid knows a member by just one, so each is
    // tried.
    for (const std::string& number : record->allTelPhoneNumber())
        if (!number.empty()) headsShowView_->refreshCellHead(number);
}
