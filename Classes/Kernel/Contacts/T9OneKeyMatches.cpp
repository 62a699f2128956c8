/*
 * Tries each digit alone against one name, first by the cheap summary test and then by the keyed
 * matcher, and packs each outcome into 16 bits. A digit that fails either step keeps kNone.
 */
#include "Classes/Kernel/Contacts/T9OneKeyMatches.h"

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/T9NameKeys.h"

namespace {

// Each one-key query as a search works it out.
struct OneKeyQuery {
    char16_t unit;
    PinyinQueryUnits units;
    T9QueryKeys keys;
};
struct OneKeyQueries {
    OneKeyQuery digits[10];
    OneKeyQueries() {
        for (int digit = 0; digit < 10; ++digit) {
            OneKeyQuery& q = digits[digit];
            q.unit = char16_t(u'0' + digit);
            q.units = PinyinQueryUnitsOf(&q.unit, 1, true);
            q.keys = T9QueryKeysOf(&q.unit, 1);
        }
    }
};

}  // namespace

T9OneKeyMatches T9OneKeyMatchesOf(const char16_t* name, int nameLength, const uint32_t* keys,
                                  const PinyinFirstUnits& units) {
    // The ten queries are the same for every name, so they are built once, at the first call; the
    // match record is scratch space, one per thread.
    static const OneKeyQueries queries;
    thread_local PinyinMatchRecord record;
    T9OneKeyMatches out;
    for (int digit = 0; digit < 10; ++digit) {
        const OneKeyQuery& q = queries.digits[digit];
        uint16_t& answer = out.answers[digit];
        answer = T9OneKeyMatches::kNone;
        if (!PinyinMayMatch(units, q.units)) continue;
        int start = 0, length = 0;
        if (!T9FindMatchForRankKeyed(name, nameLength, keys, &q.unit, 1, q.keys, &start, &length, record)) continue;
        const int32_t rank = NvT9SearchBaseClass::matchRankOf(record);
        // Start 2045 with rank 31 packs to 65503, but start 2046 would give 65535, which is kAsk.
        // A negative start turns huge in the cast and is refused too.
        const bool packs = uint32_t(start) <= T9OneKeyMatches::kFarthestStart && length == 1 && rank >= 0 && rank < 32;
        answer = packs ? T9OneKeyMatches::match(uint32_t(start), rank) : T9OneKeyMatches::kAsk;
    }
    return out;
}
