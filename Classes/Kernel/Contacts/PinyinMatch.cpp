#include "Classes/Kernel/Contacts/PinyinMatch.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "Classes/Kernel/Contacts/PinyinTables.h"
#include "Classes/Kernel/Contacts/T9NameKeys.h"

namespace {

constexpr int kMemoQuery = 256;

constexpr uint8_t keypadDigit(int c) {
    constexpr const char* keys = "22233344455566677778889999";
    if (c >= 'a' && c <= 'z') return uint8_t(keys[c - 'a']);
    if (c >= 'A' && c <= 'Z') return uint8_t(keys[c - 'A']);
    return uint8_t(c);
}

int cutWords(const char16_t* name, int nameLength, int* starts) {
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
thread_local Memo tMemo;

struct Run {
    const char16_t* name;
    const int* words;  // word k starts at words[k]; words[k + 1] is the next start or the sentinel
    const char16_t* query;
    int queryLength;
    Memo* memo;  // null for the plain algorithm
    int* deepest = nullptr;  // detailed form: one past the deepest record entry written
    // capacity[k]: the most query units words k on can take; null when not worth knowing.
    const int* capacity = nullptr;
};

// From this query length on (for a query without whitespace, whose every unit a word must take),
// a run passes over a split that leaves more of the query than the words after it can take.
constexpr int kCapacityFromQuery = 8;

bool hasSpace(const char16_t* query, int queryLength) {
    for (int i = 0; i < queryLength; ++i) {
        if (PinyinIsBlank(query[i])) return true;
    }
    return false;
}

// The longest reading of ideograph word k, through the words as cut or as keyed.
int longestReading(const char16_t* name, const int* words, int k) {
    const uint16_t* list = nullptr;
    const int readings = PinyinReadingsOf(name[words[k]], &list);
    int longest = 0;
    for (int i = 0; i < readings; ++i) longest = std::max(longest, PinyinReadingLength(list[i]));
    return longest;
}
int longestReading(const char16_t*, const T9NameKeys& keys, int k) {
    int longest = 0;
    for (int i = 0; i < keys.readingCount(k); ++i) longest = std::max(longest, T9NameKeys::readingLength(keys.reading(k, i)));
    return longest;
}

// Fills capacity[0..total] (see Run) when the query is long enough to gain from it; returns
// capacity or null.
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

// Whether some word can take the query's first unit: every match starts with one that does,
// so a name without one is passed over without trying any split.
template <class F>
bool someWordTakesFirstUnit(const char16_t* name, const int* words, int total, const char16_t* query,
                            int queryLength) {
    int at = 0;
    while (at < queryLength && PinyinIsBlank(query[at])) ++at;
    if (at == queryLength) return false;
    const char16_t q = query[at];
    const bool readingStart = F::readingStart(q);
    for (int k = 0; k < total; ++k) {
        const char16_t c = name[words[k]];
        if (!PinyinIsIdeograph(c)) {
            if (F::unitEqual(c, q)) return true;
        } else if (c == q) {
            return true;
        } else if (readingStart) {
            const uint16_t* list = nullptr;
            const int readings = PinyinReadingsOf(c, &list);
            for (int i = 0; i < readings; ++i) {
                if (PinyinReadingLength(list[i]) > 0 && char16_t(F::syllables()[PinyinReadingOffset(list[i])]) == q) return true;
            }
        }
    }
    return false;
}

template <class F>
int matchRun(const Run& run, int k, int left, int qoff) {
    while (qoff < run.queryLength && PinyinIsBlank(run.query[qoff])) ++qoff;
    const int count = run.queryLength - qoff;
    if (count == 0 || left == 0 || (run.capacity && count > run.capacity[k])) return 0;
    int known;
    if (run.memo && run.memo->find(k, qoff, &known)) return known;

    const char16_t* q = run.query + qoff;
    const char16_t c = run.name[run.words[k]];
    int n, r;
    if (!PinyinIsIdeograph(c)) {
        n = r = latinTake<F>(run, k, q, count);
    } else if (q[0] == c) {
        n = r = 1;
    } else {
        int chosen;
        n = readingTake<F>(c, q, count, &chosen);
        r = 1;
    }
    int result = 0;
    if (n > 0) {
        if (left > 1) {
            for (int i = 1; i <= n && result == 0; ++i) {
                const int rest = matchRun<F>(run, k + 1, left - 1, qoff + i);
                if (rest > 0) result = rest + (run.words[k + 1] - run.words[k]);
            }
        }
        if (result == 0 && n == count) result = r;
    }
    if (run.memo) run.memo->store(k, qoff, result);
    return result;
}

int wordLength(const Run& run, int k) {
    const int next = run.words[k + 1];
    return next - run.words[k] - (PinyinIsBlank(run.name[next - 1]) ? 1 : 0);
}

template <class F>
int matchRunDetailed(const Run& run, int k, int left, int qoff, int d, const PinyinDetailedCursor& c) {
    while (qoff < run.queryLength && PinyinIsBlank(run.query[qoff])) ++qoff;
    const int count = run.queryLength - qoff;
    if (count == 0 || left == 0 || (run.capacity && count > run.capacity[k])) return 0;
    int known;
    if (run.memo && run.memo->find(k, qoff, &known)) return 0;  // only failures are stored

    const char16_t* q = run.query + qoff;
    const int start = run.words[k];
    const char16_t ch = run.name[start];
    int& offset = *c.displayOffset;
    if (run.deepest && *run.deepest < d + 1) *run.deepest = d + 1;
    int n, r;
    if (!PinyinIsIdeograph(ch)) {
        const int length = wordLength(run, k);
        n = r = latinTake<F>(run, k, q, count);
        if (n > 0) {
            c.matchTypes[d] = kPinyinMatchLatin;
            c.matchLocations[d] = start;
            c.matchLengths[d] = c.pinyinLengths[d] = n;
            c.pinyinLefts[d] = length;
            c.displayStarts[d] = offset;
        }
        offset += length + 1;
    } else if (q[0] == ch) {
        n = r = 1;
        c.matchTypes[d] = kPinyinMatchIdeograph;
        c.matchLocations[d] = start;
        c.matchLengths[d] = c.pinyinLengths[d] = c.pinyinLefts[d] = 1;
    } else if (F::readingStart(q[0])) {
        int chosen;
        n = readingTake<F>(ch, q, count, &chosen);
        r = 1;
        int chosenLength = 0;
        if (chosen >= 0) {
            const uint16_t* list = nullptr;
            PinyinReadingsOf(ch, &list);
            chosenLength = PinyinReadingLength(list[chosen]);
            std::memcpy(c.readings[d], PinyinSyllableLetters + PinyinReadingOffset(list[chosen]), chosenLength);
        }
        c.readings[d][chosenLength] = 0;
        c.matchTypes[d] = kPinyinMatchReading;
        c.displayStarts[d] = offset;
        c.pinyinLengths[d] = n;
        c.pinyinLefts[d] = chosenLength;
        if (n > 0) {
            c.matchLocations[d] = start;
            c.matchLengths[d] = 0;
        }
        offset += chosenLength + 1;
    } else {
        n = r = 0;
    }

    if (n > 0) {
        if (left == 1) {
            if (n == count) return r;
        } else {
            // A word that can take the whole rest tries to share it only once.
            const int tries = n == count ? 1 : n;
            for (int i = 1; i <= tries; ++i) {
                const int saved = offset;
                const int rest = matchRunDetailed<F>(run, k + 1, left - 1, qoff + i, d + 1, c);
                if (rest > 0) {
                    if (c.matchTypes[d] == kPinyinMatchReading) c.pinyinLengths[d] = i;
                    if (c.matchTypes[d] == kPinyinMatchLatin) c.matchLengths[d] = i;
                    return rest + (run.words[k + 1] - start);
                }
                c.matchLocations[d + 1] = -1;
                c.displayStarts[d + 1] = -1;
                offset = saved;
            }
            if (n == count) return r;
        }
    }
    if (run.memo) run.memo->store(k, qoff, 0);
    return 0;
}

template <class F>
int findMatch(const char16_t* name, int nameLength, const char16_t* query, int queryLength, int* outStart,
              int* outLength) {
    int words[kPinyinRecordSize];
    const int total = cutWords(name, nameLength, words);
    if (!someWordTakesFirstUnit<F>(name, words, total, query, queryLength)) return 0;
    tMemo.begin();
    int capacity[kPinyinRecordSize];
    const Run run{name, words, query, queryLength, &tMemo, nullptr,
                  fillCapacity(name, words, total, query, queryLength, capacity)};
    for (int k = 0; k < total; ++k) {
        const int r = matchRun<F>(run, k, total - k, 0);
        if (r > 0) {
            *outStart = words[k];
            *outLength = r;
            return 1;
        }
    }
    return 0;
}

void copyUnits(char16_t* slot, const char16_t* units, int length) {
    for (int i = 0; i < length && i < kPinyinSlotUnits; ++i) slot[i] = units[i];
}

void copyReading(char16_t* slot, const char* letters, int length) {
    for (int i = 0; i < length && i < kPinyinSlotUnits; ++i) {
        const char l = letters[i];
        slot[i] = char16_t(i == 0 && l >= 'a' && l <= 'z' ? l - 32 : l);
    }
}

// Fills the display slots of every word and the display positions of the matched words.
void buildDisplay(const Run& run, int total, int matched, const int32_t* displayStarts,
                  const char (*readings)[kPinyinReadingBuffer], PinyinMatchRecord& record) {
    int before = 0;  // display position of the first matched word
    int selfTyped = 0;  // display units of ideographs typed as themselves, which the offsets leave out
    int k = 0;
    for (int l = 0; l < total; ++l) {
        const int start = run.words[l];
        const char16_t ch = run.name[start];
        const bool isMatch = k < matched && record.matchLocations[k] == start;
        if (isMatch && record.matchTypes[k] == kPinyinMatchIdeograph) {
            record.pinyinLocations[k] =
                k == 0 ? before : record.pinyinLocations[k - 1] + record.pinyinLefts[k - 1] + 1;
            record.displaySlots[l][0] = ch;
            selfTyped += 2;
            ++k;
        } else if (isMatch) {
            record.pinyinLocations[k] = displayStarts[k] + before + selfTyped;
            if (record.matchTypes[k] == kPinyinMatchLatin) {
                copyUnits(record.displaySlots[l], run.name + start, wordLength(run, l));
            } else {
                copyReading(record.displaySlots[l], readings[k], int(std::strlen(readings[k])));
            }
            ++k;
        } else if (PinyinIsIdeograph(ch)) {
            char reading[kPinyinReadingBuffer];
            const int length = PinyinGetReading(ch, reading, 0);
            copyReading(record.displaySlots[l], reading, length);
            if (k == 0 && length > 0) before += length + 1;
        } else {
            const int length = wordLength(run, l);
            copyUnits(record.displaySlots[l], run.name + start, length);
            if (k == 0) before += length + 1;
        }
    }
}

void clearEntries(PinyinMatchRecord& record, int from, int to) {
    for (int i = from; i < to; ++i) {
        record.matchTypes[i] = record.matchLocations[i] = record.matchLengths[i] = -1;
        record.pinyinLocations[i] = record.pinyinLengths[i] = record.pinyinLefts[i] = -1;
    }
}

}  // namespace

void PinyinClearMatch(const char16_t* name, int nameLength, PinyinMatchRecord& record) {
    int words[kPinyinRecordSize];
    record.totalWords = cutWords(name, nameLength, words);
    clearEntries(record, 0, record.usedEntries);
    std::memset(record.displaySlots, 0, sizeof record.displaySlots[0] * size_t(record.usedSlots));
    record.usedSlots = 0;
    record.usedEntries = 0;
    record.matchLocations[0] = -1;
}

namespace {

template <class F>
int findMatchDetailed(const char16_t* name, int nameLength, const char16_t* query, int queryLength, int* outStart,
                      int* outLength, PinyinMatchRecord& record, bool display = true) {
    int words[kPinyinRecordSize];
    const int total = cutWords(name, nameLength, words);
    record.totalWords = total;
    // Everything past what the last call wrote is already reset.
    clearEntries(record, 0, record.usedEntries);
    std::memset(record.displaySlots, 0, sizeof record.displaySlots[0] * size_t(record.usedSlots));
    record.usedSlots = 0;
    record.usedEntries = 0;
    if (!someWordTakesFirstUnit<F>(name, words, total, query, queryLength)) {
        if (total > 0) *outLength = 0;
        return 0;
    }
    int32_t displayStarts[kPinyinRecordSize];
    char readings[kPinyinRecordSize][kPinyinReadingBuffer];
    for (int32_t& s : displayStarts) s = -1;

    int deepest = 0;
    tMemo.begin();
    int capacity[kPinyinRecordSize];
    const Run run{name, words, query, queryLength, &tMemo, &deepest,
                  fillCapacity(name, words, total, query, queryLength, capacity)};
    for (int u = 0; u < total; ++u) {
        int offset = 0;
        record.matchLocations[0] = -1;
        displayStarts[0] = -1;
        const PinyinDetailedCursor cursor{record.matchTypes, record.matchLocations, record.matchLengths, displayStarts,
                                          record.pinyinLengths, record.pinyinLefts, readings, &offset};
        const int r = matchRunDetailed<F>(run, u, total - u, 0, 0, cursor);
        *outLength = r;
        if (r > 0) {
            *outStart = words[u];
            int matched = 0;
            while (matched < kPinyinRecordSize && record.matchLocations[matched] != -1) ++matched;
            clearEntries(record, matched, deepest);
            record.usedEntries = matched;
            if (display) {
                buildDisplay(run, total, matched, displayStarts, readings, record);
                record.usedSlots = total;
            }
            return 1;
        }
    }
    // A failed attempt leaves no trace: the record reads as no match at all.
    clearEntries(record, 0, deepest);
    record.usedEntries = 0;
    return 0;
}

// The rank form: the detailed form's record without display, written only along the match
// found, so a failed split costs no writes. It finds the same match as the detailed form (the
// same split order, a word that can take the whole rest sharing it once) and leaves the same
// entries; failures are memoised only for queries long enough to need it.
constexpr int kRankMemoFromQuery = 6;

// W is how the run reads the words: a list of starts as cut on the call, or a name's keys.
template <class W>
struct RankRun {
    const char16_t* name;
    W words;
    const char16_t* query;
    int queryLength;
    Memo* memo;
    const int* capacity;
    PinyinMatchRecord* record;
    int* matched;  // set to the number of entries of the match found
    // starts[k]: bit (unit & 63) set for the first unit of each reading of ideograph word k;
    // null when not worth knowing.
    const uint64_t* starts = nullptr;
    // Keyed: windows[i] packs the query's units from i as T9NameKeys::shared reads them.
    const uint32_t* windows = nullptr;
};

// Fills starts (see RankRun), so that a split leaving the query at a unit no reading of the
// next ideograph starts with is refused without a look-up.
template <class F>
const uint64_t* fillReadingStarts(const char16_t* name, const int* words, int total, uint64_t* starts) {
    for (int k = 0; k < total; ++k) {
        starts[k] = 0;
        const uint16_t* list = nullptr;
        const int readings = PinyinReadingsOf(name[words[k]], &list);
        for (int i = 0; i < readings; ++i) {
            if (PinyinReadingLength(list[i]) > 0)
                starts[k] |= uint64_t(1) << (char16_t(F::syllables()[PinyinReadingOffset(list[i])]) & 63);
        }
    }
    return starts;
}

void setEntry(PinyinMatchRecord& r, int d, int32_t type, int32_t location, int32_t matchLength, int32_t pinyinLength,
              int32_t pinyinLeft) {
    r.matchTypes[d] = type;
    r.matchLocations[d] = location;
    r.matchLengths[d] = matchLength;
    r.pinyinLengths[d] = pinyinLength;
    r.pinyinLefts[d] = pinyinLeft;
}

// The entry of a Latin word k taking `taken` of the n query units it could take.
template <class W>
void setLatinEntry(PinyinMatchRecord& r, const char16_t* name, const W& words, int k, int d, int n, int taken) {
    const int start = words[k], next = words[k + 1];
    setEntry(r, d, kPinyinMatchLatin, start, taken, n, next - start - (PinyinIsBlank(name[next - 1]) ? 1 : 0));
}

// Entry d for word k taking `taken` of the n query units it could take.
template <class W>
void setRankEntry(const RankRun<W>& run, int k, int d, int32_t type, int n, int taken, int chosenLength) {
    PinyinMatchRecord& r = *run.record;
    const int start = run.words[k];
    if (type == kPinyinMatchLatin) {
        setLatinEntry(r, run.name, run.words, k, d, n, taken);
    } else if (type == kPinyinMatchIdeograph) {
        setEntry(r, d, type, start, 1, 1, 1);
    } else {
        setEntry(r, d, type, start, 0, taken, chosenLength);
    }
}

// The most of the query a reading of ideograph word k takes, with the length of the first
// reading that takes as much (left as it is when none takes any).
template <class F>
int takeReading(const RankRun<const int*>& run, int k, const char16_t* q, int count, int* chosenLength) {
    const char16_t ch = run.name[run.words[k]];
    int chosen;
    const int n = readingTake<F>(ch, q, count, &chosen);
    if (chosen >= 0) {
        const uint16_t* list = nullptr;
        PinyinReadingsOf(ch, &list);
        *chosenLength = PinyinReadingLength(list[chosen]);
    }
    return n;
}
template <class F>
int takeReading(const RankRun<T9NameKeys>& run, int k, const char16_t* q, int, int* chosenLength) {
    const uint32_t window = run.windows[q - run.query];
    int best = 0;
    for (int i = 0, readings = run.words.readingCount(k); i < readings; ++i) {
        const uint32_t reading = run.words.reading(k, i);
        const int p = T9NameKeys::shared(reading, window);
        if (p > best) {
            best = p;
            *chosenLength = T9NameKeys::readingLength(reading);
        }
    }
    return best;
}

template <class F, class W>
int matchRunRank(const RankRun<W>& run, int k, int left, int qoff, int d) {
    while (qoff < run.queryLength && PinyinIsBlank(run.query[qoff])) ++qoff;
    const int count = run.queryLength - qoff;
    if (count == 0 || left == 0 || (run.capacity && count > run.capacity[k])) return 0;
    const char16_t* q = run.query + qoff;
    const int start = run.words[k];
    const char16_t ch = run.name[start];
    // Bits may collide for units that start no reading; those take the full path.
    if (run.starts && PinyinIsIdeograph(ch) && q[0] != ch && !((run.starts[k] >> (q[0] & 63)) & 1)) return 0;
    int known;
    if (run.memo && run.memo->find(k, qoff, &known)) return 0;

    int n, r, chosenLength = 0;
    int32_t type;
    if (!PinyinIsIdeograph(ch)) {
        n = r = latinTake<F>(run, k, q, count);
        type = kPinyinMatchLatin;
    } else if (q[0] == ch) {
        n = r = 1;
        type = kPinyinMatchIdeograph;
    } else {
        n = takeReading<F>(run, k, q, count, &chosenLength);
        r = 1;
        type = kPinyinMatchReading;
    }
    if (n > 0) {
        if (left > 1) {
            const int tries = n == count ? 1 : n;
            for (int i = 1; i <= tries; ++i) {
                const int rest = matchRunRank<F>(run, k + 1, left - 1, qoff + i, d + 1);
                if (rest > 0) {
                    setRankEntry(run, k, d, type, n, i, chosenLength);
                    return rest + (run.words[k + 1] - start);
                }
            }
        }
        if (n == count) {
            setRankEntry(run, k, d, type, n, n, chosenLength);
            *run.matched = d + 1;
            return r;
        }
    }
    if (run.memo) run.memo->store(k, qoff, 0);
    return 0;
}

// A one-unit query: the first word that takes the unit is the whole match.
template <class F>
bool matchOneUnit(const char16_t* name, const int* words, int total, char16_t q, int* outStart,
                  PinyinMatchRecord& record) {
    const bool readingStart = F::readingStart(q);
    for (int k = 0; k < total; ++k) {
        const int start = words[k];
        const char16_t c = name[start];
        if (!PinyinIsIdeograph(c)) {
            if (!F::unitEqual(c, q)) continue;
            setLatinEntry(record, name, words, k, 0, 1, 1);
        } else if (c == q) {
            setEntry(record, 0, kPinyinMatchIdeograph, start, 1, 1, 1);
        } else {
            if (!readingStart) continue;
            const uint16_t* list = nullptr;
            const int readings = PinyinReadingsOf(c, &list);
            int i = 0;
            while (i < readings && !(PinyinReadingLength(list[i]) > 0 && F::syllables()[PinyinReadingOffset(list[i])] == q)) ++i;
            if (i == readings) continue;
            setEntry(record, 0, kPinyinMatchReading, start, 0, 1, PinyinReadingLength(list[i]));
        }
        *outStart = start;
        return true;
    }
    return false;
}
template <class F>
bool matchOneUnit(const char16_t* name, const T9NameKeys& keys, int total, char16_t q, int* outStart,
                  PinyinMatchRecord& record) {
    const bool readingStart = F::readingStart(q);
    const uint32_t code = T9NameKeys::unitCode(q);
    for (int k = 0; k < total; ++k) {
        const int start = keys[k];
        const char16_t c = name[start];
        if (!keys.ideograph(k)) {
            if (!F::unitEqual(c, q)) continue;
            setLatinEntry(record, name, keys, k, 0, 1, 1);
        } else if (c == q) {
            setEntry(record, 0, kPinyinMatchIdeograph, start, 1, 1, 1);
        } else {
            if (!readingStart) continue;
            const int readings = keys.readingCount(k);
            int i = 0;
            while (i < readings && (keys.reading(k, i) & 0xF) != code) ++i;
            if (i == readings) continue;
            setEntry(record, 0, kPinyinMatchReading, start, 0, 1, T9NameKeys::readingLength(keys.reading(k, i)));
        }
        *outStart = start;
        return true;
    }
    return false;
}

// The rank form over the words as W reads them; windows only with keys.
template <class F, class W>
int findMatchForRankIn(const char16_t* name, const W& words, int total, const char16_t* query, int queryLength,
                       int* outStart, int* outLength, PinyinMatchRecord& record, const uint32_t* windows) {
    record.totalWords = total;
    if (record.usedSlots > 0) {
        std::memset(record.displaySlots, 0, sizeof record.displaySlots[0] * size_t(record.usedSlots));
        record.usedSlots = 0;
    }
    const int used = record.usedEntries;
    int at = 0;
    while (at < queryLength && PinyinIsBlank(query[at])) ++at;
    int matched = 0;
    if (at + 1 == queryLength) {
        if (matchOneUnit<F>(name, words, total, query[at], outStart, record)) {
            *outLength = 1;
            matched = 1;
        }
    } else if (at < queryLength) {
        const int count = queryLength - at;
        Memo* memo = nullptr;
        if (count >= kRankMemoFromQuery) {
            tMemo.begin();
            memo = &tMemo;
        }
        int capacity[kPinyinRecordSize];
        uint64_t starts[kPinyinRecordSize];
        // Keys look readings up cheaply enough not to need the first units of each.
        const uint64_t* readingStarts = nullptr;
        if constexpr (std::is_same_v<W, const int*>) {
            if (memo) readingStarts = fillReadingStarts<F>(name, words, total, starts);
        }
        const RankRun<W> run{name,
                             words,
                             query,
                             queryLength,
                             memo,
                             fillCapacity(name, words, total, query, queryLength, capacity),
                             &record,
                             &matched,
                             readingStarts,
                             windows};
        for (int u = 0; u < total; ++u) {
            const int r = matchRunRank<F>(run, u, total - u, at, 0);
            if (r > 0) {
                *outStart = words[u];
                *outLength = r;
                break;
            }
        }
    }
    if (matched == 0 && total > 0) *outLength = 0;
    // What a detailed call placed there does not belong to this match.
    for (int i = 0; i < matched && i < used; ++i) record.pinyinLocations[i] = -1;
    clearEntries(record, matched, used);
    record.usedEntries = matched;
    return matched > 0 ? 1 : 0;
}

template <class F>
int findMatchForRank(const char16_t* name, int nameLength, const char16_t* query, int queryLength, int* outStart,
                     int* outLength, PinyinMatchRecord& record) {
    int words[kPinyinRecordSize];
    const int total = cutWords(name, nameLength, words);
    const int* cut = words;
    return findMatchForRankIn<F>(name, cut, total, query, queryLength, outStart, outLength, record, nullptr);
}

// The longest query the keyed form packs on the stack; a longer one takes the unkeyed form.
constexpr int kKeyedQuery = 64;

int measure(const char16_t* s) {
    int n = 0;
    while (s[n]) ++n;
    return n;
}

}  // namespace

const uint8_t KeypadDigitOfAscii[128] = {
#define K(c) keypadDigit(c)
#define ROW(b) K(b), K(b + 1), K(b + 2), K(b + 3), K(b + 4), K(b + 5), K(b + 6), K(b + 7)
    ROW(0), ROW(8), ROW(16), ROW(24), ROW(32), ROW(40), ROW(48), ROW(56),
    ROW(64), ROW(72), ROW(80), ROW(88), ROW(96), ROW(104), ROW(112), ROW(120),
#undef ROW
#undef K
};

PinyinMatchRecord::PinyinMatchRecord() : totalWords(0), usedEntries(0), usedSlots(0), displaySlots{} {
    clearEntries(*this, 0, kPinyinRecordSize);
}

void PinyinCopyMatchRecord(const PinyinMatchRecord& from, PinyinMatchRecord& to) {
    if (&from == &to) return;
    clearEntries(to, from.usedEntries, to.usedEntries);
    if (to.usedSlots > from.usedSlots) {
        std::memset(to.displaySlots[from.usedSlots], 0,
                    sizeof to.displaySlots[0] * size_t(to.usedSlots - from.usedSlots));
    }
    const size_t entries = sizeof(int32_t) * size_t(from.usedEntries);
    std::memcpy(to.matchLocations, from.matchLocations, entries);
    std::memcpy(to.matchTypes, from.matchTypes, entries);
    std::memcpy(to.matchLengths, from.matchLengths, entries);
    std::memcpy(to.pinyinLocations, from.pinyinLocations, entries);
    std::memcpy(to.pinyinLengths, from.pinyinLengths, entries);
    std::memcpy(to.pinyinLefts, from.pinyinLefts, entries);
    std::memcpy(to.displaySlots, from.displaySlots, sizeof from.displaySlots[0] * size_t(from.usedSlots));
    to.totalWords = from.totalWords;
    to.usedEntries = from.usedEntries;
    to.usedSlots = from.usedSlots;
}

int PinyinGetReading(char16_t c, char* buffer, int n) {
    buffer[0] = 0;
    const uint16_t* list = nullptr;
    if (n < 0 || n >= PinyinReadingsOf(c, &list)) return 0;
    const int length = PinyinReadingLength(list[n]);
    std::memcpy(buffer, PinyinSyllableLetters + PinyinReadingOffset(list[n]), length);
    buffer[length] = 0;
    return length;
}

char16_t PinyinInitialOfChar(char16_t c) {
    if (c >= 'A' && c <= 'Z') return char16_t(c + 32);
    if (!PinyinIsIdeograph(c)) return c;
    char reading[kPinyinReadingBuffer];
    return PinyinGetReading(c, reading, 0) > 0 ? char16_t(reading[0]) : 0;
}

int PinyinCutWords(const char16_t* name, int nameLength, int* starts) { return cutWords(name, nameLength, starts); }

int PinyinFindMatch(const char16_t* name, int nameLength, const char16_t* query, int queryLength, int* outStart,
                    int* outLength) {
    return findMatch<Letters>(name, nameLength, query, queryLength, outStart, outLength);
}

int T9FindMatch(const char16_t* name, int nameLength, const char16_t* query, int queryLength, int* outStart,
                int* outLength) {
    return findMatch<Keypad>(name, nameLength, query, queryLength, outStart, outLength);
}

PinyinRange PinyinMatchRange(const char16_t* name, const char16_t* query) {
    int start = 0, length = 0;
    if (!PinyinFindMatch(name, measure(name), query, measure(query), &start, &length)) return {0, 0};
    return {uint32_t(start), uint32_t(length)};
}

PinyinRange T9MatchRange(const char16_t* name, const char16_t* query) {
    int start = 0, length = 0;
    if (!T9FindMatch(name, measure(name), query, measure(query), &start, &length)) return {0, 0};
    return {uint32_t(start), uint32_t(length)};
}

int PinyinFindMatchDetailed(const char16_t* name, int nameLength, const char16_t* query, int queryLength,
                            int* outStart, int* outLength, PinyinMatchRecord& record) {
    return findMatchDetailed<Letters>(name, nameLength, query, queryLength, outStart, outLength, record);
}

int PinyinFindMatchForRank(const char16_t* name, int nameLength, const char16_t* query, int queryLength,
                           int* outStart, int* outLength, PinyinMatchRecord& record) {
    return findMatchForRank<Letters>(name, nameLength, query, queryLength, outStart, outLength, record);
}

int T9FindMatchForRank(const char16_t* name, int nameLength, const char16_t* query, int queryLength, int* outStart,
                       int* outLength, PinyinMatchRecord& record) {
    return findMatchForRank<Keypad>(name, nameLength, query, queryLength, outStart, outLength, record);
}

int T9FindMatchForRankKeyed(const char16_t* name, int nameLength, const uint32_t* keys, const char16_t* query,
                            int queryLength, int* outStart, int* outLength, PinyinMatchRecord& record) {
    if (!keys || queryLength > kKeyedQuery) {
        return findMatchForRank<Keypad>(name, nameLength, query, queryLength, outStart, outLength, record);
    }
    uint32_t windows[kKeyedQuery + 1];
    windows[queryLength] = 0;
    for (int i = queryLength - 1; i >= 0; --i) {
        windows[i] = (T9NameKeys::unitCode(query[i]) | windows[i + 1] << 4) & T9NameKeys::kDigitsMask;
    }
    const T9NameKeys words{keys};
    return findMatchForRankIn<Keypad>(name, words, words.total(), query, queryLength, outStart, outLength, record,
                                      windows);
}

int T9FindMatchDetailed(const char16_t* name, int nameLength, const char16_t* query, int queryLength,
                        int* outStart, int* outLength, PinyinMatchRecord& record) {
    return findMatchDetailed<Keypad>(name, nameLength, query, queryLength, outStart, outLength, record);
}

int PinyinMatchWords(const char16_t* name, const int* words, int wordsLeft, const char16_t* query, int queryLeft) {
    return matchRun<Letters>(Run{name, words, query, queryLeft, nullptr}, 0, wordsLeft, 0);
}

int T9MatchWords(const char16_t* name, const int* words, int wordsLeft, const char16_t* query, int queryLeft) {
    return matchRun<Keypad>(Run{name, words, query, queryLeft, nullptr}, 0, wordsLeft, 0);
}

int PinyinMatchWordsDetailed(const char16_t* name, const int* words, int wordsLeft, const char16_t* query,
                             int queryLeft, const PinyinDetailedCursor& cursor) {
    return matchRunDetailed<Letters>(Run{name, words, query, queryLeft, nullptr}, 0, wordsLeft, 0, 0, cursor);
}

int T9MatchWordsDetailed(const char16_t* name, const int* words, int wordsLeft, const char16_t* query, int queryLeft,
                         const PinyinDetailedCursor& cursor) {
    return matchRunDetailed<Keypad>(Run{name, words, query, queryLeft, nullptr}, 0, wordsLeft, 0, 0, cursor);
}
