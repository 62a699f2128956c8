#include "Classes/Kernel/Contacts/T9LeadMatches.h"

#include <algorithm>
#include <memory>

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/T9NameKeys.h"

namespace {

constexpr int kPairs = PinyinLeadKeys::kPairs;
// Orders a list's entries by slot.
constexpr auto kBeforeSlot = [](const auto& entry, uint32_t slot) { return entry.slot < slot; };

// Each query of two or three keys as a search works it out.
struct LeadQuery {
    char16_t units[3];
    int length;
    PinyinQueryUnits summary;
    T9QueryKeys keys;
};
struct LeadQueries {
    std::unique_ptr<LeadQuery[]> codes{new LeadQuery[T9LeadMatches::kCodes]};
    LeadQueries() {
        for (int code = 0; code < T9LeadMatches::kCodes; ++code) {
            LeadQuery& q = codes[size_t(code)];
            q.length = code < kPairs ? 2 : 3;
            for (int i = q.length - 1, n = code < kPairs ? code : code - kPairs; i >= 0; --i, n /= 10) {
                q.units[i] = char16_t(u'0' + n % 10);
            }
            q.summary = PinyinQueryUnitsOf(q.units, q.length, true);
            q.keys = T9QueryKeysOf(q.units, q.length);
        }
    }
};

// Calls `f` with the code of each string of `leads`, in code order.
template <class F>
void forEachCode(const PinyinLeadKeys& leads, F f) {
    for (int half = 0; half < 2; ++half) {
        for (uint64_t rest = leads.pairs[half]; rest; rest &= rest - 1) f(half * 64 + __builtin_ctzll(rest));
    }
    for (int w = 0; w < 16; ++w) {
        for (uint64_t rest = leads.triples[w]; rest; rest &= rest - 1) f(kPairs + w * 64 + __builtin_ctzll(rest));
    }
}

}  // namespace

int T9LeadMatches::codeOf(std::string_view query) {
    if (query.size() != 2 && query.size() != 3) return -1;
    int number = 0;
    for (char c : query) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return query.size() == 2 ? number : kPairs + number;
}

T9LeadMatches::T9LeadMatches() : lists_(kCodes), kept_(kCodes, false) {}

void T9LeadMatches::answer(int code, uint32_t slot, const char16_t* name, int nameLength, const uint32_t* keys,
                           const PinyinFirstUnits& units) {
    static const LeadQueries queries;
    thread_local PinyinMatchRecord record;
    const LeadQuery& q = queries.codes[size_t(code)];
    if (!PinyinMayMatch(units, q.summary)) return;
    int start = 0, length = 0;
    if (!T9FindMatchForRankKeyed(name, nameLength, keys, q.units, q.length, q.keys, &start, &length, record)) return;
    const int32_t rank = NvT9SearchBaseClass::matchRankOf(record);
    const Entry entry{slot, packs(start, length, rank) ? match(uint32_t(start), uint32_t(length), rank) : kAsk};
    std::vector<Entry>& list = lists_[size_t(code)];
    // A list is made in slot order; a contact read again goes in its place.
    if (list.empty() || list.back().slot < slot) {
        list.push_back(entry);
    } else {
        list.insert(std::lower_bound(list.begin(), list.end(), slot, kBeforeSlot), entry);
    }
}

void T9LeadMatches::read(uint32_t slot, const char16_t* name, int nameLength, const uint32_t* keys,
                         const PinyinFirstUnits& units, const PinyinLeadKeys& leads) {
    if (keptCount_ == 0) return;
    forEachCode(leads, [&](int code) {
        if (keeps(code)) answer(code, slot, name, nameLength, keys, units);
    });
}

void T9LeadMatches::drop(uint32_t slot, const PinyinLeadKeys& leads) {
    if (keptCount_ == 0) return;
    forEachCode(leads, [&](int code) {
        std::vector<Entry>& list = lists_[size_t(code)];
        const auto place = std::lower_bound(list.begin(), list.end(), slot, kBeforeSlot);
        if (place != list.end() && place->slot == slot) list.erase(place);
    });
}

void T9LeadMatches::insertSlot(uint32_t at) {
    for (std::vector<Entry>& list : lists_) {
        for (Entry& e : list) e.slot += e.slot >= at ? 1 : 0;
    }
}

void T9LeadMatches::eraseSlot(uint32_t at) {
    for (std::vector<Entry>& list : lists_) {
        std::erase_if(list, [&](const Entry& e) { return e.slot == at; });
        for (Entry& e : list) e.slot -= e.slot > at ? 1 : 0;
    }
}

size_t T9LeadMatches::bytes() const {
    size_t total = lists_.capacity() * sizeof(std::vector<Entry>) + kept_.capacity() / 8;
    for (const std::vector<Entry>& list : lists_) total += list.capacity() * sizeof(Entry);
    return total;
}

T9LeadMatches::Reader::Reader(const T9LeadMatches& matches, int code)
    : reads_(true),
      begin_(matches.lists_[size_t(code)].data()),
      end_(begin_ + matches.lists_[size_t(code)].size()),
      at_(begin_) {}

const T9LeadMatches::Entry* T9LeadMatches::Reader::seek(uint32_t slot) const {
    return std::lower_bound(begin_, end_, slot, kBeforeSlot);
}
