// The recent contacts of the contact picker, kept by the circle manager in recent.data.
#include <algorithm>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/NvExpressRecord.h"
#include "Classes/Kernel/Contacts/NvRecentContactModel.h"
#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"

bool NvCircleManager::addRecentContactsShouldInsertRecentShouldNotification(const Records& entries, bool insertRecent,
                                                                            bool notify) {
    for (const Record& entry : entries) {
        if (!entry) continue;
        const auto* stranger = dynamic_cast<const NvExpressRecord*>(entry.get());
        auto model = stranger && insertRecent
                         ? std::make_shared<NvRecentContactModel>(stranger->mobileAccount(), 0, 1)
                         : std::make_shared<NvRecentContactModel>(std::nullopt, entry->recordID(), 1);
        model->setBRecent(insertRecent);
        model->setSelMobileFlag(entry->selmflag());
        const auto old = std::find_if(recent_.begin(), recent_.end(), [&](const auto& m) { return m->isEqual(*model); });
        if (old != recent_.end()) {
            model->setContactCount((*old)->contactCount() + 1);
            model->setBRecent(true);
            recent_.erase(old);
        }
        recent_.insert(recent_.begin(), std::move(model));
        entry->setSelmflag(0);
    }
    if (recent_.size() > size_t(kMaxRecentContacts)) recent_.resize(size_t(kMaxRecentContacts));
    notifyRecentContactMobileHasChanged();
    if (notify) pf::NotificationCenter::defaultCenter().postNotification("Notification_UpdateContactList");
    return true;
}

NvCircleManager::Records NvCircleManager::recentContacts() {
    Records entries;
    for (const auto& model : recent_) {
        if (!model->bRecent()) continue;
        if (model->recordId() != 0) {
            if (Record contact = gVellABAddressBook ? gVellABAddressBook->expressRecordWithRecordID(model->recordId())
                                                    : nullptr) {
                entries.push_back(std::move(contact));
            }
        } else if (model->contactMobile()) {
            entries.push_back(strangerForMobile(*model->contactMobile()));
        }
    }
    return entries;
}

void NvCircleManager::getSelMobileFlag(const Records& entries) const {
    for (const Record& entry : entries) {
        for (const auto& model : recent_) {
            if (model->recordId() != 0 && model->recordId() == entry->recordID()) entry->setSelmflag(model->selMobileFlag());
        }
    }
}

bool NvCircleManager::notifyRecentContactMobileHasChanged() const {
    const auto path = NvFileManager::fileForRecentData();
    return path && saveRecentContactModelsToFile(*path);
}

bool NvCircleManager::reloadRecentContactModelsFromFile(const std::string& path) {
    NvRecentContactModel::registerArchiveClass();
    const pf::Value root = pf::KeyedUnarchiver::unarchiveFile(path);
    if (!root.isArray()) return false;
    std::vector<std::shared_ptr<NvRecentContactModel>> models;
    for (const pf::Value& item : root.asArray()) {
        if (auto model = item.object<NvRecentContactModel>()) models.push_back(std::move(model));
    }
    if (models.size() > size_t(kMaxRecentContacts)) models.resize(size_t(kMaxRecentContacts));
    recent_ = std::move(models);
    return true;
}

bool NvCircleManager::saveRecentContactModelsToFile(const std::string& path) const {
    if (path.empty()) return false;
    pf::Array list;
    for (const auto& model : recent_) list.push_back(pf::Value(model));
    return pf::KeyedArchiver::archiveRootObjectToFile(pf::Value(std::move(list)), path);
}

NvCircleManager::Records NvCircleManager::filterRecentContactsWithArrayWithWordWithMode(const Records& entries,
                                                                                      const std::string& word,
                                                                                      int mode) const {
    if (word.empty()) return {};
    const std::u16string query = pf::Text::toUtf16(pf::Text::lowercase(PinyinFoldedQuery(word)));
    Records results;
    for (const Record& entry : entries) {
        const std::u16string name = PinyinFoldedText(pf::Text::toUtf16(entry->name()));
        PinyinRange nameRange{0, 0}, phoneRange{0, 0};
        if (mode == 1) {
            int start = 0, length = 0;
            if (PinyinFindMatch(name.data(), int(name.size()), query.data(), int(query.size()), &start, &length)) {
                nameRange = {uint32_t(start), uint32_t(length)};
            }
        } else if (mode == 2) {
            int start = 0, length = 0;
            const bool matched = T9FindMatchDetailed(name.data(), int(name.size()), query.data(), int(query.size()),
                                                     &start, &length, entry->matchRecord()) == 1;
            entry->setMatchResultType(matched ? 1 : 4);
            entry->setMatchResultPinYin({uint32_t(start), uint32_t(matched ? length : 0)});
            if (matched) results.push_back(entry);
            continue;
        } else if (mode == 3) {
            int start = 0, length = 0;
            if (T9FindMatch(name.data(), int(name.size()), query.data(), int(query.size()), &start, &length)) {
                nameRange = {uint32_t(start), uint32_t(length)};
            } else if (!entry->isStranger()) {
                phoneRange = entry->matchResultWithPrePhoneNumber(word);
            }
        } else if (mode == 4) {
            phoneRange = entry->matchResultWithPrePhoneNumber(word);
        }
        entry->setMatchResultPinYin(nameRange);
        entry->setMatchResultPhone(phoneRange);
        if (nameRange.length > 0) {
            entry->setMatchResultType(phoneRange.length > 0 ? 3 : 1);
            results.push_back(entry);
        } else if (phoneRange.length > 0) {
            entry->setMatchResultType(2);
            results.push_back(entry);
        }
    }
    return results;
}
