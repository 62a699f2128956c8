// What a keypad search of two to five keys finds in the names of a search index, so that such
// a search runs neither the name's summary test nor the matcher. Only the strings a name's lead
// keys give (PinyinLeadKeys) can match it, so a string keeps a short list of the slots it
// matches, in slot order; a slot not in the list does not match. A string's list is made at the
// first search of it, so an index is made without the matcher calls of the 111,100 strings, and
// then follows each contact read again. The strings searched are few, so their lists are found
// by a map; a name gives about 17 strings of four and five keys, which bounds what all take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Classes/Kernel/Contacts/PinyinFirstUnits.h"
#include "Classes/Kernel/Contacts/PinyinLeadKeys.h"
#include "Classes/Kernel/Contacts/SlotAnswerLists.h"
#include "Classes/Kernel/Contacts/T9OneKeyMatches.h"

class T9LeadMatches {
    struct Entry {
        uint32_t slot;
        uint32_t answer;
    };

public:
    // An answer: no match, a match (its start, its length and the rank of its record), or ask the
    // matcher, for a match too far or too long to pack.
    static constexpr uint32_t kNone = 0;
    static constexpr uint32_t kAsk = UINT32_MAX;
    static constexpr uint32_t kFarthestStart = 65533;
    static constexpr uint32_t kLongest = 2047;
    static uint32_t match(uint32_t start, uint32_t length, int32_t rank) {
        return (start + 1) << 16 | length << 5 | uint32_t(rank);
    }
    static bool packs(int start, int length, int32_t rank) {
        return start >= 0 && uint32_t(start) <= kFarthestStart && length > 0 && uint32_t(length) <= kLongest &&
               rank >= 0 && rank < 32;
    }
    static uint32_t startOf(uint32_t answer) { return (answer >> 16) - 1u; }
    static uint32_t lengthOf(uint32_t answer) { return (answer >> 5) & kLongest; }
    static int32_t rankOf(uint32_t answer) { return int32_t(answer & 31); }
    // A one-key answer in this form: its match is one unit long.
    static uint32_t ofOneKey(uint16_t answer) {
        if (answer == T9OneKeyMatches::kNone) return kNone;
        if (answer == T9OneKeyMatches::kAsk) return kAsk;
        return match(T9OneKeyMatches::startOf(answer), 1, T9OneKeyMatches::rankOf(answer));
    }

    // The strings: a pair's number, kPairs plus a triple's, or kShortCodes plus the long code
    // of a string of four or five (PinyinLeadKeys::longCode).
    static constexpr int kShortCodes = PinyinLeadKeys::kPairs + PinyinLeadKeys::kTriples;
    static constexpr int kCodes = kShortCodes + PinyinLeadKeys::kLongCodes;
    // The code of a query of two to five digits and nothing else; -1 for any other.
    static int codeOf(std::string_view query);

    // Whether the string's answers are kept; keep starts keeping them, none yet, which the
    // caller then gives slot by slot in slot order (answer), for up to `slots` slots.
    bool keeps(int code) const { return lists_.keeps(code); }
    void keep(int code, size_t slots) { lists_.keep(code, slots); }
    // Works out the answer of the name at slot for the string, as a search tries it:
    // PinyinMayMatch over the summary `units`, then T9FindMatchForRankKeyed over `keys` (which
    // may be null), and keeps a match. The slot holds no answer of it before.
    void answer(int code, uint32_t slot, const char16_t* name, int nameLength, const uint32_t* keys,
                const PinyinFirstUnits& units);
    // The same for each kept string of `leads` and `longCodes` (PinyinLeadKeysOf's), the name's.
    void read(uint32_t slot, const char16_t* name, int nameLength, const uint32_t* keys, const PinyinFirstUnits& units,
              const PinyinLeadKeys& leads, const std::vector<uint32_t>& longCodes);
    // Drops the answers of the slot, whose name gave `leads` and `longCodes` when it was read.
    void drop(uint32_t slot, const PinyinLeadKeys& leads, const std::vector<uint32_t>& longCodes);
    // A slot comes in at `at`, holding no answers, or the one at `at` goes; the later ones move.
    void insertSlot(uint32_t at) { lists_.insertSlot(at); }
    void eraseSlot(uint32_t at) { lists_.eraseSlot(at); }
    size_t bytes() const { return lists_.bytes(); }

    // Reads the answers of one string, slot by slot: fastest with the slots asked in order.
    class Reader {
    public:
        // Reads nothing: every answer is kAsk.
        Reader() = default;
        // Of a kept string.
        Reader(const T9LeadMatches& matches, int code) : reads_(true), list_(matches.lists_.at(code)) {}
        uint32_t answerAt(uint32_t slot) {
            if (!reads_) return kAsk;
            const Entry* entry = list_.at(slot);
            return entry ? entry->answer : kNone;
        }

    private:
        bool reads_ = false;
        SlotAnswerLists<Entry>::Reader list_;
    };

private:
    void answerInto(std::vector<Entry>& list, int code, uint32_t slot, const char16_t* name, int nameLength,
                    const uint32_t* keys, const PinyinFirstUnits& units);
    // Calls `f` with the code of each string of the name's that is kept.
    template <class F>
    void forEachKept(const PinyinLeadKeys& leads, const std::vector<uint32_t>& longCodes, F f);
    // As a new index keeps none, its reads pass over the names' strings.
    SlotAnswerLists<Entry> lists_;
};
