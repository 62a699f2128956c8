#pragma once
// Base of every entry that keypad and letter search can find: the name and phones, the pinyin
// initials and section character, the dial heat and the state of the last match, with the
// rules that rank a match and the comparators that order results and lists.
//
// Comparators answer -1 when the receiver comes first, 1 when the other does and 0 for
// equivalent entries; entries equal by every rule are ordered by their tie key (a contact's
// record id), so each comparator is a strict weak ordering usable with std::stable_sort.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Platform/Core/Object.h"

class NvCommonlyUsedPhoneManager;
class VellABRecordPhone;

class NvT9SearchBaseClass : public pf::Object {
public:
    using Phones = std::vector<std::shared_ptr<VellABRecordPhone>>;

    static constexpr int32_t kUnranked = 17;

    NvT9SearchBaseClass();

    const std::string& name() const { return name_; }
    // The name as UTF-16, the form the matcher reads.
    const std::u16string& name16() const { return name16_; }
    void setName(const std::string& name);
    const Phones& phones() const { return phones_; }
    virtual void setPhones(Phones phones) {
        phones_ = std::move(phones);
        phoneTextGeneration_ = 0;
    }

    // Rebuilds the initials string and the section character from the current name.
    void makePinYinName();
    std::string pinYinFirstCharacters() const;
    const std::u16string& pinYinFirstCharacters16() const { return initials_; }
    char16_t groupChar() const { return groupChar_; }

    int32_t matchResultType() const { return matchResultType_; }
    void setMatchResultType(int32_t type) { matchResultType_ = type; }
    int32_t matchTypesForNewLogic() const { return matchTypesForNewLogic_; }
    void setMatchTypesForNewLogic(int32_t rank) { matchTypesForNewLogic_ = rank; }
    PinyinRange matchResultPinYin() const { return matchResultPinYin_; }
    void setMatchResultPinYin(PinyinRange range) { matchResultPinYin_ = range; }
    PinyinRange matchResultPhone() const { return matchResultPhone_; }
    void setMatchResultPhone(PinyinRange range) { matchResultPhone_ = range; }
    int32_t lastMatchPhoneLength() const { return lastMatchPhoneLength_; }
    const std::string& strLastMatchPhone() const { return strLastMatchPhone_; }
    void setStrLastMatchPhone(const std::string& phone) { strLastMatchPhone_ = phone; }
    int32_t nHeat() const { return nHeat_; }
    void setNHeat(int32_t heat) { nHeat_ = heat; }
    int32_t nCurrentDisPhoneIndex() const { return nCurrentDisPhoneIndex_; }
    void setNCurrentDisPhoneIndex(int32_t index) { nCurrentDisPhoneIndex_ = index; }

    // What the name's words can start with (made on first use, after each new name).
    const PinyinFirstUnits& firstUnits() {
        if (!firstUnitsKnown_) {
            firstUnits_ = PinyinFirstUnitsOf(name16_.data(), int(name16_.size()));
            firstUnitsKnown_ = true;
        }
        return firstUnits_;
    }
    // Whether the match record is as a failed match of the current name leaves it, so a search
    // that knows the name cannot match need not write it again. Set by the search after a
    // failed name match; any write through matchRecord() clears it.
    bool recordHoldsFailure() const { return recordHoldsFailure_; }
    void setRecordHoldsFailure() { recordHoldsFailure_ = true; }
    // A name match whose record is written only when someone reads it: a search that finds many
    // names then writes no record, which is large, for the rows nobody looks at. The record is
    // then as the detailed matcher of the family leaves it for this name and the query. Only for
    // an entry whose record holds a failure (or that has a pending match already): under the
    // pending match the record keeps that failure, which dropping the match brings back.
    void setPendingMatch(std::shared_ptr<const std::u16string> query, bool letters) {
        pendingQuery_ = std::move(query);
        pendingLetters_ = letters;
        recordHoldsFailure_ = false;
    }
    bool hasPendingMatch() const { return pendingQuery_ != nullptr; }
    void dropPendingMatch() {
        pendingQuery_.reset();
        recordHoldsFailure_ = true;
    }
    // What a search asks of a contact record (set by the record), kept here so that asking
    // reads no more of it.
    enum SearchTrait : uint8_t { kSearchRecord = 1, kSearchStranger = 2, kSearchHasCompany = 4 };
    bool hasSearchTrait(SearchTrait trait) const { return (searchTraits_ & trait) != 0; }

    // Asks the processor to start loading what a search reads of the entry, so a loop over many
    // entries waits for memory less often, in steps each of which reads what the one before
    // loaded: the fields every visit reads and writes; then, for an entry the search must look
    // into, the rest of its fields; then its name, record and phones; then the record's arrays.
    void prefetchSearchHead() const {
        __builtin_prefetch(&firstUnits_);
        __builtin_prefetch(&phoneMaxUnits_);
    }
    void prefetchSearchBody() const {
        __builtin_prefetch(&name16_);
        __builtin_prefetch(&orderHead_[0]);
        __builtin_prefetch(&phoneTextGeneration_);
    }
    void prefetchNameAndRecord(bool phones) const {
        __builtin_prefetch(name16_.data());
        if (!recordHoldsFailure_ && !pendingQuery_) __builtin_prefetch(record_.get());
        if (phones) {
            __builtin_prefetch(phoneText_.data());
            __builtin_prefetch(phoneSpans_.data());
        }
    }
    // The heads of the record's arrays, which a match writes unless it is left pending.
    void prefetchRecordArrays() const {
        __builtin_prefetch(orderKey_.data());  // a match takes its sort key
        if (recordHoldsFailure_ || pendingQuery_) return;
        if (const PinyinMatchRecord* r = record_.get()) {
            __builtin_prefetch(r->matchTypes);
            __builtin_prefetch(r->matchLengths);
            __builtin_prefetch(r->pinyinLocations);
            __builtin_prefetch(r->pinyinLengths);
            __builtin_prefetch(r->pinyinLefts);
            __builtin_prefetch(r->displaySlots);
        }
    }

    // The detailed match record the engine fills, and its arrays (each ended by -1). The record
    // is made on first use: most entries are never searched, and it is large.
    PinyinMatchRecord& matchRecord() {
        if (pendingQuery_) writePendingMatch();
        recordHoldsFailure_ = false;  // whoever writes it may leave anything
        return record_ ? *record_ : makeMatchRecord();
    }
    const PinyinMatchRecord& matchRecord() const;
    int32_t* matchTypes() { return matchRecord().matchTypes; }
    int32_t* matchLocations() { return matchRecord().matchLocations; }
    int32_t* matchLengths() { return matchRecord().matchLengths; }
    int32_t* matchPinyinLocations() { return matchRecord().pinyinLocations; }
    int32_t* matchPinyinLengths() { return matchRecord().pinyinLengths; }
    int32_t* matchPinyinLefts() { return matchRecord().pinyinLefts; }
    int32_t* totalWords() { return &matchRecord().totalWords; }
    char16_t* matchPinyins() { return &matchRecord().displaySlots[0][0]; }

    // The matched syllables, each followed by a blank; and their first letters, lower-cased.
    std::string allMatchPinyins() const;
    std::string allMatchPinyinsInitial() const;

    // Where the query stands in the first phone whose full form holds it; {0, 0} when none.
    PinyinRange matchResultWithPrePhoneNumber(const std::string& query);
    std::shared_ptr<VellABRecordPhone> phoneHasPrePhoneNumber(const std::string& text) const;
    // The first phone whose full form holds exactly `text` at [location, location + length).
    std::shared_ptr<VellABRecordPhone> phoneContainStringInRange(const std::string& text, uint32_t location,
                                                                 uint32_t length) const;
    // The dialer row's next number, cycling through the phones; "" for a phone shorter than 2.
    std::string nextPhone();
    // The highest dial heat among the phones' full forms.
    void UpdatePhonesMaxHeat();
    // The same with the manager already at hand, for a loop over many entries.
    void UpdatePhonesMaxHeat(const NvCommonlyUsedPhoneManager& manager);

    // Rank 0 (best) to 16 of the entry's last match, also stored in the entry.
    int32_t getRecordMatchType(NvT9SearchBaseClass& entry) const;
    // The same rank of a match record.
    static int32_t matchRankOf(const PinyinMatchRecord& record);
    int matchResultCompare(const NvT9SearchBaseClass& other) const;
    // A stable sort by matchResultCompare, in steps, so that a search takes each result's key
    // while the entry is at hand and the sort reads no entry: the key of the entry at `index` of
    // its list, added to a MatchOrder, which sorts the keys; their indexes then give the order.
    // Keys point into their entries, which must outlive them.
    static constexpr size_t kOrderWords = 4;
    struct MatchOrderKey {
        int32_t company;
        int32_t rank;
        int32_t kindClass;
        int32_t kind;
        int64_t heat;
        int32_t named;
        size_t nameLength;
        int32_t noInitials;
        uint64_t order[kOrderWords];
        int64_t tie;
        const std::u16string* orderKey;
        uint32_t index;
    };
    static MatchOrderKey matchOrderKeyOf(const NvT9SearchBaseClass& entry, uint32_t index);
    class MatchOrder {
    public:
        void clear();
        // Indexes must grow from one call to the next.
        void add(const NvT9SearchBaseClass& entry, uint32_t index);
        void sort();
        const std::vector<MatchOrderKey>& keys() const { return keys_; }

    private:
        std::vector<MatchOrderKey> keys_;
        // Whether the entries came in pinyin order, as the contact list has them: the index then
        // stands for that order and the sort reads no order keys.
        bool inPinyinOrder_ = true;
    };
    int matchResultCompare888(NvT9SearchBaseClass& other);
    int matchResultCompareByLeft(const NvT9SearchBaseClass& other) const;
    int pinYinCompare888(const NvT9SearchBaseClass& other) const;
    int matchResultCompare777(const NvT9SearchBaseClass* other) const;
    int pinYinCompare(const NvT9SearchBaseClass& other) const;
    int T9HeatCompare(const NvT9SearchBaseClass& other) const;
    // A key whose order is pinYinCompare's, for sorting many entries at once: compare
    // (key.empty(), key, tieKey) of two entries.
    std::vector<uint64_t> pinYinSortKey() const;
    int64_t orderTieKey() const { return tieKey(); }

protected:
    // The first match location an entry starts with, before any search (kept without making the record).
    void setInitialMatchLocation(int32_t location) { initialMatchLocation_ = location; }
    void setSearchTrait(SearchTrait trait, bool on) {
        searchTraits_ = uint8_t(on ? searchTraits_ | trait : searchTraits_ & ~trait);
    }
    // Orders entries that every rule finds equal (a contact's record id); kept with the search
    // fields, so that sorting reads no more of the entry.
    int64_t tieKey() const { return tieKey_; }
    void setTieKey(int64_t key) { tieKey_ = key; }
    int compareTieKeys(const NvT9SearchBaseClass& other) const;

private:
    PinyinMatchRecord& makeMatchRecord() const;
    void writePendingMatch() const;
    // Position i of the initials as pinYinCompare orders it, with the name's unit there.
    uint64_t pinYinKeyAt(size_t i) const;
    // Rebuilds orderKey_ from the initials and the name.
    void makeOrderKey();
    // Rebuilds the phone text when the phones or any phone's value changed since.
    void updatePhoneText();

    // What a search reads or writes in every entry it visits comes first (one cache line from
    // the object's own fields on), then what it reads of an entry it looks into.
    PinyinFirstUnits firstUnits_;
    bool firstUnitsKnown_ = false;
    bool recordHoldsFailure_ = false;
    uint8_t searchTraits_ = 0;
    int32_t matchResultType_ = 0;
    PinyinRange matchResultPinYin_{0, 0};
    PinyinRange matchResultPhone_{0, 0};
    int32_t nCurrentDisPhoneIndex_ = 0;
    uint32_t phoneMaxUnits_ = 0;  // the longest phone's UTF-16 length
    std::u16string name16_;
    mutable std::unique_ptr<PinyinMatchRecord> record_;
    mutable std::shared_ptr<const std::u16string> pendingQuery_;  // lower-cased
    bool pendingLetters_ = false;
    int32_t matchTypesForNewLogic_ = kUnranked;
    int32_t nHeat_ = 0;
    int64_t tieKey_ = 0;
    // The head of orderKey_ as the sort keys hold it.
    uint64_t orderHead_[kOrderWords] = {};
    // The full forms of the phones one after another, so a search by number reads one string
    // rather than every phone.
    std::string phoneText_;
    // Each phone's bytes in phoneText_ and its UTF-16 length.
    struct PhoneSpan {
        uint32_t begin;
        uint32_t end;
        uint32_t units;
    };
    std::vector<PhoneSpan> phoneSpans_;
    uint64_t phoneTextGeneration_ = 0;  // the multi-values' generation it was made at; 0: not made
    std::string name_;
    Phones phones_;
    int32_t lastMatchPhoneLength_ = 0;
    int32_t initialMatchLocation_ = 0;
    std::u16string initials_;
    // Two units per position of the initials, the initial's rank and the name's unit there: its
    // plain unit order is pinYinCompare's before the tie key.
    std::u16string orderKey_;
    char16_t groupChar_ = 0;
    std::string strLastMatchPhone_;
};
