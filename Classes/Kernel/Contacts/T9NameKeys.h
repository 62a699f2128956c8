// A name's words and the keypad digits of its ideographs' readings, worked out once when a
// contact is read, so a keypad match neither cuts the name nor looks its readings up again: it
// compares packed digits (see T9FindMatchForRankKeyed).
//
// keys[0] is the number of words; keys[1 + k] for k up to it (the last a sentinel, as
// PinyinCutWords leaves) holds the word's start (bits 0-15), whether it is an ideograph (bit 16),
// how many readings it has (bits 17-19) and where they begin among the readings (bits 20-27).
// The readings follow: a reading's digit i as its value + 1 in bits 4i..4i+3, its length in
// bits 24-27.
#pragma once

#include <cstdint>
#include <vector>

struct T9NameKeys {
    static constexpr int kLongestReading = 6;
    static constexpr uint32_t kDigitsMask = 0xFFFFFF;

    const uint32_t* keys;

    int total() const { return int(keys[0]); }
    int operator[](int k) const { return int(keys[1 + k] & 0xFFFF); }  // the word's start
    bool ideograph(int k) const { return (keys[1 + k] >> 16) & 1; }
    int readingCount(int k) const { return int((keys[1 + k] >> 17) & 7); }
    uint32_t reading(int k, int i) const { return keys[2 + total() + int(keys[1 + k] >> 20) + i]; }
    static int readingLength(uint32_t reading) { return int(reading >> 24); }

    // The nibble a query unit is compared as: 0, never a reading's, for anything but a digit.
    static uint32_t unitCode(char16_t c) { return c >= '0' && c <= '9' ? uint32_t(c - '0' + 1) : 0; }
    // How many units of the window (unitCode of the query's units from some offset, the first in
    // the lowest bits, zero past the end) the reading shares with it from its start.
    static int shared(uint32_t reading, uint32_t window) {
        const uint32_t differ = (reading ^ window) & kDigitsMask;
        const int same = differ ? __builtin_ctz(differ) / 4 : kLongestReading;
        const int length = readingLength(reading);
        return same < length ? same : length;
    }
};

// A query packed once for every name a search tries: windows[i] holds unitCode of the units
// from i on, as shared reads them. length is -1 for a query too long to pack.
struct T9QueryKeys {
    static constexpr int kLongest = 64;
    int length = -1;
    bool ideographs = false;  // whether some unit could be an ideograph typed as itself
    uint32_t windows[kLongest + 1] = {};
};
T9QueryKeys T9QueryKeysOf(const char16_t* query, int queryLength);

// Appends the keys of a name to `out` and answers how many it appended: none for a name that
// cannot be keyed (longer than 65,535 units, or a reading the packing cannot hold), which takes
// the unkeyed matcher.
uint32_t T9NameKeysOf(const char16_t* name, int nameLength, std::vector<uint32_t>& out);
