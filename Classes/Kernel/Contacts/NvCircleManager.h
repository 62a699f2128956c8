// The circles of one loaded record set, rebuilt from the platform groups whenever the set builds
// its per-group views; what the platform cannot hold (order, chat links, strangers) lives in
// circle.data and is applied again after each rebuild. The same manager keeps the recent
// contacts of the contact picker (recent.data).
//
// Edits run on the main thread; the first rebuild runs where the record set is built. Changes
// of the circle list run under one lock shared by every manager. Messaging group events
// ("GROUPMANAGER_EVENT") unlink circles from their group chats.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Object.h"

class NvCircle;
class NvExpressRecord;
class NvRecentContactModel;
class VellABExpressRecord;
class VellABSortedExpressRecords;

class NvCircleManager : public pf::Object {
public:
    using Record = std::shared_ptr<VellABExpressRecord>;
    using Records = std::vector<Record>;
    using GroupMembers = std::map<int32_t, Records>;
    using Circle = std::shared_ptr<NvCircle>;
    static constexpr int kMaxRecentContacts = 200;

    NvCircleManager();
    ~NvCircleManager() override;
    // A manager that also hears the messaging group events.
    static std::shared_ptr<NvCircleManager> create();

    // Platform groups, through the model's handle.
    int32_t createLocalCircleWithName(const std::string& name);
    bool removeLocalCircleWithCircleID(int32_t circleID);
    bool modifyLocalCircleNameWithCircleIDWithNewName(int32_t circleID, const std::string& name);
    bool addLocalMembersToLocalCircleWithIDCallSave(const Records& entries, int32_t circleID, bool save);
    bool addLocalMembersToLocalCircleWithID(const Records& entries, int32_t circleID) {
        return addLocalMembersToLocalCircleWithIDCallSave(entries, circleID, true);
    }
    bool removeLocalMembersFromLocalCircleWithID(const Records& entries, int32_t circleID);

    // Circle edits; the last flag posts "Notification_UpdateContactList".
    Circle addCircleWithNameWithNvGroupIDWithMembersShouldNotification(const std::string& name,
                                                                        const std::optional<std::string>& nvGroupID,
                                                                        const Records& members, bool notify);
    Circle addCircleWithNameWithNvGroupIDWithMemberMobilesShouldNotification(
        const std::string& name, const std::optional<std::string>& nvGroupID, const std::vector<std::string>& mobiles,
        bool notify);
    bool removeCircleAtIndexShouldNotification(int32_t index, bool notify);
    bool modifyCircleWithNewNameAtIndexShouldNotification(const std::string& name, int32_t index, bool notify);
    bool modifyCircleWithNvGroupIDAtIndexShouldNotification(const std::optional<std::string>& nvGroupID, int32_t index,
                                                            bool notify);
    bool exchangeCircleOrderFromIndexToIndexShouldNotification(int32_t from, int32_t to, bool notify);
    bool moveCircleOrderFromIndexToIndexShouldNotification(int32_t from, int32_t to, bool notify);
    bool addMembersWithCircleAtIndexShouldNotification(const Records& entries, int32_t index, bool notify);
    bool addMembersWithMobilesWithCircleAtIndexShouldNotification(const std::vector<std::string>& mobiles,
                                                                  int32_t index, bool notify);
    bool addMembersInCirclesShouldNotification(const Records& entries, const std::vector<int32_t>& indexes,
                                               bool notify);
    bool removeMembersWithCircleAtIndexShouldNotification(const Records& entries, int32_t index, bool notify);
    bool removeMobilesWithCircleAtIndex(const std::vector<std::string>& mobiles, int32_t index);
    bool removeMembersFromAllCircleWithoutModifyToLocalGroupShouldNotification(const Records& entries, bool notify);
    bool updateCircleMember(const Record& entry);

    // Queries.
    Circle circleAtIndex(int32_t index) const;
    int32_t circleCount() const { return int32_t(circles_.size()); }
    const std::vector<Circle>& circles() const { return circles_; }
    Circle circleWithCircleID(int32_t circleID) const;
    int32_t circleIndexWithCircleID(int32_t circleID) const;
    Circle hasCircleWithName(const std::string& name) const;
    bool isCircleNameExist(const std::string& name) const { return hasCircleWithName(name) != nullptr; }
    bool hasNvGroupIDForCircleAtIndex(int32_t index) const;
    std::vector<std::string> circleNames() const;
    std::vector<int32_t> circleIDs() const;
    std::vector<Circle> circlesOfRecordsBelong(const std::vector<std::string>& mobiles) const;
    bool isMemberBelongToCircleAtIndex(const Record& entry, int32_t index) const;
    std::optional<std::vector<std::string>> NvMembersMobilesWithCircleID(int32_t circleID) const;
    std::vector<std::string> allNvStrangerMobiles() const;
    Records allNvExpressRecords() const;

    // Rebuilding and files, from the record set that owns the manager: its groups, its handle and
    // its records, never the model's, since the first rebuild runs where the set is built.
    bool reloadCirclesWithLocalGroups(const VellABSortedExpressRecords& set);
    bool reloadCircleInformationFromFile(const std::string& path, const VellABSortedExpressRecords& set);
    bool sortCircleOrderWithFile(const std::string& path);
    bool saveCircleInformationToFile(const std::string& path) const;
    bool notifyCircleHasChanged() const;

    // Recent contacts (NvCircleManagerRecents.cpp).
    bool addRecentContactsShouldInsertRecentShouldNotification(const Records& entries, bool insertRecent, bool notify);
    Records recentContacts();
    void getSelMobileFlag(const Records& entries) const;
    bool notifyRecentContactMobileHasChanged() const;
    bool reloadRecentContactModelsFromFile(const std::string& path);
    bool saveRecentContactModelsToFile(const std::string& path) const;
    Records filterRecentContactsWithArrayWithWordWithMode(const Records& entries, const std::string& word,
                                                          int mode) const;
    const std::vector<std::shared_ptr<NvRecentContactModel>>& recentContactModels() const { return recent_; }

    // A group whose members changed, or that the user left, is no longer the chat of its circle.
    void receieveGroupManagerEventNotification(const pf::Notification& n);

    // The stranger record of a mobile, made and kept on first use.
    std::shared_ptr<NvExpressRecord> strangerForMobile(const std::string& mobile);

private:
    // The contact owning the mobile, else its stranger record.
    Record entryForMobile(const std::string& mobile);
    Records entriesForMobiles(const std::vector<std::string>& mobiles);
    void notifyIf(bool notify) const;
    bool saveStore() const;

    std::vector<Circle> circles_;
    std::unordered_map<std::string, std::shared_ptr<NvExpressRecord>> dictOfPhone2NvExpressRecord_;
    std::vector<std::shared_ptr<NvRecentContactModel>> recent_;
};
