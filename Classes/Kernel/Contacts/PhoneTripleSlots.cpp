/*
 * Holds a bit set of slots for each of the 1000 strings of three digits. Marking and querying cut
 * text with the same forEachTriple, so a query meets the sets its phones were marked in. Inserting
 * or erasing a slot shifts the bits of all sets.
 */
#include "Classes/Kernel/Contacts/PhoneTripleSlots.h"

#include <algorithm>

#include "Classes/Kernel/Contacts/SlotBitShift.h"

// Rounded up to whole blocks: 600 slots need 10 words, so each set gets 16.
PhoneTripleSlots::PhoneTripleSlots(size_t slots)
    : slots_(slots), sets_((words() + kBlockWords - 1) / kBlockWords * kBlockWords * kTriples, 0) {}

template <class Each>
void PhoneTripleSlots::forEachTriple(std::string_view text, Each each) {
    // The last three digits read, as they run on.
    unsigned run = 0, triple = 0;
    for (const char c : text) {
        const unsigned digit = unsigned(static_cast<unsigned char>(c)) - '0';
        if (digit > 9) {
            run = 0;
            continue;
        }
        // After 123, a 4 gives 1234 % 1000 = 234. Digits from before a break are pushed out by the
        // time run is 3 again.
        triple = (triple * 10 + digit) % 1000;
        if (++run >= 3) each(size_t(triple));
    }
}

void PhoneTripleSlots::mark(uint32_t slot, std::string_view text, bool on) {
    const uint64_t bit = uint64_t(1) << (slot % 64);
    forEachTriple(text, [&](size_t triple) {
        uint64_t& word = at(triple, slot / 64);
        word = on ? word | bit : word & ~bit;
    });
}

void PhoneTripleSlots::clear() { std::fill(sets_.begin(), sets_.end(), 0); }

// Slots found are candidates only: for 1234, one phone may hold 123 and another 234.
bool PhoneTripleSlots::slotsHoldingAll(std::string_view query, std::vector<uint64_t>& out) const {
    bool any = false;
    forEachTriple(query, [&](size_t triple) {
        if (!any) out.assign(words(), ~uint64_t(0));
        any = true;
        for (size_t w = 0; w < out.size(); ++w) out[w] &= at(triple, w);
    });
    return any;
}

void PhoneTripleSlots::insertSlot(uint32_t at) {
    // With 511 slots the next one needs a ninth word, so a block is added at the end, where it
    // moves no existing word.
    if ((slots_ + 1) / 64 + 1 > blocks() * kBlockWords) {
        // A block more for every set.
        sets_.resize(sets_.size() + kTriples * kBlockWords, 0);
    }
    const size_t words = (slots_ + 1) / 64 + 1;  // once the slot is in
    for (size_t t = 0; t < kTriples; ++t) {
        insertSlotBit([&](size_t w) -> uint64_t& { return this->at(t, w); }, words, at);
    }
    ++slots_;
}

void PhoneTripleSlots::eraseSlot(uint32_t at) {
    for (size_t t = 0; t < kTriples; ++t) {
        // words() must still count the slot being taken out, so slots_ drops only after the loop.
        eraseSlotBit([&](size_t w) -> uint64_t& { return this->at(t, w); }, words(), at);
    }
    --slots_;
}
