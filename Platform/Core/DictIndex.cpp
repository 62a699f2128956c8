#include "Platform/Core/DictIndex.h"

#include <algorithm>
#include <bit>

#include "Platform/Core/Value.h"

namespace pf {

namespace {

// Linear probing stays short while at most half the slots are taken.
size_t capacityFor(size_t entries) { return std::bit_ceil(std::max<size_t>(2 * entries + 2, 2 * DictIndex::kFrom)); }

}  // namespace

DictIndex::DictIndex(Tree& tree) {
    resize(capacityFor(tree.size()));
    for (auto it = tree.begin(); it != tree.end(); ++it) place(hashOf(it->first), it);
    used_ = tree.size();
}

size_t DictIndex::hashOf(std::string_view key) {
    const size_t h = std::hash<std::string_view>{}(key);
    return h == 0 ? 1 : h;
}

const DictIndex::Tree::iterator* DictIndex::find(std::string_view key) const {
    const size_t hash = hashOf(key), mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.hash == 0) return nullptr;
        if (slot.hash == hash && slot.entry->first == key) return &slot.entry;
    }
}

void DictIndex::place(size_t hash, Tree::iterator entry) {
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (slots_[i].hash != 0) i = (i + 1) & mask;
    slots_[i] = {hash, entry};
}

void DictIndex::resize(size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    for (const Slot& slot : old)
        if (slot.hash != 0) place(slot.hash, slot.entry);
}

void DictIndex::add(Tree::iterator entry) {
    if (2 * (used_ + 1) > slots_.size()) resize(2 * slots_.size());
    place(hashOf(entry->first), entry);
    ++used_;
}

void DictIndex::remove(Tree::const_iterator entry) {
    const size_t mask = slots_.size() - 1;
    size_t i = hashOf(entry->first) & mask;
    while (slots_[i].hash != 0 && Tree::const_iterator(slots_[i].entry) != entry) i = (i + 1) & mask;
    if (slots_[i].hash == 0) return;
    // Backward shift: later slots of the run move up unless they would land before their home.
    for (size_t j = (i + 1) & mask; slots_[j].hash != 0; j = (j + 1) & mask) {
        const size_t home = slots_[j].hash & mask;
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        slots_[i] = slots_[j];
        i = j;
    }
    slots_[i].hash = 0;
    --used_;
}

}  // namespace pf
