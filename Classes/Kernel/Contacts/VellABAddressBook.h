#pragma once
// The contacts model: the one object through which the system reads the phone's contacts and
// writes them back. It owns the platform handle the main thread writes through, the current
// record set, and the flags deciding when staged changes are saved and the set rebuilt.
//
// The first load runs synchronously at start-up; later loads run on the background work queue
// through a handle of their own and are swapped in on the main thread, which then posts
// "Notification_UpdateContactList" and "kModifyContacts". A reload asked for while one runs
// is queued to run after it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/VellABSearchList.h"
#include "Classes/Kernel/Contacts/VellABSortedExpressRecords.h"
#include "Classes/Kernel/Contacts/VellABStackedResults.h"
#include "Platform/AddressBook/AddressBook.h"
#include "Platform/Core/Error.h"
#include "Platform/Core/Lock.h"
#include "Platform/Core/Object.h"

class NvCircleManager;
class NvT9SearchBaseClass;
class VellABExpressRecord;
class VellABFullRecord;
class VellABGroupedExpressRecords;

class VellABAddressBook : public pf::Object {
public:
    using Record = VellABSortedExpressRecords::Record;
    using Records = VellABSortedExpressRecords::Records;
    using View = VellABSortedExpressRecords::View;
    using SearchEntry = std::shared_ptr<NvT9SearchBaseClass>;
    using SearchEntries = std::vector<SearchEntry>;
    // Search results: each result read from the search index that keeps it alive, or owned.
    using SearchResults = VellABSearchList;

    // Creates the single model (kept in gVellABAddressBook) and loads it; a second call does nothing.
    static void startup();
    static void cleanup();
    // Commits the model's staged writes (the application calls it on entering the background).
    static void save();

    VellABAddressBook();
    ~VellABAddressBook() override;

    // Builds a record set from the store on the calling thread and hands it to the main thread.
    void loadExpressRecords();
    void asyncReloadExpressRecords();
    void reloadExpressRecords() { asyncReloadExpressRecords(); }
    void doReloadExpressRecords();
    void threadFinishedWithSortedExpressRecords(const std::shared_ptr<VellABSortedExpressRecords>& records);
    // Makes the search index and the index by number of a set loaded on the main thread, a
    // moment after it is shown.
    void prepareSearchIndex();
    void doRefresh();
    void refreshExpressRecords();
    void refreshStarExpressRecords();
    void emptyFilterBuffer();
    // No cached record set is kept anywhere, so this queues a reload.
    void loadCacheSortedExpressRecords() { reloadExpressRecords(); }
    void updateExpressRecordWithRecordID(int32_t recordID);

    void turnOnABExternalCallBackWhenCreate();
    void turnOnABExternalCallBack();
    void turnOffABExternalCallBack();
    void abExternalCallBack();

    bool addRecordWithVellABFullRecordImmediateSave(const std::shared_ptr<VellABFullRecord>& record, bool immediate);
    bool addRecordWithVellABFullRecord(const std::shared_ptr<VellABFullRecord>& record) {
        return addRecordWithVellABFullRecordImmediateSave(record, true);
    }
    bool modifyRecordWithVellABFullRecordImmediateSave(const std::shared_ptr<VellABFullRecord>& record,
                                                       bool immediate);
    bool modifyRecordWithVellABFullRecord(const std::shared_ptr<VellABFullRecord>& record) {
        return modifyRecordWithVellABFullRecordImmediateSave(record, true);
    }
    bool removeRecordWithRecordIDImmediateSave(int32_t recordID, bool immediate);
    bool removeRecordWithRecordID(int32_t recordID) { return removeRecordWithRecordIDImmediateSave(recordID, true); }
    // All or nothing: when a person is missing or refused, nothing is removed.
    bool removeRecordsWithRecordIDs(const std::vector<int32_t>& recordIDs);
    bool removeAllRecordsNoCommitErrorSafe();
    bool removeAllContacts();
    bool saveOSAddressBookIfDirty();
    // Saves the store; on failure drops the staged changes, queues a reload and answers false.
    bool saveAddressBook();

    const std::shared_ptr<pf::ab::AddressBook>& osAddressBook() const { return osAddressBook_; }
    std::shared_ptr<pf::ab::Person> abRecordRefWithRecordID(int32_t recordID) const;
    std::shared_ptr<VellABFullRecord> fullRecordWithRecordID(int32_t recordID) const;
    std::shared_ptr<pf::ab::Source> vaildSourceRef() const;
    std::shared_ptr<pf::ab::Person> createPersonRef() const;
    std::shared_ptr<pf::ab::Group> createGroupRef() const;
    bool dirty() const { return dirty_; }
    const pf::Error& errorInfo() const { return errorRef_; }
    const std::shared_ptr<pf::Lock>& lock() const { return lock_; }
    void setLock(std::shared_ptr<pf::Lock> lock) { lock_ = std::move(lock); }
    bool abExternalCallBackEnabled() const { return abExternalCallBackEnabled_; }
    const std::shared_ptr<VellABSortedExpressRecords>& sortedRecords() const { return sortedExpressRecords_; }

    // Reads and views of the current record set (VellABAddressBookViews.cpp).
    bool recordExistWithRecordID(int32_t recordID) const;
    Record expressRecordWithRecordID(int32_t recordID) const;
    Record expressRecordWithPhoneNumber(const std::string& number) const;
    int32_t totalRecords() const;
    const Records& expressRecords() const;
    const Records& sortedExpressRecordsByLastContactTime();
    std::shared_ptr<NvCircleManager> getNvCircleManager() const;
    View groupedExpressRecords();
    int32_t numberOfGroups();
    int32_t numberOfRecordsInGroup(int32_t section);
    int32_t groupIndexWithGroupChar(char16_t character);
    std::optional<std::string> groupTitle(int32_t section);
    std::vector<std::string> groupTitles();
    Record expressRecordInGroupAtIndex(int32_t section, int32_t row);
    View groupedExpressStarRecords();
    int32_t numberOfStarGroups();
    int32_t numberOfStarRecordsInGronp(int32_t section);
    int32_t groupIndexWithStarGroupChar(char16_t character);
    std::optional<std::string> groupStarTitle(int32_t section);
    std::vector<std::string> groupStarTitles();
    Record expressStarRecordInGroupAtIndex(int32_t section, int32_t row);
    const Records& starExpressRecords();
    int32_t totalStarRecords();
    View groupedExpressNormalRecords();
    int32_t numberOfNormalGroups();
    int32_t numberOfNormalRecordsInGroup(int32_t section);
    int32_t groupIndexWithNormalGroupChar(char16_t character);
    std::optional<std::string> groupNormalTitle(int32_t section);
    std::vector<std::string> groupNormalTitles();
    Record expressNormalRecordInGroupAtIndex(int32_t section, int32_t row);
    View groupedSortedExpressExcGroups();
    View GetGroupExcludInGroup(int32_t groupID) const;
    int32_t numberOfGroupCount() const;
    int32_t GetGroupIdWithIndex(int32_t index) const;
    std::optional<std::string> getGroupName(int32_t index) const;
    std::string getGroupNameWith(int32_t groupID) const;
    View expressRecordsGroupIndex(int32_t index);
    const Records& expressRecordsExcGroups();
    bool renameGroupForIndexIsNotification(const std::string& name, int32_t index, bool notify);
    bool exChangeGroupWithIsNotification(int32_t from, int32_t to, bool notify);
    bool insertRecordsToGroupIsNotification(const Records& records, int32_t index, bool notify);
    bool insertRecordWithExcludGroupIsNotification(const Records& records, bool notify);
    bool removeGroupWithIsNotification(int32_t index, bool notify);
    bool removeRecordWithExcludGroupIsNotification(const Records& records, bool notify);
    bool insertNewGroupIsNotification(const std::string& name, bool notify);
    bool removeRecordsFromeGroupIsNotification(const Records& records, int32_t index, bool notify);
    bool removeRecordsForGroupIsNotification(const Records& records, int32_t groupID, bool notify);
    void setDirtyForLastContactTime();
    void setDirtyForStar();
    void setDirtyExcGroupIndex();
    void reSortedExperssStarRecord();
    void reSortedExperssNormalRecord();

    // Contact search (VellABAddressBookSearch.cpp). Kinds: 1 letters (then company), 2 keypad,
    // 3 keypad then phones, 4 phones only, 5 keypad then company. Each visited entry keeps the
    // outcome of its match; results come ranked and sorted (the keypad search "888" leaves the
    // order to its caller). The incremental searches answer nothing for an empty query.
    SearchResults filteredExpressRecordsWithStringInRecordsMatchType(const std::string& query,
                                                                    const SearchEntries& records, int32_t kind);
    // Over all contacts but those of `exclude`.
    SearchResults filteredExpressRecordsWithStringExcludeMatchType(const std::string& query,
                                                                  const SearchResults& exclude, int32_t kind);
    std::optional<SearchResults> filteredExpressRecordsWithStringMatchTypeWithNvStranger(const std::string& query,
                                                                                         int32_t kind,
                                                                                         bool withStrangers);
    std::optional<SearchResults> filteredExpressRecordsWithStringMatchType(const std::string& query, int32_t kind) {
        return filteredExpressRecordsWithStringMatchTypeWithNvStranger(query, kind, false);
    }
    std::optional<SearchResults> filteredExpressRecordsWithStringWithNvStranger(const std::string& query,
                                                                               bool withStrangers);
    std::optional<SearchResults> filteredExpressRecordsWithString(const std::string& query) {
        return filteredExpressRecordsWithStringWithNvStranger(query, false);
    }
    std::optional<SearchResults> filteredExpressRecordsWithString888MatchTypeWithNvStranger(const std::string& query,
                                                                                            int32_t kind,
                                                                                            bool withStrangers);
    std::optional<SearchResults> filteredExpressRecordsWithString888MatchType(const std::string& query, int32_t kind) {
        return filteredExpressRecordsWithString888MatchTypeWithNvStranger(query, kind, false);
    }
    // The search index of the current record set; null without one.
    std::shared_ptr<VellABSearchIndex> searchIndex() const;

private:
    // Queued on the work queue: one load, then the one asked for meanwhile, if any.
    void runQueuedLoad();
    void queueLoadLocked();
    void postOnMain(void (VellABAddressBook::*member)());
    void handOver(const std::shared_ptr<VellABSortedExpressRecords>& records);
    // Patches the current set with the saved person's fresh record.
    Record freshRecordOf(const pf::ab::Person& person) const;

    std::shared_ptr<pf::ab::AddressBook> osAddressBook_;
    std::shared_ptr<VellABSortedExpressRecords> sortedExpressRecords_;
    pf::Error errorRef_;
    bool dirty_ = false;
    bool reloadExpressRecordsWhenSave_ = false;
    bool abExternalCallBackEnabled_ = false;
    int externalCallbackToken_ = 0;

    // Search state, kept here for the contact search.
    bool isLastFilterIncludeNvStranger_ = false;
    int32_t matchType_ = 0;
    std::vector<std::string> filterWordsBuffer_;
    std::vector<VellABStackedResults> filterResultsBuffer_;
    std::vector<std::string> filterWordsBufferPartial_;
    std::vector<VellABStackedResults> filterResultsBufferPartial_;

    std::atomic<bool> bLoading_{false};
    std::atomic<bool> closing_{false};
    std::mutex loadMutex_;
    bool loadQueued_ = false;
    bool loadAgain_ = false;
    std::shared_ptr<pf::Lock> lock_;
};

// The single contacts model, set by startup(); every subsystem reads it directly.
extern std::shared_ptr<VellABAddressBook> gVellABAddressBook;
