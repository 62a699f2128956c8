#include "Platform/Core/DictIndex.h"

#include <algorithm>
#include <bit>
#include <random>

#include "Platform/Core/Value.h"

namespace pf {

namespace {

// Per process, so no outside input can be made to collide on purpose.
const uint64_t kSeed = std::random_device{}() * 0x100000001B3ull;

// Linear probing stays short while at most half the slots are taken.
size_t capacityFor(size_t entries) { return std::bit_ceil(std::max<size_t>(2 * entries + 2, 2 * DictIndex::kFrom)); }

}  // namespace

inline uint64_t DictIndex::hashOf(std::string_view key) {
    // Word-wise multiply-mix: keys are short and often share long prefixes, so every byte counts.
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    auto mix = [](uint64_t a, uint64_t b) {
        const unsigned __int128 m = (unsigned __int128)(a ^ kMul) * (b ^ 0xBF58476D1CE4E5B9ull);
        return uint64_t(m) ^ uint64_t(m >> 64);
    };
    const char* p = key.data();
    const size_t n = key.size();
    auto word = [](const char* q) {
        uint64_t w;
        std::memcpy(&w, q, sizeof w);
        return w;
    };
    uint64_t h = kSeed ^ (n * kMul);
    if (n >= 8) {
        size_t i = 0;
        for (; i + 8 < n; i += 8) h = mix(h ^ word(p + i), kMul);
        h = mix(h ^ word(p + n - 8), kMul);
    } else {
        uint64_t tail = 0;
        std::memcpy(&tail, p, n);
        h = mix(h ^ tail, kMul);
    }
    h = mix(h, n);
    return h == 0 ? 1 : h;
}

DictIndex::DictIndex(Tree& tree) {
    resize(capacityFor(tree.size()));
    for (auto it = tree.begin(); it != tree.end(); ++it) place(hashOf(it->first), it);
    used_ = tree.size();
}

const DictIndex::Tree::iterator* DictIndex::find(std::string_view key) const {
    const uint64_t hash = hashOf(key);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.hash == 0) return nullptr;
        if (slot.hash == hash && same(slot.entry->first, key)) return &slot.entry;
    }
}

void DictIndex::place(uint64_t hash, Tree::iterator entry) {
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
