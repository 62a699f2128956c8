// Read-only tables of the keypad and initials search, generated at build time.
//
// PinyinReadingTable: one entry per ideograph U+4E00..U+9FA5 (index = code point - 0x4E00), then the
// reading lists. An entry is a kind n (bits 12-15) and a value v (bits 0-11):
//   0          no reading
//   1-10,14,15 one reading: n letters of PinyinSyllableLetters from offset v
//   11         two readings at PinyinPairBase + 2v
//   12         three readings at PinyinTripleBase + v
//   13         four readings at PinyinQuadBase + v
// Every list entry is itself a one-reading entry; the first reading is the most common one.
// PinyinSyllableDigits holds, at each offset, the keypad digit of the letter at that offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

extern const int PinyinReadingTableSize;
extern const int PinyinPairBase;
extern const int PinyinTripleBase;
extern const int PinyinQuadBase;
extern const uint16_t PinyinReadingTable[];
extern const char PinyinSyllableLetters[];
extern const char PinyinSyllableDigits[];

// A value worked out by `Make` for every ideograph U+4E00..U+9FA5 at first use, then looked
// up: the summaries read every word of every contact.
template <class T, T (*Make)(char16_t)>
const T& PinyinPerIdeograph(char16_t c) {
    static const std::vector<T> all = [] {
        std::vector<T> made;
        made.reserve(0x9FA5 - 0x4E00 + 1);
        for (int u = 0x4E00; u <= 0x9FA5; ++u) made.push_back(Make(char16_t(u)));
        return made;
    }();
    return all[size_t(c - 0x4E00)];
}

// The readings of an ideograph as one-reading entries; returns how many (0 for any other unit).
inline int PinyinReadingsOf(char16_t c, const uint16_t** list) {
    if (c < 0x4E00 || c > 0x9FA5) return 0;
    const uint16_t* entry = &PinyinReadingTable[c - 0x4E00];
    const int kind = *entry >> 12, value = *entry & 0xFFF;
    switch (kind) {
        case 0: return 0;
        case 11: *list = &PinyinReadingTable[PinyinPairBase + 2 * value]; return 2;
        case 12: *list = &PinyinReadingTable[PinyinTripleBase + value]; return 3;
        case 13: *list = &PinyinReadingTable[PinyinQuadBase + value]; return 4;
        default: *list = entry; return 1;
    }
}
inline int PinyinReadingLength(uint16_t entry) { return entry >> 12; }
inline int PinyinReadingOffset(uint16_t entry) { return entry & 0xFFF; }

// Keypad digit of each ASCII code: letters map to their key in either case, anything else to itself.
extern const uint8_t KeypadDigitOfAscii[128];
