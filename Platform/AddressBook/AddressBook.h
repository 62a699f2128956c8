// A handle on the simulated phone's contact store (an SQLite file under System/).
//
//   auto book = pf::ab::AddressBook::create();
//   auto person = pf::ab::Person::create();
//   person->setValue(pf::ab::Property::FirstName, std::string("明"));
//   book->addRecord(person);
//   book->save();            // person->recordID() is assigned now
//
// Each handle stages its own changes until save() (one transaction) or revert(). Records read
// through a handle follow what other handles and processes saved, except records with
// unsaved changes of this handle. A save through one handle calls the other handles'
// external-change callbacks on the main run loop; saves by other processes are noticed by
// a short timer and reported the same way.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/AddressBook/AddressBookStore.h"
#include "Platform/AddressBook/Group.h"
#include "Platform/AddressBook/Person.h"
#include "Platform/AddressBook/Source.h"
#include "Platform/Core/Object.h"

namespace pf {
class Timer;
}

namespace pf::ab {

class AddressBook : public pf::Object {
public:
    using ExternalChangeCallback = std::function<void()>;

    // The store of the home folder's System/ folder.
    static std::shared_ptr<AddressBook> create(pf::Error* error = nullptr);
    static std::shared_ptr<AddressBook> createWithPath(const std::string& path, pf::Error* error = nullptr);
    static std::string defaultPath();

    ~AddressBook() override;

    std::vector<std::shared_ptr<Person>> copyArrayOfAllPeople();
    std::vector<std::shared_ptr<Person>> copyArrayOfAllPeopleInSource(const std::shared_ptr<Source>& source);
    int personCount();
    std::shared_ptr<Person> personWithRecordID(RecordID id);

    std::vector<std::shared_ptr<Group>> copyArrayOfAllGroups();
    int groupCount();
    std::shared_ptr<Group> groupWithRecordID(RecordID id);

    std::vector<std::shared_ptr<Source>> copyArrayOfAllSources();
    std::shared_ptr<Source> defaultSource();
    std::shared_ptr<Source> sourceWithRecordID(RecordID id);
    // Setting up the simulated phone's accounts: written at once, not staged.
    std::shared_ptr<Source> createSource(const std::string& name, SourceType type, pf::Error* error = nullptr);

    bool addRecord(const std::shared_ptr<Record>& record, pf::Error* error = nullptr);
    bool removeRecord(const std::shared_ptr<Record>& record, pf::Error* error = nullptr);
    bool hasUnsavedChanges();
    // Commits every staged change atomically; on failure nothing is written and the changes stay staged.
    bool save(pf::Error* error = nullptr);
    void revert();

    int registerExternalChangeCallback(ExternalChangeCallback callback);
    void unregisterExternalChangeCallback(int token);

    // Whether names sort and compose by last name (setting "AddressBookSortOrdering").
    static SortOrdering sortOrdering();
    static std::string copyLocalizedLabel(const std::string& label) { return localizedLabel(label); }

    const std::string& path() const { return path_; }

    explicit AddressBook(std::unique_ptr<AddressBookStore> store);

private:
    friend class Record;
    friend class Person;
    friend class Group;
    friend class ChangeNotifier;

    void recordChanged(const std::shared_ptr<Record>& record);
    bool contains(const std::shared_ptr<Person>& person);
    // The people of `ids` found here, in that order; the store's version is asked once for all.
    std::vector<std::shared_ptr<Person>> peopleWithRecordIDs(const std::vector<RecordID>& ids);
    bool storedImageExists(RecordID person);
    std::optional<ImageData> storedImage(RecordID person, ImageFormat format);
    void deliverExternalChange(int64_t generation);
    void pollExternalChanges();

    static bool listContains(const std::vector<std::shared_ptr<Record>>& list, const Record* record);
    void refreshEpochLocked();
    bool isRemovedLocked(const Record* record) const;
    // The cached handle of a stored row (made on first sight), refreshed from the row.
    template <class T>
    std::shared_ptr<T> adoptLocked(std::unordered_map<RecordID, std::shared_ptr<T>>& cache,
                                   AddressBookStore::Row&& row);
    // Every stored record of a kind; the cache keeps only those, and handles with changes.
    template <class T>
    std::vector<std::shared_ptr<T>> copyAllLocked(std::vector<AddressBookStore::Row>&& rows,
                                                  std::unordered_map<RecordID, std::shared_ptr<T>>& cache);
    // The record of `id` as of the epoch the caller refreshed.
    template <class T>
    std::shared_ptr<T> recordWithIDLocked(RecordID id, std::unordered_map<RecordID, std::shared_ptr<T>>& cache,
                                          std::optional<AddressBookStore::Row> (AddressBookStore::*load)(RecordID));
    int removedCountLocked(RecordType type) const;
    void applyRowLocked(Record& record, AddressBookStore::Row&& row);
    using Assigned = std::vector<std::pair<std::shared_ptr<Record>, RecordID>>;
    bool writeChangesLocked(Assigned& assigned, int64_t* generation, int64_t nowMillis);
    void finishSaveLocked(const Assigned& assigned, int64_t nowMillis);

    mutable std::recursive_mutex mutex_;
    std::unique_ptr<AddressBookStore> store_;
    std::string path_;
    std::unordered_map<RecordID, std::shared_ptr<Person>> people_;
    std::unordered_map<RecordID, std::shared_ptr<Group>> groups_;
    std::unordered_map<RecordID, std::shared_ptr<Source>> sources_;
    std::vector<std::shared_ptr<Record>> added_;
    std::vector<std::shared_ptr<Record>> removed_;
    std::vector<std::shared_ptr<Record>> changed_;
    int64_t dataVersion_ = -1;
    uint64_t epoch_ = 0;
    int64_t polledVersion_ = -1;
    int64_t seenGeneration_ = 0;
    std::vector<std::pair<int, ExternalChangeCallback>> callbacks_;
    int nextCallbackToken_ = 1;
    std::shared_ptr<pf::Timer> pollTimer_;
};

}  // namespace pf::ab
