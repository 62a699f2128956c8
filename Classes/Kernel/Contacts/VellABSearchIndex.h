#pragma once
// What the contact search reads of the contacts of one record set, in arrays in list order, so
// that a search over many contacts reads them one after another instead of opening each one:
// the names as UTF-16 with what their words can start with, the search traits, the record ids
// and the full forms of the phones. A contact tells its index when its name, phones or traits
// change, and the index reads it again before the next search; the phones are read again, all
// of them, when a search by number finds that some phone value changed since.
//
// For each contact the index also keeps the search state bits the contact last had, which the
// contact clears whenever its match state changes, so a search can pass over a contact that it
// does not find without opening it; the outcomes searches left for the contact, which it takes
// when its match state is next read or changed, so a search writes into no contact; and its dial
// heat, which ordering results reads. Made on any thread for contacts no other thread reads, then
// used on the main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/Kernel/Contacts/PhoneFirstDigits.h"
#include "Classes/Kernel/Contacts/PhoneQueryMatches.h"
#include "Classes/Kernel/Contacts/PhoneTripleSlots.h"
#include "Classes/Kernel/Contacts/PinyinLeadKeys.h"
#include "Classes/Kernel/Contacts/T9LeadMatches.h"
#include "Classes/Kernel/Contacts/T9OneKeyMatches.h"
#include "Classes/Kernel/Contacts/VellABSearchLeadLists.h"

class VellABExpressRecord;

class VellABSearchIndex {
public:
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    using Record = std::shared_ptr<VellABExpressRecord>;
    using Records = std::vector<Record>;

    // Takes its own copy of the list, which keeps the contacts alive while a search holds it.
    explicit VellABSearchIndex(const Records& records);
    // A change of the record set's list: a record put in at a slot, the contact there taken
    // out, or another record (or the same one, read again) put in its stead.
    enum class Change : uint8_t { kInsert, kErase, kReplace };
    // Whether an index made from this one can follow the change, rather than one built anew:
    // this index holds each of its contacts once and the record put in is none of them, but
    // for a record put in its own stead.
    bool canFollow(Change change, uint32_t slot, const Record& record) const;
    // The index `from` would be with the change, made from it reading only the changed
    // contact: the others move here, with what searches left for them. `from` keeps what
    // lists made over it read, its contacts by slot, and gives up the rest: no search runs over
    // it any more, as none could once its contacts left it.
    VellABSearchIndex(VellABSearchIndex& from, Change change, uint32_t slot, const Record& record);
    ~VellABSearchIndex();
    VellABSearchIndex(const VellABSearchIndex&) = delete;
    VellABSearchIndex& operator=(const VellABSearchIndex&) = delete;

    uint32_t size() const { return uint32_t(records_.size()); }
    // Whether every slot holds its own contact: none is missing or listed twice.
    bool complete() const { return complete_; }
    // Whether `entries` are this index's contacts, all of them, in its order.
    bool listsExactly(const std::vector<std::shared_ptr<NvT9SearchBaseClass>>& entries) const;
    // The words of a bit per slot, as slotsHolding gives them.
    size_t words() const { return words_; }
    const Records& records() const { return records_; }
    NvT9SearchBaseClass* entry(uint32_t slot) const { return entries_[slot]; }
    int64_t tieKey(uint32_t slot) const { return tieKeys_[slot]; }
    bool hasTrait(uint32_t slot, NvT9SearchBaseClass::SearchTrait trait) const { return (traits_[slot] & trait) != 0; }
    const PinyinFirstUnits& firstUnits(uint32_t slot) const { return slots_[slot].firstUnits; }
    // The name's length in UTF-16 units.
    uint32_t nameUnits(uint32_t slot) const { return nameUnits_[slot]; }
    const T9OneKeyMatches& oneKeyMatches(uint32_t slot) const { return oneKeys_[slot]; }
    const T9LeadMatches& leadMatches() const { return leadMatches_; }
    // Makes the answers of a string of two to five keys (a T9LeadMatches code) at its first
    // search; once refreshed.
    void keepLeadMatches(int code);
    // The phones as the last refresh with phones left them: the longest one's UTF-16 length and
    // the pairs of digits side by side in them.
    uint32_t phoneMaxUnits(uint32_t slot) const { return phoneMaxUnits_[slot]; }
    const PinyinKeyPairs& phonePairs(uint32_t slot) const { return phoneSlots_[slot].phonePairs; }
    // Where each digit first stands in those phones.
    const PhoneFirstDigits& phoneFirstDigits() const { return phoneFirstDigits_; }
    // Makes the matches of a search by number of two to five digits (`query`, of that code) at
    // its first search; once refreshed with phones.
    void keepPhoneMatches(int code, const std::string& query);
    const PhoneQueryMatches& phoneMatches() const { return phoneMatches_; }
    // A phone's text as a match tells where it stands.
    std::string_view phoneText(const PhoneQueryMatches::Match& match) const {
        return std::string_view(phoneText_).substr(match.textBegin, match.textLength);
    }
    uint8_t state(uint32_t slot) const { return states_[slot]; }
    void setState(uint32_t slot, uint8_t bits) { states_[slot] = bits; }
    // A bit for each slot of the word whose state lacks any of `bits`; the slots past the end are
    // set too, so the caller masks them.
    uint64_t slotsLacking(size_t word, uint8_t bits) const;
    int32_t heat(uint32_t slot) const { return heats_[slot]; }
    void setHeat(uint32_t slot, int32_t heat) { heats_[slot] = heat; }

    // Leaves an outcome for the contact at slot over what earlier searches left, with the last
    // phone's text, the query of a pending match and the state bits the contact reads as with it.
    using Outcome = NvT9SearchBaseClass::SearchOutcome;
    // Inline, as a search leaves one for nearly every contact.
    void leaveOutcome(uint32_t slot, const Outcome& outcome, std::string_view lastPhone,
                      const std::shared_ptr<const std::u16string>& query, uint8_t bits) {
        if (outcomes_.empty()) makeOutcomes();
        if (deferredMisses_[slot]) takeDeferredMiss(slot);
        if (outcome.has(Outcome::kLastPhone)) keepLastPhone(slot, lastPhone);
        Outcome& held = outcomes_[slot];
        const bool pending = (states_[slot] & NvT9SearchBaseClass::kStateOutcome) != 0;
        states_[slot] = bits | NvT9SearchBaseClass::kStateOutcome;
        using Record = Outcome::Record;
        // A newer match or failure with every field the held one has leaves nothing of it: as
        // most outcomes do, left by the same search as before.
        const bool everyField = (held.fields & ~outcome.fields) == 0;
        const bool replaces = everyField && (outcome.record == Record::kMatch || outcome.record == Record::kFailure);
        if (pending && !replaces) {
            // A first location cleared over a failure or a clearing leaves the record as it is
            // and the fields as given: as the search by number leaves over the names' miss.
            if (!everyField || outcome.record != Record::kFirstCleared ||
                (held.record != Record::kFailure && held.record != Record::kFirstCleared)) {
                return mergeOutcome(slot, outcome, query);
            }
            const Outcome kept = held;
            held = outcome;
            held.record = kept.record;
            held.letters = kept.letters;
            held.clearedAfterMatch = kept.clearedAfterMatch;
            return;
        }
        const bool heldMatch = pending && held.record == Record::kMatch;
        const uint32_t heldQuery = outcomeQueries_[slot];
        held = outcome;
        if (outcome.record == Record::kMatch) outcomeQueries_[slot] = holdQuery(query);
        if (heldMatch) releaseQuery(heldQuery);
    }
    // The same for a match made from `made` with its name range, rank and heat put in; without
    // the copies, as a search leaves one for each contact it finds.
    void leaveMatch(uint32_t slot, const Outcome& made, PinyinRange name, int8_t rank, int32_t heat,
                    const std::shared_ptr<const std::u16string>& query, uint8_t bits) {
        if (!outcomes_.empty() && deferredMisses_[slot]) takeDeferredMiss(slot);
        const bool pending = (states_[slot] & NvT9SearchBaseClass::kStateOutcome) != 0;
        if (outcomes_.empty() || (pending && (outcomes_[slot].fields & ~made.fields) != 0)) {
            Outcome outcome = made;
            outcome.name = name;
            outcome.rank = rank;
            outcome.heat = heat;
            return leaveOutcome(slot, outcome, {}, query, bits);
        }
        Outcome& held = outcomes_[slot];
        states_[slot] = bits | NvT9SearchBaseClass::kStateOutcome;
        const bool heldMatch = pending && held.record == Outcome::Record::kMatch;
        const uint32_t heldQuery = outcomeQueries_[slot];
        held = made;
        held.name = name;
        held.rank = rank;
        held.heat = heat;
        outcomeQueries_[slot] = holdQuery(query);
        if (heldMatch) releaseQuery(heldQuery);
    }
    // The id of a miss (an outcome that holds no query, phone or heat) for deferMiss, the same for
    // every pass that leaves the same one; 0 when the index keeps too many.
    uint8_t missId(const Outcome& miss);
    // Leaves the miss of that id for the contact at slot, which has an outcome pending, as
    // leaveOutcome would: the contact's state bits become `bits` at once, and the outcome held
    // takes the miss only when it is next read or written, so a pass writes one byte for each
    // contact it finds no longer.
    void deferMiss(uint32_t slot, uint8_t id, uint8_t bits) {
        if (deferredMisses_[slot]) takeDeferredMiss(slot);
        deferredMisses_[slot] = id;
        states_[slot] = bits | NvT9SearchBaseClass::kStateOutcome;
    }
    // From a contact of the index: what it must apply.
    void takeOutcome(uint32_t slot, Outcome& outcome, std::string& lastPhone,
                     std::shared_ptr<const std::u16string>& query);

    // Whether each contact comes before the next in pinyin order (pinYinCompare), so a slot
    // stands for a contact's place in that order.
    bool inPinyinOrder() const { return inPinyinOrder_; }
    // Reads again the contacts that changed, and with `phones` the phones when they are stale.
    void refresh(bool phones);
    // The contact as a search reads it; with `phones`, the phones as the last refresh with phones left them.
    NvT9SearchBaseClass::SearchView view(uint32_t slot, bool phones) const;
    void prefetch(uint32_t slot, bool phones) const;
    // Of what a pass reads first of the contact at slot, the part found without reading the index.
    void prefetchSlot(uint32_t slot, bool phones) const {
        __builtin_prefetch(&slots_[slot]);
        if (phones) __builtin_prefetch(&phoneSlots_[slot]);
        if (!outcomes_.empty()) {
            __builtin_prefetch(&outcomes_[slot], 1);
            __builtin_prefetch(&outcomeQueries_[slot], 1);
        }
    }

    // From a contact of the index.
    void contactChanged(uint32_t slot);

    // A bit per slot in `out`: the contacts whose name summary holds every pair of `namePairs`
    // and, with `leadKeys` of 2 to 5, whose name a query can start with those digits (`lead`, as
    // PinyinLeadKeys keeps them), or whose phones hold every pair of `phonePairs`, or with
    // `companies` that have a company; a null set of pairs adds none. Read from a list of slots
    // per pair and per lead, so a search asks only these contacts and passes over the others by
    // their state alone. With `phonePairs`, the phones also hold every three digits side by side
    // of `phoneQuery`.
    void slotsHolding(const PinyinKeyPairs* namePairs, int leadKeys, int lead, const PinyinKeyPairs* phonePairs,
                      bool companies, std::vector<uint64_t>& out, std::string_view phoneQuery = {}) const;
    // What the lists of the strings of four and five keys take.
    size_t longLeadBytes() const { return longLeads_.bytes(); }
    size_t leadMatchBytes() const { return leadMatches_.bytes(); }
    // What the sets of the phones' threes of digits take.
    size_t phoneTripleBytes() const { return phoneTripleSlots_.bytes(); }
    size_t phoneMatchBytes() const { return phoneMatches_.bytes(); }

private:
    // What every search reads of a contact, apart from what only a search by number reads.
    struct Slot {
        PinyinFirstUnits firstUnits;
        uint32_t nameBegin = 0;
        uint32_t nameLength = 0;
        uint8_t traits = 0;
    };
    struct PhoneSlot {
        uint32_t phoneBegin = 0;  // the first of the contact's spans, which count from its text
        uint32_t phoneCount = 0;
        uint32_t phoneMaxUnits = 0;
        uint32_t phoneTextBegin = 0;
        uint32_t phoneTextLength = 0;
        PinyinKeyPairs phonePairs;
    };
    void readContact(uint32_t slot);
    void readNameKeys(uint32_t slot, std::u16string_view name, const PinyinLeadKeys& leads,
                      const std::vector<uint32_t>& longLeads);
    void readPhones(uint32_t slot);
    // The same for a slot whose phones were read before, which leave their sets first.
    void readPhonesAgain(uint32_t slot);
    void readAllPhones();
    // Whether the contacts at slot and slot + 1 are in pinyin order.
    bool inOrderAt(uint32_t slot) const;
    // Sets or clears the slot's bit in the set of each member whose bit is set in `members`
    // (`count` words, a bit per set).
    void markSets(std::vector<uint64_t>& sets, const uint64_t* members, size_t count, uint32_t slot, bool on);
    void markPairs(std::vector<uint64_t>& sets, const PinyinKeyPairs& pairs, uint32_t slot, bool on) {
        markSets(sets, pairs.bits, 2, slot, on);
    }
    void markLeads(const PinyinLeadKeys& leads, uint32_t slot, bool on);
    // Marks the name's lead keys for the slot, or clears them; answers the keys of two and three,
    // and gives the codes of four and five in `longer`.
    PinyinLeadKeys markLeadsOf(std::u16string_view name, uint32_t slot, bool on, std::vector<uint32_t>& longer);

    Records records_;
    std::vector<NvT9SearchBaseClass*> entries_;
    std::vector<Slot> slots_;
    std::vector<PhoneSlot> phoneSlots_;
    // The traits and the longest phone once more, apart, as a pass reads them of every contact
    // it does not find, and the name's length, which it reads of every contact found by the
    // index's answers alone; a view reads them with the rest of the slot.
    std::vector<uint8_t> traits_;
    std::vector<uint32_t> phoneMaxUnits_;
    std::vector<uint32_t> nameUnits_;
    std::vector<int64_t> tieKeys_;
    std::vector<uint8_t> states_;
    std::vector<int32_t> heats_;
    // Made at the first search. A pending match's query is held once, by id, for all it is left for.
    std::vector<Outcome> outcomes_;
    std::vector<uint32_t> outcomeQueries_;
    // A miss deferMiss left over each slot's outcome, by id (0: none), and the misses by id - 1.
    std::vector<uint8_t> deferredMisses_;
    std::vector<Outcome> missOutcomes_;
    void takeDeferredMiss(uint32_t slot);
    // The last phone of an outcome: its place in phoneText_, or kept apart; made at the first
    // search that finds a phone.
    struct HeldPhone {
        static constexpr uint32_t kApart = UINT32_MAX;
        uint32_t begin = kApart;
        uint32_t length = 0;
    };
    std::vector<HeldPhone> outcomePhoneSpans_;
    std::vector<std::string> outcomePhones_;
    // The held last phone of the contact at slot, taken.
    std::string heldPhone(uint32_t slot);
    // Before the phones' text is read anew.
    void keepHeldPhonesApart();
    struct Query {
        std::shared_ptr<const std::u16string> text;
        uint32_t uses = 0;
    };
    std::vector<Query> queries_;
    std::vector<uint32_t> freeQueries_;
    uint32_t lastQuery_ = 0;
    // The id of a query, held once more; and let go once. A search holds the same query for
    // every contact it finds: the last one held is tried first.
    uint32_t holdQuery(const std::shared_ptr<const std::u16string>& query) {
        if (lastQuery_ < queries_.size() && queries_[lastQuery_].text == query) {
            ++queries_[lastQuery_].uses;
            return lastQuery_;
        }
        return holdNewQuery(query);
    }
    uint32_t holdNewQuery(const std::shared_ptr<const std::u16string>& query);
    void releaseQuery(uint32_t id) {
        Query& q = queries_[id];
        if (--q.uses == 0) freeQuery(id);
    }
    void freeQuery(uint32_t id);
    void makeOutcomes();
    void keepLastPhone(uint32_t slot, std::string_view lastPhone);
    // The newer outcome's fields over the held one's.
    void mergeOutcome(uint32_t slot, const Outcome& outcome, const std::shared_ptr<const std::u16string>& query);
    std::u16string names_;
    // The keypad matcher's keys of each name (T9NameKeysOf) in one array; a name whose keys grew
    // goes to the end. No keys: the matcher cuts the name itself.
    struct KeySpan {
        uint32_t begin = 0;
        uint32_t length = 0;
    };
    std::vector<KeySpan> keySpans_;
    std::vector<uint32_t> nameKeys_;
    std::vector<T9OneKeyMatches> oneKeys_;
    T9LeadMatches leadMatches_;
    std::string phoneText_;
    std::vector<NvT9SearchBaseClass::PhoneSpan> phoneSpans_;
    uint64_t phoneGeneration_ = 0;  // the multi-values' generation the phones were read at
    PhoneFirstDigits phoneFirstDigits_;
    PhoneTripleSlots phoneTripleSlots_;
    PhoneQueryMatches phoneMatches_;
    std::vector<uint32_t> changed_;
    // For each of the 100 digit pairs, a bit per slot (words_ words a pair): as the slots' name
    // summaries and phone pairs hold them; for each string of two and of three digits, as the
    // slots' names can start a query (PinyinLeadKeys), and in lists for four and five digits; and
    // the slots with a company.
    size_t words_ = 0;
    std::vector<uint64_t> namePairSlots_;
    std::vector<uint64_t> leadPairSlots_;
    std::vector<uint64_t> leadTripleSlots_;
    VellABSearchLeadLists longLeads_;
    std::vector<uint64_t> phonePairSlots_;
    std::vector<uint64_t> companySlots_;
    bool inPinyinOrder_ = true;
    bool complete_ = true;
    // An index was made from this one, and every contact left it.
    bool followed_ = false;
};
