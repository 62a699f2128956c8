// The keys a keypad query must start with for a name to match it, kept per contact in the search
// index so a search asks only the contacts whose name can start the query's first keys.
#pragma once

#include <cstdint>

// The strings of two and of three keypad digits that the first keys of a query matching the name
// by keypad can be, blanks passed over: since a query matches consecutive words from some word
// on, each giving a prefix of its units or of one of its readings, these are the first keys of
// every such run of words. A bit per string, its digits read as a number (first * 100 + ...).
struct PinyinLeadKeys {
    static constexpr int kPairs = 100;
    static constexpr int kTriples = 1000;
    uint64_t pairs[2] = {0, 0};
    uint64_t triples[16] = {};
    void addPair(int code) { pairs[code >> 6] |= uint64_t(1) << (code & 63); }
    void addTriple(int code) { triples[code >> 6] |= uint64_t(1) << (code & 63); }
    bool holdsPair(int code) const { return (pairs[code >> 6] >> (code & 63)) & 1; }
    bool holdsTriple(int code) const { return (triples[code >> 6] >> (code & 63)) & 1; }
};
PinyinLeadKeys PinyinLeadKeysOf(const char16_t* name, int nameLength);
