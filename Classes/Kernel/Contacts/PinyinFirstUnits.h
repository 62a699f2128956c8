// A summary of a name small enough to keep beside every contact.
#pragma once

#include <cstddef>
#include <cstdint>

// A set of pairs of digits, first * 10 + second, as one key typed after another.
struct PinyinKeyPairs {
    uint64_t bits[2] = {0, 0};
    void add(int first, int second) {
        const int n = first * 10 + second;
        bits[n >> 6] |= uint64_t(1) << (n & 63);
    }
    // The pairs of `first` with each digit whose bit is set in `seconds`.
    void addRow(int first, uint16_t seconds) {
        const int n = first * 10;
        const uint64_t row = seconds & 0x3FFu;
        if (n < 64) {
            bits[0] |= row << n;
            if (n > 54) bits[1] |= row >> (64 - n);
        } else {
            bits[1] |= row << (n - 64);
        }
    }
    bool holds(const PinyinKeyPairs& other) const {
        return (bits[0] & other.bits[0]) == other.bits[0] && (bits[1] & other.bits[1]) == other.bits[1];
    }
};
// The pairs of ASCII digits side by side in a text.
PinyinKeyPairs PinyinKeyPairsOfText(const char* text, size_t length);

// What the keys of a query must be for a name to match it, so a search can pass over a name
// without running the matcher: the letters and keypad digits its words can start with, whether
// some word starts with another unit, which only that unit itself can take, (as hashed bits)
// the pairs of letters the first two keys can be (a word's first two, or a word's first and
// the next word's), every letter that its words' units hold, and every pair of keypad digits
// that may stand side by side anywhere in a query it matches: two of a word's units in a row,
// or any of a word's units and the first of the next word. It also keeps the most units one
// word can take (its units up to a blank, or its longest reading), which a query that no word
// after the first can take part of must fit in.
struct PinyinFirstUnits {
    static constexpr uint8_t kLongestKept = 63;  // or more: a query of any length may fit
    uint32_t letters = 0;  // bit n: 'a' + n
    uint16_t digits = 0;   // bit n: '0' + n
    bool otherLetter : 1 = false;
    bool otherDigit : 1 = false;
    uint8_t longest : 6 = 0;
    uint32_t letterPairs = 0;  // first letter * 26 + second, hashed to a bit
    uint32_t allLetters = 0;   // bit n: 'a' + n
    PinyinKeyPairs keyPairs;
};
PinyinFirstUnits PinyinFirstUnitsOf(const char16_t* name, int nameLength);

// What PinyinMayMatch reads of a query in a family, worked out once for the names of a search.
struct PinyinQueryUnits {
    enum class Kind : uint8_t { kNone, kAny, kOther, kKeys };
    Kind kind = Kind::kNone;  // blanks only; starts with an ideograph; with another unit; with a letter or digit
    bool keypad = false;
    int8_t first = -1;   // the first letter or digit
    int8_t second = -1;  // the next, -1 when none or another unit
    // Keypad: the digits after the first unit, and whether another unit but a blank comes there:
    // where a word after the first may start taking the query.
    uint16_t later = 0;
    bool laterOther = false;
    PinyinKeyPairs keyPairs;  // keypad: every pair of digits side by side, blanks passed over
    uint32_t letters = 0;     // letters: every letter in it
    int32_t units = 0;        // keypad: from the first unit to the end, blanks included
    // Keypad: how many of the first units are digits, blanks passed over (up to 5), and those
    // digits read as a number, as PinyinLeadKeys keeps them.
    int8_t leadKeys = 0;
    int32_t lead = 0;
};
PinyinQueryUnits PinyinQueryUnitsOf(const char16_t* query, int queryLength, bool keypad);
// False only when the name cannot match the query in the family; true says nothing.
bool PinyinMayMatch(const PinyinFirstUnits& units, const PinyinQueryUnits& query);
bool PinyinMayMatch(const PinyinFirstUnits& units, const char16_t* query, int queryLength, bool keypad);
