#pragma once
// For each string of three digits, a bit per slot of a search index: the contacts one of whose
// phones holds the three side by side. A phone that holds a query of three digits or more holds
// each three of it, so a search by number asks only the contacts in all their sets: unlike the
// pairs of digits, which most contacts' phones hold both of, these leave few besides the results.
//
// The sets are kept a block of slots after another, all sets of a block together, so that
// marking a contact's threes writes near each other rather than once in each of a thousand sets.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class PhoneTripleSlots {
public:
    explicit PhoneTripleSlots(size_t slots);
    // Sets the slot's bit in the set of every three digits side by side in `text`, or clears it.
    void mark(uint32_t slot, std::string_view text, bool on);
    // Every set emptied.
    void clear();
    // The slots in the sets of every three digits side by side in `query`, a bit per slot in
    // `out` (size() / 64 + 1 words); false, and `out` left, for a query without three.
    bool slotsHoldingAll(std::string_view query, std::vector<uint64_t>& out) const;
    // A slot in no set at `at`, the later ones one further on; and the slot at `at` taken out,
    // the later ones one back: as contacts join and leave an index at a place.
    void insertSlot(uint32_t at);
    void eraseSlot(uint32_t at);
    size_t size() const { return slots_; }
    size_t bytes() const { return sets_.capacity() * sizeof(uint64_t); }

private:
    static constexpr size_t kTriples = 1000;
    static constexpr size_t kBlockWords = 8;  // 512 slots
    size_t words() const { return slots_ / 64 + 1; }
    size_t blocks() const { return sets_.size() / (kTriples * kBlockWords); }
    // The word of the triple's set that holds slots [64 * word, 64 * word + 64).
    uint64_t& at(size_t triple, size_t word) {
        return sets_[((word / kBlockWords) * kTriples + triple) * kBlockWords + word % kBlockWords];
    }
    uint64_t at(size_t triple, size_t word) const {
        return sets_[((word / kBlockWords) * kTriples + triple) * kBlockWords + word % kBlockWords];
    }
    // The codes of the threes of digits side by side in the text, each as it ends.
    template <class Each>
    static void forEachTriple(std::string_view text, Each each);
    size_t slots_;
    std::vector<uint64_t> sets_;
};
