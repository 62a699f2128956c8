/*
 * Matches a query against a name by pinyin letters or keypad digits, with one set of templates
 * that takes the family, Letters or Keypad, as argument. The find forms cut the name into words,
 * drop names where no word can take the query's first unit, then try each word as the start until
 * one succeeds. The recursive matchers give each word a prefix of the query and pass the rest to
 * the next word, remembering states in the memo tMemo. The detailed form also writes a record
 * entry per matched word, from which buildDisplay lays out the display text.
 */
#include "Classes/Kernel/Contacts/PinyinMatch.h"

#include <algorithm>
#include <cstring>

#include "Classes/Kernel/Contacts/PinyinMatchParts.h"
#include "Platform/Core/Text.h"

using namespace pinyin_match;

namespace {

// Returns the digit as a character, not a number: 's' is index 18 of the string and gives '7'.
// Whatever is not a letter maps to itself, so a digit in a name still compares equal to the same
// digit typed.
constexpr uint8_t keypadDigit(int c) {
    constexpr const char* keys = "22233344455566677778889999";
    if (c >= 'a' && c <= 'z') return uint8_t(keys[c - 'a']);
    if (c >= 'A' && c <= 'Z') return uint8_t(keys[c - 'A']);
    return uint8_t(c);
}

// What stays fixed during one search, passed by reference down the recursion. It owns nothing, so
// the name, word list, query and capacity array must outlive it.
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

// Whether some word can take the query's first unit: every match starts with one that does,
// so a name without one is passed over without trying any split.
template <class F>
bool someWordTakesFirstUnit(const char16_t* name, const int* words, int total, const char16_t* query,
                            int queryLength) {
    int at = 0;
    while (at < queryLength && PinyinIsBlank(query[at])) ++at;
    // A query that is empty or all blanks matches nothing, and returning here also keeps the read
    // below inside the query.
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
                // Only the first unit of each reading is compared, taken from the family's own
                // table, so the same offset yields a letter or a digit. A reading of length zero
                // has no first unit and is skipped.
                if (PinyinReadingLength(list[i]) > 0 && char16_t(F::syllables()[PinyinReadingOffset(list[i])]) == q) return true;
            }
        }
    }
    return false;
}

// Returns how many name units the match covers from the start of word k, blanks between words
// included, or 0. For the name "ab cd" and the query "abc", word 0 can take 2 units; giving it 1
// leaves "bc", which "cd" refuses, giving it 2 leaves "c", which "cd" takes for 1, so the result
// is 1 + 3 = 4, the stretch "ab c".
template <class F>
int matchRun(const Run& run, int k, int left, int qoff) {
    while (qoff < run.queryLength && PinyinIsBlank(run.query[qoff])) ++qoff;
    const int count = run.queryLength - qoff;
    // A used-up query counts as failure here, because success is decided one level up, by the word
    // that takes the last unit. The capacity test drops a state whose remaining query is longer
    // than the remaining words can take.
    if (count == 0 || left == 0 || (run.capacity && count > run.capacity[k])) return 0;
    int known;
    // The lookup comes after the blanks are skipped, so splits that differ only in blanks share a
    // state. The number of words left need not be part of the key: in a find it is always total -
    // k.
    if (run.memo && run.memo->find(k, qoff, &known)) return known;

    const char16_t* q = run.query + qoff;
    const char16_t c = run.name[run.words[k]];
    int n, r;
    if (!PinyinIsIdeograph(c)) {
        n = r = latinTake<F>(run, k, q, count);
    } else if (q[0] == c) {
        // An ideograph covers one name unit however many letters of its reading are typed, so r is
        // 1, while a Latin word covers as many units as it takes.
        n = r = 1;
    } else {
        int chosen;
        n = readingTake<F>(c, q, count, &chosen);
        r = 1;
    }
    int result = 0;
    if (n > 0) {
        if (left > 1) {
            // Shorter takes come first, so a match spread over more words wins over one word
            // taking everything. For the name "ab b" and the query "ab", giving word 0 one unit
            // lets word 1 take "b", and the result is 1 + 3 = 4 rather than 2.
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

// The distance to the next start includes the blank that parts the words, so one is taken off when
// the unit before the next start is blank: in "ab cd" word 0 has 3 - 0 - 1 = 2 units. Between
// adjoining ideographs nothing is taken off.
int wordLength(const Run& run, int k) {
    const int next = run.words[k + 1];
    return next - run.words[k] - (PinyinIsBlank(run.name[next - 1]) ? 1 : 0);
}

// Like matchRun, but writes entry d for word k on the way down, before it is known whether the
// rest matches. Entries are therefore provisional until a positive result returns, and failed
// branches have to be undone or cleared.
template <class F>
int matchRunDetailed(const Run& run, int k, int left, int qoff, int d, const PinyinDetailedCursor& c) {
    while (qoff < run.queryLength && PinyinIsBlank(run.query[qoff])) ++qoff;
    const int count = run.queryLength - qoff;
    if (count == 0 || left == 0 || (run.capacity && count > run.capacity[k])) return 0;
    int known;
    // A success returns straight through all levels and ends the search, so it is never looked up
    // again. A remembered failure holds for any depth d, since it depends only on the word and the
    // query position.
    if (run.memo && run.memo->find(k, qoff, &known)) return 0;  // only failures are stored

    const char16_t* q = run.query + qoff;
    const int start = run.words[k];
    const char16_t ch = run.name[start];
    int& offset = *c.displayOffset;
    // Raised before entry d is written, so that the caller can later clear all that abandoned
    // branches left behind.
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
        // The offset moves past the whole word plus one separator, not just the part taken, as the
        // display shows the word in full.
        offset += length + 1;
    } else if (q[0] == ch) {
        n = r = 1;
        // Neither a display start nor an advance of the offset is recorded for an ideograph typed
        // as itself; buildDisplay works out its position and makes up for its width.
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
            // The letters are copied for the keypad family too, so a match by digits still
            // displays a spelled reading.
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
        // The last word has nobody to share with, so it must take the whole rest or the state
        // fails.
        if (left == 1) {
            if (n == count) return r;
        } else {
            // A word that can take the whole rest tries to share it only once.
            const int tries = n == count ? 1 : n;
            for (int i = 1; i <= tries; ++i) {
                const int saved = offset;
                const int rest = matchRunDetailed<F>(run, k + 1, left - 1, qoff + i, d + 1, c);
                if (rest > 0) {
                    // The entry was written with the full take n, but this word ended up with only
                    // i units, so its length is cut back. matchTypes[d] still belongs to this
                    // word, as deeper calls write from d + 1 on.
                    if (c.matchTypes[d] == kPinyinMatchReading) c.pinyinLengths[d] = i;
                    if (c.matchTypes[d] == kPinyinMatchLatin) c.matchLengths[d] = i;
                    return rest + (run.words[k + 1] - start);
                }
                // The failed branch may have filled the next entry. Were it not reset, a match
                // ending at this word would be counted as one word longer, because the matched
                // entries are counted up to the first -1.
                c.matchLocations[d + 1] = -1;
                c.displayStarts[d + 1] = -1;
                // The next split must start from the offset just behind this word, not from where
                // the failed branch left it.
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
    // Memo keys hold only a word and a query position, so results from another name or query would
    // be wrong answers here; the memo is begun anew before the first lookup.
    tMemo.begin();
    int capacity[kPinyinRecordSize];
    const Run run{name, words, query, queryLength, &tMemo, nullptr,
                  fillCapacity(name, words, total, query, queryLength, capacity)};
    // The leftmost word that can start a match wins. States already found to fail from an earlier
    // start are answered by the memo.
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

// A longer word is cut to the slot's size and then has no terminating zero; a shorter one ends in
// the zeros the slot was reset to.
void copyUnits(char16_t* slot, const char16_t* units, int length) {
    for (int i = 0; i < length && i < kPinyinSlotUnits; ++i) slot[i] = units[i];
}

// Capitalises the first letter for display, so "zhang" is stored as "Zhang".
void copyReading(char16_t* slot, const char* letters, int length) {
    for (int i = 0; i < length && i < kPinyinSlotUnits; ++i) {
        const char l = letters[i];
        slot[i] = char16_t(i == 0 && l >= 'a' && l <= 'z' ? l - 32 : l);
    }
}

// Fills the display slots of every word and the display positions of the matched words.
void buildDisplay(const Run& run, int total, int matched, const int32_t* displayStarts,
                  const char (*readings)[kPinyinReadingBuffer], PinyinMatchRecord& record) {
    // Two corrections turn the offsets, which count from the first matched word, into display
    // positions. For the name "ab 西 cd" and the query "ab西c", "ab" starts at 0 and "cd" has offset
    // 3; the ideograph is placed at 0 + 2 + 1 = 3 and adds 2 for itself and its separator, which
    // puts "cd" at 3 + 0 + 2 = 5.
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
            // Only words ahead of the first match shift it, so the sum stops growing once k moves.
            // An ideograph without a reading shows nothing and takes no width, not even a
            // separator.
            if (k == 0 && length > 0) before += length + 1;
        } else {
            const int length = wordLength(run, l);
            copyUnits(record.displaySlots[l], run.name + start, length);
            if (k == 0) before += length + 1;
        }
    }
}

}  // namespace

// Resets only the entries and slots the record says are in use, so it relies on those counts being
// true; the constructor makes them so for a new record.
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

// The record is reset before the early exit, so a name passed over leaves no remains of the
// previous match. Without `display`, slots and pinyin locations stay at their reset values.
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
        // Gives the same outs as the loop below, which sets the length to 0 for each failed start
        // but does not run for a name without words.
        if (total > 0) *outLength = 0;
        return 0;
    }
    int32_t displayStarts[kPinyinRecordSize];
    char readings[kPinyinRecordSize][kPinyinReadingBuffer];
    for (int32_t& s : displayStarts) s = -1;

    int deepest = 0;
    // Begun afresh also because matchRun stores successes in the same memo, and matchRunDetailed
    // would read any stored state as a failure.
    tMemo.begin();
    int capacity[kPinyinRecordSize];
    const Run run{name, words, query, queryLength, &tMemo, &deepest,
                  fillCapacity(name, words, total, query, queryLength, capacity)};
    for (int u = 0; u < total; ++u) {
        int offset = 0;
        // A failed start may have left its word in entry 0, which the next start might not
        // overwrite.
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
            // Branches that went deeper than the final match may have left entries behind it. With
            // 2 matched words and a deepest mark of 5, entries 2 to 4 are cleared, which makes it
            // correct to record only 2 as used.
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

int measure(const char16_t* s) {
    int n = 0;
    while (s[n]) ++n;
    return n;
}

}  // namespace

// Filled at compile time with digit characters. It has 128 entries, so a unit must be checked to
// be below 128 before it is used as an index.
const uint8_t KeypadDigitOfAscii[128] = {
#define K(c) keypadDigit(c)
#define ROW(b) K(b), K(b + 1), K(b + 2), K(b + 3), K(b + 4), K(b + 5), K(b + 6), K(b + 7)
    ROW(0), ROW(8), ROW(16), ROW(24), ROW(32), ROW(40), ROW(48), ROW(56),
    ROW(64), ROW(72), ROW(80), ROW(88), ROW(96), ROW(104), ROW(112), ROW(120),
#undef ROW
#undef K
};

// Resets every entry once; later calls reset only the used part and depend on the remainder being
// in this state.
PinyinMatchRecord::PinyinMatchRecord() : totalWords(0), usedEntries(0), usedSlots(0), displaySlots{} {
    clearEntries(*this, 0, kPinyinRecordSize);
}

// Clears what `to` has in use beyond `from`, then copies the used part: with 2 entries over 5,
// entries 2 to 4 are cleared and 0 and 1 overwritten. The counts of `to` are replaced last because
// the clearing needs the old ones.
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
    // Emptied first, so the buffer is a valid empty string when n is out of range.
    buffer[0] = 0;
    const uint16_t* list = nullptr;
    if (n < 0 || n >= PinyinReadingsOf(c, &list)) return 0;
    const int length = PinyinReadingLength(list[n]);
    std::memcpy(buffer, PinyinSyllableLetters + PinyinReadingOffset(list[n]), length);
    buffer[length] = 0;
    return length;
}

char16_t PinyinFoldLatin(char16_t c) {
    // The plain letter of each unit from U+00C0 and from U+0100; '-' keeps the unit (Æ, ß, Œ, ...).
    static constexpr const char kFromC0[] = "AAAAAA-CEEEEIIIIDNOOOOO-OUUUUY--aaaaaa-ceeeeiiiidnooooo-ouuuuy-y";
    static constexpr const char kFrom100[] =
        "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi--JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo--RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
    static_assert(sizeof kFromC0 == 64 + 1 && sizeof kFrom100 == 128 + 1);
    // Keeps the index inside the two tables: U+00FC (ü) reads entry 0xFC - 0xC0 = 60 of the first,
    // which is 'u'.
    if (c < 0xC0 || c > 0x17F) return c;
    const char plain = c < 0x100 ? kFromC0[c - 0xC0] : kFrom100[c - 0x100];
    return plain == '-' ? c : char16_t(plain);
}

std::u16string PinyinFoldedText(std::u16string text) {
    for (char16_t& c : text) c = PinyinFoldLatin(c);
    return text;
}

std::string PinyinFoldedQuery(const std::string& query) {
    if (std::all_of(query.begin(), query.end(), [](char c) { return (unsigned char)c < 0x80; })) return query;
    // Folding goes before lower-casing because it keeps the case: Ü becomes 'U' first and only
    // then falls in the A-Z range that is lowered.
    std::u16string units = PinyinFoldedText(pf::Text::toUtf16(query));
    for (char16_t& c : units)
        if (c >= 'A' && c <= 'Z') c = char16_t(c + 32);
    return pf::Text::fromUtf16(units);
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

// A match covers at least one unit, so a length of 0 tells no match apart from a match at the
// start of the name.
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

int T9FindMatchDetailed(const char16_t* name, int nameLength, const char16_t* query, int queryLength,
                        int* outStart, int* outLength, PinyinMatchRecord& record) {
    return findMatchDetailed<Keypad>(name, nameLength, query, queryLength, outStart, outLength, record);
}

// Runs without memo or capacity, so states reached by several splits are worked out again. The
// list must hold wordsLeft + 1 starts, as the distance to the next start is read for the last word
// too.
int PinyinMatchWords(const char16_t* name, const int* words, int wordsLeft, const char16_t* query, int queryLeft) {
    return matchRun<Letters>(Run{name, words, query, queryLeft, nullptr}, 0, wordsLeft, 0);
}

int T9MatchWords(const char16_t* name, const int* words, int wordsLeft, const char16_t* query, int queryLeft) {
    return matchRun<Keypad>(Run{name, words, query, queryLeft, nullptr}, 0, wordsLeft, 0);
}

// Writes from entry 0 of the cursor's arrays and resets nothing beforehand; the display offset
// goes on from the value the caller put in it. With no deepest mark kept, the caller is not told
// how far failed branches wrote.
int PinyinMatchWordsDetailed(const char16_t* name, const int* words, int wordsLeft, const char16_t* query,
                             int queryLeft, const PinyinDetailedCursor& cursor) {
    return matchRunDetailed<Letters>(Run{name, words, query, queryLeft, nullptr}, 0, wordsLeft, 0, 0, cursor);
}

int T9MatchWordsDetailed(const char16_t* name, const int* words, int wordsLeft, const char16_t* query, int queryLeft,
                         const PinyinDetailedCursor& cursor) {
    return matchRunDetailed<Keypad>(Run{name, words, query, queryLeft, nullptr}, 0, wordsLeft, 0, 0, cursor);
}
