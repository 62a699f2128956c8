/*
 * Answers which card, name and head image belong to a phone number, drawing on cards in memory and
 * on the address book. The first GetInstance fills the card map from the contact table, and later
 * look-ups go through cached, which reduces the number to its key. Names prefer the address-book
 * record, while head images prefer what the card already holds. GetContact is the look-up here
 * that creates a missing card and asks the server for it. The GetLastTime methods first pick one
 * card among a contact's numbers and then reuse the single-number look-ups or the card's own
 * images.
 */
#include "Classes/Kernel/Message/ZrContactManager.h"

#include <mutex>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Common/Extension/UIImageIconAdditions.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrGroupDBObject.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Image.h"

namespace {

constexpr double kIconWidth = 44;
constexpr double kIconRadius = 5;
constexpr const char* kAdminHead = "Contacts/bg_header_cservice.png";

// Without an address book the result is null, so callers treat the number as belonging to no
// contact.
std::shared_ptr<VellABExpressRecord> recordOf(const std::string& number) {
    return gVellABAddressBook ? gVellABAddressBook->expressRecordWithPhoneNumber(number) : nullptr;
}

// Casts the pointer without copying the image: whoever changes the result changes what the card
// holds too.
ZrContactManager::ImageRef mutableImage(const std::shared_ptr<const pf::gfx::Image>& image) {
    return std::const_pointer_cast<pf::gfx::Image>(image);
}

}  // namespace

ZrContactManager& ZrContactManager::GetInstance() {
    // Recursive: what the first load reaches may ask for the instance again and gets it as it is.
    static std::recursive_mutex creation;
    std::lock_guard lock(creation);
    // Loading is a step of its own after creation, so a nested call during the load ends here
    // instead of loading again.
    if (auto existing = pf::Singletons::existing<ZrContactManager>()) return *existing;
    auto made = pf::Singletons::shared<ZrContactManager>();
    made->LoadFromDB();
    return *made;
}

ZrContactManager::~ZrContactManager() {
    if (observer_) pf::NotificationCenter::defaultCenter().removeObserver(observer_.get());
}

std::string ZrContactManager::keyOf(const std::string& number) {
    return StringStrup::GetTelPhoneNumberAreaString(number);
}

// loaded_ is set before the work starts, so a call made from within the load returns at once.
void ZrContactManager::LoadFromDB() {
    if (loaded_) return;
    loaded_ = true;
    entity_ = std::make_shared<ZrMessageEntity>();
    if (auto db = ZrGroupDBObject::GenContactDB()) {
        // emplace keeps the first card when two rows reduce to one key. Rows "+8613912345678" and
        // "13912345678" both become "13912345678"; the map yields the "+" form first, so that card
        // stays.
        std::map<std::string, Card> stored;
        db->GenAllContactInfo(stored);
        // Rows of earlier versions may be under another form of the number.
        for (auto& [mobile, card] : stored) contacts_.emplace(keyOf(mobile), std::move(card));
    }
    observer_ = std::make_shared<pf::Object>();
    // The observer holds a weak pointer, so the subscription does not keep the manager alive and a
    // late notification finds nothing to call.
    std::weak_ptr<ZrContactManager> weak = sharedAs<ZrContactManager>();
    pf::NotificationCenter::defaultCenter().addObserver(observer_, "User_Info_Changed", nullptr,
                                                        [weak](const pf::Notification& n) {
                                                            if (auto self = weak.lock()) self->didSCUserInfoChgNotify(n);
                                                        });
    loadFriendSection();
    auto& defaults = pf::UserDefaults::standard();
    adminMobile_ = defaults.string("adminMobile");
    const std::string current = pf::Settings::string("AdminMobile");
    // A stored number wins over the setting unless it is empty or the retired one; then the
    // current setting replaces it and is saved for later runs.
    if (adminMobile_.empty() || adminMobile_ == pf::Settings::string("RetiredAdminMobile")) {
        adminMobile_ = current;
        defaults.set("adminMobile", current);
    }
}

std::string ZrContactManager::ownMobile() const { return ZrDataCenter::GetInstance().mobile().value_or(""); }

ZrContactManager::Card ZrContactManager::cached(const std::string& number) const {
    if (number.empty()) return nullptr;
    auto found = contacts_.find(keyOf(number));
    return found == contacts_.end() ? nullptr : found->second;
}

ZrContactManager::Card ZrContactManager::getExistContact(const std::string& number) const { return cached(number); }

// The card is returned without waiting for its user info, so fields may still be empty. While
// datatime is 0, each call asks the server again.
ZrContactManager::Card ZrContactManager::GetContact(const std::string& number) {
    if (number.empty()) return nullptr;
    Card card = cached(number);
    if (!card) card = createNewDtoInDbWithNatureWithNickName(number, nullptr, 0, std::nullopt);
    if (card && card->datatime == 0) ReqSingleContactInfoFrom(number);
    return card;
}

// Fills the cached card itself, not a copy, so other holders see the loaded fields. If the table
// cannot be opened, the card is returned without them.
ZrContactManager::Card ZrContactManager::GetContactFullInfo(const std::string& number) {
    Card card = cached(number);
    if (!card) return nullptr;
    card->OnGetHead();
    if (auto db = ZrGroupDBObject::GenContactDB()) db->GetContactFullInfoDto(*card);
    return card;
}

// No value means there is no card; an empty string means a card without a nickname.
std::optional<std::string> ZrContactManager::GetContactNetName(const std::string& number) const {
    Card card = cached(number);
    if (!card) return std::nullopt;
    return card->nickname();
}

// The address-book name comes first, then the card's nickname, then the customer-service name. An
// empty name falls through to the next source.
std::string ZrContactManager::GetContactNickName(const std::string& number) {
    if (auto record = recordOf(number); record && !record->name().empty()) return record->name();
    if (Card card = cached(number); card && !card->nickname().empty()) return card->nickname();
    if (isAdminMobile(number)) return kAdminName;
    return StringStrup::XXXString(number);
}

std::string ZrContactManager::GetContactPhoneNum(const std::string& number) const {
    return recordOf(number) ? number : StringStrup::XXXString(number);
}

bool ZrContactManager::IsContact(const std::string& number) const {
    return recordOf(number) != nullptr || isAdminMobile(number);
}

// Compares the strings as they stand, without keyOf. The check for an empty number keeps it from
// matching when no customer-service number is set.
bool ZrContactManager::isAdminMobile(const std::string& number) const {
    return !number.empty() && number == adminMobile_;
}

// False just for a stranger as the header defines it. A short number such as "10086" is accepted
// by its length, before any look-up by messaging id.
bool ZrContactManager::isContactTouchable(const std::string& number) const {
    if (number.size() < 8 || recordOf(number)) return true;
    if (!BusinessCardDtoSig::GetInstance().uuidExist(keyOf(number))) return true;
    return keyOf(number) == keyOf(ownMobile());
}

int32_t ZrContactManager::getFacetimeForMobile(const std::string& number) const {
    Card card = cached(number);
    return card ? card->facetime : 0;
}

// Order for a number with a card: the card's avatar, the icon made earlier from the record, then
// the record's photo. The customer-service picture is reached only without a card.
ZrContactManager::ImageRef ZrContactManager::GetContactHeadImage(const std::string& number) {
    if (Card card = cached(number)) {
        card->OnGetHead();
        if (card->avatarImage) return mutableImage(card->avatarImage);
        if (card->recordHead) return mutableImage(card->recordHead);
        auto record = recordOf(number);
        auto photo = record ? record->headImage() : nullptr;
        if (!photo) return nullptr;
        // The rounded icon stays on the card, so the next call returns it without scaling the
        // photo again. The record id notes where it came from.
        card->recordHead = UIImageIconAdditions::iconImageWithWidthCornerRadius(*photo, kIconWidth, kIconRadius);
        card->recordId = uint32_t(record->recordID());
        return mutableImage(card->recordHead);
    }
    if (isAdminMobile(number)) return ObrImagePool::defaultPool().IconImageForNameCache(kAdminHead, true);
    return nullptr;
}

ZrContactManager::ImageRef ZrContactManager::GetBigHeadImage(const std::string& number) {
    Card card = cached(number);
    return card ? mutableImage(card->GetBigHead()) : nullptr;
}

// A missing photo is not remembered, so one added later is found. A replaced photo shows after
// delRecordImage has dropped the old icon.
ZrContactManager::ImageRef ZrContactManager::GetRecordImage(const VellABExpressRecord& record) {
    if (auto found = heads_.find(record.recordID()); found != heads_.end()) return found->second;
    auto photo = record.headImage();
    if (!photo) return nullptr;
    auto icon = UIImageIconAdditions::iconImageWithWidthCornerRadius(*photo, kIconWidth, kIconRadius);
    heads_[record.recordID()] = icon;
    return icon;
}

ZrContactManager::Card ZrContactManager::getLastHeadTimeDto(const Numbers& numbers) const {
    Card picked;
    for (const auto& number : numbers) {
        Card card = cached(number);
        // The strict comparison keeps the earlier card on a tie: stamps 5, 9, 9 pick the second.
        // Numbers without a card are skipped, and null is returned if none has one.
        if (card && (!picked || card->facetime > picked->facetime)) picked = card;
    }
    return picked;
}

ZrContactManager::Card ZrContactManager::GetLastTimeFullInfo(const Numbers& numbers) {
    Card picked = getLastHeadTimeDto(numbers);
    return picked ? GetContactFullInfo(picked->mobile()) : nullptr;
}

// The image comes from the picked card's number alone; an older card's image does not stand in
// when that one has none.
ZrContactManager::ImageRef ZrContactManager::GetLastTimeHeadImage(const Numbers& numbers) {
    Card picked = getLastHeadTimeDto(numbers);
    return picked ? GetContactHeadImage(picked->mobile()) : nullptr;
}

ZrContactManager::ImageRef ZrContactManager::GetLastTimeBigHeadImage(const Numbers& numbers) {
    Card picked = getLastHeadTimeDto(numbers);
    return picked ? mutableImage(picked->GetBigHead()) : nullptr;
}

ZrContactManager::ImageRef ZrContactManager::GetLastTimeOriginalHeadImage(const Numbers& numbers) {
    Card picked = getLastHeadTimeDto(numbers);
    if (!picked) return nullptr;
    // Both numbers are reduced to their key, so the own card is recognised whichever form it was
    // stored in. Its picture comes from a separate source.
    if (keyOf(picked->mobile()) == keyOf(ownMobile())) return mutableImage(picked->getSelfBigHead());
    return mutableImage(picked->GetOriginalHeadImage());
}

bool ZrContactManager::hasNetHeadImg(const Numbers& numbers) {
    Card picked = getLastHeadTimeDto(numbers);
    // The address may be absent or present but empty; both count as no image on the server.
    return picked && picked->facedownurl && !picked->facedownurl->empty();
}
