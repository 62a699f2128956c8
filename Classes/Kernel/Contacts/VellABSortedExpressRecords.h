#pragma once
// One loaded picture of the contacts: every express record in list order, indexed by record id
// and by phone key, split into messaging users ("star") and the others, with the platform
// groups and the sectioned views the contact screens draw. Built on the loading thread, then
// current on the main thread, where immediate writes and group edits patch it in place.
// Derived lists and views are rebuilt lazily when marked stale.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/Kernel/Contacts/VellABSearchIndex.h"
#include "Platform/AddressBook/AddressBook.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Object.h"

class NvCircleManager;
class VellABExpressRecord;
class VellABGroupedExpressRecords;

class VellABSortedExpressRecords : public pf::Object {
public:
    using Record = std::shared_ptr<VellABExpressRecord>;
    using Records = std::vector<Record>;
    using RecordMap = std::unordered_map<int32_t, Record>;
    // Group id -> member records; kUngroupedKey holds the records in no group once a group edit made it.
    using GroupMap = std::map<int32_t, Records>;
    using View = std::shared_ptr<VellABGroupedExpressRecords>;
    using CancelProbe = std::function<bool()>;

    static constexpr int32_t kUngroupedKey = -2;

    // Builds the set on the calling thread, reading groups through `book`; null when the probe
    // reports cancellation at one of its check points.
    static std::shared_ptr<VellABSortedExpressRecords> initWithExpressRecordsGroupsThread(
        RecordMap records, GroupMap groups, const CancelProbe& cancelled,
        std::shared_ptr<pf::ab::AddressBook> book);

    VellABSortedExpressRecords();
    ~VellABSortedExpressRecords() override;

    // The handle group edits and group names go through (the model's, once the set is current).
    void setOSAddress(std::shared_ptr<pf::ab::AddressBook> book) { osAddressBook_ = std::move(book); }
    const std::shared_ptr<pf::ab::AddressBook>& osAddressBook() const { return osAddressBook_; }

    int32_t count() const { return int32_t(array_.size()); }
    int32_t starCount();
    bool recordExistWithRecordID(int32_t id) const { return dictionary_.count(id) != 0; }
    Record expressRecordWithRecordID(int32_t id) const;
    // Requires index < count().
    const Record& expressRecordAtIndex(int32_t index) const { return array_[size_t(index)]; }
    // The records owning the number (reduced to its key form), or none. The index by number is
    // made at the first look-up or patch, unless a load off the main thread or an idle moment
    // made it.
    const Records* expressRecordsWithPhoneNumber(const std::string& number) const;
    void preparePhoneIndex() const;
    Record expressRecordWithPhoneNumber(const std::string& number) const;

    const Records& sortedExpressRecords() const { return array_; }
    // The search's view of sortedExpressRecords (main thread): made on first use, then made from
    // the last one at each change of the list, or on first use again after a batch of changes.
    const std::shared_ptr<VellABSearchIndex>& searchIndex();
    bool hasSearchIndex() const { return searchIndex_ != nullptr; }
    const Records& sortedExpressRecordsByLastContactTime();
    const Records& sortedStarExpressRecords();

    View groupedSortedExpressRecords();
    View groupedSortedExpressStarRecords();
    View groupedSortedExpressNormalRecords();
    View groupedSortedExpressExcGroups();

    int32_t numberOfGroupCount() const { return int32_t(groupIdArray_.size()); }
    int32_t GetGroupIdWithIndex(int32_t index) const;
    // The per-group view at the index; kUngroupedKey gives the view of records in no group.
    View expressRecordsGroupIndex(int32_t index);
    View GetGroupExcludInGroup(int32_t groupID) const;
    // The platform group's name; "未分组" (localised) for kUngroupedKey and groups without one.
    std::optional<std::string> getGroupName(int32_t index) const;
    std::string getGroupNameWith(int32_t groupID) const;
    bool isGroupExist(int32_t groupID) const;
    const std::vector<int32_t>& getGroupIdArray() const { return groupIdArray_; }
    const GroupMap& getGroupDic() const { return groupsDictionary_; }

    // Immediate-write patches.
    void addExpressRecord(const Record& record);
    void modifyExpressRecord(const Record& record);
    void removeExpressRecordWithRecordID(int32_t id);
    void removeAll();
    static int compareWith(const VellABExpressRecord& a, const VellABExpressRecord& b);

    // Group edits (VellABSortedExpressRecordsGroups.cpp). The flag posts
    // "Notification_UpdateContactList" on success.
    bool renameGroupForIndexIsNotification(const std::string& name, int32_t index, bool notify);
    bool exChangeGroupWithIsNotification(int32_t from, int32_t to, bool notify);
    int32_t insertNewGroupIsNotification(const std::string& name, bool notify);
    bool insertRecordsToGroupIsNotification(const Records& records, int32_t index, bool notify);
    bool insertRecordsToGroupIdIsNotification(const Records& records, int32_t groupID, bool notify);
    bool insertRecordWithExcludGroupIsNotification(const Records& records, bool notify);
    bool removeGroupWithIsNotification(int32_t index, bool notify);
    bool removeRecordsFromGroupIndexIsNotification(const Records& records, int32_t index, bool notify);
    bool removeRecordsFromGroupIDIsNotification(const Records& records, int32_t groupID, bool notify);
    bool removeRecordWithExcludGroupIsNotification(const Records& records, bool notify);

    void setDirty();
    void setDirtyForLastContactTime() { dirtyForLastContactTime_ = true; }
    void setDirtyForStar() { dirtyForStar_ = true; }
    void setDirtyExcGroupIndex() { dirtyForExcGroupIndex_ = true; }
    void newStarMember(const pf::Notification& notification);

    void generateLastContactTimeBuffer();
    void generateStarBuffer();
    void generateGroupedSortedExpressRecords();
    void generateGroupedSortedExpressStarRecords();
    void generateGroupedSortedExpressNormalRecords();
    void generateGroupedSortedGroupsExpressRecords();
    void generateGroupedSortedExpressExcRecords();

    const std::shared_ptr<NvCircleManager>& aNvCircleManager() const { return circleManager_; }
    void setANvCircleManager(std::shared_ptr<NvCircleManager> manager) { circleManager_ = std::move(manager); }

private:
    void indexPhones(const Record& record);
    void addPhonesOf(const Record& record) const;
    void unindexPhones(const Record& record);
    void insertSorted(const Record& record);
    // The search index follows a change of array_ at `place`, or is dropped, to be built anew at
    // the next search: when it cannot follow, or when so many changes came since the last search
    // (a batch) that following each would cost more.
    void indexFollows(VellABSearchIndex::Change change, size_t place, const Record& record);
    // Saves the handle's staged changes; on failure drops them.
    bool saveStore();
    bool commitPendingWrites();
    void notifyIfAsked(bool notify) const;
    static void sortRecords(Records& records);
    std::shared_ptr<pf::ab::Person> personOf(const Record& record) const;

    Records array_;
    std::shared_ptr<VellABSearchIndex> searchIndex_;
    uint32_t indexChangesSinceSearch_ = 0;
    RecordMap dictionary_;
    // Made once, at the first look-up (on any thread) or patch.
    mutable std::unordered_map<std::string, Records> phoneIndex_;
    mutable std::atomic<bool> phoneIndexReady_{false};
    mutable std::mutex phoneIndexMutex_;
    GroupMap groupsDictionary_;
    Records starArray_;
    Records normalArray_;
    std::vector<int32_t> groupIdArray_;
    bool dirtyForGroupIndex_ = true;
    bool dirtyForLastContactTime_ = true;
    bool dirtyForStar_ = true;
    bool dirtyForStarGroupIndex_ = true;
    bool dirtyForNormalGroupIndex_ = true;
    bool dirtyForGroupsIndex_ = true;
    bool dirtyForExcGroupIndex_ = true;
    View groupedExpressRecords_;
    View groupedExpressStarRecords_;
    View groupedExpressNormalRecords_;
    View groupedExExpressRecords_;
    std::vector<View> arrayOfGroups_;
    Records arraySortedByLastContactTimeBuffer_;
    Records arrayFilteredByStarBuffer_;
    std::shared_ptr<pf::ab::AddressBook> osAddressBook_;
    std::shared_ptr<NvCircleManager> circleManager_;
};
