#include "Classes/Kernel/Contacts/T9LeadMatches.h"

#include <algorithm>
#include <utility>

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/T9NameKeys.h"

namespace {

constexpr int kPairs = PinyinLeadKeys::kPairs;
// Orders a list's entries by slot.
constexpr auto kBeforeSlot = [](const auto& entry, uint32_t slot) { return entry.slot < slot; };

// A query of two to five keys as a search works it out.
struct LeadQuery {
    char16_t units[5];
    int length;
    PinyinQueryUnits summary;
    T9QueryKeys keys;
};

// The query of a code, worked out once for the answers of one string after another.
const LeadQuery& queryOf(int code) {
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
    for (int i = q.length - 1; i >= 0; --i, number /= 10) q.units[i] = char16_t(u'0' + number % 10);
    q.summary = PinyinQueryUnitsOf(q.units, q.length, true);
    q.keys = T9QueryKeysOf(q.units, q.length);
    return q;
}

}  // namespace

int T9LeadMatches::codeOf(std::string_view query) {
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
        const auto list = lists_.find(code);
        if (list != lists_.end()) f(code, list->second);
    };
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
    answerInto(lists_[code], code, slot, name, nameLength, keys, units);
}

void T9LeadMatches::answerInto(std::vector<Entry>& list, int code, uint32_t slot, const char16_t* name, int nameLength,
                               const uint32_t* keys, const PinyinFirstUnits& units) {
    thread_local PinyinMatchRecord record;
    const LeadQuery& q = queryOf(code);
    if (!PinyinMayMatch(units, q.summary)) return;
    int start = 0, length = 0;
    if (!T9FindMatchForRankKeyed(name, nameLength, keys, q.units, q.length, q.keys, &start, &length, record)) return;
    const int32_t rank = NvT9SearchBaseClass::matchRankOf(record);
    const Entry entry{slot, packs(start, length, rank) ? match(uint32_t(start), uint32_t(length), rank) : kAsk};
    // A list is made in slot order; a contact read again goes in its place.
    if (list.empty() || list.back().slot < slot) {
        list.push_back(entry);
    } else {
        list.insert(std::lower_bound(list.begin(), list.end(), slot, kBeforeSlot), entry);
    }
}

void T9LeadMatches::read(uint32_t slot, const char16_t* name, int nameLength, const uint32_t* keys,
                         const PinyinFirstUnits& units, const PinyinLeadKeys& leads,
                         const std::vector<uint32_t>& longCodes) {
    forEachKept(leads, longCodes, [&](int code, std::vector<Entry>& list) {
        answerInto(list, code, slot, name, nameLength, keys, units);
    });
}

void T9LeadMatches::drop(uint32_t slot, const PinyinLeadKeys& leads, const std::vector<uint32_t>& longCodes) {
    forEachKept(leads, longCodes, [&](int, std::vector<Entry>& list) {
        const auto place = std::lower_bound(list.begin(), list.end(), slot, kBeforeSlot);
        if (place != list.end() && place->slot == slot) list.erase(place);
    });
}

void T9LeadMatches::insertSlot(uint32_t at) {
    for (auto& [code, list] : lists_) {
        for (auto e = std::lower_bound(list.begin(), list.end(), at, kBeforeSlot); e != list.end(); ++e) ++e->slot;
    }
}

void T9LeadMatches::eraseSlot(uint32_t at) {
    for (auto& [code, list] : lists_) {
        auto e = std::lower_bound(list.begin(), list.end(), at, kBeforeSlot);
        if (e != list.end() && e->slot == at) e = list.erase(e);
        for (; e != list.end(); ++e) --e->slot;
    }
}

size_t T9LeadMatches::bytes() const {
    // A node of the map: its link, the code and the list, and the bucket that finds it.
    constexpr size_t kNode = sizeof(void*) + sizeof(std::pair<const int, std::vector<Entry>>);
    size_t total = lists_.bucket_count() * sizeof(void*) + lists_.size() * kNode;
    for (const auto& [code, list] : lists_) total += list.capacity() * sizeof(Entry);
    return total;
}

T9LeadMatches::Reader::Reader(const T9LeadMatches& matches, int code) : reads_(true) {
    const std::vector<Entry>& list = matches.lists_.at(code);
    begin_ = list.data();
    end_ = begin_ + list.size();
    at_ = begin_;
}

const T9LeadMatches::Entry* T9LeadMatches::Reader::seek(uint32_t slot) const {
    return std::lower_bound(begin_, end_, slot, kBeforeSlot);
}
