#include "Classes/Kernel/Contacts/VellABExpressRecord.h"

#include <zlib.h>

#include <algorithm>
#include <mutex>

#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABFullRecord.h"
#include "Classes/Kernel/Contacts/VellABMessagingDirectory.h"
#include "Classes/Kernel/Contacts/VellABRecordEmail.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/Kernel/Contacts/VellABSystem.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Image.h"

namespace {

constexpr size_t kLargePhotoBytes = 60000;

// Blanks and tabs, not line breaks (the platform's whitespace set).
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string trimBlanks(const std::string& text) {
    std::u16string units = pf::Text::toUtf16(text);
    size_t begin = 0, end = units.size();
    while (begin < end && isBlank(units[begin])) ++begin;
    while (end > begin && isBlank(units[end - 1])) --end;
    if (begin == 0 && end == units.size()) return text;
    return pf::Text::fromUtf16(std::u16string_view(units).substr(begin, end - begin));
}

std::shared_ptr<pf::Lock> photoLock() {
    auto model = gVellABAddressBook;
    return model ? model->lock() : nullptr;
}

}  // namespace

VellABExpressRecord::VellABExpressRecord() {
    setMatchResultType(4);
    setInitialMatchLocation(-1);
    setTieKey(recordID_);
    setSearchTrait(kSearchRecord, true);
}

std::shared_ptr<VellABExpressRecord> VellABExpressRecord::recordWithABRecord(const pf::ab::Person& person,
                                                                             pf::LargePageArena* arena) {
    using Allocator = pf::LargePageArena::Allocator<VellABExpressRecord>;
    auto record = arena ? std::allocate_shared<VellABExpressRecord>(Allocator(*arena))
                        : std::make_shared<VellABExpressRecord>();
    record->initWithABRecord(person, arena);
    return record;
}

void VellABExpressRecord::fillCommonFromPerson(const pf::ab::Person& person, pf::LargePageArena* arena) {
    setRecordIDValue(person.recordID());
    std::string organization = person.copyString(pf::ab::Property::Organization);
    if (!organization.empty()) setCompany(organization);
    const pf::ab::PropertyValue phones = person.copyValue(pf::ab::Property::Phone);
    if (const auto* multi = std::get_if<pf::ab::MultiValue>(&phones)) {
        setPhones(VellABRecordMultiValue::arrayWithABMultiValue<VellABRecordPhone>(*multi, arena));
    }
    const auto& messaging = VellABMessagingDirectory::GetInstance();
    for (const auto& phone : this->phones()) {
        if (messaging.isMessagingUser(phone->tinyPhone())) {
            phone->setStar(true);
            star_ = true;
        }
    }
}

void VellABExpressRecord::initDataWithABRecord(const pf::ab::Person& person, pf::LargePageArena* arena) {
    fillCommonFromPerson(person, arena);
    std::string name = nameWithFirstNameLastNameOrganizationPhonesEmails(
        person.copyString(pf::ab::Property::FirstName), person.copyString(pf::ab::Property::LastName), {}, phones(),
        {});
    setName(name);
    nowName_ = name;
    callCount_ = 0;
    callLastTime_ = 0;
}

void VellABExpressRecord::initWithABRecord(const pf::ab::Person& person, pf::LargePageArena* arena) {
    initDataWithABRecord(person, arena);
    makePinYinName();
}

std::string VellABExpressRecord::nameWithFirstNameLastNameOrganizationPhonesEmails(const std::string& firstName,
                                                                                   const std::string& lastName,
                                                                                   const std::string& organization,
                                                                                   const Phones& phones,
                                                                                   const Emails& emails) {
    const std::string first = trimBlanks(firstName);
    const std::string last = trimBlanks(lastName);
    if (!first.empty() && !last.empty()) return last + " " + first;
    if (!first.empty()) return first;
    if (!last.empty()) return last;
    if (!organization.empty()) return trimBlanks(organization);
    if (!phones.empty() && phones.front()) return phones.front()->phone();
    if (!emails.empty() && emails.front()) return emails.front()->email();
    return pf::Bundle::localizedString(" 未命名");
}

std::optional<pf::Data> VellABExpressRecord::imageDataWithABRecord(const pf::ab::Person& person) {
    std::optional<pf::Data> data = person.copyImageData();
    if (!data || data->size() <= kLargePhotoBytes) return data;
    auto image = pf::gfx::Image::imageWithData(*data);
    if (!image) return data;
    return image->jpegData(0.7);
}

std::optional<pf::Data> VellABExpressRecord::thumbImageDataWithABRecord(const pf::ab::Person& person) {
    auto lock = photoLock();
    std::unique_lock<pf::Lock> guard;
    if (lock) guard = std::unique_lock<pf::Lock>(*lock);
    if (pf::Device::compareVersions(pf::Device::systemVersion(), "4.1") < 0) return person.copyImageData();
    if (auto thumb = person.copyImageDataWithFormat(pf::ab::ImageFormat::Thumbnail)) return thumb;
    if (auto full = person.copyImageDataWithFormat(pf::ab::ImageFormat::OriginalSize)) return full;
    return person.copyImageData();
}

std::optional<pf::Data> VellABExpressRecord::imageData() const {
    auto person = abRecordRef();
    return person ? imageDataWithABRecord(*person) : std::nullopt;
}

std::shared_ptr<pf::gfx::Image> VellABExpressRecord::headImage() const {
    auto person = abRecordRef();
    if (!person) return nullptr;
    auto data = thumbImageDataWithABRecord(*person);
    return data ? pf::gfx::Image::imageWithData(*data) : nullptr;
}

std::shared_ptr<pf::gfx::Image> VellABExpressRecord::originalHeadImage() const {
    auto person = abRecordRef();
    if (!person) return nullptr;
    auto data = person->copyImageDataWithFormat(pf::ab::ImageFormat::Thumbnail);
    return data ? pf::gfx::Image::imageWithData(*data) : nullptr;
}

bool VellABExpressRecord::setImage(const std::shared_ptr<pf::gfx::Image>& image) const {
    if (!image) return false;
    pf::Data png = image->pngData();
    if (png.empty()) return false;
    auto person = abRecordRef();
    if (!person) return false;
    auto lock = photoLock();
    std::unique_lock<pf::Lock> guard;
    if (lock) guard = std::unique_lock<pf::Lock>(*lock);
    return person->setImageData(png);
}

std::shared_ptr<pf::ab::Person> VellABExpressRecord::abRecordRef() const {
    auto model = gVellABAddressBook;
    return model ? model->abRecordRefWithRecordID(recordID_) : nullptr;
}

std::string VellABExpressRecord::MainPhoneNumber() const {
    for (const auto& phone : phones()) {
        if (pf::Text::utf16Length(phone->phone()) >= 2) return phone->phone();
    }
    return {};
}

std::vector<std::string> VellABExpressRecord::allTelPhoneNumber() const {
    std::vector<std::string> out;
    out.reserve(phones().size());
    for (const auto& phone : phones()) {
        const std::string& full = phone->phone();
        out.push_back(pf::Text::utf16Length(full) > 11 ? StringStrup::GetTelPhoneNumberAreaString(full) : full);
    }
    return out;
}

std::vector<std::string> VellABExpressRecord::startPhoneNumber() const {
    std::vector<std::string> out;
    for (const auto& phone : phones()) {
        if (phone->star()) out.push_back(phone->tinyPhone());
    }
    return out;
}

bool VellABExpressRecord::recordHasPhones(const std::string& number) const {
    const std::string wanted = VellABRecordPhone::normalizePhoneNumberTo11Digits(number);
    return std::any_of(phones().begin(), phones().end(), [&](const auto& phone) {
        return VellABRecordPhone::normalizePhoneNumberTo11Digits(phone->phone()) == wanted;
    });
}

std::shared_ptr<VellABRecordPhone> VellABExpressRecord::phoneWithPrePhoneNumber(const std::string& number) const {
    const std::string key = StringStrup::GetTelPhoneNumberAreaString(number);
    for (const auto& phone : phones()) {
        if (phone->tinyPhone() == key) return phone;
    }
    return nullptr;
}

std::vector<std::shared_ptr<VellABRecordPhone>> VellABExpressRecord::phonesWithPrePhoneNumber(
    const std::string& text) const {
    std::vector<std::shared_ptr<VellABRecordPhone>> out;
    out.reserve(20);
    for (const auto& phone : phones()) {
        if (phone->phone().starts_with(text)) out.push_back(phone);
    }
    return out;
}

bool VellABExpressRecord::isEmailExist(const std::string& email) const {
    return std::any_of(emails_.begin(), emails_.end(), [&](const auto& e) { return e && e->email() == email; });
}

void VellABExpressRecord::removeFromGroup(int32_t groupID) { std::erase(groupsID_, groupID); }

bool VellABExpressRecord::isInGroup(int32_t groupID) const {
    return std::find(groupsID_.begin(), groupsID_.end(), groupID) != groupsID_.end();
}

void VellABExpressRecord::removeGroupIndex(int32_t groupID) {
    auto it = std::find(groupsID_.rbegin(), groupsID_.rend(), groupID);
    if (it != groupsID_.rend()) groupsID_.erase(std::next(it).base());
}

int VellABExpressRecord::compareByNameIndex(const VellABExpressRecord& other) const {
    const char16_t mine = groupChar(), theirs = other.groupChar();
    if (mine == theirs) return 0;
    if (mine == u'#') return 1;
    if (theirs == u'#') return -1;
    return mine < theirs ? -1 : 1;
}

int VellABExpressRecord::compare(const VellABExpressRecord& other) const {
    if (callLastTime_ == other.callLastTime_) return 0;
    return callLastTime_ < other.callLastTime_ ? -1 : 1;
}

int VellABExpressRecord::lastContactTimeCompare(const VellABExpressRecord& other) const {
    const auto mine = lastContactTime(), theirs = other.lastContactTime();
    if (!mine || !theirs) return mine ? -1 : (theirs ? 1 : 0);
    if (mine->seconds == theirs->seconds) return 0;
    return mine->seconds > theirs->seconds ? -1 : 1;
}

void VellABExpressRecord::updateLastContactTime() {
    if (auto model = gVellABAddressBook) model->setDirtyForLastContactTime();
}

std::string VellABExpressRecord::lastContactTimeString() const {
    return VellABSystem::dateTimeStringWithDate(lastContactTime());
}

bool VellABExpressRecord::isEqual(const pf::Object* other) const {
    if (other == this) return true;
    if (recordID_ == -1) return false;
    const auto* record = dynamic_cast<const VellABExpressRecord*>(other);
    return record && record->recordID_ == recordID_;
}

int32_t VellABExpressRecord::getRecordMatchLeft(NvT9SearchBaseClass& entry) {
    const int32_t type = entry.matchTypes()[0];
    const int32_t* locations = type == 2 ? entry.matchPinyinLocations() : entry.matchLocations();
    if (type != 2 && type != 0) return 0;
    const int32_t* lefts = entry.matchPinyinLefts();
    int32_t last = 0;
    for (int k = 0; k < kPinyinRecordSize && locations[k] != -1 && lefts[k] != -1; ++k) last = lefts[k];
    return last;
}

std::string VellABExpressRecord::description() const {
    std::string phonesText = "(";
    for (const auto& phone : phones()) phonesText += (phonesText.size() > 1 ? ", " : "") + phone->description();
    phonesText += ")";
    return "VellABExpressRecord recordID:" + std::to_string(recordID_) + " name:" + name() + " phones:" + phonesText +
           ", start: " + std::to_string(int(star_));
}

void VellABExpressRecord::setCallNameIndex(const std::string& number) {
    callNameIndex_ = StringStrup::GetTelPhoneNumberAreaString(number);
}

void VellABExpressRecord::encodeWithCoder(pf::KeyedArchiver& coder) const {
    coder.encode("phones", VellABRecordMultiValue::archivedList(phones()));
    coder.encode("emails", VellABRecordMultiValue::archivedList(emails_));
    coder.encode("_callCount", callCount_);
    coder.encode("_callLastTime", callLastTime_);
    coder.encode("_callNameIndex", callNameIndex_);
    coder.encode("address", address_);
    coder.encode("_nowName", nowName_);
    coder.encode("_name", name());
    coder.encode("_pinyinContent", pinyinContent_);
}

bool VellABExpressRecord::initWithCoder(const pf::KeyedUnarchiver& coder) {
    setPhones(VellABRecordMultiValue::unarchivedList<VellABRecordPhone>(coder.decode("phones")));
    emails_ = VellABRecordMultiValue::unarchivedList<VellABRecordEmail>(coder.decode("emails"));
    callCount_ = int32_t(coder.decodeInt("_callCount"));
    callLastTime_ = int32_t(coder.decodeInt("_callLastTime"));
    callNameIndex_ = coder.decodeString("_callNameIndex");
    address_ = coder.decodeString("address");
    nowName_ = coder.decodeString("_nowName");
    setName(coder.decodeString("_name"));
    pinyinContent_ = coder.decodeString("_pinyinContent");
    makePinYinName();
    return true;
}

void VellABExpressRecord::registerArchiveClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        VellABRecordMultiValue::registerArchiveClasses();
        pf::KeyedUnarchiver::registerClass<VellABExpressRecord>("VellABExpressRecord");
        pf::KeyedUnarchiver::registerClass<VellABFullRecord>("VellABFullRecord");
    });
}

uint32_t PhonesCrc32Sum(const VellABExpressRecord& record) {
    uint32_t sum = 0;
    for (const auto& phone : record.phones()) {
        const std::string& full = phone->phone();
        sum += uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(full.data()), uInt(full.size())));
    }
    return sum;
}
