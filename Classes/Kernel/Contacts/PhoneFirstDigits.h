#pragma once
// For each contact of a search index and each digit, the first of its phones that holds the
// digit and where, so a search by one digit, which nearly every contact answers with a phone,
// reads no phone's text. Kept apart by digit, so such a search reads two bytes a contact. A
// contact with a phone of fewer UTF-16 units than bytes (outside ASCII), whose places count
// units, or with phones too many or too long to fit a byte, is searched in the text.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"

class PhoneFirstDigits {
public:
    explicit PhoneFirstDigits(size_t slots);
    // The phones of the slot as their text (`spans` counted from its start) now reads.
    void read(uint32_t slot, std::string_view text, const NvT9SearchBaseClass::PhoneSpan* spans, uint32_t count);
    // A slot put in before `slot`'s place, with nothing kept for it until it is read; or the
    // slot taken out, the later ones moving one back.
    void insertSlot(uint32_t slot) { resize(slot, true); }
    void eraseSlot(uint32_t slot) { resize(slot, false); }
    // The digit of a query of one digit, else -1.
    static int digitOf(std::string_view query) {
        return query.size() == 1 && query[0] >= '0' && query[0] <= '9' ? query[0] - '0' : -1;
    }
    // As findPhone for the one-digit query `digit` over the slot's phones, whose longest is
    // `maxUnits` long: false when there is no digit or the slot is searched in the text.
    bool find(uint32_t slot, int digit, uint32_t maxUnits, NvT9SearchBaseClass::PhoneHit& hit) const {
        if (digit < 0) return false;
        const uint16_t first = firsts_[size_t(digit) * slots_ + slot];
        if (first == kNotKept) return false;
        hit = {};
        if (maxUnits == 0) return true;
        hit.searched = true;
        if (first == kNone) return true;
        hit.phone = first >> 8;
        hit.range = {uint32_t(first & 0xFF), 1};
        return true;
    }

private:
    // A phone and a place of a byte each.
    static constexpr uint16_t kNone = 0xFFFF;
    static constexpr uint16_t kNotKept = 0xFFFE;
    void resize(uint32_t slot, bool insert);

    size_t slots_;
    std::vector<uint16_t> firsts_;  // digit by digit, one a slot
};
