#include "Classes/Kernel/Contacts/VellABSearchList.h"

#include "Classes/Kernel/Contacts/VellABExpressRecord.h"

namespace {
constexpr uint32_t kNoSlot = VellABSearchIndex::kNoSlot;
}  // namespace

void VellABSearchList::addOwned(const Entry& entry) {
    items_.push_back({entry.get(), kNoSlot, uint32_t(owners_.size())});
    owners_.push_back(entry);
}

void VellABSearchList::addEntry(const Entry& entry) {
    const uint32_t slot = entry->searchSlotIn(index_.get());
    if (slot == kNoSlot) {
        addOwned(entry);
    } else {
        addSlot(slot);
    }
}

void VellABSearchList::addContact(uint32_t slot) {
    if (index_->entry(slot)) {
        addSlot(slot);
    } else if (const auto& record = index_->records()[slot]) {
        addOwned(record);  // a contact the list holds twice is read from itself at its later places
    }
}

VellABSearchList VellABSearchList::allOf(const std::shared_ptr<VellABSearchIndex>& index) {
    VellABSearchList list(index);
    list.reserve(index->size());
    for (uint32_t slot = 0; slot < index->size(); ++slot) list.addContact(slot);
    return list;
}

VellABSearchList VellABSearchList::of(const Entries& entries, const std::shared_ptr<VellABSearchIndex>& index) {
    VellABSearchList list(index);
    list.reserve(entries.size());
    if (!index) {
        for (const Entry& entry : entries) {
            if (entry) list.addOwned(entry);
        }
        return list;
    }
    // The index's entries are walked with a cursor. An entry not found a little way ahead (out
    // of order, or after a long gap) is opened for its slot, so no entry costs a long walk.
    constexpr uint32_t kLookAhead = 512;
    const uint32_t size = index->size();
    uint32_t cursor = 0;
    for (const Entry& entry : entries) {
        if (!entry) continue;
        uint32_t slot = cursor;
        const uint32_t end = size - cursor > kLookAhead ? cursor + kLookAhead : size;
        while (slot < end && index->entry(slot) != entry.get()) ++slot;
        if (slot == end) slot = entry->searchSlotIn(index.get());
        if (slot == kNoSlot) {
            list.addOwned(entry);
        } else {
            list.addSlot(slot);
            cursor = slot + 1;
        }
    }
    return list;
}

VellABSearchList VellABSearchList::over(const std::shared_ptr<VellABSearchIndex>& index) const {
    if (index == index_) return *this;
    VellABSearchList list(index);
    list.reserve(size());
    for (size_t i = 0; i < size(); ++i) list.addEntry(entryAt(i));
    return list;
}

bool VellABSearchList::slotsInOrder(std::vector<uint64_t>& out) const {
    if (!index_) return false;
    out.assign(index_->words(), 0);
    uint32_t next = 0;  // the lowest slot the next item may take
    for (const Item& item : items_) {
        if (item.slot == kNoSlot || item.slot < next) return false;
        out[item.slot / 64] |= uint64_t(1) << (item.slot % 64);
        next = item.slot + 1;
    }
    return true;
}

VellABSearchList::Entry VellABSearchList::entryAt(size_t i) const {
    const Item& item = items_[i];
    if (item.slot == kNoSlot) return owners_[item.owner];
    return index_->records()[item.slot];
}

VellABSearchList::Entries VellABSearchList::entries() const {
    Entries out;
    out.reserve(size());
    for (size_t i = 0; i < size(); ++i) out.push_back(entryAt(i));
    return out;
}
