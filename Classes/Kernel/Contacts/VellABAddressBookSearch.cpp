// Contact search of the model: direct searches over given entries and incremental searches
// over all contacts that keep a stack of (query, results) so typing on only re-matches the
// last results.
#include <algorithm>
#include <utility>
#include <vector>

#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABSearchPass.h"

using Entries = VellABAddressBook::SearchEntries;
using Results = VellABAddressBook::SearchResults;
using Record = VellABAddressBook::Record;
using Mode = VellABSearchPass::Mode;

namespace {

bool isSpace(char16_t c) { return c == 32 || (c >= 9 && c <= 13); }

// Kind 3 when every unit is a digit, "#", "*" or "+" (an empty query counts as digits).
int32_t kindForQuery(const std::string& query) {
    const bool digits = std::all_of(query.begin(), query.end(),
                                    [](char c) { return (c >= '0' && c <= '9') || c == '#' || c == '*' || c == '+'; });
    return digits ? 3 : 1;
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

// All contacts, then the strangers when asked for.
VellABSearchList allCandidates(const VellABAddressBook& book, bool withStrangers) {
    const auto index = book.searchIndex();
    VellABSearchList candidates = index ? VellABSearchList::allOf(index) : VellABSearchList();
    if (withStrangers) {
        if (const auto circles = book.getNvCircleManager()) {
            for (const Record& stranger : circles->allNvExpressRecords()) {
                if (stranger) candidates.addOwned(stranger);
            }
        }
    }
    return candidates;
}

// The results of the longest stacked query that the query extends, the stack popped down to it;
// null when there is none.
VellABStackedResults* stackedCandidates(const std::string& query, std::vector<std::string>& words,
                                        std::vector<VellABStackedResults>& results) {
    while (!words.empty() && query.rfind(words.back(), 0) != 0) {
        words.pop_back();
        results.pop_back();
    }
    return words.empty() ? nullptr : &results.back();
}

// A bit for every slot of the index.
std::vector<uint64_t> allSlots(const VellABSearchIndex& index) { return std::vector<uint64_t>(index.words(), ~uint64_t(0)); }

// The pass over the stacked candidates, or over all contacts (and the strangers when asked for)
// for none; and its results to stack. Contacts of a complete index in its order go over the
// index's slots, and their results are stacked as slots too.
std::pair<Results, VellABStackedResults> runStacked(const VellABSearchPass& pass, VellABStackedResults* stacked,
                                                    const VellABAddressBook& book, bool withStrangers) {
    const auto index = book.searchIndex();
    const bool complete = index && index->complete();
    std::vector<uint64_t> hits;
    const auto overIndex = [&](const std::vector<uint64_t>& slots) {
        Results found = pass.runOverIndex(index, slots, &hits);
        return std::pair{std::move(found), VellABStackedResults(index, std::move(hits))};
    };
    if (!stacked && complete && !(withStrangers && book.getNvCircleManager())) return overIndex(allSlots(*index));
    if (const std::vector<uint64_t>* slots = stacked && complete ? stacked->slotsOver(index) : nullptr) {
        return overIndex(*slots);
    }
    VellABSearchList all;
    if (!stacked) all = allCandidates(book, withStrangers);
    const VellABSearchList& candidates = stacked ? stacked->listOver(index) : all;
    thread_local std::vector<uint64_t> slots;
    if (complete && candidates.index() == index && candidates.slotsInOrder(slots)) return overIndex(slots);
    VellABSearchList inListOrder;
    Results found = pass.run(candidates, &inListOrder);
    return {std::move(found), VellABStackedResults(std::move(inListOrder))};
}

void stack(const std::string& query, VellABStackedResults found, std::vector<std::string>& words,
           std::vector<VellABStackedResults>& results) {
    if (endsInSpace(query)) return;
    words.push_back(query);
    results.push_back(std::move(found));
}

}  // namespace

std::shared_ptr<VellABSearchIndex> VellABAddressBook::searchIndex() const {
    return sortedExpressRecords_ ? sortedExpressRecords_->searchIndex() : nullptr;
}

Results VellABAddressBook::filteredExpressRecordsWithStringInRecordsMatchType(const std::string& query,
                                                                            const Entries& records, int32_t kind) {
    const auto index = searchIndex();
    const VellABSearchPass pass(query, kind, Mode::kDirect);
    // All contacts, as the contact list searches them, need no list of their own.
    if (index && index->listsExactly(records)) return pass.runOverIndex(index, allSlots(*index));
    return pass.run(VellABSearchList::of(records, index));
}

Results VellABAddressBook::filteredExpressRecordsWithStringExcludeMatchType(const std::string& query,
                                                                          const Results& exclude, int32_t kind) {
    const auto index = searchIndex();
    // Over the same index, the excluded contacts are marked by slot, which opens none of them.
    // The rest are looked up by record id, which is what a record's equality compares (the
    // record set holds one record per id), and by entry for records without one.
    const bool sameIndex = index && exclude.index() == index;
    std::vector<uint64_t> excludedSlots(sameIndex ? index->size() / 64 + 1 : 0, 0);
    std::vector<int64_t> excludedIDs;
    std::vector<const NvT9SearchBaseClass*> excludedEntries;
    for (size_t i = 0; i < exclude.size(); ++i) {
        const VellABSearchList::Item& item = exclude[i];
        if (sameIndex && item.slot != VellABSearchIndex::kNoSlot) {
            excludedSlots[item.slot / 64] |= uint64_t(1) << (item.slot % 64);
            continue;
        }
        const NvT9SearchBaseClass& entry = *item.entry;
        if (!entry.hasSearchTrait(NvT9SearchBaseClass::kSearchRecord) || entry.orderTieKey() == -1) {
            excludedEntries.push_back(&entry);
        } else {
            excludedIDs.push_back(entry.orderTieKey());
        }
    }
    const bool byID = !excludedIDs.empty();
    const VellABSearchPass pass(query, kind, Mode::kDirect);
    if (sameIndex && !byID && excludedEntries.empty() && index->complete()) {
        for (uint64_t& word : excludedSlots) word = ~word;
        return pass.runOverIndex(index, excludedSlots);
    }
    const IDSet ids(std::move(excludedIDs));
    std::sort(excludedEntries.begin(), excludedEntries.end());
    // All contacts of the index in its order, as allOf lists them, but for the excluded.
    VellABSearchList candidates(index);
    const uint32_t size = index ? index->size() : 0;
    candidates.reserve(size);
    for (uint32_t slot = 0; slot < size; ++slot) {
        const NvT9SearchBaseClass* entry = index->entry(slot);
        const bool inIndex = entry != nullptr;
        if (!inIndex) {
            entry = index->records()[slot].get();
            if (!entry) continue;
        }
        bool excluded = false;
        if (sameIndex) {
            // A contact listed twice is excluded with its first place.
            const uint32_t first = inIndex ? slot : entry->searchSlotIn(index.get());
            excluded = first != VellABSearchIndex::kNoSlot && (excludedSlots[first / 64] >> (first % 64)) & 1;
        }
        if (!excluded && byID) {
            const int64_t id = inIndex ? index->tieKey(slot) : entry->orderTieKey();
            excluded = id != -1 && ids.contains(id);
        }
        if (!excluded && !excludedEntries.empty()) {
            excluded = std::binary_search(excludedEntries.begin(), excludedEntries.end(), entry);
        }
        if (!excluded) candidates.addContact(slot);
    }
    return pass.run(candidates);
}

std::optional<Results> VellABAddressBook::filteredExpressRecordsWithStringMatchTypeWithNvStranger(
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
    VellABStackedResults* candidates = stackedCandidates(query, filterWordsBuffer_, filterResultsBuffer_);
    auto [found, toStack] = runStacked(VellABSearchPass(query, kind, Mode::kIncremental), candidates, *this,
                                       withStrangers && kind != 4);
    stack(query, std::move(toStack), filterWordsBuffer_, filterResultsBuffer_);
    return std::move(found);
}

std::optional<Results> VellABAddressBook::filteredExpressRecordsWithStringWithNvStranger(const std::string& query,
                                                                                       bool withStrangers) {
    return filteredExpressRecordsWithStringMatchTypeWithNvStranger(query, kindForQuery(query), withStrangers);
}

std::optional<Results> VellABAddressBook::filteredExpressRecordsWithString888MatchTypeWithNvStranger(
    const std::string& query, int32_t kind, bool withStrangers) {
    if (query.empty()) return std::nullopt;
    if (kind != matchType_ || withStrangers != isLastFilterIncludeNvStranger_) {
        filterWordsBufferPartial_.clear();
        filterResultsBufferPartial_.clear();
        matchType_ = kind;
        isLastFilterIncludeNvStranger_ = withStrangers;
    }
    VellABStackedResults* candidates = stackedCandidates(query, filterWordsBufferPartial_, filterResultsBufferPartial_);
    auto [found, toStack] =
        runStacked(VellABSearchPass(query, kind, Mode::kKeypad), candidates, *this, withStrangers);
    stack(query, std::move(toStack), filterWordsBufferPartial_, filterResultsBufferPartial_);
    return std::move(found);
}
