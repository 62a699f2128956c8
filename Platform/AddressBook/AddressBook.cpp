#include "Platform/AddressBook/AddressBook.h"

#include <algorithm>
#include <filesystem>

#include "Platform/AddressBook/ChangeNotifier.h"
#include "Platform/AddressBook/FaultInjection.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Timer.h"

namespace pf::ab {

namespace {

constexpr double kPollInterval = 0.5;  // seconds between checks for other processes' saves

}  // namespace

std::string AddressBook::defaultPath() { return HomeFolder::system() + "/AddressBook.sqlitedb"; }

std::shared_ptr<AddressBook> AddressBook::create(pf::Error* error) { return createWithPath(defaultPath(), error); }

std::shared_ptr<AddressBook> AddressBook::createWithPath(const std::string& path, pf::Error* error) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    auto store = AddressBookStore::open(path, error);
    if (!store) return nullptr;
    auto book = std::make_shared<AddressBook>(std::move(store));
    ChangeNotifier::add(book);
    return book;
}

AddressBook::AddressBook(std::unique_ptr<AddressBookStore> store) : store_(std::move(store)) {
    path_ = store_->path();
    seenGeneration_ = store_->generation();
    polledVersion_ = store_->dataVersion();
}

AddressBook::~AddressBook() {
    if (pollTimer_) pollTimer_->invalidate();
}

SortOrdering AddressBook::sortOrdering() {
    // Absent (no settings file found) reads as the phone's default, by last name.
    constexpr const char* kKey = "AddressBookSortOrdering";
    if (Settings::value(kKey).isNull()) return SortOrdering::ByLastName;
    return Settings::integer(kKey) == 0 ? SortOrdering::ByFirstName : SortOrdering::ByLastName;
}

// ---- reading ----

void AddressBook::refreshEpochLocked() {
    int64_t version = store_->dataVersion();
    if (version != dataVersion_) {
        dataVersion_ = version;
        ++epoch_;
    }
}

bool AddressBook::listContains(const std::vector<std::shared_ptr<Record>>& list, const Record* record) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == record; });
}

bool AddressBook::isRemovedLocked(const Record* record) const { return listContains(removed_, record); }

void AddressBook::applyRowLocked(Record& record, AddressBookStore::Row&& row) {
    std::lock_guard lock(record.mutex_);
    record.id_ = row.id;
    record.loadedEpoch_ = epoch_;
    if (record.changed_) return;  // staged changes of this handle win over the stored values
    record.stored_ = std::move(row.values);
    record.values_ = {};
    record.sourceID_ = row.sourceID;
    if (auto* group = dynamic_cast<Group*>(&record)) group->storedMembers_ = std::move(row.members);
}

template <class T>
std::shared_ptr<T> AddressBook::adoptLocked(std::unordered_map<RecordID, std::shared_ptr<T>>& cache,
                                            AddressBookStore::Row&& row) {
    auto& slot = cache[row.id];
    if (!slot) {
        slot = std::make_shared<T>();
        slot->book_ = sharedAs<AddressBook>();
    }
    applyRowLocked(*slot, std::move(row));
    return slot;
}

template <class T>
std::vector<std::shared_ptr<T>> AddressBook::copyAllLocked(std::vector<AddressBookStore::Row>&& rows,
                                                           std::unordered_map<RecordID, std::shared_ptr<T>>& cache) {
    std::vector<std::shared_ptr<T>> records;
    records.reserve(rows.size());
    cache.reserve(rows.size());
    for (auto& row : rows) {
        auto record = adoptLocked(cache, std::move(row));
        if (!removed_.empty() && isRemovedLocked(record.get())) continue;
        records.push_back(std::move(record));
    }
    // Records deleted elsewhere leave the cache, unless this handle still holds changes of them.
    // The cache holds every row now, so it holds others only when it is larger.
    if (cache.size() > rows.size()) {
        std::vector<RecordID> stored;
        stored.reserve(rows.size());
        for (const auto& row : rows) stored.push_back(row.id);
        std::sort(stored.begin(), stored.end());
        std::erase_if(cache, [&](const auto& entry) {
            return !std::binary_search(stored.begin(), stored.end(), entry.first) && !entry.second->hasStagedChanges();
        });
    }
    return records;
}

template <class T>
std::shared_ptr<T> AddressBook::recordWithIDLocked(
    RecordID id, std::unordered_map<RecordID, std::shared_ptr<T>>& cache,
    std::optional<AddressBookStore::Row> (AddressBookStore::*load)(RecordID)) {
    auto it = cache.find(id);
    if (it != cache.end()) {
        if (isRemovedLocked(it->second.get())) return nullptr;
        if (it->second->hasStagedChanges() || it->second->loadedEpoch() == epoch_) return it->second;
    }
    auto row = (store_.get()->*load)(id);
    if (!row) {
        if (it != cache.end()) cache.erase(it);
        return nullptr;
    }
    return adoptLocked(cache, std::move(*row));
}

int AddressBook::removedCountLocked(RecordType type) const {
    return static_cast<int>(
        std::count_if(removed_.begin(), removed_.end(), [type](const auto& r) { return r->recordType() == type; }));
}

std::vector<std::shared_ptr<Person>> AddressBook::copyArrayOfAllPeople() {
    std::lock_guard lock(mutex_);
    refreshEpochLocked();
    return copyAllLocked(store_->loadPeople(), people_);
}

std::vector<std::shared_ptr<Person>> AddressBook::copyArrayOfAllPeopleInSource(const std::shared_ptr<Source>& source) {
    auto people = copyArrayOfAllPeople();
    if (!source) return people;
    RecordID sourceID = source->recordID();
    std::erase_if(people, [&](const std::shared_ptr<Person>& p) { return p->sourceID() != sourceID; });
    return people;
}

int AddressBook::personCount() {
    std::lock_guard lock(mutex_);
    return store_->countPeople() - removedCountLocked(RecordType::Person);
}

std::shared_ptr<Person> AddressBook::personWithRecordID(RecordID id) {
    if (id == kInvalidRecordID) return nullptr;
    std::lock_guard lock(mutex_);
    refreshEpochLocked();
    return recordWithIDLocked(id, people_, &AddressBookStore::loadPerson);
}

std::vector<std::shared_ptr<Person>> AddressBook::peopleWithRecordIDs(const std::vector<RecordID>& ids) {
    std::vector<std::shared_ptr<Person>> people;
    people.reserve(ids.size());
    std::lock_guard lock(mutex_);
    refreshEpochLocked();
    for (RecordID id : ids) {
        if (id == kInvalidRecordID) continue;
        if (auto person = recordWithIDLocked(id, people_, &AddressBookStore::loadPerson)) people.push_back(std::move(person));
    }
    return people;
}

std::vector<std::shared_ptr<Group>> AddressBook::copyArrayOfAllGroups() {
    std::lock_guard lock(mutex_);
    refreshEpochLocked();
    return copyAllLocked(store_->loadGroups(), groups_);
}

int AddressBook::groupCount() {
    std::lock_guard lock(mutex_);
    return store_->countGroups() - removedCountLocked(RecordType::Group);
}

std::shared_ptr<Group> AddressBook::groupWithRecordID(RecordID id) {
    if (id == kInvalidRecordID) return nullptr;
    std::lock_guard lock(mutex_);
    refreshEpochLocked();
    return recordWithIDLocked(id, groups_, &AddressBookStore::loadGroup);
}

std::vector<std::shared_ptr<Source>> AddressBook::copyArrayOfAllSources() {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<Source>> sources;
    for (auto& row : store_->loadSources()) sources.push_back(adoptLocked(sources_, std::move(row)));
    return sources;
}

std::shared_ptr<Source> AddressBook::defaultSource() { return sourceWithRecordID(store_->defaultSourceID()); }

std::shared_ptr<Source> AddressBook::sourceWithRecordID(RecordID id) {
    for (auto& source : copyArrayOfAllSources()) {
        if (source->recordID() == id) return source;
    }
    return nullptr;
}

std::shared_ptr<Source> AddressBook::createSource(const std::string& name, SourceType type, pf::Error* error) {
    RecordID id;
    {
        std::lock_guard lock(mutex_);
        id = store_->insertSource(name, type);
    }
    if (id == kInvalidRecordID) {
        setError(error, ErrorCode::StorageFailed, "cannot add the source");
        return nullptr;
    }
    return sourceWithRecordID(id);
}

bool AddressBook::storedImageExists(RecordID person) {
    std::lock_guard lock(mutex_);
    return store_->imageExists(person);
}

std::optional<ImageData> AddressBook::storedImage(RecordID person, ImageFormat format) {
    std::lock_guard lock(mutex_);
    return store_->image(person, format);
}

// ---- staging ----

bool AddressBook::addRecord(const std::shared_ptr<Record>& record, pf::Error* error) {
    if (!record || record->recordType() == RecordType::Source) {
        setError(error, ErrorCode::OperationNotPermitted, "only people and groups can be added");
        return false;
    }
    auto self = sharedAs<AddressBook>();
    std::lock_guard lock(mutex_);
    auto owner = record->book();
    if (owner && owner != self) {
        setError(error, ErrorCode::OperationNotPermitted, "the record belongs to another address book");
        return false;
    }
    if (owner) {
        std::erase_if(removed_, [&](const auto& r) { return r == record; });
        return true;
    }
    {
        std::lock_guard recordLock(record->mutex_);
        record->book_ = self;
        record->id_ = kInvalidRecordID;
    }
    added_.push_back(record);
    return true;
}

bool AddressBook::removeRecord(const std::shared_ptr<Record>& record, pf::Error* error) {
    if (!record || record->book() != sharedAs<AddressBook>()) {
        setError(error, ErrorCode::OperationNotPermitted, "the record is not in this address book");
        return false;
    }
    if (FaultInjection::consumeRemovalFailure()) {
        setError(error, ErrorCode::StorageFailed, "injected removal failure");
        return false;
    }
    std::lock_guard lock(mutex_);
    auto added = std::find(added_.begin(), added_.end(), record);
    if (added != added_.end()) {
        added_.erase(added);
        std::erase_if(changed_, [&](const auto& r) { return r == record; });
        std::lock_guard recordLock(record->mutex_);
        record->book_.reset();
        return true;
    }
    if (!isRemovedLocked(record.get())) removed_.push_back(record);
    return true;
}

void AddressBook::recordChanged(const std::shared_ptr<Record>& record) {
    std::lock_guard lock(mutex_);
    if (!listContains(changed_, record.get())) changed_.push_back(record);
}

bool AddressBook::contains(const std::shared_ptr<Person>& person) {
    if (!person || person->book() != sharedAs<AddressBook>()) return false;
    std::lock_guard lock(mutex_);
    if (isRemovedLocked(person.get())) return false;
    return person->recordID() != kInvalidRecordID || listContains(added_, person.get());
}

bool AddressBook::hasUnsavedChanges() {
    std::lock_guard lock(mutex_);
    return !added_.empty() || !removed_.empty() || !changed_.empty();
}

void AddressBook::revert() {
    std::lock_guard lock(mutex_);
    // New records leave the book as they are, so they can be added again.
    for (auto& record : added_) {
        std::lock_guard recordLock(record->mutex_);
        record->book_.reset();
    }
    added_.clear();
    removed_.clear();
    auto changed = std::move(changed_);
    changed_.clear();
    for (auto& record : changed) {
        RecordID id;
        {
            std::lock_guard recordLock(record->mutex_);
            record->clearStagedLocked();
            id = record->id_;
        }
        if (id == kInvalidRecordID) continue;
        if (record->recordType() == RecordType::Person) {
            auto row = store_->loadPerson(id);
            if (row) applyRowLocked(*record, std::move(*row)); else people_.erase(id);
        } else if (record->recordType() == RecordType::Group) {
            auto row = store_->loadGroup(id);
            if (row) applyRowLocked(*record, std::move(*row)); else groups_.erase(id);
        }
    }
}

// ---- external changes ----

int AddressBook::registerExternalChangeCallback(ExternalChangeCallback callback) {
    std::lock_guard lock(mutex_);
    int token = nextCallbackToken_++;
    callbacks_.emplace_back(token, std::move(callback));
    if (!pollTimer_) {
        std::weak_ptr<AddressBook> weak = sharedAs<AddressBook>();
        pollTimer_ = Timer::scheduled(
            kPollInterval,
            [weak](Timer&) {
                if (auto book = weak.lock()) book->pollExternalChanges();
            },
            true);
    }
    return token;
}

void AddressBook::unregisterExternalChangeCallback(int token) {
    std::lock_guard lock(mutex_);
    std::erase_if(callbacks_, [token](const auto& entry) { return entry.first == token; });
    if (callbacks_.empty() && pollTimer_) {
        pollTimer_->invalidate();
        pollTimer_.reset();
    }
}

void AddressBook::pollExternalChanges() {
    int64_t generation;
    {
        std::lock_guard lock(mutex_);
        int64_t version = store_->dataVersion();
        if (version == polledVersion_) return;
        polledVersion_ = version;
        generation = store_->generation();
    }
    deliverExternalChange(generation);
}

void AddressBook::deliverExternalChange(int64_t generation) {
    std::vector<ExternalChangeCallback> callbacks;
    {
        std::lock_guard lock(mutex_);
        if (generation <= seenGeneration_) return;
        seenGeneration_ = generation;
        for (const auto& entry : callbacks_) callbacks.push_back(entry.second);
    }
    for (const auto& callback : callbacks) callback();
}

}  // namespace pf::ab
