#pragma once
// What a search by number of two to five digits finds in the phones of a search index: for each
// contact one of whose phones holds the digits, the first that does, where, and where its text
// stands in the index's, so such a search reads neither a contact's phones nor its view. A
// string's list is made at its first search and follows each contact whose phones are read
// again; only the few strings searched last are kept, as a list of two digits holds about a
// third of the contacts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/Kernel/Contacts/SlotAnswerLists.h"

class PhoneQueryMatches {
public:
    struct Match {
        uint32_t slot;
        uint32_t textBegin;  // the phone's, in the index's text of phones
        uint16_t phone;      // kAsk: search the phones' text
        uint16_t location;   // of the digits in the phone, in UTF-16 units
        uint16_t textLength;
        uint16_t units;  // the phone's length in UTF-16 units
    };
    static constexpr uint16_t kAsk = UINT16_MAX;
    // How many strings' lists are kept.
    static constexpr size_t kKept = 8;

    // Codes as T9LeadMatches::codeOf gives them.
    bool keeps(int code) const { return lists_.keeps(code); }
    // Starts keeping the string's matches, none yet, for up to `slots` slots; the list searched
    // longest ago goes past kKept. Then used before any other.
    void keep(int code, std::string query, size_t slots);
    // Marks the string's list as searched.
    void use(int code);
    // Works out the match of the string in the phones of the contact at slot (its view, whose
    // text starts at `textBegin` in the index's), as findPhone finds it.
    void answer(int code, uint32_t slot, const NvT9SearchBaseClass::SearchView& view, uint32_t textBegin);
    // The same for each kept string, the slot's phones read again.
    void read(uint32_t slot, const NvT9SearchBaseClass::SearchView& view, uint32_t textBegin);
    bool empty() const { return kept_.empty(); }
    // Before the index's text of phones is read anew.
    void clear();
    void insertSlot(uint32_t at) { lists_.insertSlot(at); }
    void eraseSlot(uint32_t at) { lists_.eraseSlot(at); }
    size_t bytes() const { return lists_.bytes(); }

    using Reader = SlotAnswerLists<Match>::Reader;
    Reader reader(int code) const { return Reader(lists_.at(code)); }

private:
    struct Kept {
        int code;
        std::string query;
        PinyinKeyPairs pairs;
        uint64_t used;
    };
    void answerInto(SlotAnswerLists<Match>::List& list, const Kept& kept, uint32_t slot,
                    const NvT9SearchBaseClass::SearchView& view, uint32_t textBegin);
    SlotAnswerLists<Match> lists_;
    std::vector<Kept> kept_;
    uint64_t uses_ = 0;
};
