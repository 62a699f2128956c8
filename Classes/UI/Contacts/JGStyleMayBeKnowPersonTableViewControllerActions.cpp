// The add-friends screen's actions: the card exchange with its overlay and time-out, saving a
// received card, the social-network import and the notifications about strangers.
#include <algorithm>

#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/UI/Contacts/JGStyleMayBeKnowPersonTableViewController.h"
#include "Classes/UI/Contacts/NvImportSodalContactsViewController.h"
#include "Classes/UI/Sync/NvVellAccountSettingViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using Screen = JGStyleMayBeKnowPersonTableViewController;

namespace {
constexpr int kPlayStateAccepted = 2;
constexpr int kPlayStateRefused = 3;
constexpr int kLocalMessageState = 255;
constexpr int kRequestPlayState = 6;
constexpr int kCardMessageSaved = 48;

// The message travels as the notification's object, which reciveNewMessageNotification unpacks
// again by type.
void post(const char* name, const std::shared_ptr<ZrMessageEntity>& message) {
    pf::NotificationCenter::defaultCenter().postNotification(name, pf::Value(message));
}
}  // namespace

void Screen::observe() {
    auto self = sharedAs<Screen>();
    auto& nc = pf::NotificationCenter::defaultCenter();
    nc.addObserver(self, &Screen::receieveExchangeInfoBackNotificaiton,
                   "CUnKownPersonControllerSendExchangeInfoNotification");
    // This screen also posts under this name, so its own messages come back to it. The exchange
    // notice carries play state 6 and is passed over at the latest by the play-state check.
    nc.addObserver(self, &Screen::reciveNewMessageNotification, "kChatView_NewMessage");
    nc.addObserver(self, &Screen::receiveContactInfoNotification, "CONTACT_INFO_EVENT");
}

// The number is kept because the sheet's answer brings just a tag and an index. The steps that
// follow, from the request to the clean-up after saving, read it from here.
void Screen::setMobilePhone(const std::string& number) {
    mobilePhone_ = number;
    infoAsked_ = false;
}

// Works without a running timer too, so callers need not check first.
void Screen::stopExchangeTimer() {
    if (exchangeTimer_) exchangeTimer_->invalidate();
    exchangeTimer_.reset();
}

// Used when a card can be saved already. Cancel is added after the two choices, which leaves them
// the indexes 0 and 1 that actionSheetClickedButtonAtIndex tests.
void Screen::clickAccesoryButton(const std::string& number) {
    setMobilePhone(number);
    auto sheet = std::make_shared<ActionSheet>("", sharedAs<Screen>(), "", "",
                                               std::vector<std::string>{"保存为新联系人", "保存到现有联系人"});
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle("取消"));
    sheet->setTag(kSheetSave);
    showActionSheet(sheet);
}

void Screen::clickAccesoryButtonIndexPath(const std::string& number, IndexPath p) {
    // The notification handlers ignore numbers that are not in this array. A number enters it when
    // the sheet opens, and just once however often the button is tapped.
    if (std::find(exchangeTableArray_.begin(), exchangeTableArray_.end(), number) == exchangeTableArray_.end())
        exchangeTableArray_.push_back(number);
    // Remembered so that the answer, which brings just the number, can find the section to remove
    // it from.
    pCurExchangeCell_ = p;
    setMobilePhone(number);
    auto sheet = std::make_shared<ActionSheet>("确认和对方交换电话等名片资料吗?", sharedAs<Screen>(), "", "",
                                               std::vector<std::string>{"交换"});
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle("取消"));
    sheet->setTag(kSheetExchange);
    showActionSheet(sheet);
}

// The tag tells which question was answered. A cancel index matches none of the tested values, so
// nothing happens.
void Screen::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) {
    if (sheet.tag() == kSheetExchange) {
        if (index == 0) askChangeInfo();
        return;
    }
    if (sheet.tag() != kSheetSave) return;
    if (index == 0)
        callAddABRecordMobile(ZrContactManager::GetInstance().GetContactNickName(mobilePhone_), mobilePhone_);
    else if (index == 1)
        callSelectedMdfABRecordInAll(mobilePhone_);
}

// The local notices describe a request that left, so they are stored only once it was sent.
void Screen::askChangeInfo() {
    // Without a usable store nothing is sent, stored or timed; the screen goes back to the root
    // instead.
    if (!ZrDataCenter::GetInstance().isTesvarCanUse()) {
        if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(false);
        return;
    }
    ZrContactManager::GetInstance().ReqExchangeInfoType(mobilePhone_, 0);
    auto& progress = SMSCircularProgressView::sharedInstance();
    progress.setLabelString("正在发送交换名片请求...");
    progress.showViewAnimate(true);
    // A timer left from an earlier request has to go first. If it fired later, it would drop the
    // new timer and report a failure for the wrong request.
    stopExchangeTimer();
    exchangeTimer_ = pf::Timer::scheduled(kExchangeTimeout, pf::Action(sharedAs<Screen>(), &Screen::responseExchangeInfoTimeOut));
    insertSendReqExchangeMessage();
    insertSelfPersonCardMessage();
}

void Screen::insertSendReqExchangeMessage() {
    auto notice = ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag(
        pf::stringWithFormat("请求与%@交换名片", ZrContactManager::GetInstance().GetContactNickName(mobilePhone_)),
        ZrMessageEntity::kTypeExchangeNotice, mobilePhone_, kLocalMessageState, ZrMessageEntity::kFlagSent);
    notice->playstate = kRequestPlayState;
    ZrDataCenter::GetInstance().insertMessage(notice);
    // The notice goes to the message list as well as the chat view; the card stored after it is
    // announced to the chat view alone.
    post("kMessageList_NewMessage", notice);
    post("kChatView_NewMessage", notice);
}

void Screen::insertSelfPersonCardMessage() {
    auto card = ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag(
        "", ZrMessageEntity::kTypePersonCard, mobilePhone_, kLocalMessageState, ZrMessageEntity::kFlagSent);
    ZrDataCenter::GetInstance().insertMessage(card);
    post("kChatView_NewMessage", card);
}

// Ends the waiting but keeps the number and the remembered row, so an answer that comes later is
// still handled by receieveExchangeInfoBackNotificaiton.
void Screen::responseExchangeInfoTimeOut() {
    exchangeTimer_.reset();
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
    ShowOKAlert("提示", "名片交换请求发送失败,请检查你的网络");
}

// Ends the wait for a request and takes the person out of the section the request came from. The
// timer and overlay are dealt with before the section checks, so they end even if the row can no
// longer be found.
void Screen::receieveExchangeInfoBackNotificaiton(const pf::Notification& n) {
    if (!n.object.isString()) return;
    const std::string number = n.object.asString();
    if (std::find(exchangeTableArray_.begin(), exchangeTableArray_.end(), number) == exchangeTableArray_.end()) return;
    stopExchangeTimer();
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
    // The sections may have been titled again since the tap, so the remembered section is checked
    // against the present titles.
    if (!pCurExchangeCell_ || pCurExchangeCell_->section < 1 ||
        size_t(pCurExchangeCell_->section) > sectionNameMutableArray_.size())
        return;
    const size_t at = size_t(pCurExchangeCell_->section - 1);
    // The title is copied because its entry in the array is erased below, before the map is asked
    // to erase the same title.
    const std::string title = sectionNameMutableArray_[at];
    auto& list = *dict_[title];
    list.erase(std::remove(list.begin(), list.end(), number), list.end());
    // An emptied section goes completely. If section 1 held just this number, its title and map
    // entry are erased and the former section 2 becomes section 1.
    if (list.empty()) {
        sectionNameMutableArray_.erase(sectionNameMutableArray_.begin() + long(at));
        dict_.erase(title);
    }
    // A second answer for the same number then stops at the check above and removes nothing more.
    pCurExchangeCell_.reset();
    if (tableView_) tableView_->reloadData();
}

void Screen::reciveNewMessageNotification(const pf::Notification& n) {
    auto message = n.object.object<ZrMessageEntity>();
    if (!message || message->contentType != ZrMessageEntity::kTypeExchange) return;
    if (std::find(exchangeTableArray_.begin(), exchangeTableArray_.end(), message->mobile) == exchangeTableArray_.end())
        return;
    if (message->playstate != kPlayStateAccepted && message->playstate != kPlayStateRefused) return;
    stopExchangeTimer();
    // Acceptance can make canSaveCard true, so the reload turns the caption from exchange to save.
    // A refusal stops the timer but needs no redraw.
    if (message->playstate == kPlayStateAccepted && tableView_) tableView_->reloadData();
}

// One information request per action: the server's answer posts the same event again.
void Screen::receiveContactInfoNotification(const pf::Notification& n) {
    if (!n.object.isString() || mobilePhone_.empty() || n.object.asString() != mobilePhone_ || infoAsked_) return;
    // Set before the requests, so an event posted while they run is ignored as well.
    // setMobilePhone clears it for the next action.
    infoAsked_ = true;
    auto& contacts = ZrContactManager::GetInstance();
    contacts.GetContact(mobilePhone_);
    contacts.ReqSingleContactInfoFrom(mobilePhone_);
}

// The lists change just when there is a person whose record the address book can find, so leaving
// the editor without one changes nothing. The number is removed first because the step after it
// reloads the table.
void Screen::addressBookControllerDidCompleteWithPerson(NewPersonViewController&,
                                                        const std::shared_ptr<pf::ab::Person>& person) {
    if (!person || !gVellABAddressBook || mobilePhone_.empty()) return;
    if (!gVellABAddressBook->expressRecordWithRecordID(person->recordID())) return;
    removObjectFromArray();
    doAfterSaveExchangeInfoToAddressBook();
}

void Screen::doAfterSaveExchangeInfoToAddressBook() {
    auto& store = ZrDataCenter::GetInstance();
    store.setExchangePersonCardMessageToState(mobilePhone_, kCardMessageSaved);
    store.SetExchangeMessageInvalide(mobilePhone_);
    if (tableView_) tableView_->reloadData();
    // The number goes along as the object, so observers can tell which stranger was saved.
    pf::NotificationCenter::defaultCenter().postNotification("kAddStrangerToAddressBook", mobilePhone_);
    store.SetExchangeMessageInvalide(mobilePhone_);
}

void Screen::openSocialImport() {
    auto& engine = VellOstrelEngine::defaultOstrelEngine();
    // Being logged on with a mobile account is not enough: that case gets the question below, just
    // like being logged off.
    if (engine.isLogon() && !engine.isMobileAccount()) {
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<NvImportSodalContactsViewController>(), true);
        return;
    }
    auto alert = std::make_shared<AlertView>("提示", "需要验证Vell号才能导入Sodal好友\n是否验证？", sharedAs<Screen>(), "否",
                                             std::vector<std::string>{"是"});
    alert->setTag(kAlertVerify);
    alert->show();
}

// Going on opens the account screen modally, starting with its verify view. With this screen as
// its delegate, success comes back through loginVellSuccess.
void Screen::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    if (alert.tag() != kAlertVerify || index == alert.cancelButtonIndex()) return;
    auto verify = std::make_shared<NvVellAccountSettingViewController>();
    verify->setIsNeedCheckCurrentLoginState(false);
    verify->setStartWithVerifyView(true);
    verify->setDelegate(sharedAs<Screen>());
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(verify), true);
}

bool Screen::loginVellSuccess() {
    // The account screen was presented over this one, so it is dismissed before the import screen
    // is pushed on the navigation stack beneath.
    dismissModalViewControllerAnimated(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<NvImportSodalContactsViewController>(), true);
    return true;
}
