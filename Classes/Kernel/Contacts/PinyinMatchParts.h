// What the matcher's files share: cutting a name into words, the two families, the memo, and
// how much of the query a word takes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/PinyinTables.h"
#include "Classes/Kernel/Contacts/T9NameKeys.h"

namespace pinyin_match {

constexpr int kMemoQuery = 256;

inline int cutWords(const char16_t* name, int nameLength, int* starts) {
    int i = 0, count = 0;
    while (i < nameLength && PinyinIsBlank(name[i])) ++i;
    while (i < nameLength && count < kPinyinMaxWords) {
        starts[count++] = i;
        if (!PinyinIsIdeograph(name[i++])) {
            while (i < nameLength && !PinyinIsBlank(name[i]) && !PinyinIsIdeograph(name[i])) ++i;
        }
        while (i < nameLength && PinyinIsBlank(name[i])) ++i;
    }
    starts[count] = i;
    return count;
}

struct Letters {
    static bool unitEqual(char16_t nameUnit, char16_t queryUnit) {
        if (nameUnit >= 'A' && nameUnit <= 'Z') nameUnit = char16_t(nameUnit + 32);
        return nameUnit == queryUnit;
    }
    static bool readingStart(char16_t q) { return q >= 'a' && q <= 'z'; }
    static const char* syllables() { return PinyinSyllableLetters; }
};

struct Keypad {
    static bool unitEqual(char16_t nameUnit, char16_t queryUnit) {
        if (nameUnit < 128) nameUnit = KeypadDigitOfAscii[nameUnit];
        return nameUnit == queryUnit;
    }
    static bool readingStart(char16_t q) { return q >= '2' && q <= '9'; }
    static const char* syllables() { return PinyinSyllableDigits; }
};

// Failures (and, for the range form, results) of a word run keyed by (word, query offset).
// Direct-mapped on the offset with the offset kept beside the value, so queries of any length
// stay memoised (a longer one may only recompute a cell it shares). Stamped by call, so a
// call never clears the table; thread-local, so nothing is allocated.
struct Memo {
    struct Cell {
        uint16_t stamp;
        uint16_t offsetHigh;
        int32_t value;
    };
    uint16_t generation = 0;
    Cell cells[kPinyinRecordSize][kMemoQuery];

    void begin() {
        if (++generation == 0) {
            std::memset(cells, 0, sizeof cells);
            generation = 1;
        }
    }
    bool find(int k, int q, int* out) const {
        const Cell& c = cells[k][q % kMemoQuery];
        if (c.stamp != generation || c.offsetHigh != uint16_t(q / kMemoQuery)) return false;
        *out = c.value;
        return true;
    }
    void store(int k, int q, int v) {
        if (q / kMemoQuery > 0xFFFF) return;
        cells[k][q % kMemoQuery] = {generation, uint16_t(q / kMemoQuery), v};
    }
};
inline thread_local Memo tMemo;

// From this query length on (for a query without whitespace, whose every unit a word must take),
// a run passes over a split that leaves more of the query than the words after it can take.
constexpr int kCapacityFromQuery = 8;

inline bool hasSpace(const char16_t* query, int queryLength) {
    for (int i = 0; i < queryLength; ++i) {
        if (PinyinIsBlank(query[i])) return true;
    }
    return false;
}

// The longest reading of ideograph word k, through the words as cut or as keyed.
inline int longestReading(const char16_t* name, const int* words, int k) {
    const uint16_t* list = nullptr;
    const int readings = PinyinReadingsOf(name[words[k]], &list);
    int longest = 0;
    for (int i = 0; i < readings; ++i) longest = std::max(longest, PinyinReadingLength(list[i]));
    return longest;
}
inline int longestReading(const char16_t*, const T9NameKeys& keys, int k) {
    int longest = 0;
    for (int i = 0; i < keys.readingCount(k); ++i) longest = std::max(longest, T9NameKeys::readingLength(keys.reading(k, i)));
    return longest;
}

// Fills capacity[0..total] (capacity[k]: the most query units words k on can take) when the
// query is long enough to gain from it; returns capacity or null.
template <class W>
int* fillCapacity(const char16_t* name, const W& words, int total, const char16_t* query, int queryLength,
                  int* capacity) {
    if (queryLength < kCapacityFromQuery || hasSpace(query, queryLength)) return nullptr;
    capacity[total] = 0;
    for (int k = total - 1; k >= 0; --k) {
        const int start = words[k], next = words[k + 1];
        int take = 1;  // an ideograph typed as itself
        if (!PinyinIsIdeograph(name[start])) {
            take = 0;  // the units before the first blank
            while (start + take < next && !PinyinIsBlank(name[start + take])) ++take;
        } else {
            take = std::max(take, longestReading(name, words, k));
        }
        capacity[k] = capacity[k + 1] + take;
    }
    return capacity;
}

// Units of a Latin word the query takes.
template <class F, class R>
int latinTake(const R& run, int k, const char16_t* q, int count) {
    const int start = run.words[k], end = run.words[k + 1];
    int n = 0;
    while (n < count && start + n < end && !PinyinIsBlank(run.name[start + n]) && F::unitEqual(run.name[start + n], q[n])) ++n;
    return n;
}

// Longest common prefix of the query with a reading; *chosen gets the first reading that gives it.
template <class F>
int readingTake(char16_t c, const char16_t* q, int count, int* chosen) {
    *chosen = -1;
    if (!F::readingStart(q[0])) return 0;
    const uint16_t* list = nullptr;
    const int readings = PinyinReadingsOf(c, &list);
    const char* syllables = F::syllables();
    int best = 0;
    for (int i = 0; i < readings; ++i) {
        const char* s = syllables + PinyinReadingOffset(list[i]);
        const int len = PinyinReadingLength(list[i]);
        int p = 0;
        while (p < len && p < count && char16_t(s[p]) == q[p]) ++p;
        if (p > best) {
            best = p;
            *chosen = i;
        }
    }
    return best;
}

inline void clearEntries(PinyinMatchRecord& record, int from, int to) {
    for (int i = from; i < to; ++i) {
        record.matchTypes[i] = record.matchLocations[i] = record.matchLengths[i] = -1;
        record.pinyinLocations[i] = record.pinyinLengths[i] = record.pinyinLefts[i] = -1;
    }
}

}  // namespace pinyin_match
