#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <tuple>
#include <utility>

#include "Classes/Kernel/Contacts/VellABHeatSource.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/Kernel/Contacts/VellABSearchIndex.h"
#include "Platform/Core/Text.h"

namespace {

bool isLowerLetter(char16_t c) { return c >= u'a' && c <= u'z'; }

int sign(int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Letters a-z before every other unit, then by unit value.
int compareInitialUnits(char16_t c, char16_t d) {
    bool cl = isLowerLetter(c), dl = isLowerLetter(d);
    if (cl != dl) return cl ? -1 : 1;
    return sign(int64_t(c) - int64_t(d));
}

// Where `query` first stands in `text` from `from` on, as find gives it. A query of two bytes or
// more is looked for by its first two at once, which over a few short phones beats finding its
// first byte and comparing the rest at every place that holds it.
size_t findIn(std::string_view text, std::string_view query, size_t from) {
    if (query.size() < 2) return text.find(query, from);
    if (text.size() < query.size()) return std::string_view::npos;
    uint16_t head;
    std::memcpy(&head, query.data(), 2);
    const char* t = text.data();
    for (size_t at = from, last = text.size() - query.size(); at <= last; ++at) {
        uint16_t pair;
        std::memcpy(&pair, t + at, 2);
        if (pair == head && std::equal(query.begin() + 2, query.end(), t + at + 2)) return at;
    }
    return std::string_view::npos;
}

}  // namespace

NvT9SearchBaseClass::NvT9SearchBaseClass() = default;

PinyinMatchRecord& NvT9SearchBaseClass::makeMatchRecord() const {
    record_ = std::make_unique<PinyinMatchRecord>();
    record_->matchLocations[0] = initialMatchLocation_;
    return *record_;
}

void NvT9SearchBaseClass::writePendingOutcome() const {
    if (!pendingQuery_ && !failurePending_) return;
    PinyinMatchRecord& record = record_ ? *record_ : makeMatchRecord();
    failurePending_ = false;
    if (!pendingQuery_) return PinyinClearMatch(name16_.data(), int(name16_.size()), record);
    const std::shared_ptr<const std::u16string> query = std::move(pendingQuery_);
    pendingQuery_.reset();
    const auto find = pendingLetters_ ? PinyinFindMatchDetailed : T9FindMatchDetailed;
    int start = 0, length = 0;
    find(name16_.data(), int(name16_.size()), query->data(), int(query->size()), &start, &length, record);
}

const PinyinMatchRecord& NvT9SearchBaseClass::matchRecord() const {
    takeSearchOutcome();
    writePendingOutcome();
    if (record_) return *record_;
    static const PinyinMatchRecord zero{};
    static const PinyinMatchRecord unset = [] {
        PinyinMatchRecord r{};
        r.matchLocations[0] = -1;
        return r;
    }();
    return initialMatchLocation_ == -1 ? unset : zero;
}

void NvT9SearchBaseClass::setName(const std::string& name) {
    takeSearchOutcome();
    writePendingOutcome();  // the record is the old name's
    name_ = name;
    name16_ = PinyinFoldedText(pf::Text::toUtf16(name));
    firstUnitsKnown_ = false;
    recordHoldsFailure_ = false;  // a failure leaves the old name's word count
    forgetSearchState();
    searchDataChanged();
    makeOrderKey();
}

void NvT9SearchBaseClass::clearFirstMatchLocation() {
    takeSearchOutcome();
    if (recordHoldsFailure_ || readsAsUnsearched()) return;  // it reads -1 already
    matchLocations()[0] = -1;
}

void NvT9SearchBaseClass::applyHeldOutcome() {
    SearchOutcome outcome;
    std::string lastPhone;
    std::shared_ptr<const std::u16string> query;
    searchIndex_->takeOutcome(searchSlot_, outcome, lastPhone, query);
    // The index's state bits already describe the entry with the outcome.
    const uint8_t bits = *searchState_;
    applySearchOutcome(outcome, lastPhone, std::move(query));
    *searchState_ = bits;
}

void NvT9SearchBaseClass::applySearchOutcome(const SearchOutcome& o, std::string_view lastPhone,
                                             std::shared_ptr<const std::u16string> query) {
    takeSearchOutcome();  // an older one first
    switch (o.record) {
        case SearchOutcome::Record::kMatch:
            setPendingMatch(std::move(query), o.letters);
            if (o.clearedAfterMatch) clearFirstMatchLocation();
            break;
        case SearchOutcome::Record::kFailure:
            if (!recordHoldsFailure_) setPendingFailure();
            break;
        case SearchOutcome::Record::kFirstCleared:
            clearFirstMatchLocation();
            break;
        case SearchOutcome::Record::kKept:
            break;
    }
    if (o.has(SearchOutcome::kType)) matchResultType_ = o.type;
    if (o.has(SearchOutcome::kNameRange)) matchResultPinYin_ = o.name;
    if (o.has(SearchOutcome::kPhoneRange)) matchResultPhone_ = o.phone;
    if (o.has(SearchOutcome::kFirstPhone)) nCurrentDisPhoneIndex_ = 0;
    if (o.has(SearchOutcome::kPhoneLength)) lastMatchPhoneLength_ = o.phoneLength;
    if (o.has(SearchOutcome::kLastPhone)) strLastMatchPhone_ = lastPhone;
    if (o.has(SearchOutcome::kRank)) matchTypesForNewLogic_ = o.rank;
    if (o.has(SearchOutcome::kHeat)) setNHeat(o.heat);
    forgetSearchState();
}

void NvT9SearchBaseClass::setNHeat(int32_t heat) {
    takeSearchOutcome();
    nHeat_ = heat;
    if (searchIndex_) searchIndex_->setHeat(searchSlot_, heat);
}

void NvT9SearchBaseClass::searchDataChanged() {
    if (searchIndex_) searchIndex_->contactChanged(searchSlot_);
}

uint8_t NvT9SearchBaseClass::searchStateBits() const {
    takeSearchOutcome();
    const bool emptyName = matchResultPinYin_.location == 0 && matchResultPinYin_.length == 0;
    const bool emptyPhone = matchResultPhone_.location == 0 && matchResultPhone_.length == 0;
    uint8_t bits = kStateKnown;
    if (recordHoldsFailure_ && !pendingQuery_) {
        bits |= kStateFailure | kStateFirstUnset;
    } else if (readsAsUnsearched()) {
        bits |= kStateFirstUnset;
    }
    if (matchResultType_ == 0 && emptyName && emptyPhone) bits |= kStateNoMatch;
    if (matchResultType_ == 4 && emptyName) bits |= kStateKeypadNoMatch;
    if (nCurrentDisPhoneIndex_ == 0) bits |= kStateFirstPhone;
    if (lastMatchPhoneLength_ == 0) bits |= kStateNoPhoneLength;
    return bits;
}

NvT9SearchBaseClass::SearchView NvT9SearchBaseClass::searchView(bool phones) {
    SearchView view;
    view.name = name16_;
    view.firstUnits = firstUnits();
    view.traits = searchTraits_;
    if (phones) {
        updatePhoneText();
        view.phoneText = phoneText_;
        view.phoneSpans = phoneSpans_.data();
        view.phoneCount = uint32_t(phoneSpans_.size());
        view.phoneMaxUnits = phoneMaxUnits_;
        view.phonePairs = phonePairs_;
    }
    return view;
}

void NvT9SearchBaseClass::makePinYinName() {
    initials_.clear();
    initials_.reserve(name16_.size());
    char reading[kPinyinReadingBuffer];
    for (char16_t unit : name16_) {
        if (unit >= 0x4E00 && unit <= 0x9FA5) {
            if (PinyinGetReading(unit, reading, 0) > 0) initials_.push_back(char16_t(reading[0]));
        } else {
            initials_.push_back(PinyinInitialOfChar(unit));
        }
    }
    groupChar_ = !initials_.empty() && isLowerLetter(initials_[0]) ? initials_[0] : u'#';
    makeOrderKey();
}

std::string NvT9SearchBaseClass::pinYinFirstCharacters() const { return pf::Text::fromUtf16(initials_); }

std::string NvT9SearchBaseClass::allMatchPinyins() const {
    const PinyinMatchRecord& r = matchRecord();
    std::u16string line;
    for (int slot = 0; slot < kPinyinRecordSize && r.displaySlots[slot][0] != 0; ++slot) {
        for (int i = 0; i < kPinyinSlotUnits && r.displaySlots[slot][i] != 0; ++i) {
            line.push_back(r.displaySlots[slot][i]);
        }
        line.push_back(u' ');
    }
    return pf::Text::fromUtf16(line);
}

std::string NvT9SearchBaseClass::allMatchPinyinsInitial() const {
    const PinyinMatchRecord& r = matchRecord();
    std::u16string line;
    for (int slot = 0; slot < kPinyinRecordSize && r.displaySlots[slot][0] != 0; ++slot) {
        line.push_back(r.displaySlots[slot][0]);
    }
    return pf::Text::lowercase(pf::Text::fromUtf16(line));
}

void NvT9SearchBaseClass::updatePhoneText() {
    const uint64_t generation = VellABRecordMultiValue::valueGeneration();
    if (phoneTextGeneration_ == generation) return;
    phoneText_.clear();
    phoneSpans_.clear();
    phoneMaxUnits_ = appendPhoneText(phones_, phoneText_, 0, phoneSpans_);
    phonePairs_ = PinyinKeyPairsOfText(phoneText_.data(), phoneText_.size());
    phoneTextGeneration_ = generation;
}

uint32_t NvT9SearchBaseClass::appendPhoneText(const Phones& phones, std::string& text, size_t base,
                                             std::vector<PhoneSpan>& spans) {
    uint32_t maxUnits = 0;
    for (const auto& entry : phones) {
        if (!entry) continue;
        const std::string& full = entry->phone();
        const size_t units = pf::Text::utf16Length(full);
        const size_t begin = text.size() - base;
        spans.push_back({uint32_t(begin), uint32_t(begin + full.size()), uint32_t(units)});
        text += full;
        text.push_back('\0');  // a hit across two phones is passed over all the same
        maxUnits = std::max(maxUnits, uint32_t(units));
    }
    return maxUnits;
}

PinyinRange NvT9SearchBaseClass::matchResultWithPrePhoneNumber(const std::string& query) {
    if (query.empty()) return {0, 0};
    const SearchView view = searchView(true);
    const PhoneHit hit =
        findPhone(view, query, pf::Text::utf16Length(query), PinyinKeyPairsOfText(query.data(), query.size()));
    applyPhoneHit(view, hit);
    return hit.range;
}

NvT9SearchBaseClass::PhoneHit NvT9SearchBaseClass::findPhone(const SearchView& view, const std::string& query,
                                                             size_t queryUnits, const PinyinKeyPairs& queryPairs) {
    // The first phone, in order, whose full form is at least as long as the query and holds it.
    PhoneHit hit;
    if (query.empty() || view.phoneMaxUnits < queryUnits) return hit;  // no phone that long: nothing is looked at
    hit.searched = true;
    if (!view.phonePairs.holds(queryPairs)) return hit;
    const std::string_view text = view.phoneText;
    const PhoneSpan* spans = view.phoneSpans;
    const PhoneSpan* spansEnd = spans + view.phoneCount;
    for (size_t at = findIn(text, query, 0); at != std::string_view::npos; at = findIn(text, query, at + 1)) {
        const PhoneSpan* span = std::find_if(spans, spansEnd, [&](const PhoneSpan& p) { return at < p.end; });
        if (span == spansEnd || at + query.size() > span->end || span->units < queryUnits) continue;
        const std::string_view before = text.substr(span->begin, at - span->begin);
        hit.phone = int32_t(span - spans);
        // A phone of one byte a unit, as nearly all are, needs no count.
        const bool ascii = span->units == span->end - span->begin;
        hit.range = {uint32_t(ascii ? before.size() : pf::Text::utf16Length(before)), uint32_t(queryUnits)};
        return hit;
    }
    return hit;
}

void NvT9SearchBaseClass::applyPhoneHit(const SearchView& view, const PhoneHit& hit) {
    if (!hit.searched) return;
    takeSearchOutcome();
    forgetSearchState();
    lastMatchPhoneLength_ = 0;
    if (hit.phone < 0) return;
    const PhoneSpan& span = view.phoneSpans[hit.phone];
    strLastMatchPhone_ = view.phoneText.substr(span.begin, span.end - span.begin);
    lastMatchPhoneLength_ = int32_t(span.units);
}

int32_t NvT9SearchBaseClass::maxHeatOf(const SearchView& view, const VellABHeatSource& heats) {
    int32_t heat = 0;
    if (!heats.hasHeats()) return heat;
    for (uint32_t i = 0; i < view.phoneCount; ++i) {
        const PhoneSpan& span = view.phoneSpans[i];
        const std::string phone(view.phoneText.substr(span.begin, span.end - span.begin));
        heat = std::max(heat, heats.heatOfNumber(phone));
    }
    return heat;
}

std::shared_ptr<VellABRecordPhone> NvT9SearchBaseClass::phoneHasPrePhoneNumber(const std::string& text) const {
    for (const auto& entry : phones_) {
        if (entry && entry->phone().starts_with(text)) return entry;
    }
    return nullptr;
}

std::shared_ptr<VellABRecordPhone> NvT9SearchBaseClass::phoneContainStringInRange(const std::string& text,
                                                                                  uint32_t location,
                                                                                  uint32_t length) const {
    for (const auto& entry : phones_) {
        if (!entry) continue;
        const std::string& full = entry->phone();
        if (pf::Text::utf16Length(full) < size_t(location) + length) continue;
        if (pf::Text::utf16Substring(full, location, length) == text) return entry;
    }
    return nullptr;
}

std::string NvT9SearchBaseClass::nextPhone() {
    takeSearchOutcome();
    if (phones_.empty()) {
        forgetSearchState();
        nCurrentDisPhoneIndex_ = 1;
        return {};
    }
    forgetSearchState();
    if (nCurrentDisPhoneIndex_ < 0 || size_t(nCurrentDisPhoneIndex_) >= phones_.size()) nCurrentDisPhoneIndex_ = 0;
    const auto& entry = phones_[size_t(nCurrentDisPhoneIndex_)];
    ++nCurrentDisPhoneIndex_;
    if (!entry || pf::Text::utf16Length(entry->phone()) < 2) return {};
    return entry->phone();
}

void NvT9SearchBaseClass::UpdatePhonesMaxHeat() { UpdatePhonesMaxHeat(VellABHeatSource::GetInstance()); }

void NvT9SearchBaseClass::UpdatePhonesMaxHeat(const VellABHeatSource& heats) {
    // Read from the phone text, which holds every phone's full form, rather than from each phone.
    setNHeat(maxHeatOf(searchView(true), heats));
}

int32_t NvT9SearchBaseClass::getRecordMatchType(NvT9SearchBaseClass& entry) const {
    entry.takeSearchOutcome();
    const int32_t rank = matchRankOf(std::as_const(entry).matchRecord());
    entry.matchTypesForNewLogic_ = rank;
    return rank;
}

int32_t NvT9SearchBaseClass::matchRankOf(const PinyinMatchRecord& r) {
    const int32_t L = r.matchLocations[0];
    if (L == -1) return 15;
    int m = 0;
    while (m < kPinyinRecordSize && r.matchLocations[m] != -1) ++m;
    bool F = false;
    int j = -1;
    for (int k = 0; k < m; ++k) {
        if ((r.matchTypes[k] == kPinyinMatchReading && r.pinyinLengths[k] > 1) ||
            (r.matchTypes[k] == kPinyinMatchLatin && r.matchLengths[k] >= 2)) {
            F = true;
        }
        if (j == -1 && r.pinyinLefts[k] != r.pinyinLengths[k]) j = k;
    }
    const bool allComplete = j == -1;
    const bool onlyLastIncomplete = j == m - 1;
    const bool firstComplete = r.pinyinLefts[0] == r.pinyinLengths[0];
    const bool firstLatin = r.matchTypes[0] == kPinyinMatchLatin;
    const int N = r.totalWords;
    if (L == 0) {
        if (m == 1 && N == 1) {
            if (firstComplete) return 0;
            return r.pinyinLengths[0] == 1 ? 1 : 8;
        }
        if (m == N && m >= 2) {
            if (!F) return 1;
            if (allComplete) return 0;
            return onlyLastIncomplete ? 1 : 15;
        }
        if (m == 1 && m < N) {
            if (F) return firstComplete ? 5 : 8;
            if (firstComplete) return firstLatin ? 0 : 5;
            return 8;
        }
        if (m >= 2 && m < N) {
            if (!F) return 3;
            if (allComplete || onlyLastIncomplete) return 2;
            return 15;
        }
        return 15;
    }
    if (m == 1) {
        if (F) {
            if (!firstComplete) return 14;
            return N == 2 ? 6 : 7;
        }
        if (firstComplete && firstLatin) return 0;
        return N == 2 ? 11 : 12;
    }
    if (!F) return N == m + 1 ? 11 : 12;
    if (allComplete) return 6;
    if (onlyLastIncomplete) return N == m + 1 ? 13 : 12;
    return 16;
}

int NvT9SearchBaseClass::compareTieKeys(const NvT9SearchBaseClass& other) const {
    return sign(tieKey() - other.tieKey());
}

int NvT9SearchBaseClass::matchResultCompare(const NvT9SearchBaseClass& other) const {
    takeSearchOutcome();
    other.takeSearchOutcome();
    const int32_t a = other.matchResultType_, b = matchResultType_;
    // Company matches after all others (a first key, so the order stays transitive).
    if ((b == 5) != (a == 5)) return b == 5 ? 1 : -1;
    if (matchTypesForNewLogic_ != other.matchTypesForNewLogic_) {
        return matchTypesForNewLogic_ < other.matchTypesForNewLogic_ ? -1 : 1;
    }
    if (a != b) {
        if (b == 1) return -1;
        if (a == 1) return 1;
        return b < a ? -1 : 1;
    }
    if (b == 1) {
        if (nHeat_ != other.nHeat_) return nHeat_ > other.nHeat_ ? -1 : 1;
        if (name_.empty() != other.name_.empty()) return name_.empty() ? -1 : 1;
        if (name16_.size() != other.name16_.size()) return name16_.size() < other.name16_.size() ? -1 : 1;
    }
    return pinYinCompare(other);
}

namespace {

// Each word of a sort key's order head packs three units of the order key in its high bits and
// how many of them the key has in the low ones, so a key that ends sorts before any unit behind.
constexpr size_t kOrderUnitsPerWord = 3;

using MatchOrderKey = NvT9SearchBaseClass::MatchOrderKey;

auto leadingRules(const MatchOrderKey& k) {
    return std::tie(k.company, k.rank, k.kindClass, k.kind, k.heat, k.named, k.nameLength);
}

// pinYinCompare of the keys' entries.
int pinyinOrder(const MatchOrderKey& a, const MatchOrderKey& b) {
    const auto x = std::tie(a.noInitials, a.order[0], a.order[1], a.order[2], a.order[3]);
    const auto y = std::tie(b.noInitials, b.order[0], b.order[1], b.order[2], b.order[3]);
    if (x != y) return x < y ? -1 : 1;
    // Equal heads that both go on: the rest of the order keys decides.
    if ((a.order[NvT9SearchBaseClass::kOrderWords - 1] & 0xFFFF) == kOrderUnitsPerWord) {
        if (const int c = a.orderKey->compare(*b.orderKey)) return c < 0 ? -1 : 1;
    }
    if (a.tie != b.tie) return a.tie < b.tie ? -1 : 1;
    return 0;
}

}  // namespace

NvT9SearchBaseClass::MatchOrderKey NvT9SearchBaseClass::matchOrderKeyOf(const NvT9SearchBaseClass& e,
                                                                        uint32_t index) {
    e.takeSearchOutcome();
    const bool byName = e.matchResultType_ == 1;  // heat and name only order name matches
    return {e.matchResultType_ == 5 ? 1 : 0,
            e.matchTypesForNewLogic_,
            byName ? 0 : 1,
            e.matchResultType_,
            byName ? -int64_t(e.nHeat_) : 0,
            byName && !e.name16_.empty() ? 1 : 0,
            byName ? e.name16_.size() : 0,
            (e.orderHead_[0] & 0xFFFF) == 0 ? 1 : 0,  // empty initials after all others
            {e.orderHead_[0], e.orderHead_[1], e.orderHead_[2], e.orderHead_[3]},
            e.tieKey(),
            &e.orderKey_,
            index};
}

void NvT9SearchBaseClass::MatchOrder::clear() {
    packed_.clear();
    entries_.clear();
    indexes_.clear();
    packedOnly_ = true;
    positionsAscend_ = true;
    leadOr_ = 0;
    leadAnd_ = ~uint64_t(0);
    runs_.clear();
    runLeads_.clear();
    leadPlaces_.fill(0);
    inRuns_ = true;
}

void NvT9SearchBaseClass::MatchOrder::add(const NvT9SearchBaseClass& e, uint32_t index, uint32_t position,
                                          size_t nameUnits) {
    e.takeSearchOutcome();
    add(e, {e.matchResultType_, e.matchTypesForNewLogic_, e.nHeat_}, index, position, nameUnits);
}

void NvT9SearchBaseClass::MatchOrder::add(const NvT9SearchBaseClass& e, const Rules& rules, uint32_t index,
                                          uint32_t position, size_t nameUnits) {
    // The leading rules of matchOrderKeyOf, each in its bits: company 1, rank 5, kind class 1,
    // kind 3, heat 32 (higher first), named 1, name length 21.
    const int32_t type = rules.type, rank = rules.rank;
    const bool byName = type == 1;
    const uint64_t nameLength = byName ? nameUnits : 0;
    // Results by number all read heat 0, as a name nobody dialled does, so that heat is shared by
    // most keys: the rule before it tells the two apart.
    const uint64_t heat = uint64_t(int64_t(INT32_MAX) - (byName ? rules.heat : 0));
    if (position == kNoPosition || rank < 0 || rank > 31 || type < 0 || type > 7 || nameLength >= (1u << 21)) {
        packedOnly_ = false;
    }
    const uint64_t lead = uint64_t(type == 5) << 63 | uint64_t(rank & 31) << 58 | uint64_t(!byName) << 57 |
                          uint64_t(type & 7) << 54 | heat << 22 | uint64_t(byName && nameUnits != 0) << 21 |
                          (nameLength & ((1u << 21) - 1));
    if (!packed_.empty() && position < packed_.back().position) positionsAscend_ = false;
    if (inRuns_) {
        if (!runs_.empty() && runLeads_[runs_.back().lead] == lead) {
            ++runs_.back().length;
        } else {
            addRun(lead);
        }
    }
    packed_.push_back({lead, position, index});
    leadOr_ |= lead;
    leadAnd_ &= lead;
    entries_.push_back(&e);
}

void NvT9SearchBaseClass::MatchOrder::addRun(uint64_t lead) {
    size_t at = size_t((lead * 0x9E3779B97F4A7C15ull) >> 57);
    for (; leadPlaces_[at] != 0; at = (at + 1) % leadPlaces_.size()) {
        if (runLeads_[leadPlaces_[at] - 1u] == lead) {
            runs_.push_back({uint32_t(packed_.size()), 1, leadPlaces_[at] - 1u});
            return;
        }
    }
    if (runLeads_.size() == kMostLeads) {
        inRuns_ = false;
        return;
    }
    runLeads_.push_back(lead);
    leadPlaces_[at] = uint8_t(runLeads_.size());
    runs_.push_back({uint32_t(packed_.size()), 1, uint32_t(runLeads_.size() - 1)});
}

void NvT9SearchBaseClass::MatchOrder::sortByRuns() {
    // Each lead's keys go after those of every smaller lead, run by run in the order they came.
    std::array<uint32_t, kMostLeads> byLead{}, at{};
    const size_t leads = runLeads_.size();
    std::iota(byLead.begin(), byLead.begin() + ptrdiff_t(leads), 0u);
    std::sort(byLead.begin(), byLead.begin() + ptrdiff_t(leads), [&](uint32_t a, uint32_t b) { return runLeads_[a] < runLeads_[b]; });
    for (const Run& run : runs_) at[run.lead] += run.length;
    uint32_t next = 0;
    for (size_t i = 0; i < leads; ++i) next += std::exchange(at[byLead[i]], next);
    indexes_.resize(packed_.size());
    for (const Run& run : runs_) {
        uint32_t* to = indexes_.data() + at[run.lead];
        at[run.lead] += run.length;
        for (const PackedKey *key = packed_.data() + run.begin, *end = key + run.length; key != end; ++key) *to++ = key->index;
    }
}

void NvT9SearchBaseClass::MatchOrder::sort() {
    if (!packedOnly_) return sortByOrderKeys();
    if (positionsAscend_ && inRuns_) return sortByRuns();
    // Keys come in index order, so a stable sort by (lead, position) orders them by all three:
    // a least-significant-digit radix sort, the position first, by byte, passing over the bytes
    // every key shares. Keys that came in the order of their positions too need sorting by the
    // lead alone.
    scratch_.resize(packed_.size());
    if (!positionsAscend_) {
        std::array<std::array<uint32_t, 256>, 4> counts{};
        for (const PackedKey& key : packed_) {
            for (int b = 0; b < 4; ++b) ++counts[size_t(b)][uint8_t(key.position >> (8 * b))];
        }
        for (int b = 0; b < 4; ++b) {
            auto& count = counts[size_t(b)];
            if (count[uint8_t(packed_[0].position >> (8 * b))] == packed_.size()) continue;
            uint32_t at = 0;
            for (uint32_t& c : count) at += std::exchange(c, at);
            for (const PackedKey& key : packed_) scratch_[count[uint8_t(key.position >> (8 * b))]++] = key;
            packed_.swap(scratch_);
        }
    }
    sortByLead();
}

void NvT9SearchBaseClass::MatchOrder::sortByLead() {
    // Only the bits in which some leads differ order them: they are packed together, in their
    // order, and sorted by in as few digits as they fill. Most leads of a search share most bits
    // (the heat when nothing was dialled, the company, the high bits of the name length).
    const uint64_t varying = leadOr_ ^ leadAnd_;
    const int bits = __builtin_popcountll(varying);
    if (packed_.empty() || bits == 0) {
        indexes_.reserve(packed_.size());
        for (const PackedKey& key : packed_) indexes_.push_back(key.index);
        return;
    }
    // Each byte of a lead packed through a table of its varying bits, shifted past the lower bytes' ones.
    std::array<std::array<uint8_t, 256>, 8> packs{};
    std::array<int, 8> bytes{}, shifts{};
    int used = 0, shift = 0;
    for (int b = 0; b < 8; ++b) {
        const uint32_t mask = uint32_t(varying >> (8 * b)) & 0xff;
        if (mask == 0) continue;
        for (uint32_t v = 0; v < 256; ++v) {
            uint32_t packed = 0;
            int at = 0;
            for (uint32_t m = mask; m; m &= m - 1, ++at) packed |= ((v >> __builtin_ctz(m)) & 1u) << at;
            packs[size_t(used)][v] = uint8_t(packed);
        }
        bytes[size_t(used)] = b;
        shifts[size_t(used++)] = shift;
        shift += __builtin_popcount(mask);
    }
    // Many keys take wider digits, as each pass writes every key once more: 16,384 counts a pass
    // from 8,192 keys, else 2,048.
    const int maxDigit = packed_.size() >= 8192 ? 14 : 11;
    const int passes = (bits + maxDigit - 1) / maxDigit;
    const int width = (bits + passes - 1) / passes;
    const uint64_t digits = (uint64_t(1) << width) - 1;
    std::vector<uint32_t>& count = counts_;
    // The first digit is counted as the leads are packed, and the last pass writes the indexes alone.
    count.assign(size_t(1) << width, 0);
    for (PackedKey& key : packed_) {
        uint64_t packed = 0;
        for (int i = 0; i < used; ++i) {
            packed |= uint64_t(packs[size_t(i)][uint8_t(key.lead >> (8 * bytes[size_t(i)]))]) << shifts[size_t(i)];
        }
        key.lead = packed;
        ++count[size_t(packed & digits)];
    }
    for (int pass = 0; pass < passes; ++pass) {
        const int low = pass * width;
        if (pass > 0) {
            count.assign(size_t(1) << width, 0);
            for (const PackedKey& key : packed_) ++count[size_t((key.lead >> low) & digits)];
        }
        uint32_t at = 0;
        for (uint32_t& c : count) at += std::exchange(c, at);
        if (pass + 1 == passes) {
            indexes_.resize(packed_.size());
            for (const PackedKey& key : packed_) indexes_[count[size_t((key.lead >> low) & digits)]++] = key.index;
            return;
        }
        for (const PackedKey& key : packed_) scratch_[count[size_t((key.lead >> low) & digits)]++] = key;
        packed_.swap(scratch_);
    }
}

void NvT9SearchBaseClass::MatchOrder::sortByOrderKeys() {
    std::vector<MatchOrderKey> keys;
    keys.reserve(packed_.size());
    // Whether the entries came in pinyin order, as the contact list has them: the index then
    // stands for that order and the sort reads no order keys.
    bool inPinyinOrder = true;
    for (size_t i = 0; i < packed_.size(); ++i) {
        keys.push_back(matchOrderKeyOf(*entries_[i], packed_[i].index));
        if (inPinyinOrder && i > 0) inPinyinOrder = pinyinOrder(keys[i - 1], keys[i]) <= 0;
    }
    if (inPinyinOrder) {
        std::sort(keys.begin(), keys.end(), [](const MatchOrderKey& a, const MatchOrderKey& b) {
            const auto x = leadingRules(a), y = leadingRules(b);
            if (x != y) return x < y;
            return a.index < b.index;
        });
    } else {
        std::sort(keys.begin(), keys.end(), [](const MatchOrderKey& a, const MatchOrderKey& b) {
            const auto x = leadingRules(a), y = leadingRules(b);
            if (x != y) return x < y;
            if (const int c = pinyinOrder(a, b)) return c < 0;
            return a.index < b.index;  // as a stable sort leaves them
        });
    }
    indexes_.reserve(keys.size());
    for (const MatchOrderKey& key : keys) indexes_.push_back(key.index);
}

int NvT9SearchBaseClass::matchResultCompare888(NvT9SearchBaseClass& other) {
    const int32_t mine = getRecordMatchType(*this);
    const int32_t theirs = getRecordMatchType(other);
    if (mine != theirs) return mine < theirs ? -1 : 1;
    if (mine >= 4 && mine <= 7) {
        if (int byLeft = matchResultCompareByLeft(other)) return byLeft;
    }
    if (matchResultPinYin_.location != other.matchResultPinYin_.location) {
        return matchResultPinYin_.location < other.matchResultPinYin_.location ? -1 : 1;
    }
    return pinYinCompare888(other);
}

int NvT9SearchBaseClass::matchResultCompareByLeft(const NvT9SearchBaseClass& other) const {
    auto leftAt = [](const PinyinMatchRecord& r, int k) -> int32_t {
        const bool latin = r.matchTypes[k] == kPinyinMatchLatin && r.matchLocations[k] != -1;
        const bool reading = r.matchTypes[k] == kPinyinMatchReading && r.pinyinLocations[k] != -1;
        return (latin || reading) && r.pinyinLefts[k] != -1 ? r.pinyinLefts[k] : 99;
    };
    for (int k = 0; k < kPinyinRecordSize; ++k) {
        const int32_t mine = leftAt(matchRecord(), k), theirs = leftAt(other.matchRecord(), k);
        if (mine != theirs) return mine < theirs ? -1 : 1;
        if (mine == 99) return 0;
    }
    return 0;
}

int NvT9SearchBaseClass::pinYinCompare888(const NvT9SearchBaseClass& other) const {
    const std::u16string mine = pf::Text::toUtf16(allMatchPinyinsInitial());
    const std::u16string theirs = pf::Text::toUtf16(other.allMatchPinyinsInitial());
    const size_t n = std::min(mine.size(), theirs.size());
    for (size_t i = 0; i < n; ++i) {
        if (int c = compareInitialUnits(mine[i], theirs[i])) return c;
    }
    if (mine.size() != theirs.size()) return mine.size() < theirs.size() ? -1 : 1;
    return compareTieKeys(other);
}

int NvT9SearchBaseClass::matchResultCompare777(const NvT9SearchBaseClass* other) const {
    if (!other) return -1;
    takeSearchOutcome();
    other->takeSearchOutcome();
    const PinyinRange mine = matchResultPhone_, theirs = other->matchResultPhone_;
    if (mine.location != 0 && theirs.location != 0) {
        const bool theirsAtEnd = int64_t(theirs.location) + theirs.length == other->lastMatchPhoneLength_;
        const bool mineAtEnd = int64_t(mine.location) + mine.length == lastMatchPhoneLength_;
        if (theirsAtEnd && !mineAtEnd) return 1;
        if (mineAtEnd && !theirsAtEnd) return -1;
    }
    if (mine.location != theirs.location) return mine.location < theirs.location ? -1 : 1;
    return pinYinCompare(*other);
}

int NvT9SearchBaseClass::pinYinCompare(const NvT9SearchBaseClass& other) const {
    const std::u16string& a = orderKey_;
    const std::u16string& b = other.orderKey_;
    if (a.empty() != b.empty()) return a.empty() ? 1 : -1;
    if (const int c = a.compare(b)) return c < 0 ? -1 : 1;
    return compareTieKeys(other);
}

void NvT9SearchBaseClass::makeOrderKey() {
    orderKey_.clear();
    orderKey_.reserve(2 * initials_.size());
    for (size_t i = 0; i < initials_.size(); ++i) {
        // Letters a-z first, then every other unit by value, in one unit.
        const char16_t c = initials_[i];
        orderKey_.push_back(isLowerLetter(c) ? char16_t(c - u'a') : c < u'a' ? char16_t(c + 26) : c);
        orderKey_.push_back(i < name16_.size() ? name16_[i] : 0);
    }
    for (size_t w = 0; w < kOrderWords; ++w) {
        uint64_t word = 0;
        size_t count = 0;
        for (size_t u = w * kOrderUnitsPerWord; u < orderKey_.size() && count < kOrderUnitsPerWord; ++u, ++count) {
            word |= uint64_t(orderKey_[u]) << (48 - 16 * count);
        }
        orderHead_[w] = word | count;
    }
}

NvT9SearchBaseClass::PinyinSortKey NvT9SearchBaseClass::pinYinSortKey() const {
    return {{orderHead_[0], orderHead_[1], orderHead_[2], orderHead_[3]}, tieKey(), &orderKey_};
}

bool NvT9SearchBaseClass::PinyinSortKey::operator<(const PinyinSortKey& other) const {
    // Empty initials after all others, as in pinyinOrder.
    const bool empty = (head[0] & 0xFFFF) == 0, otherEmpty = (other.head[0] & 0xFFFF) == 0;
    if (empty != otherEmpty) return otherEmpty;
    for (size_t w = 0; w < kOrderWords; ++w) {
        if (head[w] != other.head[w]) return head[w] < other.head[w];
    }
    if ((head[kOrderWords - 1] & 0xFFFF) == kOrderUnitsPerWord) {
        if (const int c = orderKey->compare(*other.orderKey)) return c < 0;
    }
    return tie < other.tie;
}

int NvT9SearchBaseClass::T9HeatCompare(const NvT9SearchBaseClass& other) const {
    takeSearchOutcome();
    other.takeSearchOutcome();
    if (nHeat_ == other.nHeat_) return 0;
    return nHeat_ < other.nHeat_ ? 1 : -1;
}
