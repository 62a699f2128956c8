#pragma once
// A row of a bit per slot, `words` words long, read and written through `word(w)`, as a slot
// joins or leaves it at a place: the search index's sets shift their rows so when a contact is
// put in or taken out of its list.
#include <cstddef>
#include <cstdint>

// A clear bit put in at `slot`, the later ones one further on; the last word must have room.
template <class Word>
void insertSlotBit(Word word, size_t words, uint32_t slot) {
    const size_t first = slot / 64;
    const uint64_t low = (uint64_t(1) << (slot % 64)) - 1;  // the bits before `slot` in its word
    for (size_t w = words - 1; w > first; --w) word(w) = word(w) << 1 | word(w - 1) >> 63;
    word(first) = (word(first) & low) | (word(first) & ~low) << 1;
}

// The bit at `slot` taken out, the later ones one back.
template <class Word>
void eraseSlotBit(Word word, size_t words, uint32_t slot) {
    const size_t first = slot / 64;
    const uint64_t low = (uint64_t(1) << (slot % 64)) - 1;
    const auto next = [&](size_t w) { return w + 1 < words ? word(w + 1) << 63 : uint64_t(0); };
    word(first) = (word(first) & low) | ((word(first) >> 1) & ~low) | next(first);
    for (size_t w = first + 1; w < words; ++w) word(w) = word(w) >> 1 | next(w);
}
