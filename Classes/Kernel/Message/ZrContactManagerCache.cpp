// Keeping the card cache and its mirror in the contact table.
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrGroupDBObject.h"
#include "Classes/Kernel/Message/ZrGroupMember.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"

namespace {

// The contact table opened for one change; null without an account folder.
std::shared_ptr<ZrGroupDBObject> contactDB() { return ZrGroupDBObject::GenContactDB(); }

}  // namespace

ZrContactManager::Card ZrContactManager::createNewDtoInDbWithNatureWithNickName(
    const std::string& number, ZrGroupDBObject* db, int32_t nature, const std::optional<std::string>& nickname) {
    const std::string key = keyOf(number);
    if (key.empty() || isAdminMobile(number) || isAdminMobile(key)) return nullptr;
    // A card cached under the key stays; a miss never replaces it.
    if (Card existing = cached(key)) return existing;
    auto card = std::make_shared<BusinessCardDTO>();
    card->setMobile(key);
    if (nickname) card->setNickname(*nickname);
    if (!isContactTouchable(key)) queueStrangers({key});
    contacts_[key] = card;
    std::shared_ptr<ZrGroupDBObject> opened;
    if (!db && (opened = contactDB())) db = opened.get();
    if (db) db->InsertContactInfoNature(key, nature);
    return card;
}

void ZrContactManager::queueStrangers(const Numbers& numbers) {
    std::weak_ptr<ZrContactManager> weak = sharedAs<ZrContactManager>();
    pf::RunLoop::main().post([weak, numbers] {
        if (auto self = weak.lock()) self->notifyStrangser(numbers);
    });
}

void ZrContactManager::notifyStrangser(const Numbers& numbers) {
    pf::Array list(numbers.begin(), numbers.end());
    pf::NotificationCenter::defaultCenter().postNotification("kNewPlennStrangersForTool", pf::Value(std::move(list)));
}

void ZrContactManager::AddSingleContact(const std::string& number) {
    const std::string key = keyOf(number);
    if (key.empty() || cached(key)) return;
    auto card = std::make_shared<BusinessCardDTO>();
    card->setMobile(key);
    contacts_[key] = card;
    if (auto db = contactDB()) db->InsertContactInfoNature(key, 0);
}

void ZrContactManager::AddNewContact(const Numbers& numbers) {
    Numbers fresh;
    auto db = contactDB();
    for (const auto& number : numbers) {
        if (number.empty() || cached(number)) continue;
        if (createNewDtoInDbWithNatureWithNickName(number, db.get(), 0, std::nullopt)) fresh.push_back(number);
    }
    if (!fresh.empty()) reqGetUserInfo(fresh);
}

bool ZrContactManager::AddNewContactDto(const Card& card) {
    if (!card || keyOf(card->mobile()).empty()) return false;
    if (Card existing = cached(card->mobile())) {
        if (!existing->avatarImage) existing->avatarImage = card->avatarImage;
        return false;
    }
    card->setMobile(keyOf(card->mobile()));
    contacts_[card->mobile()] = card;
    if (auto db = contactDB()) {
        db->InsertContactInfoNature(card->mobile(), 0);
        db->UpdateContact(*card);
    }
    return true;
}

void ZrContactManager::addSelfWithMobile(const Card& card, const std::string& mobile) {
    if (!card || keyOf(mobile).empty()) return;
    contacts_[keyOf(mobile)] = card;
    if (auto db = contactDB()) {
        db->InsertContactInfoNature(card->mobile(), 0);
        db->UpdateContact(*card);
    }
}

void ZrContactManager::delSelf(const std::string& mobile) {
    if (mobile.empty()) return;
    contacts_.erase(keyOf(mobile));
    if (auto db = contactDB()) db->deleteContactInfo(mobile);
}

void ZrContactManager::addExchangeCardWithMobile(const Card& card, const std::string& mobile) {
    if (!card || keyOf(mobile).empty()) return;
    contacts_[keyOf(mobile)] = card;
    if (auto db = contactDB()) db->UpdateContact(*card);
}

void ZrContactManager::updateDtoNewNickName(const std::string& number, const std::string& nickname) {
    Card card = cached(number);
    if (!card) return;
    card->setNickname(nickname);
    if (auto db = contactDB()) db->UpdateContact(*card);
}

void ZrContactManager::SetInGroup(const std::string& number) {
    if (Card card = cached(number)) card->bInGroup = true;
}

void ZrContactManager::ModifyContact(const std::vector<std::shared_ptr<ZrGroupMember>>& members) {
    for (const auto& member : members) {
        if (!member) continue;
        Card card = cached(member->memberId);
        if (!card) {
            createNewDtoInDbWithNatureWithNickName(member->memberId, nullptr, member->nature, member->grpNickName);
            continue;
        }
        if (card->nature == member->nature) continue;
        card->setGroupNature(member->nature);
        if (auto db = contactDB()) db->UpdateContactNature(card->mobile(), card->nature);
    }
}

void ZrContactManager::SetContactbRecord(const std::string& number) {
    if (Card card = cached(number)) card->isRecord = true;
}

void ZrContactManager::saveHeadAddressAndNature(const BusinessCardDTO& card) {
    if (auto db = contactDB()) {
        db->UpdateContactHeadUrl(card.mobile(), card.faceaddr.value_or(""));
        db->UpdateContactNature(card.mobile(), card.nature);
    }
    Card mine = cached(card.mobile());
    if (mine && mine.get() != &card && card.faceaddr) mine->faceaddr = card.faceaddr;
}

void ZrContactManager::SaveHeadAdress(const BusinessCardDTO& card) {
    if (auto db = contactDB()) db->UpdateContactHeadUrl(card.mobile(), card.faceaddr.value_or(""));
    Card mine = cached(card.mobile());
    if (mine && mine.get() != &card) mine->faceaddr = card.faceaddr;
}

void ZrContactManager::DeleteRelateRecords(const std::vector<std::shared_ptr<VellABExpressRecord>>& records) {
    Numbers numbers;
    for (const auto& record : records) {
        if (!record) continue;
        const auto id = uint32_t(record->recordID());
        for (auto& [key, card] : contacts_)
            if (card->recordId == id) {
                card->recordId = 0;
                card->recordHead.reset();
            }
        heads_.erase(record->recordID());
        for (const auto& number : record->allTelPhoneNumber()) numbers.push_back(number);
    }
    Numbers strangers;
    for (const auto& number : numbers)
        if (!isContactTouchable(number)) strangers.push_back(number);
    if (!strangers.empty()) queueStrangers(strangers);
}
