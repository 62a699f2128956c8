/*
 * Keeps up to kKept searched strings in kept_ and their matches by slot in lists_, the two joined
 * by code. A list starts empty and is filled slot by slot through answer; read then refreshes one
 * slot in every list. Both go through answerInto, which runs findPhone.
 */
#include "Classes/Kernel/Contacts/PhoneQueryMatches.h"

#include <algorithm>
#include <utility>

void PhoneQueryMatches::keep(int code, std::string query, size_t slots) {
    if (kept_.size() >= kKept) {
        const auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                             [](const Kept& a, const Kept& b) { return a.used < b.used; });
        // The list goes first, as its code is read from the entry that the next line removes.
        lists_.erase(oldest->code);
        kept_.erase(oldest);
    }
    // Worked out before the query is moved into the entry.
    const PinyinKeyPairs pairs = PinyinKeyPairsOfText(query.data(), query.size());
    kept_.push_back({code, std::move(query), pairs, ++uses_});
    lists_.keep(code, slots);
}

// The count only grows, so the entry with the smallest one is the next to go. A code not kept
// changes nothing.
void PhoneQueryMatches::use(int code) {
    for (Kept& kept : kept_) {
        if (kept.code == code) kept.used = ++uses_;
    }
}

void PhoneQueryMatches::answer(int code, uint32_t slot, const NvT9SearchBaseClass::SearchView& view, uint32_t textBegin) {
    for (const Kept& kept : kept_) {
        if (kept.code == code) answerInto(lists_.listOf(code), kept, slot, view, textBegin);
    }
}

void PhoneQueryMatches::read(uint32_t slot, const NvT9SearchBaseClass::SearchView& view, uint32_t textBegin) {
    for (const Kept& kept : kept_) answerInto(lists_.listOf(kept.code), kept, slot, view, textBegin);
}

void PhoneQueryMatches::answerInto(SlotAnswerLists<Match>::List& list, const Kept& kept, uint32_t slot,
                                   const NvT9SearchBaseClass::SearchView& view, uint32_t textBegin) {
    using Base = NvT9SearchBaseClass;
    const Base::PhoneHit hit = Base::findPhone(view, kept.query, kept.query.size(), kept.pairs);
    // Dropping matters when phones are read again: a match from the old text must not stay.
    if (hit.phone < 0) return SlotAnswerLists<Match>::drop(list, slot);
    const Base::PhoneSpan& span = view.phoneSpans[hit.phone];
    const uint32_t length = span.end - span.begin;
    Match match{slot, textBegin + span.begin, kAsk, 0, 0, 0};
    // The match starts as kAsk with zeros and is filled only if every number fits 16 bits. The
    // phone must be below kAsk, or a real index would read as that mark.
    if (hit.phone < kAsk && hit.range.location <= UINT16_MAX && length <= UINT16_MAX && span.units <= UINT16_MAX) {
        match.phone = uint16_t(hit.phone);
        match.location = uint16_t(hit.range.location);
        match.textLength = uint16_t(length);
        match.units = uint16_t(span.units);
    }
    SlotAnswerLists<Match>::put(list, match);
}

void PhoneQueryMatches::clear() {
    lists_.clear();
    kept_.clear();
}
