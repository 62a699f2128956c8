#include "Classes/Kernel/Contacts/NvCircleManager.h"

#include <algorithm>
#include <set>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Contacts/NvCircle.h"
#include "Classes/Kernel/Contacts/NvExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Platform/AddressBook/Group.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/Monitor.h"
#include "Classes/Kernel/ImProtocol/NvServerEvent.h"
#include "Platform/Core/NotificationCenter.h"

namespace {

// The one lock of every manager's circle list.
const char kMutexCircle[] = "mutextCircle";
constexpr const char* kUnnamedCircle = "木有名字哦，亲";

std::vector<std::shared_ptr<NvCircle>> archivedCircles(const std::string& path) {
    NvCircle::registerArchiveClass();
    std::vector<std::shared_ptr<NvCircle>> circles;
    const pf::Value root = pf::KeyedUnarchiver::unarchiveFile(path);
    if (!root.isArray()) return circles;
    for (const pf::Value& item : root.asArray()) {
        if (auto circle = item.object<NvCircle>()) circles.push_back(std::move(circle));
    }
    return circles;
}

}  // namespace

NvCircleManager::NvCircleManager() = default;
NvCircleManager::~NvCircleManager() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<NvCircleManager> NvCircleManager::create() {
    auto manager = std::make_shared<NvCircleManager>();
    pf::NotificationCenter::defaultCenter().addObserver(manager, &NvCircleManager::receieveGroupManagerEventNotification,
                                                        "GROUPMANAGER_EVENT");
    return manager;
}

void NvCircleManager::receieveGroupManagerEventNotification(const pf::Notification& n) {
    auto event = n.object.object<NvServerEvent>();
    if (!event || !event->param.isString()) return;
    if (event->event != "ReqGroupMemberArchChange" && !(event->event == "ReqGroupQuit" && event->code == 0)) return;
    const std::string& group = event->param.asString();
    for (int32_t i = 0, count = circleCount(); i < count; ++i) {
        auto circle = circleAtIndex(i);
        if (circle && circle->NvGroupID() == group) {
            modifyCircleWithNvGroupIDAtIndexShouldNotification(std::nullopt, i, false);
            return;
        }
    }
}

void NvCircleManager::notifyIf(bool notify) const {
    if (notify) pf::NotificationCenter::defaultCenter().postNotification("Notification_UpdateContactList");
}

std::shared_ptr<NvExpressRecord> NvCircleManager::strangerForMobile(const std::string& mobile) {
    auto& stranger = dictOfPhone2NvExpressRecord_[mobile];
    if (!stranger) stranger = NvExpressRecord::initWithNvMobileAccount(mobile);
    return stranger;
}

NvCircleManager::Record NvCircleManager::entryForMobile(const std::string& mobile) {
    if (gVellABAddressBook) {
        if (Record contact = gVellABAddressBook->expressRecordWithPhoneNumber(mobile)) return contact;
    }
    return strangerForMobile(mobile);
}

NvCircleManager::Records NvCircleManager::entriesForMobiles(const std::vector<std::string>& mobiles) {
    Records entries;
    for (const std::string& mobile : mobiles) entries.push_back(entryForMobile(mobile));
    return entries;
}

// Rebuilding and files.

bool NvCircleManager::reloadCirclesWithLocalGroups(const VellABSortedExpressRecords& set) {
    const auto& book = set.osAddressBook();
    std::vector<Circle> rebuilt;
    for (const auto& [groupID, members] : set.getGroupDic()) {
        if (groupID < 0 || !book) continue;
        const auto group = book->groupWithRecordID(groupID);
        if (!group) continue;
        rebuilt.push_back(std::make_shared<NvCircle>(groupID, group->compositeName(), std::nullopt, members));
    }
    {
        pf::Monitor::Guard guard(kMutexCircle);
        circles_ = std::move(rebuilt);
    }
    dictOfPhone2NvExpressRecord_.clear();
    const auto circlePath = NvFileManager::fileForCircleData();
    if (circlePath) {
        reloadCircleInformationFromFile(*circlePath, set);
        sortCircleOrderWithFile(*circlePath);
    }
    if (const auto recentPath = NvFileManager::fileForRecentData()) reloadRecentContactModelsFromFile(*recentPath);
    return circlePath && saveCircleInformationToFile(*circlePath);
}

bool NvCircleManager::reloadCircleInformationFromFile(const std::string& path, const VellABSortedExpressRecords& set) {
    const auto archived = archivedCircles(path);
    if (archived.empty()) return false;
    for (const auto& stored : archived) {
        const Circle live = circleWithCircleID(stored->circleID());
        if (!live) continue;
        live->setNvGroupID(stored->NvGroupID());
        Records strangers;
        for (const std::string& mobile : stored->strangerMobiles()) {
            if (Record contact = set.expressRecordWithPhoneNumber(mobile)) {
                // Saved as a contact since: it stays a member as that contact.
                live->adoptStrangerMobile(mobile, contact);
            } else {
                strangers.push_back(strangerForMobile(mobile));
            }
        }
        live->addMembersShouldNotification(strangers, false);
    }
    return true;
}

bool NvCircleManager::sortCircleOrderWithFile(const std::string& path) {
    std::vector<Circle> ordered;
    std::set<int32_t> placed;
    for (const auto& stored : archivedCircles(path)) {
        const Circle live = circleWithCircleID(stored->circleID());
        if (live && placed.insert(live->circleID()).second) ordered.push_back(live);
    }
    for (const Circle& live : circles_) {
        if (placed.insert(live->circleID()).second) ordered.push_back(live);
    }
    pf::Monitor::Guard guard(kMutexCircle);
    circles_ = std::move(ordered);
    return true;
}

bool NvCircleManager::saveCircleInformationToFile(const std::string& path) const {
    NvCircle::registerArchiveClass();
    pf::Array list;
    for (const Circle& circle : circles_) list.push_back(pf::Value(circle));
    return pf::KeyedArchiver::archiveRootObjectToFile(pf::Value(std::move(list)), path);
}

bool NvCircleManager::notifyCircleHasChanged() const {
    const auto path = NvFileManager::fileForCircleData();
    return path && saveCircleInformationToFile(*path);
}

// Circle edits.

NvCircleManager::Circle NvCircleManager::addCircleWithNameWithNvGroupIDWithMembersShouldNotification(
    const std::string& name, const std::optional<std::string>& nvGroupID, const Records& members, bool notify) {
    Circle circle = hasCircleWithName(name);
    if (!circle) {
        const int32_t circleID = createLocalCircleWithName(name);
        if (circleID == -1) return nullptr;
        circle = std::make_shared<NvCircle>(circleID, name, nvGroupID, Records{});
        pf::Monitor::Guard guard(kMutexCircle);
        circles_.push_back(circle);
    }
    const int32_t index = circleIndexWithCircleID(circle->circleID());
    addMembersWithCircleAtIndexShouldNotification(members, index, false);
    modifyCircleWithNvGroupIDAtIndexShouldNotification(nvGroupID, index, false);
    notifyIf(notify);
    return circle;
}

NvCircleManager::Circle NvCircleManager::addCircleWithNameWithNvGroupIDWithMemberMobilesShouldNotification(
    const std::string& name, const std::optional<std::string>& nvGroupID, const std::vector<std::string>& mobiles,
    bool notify) {
    return addCircleWithNameWithNvGroupIDWithMembersShouldNotification(name, nvGroupID, entriesForMobiles(mobiles),
                                                                       notify);
}

bool NvCircleManager::removeCircleAtIndexShouldNotification(int32_t index, bool notify) {
    const Circle circle = circleAtIndex(index);
    if (!circle) return false;
    {
        pf::Monitor::Guard guard(kMutexCircle);
        // The platform group must go first: a circle whose group stays would come back at the next
        // rebuild, so it is kept and the failure reported.
        const auto book = gVellABAddressBook ? gVellABAddressBook->osAddressBook() : nullptr;
        if (book && book->groupWithRecordID(circle->circleID()) && !removeLocalCircleWithCircleID(circle->circleID())) {
            return false;
        }
        for (const Record& member : circle->members()) {
            if (!member->isStranger()) member->removeFromGroup(circle->circleID());
        }
        if (gVellABAddressBook) gVellABAddressBook->setDirtyExcGroupIndex();
        circles_.erase(circles_.begin() + index);
    }
    notifyCircleHasChanged();
    notifyIf(notify);
    return true;
}

bool NvCircleManager::modifyCircleWithNewNameAtIndexShouldNotification(const std::string& name, int32_t index,
                                                                       bool notify) {
    const Circle circle = circleAtIndex(index);
    if (!circle || !modifyLocalCircleNameWithCircleIDWithNewName(circle->circleID(), name)) return false;
    circle->setCircleName(name);
    notifyCircleHasChanged();
    notifyIf(notify);
    return true;
}

bool NvCircleManager::modifyCircleWithNvGroupIDAtIndexShouldNotification(const std::optional<std::string>& nvGroupID,
                                                                         int32_t index, bool notify) {
    const Circle circle = circleAtIndex(index);
    if (!circle) return false;
    circle->setNvGroupID(nvGroupID);
    notifyCircleHasChanged();
    notifyIf(notify);
    return true;
}

bool NvCircleManager::exchangeCircleOrderFromIndexToIndexShouldNotification(int32_t from, int32_t to, bool notify) {
    if (!circleAtIndex(from) || !circleAtIndex(to)) return false;
    {
        pf::Monitor::Guard guard(kMutexCircle);
        std::swap(circles_[size_t(from)], circles_[size_t(to)]);
    }
    notifyCircleHasChanged();
    notifyIf(notify);
    return true;
}

bool NvCircleManager::moveCircleOrderFromIndexToIndexShouldNotification(int32_t from, int32_t to, bool notify) {
    const Circle circle = circleAtIndex(from);
    if (!circle || !circleAtIndex(to)) return false;
    {
        pf::Monitor::Guard guard(kMutexCircle);
        circles_.erase(circles_.begin() + from);
        circles_.insert(circles_.begin() + to, circle);
    }
    notifyCircleHasChanged();
    notifyIf(notify);
    return true;
}

bool NvCircleManager::addMembersWithCircleAtIndexShouldNotification(const Records& entries, int32_t index,
                                                                    bool notify) {
    const Circle circle = circleAtIndex(index);
    if (!circle) return false;
    Records fresh;
    for (const Record& entry : entries) {
        if (entry && !circle->isMember(entry)) fresh.push_back(entry);
    }
    if (fresh.empty()) return false;
    // Strangers have no platform person; a list of strangers only needs no platform step.
    const bool anyContact = std::any_of(fresh.begin(), fresh.end(), [](const Record& e) { return !e->isStranger(); });
    if (anyContact && !addLocalMembersToLocalCircleWithID(fresh, circle->circleID())) return false;
    if (!circle->addMembersShouldNotification(fresh, notify)) return false;
    circle->setNvGroupID(std::nullopt);
    notifyCircleHasChanged();
    return true;
}

bool NvCircleManager::addMembersWithMobilesWithCircleAtIndexShouldNotification(const std::vector<std::string>& mobiles,
                                                                               int32_t index, bool notify) {
    return addMembersWithCircleAtIndexShouldNotification(entriesForMobiles(mobiles), index, notify);
}

bool NvCircleManager::addMembersInCirclesShouldNotification(const Records& entries, const std::vector<int32_t>& indexes,
                                                            bool notify) {
    if (entries.empty() || indexes.empty()) return false;
    bool changed = false;
    for (int32_t index : indexes) {
        const Circle circle = circleAtIndex(index);
        if (!circle) continue;
        Records fresh;
        for (const Record& entry : entries) {
            if (entry && !circle->isMember(entry)) fresh.push_back(entry);
        }
        if (fresh.empty()) continue;
        circle->addMembersShouldNotification(fresh, false);
        addLocalMembersToLocalCircleWithIDCallSave(fresh, circle->circleID(), false);
        circle->setNvGroupID(std::nullopt);
        changed = true;
    }
    if (changed) {
        notifyCircleHasChanged();
        saveStore();
        notifyIf(notify);
    }
    return true;
}

bool NvCircleManager::removeMembersWithCircleAtIndexShouldNotification(const Records& entries, int32_t index,
                                                                       bool notify) {
    const Circle circle = circleAtIndex(index);
    if (!circle) return false;
    const bool anyContact =
        std::any_of(entries.begin(), entries.end(), [](const Record& e) { return e && !e->isStranger(); });
    if (anyContact && !removeLocalMembersFromLocalCircleWithID(entries, circle->circleID())) return false;
    if (!circle->removeMembersShouldNotification(entries, notify)) return false;
    circle->setNvGroupID(std::nullopt);
    notifyCircleHasChanged();
    return true;
}

bool NvCircleManager::removeMobilesWithCircleAtIndex(const std::vector<std::string>& mobiles, int32_t index) {
    const Circle circle = circleAtIndex(index);
    if (!circle) return false;
    Records contacts;
    std::vector<std::string> strangers;
    for (const std::string& mobile : mobiles) {
        Record contact = gVellABAddressBook ? gVellABAddressBook->expressRecordWithPhoneNumber(mobile) : nullptr;
        if (contact) {
            contacts.push_back(std::move(contact));
        } else {
            strangers.push_back(mobile);
        }
    }
    circle->removeStrangers(strangers);
    if (!contacts.empty()) {
        if (!circle->removeMembersShouldNotification(contacts, false) ||
            !removeLocalMembersFromLocalCircleWithID(contacts, circle->circleID())) {
            return false;
        }
    }
    circle->setNvGroupID(std::nullopt);
    notifyCircleHasChanged();
    return true;
}

bool NvCircleManager::removeMembersFromAllCircleWithoutModifyToLocalGroupShouldNotification(const Records& entries,
                                                                                            bool notify) {
    for (const Circle& circle : circles_) {
        if (circle->removeMembersShouldNotification(entries, false)) circle->setNvGroupID(std::nullopt);
    }
    notifyCircleHasChanged();
    notifyIf(notify);
    return true;
}

bool NvCircleManager::updateCircleMember(const Record& entry) {
    for (const Circle& circle : circles_) circle->modifyMember(entry);
    return true;
}

// Queries.

NvCircleManager::Circle NvCircleManager::circleAtIndex(int32_t index) const {
    return index >= 0 && index < circleCount() ? circles_[size_t(index)] : nullptr;
}

NvCircleManager::Circle NvCircleManager::circleWithCircleID(int32_t circleID) const {
    for (const Circle& circle : circles_) {
        if (circle->circleID() == circleID) return circle;
    }
    return nullptr;
}

int32_t NvCircleManager::circleIndexWithCircleID(int32_t circleID) const {
    for (size_t i = 0; i < circles_.size(); ++i) {
        if (circles_[i]->circleID() == circleID) return int32_t(i);
    }
    return -1;
}

NvCircleManager::Circle NvCircleManager::hasCircleWithName(const std::string& name) const {
    for (const Circle& circle : circles_) {
        if (circle->circleName() == name) return circle;
    }
    return nullptr;
}

bool NvCircleManager::hasNvGroupIDForCircleAtIndex(int32_t index) const {
    const Circle circle = circleAtIndex(index);
    return circle && circle->NvGroupID().has_value();
}

std::vector<std::string> NvCircleManager::circleNames() const {
    std::vector<std::string> names;
    for (const Circle& circle : circles_) {
        names.push_back(circle->circleName().empty() ? pf::Bundle::localizedString(kUnnamedCircle) : circle->circleName());
    }
    return names;
}

std::vector<int32_t> NvCircleManager::circleIDs() const {
    std::vector<int32_t> ids;
    for (const Circle& circle : circles_) ids.push_back(circle->circleID());
    return ids;
}

std::vector<NvCircleManager::Circle> NvCircleManager::circlesOfRecordsBelong(const std::vector<std::string>& mobiles) const {
    std::vector<Circle> found;
    for (const Circle& circle : circles_) {
        if (std::all_of(mobiles.begin(), mobiles.end(), [&](const std::string& m) { return circle->isMemberByMobile(m); })) {
            found.push_back(circle);
        }
    }
    return found;
}

bool NvCircleManager::isMemberBelongToCircleAtIndex(const Record& entry, int32_t index) const {
    const Circle circle = circleAtIndex(index);
    return circle && circle->isMember(entry);
}

std::optional<std::vector<std::string>> NvCircleManager::NvMembersMobilesWithCircleID(int32_t circleID) const {
    const Circle circle = circleWithCircleID(circleID);
    if (!circle) return std::nullopt;
    return circle->NvMembersMobiles();
}

std::vector<std::string> NvCircleManager::allNvStrangerMobiles() const {
    std::vector<std::string> mobiles;
    std::set<std::string> seen;
    for (const Circle& circle : circles_) {
        for (const std::string& mobile : circle->strangerMobiles()) {
            if (seen.insert(mobile).second) mobiles.push_back(mobile);
        }
    }
    return mobiles;
}

NvCircleManager::Records NvCircleManager::allNvExpressRecords() const {
    Records strangers;
    for (const std::string& mobile : allNvStrangerMobiles()) {
        const auto it = dictOfPhone2NvExpressRecord_.find(mobile);
        if (it != dictOfPhone2NvExpressRecord_.end()) strangers.push_back(it->second);
    }
    return strangers;
}
