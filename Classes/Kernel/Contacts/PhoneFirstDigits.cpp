/*
 * Fills and reshapes a table of ten rows, one per digit, with one 16-bit entry per slot in each.
 * Reading a slot overwrites its ten entries, and resizing rebuilds all rows one entry longer or
 * shorter, so later slot numbers must count by the new layout.
 */
#include "Classes/Kernel/Contacts/PhoneFirstDigits.h"

#include <algorithm>

PhoneFirstDigits::PhoneFirstDigits(size_t slots) : slots_(slots), firsts_(10 * slots, kNotKept) {}

void PhoneFirstDigits::read(uint32_t slot, std::string_view text, const NvT9SearchBaseClass::PhoneSpan* spans,
                            uint32_t count) {
    uint16_t firsts[10];
    std::fill(std::begin(firsts), std::end(firsts), kNone);
    // Below kNotKept's phone, so no first is read as it.
    bool kept = count < 0xFE;
    for (uint32_t p = 0; kept && p < count; ++p) {
        const NvT9SearchBaseClass::PhoneSpan& span = spans[p];
        kept = span.units == span.end - span.begin;  // ASCII: a byte a unit
        for (uint32_t at = span.begin; kept && at < span.end; ++at) {
            const auto c = static_cast<unsigned char>(text[at]);
            // Phones and bytes are walked in order, so an entry already set is the earliest and
            // stays.
            if (c < '0' || c > '9' || firsts[c - '0'] != kNone) continue;
            if (at - span.begin > 0xFF) {
                kept = false;
            } else {
                // Digit 5 first met at place 3 of phone 2 gives 0x0203, which find splits back
                // into 2 and 3.
                firsts[c - '0'] = uint16_t(p << 8 | (at - span.begin));
            }
        }
    }
    // One phone that cannot be kept gives up the slot for all ten digits.
    for (size_t d = 0; d < 10; ++d) firsts_[d * slots_ + slot] = kept ? firsts[d] : kNotKept;
}

void PhoneFirstDigits::resize(uint32_t slot, bool insert) {
    const size_t slots = insert ? slots_ + 1 : slots_ - 1;
    std::vector<uint16_t> firsts;
    firsts.reserve(10 * slots);
    for (size_t d = 0; d < 10; ++d) {
        const auto row = firsts_.begin() + ptrdiff_t(d * slots_);
        firsts.insert(firsts.end(), row, row + slot);
        if (insert) firsts.push_back(kNotKept);
        firsts.insert(firsts.end(), row + slot + (insert ? 0 : 1), row + ptrdiff_t(slots_));
    }
    firsts_ = std::move(firsts);
    slots_ = slots;
}
