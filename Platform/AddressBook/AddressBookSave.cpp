// AddressBook: committing staged changes.
#include <algorithm>

#include "Platform/AddressBook/AddressBook.h"
#include "Platform/AddressBook/ChangeNotifier.h"
#include "Platform/AddressBook/FaultInjection.h"
#include "Platform/Core/Clock.h"

namespace pf::ab {

namespace {

// Finds the ID a record has within the running save. New records keep their old id_ until
// finishSaveLocked, so IDs handed out by the inserts are known only through `assigned`; a record
// not listed there was stored before and answers with its own recordID().
RecordID assignedID(const std::vector<std::pair<std::shared_ptr<Record>, RecordID>>& assigned, const Record* record) {
    for (const auto& [r, id] : assigned) {
        if (r.get() == record) return id;
    }
    return record->recordID();
}

// Takes the first GroupName value that holds a string. A group without one yields an empty string,
// which is what gets written as its name.
std::string groupName(const Record::Values& values) {
    for (const auto& [property, value] : values) {
        if (property == Property::GroupName) {
            if (const auto* text = std::get_if<std::string>(&value)) return *text;
        }
    }
    return {};
}

}  // namespace

bool AddressBook::save(pf::Error* error) {
    std::lock_guard lock(mutex_);
    // With nothing staged, no transaction is opened, the generation stays as it is and no other
    // handle is notified.
    if (added_.empty() && removed_.empty() && changed_.empty()) return true;
    // Modification dates are whole seconds.
    int64_t nowMillis = Clock::wallMillis() / 1000 * 1000;
    if (!store_->begin()) {
        setError(error, ErrorCode::StorageFailed, "the contact store is busy");
        return false;
    }
    Assigned assigned;
    int64_t generation = 0;
    bool written = writeChangesLocked(assigned, &generation, nowMillis);
    // The injected failure is asked for only after all writes succeeded, so it exercises the path
    // where a full transaction is thrown away. The rollback also ends the transaction; left open,
    // it would make the next begin() fail.
    if (written && FaultInjection::consumeSaveFailure()) {
        store_->rollback();
        setError(error, ErrorCode::StorageFailed, "injected save failure");
        return false;
    }
    if (!written || !store_->commit()) {
        store_->rollback();
        setError(error, ErrorCode::StorageFailed, "the contact store could not be written");
        return false;
    }
    // Records get their IDs and lose their staged state only from here on, after the commit. The
    // failing returns above leave added_, removed_ and changed_ untouched, so a later save() can
    // try again.
    finishSaveLocked(assigned, nowMillis);
    seenGeneration_ = generation;
    ChangeNotifier::didSave(*this, generation);
    return true;
}

// Writes in a fixed order: deletions, new records, changed records, then memberships, and the
// generation last. Memberships have to wait because a new group may hold a new person, and both
// IDs exist only after the inserts. Any false return leaves a half-written transaction that the
// caller must roll back.
bool AddressBook::writeChangesLocked(Assigned& assigned, int64_t* generation, int64_t nowMillis) {
    Date now{static_cast<double>(nowMillis / 1000)};
    RecordID defaultSourceID = store_->defaultSourceID();
    for (const auto& record : removed_) {
        RecordID id = record->recordID();
        bool ok = record->recordType() == RecordType::Person ? store_->deletePerson(id) : store_->deleteGroup(id);
        if (!ok) return false;
    }
    // Copies the staged image under the record's lock and writes it after letting go. Without a
    // staged image it reports success and leaves the stored one alone.
    auto writeImage = [&](Person& person, RecordID id) {
        std::optional<Person::StagedImage> staged;
        {
            std::lock_guard recordLock(person.mutex_);
            staged = person.stagedImage_;
        }
        return !staged || store_->writeImage(id, staged->present, staged->full, staged->thumbnail);
    };
    for (const auto& record : added_) {
        Record::Values values;
        RecordID sourceID;
        {
            std::lock_guard recordLock(record->mutex_);
            values = record->valuesLocked();
            // A record that names no source goes into the default one, looked up once at the start
            // of this save.
            sourceID = record->sourceID_ == kInvalidRecordID ? defaultSourceID : record->sourceID_;
        }
        RecordID id = record->recordType() == RecordType::Person ? store_->insertPerson(values, sourceID, now)
                                                                 : store_->insertGroup(groupName(values), sourceID);
        if (id == kInvalidRecordID) return false;
        // The image follows the person's row because images.person_id refers to people(id).
        if (auto* person = dynamic_cast<Person*>(record.get()); person && !writeImage(*person, id)) return false;
        assigned.emplace_back(record, id);
    }
    for (const auto& record : changed_) {
        // Removed records were deleted above, and added ones were just inserted with their current
        // values, so neither needs an update.
        if (isRemovedLocked(record.get()) || listContains(added_, record.get())) continue;
        RecordID id = record->recordID();
        if (id == kInvalidRecordID) continue;
        Record::Values values;
        {
            std::lock_guard recordLock(record->mutex_);
            values = record->valuesLocked();
        }
        if (auto* person = dynamic_cast<Person*>(record.get())) {
            // A person deleted meanwhile by another handle stays deleted.
            if (store_->updatePerson(id, values, now) && !writeImage(*person, id)) return false;
        } else if (!store_->updateGroup(id, groupName(values))) {
            return false;
        }
    }
    auto writeMembers = [&](const std::shared_ptr<Record>& record) {
        auto* group = dynamic_cast<Group*>(record.get());
        if (!group || isRemovedLocked(group)) return true;
        std::vector<Group::MemberChange> changes;
        {
            std::lock_guard recordLock(group->mutex_);
            changes = group->memberChanges_;
        }
        // Both ends go through assignedID. If a new group was just inserted as 12 and an existing
        // person is 7, the membership is written as (12, 7), although the group's own recordID()
        // has not changed yet.
        RecordID groupID = assignedID(assigned, group);
        for (const auto& change : changes) {
            RecordID personID = assignedID(assigned, change.person.get());
            // A person who was neither stored before nor added in this save has no row to refer
            // to, so the membership is left out and the save goes on.
            if (personID == kInvalidRecordID || groupID == kInvalidRecordID) continue;
            bool ok = change.add ? store_->addMember(groupID, personID) : store_->removeMember(groupID, personID);
            if (!ok) return false;
        }
        return true;
    };
    for (const auto& record : added_) {
        if (!writeMembers(record)) return false;
    }
    for (const auto& record : changed_) {
        if (!listContains(added_, record.get()) && !writeMembers(record)) return false;
    }
    return store_->bumpGeneration(generation);
}

// Brings the in-memory records in line with what was committed. Call it only after a successful
// commit, with mutex_ held, since it drops the staged lists.
void AddressBook::finishSaveLocked(const Assigned& assigned, int64_t nowMillis) {
    Date now{static_cast<double>(nowMillis / 1000)};
    for (const auto& [record, id] : assigned) {
        {
            std::lock_guard recordLock(record->mutex_);
            record->id_ = id;
            record->loadedEpoch_ = epoch_;
            if (record->recordType() == RecordType::Person) {
                // The same whole second that insertPerson wrote is put into the record, so memory
                // and store agree without a reload.
                record->putLocked(Property::CreationDate, now);
                record->putLocked(Property::ModificationDate, now);
                if (record->sourceID_ == kInvalidRecordID) record->sourceID_ = store_->defaultSourceID();
            }
        }
        // Puts the caller's own object into the cache, so that the new ID leads to this handle and
        // not to a second one.
        if (auto person = std::dynamic_pointer_cast<Person>(record)) people_[id] = person;
        if (auto group = std::dynamic_pointer_cast<Group>(record)) groups_[id] = group;
    }
    auto settle = [&](const std::shared_ptr<Record>& record) {
        std::lock_guard recordLock(record->mutex_);
        if (record->recordType() == RecordType::Person && record->changed_)
            record->putLocked(Property::ModificationDate, now);
        if (auto* group = dynamic_cast<Group*>(record.get())) {
            for (const auto& change : group->memberChanges_) {
                RecordID personID = assignedID(assigned, change.person.get());
                // Erasing before appending keeps each person at most once. With stored members 4
                // and 7, adding 7 again gives 4, 7, and removing 4 then leaves 7.
                std::erase(group->storedMembers_, personID);
                if (change.add && personID != kInvalidRecordID && !isRemovedLocked(change.person.get()))
                    group->storedMembers_.push_back(personID);
            }
        }
        record->clearStagedLocked();
    };
    for (const auto& record : added_) settle(record);
    for (const auto& record : changed_) settle(record);
    for (const auto& record : removed_) {
        RecordID id = record->recordID();
        if (record->recordType() == RecordType::Person) people_.erase(id); else groups_.erase(id);
        std::lock_guard recordLock(record->mutex_);
        // A deleted record is cut loose from this book, while callers may go on holding the
        // object.
        record->book_.reset();
        record->clearStagedLocked();
    }
    added_.clear();
    removed_.clear();
    changed_.clear();
}

}  // namespace pf::ab
