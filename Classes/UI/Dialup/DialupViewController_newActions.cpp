// The dialer's keys, taps, sheets and the copy and paste menu.
#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/Kernel/Dialup/DeviceUnity.h"
#include "Classes/Kernel/Message/ZrTrickManager.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/Dialup/DialupViewController_new.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Pasteboard.h"

using namespace pf::ui;

namespace {
void count(const char* event) {
    ZrReportManager::GetInstance().addDataToReportManagerWithDataTypeTimeInterval({}, event, 86400);
}

// The pasteboard's text as a number, when it is one.
std::optional<std::string> pastableNumber() {
    auto text = Pasteboard::generalPasteboard().string();
    if (!text) return std::nullopt;
    std::string number = StringStrup::convertToNormalPhone(*text, false);
    if (!DialupViewController_new::isNumString(number)) return std::nullopt;
    return number;
}
}  // namespace

void DialupViewController_new::setInput(const std::string& text) {
    input_ = text;
    if (keyBoard_) keyBoard_->setText(text);
    // The edit menu follows the input: it goes with a cleared input and re-asks otherwise.
    auto& menu = MenuController::sharedMenuController();
    if (!menu.isMenuVisible()) return;
    if (text.empty())
        menu.setMenuVisibleAnimated(false, true);
    else
        menu.update();
}

void DialupViewController_new::clearDailTextData() {
    isRecord_ = true;
    setInput("");
}

void DialupViewController_new::didCharButtonClick(const pf::Value& key) {
    if (tableView_ && tableView_->isEditing()) _barButtonPressedWithCompleteButton();
    if (key.isString()) {
        setInput(input_ + key.asString());  // the "+" of a held 0 goes in whatever the length
    } else if (auto button = key.object<CharTimerButton>()) {
        if (input_.size() >= kMaxInput) return;
        const int tag = button->tag();
        if (tag >= 0 && tag <= 9) {
            setInput(input_ + char('0' + tag));
        } else if (tag == SMSKeyBorad::kStarTag) {
            setInput(input_ + "*");
        } else if (tag == SMSKeyBorad::kPoundTag) {
            setInput(input_ + "#");
        } else {
            return;
        }
    } else {
        return;
    }
    refleshSearchData();
}

void DialupViewController_new::didDeleteButtonClick(SMSKeyBorad&) {
    if (!input_.empty()) setInput(input_.substr(0, input_.size() - 1));
    refleshSearchData();
}

void DialupViewController_new::didDeleteLongButtonClick(SMSKeyBorad&) {
    clearDailTextData();
    refleshSearchData();
}

void DialupViewController_new::didCallButtonClick(SMSKeyBorad&) {
    if (!DeviceUnity::isIPhone()) return;
    if (input_.size() < 3) {
        if (input_.empty() && strLatestCallNum_) {
            setInput(*strLatestCallNum_);
            refleshSearchData();
            checkAddT9Tip(false);
        }
        return;
    }
    const std::string number = input_;
    insertTelABExpressRecord(number, gVellABAddressBook ? gVellABAddressBook->expressRecordWithPhoneNumber(number) : nullptr);
    strLatestCallNum_ = number;
    DeviceUnity::sharedInstance().callUseWebview(number);
    count("EMID_PhoneBook_Dialpad_Dial");
}

void DialupViewController_new::didAddNewButtonClick() {
    addSheet_ = std::make_shared<ActionSheet>("选择添加方式", sharedAs<ActionSheetDelegate>(), "取消", "",
                                              std::vector<std::string>{"添加新联系人", "添加到现有联系人"});
    addSheet_->showInView(keyBoard_ ? std::static_pointer_cast<View>(keyBoard_) : view());
    // The hidden developer codes act only while the developer switches are on.
    auto& trick = ZrTrickManager::GetInstance();
    switch (trick.nsstringToInt(input_)) {
        case 0:
            trick.switchNetworkEnvironment();
            break;
        case 1:
            trick.showSvrId();
            break;
        default:
            break;
    }
}

void DialupViewController_new::didClickHeadBtn(bool on) {
    if (!keyBoard_) return;
    auto image = ObrImagePool::defaultPool().IconImageForNameCache(on ? "Dial/dialip_call.png" : "Dial/dial_call.png", true);
    keyBoard_->headButton()->setImageForState(image, ControlState::Normal);
}

void DialupViewController_new::doUpdateIpSetNotify(const pf::Notification& n) {
    auto flag = n.userInfo.find("IPFlag");
    didClickHeadBtn(flag != n.userInfo.end() && flag->second.isString() && flag->second.asString() == "YES");
}

void DialupViewController_new::handleCallButtonLongPress(const pf::Value& sender) {
    auto recognizer = sender.object<GestureRecognizer>();
    if (!recognizer || recognizer->state() != GestureRecognizerState::Began || !keyBoard_) return;
    std::vector<MenuItem> items;
    if (!input_.empty()) items.push_back({"复制", kCopyAction});
    if (pastableNumber()) items.push_back({"粘贴", kPasteAction});
    if (items.empty()) return;
    auto button = keyBoard_->callButton();
    button->becomeFirstResponder();
    auto& menu = MenuController::sharedMenuController();
    menu.setMenuItems(std::move(items));
    menu.setTargetRectInView(button->bounds(), button);
    menu.setMenuVisible(true);
}

bool DialupViewController_new::canPerformActionWithSender(const std::string& action, const pf::Value&) const {
    if (action == kCopyAction) return !input_.empty();
    if (action == kPasteAction) return pastableNumber().has_value();
    return false;
}

void DialupViewController_new::performActionWithSender(const std::string& action, const pf::Value&) {
    if (action == kCopyAction) {
        Pasteboard::generalPasteboard().setString(input_);
    } else if (action == kPasteAction) {
        if (auto number = pastableNumber()) {
            setInput(*number);
            refleshSearchData();
            checkAddT9Tip(false);
        }
    }
}

void DialupViewController_new::scrollViewWillBeginDragging(ScrollView&) {
    if (!isHiddenKeyBoard_) dialupTableHideShowAnimation(true);
    checkShouldReloadSearchResult();
}

void DialupViewController_new::dialChosen(const std::string& number, const std::shared_ptr<VellABExpressRecord>& record,
                                          const char* event) {
    insertTelABExpressRecord(number, record);
    DeviceUnity::sharedInstance().callUseWebview(number);
    count(event);
}

void DialupViewController_new::showPhoneSheet(const std::shared_ptr<VellABExpressRecord>& record,
                                              const std::vector<std::string>& phones) {
    phoneSheet_ = std::make_shared<ActionSheet>("拨打电话", sharedAs<ActionSheetDelegate>(), "取消", "", phones);
    phoneSheetRecord_ = record;
    phoneSheet_->showInView(tableView_);
}

void DialupViewController_new::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath p) {
    table.deselectRowAtIndexPathAnimated(p, true);
    strLatestCallNum_ = input_;
    if (isRecord_) {
        if (size_t(p.row) < recordPhoneArray_.size()) tapCallLogRow(size_t(p.row));
        return;
    }
    if (rows_.empty()) {
        if (p.row == 0) {
            strCallNum_ = input_;
            strCallNumSince_ = pf::Clock::monotonic();
            bAddressRecordState_ = false;
            DeviceUnity::sharedInstance().callUseWebview(input_);
            count("EMID_PhoneBook_Dialpad_Dial");
        } else if (p.row == 1) {
            didAddNewButtonClick();
        }
        return;
    }
    if (size_t(p.row) < rows_.size()) tapResult(size_t(p.row));
}

void DialupViewController_new::tapResult(size_t row) {
    if (!DeviceUnity::isIPhone() || !gVellABAddressBook) return;
    bAddressRecordState_ = true;
    auto record = gVellABAddressBook->expressRecordWithRecordID(rows_[row].record->recordID());
    if (!record) return;
    const auto& shown = rows_[row];
    const char* event = "EMID_PhoneBook_Dialpad_Search_Dial";
    switch (shown.record->matchResultType()) {
        case 1: {
            const auto& phones = shown.record->phones();
            if (shown.phone >= 0 && size_t(shown.phone) < phones.size() && phones[size_t(shown.phone)]) {
                const std::string number = phones[size_t(shown.phone)]->phone();
                if (!number.empty()) dialChosen(number, record, event);
            }
            break;
        }
        case 2: {
            std::vector<std::shared_ptr<VellABRecordPhone>> holding;
            for (const auto& phone : record->phones()) {
                if (!phone || phone->phone().empty() || phone->phone().find(input_) != std::string::npos)
                    holding.push_back(phone);
            }
            if (holding.size() == 1) {
                if (holding[0]) dialChosen(holding[0]->phone(), record, event);
            } else if (holding.size() > 1) {
                std::vector<std::string> titles;
                for (const auto& phone : holding) titles.push_back(phone ? phone->rawValue() : std::string());
                showPhoneSheet(record, titles);
            }
            break;
        }
        case 3:
        case 4:
        case 5: {
            const auto& phones = record->phones();
            if (phones.size() == 1) {
                dialChosen(record->MainPhoneNumber(), record, event);
            } else if (phones.size() > 1) {
                std::vector<std::string> all;
                for (const auto& phone : phones) all.push_back(phone ? phone->rawValue() : std::string());
                showPhoneSheet(record, all);
            }
            break;
        }
        default:
            break;
    }
}

void DialupViewController_new::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) {
    if (index == sheet.cancelButtonIndex()) return;
    const std::string title = sheet.buttonTitleAtIndex(index);
    // Each sheet is known by the object kept for it, never by a tag a record id could equal.
    if (&sheet == clearSheet_.get()) {
        clearCallLog();
        return;
    }
    if (&sheet == addSheet_.get()) {
        if (title == "添加新联系人") {
            // The typed number is saved as the new contact's mobile.
            callAddABRecordMobileWillEditDetail(std::nullopt, input_, true, pf::ab::labels::Mobile);
        } else if (title == "添加到现有联系人") {
            callSelectedMdfABRecordInAll(input_);
        }
        return;
    }
    if (&sheet != phoneSheet_.get() || !DeviceUnity::isIPhone()) return;
    if (!bAddressRecordState_) {
        if (strCallNum_) DeviceUnity::sharedInstance().callUseWebview(*strCallNum_);
        return;
    }
    auto record = phoneSheetRecord_ && gVellABAddressBook
                      ? gVellABAddressBook->expressRecordWithRecordID(phoneSheetRecord_->recordID())
                      : nullptr;
    if (!record) return;  // deleted while the sheet was up
    // The full number is dialled: cutting it to its last digits breaks "+44…" and extensions.
    insertTelABExpressRecord(title, record);
    DeviceUnity::sharedInstance().callUseWebview(StringStrup::GetTelPhoneNumber(title));
    count("EMID_PhoneBook_Dialpad_Search_Dial");
}

void DialupViewController_new::didTouchWithPath(SMSDiaButton&, IndexPath path) {
    if (isRecord_) {
        if (size_t(path.row) < recordPhoneArray_.size()) openCallLogDetail(size_t(path.row));
        return;
    }
    if (size_t(path.row) >= rows_.size()) return;
    auto person = NvPersonViewController::create();
    person->setExpressRecord(rows_[size_t(path.row)].record);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(person, true);
    count("EMID_PhoneBook_Dialpad_Search_Contactdetail");
}
