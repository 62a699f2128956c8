#include "Classes/Kernel/Contacts/VellABSearchPass.h"

#include <vector>

#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Dialup/NvCommonlyUsedPhoneManager.h"
#include "Platform/Core/Text.h"

namespace {

using Entry = NvT9SearchBaseClass;
using View = NvT9SearchBaseClass::SearchView;
constexpr uint32_t kNoSlot = VellABSearchIndex::kNoSlot;

// Runs the detailed matcher of the family on a text; {0, 0} when it does not match.
PinyinRange matchText(bool letters, std::u16string_view units, const std::u16string& query,
                      PinyinMatchRecord& record) {
    int start = 0, length = 0;
    const auto find = letters ? PinyinFindMatchDetailed : T9FindMatchDetailed;
    if (!find(units.data(), int(units.size()), query.data(), int(query.size()), &start, &length, record)) return {0, 0};
    return {uint32_t(start), uint32_t(length)};
}

bool sameRange(PinyinRange a, PinyinRange b) { return a.location == b.location && a.length == b.length; }

}  // namespace

VellABSearchPass::VellABSearchPass(const std::string& query, int32_t kind, Mode mode)
    : typed_(query),
      typedUnits_(pf::Text::utf16Length(query)),
      lower_(std::make_shared<const std::u16string>(pf::Text::toUtf16(pf::Text::lowercase(query)))),
      kind_(kind),
      mode_(mode) {}

VellABSearchPass::Probe VellABSearchPass::probe(const View& view) const {
    Probe found;
    found.probed = true;
    const std::u16string& query = *lower_;
    if (searchesName() && PinyinMayMatch(view.firstUnits, query.data(), int(query.size()), !letters())) {
        // Tried on a record of the thread's own: the entry's own is written only when read.
        thread_local PinyinMatchRecord trial;
        int start = 0, length = 0;
        const auto find = letters() ? PinyinFindMatchForRank : T9FindMatchForRank;
        if (find(view.name.data(), int(view.name.size()), query.data(), int(query.size()), &start, &length, trial)) {
            found.name = {uint32_t(start), uint32_t(length)};
        }
        if (found.name.length > 0 && mode_ != Mode::kKeypad) found.rank = NvT9SearchBaseClass::matchRankOf(trial);
    }
    if (found.name.length == 0 && !(view.traits & NvT9SearchBaseClass::kSearchStranger)) {
        if (searchesPhones()) {
            found.phone = NvT9SearchBaseClass::findPhone(view, typed_, typedUnits_);
        } else if (searchesCompany()) {
            found.company = (view.traits & NvT9SearchBaseClass::kSearchHasCompany) != 0;  // only records have one
        }
    }
    return found;
}

uint8_t VellABSearchPass::unchangedWhenMissed(const Probe& found) const {
    uint8_t bits = NvT9SearchBaseClass::kStateKnown |
                   (searchesName() ? NvT9SearchBaseClass::kStateFailure : NvT9SearchBaseClass::kStateFirstUnset);
    if (mode_ == Mode::kKeypad) return bits | NvT9SearchBaseClass::kStateKeypadNoMatch;
    bits |= NvT9SearchBaseClass::kStateNoMatch;
    if (mode_ == Mode::kIncremental) bits |= NvT9SearchBaseClass::kStateFirstPhone;
    if (found.phone.searched) bits |= NvT9SearchBaseClass::kStateNoPhoneLength;
    return bits;
}

bool VellABSearchPass::apply(Entry& entry, const View& view, const Probe& found) const {
    // The name's match record.
    if (!searchesName()) {
        entry.clearFirstMatchLocation();
    } else if (found.name.length > 0) {
        entry.setPendingMatch(lower_, letters());
    } else if (!entry.recordHoldsFailure()) {
        entry.setPendingFailure();
    }
    if (mode_ == Mode::kKeypad) {
        if (found.name.length > 0) {
            entry.setNHeat(NvT9SearchBaseClass::maxHeatOf(view, NvCommonlyUsedPhoneManager::sharedInstance()));
            entry.setMatchResultType(1);
        } else if (entry.matchResultType() != 4) {
            entry.setMatchResultType(4);
        }
        if (!sameRange(entry.matchResultPinYin(), found.name)) entry.setMatchResultPinYin(found.name);
        return found.name.length > 0;
    }
    entry.applyPhoneHit(view, found.phone);
    PinyinRange company{0, 0};
    if (found.company) {
        const auto& record = static_cast<const VellABExpressRecord&>(entry);
        company = matchText(letters(), pf::Text::toUtf16(record.company()), *lower_, entry.matchRecord());
    }
    const PinyinRange phone = found.phone.range;
    int32_t type = 0;
    PinyinRange shown = found.name;
    if (found.name.length > 0) {
        type = 1;  // the phones are searched only when the name does not match
    } else if (phone.length > 0) {
        type = 2;
    } else if (company.length > 0) {
        shown = company;
        type = 5;
    }
    // Written only when they change, so passing over an entry leaves its memory clean.
    if (!sameRange(entry.matchResultPinYin(), shown)) entry.setMatchResultPinYin(shown);
    if (!sameRange(entry.matchResultPhone(), phone)) entry.setMatchResultPhone(phone);
    if (mode_ == Mode::kIncremental && entry.nCurrentDisPhoneIndex() != 0) entry.setNCurrentDisPhoneIndex(0);
    if (entry.matchResultType() != type) entry.setMatchResultType(type);
    if (type == 0) return false;
    if (found.name.length > 0) {
        if (entry.matchTypesForNewLogic() != found.rank) entry.setMatchTypesForNewLogic(found.rank);
    } else if (entry.recordHoldsFailure()) {
        // A failed match's record ranks 15, so it need not be written to be read.
        if (entry.matchTypesForNewLogic() != 15) entry.setMatchTypesForNewLogic(15);
    } else {
        entry.getRecordMatchType(entry);
    }
    return true;
}

VellABSearchList VellABSearchPass::run(const VellABSearchList& candidates, VellABSearchList* inListOrder) const {
    VellABSearchIndex* index = candidates.index().get();
    const bool phones = searchesPhones() || mode_ == Mode::kKeypad;
    if (index) index->refresh(phones);

    // First the contacts of the index are matched there; those whose outcome must be written,
    // and the entries outside the index, are kept to be opened next.
    struct Touch {
        uint32_t item;
        Probe found;
    };
    thread_local std::vector<Touch> touches;
    touches.clear();
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const VellABSearchList::Item& item = candidates[i];
        if (item.slot == kNoSlot) {
            touches.push_back({uint32_t(i), {}});
            continue;
        }
        if (i + kAhead < candidates.size() && candidates[i + kAhead].slot != kNoSlot) {
            index->prefetch(candidates[i + kAhead].slot);
        }
        const Probe found = probe(index->view(item.slot));
        if (!found.found() && !found.company) {
            const uint8_t unchanged = unchangedWhenMissed(found);
            if ((index->state(item.slot) & unchanged) == unchanged) continue;
        }
        touches.push_back({uint32_t(i), found});
    }

    // Each result's sort key is taken while its entry is at hand; results are kept as the
    // candidates' items, so no owning pointer is copied. The buffers are kept for the next keystroke.
    thread_local NvT9SearchBaseClass::MatchOrder order;
    order.clear();
    thread_local std::vector<uint32_t> hits;
    hits.clear();
    if (inListOrder) *inListOrder = VellABSearchList(candidates.index());
    for (size_t k = 0; k < touches.size(); ++k) {
        if (k + kAhead < touches.size()) candidates[touches[k + kAhead].item].entry->prefetchSearchFields();
        const Touch& touch = touches[k];
        const VellABSearchList::Item& item = candidates[touch.item];
        Entry& entry = *item.entry;
        const View view = item.slot == kNoSlot ? entry.searchView(phones) : index->view(item.slot);
        const bool hit = apply(entry, view, touch.found.probed ? touch.found : probe(view));
        if (item.slot != kNoSlot) index->setState(item.slot, entry.searchStateBits());
        if (!hit) continue;
        if (inListOrder) inListOrder->addFrom(candidates, touch.item);
        if (mode_ != Mode::kKeypad) {
            const bool placed = item.slot != kNoSlot && index->inPinyinOrder();
            order.add(entry, uint32_t(hits.size()), placed ? item.slot : NvT9SearchBaseClass::kNoPosition,
                      view.name.size());
        }
        hits.push_back(touch.item);
    }
    VellABSearchList results(candidates.index());
    results.reserve(hits.size());
    if (mode_ == Mode::kKeypad) {
        for (uint32_t item : hits) results.addFrom(candidates, item);
        return results;
    }
    order.sort();
    for (uint32_t i : order.indexes()) results.addFrom(candidates, hits[i]);
    return results;
}
