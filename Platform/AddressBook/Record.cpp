#include "Platform/AddressBook/Record.h"

#include "Platform/AddressBook/AddressBook.h"
#include "Platform/AddressBook/FaultInjection.h"

namespace pf::ab {

namespace {

bool valueMatches(Property property, const PropertyValue& value) {
    switch (propertyType(property)) {
    case PropertyType::String:
        return std::holds_alternative<std::string>(value);
    case PropertyType::Integer:
        return std::holds_alternative<int32_t>(value);
    case PropertyType::DateTime:
        return std::holds_alternative<Date>(value);
    case PropertyType::MultiString:
    case PropertyType::MultiDateTime:
    case PropertyType::MultiDictionary: {
        const auto* multi = std::get_if<MultiValue>(&value);
        return multi && multi->propertyType() == propertyType(property);
    }
    default:
        return false;
    }
}

bool readOnly(Property property) {
    return property == Property::CreationDate || property == Property::ModificationDate ||
           property == Property::SourceType;
}

const PropertyValue* findIn(const Record::Values& values, Property property) {
    for (const auto& [key, value] : values) {
        if (key == property) return &value;
    }
    return nullptr;
}

}  // namespace

Record::Record(RecordType type) : type_(type) {}

Record::~Record() = default;

RecordID Record::recordID() const {
    std::lock_guard lock(mutex_);
    return id_;
}

std::string_view Record::textLocked(Property property) const {
    if (stored_) return stored_.text(property);
    const PropertyValue* value = findIn(values_, property);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? std::string_view(*text) : std::string_view();
}

Record::Values Record::valuesLocked() const { return stored_ ? stored_.values() : values_; }

void Record::putLocked(Property property, PropertyValue value) {
    if (stored_) {
        values_ = stored_.values();
        stored_ = StoredValues();
    }
    for (auto& entry : values_) {
        if (entry.first == property) {
            if (std::holds_alternative<std::monostate>(value)) {
                entry = std::move(values_.back());
                values_.pop_back();
            } else {
                entry.second = std::move(value);
            }
            return;
        }
    }
    if (!std::holds_alternative<std::monostate>(value)) values_.emplace_back(property, std::move(value));
}

PropertyValue Record::copyValue(Property property) const {
    std::lock_guard lock(mutex_);
    if (stored_) return stored_.value(property);
    const PropertyValue* value = findIn(values_, property);
    return value ? *value : PropertyValue{};
}

std::string Record::copyString(Property property) const {
    std::lock_guard lock(mutex_);
    return std::string(textLocked(property));
}

bool Record::setValue(Property property, PropertyValue value, pf::Error* error) {
    if (!propertyAppliesTo(property, type_) || readOnly(property)) {
        setError(error, ErrorCode::OperationNotPermitted, "property not settable on this record");
        return false;
    }
    if (!std::holds_alternative<std::monostate>(value) && !valueMatches(property, value)) {
        setError(error, ErrorCode::InvalidValue, "value does not match the property's type");
        return false;
    }
    if (FaultInjection::consumeSetFailure(property)) {
        setError(error, ErrorCode::StorageFailed, "injected set failure");
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        putLocked(property, std::move(value));
        changed_ = true;
    }
    noteChanged();
    return true;
}

bool Record::removeValue(Property property, pf::Error* error) {
    return setValue(property, PropertyValue{}, error);
}

std::string Record::compositeName() const {
    std::lock_guard lock(mutex_);
    return std::string(textLocked(type_ == RecordType::Group ? Property::GroupName : Property::SourceName));
}

bool Record::hasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return changed_ || id_ == kInvalidRecordID;
}

bool Record::hasStagedChanges() const {
    std::lock_guard lock(mutex_);
    return changed_;
}

uint64_t Record::loadedEpoch() const {
    std::lock_guard lock(mutex_);
    return loadedEpoch_;
}

void Record::noteChanged() {
    if (auto owner = book()) owner->recordChanged(sharedAs<Record>());
}

std::shared_ptr<AddressBook> Record::book() const {
    std::lock_guard lock(mutex_);
    return book_.lock();
}

}  // namespace pf::ab
