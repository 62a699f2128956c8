// What a keypad search of two or three keys finds in the names of a search index, worked out
// when a contact is read, so that such a search, typed right after the first key, runs neither
// the name's summary test nor the matcher. Only the strings a name's lead keys give
// (PinyinLeadKeys) can match it, so each string keeps a short list of the slots it matches, in
// slot order; a slot not in the list does not match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Classes/Kernel/Contacts/PinyinFirstUnits.h"
#include "Classes/Kernel/Contacts/PinyinLeadKeys.h"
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

    // The strings: a pair's number, or kPairs plus a triple's.
    static constexpr int kCodes = PinyinLeadKeys::kPairs + PinyinLeadKeys::kTriples;
    // The code of a query of two or three digits and nothing else; -1 for any other.
    static int codeOf(std::string_view query);

    T9LeadMatches();
    // Works out the answers of the name at slot for each string of its `leads`, as a search
    // tries them: PinyinMayMatch over the summary `units`, then T9FindMatchForRankKeyed over
    // `keys` (which may be null). The slot holds no answers before. Slots read in order before
    // the first settle are gathered and put in lists of their own size at once, as an index
    // fills them; a reader reads settled lists only.
    void read(uint32_t slot, const char16_t* name, int nameLength, const uint32_t* keys, const PinyinFirstUnits& units,
              const PinyinLeadKeys& leads);
    // Drops the answers of the slot, whose name gave `leads` when it was read.
    void drop(uint32_t slot, const PinyinLeadKeys& leads);
    void settle();
    // A slot comes in at `at`, holding no answers, or the one at `at` goes; the later ones move.
    void insertSlot(uint32_t at);
    void eraseSlot(uint32_t at);
    size_t bytes() const;

    // Reads the answers of one string, slot by slot: fastest with the slots asked in order.
    class Reader {
    public:
        // Reads nothing: every answer is kAsk.
        Reader() = default;
        // Of settled answers.
        Reader(const T9LeadMatches& matches, int code);
        uint32_t answerAt(uint32_t slot) {
            if (!reads_) return kAsk;
            if (at_ != begin_ && at_[-1].slot >= slot) at_ = seek(slot);
            while (at_ != end_ && at_->slot < slot) ++at_;
            return at_ != end_ && at_->slot == slot ? at_->answer : kNone;
        }

    private:
        const Entry* seek(uint32_t slot) const;
        bool reads_ = false;
        const Entry* begin_ = nullptr;
        const Entry* end_ = nullptr;
        const Entry* at_ = nullptr;
    };

private:
    void add(int code, uint32_t slot, uint32_t answer);
    std::vector<std::vector<Entry>> lists_;
    struct Staged {
        uint32_t code;
        Entry entry;
    };
    std::vector<Staged> staged_;
    bool settled_ = false;
};
