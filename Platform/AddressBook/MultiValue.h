// A list of labelled values of one type, each with an identifier that stays with it.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "Platform/AddressBook/Property.h"

namespace pf::ab {

using Dictionary = std::map<std::string, std::string>;
using MultiValueItem = std::variant<std::string, Date, Dictionary>;

class MultiValue {
public:
    struct Entry {
        std::string label;
        MultiValueItem value;
        MultiValueIdentifier identifier = kInvalidMultiValueIdentifier;
        bool operator==(const Entry&) const = default;
    };

    explicit MultiValue(PropertyType type = PropertyType::MultiString);

    PropertyType propertyType() const { return type_; }
    int count() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }

    // Index accessors answer empty values for an index out of range.
    std::string labelAt(int index) const;
    const MultiValueItem* valueAt(int index) const;
    std::string stringAt(int index) const;
    MultiValueIdentifier identifierAt(int index) const;
    int indexForIdentifier(MultiValueIdentifier identifier) const;

    // Edits fail (false) when the value does not match the multi-value's type.
    bool addValue(MultiValueItem value, std::string label, MultiValueIdentifier* outIdentifier = nullptr);
    bool insertValue(MultiValueItem value, std::string label, int index,
                     MultiValueIdentifier* outIdentifier = nullptr);
    bool replaceValue(MultiValueItem value, int index);
    bool replaceLabel(std::string label, int index);
    bool removeValue(int index);

    // Used by the store when it reads entries back with their identifiers.
    void reserveStored(int count) { entries_.reserve(static_cast<size_t>(count)); }
    bool appendStored(Entry entry);

    bool operator==(const MultiValue&) const = default;

private:
    bool accepts(const MultiValueItem& value) const;

    PropertyType type_;
    std::vector<Entry> entries_;
    MultiValueIdentifier nextIdentifier_ = 0;
};

}  // namespace pf::ab
