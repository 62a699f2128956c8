// The title, the header buttons, calls, and what the user does with contacts, cards, numbers
// and links from the chat; the dispatch of the screen's sheets.
#include <algorithm>
#include <cctype>

#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/Contacts/NvCircle.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrGroupManager.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Classes/UI/Contacts/BusinessCardViewController.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/Dialup/DialupViewController_new.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/UtilTools.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Classes/UI/UIMessage/VellChatTitleView.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Settings.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TabBarItem.h"

using E = ZrMessageEntity;

namespace {

// Tests a prefix without regard to ASCII case. The casts matter because tolower is undefined for
// negative char values, which UTF-8 bytes can give. Text shorter than the prefix fails, and an
// empty prefix matches everything.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Returns null both when the address book is not loaded and when the number has no record, so
// callers can use it as a test for a known number.
std::shared_ptr<VellABExpressRecord> recordOf(const std::string& number) {
    return gVellABAddressBook ? gVellABAddressBook->expressRecordWithPhoneNumber(number) : nullptr;
}

}  // namespace

// ---- title ----

bool VellChatViewController::peerHasRecord() const { return hasPeer_ && recordOf(peerTelNo_) != nullptr; }

// Calling needs a one-to-one chat with a peer who has a record and is not the service account;
// details also work in a group. For type 1 this gives call off, detail on. It relies on isadmin_,
// which refreshTitle sets.
void VellChatViewController::setHeaderButtonsEnabled() {
    const bool oneToOne = chatViewType_ == 0 && !isadmin_;
    if (buttonForCall_) buttonForCall_->setEnabled(oneToOne && peerHasRecord());
    if (buttonForEdit_) buttonForEdit_->setEnabled(true);
    if (buttonForDetail_) buttonForDetail_->setEnabled(oneToOne || chatViewType_ == 1);
}

void VellChatViewController::refreshTitle() {
    // The cases below only collect the name, the number and the line count; the group case applies
    // its title itself and returns.
    if (auto nav = navigationController()) nav->navigationBar()->setNeedsLayout();
    std::string name, number;
    bool twoLines = false;
    switch (chatViewType_) {
    case 3:
        // A valid circle id takes precedence over the tool names. If the circle can't be found the
        // name stays empty and does not fall back to a tool name.
        if (shareCircleId_ >= 1 && gVellABAddressBook) {
            if (auto circles = gVellABAddressBook->getNvCircleManager())
                if (auto circle = circles->circleWithCircleID(shareCircleId_)) name = circle->circleName();
        } else if (initChatToolSelectedIndex_ == 1) {
            name = "手写";
        } else if (initChatToolSelectedIndex_ == 0) {
            name = "语音";
        }
        break;
    case 2: name = kNoticeTitle; break;
    case 1:
        // A group that has no id yet is named by its size, the chosen numbers plus the user: three
        // numbers give "群聊(4)".
        name = groupId_ ? ZrGroupManager::GetInstance().GetGroupShowName(*groupId_)
                        : "群聊(" + std::to_string(startGroupTels_.size() + 1) + ")";
        updateTitleWithNameWithTelNum(false, name, {});
        if (buttonForCall_) buttonForCall_->setEnabled(false);
        return;
    default: {
        auto& contacts = ZrContactManager::GetInstance();
        // The service account gets its localized title on one line, although the number is passed
        // along. isadmin_ is set here and stays set, which the header buttons and the detail
        // button depend on.
        if (hasPeer_ && contacts.isAdminMobile(peerTelNo_)) {
            isadmin_ = true;
            name = pf::Bundle::localizedString(kServiceTitle);
            number = peerTelNo_;
            break;
        }
        if (!hasPeer_) break;
        name = contacts.GetContactNickName(peerTelNo_);
        // A peer with a record shows the number on a second line. One without shows it only if a
        // nickname is known and the card exchange was agreed; otherwise the title is the name
        // alone.
        if (peerHasRecord()) {
            number = contacts.GetContactPhoneNum(peerTelNo_);
            twoLines = true;
        } else if (auto card = contacts.GetContact(peerTelNo_);
                   card && !card->nickname().empty() &&
                   ZrDataCenter::GetInstance().hasAgreenExchangeInfoMessage(peerTelNo_)) {
            number = peerTelNo_;
            twoLines = true;
        }
        break;
    }
    }
    updateTitleWithNameWithTelNum(twoLines, name, number);
}

void VellChatViewController::updateTitleWithNameWithTelNum(bool twoLines, const std::string& name,
                                                           const std::string& number) {
    // One title view serves the whole life of the screen and is installed again only if another
    // view has taken its place.
    if (!titleView_) titleView_ = std::make_shared<VellChatTitleView>(pf::gfx::Rect{0, 0, 320, 44});
    if (navigationItem()->titleView() != titleView_) navigationItem()->setTitleView(titleView_);
    titleView_->updateTitleNamePhone(twoLines, name, number);
    setTitle(name);
    // Set after the title, so the tab keeps a fixed text whatever the chat is called.
    tabBarItem()->setTitle("Plenn");
    titleView_->setNeedsLayout();
}

// ---- calls ----

void VellChatViewController::buttonForCallClicked() {
    if (!hasPeer_) return;
    auto& state = ZrApplicationState::GetInstance();
    // The user gets a choice only if the application state is 1, the peer can take internet calls
    // and no such call is under way. If one condition fails, the ordinary call starts without a
    // question.
    if (state.activeState() == 1 && SondeUserManager::sharedInstance().hasVoipAbility(peerTelNo_) &&
        state.voipState() == 0) {
        // The order of the titles is a contract with the kSheetCall case: index 0 is the internet
        // call, index 1 doCallAction.
        showSheet(kSheetCall, {}, {}, {"Sonde", "拨打电话"});
        return;
    }
    doCallAction();
}

void VellChatViewController::doCallAction() {
    if (hasPeer_) callToPeer(peerTelNo_);
}

// Tests for telephone ability before dialling; a device that can't open a tel address gets an
// alert and no call is made.
void VellChatViewController::callToPeer(const std::string& number) {
    if (!pf::ui::Application::sharedApplication().canOpenURL("tel://" + number)) {
        auto alert = std::make_shared<pf::ui::AlertView>("提示", kNoCallText, std::weak_ptr<pf::ui::AlertViewDelegate>{},
                                                         "确定", std::vector<std::string>{});
        alert->show();
        return;
    }
    // The record may be null for a number outside the address book.
    DialupViewController_new::preParDelRecordRecord(number, recordOf(number));
}

// ---- contacts and cards ----

void VellChatViewController::buttonForDetailClicked() {
    // Builds a received message that is never stored, just enough for didHeadClick to act as if
    // the peer's picture had been tapped. Other chats, and the service account, go to the member
    // list.
    if (chatViewType_ == 0 && !isadmin_ && hasPeer_) {
        auto peer = std::make_shared<E>();
        peer->flag = E::kFlagReceived;
        peer->mobile = peerTelNo_;
        peer->contentType = E::kTypePenDraw;
        peer->svrid = ZrDataCenter::GetInstance().svrid();
        peer->time = TimeUtils::GetCurUtcTime();
        peer->state = 5;
        didHeadClick(peer);
        return;
    }
    viewGroupMembers();
}

// The order of the tests decides the target: the service account opens nothing, a one-to-one peer
// opens the record already held, an own picture opens the user's card, and other senders are
// looked up by number.
void VellChatViewController::didHeadClick(const Entity& m) {
    if (!m) return;
    auto& contacts = ZrContactManager::GetInstance();
    if (m->flag == E::kFlagReceived && contacts.isAdminMobile(m->mobile)) return;
    if (chatViewType_ == 0 && peerRecord_ && m->flag == E::kFlagReceived) {
        openPersonCard(peerRecord_);
        return;
    }
    if (m->flag != E::kFlagReceived) {
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(BusinessCardViewController::create(), true);
        return;
    }
    showPersonDetailForNumber(m->mobile);
}

void VellChatViewController::showPersonDetailButtonClick(const Entity& m) {
    if (m) showPersonDetailForNumber(m->mobile);
}

// A known number opens its record, an unknown one opens the same page in stranger mode. The
// service check comes second, so a service number saved in the address book still opens its
// record.
void VellChatViewController::showPersonDetailForNumber(const std::string& number) {
    if (auto record = recordOf(number)) {
        openPersonCard(record);
        return;
    }
    if (ZrContactManager::GetInstance().isAdminMobile(number)) return;
    auto person = NvPersonViewController::create();
    person->setIsStranger(true);
    person->setMobileAccount(number);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(person, true);
}

void VellChatViewController::openPersonCard(const std::shared_ptr<VellABExpressRecord>& record) {
    if (!record) return;
    // The name is written into the record itself, so other holders of the same object see it too.
    record->setNowName(title());
    auto person = NvPersonViewController::create();
    person->setExpressRecord(record);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(person, true);
}

void VellChatViewController::didPersonCardClick(const Entity& m) {
    if (!m) return;
    // Remembered before any test, because the sheet is answered later and its handler takes the
    // number from here; addressBookControllerDidCompleteWithPerson also uses it to close the
    // exchange.
    exchangeEntity_ = m;
    if (ZrContactManager::GetInstance().isAdminMobile(m->mobile)) return;
    if (m->flag == E::kFlagSent) {
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(BusinessCardViewController::create(), true);
        return;
    }
    // A number that is already saved needs no save sheet and goes straight to its details.
    if (recordOf(m->mobile)) {
        showPersonDetailForNumber(m->mobile);
        return;
    }
    showSheet(kSheetCard, {}, {}, {"保存为新联系人", "保存到现有联系人"});
}

// Accepts three forms: a plain string is the number itself, a dictionary carries it under "tel",
// and anything else means the current peer. The remembered special string is dropped except for
// the dictionary form, which comes from the sheet that was opened for that string.
std::string VellChatViewController::numberToSave(const pf::Value& arg, bool* fromString) {
    *fromString = arg.isString();
    if (arg.isString()) {
        specialString_.reset();
        return arg.asString();
    }
    if (arg.isDict()) return arg["tel"].toString();
    specialString_.reset();
    return peerTelNo_;
}

void VellChatViewController::creatNewPerson(const pf::Value& arg) {
    bool fromString = false;
    const std::string number = numberToSave(arg, &fromString);
    std::optional<std::string> name;
    // Only a number passed as a string, as the card sheet does, gets a nickname filled in. A
    // number picked from message text arrives in a dictionary and leaves the name unset.
    if (fromString) name = ZrContactManager::GetInstance().GetContactNickName(number);
    callAddABRecordMobile(name, number);
}

// Runs when the new-contact screen closes. The record is read again by id from the app's address
// book, and if it is missing neither the title nor the exchange changes.
void VellChatViewController::addressBookControllerDidCompleteWithPerson(pf::ui::NewPersonViewController&,
                                                                        const std::shared_ptr<pf::ab::Person>& person) {
    if (!person || !gVellABAddressBook) return;
    auto record = gVellABAddressBook->expressRecordWithRecordID(person->recordID());
    if (!record) return;
    updateTitleWithNameWithTelNum(true, record->name(), peerTelNo_);
    // A remembered card means the contact may come from an exchange, so the exchange is marked as
    // finished.
    if (exchangeEntity_) doAfterSaveExchangeInfoToAddressBook();
}

// ---- the people picker ----

bool VellChatViewController::peoplePickerNavigationControllerShouldContinueAfterSelectingPerson(
    pf::ui::PeoplePickerNavigationController& picker, const std::shared_ptr<pf::ab::Person>& person) {
    // The person is fetched again from a fresh address book, the same one the view receives below,
    // so person and book belong together. The picked object is used only if that lookup fails.
    auto book = pf::ab::AddressBook::create();
    auto shown = book && person ? book->personWithRecordID(person->recordID()) : nullptr;
    if (!shown) shown = person;
    if (shown && hasPeer_) {
        // The peer's number is added to a copy of the phone list, so existing numbers stay. If the
        // property holds no list, an empty one is started.
        const auto current = shown->copyValue(pf::ab::Property::Phone);
        auto phones = std::holds_alternative<pf::ab::MultiValue>(current) ? std::get<pf::ab::MultiValue>(current)
                                                                          : pf::ab::MultiValue(pf::ab::PropertyType::MultiString);
        phones.addValue(peerTelNo_, pf::ab::labels::Mobile);
        shown->setValue(pf::ab::Property::Phone, phones);
    }
    auto view = std::make_shared<pf::ui::PersonViewController>();
    view->setAddressBook(book);
    view->setDisplayedPerson(shown);
    view->setDisplayedProperties({pf::ab::Property::Phone});
    view->setPersonViewDelegate(sharedAs<pf::ui::PersonViewControllerDelegate>());
    // Opens in editing mode, so the user sees the added number before deciding to keep it.
    view->setEditingAnimated(true, false);
    // Both buttons share one action, and clickCancel tells them apart by the sender; giving them
    // separate handlers means changing that test too.
    const pf::Action close(self(), &VellChatViewController::clickCancel);
    view->navigationItem()->setLeftBarButtonItem(
        pf::ui::BarButtonItem::itemWithSystemItem(pf::ui::BarButtonSystemItem::Cancel, close));
    view->navigationItem()->setRightBarButtonItem(
        pf::ui::BarButtonItem::itemWithSystemItem(pf::ui::BarButtonSystemItem::Done, close));
    // Held weakly: the picker owns the view, and once it is gone clickCancel simply dismisses.
    pickedPersonView_ = view;
    picker.pushViewControllerAnimated(view, true);
    // The view was pushed here, so the picker is told not to go on with its own next step.
    return false;
}

void VellChatViewController::peoplePickerNavigationControllerDidCancel(pf::ui::PeoplePickerNavigationController& picker) {
    picker.dismissModalViewControllerAnimated(true);
}

// Closes the picker for Cancel and Done alike. Cancel skips the block below, so editing is not
// ended and nothing is saved here.
void VellChatViewController::clickCancel(const pf::Value& sender) {
    // Done keeps the added number: the person is saved before the picker closes, and stays
    // open when the save failed.
    if (auto view = pickedPersonView_.lock(); view && sender.isObject() &&
                                              sender.asObject() == view->navigationItem()->rightBarButtonItem()) {
        view->setEditingAnimated(false, false);
        if (view->isEditing()) return;
    }
    dismissModalViewControllerAnimated(true);
}

void VellChatViewController::addContactToExist(const pf::Value& arg) {
    // numberToSave writes through the pointer without a test, so a variable must be passed even
    // though its value isn't needed here.
    bool fromString = false;
    callSelectedMdfABRecordInAll(numberToSave(arg, &fromString));
}

// ---- numbers and links in messages ----

std::optional<std::string> VellChatViewController::browsableLink(const std::string& text) {
    if (startsWithNoCase(text, "http://") || startsWithNoCase(text, "https://")) return text;
    if (text.find("://") != std::string::npos) return std::nullopt;
    for (const char* host : {"www.", "3g.", "wap."})
        if (startsWithNoCase(text, host)) return "http://" + text;
    return std::nullopt;
}

// Handles a tap on a marked piece of message text. The notification carries a dictionary with its
// type and content; type 3 offers actions for a number, type 2 opens a link, and other types do
// nothing more.
void VellChatViewController::didSpecialStringClick(const pf::Notification& n) {
    if (!n.object.isDict()) return;
    const std::string content = n.object["content"].toString();
    // Kept because the sheet for a number returns before the user has chosen; its handler reads
    // the number from here.
    specialString_ = content;
    switch (n.object["type"].toInt()) {
    case 3:
        showSheet(kSheetSpecial, content, {}, {"呼叫", "短信", "添加新联系人", "添加到现有联系人"});
        break;
    case 2: {
        const auto link = browsableLink(content);
        if (!link) {
            specialString_.reset();
            break;
        }
        const std::string store = pf::Settings::string("WebAppStoreURLPrefix");
        // The test for an empty setting is essential: an empty prefix matches every link, and all
        // of them would then leave the app instead of opening in the web page below.
        if (!store.empty() && startsWithNoCase(*link, store)) {
            pf::ui::Application::sharedApplication().openURL(*link);
            specialString_.reset();
            break;
        }
        if (auto nav = navigationController())
            nav->pushViewControllerAnimated(std::make_shared<WebModelController>(*link, ""), true);
        break;
    }
    default: break;
    }
}

void VellChatViewController::sendSmsToWithWords(const std::string& number, const std::optional<std::string>& text) {
    // The number is remembered before the message screen opens. A missing text, as from the number
    // sheet, means none is supplied.
    strSendSmsPhoneNum_ = number;
    callSendSMSMessage({number}, text);
}

// ---- the tip for a peer without an account, and the invitation ----

bool VellChatViewController::checkNeedShowTip() const {
    // Three conditions together: no messages yet, a peer in the address book, and no account id
    // known for the number.
    return data_.empty() && peerHasRecord() && !BusinessCardDtoSig::GetInstance().uuidExist(peerTelNo_);
}

// The tip's text is the peer's number itself. Subtype 8 is what removeUnregisterPnTipMessage
// searches for, so the two must change together.
void VellChatViewController::addUnregisterPnTipMessage() {
    if (checkNeedShowTip()) insertTipsMessageSubTypeFlagAnimate(peerTelNo_, 8, 0, true);
}

void VellChatViewController::removeUnregisterPnTipMessage() {
    // Collected first and deleted afterwards, because deleteMessage may alter data_ and so break a
    // loop running over it.
    Entities tips;
    for (const auto& m : data_)
        if (m->contentType == E::kTypeExchangeNotice && m->playstate == 8) tips.push_back(m);
    for (const auto& tip : tips) deleteMessage(tip);
}

void VellChatViewController::insertTipsMessageSubTypeFlagAnimate(const std::string& text, int subType, int flag,
                                                                 bool animate) {
    auto tips = E::initWithUseNecessaryInfoTypePeerTelStateFlag(text, E::kTypeExchangeNotice, peerTelNo_, 255, flag);
    // Set before the message is stored and announced, so the store, the observers and the table
    // all see the subtype.
    tips->playstate = subType;
    ZrDataCenter::GetInstance().insertMessage(tips);
    pf::NotificationCenter::defaultCenter().postNotification("kMessageList_NewMessage", tips);
    insertMessageToUIAnimate(tips, animate);
}

// Sends an invitation text to the numbers found in the tapped message, and does nothing if the
// notification carries no message or the message has no number.
void VellChatViewController::inviteToActivePlenn(const pf::Notification& n) {
    auto m = n.object.object<E>();
    if (!m) return;
    const std::string digits = StringStrup::getTelPhoneNumbers(m->content);
    std::vector<std::string> numbers;
    size_t from = 0;
    // Splits at blanks and skips empty pieces: "111  222" gives "111" from 0 to 3, nothing at 4,
    // then "222" from 5 to 8. At the last piece the end of the string stands in for the blank,
    // which moves the start past the end and stops the loop.
    while (from <= digits.size()) {
        size_t blank = digits.find(' ', from);
        if (blank == std::string::npos) blank = digits.size();
        if (blank > from) numbers.push_back(digits.substr(from, blank - from));
        from = blank + 1;
    }
    if (numbers.empty()) return;
    callSendSMSMessageWillSaveGroup(numbers, UtilTools::inviteSMSText(), true);
}

// ---- navigation and sheets ----

void VellChatViewController::showSheet(int tag, const std::string& title, const std::string& destructive,
                                       const std::vector<std::string>& others) {
    // This object becomes the sheet's delegate, and the tag is all that links the later click to
    // its purpose, so each tag needs its own case in the dispatch.
    auto sheet = std::make_shared<pf::ui::ActionSheet>(title, self(), "取消", destructive, others);
    sheet->setTag(tag);
    showActionSheet(sheet);
}

void VellChatViewController::actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) {
    // Cancel is filtered out first, so the cases see action buttons only. Their indexes follow the
    // order in which the titles were given to the sheet.
    if (index == sheet.cancelButtonIndex()) return;
    switch (sheet.tag()) {
    case kSheetPicture: pictureSheetClickedButtonAtIndex(index); break;
    case kSheetCard:
        // The number is passed as a string, so creatNewPerson also looks up the nickname for it.
        if (exchangeEntity_) {
            if (index == 0) creatNewPerson(exchangeEntity_->mobile);
            else if (index == 1) addContactToExist(exchangeEntity_->mobile);
        }
        break;
    case kSheetSpecial: {
        // Copied out of the member, which gives an empty string if nothing is remembered. The two
        // saving actions wrap it in a dictionary, so numberToSave keeps the special string and no
        // nickname is filled in.
        const std::string number = specialString_.value_or("");
        if (index == 0) callToPeer(number);
        else if (index == 1) sendSmsToWithWords(number, std::nullopt);
        else if (index == 2) creatNewPerson(pf::Dict{{"tel", number}});
        else if (index == 3) addContactToExist(pf::Dict{{"tel", number}});
        break;
    }
    case kSheetForward:
        if (index == 0) showPersonChooseView();
        else if (index == 1) showMessageListView();
        break;
    case kSheetClear:
        if (index == 0) clearConversation();
        break;
    // The two exchange sheets look alike but differ in direction: this one sends an own request,
    // the next accepts the peer's, with false meaning not refused.
    case kSheetExchangeAsk:
        if (index == 0) askChangePersonCard();
        break;
    case kSheetExchangeAnswer:
        if (index == 0) responseAskChangePersonCard(false);
        break;
    case kSheetCall:
        if (index == 0) {
            // The app delegate can be missing, in which case the choice does nothing. The record
            // handed on may be null.
            if (auto app = NvApplicationDelegate::current())
                app->showVuziDuziViewControllerExpressRecord(peerTelNo_, recordOf(peerTelNo_));
        } else if (index == 1) {
            doCallAction();
        }
        break;
    default: break;
    }
}
