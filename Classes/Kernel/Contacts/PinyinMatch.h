// Matching of a search query against a name, by pinyin letters or by keypad digits.
//
// A name is cut into words: a Latin word runs to the next whitespace or ideograph, every ideograph
// is a word of its own (at most kPinyinMaxWords words). A query matches consecutive words from
// some word on; each word takes a prefix of its units (Latin) or of one of its readings
// (ideograph), or the ideograph itself. The letters family expects the query lower-cased; the
// keypad family compares query units as they are, name letters as their keypad digits.
//
// The range form answers where the match lies; the detailed form also fills a match record,
// word by word, for ranking and highlighting. Nothing is allocated and no state is kept, so any
// thread may call; two calls must not fill the same record arrays at once.
//
// Files: PinyinMatch.cpp (range and detailed forms, readings), PinyinMatchRank.cpp (the rank
// form, unkeyed and keyed), PinyinMatchParts.h (what they share).
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Kernel/Contacts/PinyinFirstUnits.h"

constexpr int kPinyinMaxWords = 64;
constexpr int kPinyinRecordSize = kPinyinMaxWords + 1;
constexpr int kPinyinSlotUnits = 8;
constexpr int kPinyinReadingBuffer = 8;

// Kinds of matched word in a detailed record.
enum PinyinMatchType : int32_t {
    kPinyinMatchLatin = 0,      // a Latin word matched by its units
    kPinyinMatchIdeograph = 1,  // an ideograph typed as itself
    kPinyinMatchReading = 2,    // an ideograph matched by a reading
};

struct PinyinRange {
    uint32_t location;
    uint32_t length;
    bool operator==(const PinyinRange&) const = default;
};

// The arrays a detailed match fills (each searchable entry owns one set). Entry k describes the
// k-th matched word; entries after the last matched word hold -1, and after no match every entry
// does. Slots are indexed by word. The record remembers how far the last call wrote, so the next
// one only resets that much: keep it whole (copy it as a unit, never clear it by hand).
// What every call reads comes first, so a name passed over touches one cache line.
struct PinyinMatchRecord {
    PinyinMatchRecord();

    int32_t totalWords;
    // Leading entries and slots the last call may have written.
    int32_t usedEntries;
    int32_t usedSlots;
    int32_t matchLocations[kPinyinRecordSize];
    int32_t matchTypes[kPinyinRecordSize];
    int32_t matchLengths[kPinyinRecordSize];
    int32_t pinyinLocations[kPinyinRecordSize];
    int32_t pinyinLengths[kPinyinRecordSize];
    int32_t pinyinLefts[kPinyinRecordSize];
    char16_t displaySlots[kPinyinRecordSize][kPinyinSlotUnits];
};

// Makes the record read as a failed match of the name leaves it (first location -1 included).
void PinyinClearMatch(const char16_t* name, int nameLength, PinyinMatchRecord& record);

// Makes `to` read as `from` does, writing only the parts either has in use.
void PinyinCopyMatchRecord(const PinyinMatchRecord& from, PinyinMatchRecord& to);

constexpr char16_t kPinyinFirstIdeograph = 0x4E00;
constexpr char16_t kPinyinLastIdeograph = 0x9FA5;
inline bool PinyinIsIdeograph(char16_t c) { return c >= kPinyinFirstIdeograph && c <= kPinyinLastIdeograph; }
// The blanks that part words of a name and are passed over in a query.
inline bool PinyinIsBlank(char16_t c) { return c == 32 || (c >= 9 && c <= 13); }

// Copies reading n (from 0) of c as lowercase letters with a NUL into buffer (>= 7 bytes) and
// returns its length; 0 and an empty string when c has no such reading.
int PinyinGetReading(char16_t c, char* buffer, int n);

// A Latin letter with a mark (U+00C0..U+017F: ü, ł, ç, ...) as its plain letter, in its case;
// any other unit unchanged. One unit for one, so ranges found on a folded text hold on the text.
char16_t PinyinFoldLatin(char16_t c);
// The text with every unit folded, as names are searched; a query is folded and lower-cased.
std::u16string PinyinFoldedText(std::u16string text);
std::string PinyinFoldedQuery(const std::string& query);

// A-Z become a-z; an ideograph gives the first letter of its first reading (0 without reading);
// anything else is returned unchanged.
char16_t PinyinInitialOfChar(char16_t c);

// Range form: 1 and the matched stretch on a match, else 0 with the outs untouched.
int PinyinFindMatch(const char16_t* name, int nameLength, const char16_t* query, int queryLength,
                    int* outStart, int* outLength);
int T9FindMatch(const char16_t* name, int nameLength, const char16_t* query, int queryLength,
                int* outStart, int* outLength);

// NUL-terminated wrappers: the matched range, or {0, 0}.
PinyinRange PinyinMatchRange(const char16_t* name, const char16_t* query);
PinyinRange T9MatchRange(const char16_t* name, const char16_t* query);

// Detailed form: as the range form, and fills the record.
int PinyinFindMatchDetailed(const char16_t* name, int nameLength, const char16_t* query, int queryLength,
                            int* outStart, int* outLength, PinyinMatchRecord& record);
int T9FindMatchDetailed(const char16_t* name, int nameLength, const char16_t* query, int queryLength,
                        int* outStart, int* outLength, PinyinMatchRecord& record);
// The detailed form without the display slots and pinyin locations: what ranking a match reads.
int PinyinFindMatchForRank(const char16_t* name, int nameLength, const char16_t* query, int queryLength,
                           int* outStart, int* outLength, PinyinMatchRecord& record);
int T9FindMatchForRank(const char16_t* name, int nameLength, const char16_t* query, int queryLength, int* outStart,
                       int* outLength, PinyinMatchRecord& record);

// The keypad rank form over a name's keys (T9NameKeysOf of the same name) and the query packed
// (T9QueryKeysOf of the same query), with the same answers and record; null keys or a query
// too long to pack take the form above.
struct T9QueryKeys;
int T9FindMatchForRankKeyed(const char16_t* name, int nameLength, const uint32_t* keys, const char16_t* query,
                            int queryLength, const T9QueryKeys& packed, int* outStart, int* outLength,
                            PinyinMatchRecord& record);

// Word matchers over a word list (start indexes, one sentinel behind the last word): the length
// of the matched stretch from the start of words[0], 0 when there is no match. These are the
// plain recursive forms; the Find functions above give identical results with memoised
// backtracking.
int PinyinMatchWords(const char16_t* name, const int* words, int wordsLeft, const char16_t* query, int queryLeft);
int T9MatchWords(const char16_t* name, const int* words, int wordsLeft, const char16_t* query, int queryLeft);

// Detailed word matchers: the record arrays, display starts and chosen-reading buffers are
// positioned at the current depth; displayOffset is the running display offset.
struct PinyinDetailedCursor {
    int32_t* matchTypes;
    int32_t* matchLocations;
    int32_t* matchLengths;
    int32_t* displayStarts;
    int32_t* pinyinLengths;
    int32_t* pinyinLefts;
    char (*readings)[kPinyinReadingBuffer];
    int* displayOffset;
};
int PinyinMatchWordsDetailed(const char16_t* name, const int* words, int wordsLeft, const char16_t* query,
                             int queryLeft, const PinyinDetailedCursor& cursor);
int T9MatchWordsDetailed(const char16_t* name, const int* words, int wordsLeft, const char16_t* query,
                         int queryLeft, const PinyinDetailedCursor& cursor);

// Cuts a name into words: fills starts (kPinyinRecordSize entries, the last a sentinel) and
// returns the number of words.
int PinyinCutWords(const char16_t* name, int nameLength, int* starts);
