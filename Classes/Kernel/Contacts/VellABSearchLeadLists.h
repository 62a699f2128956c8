#pragma once
// For each string of four and of five keypad digits, the slots of a search index whose names a
// query can start with it (PinyinLeadKeys' long codes), in slot order. Lists rather than a bit per
// slot, as there are 110,000 strings and a name gives few of them.
#include <cstddef>
#include <cstdint>
#include <vector>

class VellABSearchLeadLists {
public:
    VellABSearchLeadLists();
    // The slot joins or leaves the list of each code. Slots added in order before the first
    // settle are gathered and put in lists of their own size at once, as an index fills them.
    void add(const std::vector<uint32_t>& codes, uint32_t slot);
    void remove(const std::vector<uint32_t>& codes, uint32_t slot);
    void settle();
    // Once settled: the slots from `slot` on move one on, as a slot is put in before them; or
    // `slot` leaves every list and the slots after it move one back.
    void insertSlot(uint32_t slot);
    void eraseSlot(uint32_t slot);
    // Sets the bit of every slot in the code's list in `out`, a bit per slot; once settled.
    void markSlots(uint32_t code, uint64_t* out) const;
    // The code's list; once settled.
    const std::vector<uint32_t>& slotsOf(uint32_t code) const;
    size_t bytes() const;

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    std::vector<uint32_t> listOf_;  // per code: its place in lists_, or none yet
    std::vector<std::vector<uint32_t>> lists_;
    struct Staged {
        uint32_t code;
        uint32_t slot;
    };
    std::vector<Staged> staged_;
    bool settled_ = false;
};
