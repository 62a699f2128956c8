// A person, group or source of the contact store, with its staged property values.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/AddressBook/Property.h"
#include "Platform/AddressBook/StoreError.h"
#include "Platform/AddressBook/StoredValues.h"
#include "Platform/Core/Object.h"

namespace pf::ab {

class AddressBook;

class Record : public pf::Object {
public:
    using Values = PropertyValues;

    ~Record() override;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    RecordID recordID() const;
    RecordType recordType() const { return type_; }

    PropertyValue copyValue(Property property) const;
    std::string copyString(Property property) const;
    // Refuses a property of another record type, a value of the wrong type, or a read-only property.
    bool setValue(Property property, PropertyValue value, pf::Error* error = nullptr);
    bool removeValue(Property property, pf::Error* error = nullptr);

    virtual std::string compositeName() const;

    // Whether this record holds changes that are not saved (a new record always does).
    bool hasUnsavedChanges() const;
    // Whether this record's values differ from the stored ones by staged edits.
    bool hasStagedChanges() const;
    uint64_t loadedEpoch() const;
    // The handle the record was read through or added to; none for a new record not yet added.
    std::shared_ptr<AddressBook> book() const;

protected:
    explicit Record(RecordType type);

    void noteChanged();
    // Drops staged edits; the caller holds mutex_.
    virtual void clearStagedLocked() { changed_ = false; }
    // Readers of the values in either form; the caller holds mutex_.
    std::string_view textLocked(Property property) const;
    Values valuesLocked() const;
    void putLocked(Property property, PropertyValue value);

    friend class AddressBook;

    mutable std::mutex mutex_;
    RecordType type_;
    RecordID id_ = kInvalidRecordID;
    RecordID sourceID_ = kInvalidRecordID;
    // A record read from the store keeps its values in stored_ until its first edit turns
    // them into values_; new records only ever have values_.
    StoredValues stored_;
    Values values_;
    std::weak_ptr<AddressBook> book_;
    bool changed_ = false;
    uint64_t loadedEpoch_ = 0;
};

}  // namespace pf::ab
