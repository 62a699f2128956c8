#include "Platform/AddressBook/StoredValues.h"

#include <charconv>
#include <cstring>

namespace pf::ab {

// ---- building ----

void StoredValues::Builder::clear() {
    items_.clear();
    entries_.clear();
    spans_.clear();
    bytes_.clear();
}

StoredValues::Span StoredValues::Builder::keep(std::string_view text) {
    Span span{static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(text.size())};
    bytes_.append(text);
    return span;
}

void StoredValues::Builder::addText(Property property, std::string_view text) {
    Item item{static_cast<int32_t>(property), TextKind, {}};
    item.text = keep(text);
    items_.push_back(item);
}

void StoredValues::Builder::addInteger(Property property, int32_t value) {
    Item item{static_cast<int32_t>(property), IntegerKind, {}};
    item.integer = value;
    items_.push_back(item);
}

void StoredValues::Builder::addDate(Property property, Date date) {
    Item item{static_cast<int32_t>(property), DateKind, {}};
    item.date = date.seconds;
    items_.push_back(item);
}

bool StoredValues::Builder::openMulti(Property property, Kind kind) {
    if (items_.empty() || items_.back().kind != MultiKind || items_.back().property != static_cast<int32_t>(property)) {
        Item item{static_cast<int32_t>(property), MultiKind, {}};
        item.entries = Span{static_cast<uint32_t>(entries_.size()), 0};
        items_.push_back(item);
    }
    switch (propertyType(property)) {
    case PropertyType::MultiString:
        return kind == TextKind;
    case PropertyType::MultiDateTime:
        return kind == DateKind;
    case PropertyType::MultiDictionary:
        return kind == DictionaryKind;
    default:
        return false;
    }
}

void StoredValues::Builder::addEntry(const Entry& entry) {
    entries_.push_back(entry);
    ++items_.back().entries.length;
}

void StoredValues::Builder::addEntryText(Property property, MultiValueIdentifier identifier, std::string_view label,
                                         std::string_view text) {
    if (!openMulti(property, TextKind)) return;
    Entry entry{identifier, TextKind, keep(label), {}};
    entry.text = keep(text);
    addEntry(entry);
}

void StoredValues::Builder::addEntryDate(Property property, MultiValueIdentifier identifier, std::string_view label,
                                         Date date) {
    if (!openMulti(property, DateKind)) return;
    Entry entry{identifier, DateKind, keep(label), {}};
    entry.date = date.seconds;
    addEntry(entry);
}

bool StoredValues::Builder::addEntryDictionary(Property property, MultiValueIdentifier identifier,
                                               std::string_view label, std::string_view encoded) {
    // Parsed before anything is kept, so that a malformed text leaves no trace.
    const size_t firstSpan = spans_.size();
    const size_t base = bytes_.size();
    std::string_view rest = encoded;
    auto takePart = [&]() {
        size_t colon = rest.find(':');
        if (colon == std::string_view::npos || colon == 0) return false;
        size_t length = 0;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + colon, length);
        if (ec != std::errc() || end != rest.data() + colon || length > rest.size() - colon - 1) return false;
        const size_t at = static_cast<size_t>(rest.data() - encoded.data()) + colon + 1;
        spans_.push_back(Span{static_cast<uint32_t>(base + at), static_cast<uint32_t>(length)});
        rest.remove_prefix(colon + 1 + length);
        return true;
    };
    while (!rest.empty()) {
        if (!takePart() || !takePart()) {
            spans_.resize(firstSpan);
            return false;
        }
    }
    if (!openMulti(property, DictionaryKind)) {
        spans_.resize(firstSpan);
        return true;
    }
    keep(encoded);  // the parts point into it
    Entry entry{identifier, DictionaryKind, keep(label), {}};
    entry.pairs = Span{static_cast<uint32_t>(firstSpan), static_cast<uint32_t>((spans_.size() - firstSpan) / 2)};
    addEntry(entry);
    return true;
}

StoredValues StoredValues::Builder::finish() const {
    const Header header{static_cast<uint32_t>(items_.size()), static_cast<uint32_t>(entries_.size()),
                        static_cast<uint32_t>(spans_.size()), static_cast<uint32_t>(bytes_.size())};
    const size_t itemBytes = items_.size() * sizeof(Item);
    const size_t entryBytes = entries_.size() * sizeof(Entry);
    const size_t spanBytes = spans_.size() * sizeof(Span);
    auto block = std::make_unique_for_overwrite<std::byte[]>(sizeof(Header) + itemBytes + entryBytes + spanBytes +
                                                             bytes_.size());
    std::byte* out = block.get();
    auto put = [&out](const void* data, size_t size) {
        if (size) std::memcpy(out, data, size);
        out += size;
    };
    put(&header, sizeof header);
    put(items_.data(), itemBytes);
    put(entries_.data(), entryBytes);
    put(spans_.data(), spanBytes);
    put(bytes_.data(), bytes_.size());
    return StoredValues(std::move(block));
}

// ---- reading ----

template <class T>
T StoredValues::read(size_t offset) const {
    T value;
    std::memcpy(&value, block_.get() + offset, sizeof(T));
    return value;
}

StoredValues::Header StoredValues::header() const { return read<Header>(0); }

StoredValues::Item StoredValues::item(uint32_t index) const {
    return read<Item>(sizeof(Header) + size_t(index) * sizeof(Item));
}

bool StoredValues::findItem(Property property, Item& out) const {
    if (!block_) return false;
    const Header h = header();
    for (uint32_t i = 0; i < h.items; ++i) {
        out = item(i);
        if (out.property == static_cast<int32_t>(property)) return true;
    }
    return false;
}

std::string_view StoredValues::bytes(const Header& h, Span span) const {
    const size_t base = sizeof(Header) + size_t(h.items) * sizeof(Item) + size_t(h.entries) * sizeof(Entry) +
                        size_t(h.spans) * sizeof(Span);
    return std::string_view(reinterpret_cast<const char*>(block_.get()) + base + span.offset, span.length);
}

std::string_view StoredValues::text(Property property) const {
    Item found;
    if (!findItem(property, found) || found.kind != TextKind) return {};
    return bytes(header(), found.text);
}

PropertyValue StoredValues::valueOf(const Header& h, const Item& item) const {
    switch (item.kind) {
    case TextKind:
        return std::string(bytes(h, item.text));
    case IntegerKind:
        return item.integer;
    case DateKind:
        return Date{item.date};
    default:
        break;
    }
    const size_t entries = sizeof(Header) + size_t(h.items) * sizeof(Item);
    const size_t spans = entries + size_t(h.entries) * sizeof(Entry);
    const auto property = static_cast<Property>(item.property);
    MultiValue multi(propertyType(property));
    multi.reserveStored(static_cast<int>(item.entries.length));
    for (uint32_t i = 0; i < item.entries.length; ++i) {
        const auto entry = read<Entry>(entries + size_t(item.entries.offset + i) * sizeof(Entry));
        MultiValue::Entry out;
        out.identifier = entry.identifier;
        out.label = std::string(bytes(h, entry.label));
        if (entry.kind == TextKind) {
            out.value = std::string(bytes(h, entry.text));
        } else if (entry.kind == DateKind) {
            out.value = Date{entry.date};
        } else {
            Dictionary dictionary;
            for (uint32_t pair = 0; pair < entry.pairs.length; ++pair) {
                const size_t at = spans + size_t(entry.pairs.offset + 2 * pair) * sizeof(Span);
                dictionary[std::string(bytes(h, read<Span>(at)))] = std::string(bytes(h, read<Span>(at + sizeof(Span))));
            }
            out.value = std::move(dictionary);
        }
        // Refuses what the multi-value itself refuses (a repeated or negative identifier).
        multi.appendStored(std::move(out));
    }
    return multi;
}

PropertyValue StoredValues::value(Property property) const {
    Item found;
    if (!findItem(property, found)) return {};
    return valueOf(header(), found);
}

PropertyValues StoredValues::values() const {
    PropertyValues out;
    if (!block_) return out;
    const Header h = header();
    out.reserve(h.items);
    for (uint32_t i = 0; i < h.items; ++i) {
        const Item it = item(i);
        out.emplace_back(static_cast<Property>(it.property), valueOf(h, it));
    }
    return out;
}

}  // namespace pf::ab
