// What the detail screen's rows, buttons, menu and sheets do.
#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Common/Extension/StringUrl.h"
#include "Classes/Kernel/Contacts/DesktopContactManager.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/Kernel/Tools/NvToolInstalledManager.h"
#include "Classes/UI/Contacts/NvPersonGroupViewController.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/Dialup/DialupViewController_new.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;

namespace {
// Shows a notice with a single button and an empty delegate, so closing it never reaches
// alertViewClickedButtonAtIndex. It suits dead ends where the user has nothing to choose; a
// question needs its own AlertView with a tag.
void alert(const std::string& title, const std::string& message) {
    auto a = std::make_shared<AlertView>(title, message, std::weak_ptr<AlertViewDelegate>(), "确定",
                                         std::vector<std::string>{});
    a->show();
}
}  // namespace

std::string NvPersonViewController::telURL(const std::string& number) {
    return "tel://" + StringUrl::URLEncodedString(StringStrup::GetTelPhoneNumber(number));
}

std::string NvPersonViewController::mailURL(const std::string& address) {
    return "mailto://" + StringUrl::URLEncodedString(address);
}

std::string NvPersonViewController::facetimeURL(const std::string& account) {
    return "facetime://" + StringUrl::URLEncodedString(account);
}

// Copies the values of one section in row order. A section that models_ does not have gives an
// empty list, so callers test for empty and need not check the section count. The chat, SMS and
// FaceTime buttons read section 0 as the person's phone numbers.
std::vector<std::string> NvPersonViewController::rowValues(size_t section) const {
    std::vector<std::string> out;
    if (section < models_.size())
        for (auto& r : models_[section]) out.push_back(r->value);
    return out;
}

// Cancel is added after the caller's buttons, so their indexes stay as passed: three buttons keep
// 0 to 2 and cancel becomes 3. A negative destructive index marks none. The tag decides which case
// of actionSheetClickedButtonAtIndex handles the answer, so each kind of sheet needs its own.
void NvPersonViewController::showSheet(const std::string& title, const std::vector<std::string>& buttons,
                                       int destructive, int tag) {
    auto self = std::static_pointer_cast<NvPersonViewController>(shared_from_this());
    auto sheet = std::make_shared<ActionSheet>(title, self, "", "", buttons);
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle("取消"));
    if (destructive >= 0) sheet->setDestructiveButtonIndex(destructive);
    sheet->setTag(tag);
    sheet->showInView(view());
}

void NvPersonViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath p) {
    table.deselectRowAtIndexPathAnimated(p, true);
    // There is no range check here: the table's sections and rows must still match models_, so the
    // table has to be reloaded whenever models_ changes.
    const auto& r = models_[p.section][p.row];
    auto& app = Application::sharedApplication();
    // The tel URL only tests whether the device can place calls. The dialer is handed the row's
    // value as displayed, together with the record.
    if (r->modelType == NvPersonViewModel::kPhone) {
        // The dialer places the call, so that it is recorded like one from the dial pad.
        if (!app.canOpenURL(telURL(r->value))) alert("提示", "无法拨打号码，请检查电话功能是否可用。");
        else DialupViewController_new::preParDelRecordRecord(r->value, expressRecord_);
        // Stands outside the if/else above, so the tap is reported whether the call went to the
        // dialer or the alert was shown.
        ZrReportManager::GetInstance().addDataToReportManagerWithDataTypeTimeInterval(
            {}, "EMID_PHONEBOOK_CONTACT_CLICK_PHONENUMBER_CALL", 86400);
    } else if (r->modelType == NvPersonViewModel::kEmail) {
        // Two separate conditions guard mail: here some app must accept the mail URL, and
        // composeMail then checks that an account is set up for the built-in composer.
        if (!app.canOpenURL(mailURL(r->value))) alert("提示", "无法发送，请检查邮件功能是否可用。");
        else composeMail(r->value);
    } else if (r->modelType == NvPersonViewModel::kCircles) {
        pushCircleChooser();
    }
}

void NvPersonViewController::composeMail(const std::string& address) {
    if (!MailComposeViewController::canSendMail())
        return alert("您还没有设置电子邮件账户", "请设置好您的账户后再发送电子邮件。");
    auto composer = std::make_shared<MailComposeViewController>();
    composer->setToRecipients({address});
    // The composer does not close itself; this delegate is what gets it dismissed when the user is
    // done.
    composer->setMailComposeDelegate(sharedAs<NvPersonViewController>());
    presentModalViewControllerAnimated(composer, true);
}

// Sent, saved, cancelled and failed all end the same way: the composer is dismissed and the result
// is not looked at.
void NvPersonViewController::mailComposeControllerDidFinishWithResultError(MailComposeViewController&,
                                                                           MailComposeResult, const pf::Error*) {
    dismissModalViewControllerAnimated(true);
}

void NvPersonViewController::pushCircleChooser() {
    // Written only while the guide flag is set, so opening the chooser without the guide leaves
    // the stored value alone.
    if (willGuideGroup_) pf::UserDefaults::standard().set("AddGroupGuideKey", int64_t(4));
    auto chooser = std::make_shared<NvPersonGroupViewController>();
    chooser->setCustomDelegate(sharedAs<NvPersonViewController>());
    chooser->setExpressRecord(expressRecord_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(chooser, true);
    chooser->setBackBarButtonItem();
}

// Works as a toggle: membership is asked of the circle manager at each choice, so picking circle 3
// adds a person who is not in it, and picking it again takes the person out.
void NvPersonViewController::NvChooseGroupViewControllerDidSelecteCirecleIndex(NvPersonGroupViewController&,
                                                                                int32_t index) {
    auto circles = gVellABAddressBook ? gVellABAddressBook->getNvCircleManager() : nullptr;
    if (!circles || !expressRecord_) return;
    if (circles->isMemberBelongToCircleAtIndex(expressRecord_, index))
        circles->removeMembersWithCircleAtIndexShouldNotification({expressRecord_}, index, true);
    else
        circles->addMembersWithCircleAtIndexShouldNotification({expressRecord_}, index, true);
}

// Checks in order: messaging must be usable, then a stranger goes straight to chat with
// mobileAccount_, and only a contact or friend card has its rows searched for numbers.
void NvPersonViewController::NvMessageSendButtonPressed() {
    if (!ZrDataCenter::GetInstance().isTesvarCanUse()) {
        // This alert needs the screen as delegate, unlike the plain notices, because the second
        // button leads to showRegistration through kAlertRegister.
        auto self = std::static_pointer_cast<NvPersonViewController>(shared_from_this());
        auto a = std::make_shared<AlertView>("提示", "请注册通讯录后，再进行Plenn会话", self, "以后再说",
                                             std::vector<std::string>{"现在注册"});
        a->setTag(kAlertRegister);
        a->show();
        return;
    }
    if (isStranger_) return enterNvChatViewWithPhoneChatMode(mobileAccount_, 0);
    auto numbers = rowValues(0);
    if (numbers.empty()) return alert("提示", "没找到电话号码");
    // Converted before the branch, so the chat receives the same form of number whether it is
    // opened directly or from the title of the chosen sheet button.
    for (auto& n : numbers) n = StringStrup::GetTelPhoneNumberAreaString(n);
    if (numbers.size() > 1) showSheet("请选择号码", numbers, -1, kSheetChatNumber);
    else enterNvChatViewWithPhoneChatMode(numbers.front(), 0);
}

// Clears the way before pushing the chat: a modal card is dismissed, the stack in front is popped
// to its root, the tools tab is made active, and the chat goes on that tab's stack. Without a tab
// controller nothing on screen changes.
void NvPersonViewController::enterNvChatViewWithPhoneChatMode(const std::string& number, int mode) {
    if (number.empty()) return;
    auto chat = VellChatViewController::initWithMobile(number);
    chat->setInitChatToolSelectedIndex(mode == 0 ? 2 : 0);
    auto app = NvApplicationDelegate::current();
    auto tab = app ? app->tab() : std::dynamic_pointer_cast<NvTabViewController>(tabBarController());
    if (!tab) return;
    // A card opened from a desktop shortcut is presented over the tabs and would cover the chat.
    // The flag is cleared along with the dismissal, since the card is then no longer presented
    // that way.
    if (isLaunchFromDesktopShortcuts_) {
        isLaunchFromDesktopShortcuts_ = false;
        dismissModalViewControllerAnimated(true);
    }
    auto tools = tab->toolController();
    // If the tools tab is already selected, its own stack is popped; otherwise this card's stack
    // is popped and the tab switched. The pops are not animated, so the only stack animation is
    // the chat's push.
    if (tab->selectedIndex() == 2) {
        if (tools && tools->navigationController()) tools->navigationController()->popToRootViewControllerAnimated(false);
    } else {
        if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(false);
        tab->setActiveTab(2);
    }
    if (!tools) return;
    // Shown before the push so that the message list lies under the chat when the user goes back.
    tools->showPlennMessageList(false);
    if (auto nav = tools->navigationController()) nav->pushViewControllerAnimated(chat, true);
}

// Takes section 0 in every mode, with no separate path for a stranger, and passes the numbers on
// as the rows show them.
void NvPersonViewController::SMSSendButtonPressed() {
    auto numbers = rowValues(0);
    if (numbers.empty()) return alert("提示", "没找到电话号码");
    if (numbers.size() == 1) callSendSMSMessage(numbers, std::nullopt);
    else showSheet("请选择号码", numbers, -1, kSheetSmsNumber);
}

// One free-call number is dialled at once and several are offered in a sheet; with none the press
// is silently ignored.
void NvPersonViewController::NvSondeButtonPressed() {
    if (sondeNumber_.empty()) return;
    if (sondeNumber_.size() == 1) startFreeCall(sondeNumber_.front());
    else showSheet("Sonde", sondeNumber_, -1, kSheetSonde);
}

void NvPersonViewController::startFreeCall(const std::string& number) {
    if (auto app = NvApplicationDelegate::current()) app->showVuziDuziViewControllerExpressRecord(number, expressRecord_);
}

void NvPersonViewController::NvFacetimeSendButtonPressed() {
    auto& app = Application::sharedApplication();
    // The bare scheme is tested first, so a device without FaceTime gets that message rather than
    // a list of accounts it cannot use.
    if (!app.canOpenURL("facetime://")) {
        return alert("提示", "无法启动facetime, 请检查你的设备是否支持facetime功能, 以及相应facetime设置是否正确。");
    }
    // E-mail addresses from section 1 come before the phone numbers of section 0. One address and
    // two numbers give a sheet of three; a lone number is opened without asking.
    std::vector<std::string> candidates;
    if (models_.size() > 1)
        for (auto& r : models_[1])
            if (r->modelType == NvPersonViewModel::kEmail) candidates.push_back(r->value);
    for (auto& n : rowValues(0)) candidates.push_back(n);
    if (candidates.empty()) return alert("提示", "没找到该联系人能支持facetime的帐号。");
    if (candidates.size() == 1) app.openURL(facetimeURL(candidates[0]));
    else showSheet("请选择facetime帐号", candidates, -1, kSheetFacetime);
}

// The destructive index must follow the delete entry, which moves from 2 to 3 when the desktop
// entry is present. For the same reason the sheet's handler compares titles, so a title changed
// here must be changed there too.
void NvPersonViewController::menuButtonPressed() {
    if (!NvToolInstalledManager::sharedInstance().isDesktopContactsInstalled()) {
        showSheet("", {"编辑联系人", "短信分享名片", "删除联系人"}, 2, kSheetMenu);
        return;
    }
    showSheet("", {"编辑联系人", "短信分享名片", "创建桌面大头贴", "删除联系人"}, 3, kSheetMenu);
    // Up before the choice, so the browser finds it at once.
    DesktopContactManager::sharedManager().startWebServer();
}

void NvPersonViewController::removeRecordFromAddressBook() { showSheet("删除联系人", {"确定"}, 0, kSheetDelete); }

// The address book goes first because it can refuse. Only after it has removed the contact are the
// circles and the messaging side cleaned up, and the screen is left last.
void NvPersonViewController::comfiredRemoveRecord() {
    if (!expressRecord_ || !gVellABAddressBook) return;
    if (!gVellABAddressBook->removeRecordWithRecordID(expressRecord_->recordID())) {
        // Left as it was, circles included: the store refused, so the contact is still there.
        alert("提示", "删除联系人失败");
        return;
    }
    if (auto circles = gVellABAddressBook->getNvCircleManager())
        circles->removeMembersFromAllCircleWithoutModifyToLocalGroupShouldNotification({expressRecord_}, false);
    ZrContactManager::GetInstance().DeleteRelateRecords({expressRecord_});
    // Copied before leaveScreen, so the test below does not depend on what leaving does to the
    // flag.
    const bool fromShortcut = isLaunchFromDesktopShortcuts_;
    leaveScreen(true);
    if (fromShortcut) popSelectedTabScreenOfDeletedContact();
}

// The shortcut's screen was presented over the selected tab, whose top may be a detail screen
// of the contact just deleted.
void NvPersonViewController::popSelectedTabScreenOfDeletedContact() {
    auto app = NvApplicationDelegate::current();
    auto tab = app ? app->tab() : nullptr;
    // Any missing link, such as a selected tab that is not a navigation controller, ends in a null
    // top and nothing is popped.
    auto nav = tab ? std::dynamic_pointer_cast<NavigationController>(tab->selectedViewController()) : nullptr;
    auto top = nav ? std::dynamic_pointer_cast<NvPersonViewController>(nav->topViewController()) : nullptr;
    if (top && top.get() != this && top->isContactGone()) nav->popViewControllerAnimated(true);
}

// Stranger and social-network cards have no contact to lose, so they never count as gone. For the
// rest, a missing record or address book counts as gone too. The answer is right after a deletion
// only once the address book has removed the record.
bool NvPersonViewController::isContactGone() const {
    if (isStranger_ || sodalDTO_) return false;
    return !expressRecord_ || !gVellABAddressBook || !gVellABAddressBook->recordExistWithRecordID(expressRecord_->recordID());
}

void NvPersonViewController::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) {
    // A negative index means no button was chosen, and is treated like cancel.
    if (index == sheet.cancelButtonIndex() || index < 0) return;
    // In the number and account sheets the title is itself the value to use, so nothing has to be
    // remembered while the sheet is open. Shortening or decorating those titles would change what
    // is dialled or opened.
    std::string title = sheet.buttonTitleAtIndex(index);
    auto& app = Application::sharedApplication();
    switch (sheet.tag()) {
    case kSheetFacetime: app.openURL(facetimeURL(title)); break;
    case kSheetDelete: comfiredRemoveRecord(); break;
    case kSheetExchange: exchangePersonInformation(); break;
    case kSheetSaveStranger:
        if (index == 0) saveStrangerAsNew();
        else callSelectedMdfABRecordInAll(mobileAccount_);
        break;
    case kSheetSaveSodal:
        // The card can be replaced or cleared through setSodalDTO while the sheet is up, so it is
        // tested again before use.
        if (!sodalDTO_) break;
        if (index == 0) saveSodalAsNew();
        else callSelectedMdfABRecordInAll(sodalDTO_->mobile());
        break;
    case kSheetSmsNumber: callSendSMSMessage({title}, std::nullopt); break;
    case kSheetChatNumber: enterNvChatViewWithPhoneChatMode(title, 0); break;
    case kSheetSonde: startFreeCall(title); break;
    case kSheetMenu:
        // Editing and the desktop picture need a record; without one these entries match no branch
        // and do nothing.
        if (title == "编辑联系人" && expressRecord_) callMdfABRecordMobile(expressRecord_->recordID(), std::nullopt);
        else if (title == "短信分享名片") callSelectedSendSMSInAllDisablePlenn(cardInformationShare(), false);
        else if (title == "创建桌面大头贴" && expressRecord_)
            DesktopContactManager::sharedManager().createDesktopContact(expressRecord_->recordID());
        else if (title == "删除联系人") removeRecordFromAddressBook();
        break;
    default: break;
    }
}

// Cancel is ruled out first for both alerts, so reaching a tag means the user agreed.
void NvPersonViewController::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    if (index == alert.cancelButtonIndex()) return;
    if (alert.tag() == kAlertPoke) pokeNumbers();
    else if (alert.tag() == kAlertRegister) showRegistration();
}

void NvPersonViewController::showRegistration() {
    auto registration = std::make_shared<NvRegisterViewController>();
    registration->setDelegate(sharedAs<NvPersonViewController>());
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(registration), true);
}

// The dismissal goes through the tab controller. The chat that prompted the registration is not
// resumed; the user presses the button again.
void NvPersonViewController::registerFinished() {
    auto app = NvApplicationDelegate::current();
    if (auto tab = app ? app->tab() : nullptr) tab->dismissModalViewControllerAnimated(true);
}
