/*
 * Matches names against digit strings of two to five keys and files the results by slot, one list
 * per string. A string travels as an int code, which codeOf makes and queryOf turns back into
 * digits, so the two must stay inverse. answer adds one slot to one string's list, while read and
 * drop start from a slot's lead keys and touch just the lists already kept.
 */
#include "Classes/Kernel/Contacts/T9LeadMatches.h"

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/T9NameKeys.h"

namespace {

constexpr int kPairs = PinyinLeadKeys::kPairs;

// A query of two to five keys as a search works it out.
struct LeadQuery {
    char16_t units[5];
    int length;
    PinyinQueryUnits summary;
    T9QueryKeys keys;
};

// The query of a code, worked out once for the answers of one string after another.
const LeadQuery& queryOf(int code) {
    // One query per thread: a call with another code overwrites it, so the returned reference is
    // good only until then.
    thread_local int made = -1;
    thread_local LeadQuery q;
    if (made == code) return q;
    made = code;
    int number = code;
    q.length = 2;
    if (code >= T9LeadMatches::kShortCodes) {
        const int lead = code - T9LeadMatches::kShortCodes;
        q.length = lead < PinyinLeadKeys::kFours ? 4 : 5;
        number = lead < PinyinLeadKeys::kFours ? lead : lead - PinyinLeadKeys::kFours;
    } else if (code >= kPairs) {
        q.length = 3;
        number = code - kPairs;
    }
    // Filled from the last digit back for the whole length, which restores leading zeros: kPairs +
    // 7 gives length 3 and number 7, so 007.
    for (int i = q.length - 1; i >= 0; --i, number /= 10) q.units[i] = char16_t(u'0' + number % 10);
    q.summary = PinyinQueryUnitsOf(q.units, q.length, true);
    q.keys = T9QueryKeysOf(q.units, q.length);
    return q;
}

}  // namespace

int T9LeadMatches::codeOf(std::string_view query) {
    // Checking the length first also keeps number at 99999 or below.
    if (query.size() < 2 || query.size() > 5) return -1;
    int number = 0;
    for (char c : query) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    if (query.size() == 2) return number;
    if (query.size() == 3) return kPairs + number;
    return kShortCodes + PinyinLeadKeys::longCode(int(query.size()), number);
}

template <class F>
void T9LeadMatches::forEachKept(const PinyinLeadKeys& leads, const std::vector<uint32_t>& longCodes, F f) {
    if (lists_.empty()) return;
    const auto kept = [&](int code) {
        if (std::vector<Entry>* list = lists_.find(code)) f(code, *list);
    };
    // A bit's place is the string's number: bit 3 of word 1 is 64 + 3, the pair 67. Clearing the
    // lowest set bit each round visits just the bits that are set.
    for (int half = 0; half < 2; ++half) {
        for (uint64_t rest = leads.pairs[half]; rest; rest &= rest - 1) kept(half * 64 + __builtin_ctzll(rest));
    }
    for (int w = 0; w < 16; ++w) {
        for (uint64_t rest = leads.triples[w]; rest; rest &= rest - 1) kept(kPairs + w * 64 + __builtin_ctzll(rest));
    }
    for (uint32_t code : longCodes) kept(kShortCodes + int(code));
}

void T9LeadMatches::answer(int code, uint32_t slot, const char16_t* name, int nameLength, const uint32_t* keys,
                           const PinyinFirstUnits& units) {
    answerInto(lists_.listOf(code), code, slot, name, nameLength, keys, units);
}

void T9LeadMatches::answerInto(std::vector<Entry>& list, int code, uint32_t slot, const char16_t* name, int nameLength,
                               const uint32_t* keys, const PinyinFirstUnits& units) {
    thread_local PinyinMatchRecord record;
    const LeadQuery& q = queryOf(code);
    // Both early returns leave the list as it was, including an entry the slot already has; taking
    // that out is up to drop.
    if (!PinyinMayMatch(units, q.summary)) return;
    int start = 0, length = 0;
    if (!T9FindMatchForRankKeyed(name, nameLength, keys, q.units, q.length, q.keys, &start, &length, record)) return;
    const int32_t rank = NvT9SearchBaseClass::matchRankOf(record);
    // A match whose numbers don't fit the packed form still gets an entry, kAsk, because a missing
    // entry means no match.
    const Entry entry{slot, packs(start, length, rank) ? match(uint32_t(start), uint32_t(length), rank) : kAsk};
    SlotAnswerLists<Entry>::put(list, entry);
}

void T9LeadMatches::read(uint32_t slot, const char16_t* name, int nameLength, const uint32_t* keys,
                         const PinyinFirstUnits& units, const PinyinLeadKeys& leads,
                         const std::vector<uint32_t>& longCodes) {
    forEachKept(leads, longCodes, [&](int code, std::vector<Entry>& list) {
        answerInto(list, code, slot, name, nameLength, keys, units);
    });
}

// leads and longCodes must be those the slot was read with, since an entry under a code they lack
// stays in its list. Later slots keep their numbers.
void T9LeadMatches::drop(uint32_t slot, const PinyinLeadKeys& leads, const std::vector<uint32_t>& longCodes) {
    forEachKept(leads, longCodes, [&](int, std::vector<Entry>& list) { SlotAnswerLists<Entry>::drop(list, slot); });
}
