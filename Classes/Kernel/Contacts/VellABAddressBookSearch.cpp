// Contact search of the model: direct searches over given entries and incremental searches
// over all contacts that keep a stack of (query, results) so typing on only re-matches the
// last results.
#include <algorithm>
#include <vector>

#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Dialup/NvCommonlyUsedPhoneManager.h"
#include "Platform/Core/Text.h"

using Entry = VellABAddressBook::SearchEntry;
using Entries = VellABAddressBook::SearchEntries;
using Record = VellABAddressBook::Record;

namespace {

bool isSpace(char16_t c) { return c == 32 || (c >= 9 && c <= 13); }

// Kind 3 when every unit is a digit, "#", "*" or "+" (an empty query counts as digits).
int32_t kindForQuery(const std::string& query) {
    const bool digits = std::all_of(query.begin(), query.end(),
                                    [](char c) { return (c >= '0' && c <= '9') || c == '#' || c == '*' || c == '+'; });
    return digits ? 3 : 1;
}

struct Query {
    std::string typed;
    std::shared_ptr<const std::u16string> lowerShared;
    const std::u16string& lower;
};

Query queryOf(const std::string& typed) {
    auto lower = std::make_shared<const std::u16string>(pf::Text::toUtf16(pf::Text::lowercase(typed)));
    const std::u16string& ref = *lower;
    return {typed, std::move(lower), ref};
}

// Runs the detailed matcher of the family on a text; {0, 0} when it does not match.
PinyinRange matchText(bool letters, const std::u16string& units, const std::u16string& query,
                      PinyinMatchRecord& record) {
    int start = 0, length = 0;
    const auto find = letters ? PinyinFindMatchDetailed : T9FindMatchDetailed;
    if (!find(units.data(), int(units.size()), query.data(), int(query.size()), &start, &length, record)) return {0, 0};
    return {uint32_t(start), uint32_t(length)};
}

bool sameRange(PinyinRange a, PinyinRange b) { return a.location == b.location && a.length == b.length; }

// Runs the detailed matcher of the family on the entry's name, after setting the first match
// location to -1 when asked; {0, 0} when it does not match. A name that cannot match and whose
// record already reads as a failed match (first location -1 included) is left alone. On a match
// *matched is the record that holds it.
PinyinRange matchName(NvT9SearchBaseClass& entry, bool letters, const Query& query, bool resetLocation,
                      const PinyinMatchRecord** matched) {
    if (entry.recordHoldsFailure() || entry.hasPendingMatch()) {
        // The entry's record holds a failure of the name already, so it is not written: a match
        // is tried on a record of the thread's own and left pending in the entry.
        thread_local PinyinMatchRecord trial;
        PinyinRange found{0, 0};
        if (PinyinMayMatch(entry.firstUnits(), query.lower.data(), int(query.lower.size()), !letters)) {
            found = matchText(letters, entry.name16(), query.lower, trial);
        }
        if (found.length > 0) {
            entry.setPendingMatch(query.lowerShared, letters);
            *matched = &trial;
        } else if (entry.hasPendingMatch()) {
            entry.dropPendingMatch();
        }
        return found;
    }
    PinyinMatchRecord& record = entry.matchRecord();
    if (resetLocation) record.matchLocations[0] = -1;
    const PinyinRange found = matchText(letters, entry.name16(), query.lower, record);
    if (found.length == 0 && record.matchLocations[0] == -1) entry.setRecordHoldsFailure();
    *matched = &record;
    return found;
}

// Matches one entry; true when it is a result (its rank is then stored in it).
bool matchEntry(NvT9SearchBaseClass& entry, const Query& query, int32_t kind, bool withCompany, bool incremental) {
    PinyinRange name{0, 0}, phone{0, 0}, company{0, 0};
    const PinyinMatchRecord* nameRecord = nullptr;
    if (kind == 4) {
        if (!entry.recordHoldsFailure()) entry.matchLocations()[0] = -1;  // else it is -1 already
    } else {
        name = matchName(entry, kind == 1, query, true, &nameRecord);
    }
    const bool phoneSearch = kind == 3 || kind == 4;
    const bool companySearch = (kind == 1 && withCompany) || kind == 5;
    if (name.length == 0 && (phoneSearch || companySearch) && !entry.hasSearchTrait(NvT9SearchBaseClass::kSearchStranger)) {
        if (phoneSearch) {
            phone = entry.matchResultWithPrePhoneNumber(query.typed);
        } else if (entry.hasSearchTrait(NvT9SearchBaseClass::kSearchHasCompany)) {  // only records have one
            const auto& record = static_cast<const VellABExpressRecord&>(entry);
            company = matchText(kind == 1, pf::Text::toUtf16(record.company()), query.lower, entry.matchRecord());
        }
    }
    int32_t type = 0;
    PinyinRange shown = name;
    if (name.length > 0) {
        type = phone.length > 0 ? 3 : 1;
    } else if (phone.length > 0) {
        type = 2;
    } else if (company.length > 0) {
        shown = company;
        type = 5;
    }
    // Written only when they change, so passing over an entry leaves its memory clean.
    if (!sameRange(entry.matchResultPinYin(), shown)) entry.setMatchResultPinYin(shown);
    if (!sameRange(entry.matchResultPhone(), phone)) entry.setMatchResultPhone(phone);
    if (incremental && entry.nCurrentDisPhoneIndex() != 0) entry.setNCurrentDisPhoneIndex(0);
    if (entry.matchResultType() != type) entry.setMatchResultType(type);
    if (type == 0) return false;
    if (name.length > 0) {
        // Ranked from the record the match is in, which may not be the entry's yet.
        const int32_t rank = NvT9SearchBaseClass::matchRankOf(*nameRecord);
        if (entry.matchTypesForNewLogic() != rank) entry.setMatchTypesForNewLogic(rank);
    } else {
        entry.getRecordMatchType(entry);
    }
    return true;
}

// The entries a search goes through, by pointer into the lists that own them: gathering them
// copies no owning pointer, each copy of which would write to the entry's use count.
class Candidates {
public:
    void reserve(size_t n) { items_.reserve(n); }
    void add(const Record& record) { items_.push_back({record.get(), &record, nullptr}); }
    void add(const Entry& entry) { items_.push_back({entry.get(), nullptr, &entry}); }
    size_t size() const { return items_.size(); }
    NvT9SearchBaseClass* operator[](size_t i) const { return items_[i].entry; }
    Entry owner(size_t i) const { return items_[i].record ? Entry(*items_[i].record) : *items_[i].list; }

private:
    struct Item {
        NvT9SearchBaseClass* entry;
        const Record* record;
        const Entry* list;
    };
    std::vector<Item> items_;
};

// Asks for the use count that copying an owner of the entry writes, which make_shared keeps just
// before the entry (elsewhere this loads a line for nothing).
void prefetchUseCount(const NvT9SearchBaseClass* entry) {
    if (entry) __builtin_prefetch(reinterpret_cast<const char*>(entry) - sizeof(int32_t) * 2, 1);
}

// Copies a result list with the use counts asked for ahead.
Entries copyResults(const Entries& results) {
    constexpr size_t kAhead = 8;
    Entries copy;
    copy.reserve(results.size());
    for (size_t i = 0; i < results.size(); ++i) {
        if (i + kAhead < results.size()) prefetchUseCount(results[i + kAhead].get());
        copy.push_back(results[i]);
    }
    return copy;
}

// Loads the entries some steps ahead of the one being matched, each step reading what the step
// before loaded; only an entry that the search must look into is loaded beyond its first fields.
// With `phones` every entry's numbers are searched; with `heats` those of a match are read.
void prefetchAhead(const Candidates& candidates, size_t i, bool phones, bool heats, const std::u16string& query,
                   bool keypad) {
    constexpr size_t kHead = 10, kBody = 6, kPointers = 4, kArrays = 2;
    const auto at = [&](size_t step) { return i + step < candidates.size() ? candidates[i + step] : nullptr; };
    const auto mayMatchName = [&](NvT9SearchBaseClass& e) {
        return !e.recordHoldsFailure() || PinyinMayMatch(e.firstUnits(), query.data(), int(query.size()), keypad);
    };
    if (const auto* e = at(kHead)) e->prefetchSearchHead();
    if (auto* e = at(kBody); e && (phones || mayMatchName(*e))) e->prefetchSearchBody();
    if (auto* e = at(kPointers); e && (phones || mayMatchName(*e))) e->prefetchNameAndRecord(phones || heats);
    if (auto* e = at(kArrays); e && mayMatchName(*e)) e->prefetchRecordArrays();
}

Entries matchAll(const Candidates& candidates, const std::string& typed, int32_t kind, bool withCompany,
                 bool incremental) {
    const Query query = queryOf(typed);
    // Each result's sort key is taken while its entry is at hand; the buffer is kept for the next keystroke.
    thread_local NvT9SearchBaseClass::MatchOrder order;
    order.clear();
    for (size_t i = 0; i < candidates.size(); ++i) {
        prefetchAhead(candidates, i, kind == 3 || kind == 4, false, query.lower, kind != 1);
        NvT9SearchBaseClass* entry = candidates[i];
        if (entry && matchEntry(*entry, query, kind, withCompany, incremental)) order.add(*entry, uint32_t(i));
    }
    order.sort();
    const auto& keys = order.keys();
    constexpr size_t kAhead = 8;
    Entries results;
    results.reserve(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        if (k + kAhead < keys.size()) prefetchUseCount(candidates[keys[k + kAhead].index]);
        results.push_back(candidates.owner(keys[k].index));
    }
    return results;
}

Candidates candidatesOf(const Entries& entries) {
    Candidates candidates;
    candidates.reserve(entries.size());
    for (const Entry& entry : entries) candidates.add(entry);
    return candidates;
}

// A set of ids: a bitmap over their span when that is small, else a sorted list.
class IDSet {
public:
    explicit IDSet(std::vector<int64_t> ids) : ids_(std::move(ids)) {
        if (ids_.empty()) return;
        const auto [low, high] = std::minmax_element(ids_.begin(), ids_.end());
        low_ = *low;
        const uint64_t span = uint64_t(*high) - uint64_t(*low) + 1;
        if (span <= 64 * ids_.size() + 4096) {
            bits_.assign(size_t(span / 64 + 1), 0);
            for (int64_t id : ids_) bits_[size_t(uint64_t(id - low_) / 64)] |= uint64_t(1) << (uint64_t(id - low_) % 64);
            ids_.clear();
        } else {
            std::sort(ids_.begin(), ids_.end());
        }
    }
    bool contains(int64_t id) const {
        if (!bits_.empty()) {
            if (id < low_) return false;
            const uint64_t at = uint64_t(id) - uint64_t(low_);
            return at / 64 < bits_.size() && (bits_[size_t(at / 64)] >> (at % 64)) & 1;
        }
        return std::binary_search(ids_.begin(), ids_.end(), id);
    }

private:
    std::vector<int64_t> ids_;
    std::vector<uint64_t> bits_;
    int64_t low_ = 0;
};

// A query that ends in whitespace matches nothing; kept on the stack it would leave nothing for
// the query typed on after it, so such a query is answered but not stacked.
bool endsInSpace(const std::string& query) {
    return !query.empty() && isSpace(char16_t(static_cast<unsigned char>(query.back())));
}

// All contacts, then the strangers when asked for (held in `strangers` meanwhile).
Candidates allCandidates(const VellABAddressBook& book, bool withStrangers, VellABAddressBook::Records& strangers) {
    const auto& records = book.expressRecords();
    if (withStrangers) {
        if (const auto circles = book.getNvCircleManager()) strangers = circles->allNvExpressRecords();
    }
    Candidates candidates;
    candidates.reserve(records.size() + strangers.size());
    for (const Record& record : records) candidates.add(record);
    for (const Record& stranger : strangers) candidates.add(stranger);
    return candidates;
}

}  // namespace

Entries VellABAddressBook::filteredExpressRecordsWithStringInRecordsMatchType(const std::string& query,
                                                                            const Entries& records, int32_t kind) {
    return matchAll(candidatesOf(records), query, kind, true, false);
}

Entries VellABAddressBook::filteredExpressRecordsWithStringExcludeMatchType(const std::string& query,
                                                                          const Entries& exclude, int32_t kind) {
    // Looked up by record id, which is what a record's equality compares, and by entry for
    // records without one. A record's id is its tie key, which sits with the search fields.
    std::vector<int64_t> excludedIDs;
    std::vector<const NvT9SearchBaseClass*> excludedEntries;
    excludedIDs.reserve(exclude.size());
    for (const Entry& e : exclude) {
        if (!e) continue;
        if (!e->hasSearchTrait(NvT9SearchBaseClass::kSearchRecord) || e->orderTieKey() == -1) {
            excludedEntries.push_back(e.get());
        } else {
            excludedIDs.push_back(e->orderTieKey());
        }
    }
    const IDSet ids(std::move(excludedIDs));
    std::sort(excludedEntries.begin(), excludedEntries.end());
    Candidates candidates;
    const Records& records = sortedExpressRecords_->sortedExpressRecords();
    candidates.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (i + 8 < records.size()) records[i + 8]->prefetchSearchBody();
        const Record& record = records[i];
        const int64_t id = record->orderTieKey();
        const bool excluded = (id != -1 && ids.contains(id)) ||
                              std::binary_search(excludedEntries.begin(), excludedEntries.end(), record.get());
        if (!excluded) candidates.add(record);
    }
    return matchAll(candidates, query, kind, true, false);
}

std::optional<Entries> VellABAddressBook::filteredExpressRecordsWithStringMatchTypeWithNvStranger(
    const std::string& query, int32_t kind, bool withStrangers) {
    if (query.empty()) {
        emptyFilterBuffer();
        return std::nullopt;
    }
    if (kind != matchType_ || withStrangers != isLastFilterIncludeNvStranger_) {
        emptyFilterBuffer();
        matchType_ = kind;
        isLastFilterIncludeNvStranger_ = withStrangers;
    }
    while (!filterWordsBuffer_.empty() && query.rfind(filterWordsBuffer_.back(), 0) != 0) {
        filterWordsBuffer_.pop_back();
        filterResultsBuffer_.pop_back();
    }
    Records strangers;
    const Candidates candidates = !filterWordsBuffer_.empty() ? candidatesOf(filterResultsBuffer_.back())
                                                              : allCandidates(*this, withStrangers && kind != 4, strangers);
    Entries results = matchAll(candidates, query, kind, false, true);
    if (!endsInSpace(query)) {
        filterWordsBuffer_.push_back(query);
        filterResultsBuffer_.push_back(copyResults(results));
    }
    return results;
}

std::optional<Entries> VellABAddressBook::filteredExpressRecordsWithStringWithNvStranger(const std::string& query,
                                                                                       bool withStrangers) {
    return filteredExpressRecordsWithStringMatchTypeWithNvStranger(query, kindForQuery(query), withStrangers);
}

std::optional<Entries> VellABAddressBook::filteredExpressRecordsWithString888MatchTypeWithNvStranger(
    const std::string& query, int32_t kind, bool withStrangers) {
    if (query.empty()) return std::nullopt;
    if (kind != matchType_ || withStrangers != isLastFilterIncludeNvStranger_) {
        filterWordsBufferPartial_.clear();
        filterResultsBufferPartial_.clear();
        matchType_ = kind;
        isLastFilterIncludeNvStranger_ = withStrangers;
    }
    while (!filterWordsBufferPartial_.empty() && query.rfind(filterWordsBufferPartial_.back(), 0) != 0) {
        filterWordsBufferPartial_.pop_back();
        filterResultsBufferPartial_.pop_back();
    }
    Records strangers;
    const Candidates candidates = !filterWordsBufferPartial_.empty()
                                      ? candidatesOf(filterResultsBufferPartial_.back())
                                      : allCandidates(*this, withStrangers, strangers);
    const Query typed = queryOf(query);
    const std::u16string& lower = typed.lower;
    const NvCommonlyUsedPhoneManager& heats = NvCommonlyUsedPhoneManager::sharedInstance();
    Entries results;
    for (size_t i = 0; i < candidates.size(); ++i) {
        prefetchAhead(candidates, i, false, true, lower, true);
        NvT9SearchBaseClass* entry = candidates[i];
        const PinyinMatchRecord* matched = nullptr;
        const PinyinRange found = matchName(*entry, false, typed, false, &matched);
        if (found.length > 0) {
            entry->UpdatePhonesMaxHeat(heats);
            entry->setMatchResultType(1);
            results.push_back(candidates.owner(i));
        } else if (entry->matchResultType() != 4) {
            entry->setMatchResultType(4);
        }
        if (!sameRange(entry->matchResultPinYin(), found)) entry->setMatchResultPinYin(found);
    }
    if (!endsInSpace(query)) {
        filterWordsBufferPartial_.push_back(query);
        filterResultsBufferPartial_.push_back(copyResults(results));
    }
    return results;
}
