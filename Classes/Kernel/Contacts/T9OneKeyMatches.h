// What a keypad search of one key finds in a name, for each key, worked out once when a contact
// is read: a one-key query is the most typed and matches the most contacts, so its search runs
// neither the name's summary test nor the matcher for them.
#pragma once

#include <cstdint>

#include "Classes/Kernel/Contacts/PinyinFirstUnits.h"

struct T9OneKeyMatches {
    // Per digit: no match, a match (its start and the rank of its record), or ask the matcher,
    // for a start too far into the name to pack.
    static constexpr uint16_t kNone = 0;
    static constexpr uint16_t kAsk = 0xFFFF;
    static constexpr uint32_t kFarthestStart = 2045;
    uint16_t answers[10] = {kAsk, kAsk, kAsk, kAsk, kAsk, kAsk, kAsk, kAsk, kAsk, kAsk};

    static uint16_t match(uint32_t start, int32_t rank) { return uint16_t((start + 1) << 5 | uint32_t(rank)); }
    static uint32_t startOf(uint16_t answer) { return (answer >> 5) - 1u; }
    static int32_t rankOf(uint16_t answer) { return int32_t(answer & 31); }
};

// The answers of the keyed rank form (T9FindMatchForRankKeyed over `keys`, which may be null)
// for each digit alone, after PinyinMayMatch over the name's summary, as a search tries them.
T9OneKeyMatches T9OneKeyMatchesOf(const char16_t* name, int nameLength, const uint32_t* keys,
                                  const PinyinFirstUnits& units);
