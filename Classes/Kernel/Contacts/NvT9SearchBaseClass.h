#pragma once
// Base of every entry that keypad and letter search can find: the name and phones, the pinyin
// initials and section character, the dial heat and the state of the last match, with the
// rules that rank a match and the comparators that order results and lists.
//
// Comparators answer -1 when the receiver comes first, 1 when the other does and 0 for
// equivalent entries; entries equal by every rule are ordered by their tie key (a contact's
// record id), so each comparator is a strict weak ordering usable with std::stable_sort.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Platform/Core/Object.h"

class VellABHeatSource;
class VellABRecordPhone;
class VellABSearchIndex;

class alignas(64) NvT9SearchBaseClass : public pf::Object {
public:
    using Phones = std::vector<std::shared_ptr<VellABRecordPhone>>;

    static constexpr int32_t kUnranked = 17;

    NvT9SearchBaseClass();

    // Strangers ask the messaging contacts for theirs each time.
    virtual const std::string& name() const { return name_; }
    // The name as UTF-16, the form the matcher reads.
    const std::u16string& name16() const { return name16_; }
    void setName(const std::string& name);
    const Phones& phones() const { return phones_; }
    virtual void setPhones(Phones phones) {
        takeSearchOutcome();
        phones_ = std::move(phones);
        phoneTextGeneration_ = 0;
        forgetSearchState();
        searchDataChanged();
    }

    // Rebuilds the initials string and the section character from the current name.
    void makePinYinName();
    std::string pinYinFirstCharacters() const;
    const std::u16string& pinYinFirstCharacters16() const { return initials_; }
    char16_t groupChar() const { return groupChar_; }

    // The match state. An entry of a search index first takes what the last searches left for it
    // there (see takeSearchOutcome).
    int32_t matchResultType() const {
        takeSearchOutcome();
        return matchResultType_;
    }
    void setMatchResultType(int32_t type) {
        takeSearchOutcome();
        matchResultType_ = type;
        forgetSearchState();
    }
    int32_t matchTypesForNewLogic() const {
        takeSearchOutcome();
        return matchTypesForNewLogic_;
    }
    void setMatchTypesForNewLogic(int32_t rank) {
        takeSearchOutcome();
        matchTypesForNewLogic_ = rank;
    }
    PinyinRange matchResultPinYin() const {
        takeSearchOutcome();
        return matchResultPinYin_;
    }
    void setMatchResultPinYin(PinyinRange range) {
        takeSearchOutcome();
        matchResultPinYin_ = range;
        forgetSearchState();
    }
    PinyinRange matchResultPhone() const {
        takeSearchOutcome();
        return matchResultPhone_;
    }
    void setMatchResultPhone(PinyinRange range) {
        takeSearchOutcome();
        matchResultPhone_ = range;
        forgetSearchState();
    }
    int32_t lastMatchPhoneLength() const {
        takeSearchOutcome();
        return lastMatchPhoneLength_;
    }
    const std::string& strLastMatchPhone() const {
        takeSearchOutcome();
        return strLastMatchPhone_;
    }
    void setStrLastMatchPhone(const std::string& phone) {
        takeSearchOutcome();
        strLastMatchPhone_ = phone;
    }
    int32_t nHeat() const {
        takeSearchOutcome();
        return nHeat_;
    }
    void setNHeat(int32_t heat);
    int32_t nCurrentDisPhoneIndex() const {
        takeSearchOutcome();
        return nCurrentDisPhoneIndex_;
    }
    void setNCurrentDisPhoneIndex(int32_t index) {
        takeSearchOutcome();
        nCurrentDisPhoneIndex_ = index;
        forgetSearchState();
    }

    // What the name's words can start with (made on first use, after each new name).
    const PinyinFirstUnits& firstUnits() {
        if (!firstUnitsKnown_) {
            firstUnits_ = PinyinFirstUnitsOf(name16_.data(), int(name16_.size()));
            firstUnitsKnown_ = true;
        }
        return firstUnits_;
    }
    // What a search asks of a contact record (set by the record), kept here so that asking
    // reads no more of it.
    enum SearchTrait : uint8_t { kSearchRecord = 1, kSearchStranger = 2, kSearchHasCompany = 4 };
    bool hasSearchTrait(SearchTrait trait) const { return (searchTraits_ & trait) != 0; }

    // Asks the processor to start loading what a search writes and a result's ordering reads
    // of the entry, so a loop over many entries waits for memory less often.
    // The line before the entry holds the use count of its owner when make_shared made it.
    void prefetchSearchFields() const {
        __builtin_prefetch(reinterpret_cast<const char*>(this) - 8, 1);
        __builtin_prefetch(&firstUnits_, 1);
        __builtin_prefetch(&strLastMatchPhone_, 1);
    }

    // The detailed match record the engine fills, and its arrays (each ended by -1). The record
    // is made on first use: most entries are never searched, and it is large.
    PinyinMatchRecord& matchRecord() {
        takeSearchOutcome();
        writePendingOutcome();
        recordHoldsFailure_ = false;  // whoever writes it may leave anything
        forgetSearchState();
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

    // What a search reads of an entry, from the entry itself or, for a contact, from the index of
    // its record set: the name, what its words can start with, the search traits and the full
    // forms of the phones one after another (each followed by a NUL), with each phone's bytes in
    // that text and its UTF-16 length, and the pairs of digits side by side in them.
    struct PhoneSpan {
        uint32_t begin;
        uint32_t end;
        uint32_t units;
    };
    struct SearchView {
        std::u16string_view name;
        PinyinFirstUnits firstUnits;
        uint8_t traits = 0;
        std::string_view phoneText;
        const PhoneSpan* phoneSpans = nullptr;
        uint32_t phoneCount = 0;
        uint32_t phoneMaxUnits = 0;  // the longest phone's UTF-16 length
        PinyinKeyPairs phonePairs;
        const uint32_t* nameKeys = nullptr;  // T9NameKeysOf the name, when the index keeps them
    };
    // The entry's own view; the phones only when asked for.
    SearchView searchView(bool phones);
    // A phone search over a view: whether it looked at any phone, and the phone and range found.
    struct PhoneHit {
        bool searched = false;
        int32_t phone = -1;  // the span, -1 when no phone holds the query
        PinyinRange range{0, 0};
    };
    // queryPairs: PinyinKeyPairsOfText of the query, which a phone must hold to hold the query.
    static PhoneHit findPhone(const SearchView& view, const std::string& query, size_t queryUnits,
                              const PinyinKeyPairs& queryPairs);
    // Appends the full forms of the phones to `text`, each followed by a NUL, with their spans
    // counted from `base` in it; answers the longest phone's UTF-16 length.
    static uint32_t appendPhoneText(const Phones& phones, std::string& text, size_t base, std::vector<PhoneSpan>& spans);
    // The highest dial heat among the phones of a view.
    static int32_t maxHeatOf(const SearchView& view, const VellABHeatSource& heats);

    // Facts about the match state of an entry that a search which does not find it leaves, so a
    // search can tell without opening an entry whether passing over it would change anything.
    enum SearchState : uint8_t {
        kStateKnown = 1,         // the other bits were taken from the entry
        kStateFailure = 2,       // the record holds a failed match of the name, nothing pending
        kStateNoMatch = 4,       // result kind 0, both ranges {0, 0}
        kStateKeypadNoMatch = 8, // result kind 4, name range {0, 0}
        kStateFirstPhone = 16,   // nCurrentDisPhoneIndex 0
        kStateNoPhoneLength = 32, // lastMatchPhoneLength 0
        kStateFirstUnset = 64,   // the record's first match location reads -1
        kStateOutcome = 128,     // the index holds an outcome the entry has yet to take; the others describe the entry with it
    };
    uint8_t searchStateBits() const;
    // A contact in a search index is told its place there, and its index is told when what it
    // keeps of the contact changes; the index keeps the state bits, which the entry clears
    // whenever its match state changes.
    void attachSearchIndex(VellABSearchIndex* index, uint32_t slot, uint8_t* state) {
        takeSearchOutcome();  // from the index it leaves
        searchIndex_ = index;
        searchSlot_ = slot;
        searchState_ = state;
    }
    void detachSearchIndex(const VellABSearchIndex* index) {
        if (searchIndex_ == index) attachSearchIndex(nullptr, 0, nullptr);
    }
    // To an index made from the entry's own, which holds now what that one held for the entry.
    void moveToSearchIndex(VellABSearchIndex* index, uint32_t slot, uint8_t* state) {
        searchIndex_ = index;
        searchSlot_ = slot;
        searchState_ = state;
    }
    // Asks for what a move writes, and the owner's use count, which a copy of the owner writes.
    void prefetchSearchPlace() const {
        __builtin_prefetch(reinterpret_cast<const char*>(this) - 8, 1);
        __builtin_prefetch(&searchState_, 1);
        __builtin_prefetch(&searchIndex_, 1);
    }
    // The entry's slot in the index, or UINT32_MAX when it is not there.
    uint32_t searchSlotIn(const VellABSearchIndex* index) const {
        return index && searchIndex_ == index ? searchSlot_ : UINT32_MAX;
    }
    // What a search pass leaves for a contact of a search index without opening it: the index keeps
    // it, later passes write over it field by field, and the contact takes it before its match
    // state is next read or changed, so it reads as though each pass had written it in turn.
    struct SearchOutcome {
        enum Field : uint16_t {
            kType = 1,
            kNameRange = 2,
            kPhoneRange = 4,
            kFirstPhone = 8,     // nCurrentDisPhoneIndex 0
            kPhoneLength = 16,
            kLastPhone = 32,
            kRank = 64,
            kHeat = 128,
        };
        enum class Record : uint8_t {
            kKept,
            kMatch,         // the query's match is pending (the query is kept by the index)
            kFailure,       // a failed match of the name
            kFirstCleared,  // the first match location is set to -1
        };
        // Small, as an index keeps one for every contact: the last phone's text goes beside it.
        uint16_t fields = 0;
        Record record = Record::kKept;
        bool letters = false;             // kMatch: the family
        bool clearedAfterMatch = false;   // kMatch: the first location was set to -1 after it
        int8_t type = 0;                  // a search's kinds and ranks are small
        int8_t rank = 0;
        int32_t heat = 0;
        int32_t phoneLength = 0;
        PinyinRange name{0, 0};
        PinyinRange phone{0, 0};
        bool has(Field field) const { return (fields & field) != 0; }
        bool operator==(const SearchOutcome&) const = default;
    };
    // Writes an outcome into the entry, with the last phone's text and the query of a pending match.
    void applySearchOutcome(const SearchOutcome& outcome, std::string_view lastPhone,
                            std::shared_ptr<const std::u16string> query);
    // Applies what the index holds for the entry, if anything. Every reader and writer of the match
    // state calls it first, so an outcome never lands over a later change.
    void takeSearchOutcome() const {
        if (searchState_ && (*searchState_ & kStateOutcome)) const_cast<NvT9SearchBaseClass*>(this)->applyHeldOutcome();
    }

    std::shared_ptr<VellABRecordPhone> phoneHasPrePhoneNumber(const std::string& text) const;
    // The first phone whose full form holds exactly `text` at [location, location + length).
    std::shared_ptr<VellABRecordPhone> phoneContainStringInRange(const std::string& text, uint32_t location,
                                                                 uint32_t length) const;
    // The dialer row's next number, cycling through the phones; "" for a phone shorter than 2.
    std::string nextPhone();
    // The highest dial heat among the phones' full forms.
    void UpdatePhonesMaxHeat();
    // The same with the heats already at hand, for a loop over many entries.
    void UpdatePhonesMaxHeat(const VellABHeatSource& heats);

    // Rank 0 (best) to 16 of the entry's last match, also stored in the entry.
    int32_t getRecordMatchType(NvT9SearchBaseClass& entry) const;
    // The same rank of a match record.
    static int32_t matchRankOf(const PinyinMatchRecord& record);
    int matchResultCompare(const NvT9SearchBaseClass& other) const;
    // A stable sort by matchResultCompare, in steps, so that a search takes each result's key
    // while the entry is at hand and the sort reads no entry: the entry at `index` of its list is
    // added to a MatchOrder, which sorts the keys; indexes() then gives the order. An entry may
    // come with its position in pinyin order among all that are added (its slot in a search
    // index whose contacts are in that order): when every one does, a key is two words;
    // otherwise keys point into their entries, which must outlive the sort.
    static constexpr size_t kOrderWords = 4;
    static constexpr uint32_t kNoPosition = UINT32_MAX;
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
        // Indexes must grow from one call to the next. The name's length in UTF-16 units is
        // given, as the caller may know it without reading the entry's name.
        void add(const NvT9SearchBaseClass& entry, uint32_t index, uint32_t position, size_t nameLength);
        // The same with what the entry's match state will read, when the entry has yet to take it:
        // the result kind, the rank and the heat.
        struct Rules {
            int32_t type;
            int32_t rank;
            int32_t heat;
        };
        void add(const NvT9SearchBaseClass& entry, const Rules& rules, uint32_t index, uint32_t position,
                 size_t nameLength);
        void sort();
        const std::vector<uint32_t>& indexes() const { return indexes_; }

    private:
        void sortByOrderKeys();
        // A stable sort by the leads, into indexes_.
        void sortByLead();
        // The same from the runs of keys of one lead, when they came in the order of their positions.
        void sortByRuns();
        // The run of keys after the last one added, of that lead.
        void addRun(uint64_t lead);

        // The rules before the pinyin order in one word, then the position and the index.
        struct PackedKey {
            uint64_t lead;
            uint32_t position;
            uint32_t index;
        };
        std::vector<PackedKey> packed_;
        std::vector<PackedKey> scratch_;
        std::vector<const NvT9SearchBaseClass*> entries_;
        bool packedOnly_ = true;
        bool positionsAscend_ = true;
        // The bits every lead has, and those any has.
        uint64_t leadOr_ = 0;
        uint64_t leadAnd_ = ~uint64_t(0);
        std::vector<uint32_t> counts_;
        std::vector<uint32_t> indexes_;
        // The keys added one after another with the same lead, and the leads they have, of
        // which a search's results have a few dozen: past kMostLeads the runs are not kept.
        static constexpr size_t kMostLeads = 64;
        struct Run {
            uint32_t begin;  // in packed_
            uint32_t length;
            uint32_t lead;  // in runLeads_
        };
        std::vector<Run> runs_;
        std::vector<uint64_t> runLeads_;
        // The leads' places in runLeads_, plus one, by a hash of the lead: half empty at most.
        std::array<uint8_t, 2 * kMostLeads> leadPlaces_{};
        bool inRuns_ = true;
    };
    int matchResultCompare888(NvT9SearchBaseClass& other);
    int matchResultCompareByLeft(const NvT9SearchBaseClass& other) const;
    int pinYinCompare888(const NvT9SearchBaseClass& other) const;
    int matchResultCompare777(const NvT9SearchBaseClass* other) const;
    int pinYinCompare(const NvT9SearchBaseClass& other) const;
    int T9HeatCompare(const NvT9SearchBaseClass& other) const;
    // A key whose order is pinYinCompare's, for sorting many entries at once: the head of the
    // order key is copied, the rest is read from the entry (which must outlive the key) only
    // when two heads tie.
    struct PinyinSortKey {
        uint64_t head[kOrderWords];
        int64_t tie;
        const std::u16string* orderKey;
        bool operator<(const PinyinSortKey& other) const;
    };
    PinyinSortKey pinYinSortKey() const;
    int64_t orderTieKey() const { return tieKey(); }

protected:
    // The first match location an entry starts with, before any search (kept without making the record).
    void setInitialMatchLocation(int32_t location) { initialMatchLocation_ = location; }
    void setSearchTrait(SearchTrait trait, bool on) {
        searchTraits_ = uint8_t(on ? searchTraits_ | trait : searchTraits_ & ~trait);
        searchDataChanged();
    }
    // Orders entries that every rule finds equal (a contact's record id); kept with the search
    // fields, so that sorting reads no more of the entry.
    int64_t tieKey() const { return tieKey_; }
    void setTieKey(int64_t key) {
        tieKey_ = key;
        searchDataChanged();
    }
    int compareTieKeys(const NvT9SearchBaseClass& other) const;

private:
    // Whether the match record reads as a failed match of the current name, so a search that
    // knows the name cannot match need not write it again; any write through matchRecord()
    // clears it.
    bool recordHoldsFailure() const {
        takeSearchOutcome();
        return recordHoldsFailure_;
    }
    // A search leaves its outcome pending in the entry, and the record, which is large, is written
    // only when someone reads it: a search that visits many entries then writes no record for the
    // rows nobody looks at. A pending match reads as the detailed matcher of the family leaves the
    // record for this name and the query; a pending failure as a failed match leaves it.
    void setPendingMatch(std::shared_ptr<const std::u16string> query, bool letters) {
        takeSearchOutcome();
        pendingQuery_ = std::move(query);
        pendingLetters_ = letters;
        recordHoldsFailure_ = false;
        forgetSearchState();
    }
    void setPendingFailure() {
        takeSearchOutcome();
        pendingQuery_.reset();
        failurePending_ = true;
        recordHoldsFailure_ = true;
    }
    // Sets the record's first match location to -1, writing nothing when it reads so already.
    void clearFirstMatchLocation();
    // Leaves what matchResultWithPrePhoneNumber leaves after a phone search (view: this entry's).
    void applyPhoneHit(const SearchView& view, const PhoneHit& hit);
    void forgetSearchState() {
        if (searchState_) *searchState_ = 0;
    }
    void applyHeldOutcome();
    // Whether the entry has no record and nothing pending, and its record would start with -1.
    bool readsAsUnsearched() const {
        // The fields in the first lines first: a result, with its match pending, reads no further.
        return !pendingQuery_ && !failurePending_ && !record_ && initialMatchLocation_ == -1;
    }
    // Tells the index that the name, phones, traits or tie key changed.
    void searchDataChanged();
    PinyinMatchRecord& makeMatchRecord() const;
    // Writes a pending match or failure into the record.
    void writePendingOutcome() const;
    // Rebuilds orderKey_ from the initials and the name.
    void makeOrderKey();
    // Rebuilds the phone text when the phones or any phone's value changed since.
    void updatePhoneText();

    // What a search writes in every entry it opens and what ordering a result reads, but for the
    // name's length, fill the object's first two cache lines (the class is aligned to a line);
    // then what fewer read.
    PinyinFirstUnits firstUnits_;
    bool firstUnitsKnown_ = false;
    bool recordHoldsFailure_ = false;
    mutable bool failurePending_ = false;
    bool pendingLetters_ = false;
    int32_t matchResultType_ = 0;
    PinyinRange matchResultPinYin_{0, 0};
    PinyinRange matchResultPhone_{0, 0};
    int32_t nCurrentDisPhoneIndex_ = 0;
    int32_t lastMatchPhoneLength_ = 0;
    uint8_t* searchState_ = nullptr;
    int32_t matchTypesForNewLogic_ = kUnranked;
    int32_t nHeat_ = 0;
    mutable std::shared_ptr<const std::u16string> pendingQuery_;  // lower-cased
    std::string strLastMatchPhone_;
    std::u16string name16_;
    uint8_t searchTraits_ = 0;
    uint32_t phoneMaxUnits_ = 0;  // the longest phone's UTF-16 length
    PinyinKeyPairs phonePairs_;
    mutable std::unique_ptr<PinyinMatchRecord> record_;
    int64_t tieKey_ = 0;
    VellABSearchIndex* searchIndex_ = nullptr;
    uint32_t searchSlot_ = 0;
    // The head of orderKey_ as the sort keys hold it.
    uint64_t orderHead_[kOrderWords] = {};
    // The full forms of the phones one after another, so a search by number reads one string
    // rather than every phone; and each phone's place in it.
    std::string phoneText_;
    std::vector<PhoneSpan> phoneSpans_;
    uint64_t phoneTextGeneration_ = 0;  // the multi-values' generation it was made at; 0: not made
    std::string name_;
    Phones phones_;
    int32_t initialMatchLocation_ = 0;
    std::u16string initials_;
    // Two units per position of the initials, the initial's rank and the name's unit there: its
    // plain unit order is pinYinCompare's before the tie key.
    std::u16string orderKey_;
    char16_t groupChar_ = 0;
};
