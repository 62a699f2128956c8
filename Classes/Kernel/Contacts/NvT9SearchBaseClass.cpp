#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/Kernel/Dialup/NvCommonlyUsedPhoneManager.h"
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

}  // namespace

NvT9SearchBaseClass::NvT9SearchBaseClass() = default;

PinyinMatchRecord& NvT9SearchBaseClass::makeMatchRecord() const {
    record_ = std::make_unique<PinyinMatchRecord>();
    record_->matchLocations[0] = initialMatchLocation_;
    return *record_;
}

void NvT9SearchBaseClass::writePendingMatch() const {
    const std::shared_ptr<const std::u16string> query = std::move(pendingQuery_);
    pendingQuery_.reset();
    PinyinMatchRecord& record = record_ ? *record_ : makeMatchRecord();
    const auto find = pendingLetters_ ? PinyinFindMatchDetailed : T9FindMatchDetailed;
    int start = 0, length = 0;
    find(name16_.data(), int(name16_.size()), query->data(), int(query->size()), &start, &length, record);
}

const PinyinMatchRecord& NvT9SearchBaseClass::matchRecord() const {
    if (pendingQuery_) writePendingMatch();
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
    if (pendingQuery_) writePendingMatch();  // the record is the old name's
    name_ = name;
    name16_ = pf::Text::toUtf16(name);
    firstUnitsKnown_ = false;
    recordHoldsFailure_ = false;  // a failure leaves the old name's word count
    makeOrderKey();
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
    phoneMaxUnits_ = 0;
    for (const auto& entry : phones_) {
        if (!entry) continue;
        const std::string& full = entry->phone();
        const size_t units = pf::Text::utf16Length(full);
        phoneSpans_.push_back({uint32_t(phoneText_.size()), uint32_t(phoneText_.size() + full.size()), uint32_t(units)});
        phoneText_ += full;
        phoneText_.push_back('\0');  // a hit across two phones is passed over all the same
        phoneMaxUnits_ = std::max(phoneMaxUnits_, uint32_t(units));
    }
    phoneTextGeneration_ = generation;
}

PinyinRange NvT9SearchBaseClass::matchResultWithPrePhoneNumber(const std::string& query) {
    if (query.empty()) return {0, 0};
    updatePhoneText();
    const size_t queryLength = pf::Text::utf16Length(query);
    // The first phone, in order, whose full form is at least as long as the query and holds it.
    if (phoneMaxUnits_ < queryLength) return {0, 0};  // no phone that long: nothing is looked at
    lastMatchPhoneLength_ = 0;
    for (size_t at = phoneText_.find(query); at != std::string::npos; at = phoneText_.find(query, at + 1)) {
        const auto span = std::find_if(phoneSpans_.begin(), phoneSpans_.end(),
                                       [&](const PhoneSpan& p) { return at < p.end; });
        if (span == phoneSpans_.end() || at + query.size() > span->end || span->units < queryLength) continue;
        const std::string_view full(phoneText_.data() + span->begin, span->end - span->begin);
        strLastMatchPhone_ = full;
        lastMatchPhoneLength_ = int32_t(span->units);
        return {uint32_t(pf::Text::utf16Length(full.substr(0, at - span->begin))), uint32_t(queryLength)};
    }
    return {0, 0};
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
    if (phones_.empty()) {
        nCurrentDisPhoneIndex_ = 1;
        return {};
    }
    if (nCurrentDisPhoneIndex_ < 0 || size_t(nCurrentDisPhoneIndex_) >= phones_.size()) nCurrentDisPhoneIndex_ = 0;
    const auto& entry = phones_[size_t(nCurrentDisPhoneIndex_)];
    ++nCurrentDisPhoneIndex_;
    if (!entry || pf::Text::utf16Length(entry->phone()) < 2) return {};
    return entry->phone();
}

void NvT9SearchBaseClass::UpdatePhonesMaxHeat() { UpdatePhonesMaxHeat(NvCommonlyUsedPhoneManager::sharedInstance()); }

void NvT9SearchBaseClass::UpdatePhonesMaxHeat(const NvCommonlyUsedPhoneManager& manager) {
    // Read from the phone text, which holds every phone's full form, rather than from each phone.
    updatePhoneText();
    nHeat_ = 0;
    for (const PhoneSpan& span : phoneSpans_) {
        const std::string phone(phoneText_, span.begin, span.end - span.begin);
        if (auto heat = manager.getT9HeatSearchEntityRecordInDic(phone)) nHeat_ = std::max(nHeat_, heat->heat());
    }
}

int32_t NvT9SearchBaseClass::getRecordMatchType(NvT9SearchBaseClass& entry) const {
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
    keys_.clear();
    inPinyinOrder_ = true;
}

void NvT9SearchBaseClass::MatchOrder::add(const NvT9SearchBaseClass& entry, uint32_t index) {
    keys_.push_back(matchOrderKeyOf(entry, index));
    if (inPinyinOrder_ && keys_.size() > 1) inPinyinOrder_ = pinyinOrder(keys_[keys_.size() - 2], keys_.back()) <= 0;
}

void NvT9SearchBaseClass::MatchOrder::sort() {
    if (inPinyinOrder_) {
        std::sort(keys_.begin(), keys_.end(), [](const MatchOrderKey& a, const MatchOrderKey& b) {
            const auto x = leadingRules(a), y = leadingRules(b);
            if (x != y) return x < y;
            return a.index < b.index;
        });
        return;
    }
    std::sort(keys_.begin(), keys_.end(), [](const MatchOrderKey& a, const MatchOrderKey& b) {
        const auto x = leadingRules(a), y = leadingRules(b);
        if (x != y) return x < y;
        if (const int c = pinyinOrder(a, b)) return c < 0;
        return a.index < b.index;  // as a stable sort leaves them
    });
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

uint64_t NvT9SearchBaseClass::pinYinKeyAt(size_t i) const {
    const char16_t c = initials_[i];
    const uint64_t rank = isLowerLetter(c) ? uint64_t(c - u'a') : 26 + uint64_t(c);
    const char16_t nameUnit = i < name16_.size() ? name16_[i] : 0;
    return (rank << 16) | nameUnit;
}

std::vector<uint64_t> NvT9SearchBaseClass::pinYinSortKey() const {
    std::vector<uint64_t> key(initials_.size());
    for (size_t i = 0; i < initials_.size(); ++i) key[i] = pinYinKeyAt(i);
    return key;
}

int NvT9SearchBaseClass::T9HeatCompare(const NvT9SearchBaseClass& other) const {
    if (nHeat_ == other.nHeat_) return 0;
    return nHeat_ < other.nHeat_ ? 1 : -1;
}
