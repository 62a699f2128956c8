#pragma once
// A list of entries that a contact search goes through or found: each entry with its slot in
// the search index the list was made over, or, for an entry outside that index, with the owning
// pointer the list keeps for it (the index keeps the contacts of its slots alive).
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Kernel/Contacts/VellABSearchIndex.h"

class VellABSearchList {
public:
    using Entry = std::shared_ptr<NvT9SearchBaseClass>;
    using Entries = std::vector<Entry>;
    struct Item {
        NvT9SearchBaseClass* entry;
        uint32_t slot;   // VellABSearchIndex::kNoSlot for an entry the list owns
        uint32_t owner;  // the entry's place in owners() when the list owns it
    };

    VellABSearchList() = default;
    explicit VellABSearchList(std::shared_ptr<VellABSearchIndex> index) : index_(std::move(index)) {}

    // Every contact of the index in its order.
    static VellABSearchList allOf(const std::shared_ptr<VellABSearchIndex>& index);
    // The given entries in their order, read from the index where they are in it; null ones are left out.
    // A list in the index's order, or a part of it, is matched by pointer, without opening its entries.
    static VellABSearchList of(const Entries& entries, const std::shared_ptr<VellABSearchIndex>& index);
    // The same list over another index (a list kept from before the record set changed).
    VellABSearchList over(const std::shared_ptr<VellABSearchIndex>& index) const;

    const std::shared_ptr<VellABSearchIndex>& index() const { return index_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Item& operator[](size_t i) const { return items_[i]; }
    // The entry of item i, alive while the list is.
    NvT9SearchBaseClass& at(size_t i) const { return *items_[i].entry; }
    std::vector<Item>::const_iterator begin() const { return items_.begin(); }
    std::vector<Item>::const_iterator end() const { return items_.end(); }
    void reserve(size_t n) { items_.reserve(n); }
    void addSlot(uint32_t slot) { items_.push_back({index_->entry(slot), slot, 0}); }
    void addOwned(const Entry& entry);
    // The contact at slot of the index as allOf lists it.
    void addContact(uint32_t slot);
    // Item i of another list over the same index; inline, as results are copied one by one.
    void addFrom(const VellABSearchList& other, size_t i) {
        const Item& item = other.items_[i];
        if (item.slot == VellABSearchIndex::kNoSlot) {
            addOwned(other.owners_[item.owner]);
        } else {
            items_.push_back(item);
        }
    }
    // Whether every item is a contact of the index, in the index's order, each once; then their
    // slots as a bit per slot in `out`.
    bool slotsInOrder(std::vector<uint64_t>& out) const;
    // The owning pointer of item i.
    Entry entryAt(size_t i) const;
    // The owning pointers of all items, in order.
    Entries entries() const;

private:
    // By its slot when the entry is in the index, else owned.
    void addEntry(const Entry& entry);

    std::shared_ptr<VellABSearchIndex> index_;
    std::vector<Item> items_;
    Entries owners_;
};
