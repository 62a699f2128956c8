// The rank form of the matcher, over a name cut on the call or over its keys.
#include "Classes/Kernel/Contacts/PinyinMatch.h"

#include <type_traits>

#include "Classes/Kernel/Contacts/PinyinMatchParts.h"

using namespace pinyin_match;

namespace {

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
    // Keyed: the query packed.
    const T9QueryKeys* packed = nullptr;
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
    const uint32_t window = run.packed->windows[q - run.query];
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

bool isIdeograph(const RankRun<const int*>& run, int k) { return PinyinIsIdeograph(run.name[run.words[k]]); }
bool isIdeograph(const RankRun<T9NameKeys>& run, int k) { return run.words.ideograph(k); }
// Whether the query unit is the ideograph at start itself; keys spare reading the name when the
// query holds no ideograph.
bool typedAsItself(const RankRun<const int*>& run, char16_t q, int start) { return q == run.name[start]; }
bool typedAsItself(const RankRun<T9NameKeys>& run, char16_t q, int start) {
    return run.packed->ideographs && q == run.name[start];
}

template <class F, class W>
int matchRunRank(const RankRun<W>& run, int k, int left, int qoff, int d) {
    while (qoff < run.queryLength && PinyinIsBlank(run.query[qoff])) ++qoff;
    const int count = run.queryLength - qoff;
    if (count == 0 || left == 0 || (run.capacity && count > run.capacity[k])) return 0;
    const char16_t* q = run.query + qoff;
    const int start = run.words[k];
    const bool ideograph = isIdeograph(run, k);
    // Bits may collide for units that start no reading; those take the full path.
    if (run.starts && ideograph && q[0] != run.name[start] && !((run.starts[k] >> (q[0] & 63)) & 1)) return 0;
    int known;
    if (run.memo && run.memo->find(k, qoff, &known)) return 0;

    int n, r, chosenLength = 0;
    int32_t type;
    if (!ideograph) {
        n = r = latinTake<F>(run, k, q, count);
        type = kPinyinMatchLatin;
    } else if (typedAsItself(run, q[0], start)) {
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
        if (!keys.ideograph(k)) {
            if (!F::unitEqual(name[start], q)) continue;
            setLatinEntry(record, name, keys, k, 0, 1, 1);
        } else if (PinyinIsIdeograph(q) && name[start] == q) {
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

// The rank form over the words as W reads them; the packed query only with keys.
template <class F, class W>
int findMatchForRankIn(const char16_t* name, const W& words, int total, const char16_t* query, int queryLength,
                       int* outStart, int* outLength, PinyinMatchRecord& record, const T9QueryKeys* packed) {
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
                             packed};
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

}  // namespace

int PinyinFindMatchForRank(const char16_t* name, int nameLength, const char16_t* query, int queryLength,
                           int* outStart, int* outLength, PinyinMatchRecord& record) {
    return findMatchForRank<Letters>(name, nameLength, query, queryLength, outStart, outLength, record);
}

int T9FindMatchForRank(const char16_t* name, int nameLength, const char16_t* query, int queryLength, int* outStart,
                       int* outLength, PinyinMatchRecord& record) {
    return findMatchForRank<Keypad>(name, nameLength, query, queryLength, outStart, outLength, record);
}

int T9FindMatchForRankKeyed(const char16_t* name, int nameLength, const uint32_t* keys, const char16_t* query,
                            int queryLength, const T9QueryKeys& packed, int* outStart, int* outLength,
                            PinyinMatchRecord& record) {
    if (!keys || packed.length != queryLength) {
        return findMatchForRank<Keypad>(name, nameLength, query, queryLength, outStart, outLength, record);
    }
    const T9NameKeys words{keys};
    return findMatchForRankIn<Keypad>(name, words, words.total(), query, queryLength, outStart, outLength, record,
                                      &packed);
}
