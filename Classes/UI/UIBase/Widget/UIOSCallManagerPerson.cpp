// The person editor half of UIOSCallManager.
#include <algorithm>

#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManager.h"
#include "Platform/Core/DateFormatter.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"

namespace ab = pf::ab;

namespace {

constexpr int32_t kCardEmail = 2;
constexpr int32_t kCardMessenger = 3;
constexpr int32_t kCardBirthday = 8;
constexpr int32_t kCardCompany = 10;
constexpr int32_t kCardPhone = 11;
constexpr int32_t kCardJobTitle = 12;

UIOSCallManagerCallback* answersOf(const std::shared_ptr<pf::ui::ViewController>& screen) {
    return dynamic_cast<UIOSCallManagerCallback*>(screen.get());
}

std::shared_ptr<ab::Person> newPerson() {
    return gVellABAddressBook ? gVellABAddressBook->createPersonRef() : ab::Person::create();
}

std::shared_ptr<ab::Person> existingPerson(int32_t recordID) {
    return gVellABAddressBook ? gVellABAddressBook->abRecordRefWithRecordID(recordID) : nullptr;
}

ab::MultiValue multiValueOf(const ab::PropertyValue& value) {
    if (const auto* list = std::get_if<ab::MultiValue>(&value)) return *list;
    return ab::MultiValue(ab::PropertyType::MultiString);
}

const BusinessCardDTO::Values& cardValues(BusinessCardDTO& card, int32_t type) {
    static const BusinessCardDTO::Values none;
    const auto* values = card.getDataForType(type);
    return values ? *values : none;
}

bool hasString(const ab::MultiValue& list, const std::string& text) {
    for (int i = 0; i < list.count(); ++i)
        if (list.stringAt(i) == text) return true;
    return false;
}

}  // namespace

bool UIOSCallManager::callAddressBookAddControllerMobileCallback(const std::optional<std::string>& name,
                                                                 const std::optional<std::string>& mobile,
                                                                 const std::shared_ptr<pf::ui::ViewController>& callback) {
    return callAddressBookAddControllerMobileWillEditDetailCallback(name, mobile, true, callback);
}

bool UIOSCallManager::callAddressBookAddControllerMobileWillEditDetailCallback(
    const std::optional<std::string>& name, const std::optional<std::string>& mobile, bool willEditDetail,
    const std::shared_ptr<pf::ui::ViewController>& callback, const std::string& phoneLabel) {
    revertMdfRecord();  // saving the new person must not carry an unfinished merge along
    const std::string theName = name.value_or("");
    const std::string theMobile = mobile.value_or("");
    std::shared_ptr<ab::Person> person;
    if (!theName.empty() || !theMobile.empty()) {
        person = newPerson();
        if (!theMobile.empty()) {
            ab::MultiValue phones(ab::PropertyType::MultiString);
            phones.addValue(theMobile, phoneLabel);
            person->setValue(ab::Property::Phone, phones);
        }
        // The family-name field carries the whole name.
        if (!theName.empty()) person->setValue(ab::Property::LastName, theName);
    }
    presentPersonEditor(person, true, callback);
    willEditDetail_ = willEditDetail;
    return true;
}

bool UIOSCallManager::callAddressBookAddControllerWithDTOHeadImageWillEditDetailCallback(
    const std::shared_ptr<BusinessCardDTO>& card, const std::shared_ptr<pf::gfx::Image>& headImage,
    bool willEditDetail, const std::shared_ptr<pf::ui::ViewController>& callback) {
    revertMdfRecord();
    std::shared_ptr<ab::Person> person;
    if (card && (!card->nickname().empty() || !card->mobile().empty())) {
        person = newPerson();
        if (!card->mobile().empty()) {
            ab::MultiValue phones(ab::PropertyType::MultiString);
            phones.addValue(card->mobile(), ab::labels::Main);
            for (const auto& phone : cardValues(*card, kCardPhone)) phones.addValue(phone, ab::labels::Main);
            person->setValue(ab::Property::Phone, phones);
        }
        if (!card->nickname().empty()) person->setValue(ab::Property::LastName, card->nickname());
        applyCard(*person, *card, headImage);
    }
    presentPersonEditor(person, true, callback);
    willEditDetail_ = willEditDetail;
    return true;
}

bool UIOSCallManager::callAddressBookMdfControllerMobileCallback(int32_t recordID,
                                                                 const std::optional<std::string>& mobile,
                                                                 const std::shared_ptr<pf::ui::ViewController>& callback) {
    auto person = existingPerson(recordID);
    if (!person) return false;
    if (mobile && !mobile->empty()) {
        rememberRecord(person);
        auto phones = multiValueOf(person->copyValue(ab::Property::Phone));
        phones.addValue(*mobile, kPhoneLabel);
        stage(*person, ab::Property::Phone, phones);
    }
    presentPersonEditor(person, false, callback);
    return true;
}

bool UIOSCallManager::callAddressBookMdfControllerDTOHeadImageCallback(int32_t recordID,
                                                                       const std::shared_ptr<BusinessCardDTO>& card,
                                                                       const std::shared_ptr<pf::gfx::Image>& headImage,
                                                                       const std::shared_ptr<pf::ui::ViewController>& callback) {
    auto person = existingPerson(recordID);
    if (!person) return false;
    if (card) {
        rememberRecord(person);
        auto phones = multiValueOf(person->copyValue(ab::Property::Phone));
        for (const auto& phone : cardValues(*card, kCardPhone)) phones.addValue(phone, ab::labels::Main);
        if (!card->mobile().empty()) phones.addValue(card->mobile(), kPhoneLabel);
        stage(*person, ab::Property::Phone, phones);
        applyCard(*person, *card, headImage);
    }
    presentPersonEditor(person, false, callback);
    return true;
}

void UIOSCallManager::applyCard(ab::Person& person, BusinessCardDTO& card,
                                const std::shared_ptr<pf::gfx::Image>& headImage) {
    // Without a head image the person keeps the photo it has.
    if (headImage) stagePhoto(person, *headImage);

    // The card's e-mails and its messenger numbers both go in, after the addresses the
    // person already has.
    const auto& emails = cardValues(card, kCardEmail);
    const auto& messengers = cardValues(card, kCardMessenger);
    if (!emails.empty() || !messengers.empty()) {
        auto list = multiValueOf(person.copyValue(ab::Property::Email));
        const auto before = list;
        for (const auto& email : emails)
            if (!hasString(list, email)) list.addValue(email, ab::labels::Home);
        for (const auto& number : messengers)
            if (!hasString(list, number)) list.addValue(number, kMessengerLabel);
        if (!(list == before)) stage(person, ab::Property::Email, list);
    }

    const std::string birthday = card.getStringForType(kCardBirthday);
    if (!birthday.empty()) {
        if (auto time = pf::DateFormatter("yyyyMMdd").parse(birthday)) {
            stage(person, ab::Property::Birthday, ab::Date{*time});
        } else {
            pf::log::warn("card birthday not in yyyyMMdd form, left out");
        }
    }
    const std::string company = card.getStringForType(kCardCompany);
    if (!company.empty()) stage(person, ab::Property::Organization, company);
    const std::string jobTitle = card.getStringForType(kCardJobTitle);
    if (!jobTitle.empty()) stage(person, ab::Property::JobTitle, jobTitle);
}

void UIOSCallManager::rememberRecord(const std::shared_ptr<ab::Person>& person) {
    // A change whose editor never finished must not stay staged for a later save.
    revertMdfRecord();
    mdfRecord_ = person;
}

void UIOSCallManager::stage(ab::Person& person, ab::Property property, ab::PropertyValue value) {
    if (&person == mdfRecord_.get()) {
        const bool kept = std::any_of(olderRecordValue_.begin(), olderRecordValue_.end(),
                                      [property](const auto& entry) { return entry.first == property; });
        if (!kept) olderRecordValue_.emplace_back(property, person.copyValue(property));
    }
    pf::Error error;
    if (!person.setValue(property, std::move(value), &error)) {
        pf::log::warn("person editor: value refused: {}", error.localizedDescription());
    }
}

void UIOSCallManager::stagePhoto(ab::Person& person, const pf::gfx::Image& headImage) {
    const auto png = headImage.pngData();
    if (png.empty()) return;
    if (&person == mdfRecord_.get() && !olderImage_) olderImage_ = person.copyImageData();
    person.setImageData(png);
}

void UIOSCallManager::forgetMdfRecord() {
    mdfRecord_.reset();
    olderRecordValue_.clear();
    olderImage_.reset();
}

void UIOSCallManager::revertMdfRecord() {
    if (!mdfRecord_) return;
    for (auto& [property, value] : olderRecordValue_) {
        if (std::holds_alternative<std::monostate>(value)) {
            mdfRecord_->removeValue(property);
        } else {
            mdfRecord_->setValue(property, std::move(value));
        }
    }
    if (olderImage_) {
        if (*olderImage_) {
            mdfRecord_->setImageData(**olderImage_);
        } else {
            mdfRecord_->removeImageData();
        }
    }
    forgetMdfRecord();
}

void UIOSCallManager::presentPersonEditor(const std::shared_ptr<ab::Person>& person, bool isNew,
                                          const std::shared_ptr<pf::ui::ViewController>& callback) {
    auto self = std::static_pointer_cast<UIOSCallManager>(shared_from_this());
    auto editor = std::make_shared<pf::ui::NewPersonViewController>();
    editor->setNewPersonViewDelegate(self);
    editor->setTitle(isNew ? kNewTitle : kEditTitle);
    editor->navigationItem()->setLeftBarButtonItem(pf::ui::BarButtonItem::itemWithTitle(
        "取消", pf::ui::BarButtonItemStyle::Done, pf::Action(self, &UIOSCallManager::dismissNewPersonViewController)));
    if (gVellABAddressBook) editor->setAddressBook(gVellABAddressBook->osAddressBook());
    if (person) editor->setDisplayedPerson(person);
    auto nav = pf::ui::NavigationController::withRootViewController(editor);
    nav->navigationBar()->setTintColor(pf::gfx::Color::colorWithRGB255(50, 140, 190));
    callback_ = callback;
    isNewRecord_ = isNew;
    if (callback) callback->presentModalViewControllerAnimated(nav, true);
}

void UIOSCallManager::dismissNewPersonViewController() {
    revertMdfRecord();
    auto screen = callback_.lock();
    callback_.reset();
    if (!screen) return;
    auto* answers = answersOf(screen);
    screen->dismissModalViewControllerAnimated(answers ? answers->addressBookControllerWillAnimatedDisappear(nullptr)
                                                       : true);
}

void UIOSCallManager::newPersonViewControllerDidCompleteWithNewPerson(pf::ui::NewPersonViewController& editor,
                                                                      const std::shared_ptr<ab::Person>& person) {
    // Saved: the changes stay. Ended without a person: nothing may remain staged.
    if (person) {
        forgetMdfRecord();
    } else {
        revertMdfRecord();
    }
    std::shared_ptr<VellABExpressRecord> record;
    if (person && gVellABAddressBook) {
        gVellABAddressBook->updateExpressRecordWithRecordID(person->recordID());
        record = gVellABAddressBook->expressRecordWithRecordID(person->recordID());
        if (record) {
            if (auto starred = record->startPhoneNumber(); !starred.empty()) {
                ZrApplicationState::GetInstance().processNewPlennOnMainThread(starred);
            }
            ZrContactManager::GetInstance().DeleteRelateRecords({record});
        }
    }
    auto screen = callback_.lock();
    callback_.reset();
    if (!screen) return;
    auto* answers = answersOf(screen);
    auto nav = screen->navigationController();
    if (isNewRecord_ && willEditDetail_ && record && nav) {
        screen->dismissModalViewControllerAnimated(false);
        auto detail = NvPersonViewController::create();
        detail->setExpressRecord(record);
        detail->setHidesBottomBarWhenPushed(true);
        detail->setWillGuideGroup(true);
        nav->pushViewControllerAnimated(detail, true);
    } else {
        screen->dismissModalViewControllerAnimated(answers ? answers->addressBookControllerWillAnimatedDisappear(&editor)
                                                           : true);
    }
    if (answers) answers->addressBookControllerDidCompleteWithPerson(editor, person);
}
