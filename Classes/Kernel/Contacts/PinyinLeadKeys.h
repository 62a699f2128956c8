// The keys a keypad query must start with for a name to match it, kept per contact in the search
// index so a search asks only the contacts whose name can start the query's first keys.
#pragma once

#include <cstdint>
#include <vector>

// The strings of two to five keypad digits that the first keys of a query matching the name
// by keypad can be, blanks passed over: since a query matches consecutive words from some word
// on, each giving a prefix of its units or of one of its readings, these are the first keys of
// every such run of words. A bit per string of two or three, its digits read as a number (first * 100
// + ...).
struct PinyinLeadKeys {
    static constexpr int kPairs = 100;
    static constexpr int kTriples = 1000;
    // The strings of four and five keys, too many for a bit each, are told by a code: a four-key
    // string's number, or kFours plus a five-key string's.
    static constexpr int kFours = 10000;
    static constexpr int kLongCodes = kFours + 100000;
    static constexpr int longCode(int keys, int lead) { return keys == 4 ? lead : kFours + lead; }
    uint64_t pairs[2] = {0, 0};
    uint64_t triples[16] = {};
    void addPair(int code) { pairs[code >> 6] |= uint64_t(1) << (code & 63); }
    void addTriple(int code) { triples[code >> 6] |= uint64_t(1) << (code & 63); }
    bool holdsPair(int code) const { return (pairs[code >> 6] >> (code & 63)) & 1; }
    bool holdsTriple(int code) const { return (triples[code >> 6] >> (code & 63)) & 1; }
};
// With `longer`, also the codes of the strings of four and of five keys, each once, in no order.
PinyinLeadKeys PinyinLeadKeysOf(const char16_t* name, int nameLength, std::vector<uint32_t>* longer = nullptr);
