/*
 * Runs a chat screen's setup and teardown: the factories register for notifications, loading
 * builds the title, table and input bar, and appearing and disappearing switch observers, unread
 * states and stored statuses on and off. chatViewType_ steers nearly every step: 1 works on
 * groupId_, 2 has no input bar, 3 locks the bar's mode, and 0 works on the peer's number. The type
 * and the number must be set before the view loads, since the views are built from them once.
 */
#include "Classes/UI/UIMessage/VellChatViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/Kernel/Ptt/PlayRecord/AQRecorder.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Classes/UI/UIBase/Widget/NvStatusManager.h"
#include "Classes/UI/UIMessage/NvUpdateHeaderView.h"
#include "Classes/UI/UIMessage/VellChatCellBaseView.h"
#include "Classes/UI/UIMessage/VellChatCellLabelView.h"
#include "Classes/UI/UIMessage/VellChatCellTipsView.h"
#include "Classes/UI/UIMessage/VellChatTitleView.h"
#include "Classes/UI/UIMessage/PTTTimerButton.h"
#include "Classes/UI/UIMessage/VellInputBarController.h"
#include "Classes/UI/UIMessage/VellPttTipsView.h"
#include "Classes/UI/UIMessage/VellTableView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/NavigationItem.h"

using pf::gfx::Rect;

namespace {

constexpr const char* kBackground = "ChatView/chatview_bg.png";
constexpr const char* kGroupButton = "ChatView/tab3_view_group.png";
constexpr double kNavHeight = 44;
constexpr double kBarHeight = 50;

}  // namespace

VellChatViewController::VellChatViewController() = default;

// Everything here passes the raw pointer, because self() cannot work once the last shared owner
// has gone.
VellChatViewController::~VellChatViewController() {
    for (auto* t : {&timers_.group, &timers_.exchangeInfo})
        if (*t) (*t)->invalidate();
    ZrProtocolEngine::GetInstance().removeCallbackWithRespTarget(this);
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    pf::RunLoop::main().cancelPreviousPerformRequests(this);
    // Stops sound and recording before the table is cut loose, while the members are all still
    // alive.
    stopPlayAndRecord();
    if (updateHeaderView_) updateHeaderView_->setCallback({});
    detachTable();
}

// A table still held elsewhere must not call back into a screen that has gone, so all three of its
// links are cut. Without a table there is nothing to do, which makes a second call harmless.
void VellChatViewController::detachTable() {
    if (!tableView_) return;
    tableView_->setDataSource({});
    tableView_->setDelegate({});
    tableView_->setChatDelegate({});
}

std::shared_ptr<VellChatViewController> VellChatViewController::self() {
    // Valid only while a shared pointer owns the screen, so neither the constructor nor the
    // destructor may call it.
    return std::static_pointer_cast<VellChatViewController>(shared_from_this());
}

// ---- construction ----

std::shared_ptr<VellChatViewController> VellChatViewController::create() {
    // The set-up is a second step because registering the observers needs self(), which works only
    // after make_shared has returned.
    auto chat = std::make_shared<VellChatViewController>();
    chat->initTask();
    return chat;
}

std::shared_ptr<VellChatViewController> VellChatViewController::initWithMobile(const std::string& mobile) {
    auto chat = create();
    // The peer is stored in the form GetTelPhoneNumberAreaString returns, so comparisons with
    // peerTelNo() need a number in that same form.
    chat->setPeerTelNo(StringStrup::GetTelPhoneNumberAreaString(mobile));
    return chat;
}

std::shared_ptr<VellChatViewController> VellChatViewController::initWithMobileForSharePlennCardInfo(
    const std::string& mobile, const std::string& card) {
    auto chat = initWithMobile(mobile);
    chat->plennCard_ = card;
    // Besides marking the card for sharing, this flag keeps setLastInputTextString from putting a
    // saved draft into the input field.
    chat->sharePlennCard_ = true;
    return chat;
}

std::shared_ptr<VellChatViewController> VellChatViewController::initWithTypeWithNumbers(
    int type, const std::vector<std::string>& numbers) {
    auto chat = create();
    // Setting the type after create() is early enough: initTask does not read it itself, and the
    // views that depend on it are built at loading.
    chat->chatViewType_ = type;
    chat->startGroupTels_ = numbers;
    return chat;
}

std::shared_ptr<VellChatViewController> VellChatViewController::initWithGroupType(const std::string& groupId) {
    auto chat = create();
    chat->chatViewType_ = 1;
    chat->groupId_ = groupId;
    return chat;
}

void VellChatViewController::initTask() {
    // loadView calls this again for screens that came from a factory. Without the guard the
    // observers would be registered twice.
    if (initialized_) return;
    initialized_ = true;
    setHidesBottomBarWhenPushed(true);
    selectedMessages_.reserve(10);
    initNotificationRegister();
    initRecorderAndPlayer();
}

void VellChatViewController::initNotificationRegister() {
    auto& nc = pf::NotificationCenter::defaultCenter();
    auto me = self();
    using C = VellChatViewController;
    nc.addObserver(me, &C::reciveNewMessage, "kChatView_NewMessage");
    nc.addObserver(me, &C::reciveMessageStateChange, "kChatView_StateMessage");
    nc.addObserver(me, &C::receivePttMessage, "kChatView_PlayPttMessage");
    nc.addObserver(me, &C::startAddGroupMembers, "com.Brevix.GVCAddNewMembersStateNotifiaction");
    nc.addObserver(me, &C::deleteMsgToRefresh, VellChatCellBaseView::kDeleteMessageNotification);
    nc.addObserver(me, &C::forwardMessage, VellChatCellBaseView::kForwardNotification);
    nc.addObserver(me, &C::reciveReqExchangeInfoBack, "CUnKownPersonControllerSendExchangeInfoNotification");
    nc.addObserver(me, &C::OnPlaySondStop, "AQPlayerDidPlayBackStopped");
    // The inline handlers capture a weak pointer, so a stored block does not keep the screen
    // alive, and they do nothing once it has gone.
    nc.addObserver(me, "kNetStateChangedNotification", nullptr, [w = weak_from_this()](const pf::Notification&) {
        if (auto c = std::static_pointer_cast<C>(w.lock())) c->refreshTitle();
    });
    nc.addObserver(me, "kAddStrangerToAddressBook", nullptr, [w = weak_from_this()](const pf::Notification&) {
        if (auto c = std::static_pointer_cast<C>(w.lock())) c->refreshTitle();
    });
    nc.addObserver(me, &C::updateHeadImage, "CONTACT_INFO_EVENT");
    nc.addObserver(me, &C::didSpecialStringClick, VellChatCellLabelView::kDidTouchSpecailStringNotification);
    nc.addObserver(me, &C::playAnimationReverse, "PlayReverseNotification");
    nc.addObserver(me, &C::inviteToActivePlenn, VellChatCellTipsView::kDidClickInviteNotification);
    // The touch that closes the edit menu closes it before the table sees it begin.
    nc.addObserver(me, pf::ui::MenuController::kWillHideMenuNotification, nullptr,
                   [w = weak_from_this()](const pf::Notification&) {
                       auto c = std::static_pointer_cast<C>(w.lock());
                       if (!c) return;
                       // The flag stays up for the rest of the current event and is lowered by a
                       // posted task. Lowering it right here would hide it from the touch handling
                       // that follows in the same event.
                       c->menuJustHid_ = true;
                       pf::RunLoop::main().post([w] {
                           if (auto later = std::static_pointer_cast<C>(w.lock())) later->menuJustHid_ = false;
                       });
                   });
    nc.addObserver(me, "com.Brevix.GroupNameChange", nullptr, [w = weak_from_this()](const pf::Notification&) {
        if (auto c = std::static_pointer_cast<C>(w.lock())) c->refreshTitle();
    });
}

// ---- what other screens set and ask ----

std::optional<std::string> VellChatViewController::peerTelNo() const {
    // hasPeer_ tells a chat without a peer from one whose number is an empty string; peerTelNo_
    // alone could not.
    if (!hasPeer_) return std::nullopt;
    return peerTelNo_;
}

void VellChatViewController::setPeerTelNo(const std::optional<std::string>& number) {
    if (!number) {
        hasPeer_ = false;
        peerTelNo_.clear();
        return;
    }
    peerTelNo_ = *number;
    hasPeer_ = true;
    // Worked out once per number and read by initUITask, which leaves out the group button for an
    // administrator. A number set after loading does not change the buttons.
    isadmin_ = ZrContactManager::GetInstance().isAdminMobile(*number);
}

void VellChatViewController::removeAllTimer() {
    for (auto* t : {&timers_.exchangeInfo, &timers_.pttRecord, &timers_.pttRecordMax, &timers_.autoPlay,
                    &timers_.startPtt, &timers_.group, &timers_.addMember}) {
        if (!*t) continue;
        (*t)->invalidate();
        // The pointer is emptied as well as the timer stopped, because other code, such as
        // viewDidDisappear, takes a non-null timer as a request still waiting.
        t->reset();
    }
}

// ---- views ----

void VellChatViewController::loadView() {
    initTask();  // for a screen made without a factory
    // The base call has to come first: the background takes its size from the view made there and
    // then replaces it.
    NvCommonController::loadView();
    // The screen's view shows the chat's background and takes touches.
    auto background = std::make_shared<pf::ui::ImageView>(view()->frame());
    background->setImage(ObrImagePool::defaultPool().IconImageForNameCache(kBackground, true));
    background->setUserInteractionEnabled(true);
    setView(background);
}

void VellChatViewController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    // The table and the title view are created here, so this has to come before the data is loaded
    // into them.
    initUITask();
    reloadData();
}

void VellChatViewController::initUITask() {
    // Takes this chat's own status off the manager, by group id for type 1 and by the peer's
    // number otherwise. A chat with neither leaves the statuses alone.
    auto& status = NvStatusManager::sharedManager();
    if (chatViewType_ == 1 && groupId_) status.popStatus(*groupId_);
    else if (chatViewType_ != 1 && hasPeer_) status.popStatus(peerTelNo_);

    titleView_ = std::make_shared<VellChatTitleView>(Rect{0, 0, 320, kNavHeight});
    titleView_->setBackgroundColor(pf::gfx::Color::clearColor());
    navigationItem()->setTitleView(titleView_);
    setBackBarButtonItem();

    // Type 3 gets its own right-hand item. Type 2 and chats with an administrator get none, and
    // all others get the button that opens the group members.
    if (chatViewType_ == 3)
        setRightNavigationItem();
    else if (chatViewType_ != 2 && !isadmin_)
        setImageBarButtonItem(false, ObrImagePool::defaultPool().IconImageForNameCache(kGroupButton, true),
                              pf::Action(self(), &VellChatViewController::viewGroupMembers));

    const double height = view()->bounds().size.height;
    auto container = std::make_shared<pf::ui::View>(Rect{0, 0, 320, height - kNavHeight});
    container->setTag(kContainerTag);
    container->setBackgroundColor(pf::gfx::Color::clearColor());
    view()->addSubview(container);
    // With a view 460 high the container is 416 high and the table 366, leaving 366 to 416 for the
    // bar. Type 2 has no bar, so its table takes all 416.
    const double tableHeight = chatViewType_ == 2 ? height - kNavHeight : height - kNavHeight - kBarHeight;
    tableView_ = std::make_shared<VellTableView>(Rect{0, 0, 320, tableHeight});
    tableView_->setDataSource(self());
    tableView_->setDelegate(self());
    tableView_->setChatDelegate(self());
    tableView_->setScrollsToTop(true);
    tableView_->setSeparatorStyle(pf::ui::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(pf::gfx::Color::clearColor());
    tableView_->setAutoresizingMask(pf::ui::AutoresizingMask::FlexibleHeight | pf::ui::AutoresizingMask::FlexibleWidth);
    container->addSubview(tableView_);
    initInputBar();
}

void VellChatViewController::initInputBar() {
    // inputBar_ stays null for type 2, which is why the other methods test it before use.
    if (chatViewType_ == 2) return;
    // The container is found by its tag, so it must already be in the view when this runs.
    auto container = view()->viewWithTag(kContainerTag);
    if (!container) return;
    inputBar_ = std::make_shared<VellInputBarController>();
    auto bar = inputBar_->view();
    bar->setFrame({0, container->bounds().size.height - kBarHeight, 320, kBarHeight});
    container->addSubview(bar);
    inputBar_->setInputBarDelegate(self());
    if (inputBar_->actionButton()) inputBar_->actionButton()->setDelegate(self());
    if (inputBar_->pttButton()) inputBar_->pttButton()->setDelegete(self());
    if (inputBar_->attachButton())
        inputBar_->attachButton()->addTargetActionForControlEvents(
            pf::Action(self(), &VellChatViewController::inputBarRightButtonClick), pf::ui::ControlEvent::TouchUpInside);
    // Hands over the table as the view to resize with the bar, so the table has to exist before
    // the bar is set up.
    inputBar_->setResizeView(tableView_);
    if (chatViewType_ == 3) {
        // Share mode keeps the mode it opened in (voice or handwriting).
        if (inputBar_->actionButton()) inputBar_->actionButton()->setEnabled(false);
        if (inputBar_->attachButton()) inputBar_->attachButton()->setEnabled(false);
    } else {
        // If nobody supplied a draft, an empty one is made, as setLastInputTextString would
        // otherwise return before giving the bar any string.
        if (!lastInputTextString_) lastInputTextString_ = std::make_shared<std::string>();
        setLastInputTextString(lastInputTextString_);
    }
    changeInputType();
}

void VellChatViewController::setLastInputTextString(std::shared_ptr<std::string> draft) {
    lastInputTextString_ = std::move(draft);
    // A draft may arrive before the bar exists. It is then only kept, and initInputBar passes it
    // in again once the bar is there. Type 3 never hands it to the bar.
    if (!inputBar_ || chatViewType_ == 3 || !lastInputTextString_) return;
    inputBar_->setLastInputTextString(lastInputTextString_);
    // The bar gets the shared string in either case, but the text is filled in only when there is
    // some and no card is being shared.
    if (!sharePlennCard_ && !lastInputTextString_->empty()) inputBar_->setText(*lastInputTextString_);
}

// ---- life cycle ----

void VellChatViewController::addNeedObserverNotificationWhenViewDidAppear(bool on) {
    auto& nc = pf::NotificationCenter::defaultCenter();
    // Removing first keeps a single registration however often the screen appears, and also
    // replaces the one made in initNotificationRegister. Without it a tap on a link could be
    // handled twice.
    nc.removeObserver(this, VellChatCellLabelView::kDidTouchSpecailStringNotification);
    if (on) {
        nc.addObserver(self(), &VellChatViewController::didSpecialStringClick,
                       VellChatCellLabelView::kDidTouchSpecailStringNotification);
        if (inputBar_) inputBar_->addNotificationObserver();
    } else if (inputBar_) {
        inputBar_->removeNotificationObserver();
    }
}

void VellChatViewController::viewWillAppear(bool animated) {
    NvCommonController::viewWillAppear(animated);
    refreshTitle();
    checkNeedShowChangeCard();
    addNeedObserverNotificationWhenViewDidAppear(true);
    // Counterpart of storeAllMessageStatus in viewWillDisappear; the two calls have to stay
    // paired.
    NvStatusManager::sharedManager().restoreAllMessageStatus();
    // The queries below concern one person, so a chat without a number, such as one opened by
    // group id, stops here.
    if (!hasPeer_ || peerTelNo_.empty()) return;
    const std::vector<std::string> peer{peerTelNo_};
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget("CMD_CSCheckUserActived",
                                                                            pf::Value(pf::Array{peerTelNo_}), {});
    auto& calls = SondeUserManager::sharedInstance();
    calls.batchQueryVoipAbility(peer);
    calls.queryOnlineStatus(peer);
}

void VellChatViewController::viewDidAppear(bool animated) {
    NvCommonController::viewDidAppear(animated);
    auto& center = ZrDataCenter::GetInstance();
    // Every type but 0 is marked under the group id, and the read receipts and the tip message
    // below are left to one-to-one chats.
    if (chatViewType_ != 0) {
        center.setAllUnreadMsgStateToIsGroup(groupId_, 2, true);
        return;
    }
    if (!hasPeer_) return;
    // The unread ids are fetched before the states change, because the receipts need exactly the
    // messages that were unread until now.
    const auto unread = center.getUnReadForTelNo(peerTelNo_);
    if (unread && !unread->empty()) {
        center.setAllUnreadMsgStateToIsGroup(peerTelNo_, 11, false);
        // The local state changes even when offline, but receipts go out only after a successful
        // login. Each list entry is passed on as one string of ids.
        if (ZrApplicationState::GetInstance().bLoginOK())
            for (const std::string& ids : *unread) ZrMessageEntity::sendReadReceiptForSvridsMobile(ids, peerTelNo_);
    }
    // Reached with or without unread messages, so the check for the tip runs on each appearance of
    // a one-to-one chat.
    addUnregisterPnTipMessage();
}

void VellChatViewController::viewWillDisappear(bool animated) {
    NvCommonController::viewWillDisappear(animated);
    // The tips view may outlast this moment, so its touches and its delegate are switched off to
    // keep it from calling a screen that is leaving.
    if (tipsView_) {
        tipsView_->setUserInteractionEnabled(false);
        tipsView_->setDelegate({});
    }
    addNeedObserverNotificationWhenViewDidAppear(false);
    NvStatusManager::sharedManager().storeAllMessageStatus();
    // A recording cannot go on without its screen. It is ended as a whole, and the talk button's
    // pressed look is cleared by hand.
    if (recorder_->IsRunning()) {
        endPttTask();
        if (inputBar_ && inputBar_->pttButton()) inputBar_->pttButton()->setHighlighted(false);
    }
    // The notice chat is marked on leaving, under the fixed kNoticePeer and not under a group id.
    if (chatViewType_ == 2) ZrDataCenter::GetInstance().setAllUnreadMsgStateToIsGroup(std::string(kNoticePeer), 2, false);
}

void VellChatViewController::viewDidDisappear(bool animated) {
    NvCommonController::viewDidDisappear(animated);
    // The menu controller is shared by the whole app, so the items are removed as well as hidden;
    // otherwise they could turn up on the next screen.
    auto& menu = pf::ui::MenuController::sharedMenuController();
    menu.setMenuVisible(false);
    menu.setMenuItems({});
    // A creation, an adding or its member refresh still waiting keeps listening under a screen
    // pushed over the chat (the members screen opened again); it stops with its answer.
    if (!timers_.group && !timers_.addMember && !isAddMemberRefresh_) observeGroupEvents(false);
}

void VellChatViewController::viewDidUnload() {
    NvCommonController::viewDidUnload();
    // The links are cut before the pointer is dropped, because the container view may still hold
    // the table after the reset.
    detachTable();
    tableView_.reset();
    doodleView_.reset();
}
