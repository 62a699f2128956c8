// A summary of a name small enough to keep beside every contact.
#pragma once

#include <cstdint>

// What the first keys of a query must be for a name to match it, so a search can pass over a
// name without running the matcher: the letters and keypad digits its words can start with,
// whether some word starts with another unit, which only that unit itself can take, and (as
// hashed bits) the pairs of letters or digits the first two keys can be: a word's first two,
// or a word's first and the next word's.
struct PinyinFirstUnits {
    uint32_t letters = 0;  // bit n: 'a' + n
    uint16_t digits = 0;   // bit n: '0' + n
    bool otherLetter = false;
    bool otherDigit = false;
    uint32_t letterPairs = 0;  // first letter * 26 + second, hashed to a bit
    uint32_t digitPairs = 0;   // first digit * 10 + second, hashed to a bit
};
PinyinFirstUnits PinyinFirstUnitsOf(const char16_t* name, int nameLength);
// False only when the name cannot match the query in the family; true says nothing.
bool PinyinMayMatch(const PinyinFirstUnits& units, const char16_t* query, int queryLength, bool keypad);
