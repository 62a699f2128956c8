#include "Classes/Kernel/Contacts/VellABSearchIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#include "Classes/Kernel/Contacts/SlotBitShift.h"
#include "Classes/Kernel/Contacts/T9NameKeys.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABRecordMultiValue.h"

namespace {
constexpr size_t kPairs = 100;  // of keypad digits, first * 10 + second
using Change = VellABSearchIndex::Change;

// A per-slot array with `fill` put in at slot, or the item there taken out; a replaced slot
// keeps its item, which reading the contact then updates.
template <class T>
void changeSlots(std::vector<T>& items, Change change, uint32_t slot, const T& fill = T{}) {
    if (change == Change::kInsert) items.insert(items.begin() + ptrdiff_t(slot), fill);
    if (change == Change::kErase) items.erase(items.begin() + ptrdiff_t(slot));
}

// A structure kept by slot, given a slot at slot or rid of the one there.
template <class Slots>
void followSlots(Slots& slots, Change change, uint32_t slot) {
    if (change == Change::kInsert) slots.insertSlot(slot);
    if (change == Change::kErase) slots.eraseSlot(slot);
}

// Rows of a bit per slot, `fromWords` words a row, made rows of `toWords` with a clear bit put
// in at slot or the bit there taken out; in place but when the rows' width changes.
void changeBits(std::vector<uint64_t>& bits, size_t fromWords, size_t toWords, Change change, uint32_t slot) {
    if (change == Change::kReplace) return;
    const size_t rows = bits.size() / fromWords;
    if (toWords != fromWords) {
        // A word more, clear, or one less, which holds no slot.
        std::vector<uint64_t> wider(rows * toWords, 0);
        for (size_t r = 0; r < rows; ++r) {
            std::copy_n(bits.begin() + ptrdiff_t(r * fromWords), std::min(fromWords, toWords),
                        wider.begin() + ptrdiff_t(r * toWords));
        }
        bits = std::move(wider);
    }
    for (size_t r = 0; r < rows; ++r) {
        uint64_t* row = bits.data() + r * toWords;
        const auto word = [row](size_t w) -> uint64_t& { return row[w]; };
        if (change == Change::kInsert) {
            insertSlotBit(word, toWords, slot);
        } else {
            eraseSlotBit(word, toWords, slot);
        }
    }
}
}  // namespace

VellABSearchIndex::VellABSearchIndex(const Records& records)
    : records_(records), phoneFirstDigits_(records.size()), phoneTripleSlots_(records.size()) {
    const size_t n = records_.size();
    entries_.resize(n);
    slots_.resize(n);
    keySpans_.resize(n);
    oneKeys_.resize(n);
    phoneSlots_.resize(n);
    traits_.resize(n);
    phoneMaxUnits_.resize(n);
    nameUnits_.resize(n);
    tieKeys_.resize(n);
    words_ = n / 64 + 1;
    // Whole words, so slotsLacking reads them eight at a time.
    states_.assign(words_ * 64, 0);
    heats_.assign(n, 0);
    namePairSlots_.assign(kPairs * words_, 0);
    leadPairSlots_.assign(PinyinLeadKeys::kPairs * words_, 0);
    leadTripleSlots_.assign(PinyinLeadKeys::kTriples * words_, 0);
    phonePairSlots_.assign(kPairs * words_, 0);
    companySlots_.assign(words_, 0);
    for (uint32_t slot = 0; slot < n; ++slot) {
        NvT9SearchBaseClass* entry = records_[slot].get();
        entries_[slot] = entry;
        if (!entry) {
            complete_ = false;
            continue;
        }
        // A contact listed twice is read where it stands first; its later places stay empty.
        if (entry->searchSlotIn(this) != kNoSlot) {
            entries_[slot] = nullptr;
            complete_ = false;
            continue;
        }
        entry->attachSearchIndex(this, slot, &states_[slot]);
        heats_[slot] = entry->nHeat();
        readContact(slot);
    }
    for (uint32_t slot = 0; inPinyinOrder_ && slot + 1 < n; ++slot) inPinyinOrder_ = inOrderAt(slot);
    phoneGeneration_ = VellABRecordMultiValue::valueGeneration();  // taken first: a change meanwhile reads them again
    readAllPhones();
    nameKeys_.shrink_to_fit();
    longLeads_.settle();
}

bool VellABSearchIndex::canFollow(Change change, uint32_t slot, const Record& record) const {
    if (followed_ || !complete_ || slot > size() || (change != Change::kInsert && slot == size())) return false;
    if (change == Change::kErase) return true;
    if (!record) return false;
    const uint32_t at = record->searchSlotIn(this);
    return at == kNoSlot || (change == Change::kReplace && at == slot);
}

VellABSearchIndex::VellABSearchIndex(VellABSearchIndex& from, Change change, uint32_t slot, const Record& record)
    : entries_(from.entries_),
      phoneFirstDigits_(std::move(from.phoneFirstDigits_)),
      phoneTripleSlots_(std::move(from.phoneTripleSlots_)) {
    // The contact that leaves the slot takes what searches left for it first, so none of it moves here.
    if (change != Change::kInsert) from.entries_[slot]->detachSearchIndex(&from);
    from.followed_ = true;
    const size_t n = from.size() + (change == Change::kInsert) - (change == Change::kErase);
    words_ = n / 64 + 1;
    changeSlots<NvT9SearchBaseClass*>(entries_, change, slot, record.get());
    const auto take = [&](auto& mine, auto& theirs) {
        mine = std::move(theirs);
        if (mine.size() >= from.size()) changeSlots(mine, change, slot);  // else not made yet
    };
    take(slots_, from.slots_);
    take(phoneSlots_, from.phoneSlots_);
    take(traits_, from.traits_);
    take(phoneMaxUnits_, from.phoneMaxUnits_);
    take(nameUnits_, from.nameUnits_);
    take(tieKeys_, from.tieKeys_);
    take(states_, from.states_);
    states_.resize(words_ * 64, 0);
    take(heats_, from.heats_);
    take(outcomes_, from.outcomes_);
    take(outcomeQueries_, from.outcomeQueries_);
    take(deferredMisses_, from.deferredMisses_);
    missOutcomes_ = std::move(from.missOutcomes_);
    take(outcomePhoneSpans_, from.outcomePhoneSpans_);
    take(outcomePhones_, from.outcomePhones_);
    take(keySpans_, from.keySpans_);
    take(oneKeys_, from.oneKeys_);
    queries_ = std::move(from.queries_);
    freeQueries_ = std::move(from.freeQueries_);
    lastQuery_ = from.lastQuery_;
    // The texts are kept whole: the slots' spans in them stay.
    names_ = std::move(from.names_);
    nameKeys_ = std::move(from.nameKeys_);
    phoneText_ = std::move(from.phoneText_);
    phoneSpans_ = std::move(from.phoneSpans_);
    phoneGeneration_ = from.phoneGeneration_;
    followSlots(phoneFirstDigits_, change, slot);
    followSlots(phoneTripleSlots_, change, slot);
    changed_ = std::move(from.changed_);
    if (change == Change::kErase) std::erase(changed_, slot);
    for (uint32_t& s : changed_) {
        if (change == Change::kInsert && s >= slot) ++s;
        if (change == Change::kErase && s > slot) --s;
    }
    for (auto [mine, theirs] : {std::pair{&namePairSlots_, &from.namePairSlots_}, std::pair{&leadPairSlots_, &from.leadPairSlots_},
                                std::pair{&leadTripleSlots_, &from.leadTripleSlots_}, std::pair{&phonePairSlots_, &from.phonePairSlots_},
                                std::pair{&companySlots_, &from.companySlots_}}) {
        *mine = std::move(*theirs);
        changeBits(*mine, from.words_, words_, change, slot);
    }
    longLeads_ = std::move(from.longLeads_);
    followSlots(longLeads_, change, slot);
    leadMatches_ = std::move(from.leadMatches_);
    followSlots(leadMatches_, change, slot);
    phoneMatches_ = std::move(from.phoneMatches_);
    followSlots(phoneMatches_, change, slot);
    // The contacts are asked for a few ahead, as their order in memory is not the list's.
    constexpr uint32_t kAhead = 8;
    records_.reserve(n);
    for (uint32_t s = 0; s < n; ++s) {
        if (s + kAhead < n) entries_[s + kAhead]->prefetchSearchPlace();
        if (s == slot && change != Change::kErase) {
            records_.push_back(record);
            continue;
        }
        NvT9SearchBaseClass* entry = entries_[s];
        const uint32_t was = s < slot || change == Change::kReplace ? s : change == Change::kInsert ? s - 1 : s + 1;
        records_.push_back(from.records_[was]);
        if (entry->searchSlotIn(&from) == was) {
            entry->moveToSearchIndex(this, s, &states_[s]);
            continue;
        }
        // Taken by another index since, which it told of its changes: it comes with nothing left
        // for it, and is read again.
        states_[s] = 0;
        entry->attachSearchIndex(this, s, &states_[s]);
        heats_[s] = entry->nHeat();
        changed_.push_back(s);
    }
    inPinyinOrder_ = from.inPinyinOrder_;
    if (change != Change::kErase) {
        entries_[slot] = record.get();
        states_[slot] = 0;
        record->attachSearchIndex(this, slot, &states_[slot]);
        heats_[slot] = record->nHeat();
        readContact(slot);
        readPhonesAgain(slot);
        if (inPinyinOrder_ && slot + 1 < n) inPinyinOrder_ = inOrderAt(slot);
    }
    if (inPinyinOrder_ && slot > 0 && slot < n) inPinyinOrder_ = inOrderAt(slot - 1);
}

bool VellABSearchIndex::listsExactly(const std::vector<std::shared_ptr<NvT9SearchBaseClass>>& entries) const {
    if (!complete_ || entries.size() != entries_.size()) return false;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].get() != entries_[i]) return false;
    }
    return true;
}

uint64_t VellABSearchIndex::slotsLacking(size_t word, uint8_t bits) const {
    static_assert(std::endian::native == std::endian::little, "a state's byte is its slot's bit");
    // Eight states at a time: a byte of `missing` is nonzero where its state lacks a bit; its
    // high bit is then set, and the eight high bits are gathered into one byte.
    constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    const uint64_t want = 0x0101010101010101ull * bits;
    const uint8_t* states = states_.data() + word * 64;
    uint64_t lacking = 0;
    for (size_t k = 0; k < 8; ++k) {
        uint64_t eight;
        std::memcpy(&eight, states + 8 * k, sizeof eight);
        const uint64_t missing = (eight & want) ^ want;
        const uint64_t high = (((missing & kLow7) + kLow7) | missing) & kHigh;
        lacking |= (((high >> 7) * 0x0102040810204080ull) >> 56) << (8 * k);
    }
    return lacking;
}

bool VellABSearchIndex::inOrderAt(uint32_t slot) const {
    const NvT9SearchBaseClass* a = entries_[slot];
    const NvT9SearchBaseClass* b = entries_[slot + 1];
    return a && b && a->pinYinCompare(*b) < 0;
}

VellABSearchIndex::~VellABSearchIndex() {
    // Each contact takes what searches left for it here as it leaves.
    if (followed_) return;
    for (NvT9SearchBaseClass* entry : entries_) {
        if (entry) entry->detachSearchIndex(this);
    }
}

uint32_t VellABSearchIndex::holdNewQuery(const std::shared_ptr<const std::u16string>& query) {
    uint32_t id;
    if (!freeQueries_.empty()) {
        id = freeQueries_.back();
        freeQueries_.pop_back();
    } else {
        id = uint32_t(queries_.size());
        queries_.emplace_back();
    }
    queries_[id].text = query;
    queries_[id].uses = 1;
    lastQuery_ = id;
    return id;
}

void VellABSearchIndex::freeQuery(uint32_t id) {
    queries_[id].text.reset();
    freeQueries_.push_back(id);
}

void VellABSearchIndex::makeOutcomes() {
    outcomes_.resize(size());
    outcomeQueries_.assign(size(), 0);
    deferredMisses_.assign(size(), 0);
}

uint8_t VellABSearchIndex::missId(const Outcome& miss) {
    const auto found = std::find(missOutcomes_.begin(), missOutcomes_.end(), miss);
    if (found != missOutcomes_.end()) return uint8_t(found - missOutcomes_.begin() + 1);
    if (missOutcomes_.size() == UINT8_MAX) return 0;
    missOutcomes_.push_back(miss);
    return uint8_t(missOutcomes_.size());
}

void VellABSearchIndex::takeDeferredMiss(uint32_t slot) {
    // The state bits already read as the miss; the held outcome was pending when it was left.
    const uint8_t id = std::exchange(deferredMisses_[slot], 0);
    leaveOutcome(slot, missOutcomes_[id - 1], {}, nullptr, states_[slot]);
}

void VellABSearchIndex::keepLastPhone(uint32_t slot, std::string_view lastPhone) {
    if (outcomePhoneSpans_.empty()) outcomePhoneSpans_.assign(size(), HeldPhone{});
    // A phone of the index's own text is kept as its place there, which stays until the text is read anew.
    const char* text = phoneText_.data();
    if (lastPhone.data() >= text && lastPhone.data() + lastPhone.size() <= text + phoneText_.size()) {
        outcomePhoneSpans_[slot] = {uint32_t(lastPhone.data() - text), uint32_t(lastPhone.size())};
        return;
    }
    if (outcomePhones_.empty()) outcomePhones_.resize(size());
    outcomePhones_[slot].assign(lastPhone);
    outcomePhoneSpans_[slot] = HeldPhone{};
}

std::string VellABSearchIndex::heldPhone(uint32_t slot) {
    const HeldPhone held = outcomePhoneSpans_[slot];
    if (held.begin == HeldPhone::kApart) return std::move(outcomePhones_[slot]);
    return phoneText_.substr(held.begin, held.length);
}

void VellABSearchIndex::keepHeldPhonesApart() {
    if (outcomePhoneSpans_.empty()) return;
    for (uint32_t slot = 0; slot < size(); ++slot) {
        if (!(states_[slot] & NvT9SearchBaseClass::kStateOutcome) || !outcomes_[slot].has(Outcome::kLastPhone)) continue;
        if (outcomePhoneSpans_[slot].begin == HeldPhone::kApart) continue;
        std::string phone = heldPhone(slot);
        if (outcomePhones_.empty()) outcomePhones_.resize(size());
        outcomePhones_[slot] = std::move(phone);
        outcomePhoneSpans_[slot] = HeldPhone{};
    }
}

void VellABSearchIndex::mergeOutcome(uint32_t slot, const Outcome& outcome,
                                     const std::shared_ptr<const std::u16string>& query) {
    Outcome& held = outcomes_[slot];
    // The newer outcome's fields over the held one's.
    using Record = Outcome::Record;
    if (outcome.record == Record::kMatch || outcome.record == Record::kFailure) {
        const uint32_t heldQuery = outcomeQueries_[slot];
        if (outcome.record == Record::kMatch) outcomeQueries_[slot] = holdQuery(query);
        if (held.record == Record::kMatch) releaseQuery(heldQuery);
        held.record = outcome.record;
        held.letters = outcome.letters;
        held.clearedAfterMatch = outcome.clearedAfterMatch;
    } else if (outcome.record == Record::kFirstCleared) {
        if (held.record == Record::kMatch) {
            held.clearedAfterMatch = true;
        } else if (held.record == Record::kKept) {
            held.record = Record::kFirstCleared;
        }  // a failure reads -1 already
    }
    const uint16_t fields = outcome.fields;
    held.fields |= fields;
    if (fields & Outcome::kType) held.type = outcome.type;
    if (fields & Outcome::kNameRange) held.name = outcome.name;
    if (fields & Outcome::kPhoneRange) held.phone = outcome.phone;
    if (fields & Outcome::kPhoneLength) held.phoneLength = outcome.phoneLength;
    if (fields & Outcome::kRank) held.rank = outcome.rank;
    if (fields & Outcome::kHeat) held.heat = outcome.heat;
}

void VellABSearchIndex::takeOutcome(uint32_t slot, Outcome& outcome, std::string& lastPhone,
                                    std::shared_ptr<const std::u16string>& query) {
    if (deferredMisses_[slot]) takeDeferredMiss(slot);
    states_[slot] &= uint8_t(~NvT9SearchBaseClass::kStateOutcome);
    Outcome& held = outcomes_[slot];
    outcome = held;
    if (outcome.has(Outcome::kLastPhone)) lastPhone = heldPhone(slot);
    if (outcome.record == Outcome::Record::kMatch) {
        query = queries_[outcomeQueries_[slot]].text;
        releaseQuery(outcomeQueries_[slot]);
    }
    held.fields = 0;
    held.record = Outcome::Record::kKept;
}

void VellABSearchIndex::markSets(std::vector<uint64_t>& sets, const uint64_t* members, size_t count, uint32_t slot,
                                 bool on) {
    const uint64_t bit = uint64_t(1) << (slot % 64);
    for (size_t half = 0; half < count; ++half) {
        for (uint64_t rest = members[half]; rest; rest &= rest - 1) {
            const size_t member = half * 64 + size_t(__builtin_ctzll(rest));
            uint64_t& word = sets[member * words_ + slot / 64];
            word = on ? word | bit : word & ~bit;
        }
    }
}

void VellABSearchIndex::markLeads(const PinyinLeadKeys& leads, uint32_t slot, bool on) {
    markSets(leadPairSlots_, leads.pairs, std::size(leads.pairs), slot, on);
    markSets(leadTripleSlots_, leads.triples, std::size(leads.triples), slot, on);
}

PinyinLeadKeys VellABSearchIndex::markLeadsOf(std::u16string_view name, uint32_t slot, bool on,
                                              std::vector<uint32_t>& longer) {
    const PinyinLeadKeys leads = PinyinLeadKeysOf(name.data(), int(name.size()), &longer);
    markLeads(leads, slot, on);
    if (on) {
        longLeads_.add(longer, slot);
    } else {
        longLeads_.remove(longer, slot);
    }
    return leads;
}

void VellABSearchIndex::keepLeadMatches(int code) {
    if (leadMatches_.keeps(code)) return;
    const auto answer = [&](uint32_t slot) {
        const NvT9SearchBaseClass::SearchView v = view(slot, false);
        leadMatches_.answer(code, slot, v.name.data(), int(v.name.size()), v.nameKeys, v.firstUnits);
    };
    // Only the names a query can start with the string can match it, and nearly all of them do.
    if (code >= T9LeadMatches::kShortCodes) {
        const std::vector<uint32_t>& slots = longLeads_.slotsOf(uint32_t(code - T9LeadMatches::kShortCodes));
        leadMatches_.keep(code, slots.size());
        for (uint32_t slot : slots) answer(slot);
        return;
    }
    const bool pair = code < PinyinLeadKeys::kPairs;
    const uint64_t* row = pair ? leadPairSlots_.data() + size_t(code) * words_
                               : leadTripleSlots_.data() + size_t(code - PinyinLeadKeys::kPairs) * words_;
    size_t slots = 0;
    for (size_t w = 0; w < words_; ++w) slots += size_t(std::popcount(row[w]));
    leadMatches_.keep(code, slots);
    for (size_t w = 0; w < words_; ++w) {
        for (uint64_t rest = row[w]; rest; rest &= rest - 1) answer(uint32_t(w * 64) + uint32_t(__builtin_ctzll(rest)));
    }
}

void VellABSearchIndex::keepPhoneMatches(int code, const std::string& query) {
    if (phoneMatches_.keeps(code)) return phoneMatches_.use(code);
    // Only the phones that hold the query's pairs and threes of digits can hold it.
    thread_local std::vector<uint64_t> slots;
    const PinyinKeyPairs pairs = PinyinKeyPairsOfText(query.data(), query.size());
    slotsHolding(nullptr, 0, 0, &pairs, false, slots, query);
    size_t count = 0;
    for (uint64_t word : slots) count += size_t(std::popcount(word));
    phoneMatches_.keep(code, query, count);
    for (size_t w = 0; w < words_; ++w) {
        for (uint64_t rest = slots[w]; rest; rest &= rest - 1) {
            const uint32_t slot = uint32_t(w * 64) + uint32_t(__builtin_ctzll(rest));
            if (slot >= size() || !entries_[slot]) continue;
            phoneMatches_.answer(code, slot, view(slot, true), phoneSlots_[slot].phoneTextBegin);
        }
    }
}

void VellABSearchIndex::slotsHolding(const PinyinKeyPairs* namePairs, int leadKeys, int lead,
                                     const PinyinKeyPairs* phonePairs, bool companies, std::vector<uint64_t>& out,
                                     std::string_view phoneQuery) const {
    out.assign(words_, 0);
    // The rows of every pair's set, and of the lead's.
    const auto rowsOf = [&](const std::vector<uint64_t>& sets, const PinyinKeyPairs& pairs) {
        std::vector<const uint64_t*> rows;
        for (size_t half = 0; half < 2; ++half) {
            for (uint64_t rest = pairs.bits[half]; rest; rest &= rest - 1) {
                rows.push_back(sets.data() + (half * 64 + size_t(__builtin_ctzll(rest))) * words_);
            }
        }
        return rows;
    };
    // The slots in every row, over `out`.
    const auto addAll = [&](const std::vector<const uint64_t*>& rows) {
        if (rows.empty()) return;  // no pair asks nothing of the slots: the caller sees to that
        for (size_t w = 0; w < words_; ++w) {
            uint64_t all = ~uint64_t(0);
            for (const uint64_t* row : rows) all &= row[w];
            out[w] |= all;
        }
    };
    if (namePairs) {
        std::vector<const uint64_t*> rows = rowsOf(namePairSlots_, *namePairs);
        if (leadKeys == 2) rows.push_back(leadPairSlots_.data() + size_t(lead) * words_);
        if (leadKeys == 3) rows.push_back(leadTripleSlots_.data() + size_t(lead) * words_);
        thread_local std::vector<uint64_t> longRow;
        if (leadKeys >= 4) {
            longRow.assign(words_, 0);
            longLeads_.markSlots(uint32_t(PinyinLeadKeys::longCode(leadKeys, lead)), longRow.data());
            rows.push_back(longRow.data());
        }
        addAll(rows);
    }
    if (phonePairs) {
        std::vector<const uint64_t*> rows = rowsOf(phonePairSlots_, *phonePairs);
        thread_local std::vector<uint64_t> tripleRow;
        if (phoneTripleSlots_.slotsHoldingAll(phoneQuery, tripleRow)) rows.push_back(tripleRow.data());
        addAll(rows);
    }
    if (companies) {
        for (size_t w = 0; w < words_; ++w) out[w] |= companySlots_[w];
    }
}

void VellABSearchIndex::readContact(uint32_t slot) {
    NvT9SearchBaseClass& entry = *entries_[slot];
    const NvT9SearchBaseClass::SearchView view = entry.searchView(false);
    Slot& s = slots_[slot];
    markPairs(namePairSlots_, s.firstUnits.keyPairs, slot, false);
    markPairs(namePairSlots_, view.firstUnits.keyPairs, slot, true);
    // The name as last read is still in names_; a name never read has none.
    thread_local std::vector<uint32_t> longer;
    if (s.nameLength > 0) {
        const std::u16string_view was = std::u16string_view(names_).substr(s.nameBegin, s.nameLength);
        leadMatches_.drop(slot, markLeadsOf(was, slot, false, longer), longer);
    }
    const PinyinLeadKeys leads = markLeadsOf(view.name, slot, true, longer);
    uint64_t& company = companySlots_[slot / 64];
    const uint64_t bit = uint64_t(1) << (slot % 64);
    company = view.traits & NvT9SearchBaseClass::kSearchHasCompany ? company | bit : company & ~bit;
    s.firstUnits = view.firstUnits;
    s.traits = traits_[slot] = view.traits;
    // A name that grew goes to the end; the space it leaves is not used again.
    if (view.name.size() > s.nameLength) s.nameBegin = uint32_t(names_.size());
    s.nameLength = nameUnits_[slot] = uint32_t(view.name.size());
    if (s.nameBegin == names_.size()) {
        names_.append(view.name);
    } else {
        names_.replace(s.nameBegin, view.name.size(), view.name);
    }
    readNameKeys(slot, view.name, leads, longer);
    tieKeys_[slot] = entry.orderTieKey();
}

void VellABSearchIndex::readNameKeys(uint32_t slot, std::u16string_view name, const PinyinLeadKeys& leads,
                                     const std::vector<uint32_t>& longLeads) {
    KeySpan& span = keySpans_[slot];
    const size_t end = nameKeys_.size();
    const uint32_t length = T9NameKeysOf(name.data(), int(name.size()), nameKeys_);
    if (length <= span.length) {
        std::copy(nameKeys_.begin() + ptrdiff_t(end), nameKeys_.end(), nameKeys_.begin() + span.begin);
        nameKeys_.resize(end);
    } else {
        span.begin = uint32_t(end);
    }
    span.length = length;
    const uint32_t* keys = length > 0 ? nameKeys_.data() + span.begin : nullptr;
    oneKeys_[slot] = T9OneKeyMatchesOf(name.data(), int(name.size()), keys, slots_[slot].firstUnits);
    leadMatches_.read(slot, name.data(), int(name.size()), keys, slots_[slot].firstUnits, leads, longLeads);
}

void VellABSearchIndex::readPhones(uint32_t slot) {
    PhoneSlot& s = phoneSlots_[slot];
    s.phoneBegin = uint32_t(phoneSpans_.size());
    s.phoneTextBegin = uint32_t(phoneText_.size());
    s.phoneMaxUnits = phoneMaxUnits_[slot] =
        NvT9SearchBaseClass::appendPhoneText(entries_[slot]->phones(), phoneText_, s.phoneTextBegin, phoneSpans_);
    s.phoneCount = uint32_t(phoneSpans_.size()) - s.phoneBegin;
    s.phoneTextLength = uint32_t(phoneText_.size()) - s.phoneTextBegin;
    const std::string_view text = std::string_view(phoneText_).substr(s.phoneTextBegin, s.phoneTextLength);
    phoneFirstDigits_.read(slot, text, phoneSpans_.data() + s.phoneBegin, s.phoneCount);
    phoneTripleSlots_.mark(slot, text, true);
    markPairs(phonePairSlots_, s.phonePairs, slot, false);
    s.phonePairs = PinyinKeyPairsOfText(phoneText_.data() + s.phoneTextBegin, s.phoneTextLength);
    markPairs(phonePairSlots_, s.phonePairs, slot, true);
    if (!phoneMatches_.empty()) phoneMatches_.read(slot, view(slot, true), s.phoneTextBegin);
}

void VellABSearchIndex::readPhonesAgain(uint32_t slot) {
    // The phones as last read are still in the text, which only grows until all are read.
    const PhoneSlot& was = phoneSlots_[slot];
    phoneTripleSlots_.mark(slot, std::string_view(phoneText_).substr(was.phoneTextBegin, was.phoneTextLength), false);
    readPhones(slot);
}

void VellABSearchIndex::readAllPhones() {
    keepHeldPhonesApart();
    phoneMatches_.clear();
    phoneText_.clear();
    phoneSpans_.clear();
    phoneTripleSlots_.clear();
    for (uint32_t slot = 0; slot < size(); ++slot) {
        if (entries_[slot]) readPhones(slot);
    }
}

void VellABSearchIndex::contactChanged(uint32_t slot) { changed_.push_back(slot); }

void VellABSearchIndex::refresh(bool phones) {
    const uint64_t generation = VellABRecordMultiValue::valueGeneration();
    const bool allPhones = phones && phoneGeneration_ != generation;
    for (uint32_t slot : changed_) {
        readContact(slot);
        if (!allPhones) readPhonesAgain(slot);
        // A renamed contact may have left its place in the order.
        if (slot > 0 && inPinyinOrder_) inPinyinOrder_ = inOrderAt(slot - 1);
        if (slot + 1 < size() && inPinyinOrder_) inPinyinOrder_ = inOrderAt(slot);
    }
    changed_.clear();
    if (allPhones) {
        readAllPhones();
        phoneGeneration_ = generation;
    }
}

NvT9SearchBaseClass::SearchView VellABSearchIndex::view(uint32_t slot, bool phones) const {
    const Slot& n = slots_[slot];
    NvT9SearchBaseClass::SearchView view;
    view.name = std::u16string_view(names_).substr(n.nameBegin, n.nameLength);
    view.firstUnits = n.firstUnits;
    view.traits = n.traits;
    const KeySpan& keys = keySpans_[slot];
    if (keys.length > 0) view.nameKeys = nameKeys_.data() + keys.begin;
    if (!phones) return view;
    const PhoneSlot& s = phoneSlots_[slot];
    view.phoneText = std::string_view(phoneText_).substr(s.phoneTextBegin, s.phoneTextLength);
    view.phoneSpans = phoneSpans_.data() + s.phoneBegin;
    view.phoneCount = s.phoneCount;
    view.phoneMaxUnits = s.phoneMaxUnits;
    view.phonePairs = s.phonePairs;
    return view;
}

void VellABSearchIndex::prefetch(uint32_t slot, bool phones) const {
    __builtin_prefetch(names_.data() + slots_[slot].nameBegin);
    __builtin_prefetch(nameKeys_.data() + keySpans_[slot].begin);
    if (!phones) return;
    const PhoneSlot& s = phoneSlots_[slot];
    if (s.phoneCount != 0) {
        __builtin_prefetch(phoneSpans_.data() + s.phoneBegin);
        __builtin_prefetch(phoneText_.data() + s.phoneTextBegin);
    }
}
