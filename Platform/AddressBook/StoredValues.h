// A record's values as read from the store, kept in one block: a table of its values, the
// entries of its multi-values and the bytes of every text. Loading thousands of people then
// costs one allocation per person instead of one per text, list and dictionary node; a value
// is built when it is asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/AddressBook/MultiValue.h"
#include "Platform/AddressBook/Property.h"

namespace pf::ab {

// Absent values are std::monostate; texts, integers, dates and multi-values otherwise.
using PropertyValue = std::variant<std::monostate, std::string, int32_t, Date, MultiValue>;
using PropertyValues = std::vector<std::pair<Property, PropertyValue>>;

class StoredValues {
    struct Span {
        uint32_t offset;
        uint32_t length;
    };
    enum Kind : uint32_t { TextKind, IntegerKind, DateKind, MultiKind, DictionaryKind };
    struct Item {
        int32_t property;
        Kind kind;
        union {
            Span text;        // TextKind
            int32_t integer;  // IntegerKind
            double date;      // DateKind
            Span entries;     // MultiKind: first entry and count
        };
    };
    struct Entry {
        MultiValueIdentifier identifier;
        Kind kind;  // TextKind, DateKind or DictionaryKind
        Span label;
        union {
            Span text;
            double date;
            Span pairs;  // first key span and number of key/value pairs
        };
    };
    struct Header {
        uint32_t items, entries, spans, bytes;
    };

public:
    // Collects one record's values; reused from record to record so that it allocates only
    // while it grows.
    class Builder {
    public:
        void clear();
        void addText(Property property, std::string_view text);
        void addInteger(Property property, int32_t value);
        void addDate(Property property, Date date);
        // Entries of one multi-value come one after another. An entry whose value does not
        // suit the property leaves the multi-value there without it, as the store always read it.
        void addEntryText(Property property, MultiValueIdentifier identifier, std::string_view label,
                          std::string_view text);
        void addEntryDate(Property property, MultiValueIdentifier identifier, std::string_view label, Date date);
        // `encoded` holds "<length>:<bytes>" parts, key then value; false (and nothing added) when malformed.
        bool addEntryDictionary(Property property, MultiValueIdentifier identifier, std::string_view label,
                                std::string_view encoded);
        StoredValues finish() const;

    private:
        Span keep(std::string_view text);
        // Opens `property`'s multi-value unless it is the last item; true when `kind` suits it.
        bool openMulti(Property property, Kind kind);
        void addEntry(const Entry& entry);

        std::vector<Item> items_;
        std::vector<Entry> entries_;
        std::vector<Span> spans_;
        std::string bytes_;
    };

    StoredValues() = default;

    // Whether this holds a record's values (possibly none) rather than nothing read.
    explicit operator bool() const { return block_ != nullptr; }

    // The text of a text-valued property; empty when absent or of another type.
    std::string_view text(Property property) const;
    PropertyValue value(Property property) const;
    PropertyValues values() const;

private:
    explicit StoredValues(std::unique_ptr<std::byte[]> block) : block_(std::move(block)) {}
    Header header() const;
    template <class T>
    T read(size_t offset) const;
    Item item(uint32_t index) const;
    bool findItem(Property property, Item& out) const;
    std::string_view bytes(const Header& header, Span span) const;
    PropertyValue valueOf(const Header& header, const Item& item) const;

    std::unique_ptr<std::byte[]> block_;
};

}  // namespace pf::ab
