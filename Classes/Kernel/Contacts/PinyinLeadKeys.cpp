#include "Classes/Kernel/Contacts/PinyinLeadKeys.h"

#include <algorithm>

#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/PinyinTables.h"

namespace {

constexpr int kMaxReadings = 4;
constexpr int kLeadKeys = 5;

// The first keys a word can give a query: of its units up to a blank, or of each of its readings
// (told apart by their keys), each up to the first unit of no key; and how many first keys each
// way shares with an earlier one, which the walk has given already.
// Left unset but for the ways counted, as a name makes one per Latin word.
struct WordKeys {
    uint8_t count;
    uint8_t length[kMaxReadings];
    uint8_t shared[kMaxReadings];
    uint8_t keys[kMaxReadings][kLeadKeys];
};

int keyOf(char16_t c) {
    const char16_t key = c < 128 ? char16_t(KeypadDigitOfAscii[c]) : c;
    return key >= '0' && key <= '9' ? key - '0' : -1;
}

WordKeys ideographKeysOf(char16_t c) {
    WordKeys w{};
    for (int n = 0; n < kMaxReadings; ++n) {
        char reading[kPinyinReadingBuffer];
        const int length = PinyinGetReading(c, reading, n);
        uint8_t keys[kLeadKeys] = {};
        int taken = 0;
        while (taken < length && taken < kLeadKeys && keyOf(char16_t(reading[taken])) >= 0) {
            keys[taken] = uint8_t(keyOf(char16_t(reading[taken])));
            ++taken;
        }
        if (taken == 0) continue;
        bool known = false;
        for (int o = 0; o < w.count && !known; ++o) {
            known = w.length[o] == taken && std::equal(keys, keys + taken, w.keys[o]);
        }
        if (known) continue;
        int shared = 0;
        for (int o = 0; o < w.count; ++o) {
            const int common = int(std::mismatch(keys, keys + std::min(taken, int(w.length[o])), w.keys[o]).first - keys);
            shared = std::max(shared, common);
        }
        w.length[w.count] = uint8_t(taken);
        w.shared[w.count] = uint8_t(shared);
        std::copy(keys, keys + taken, w.keys[w.count]);
        ++w.count;
    }
    return w;
}


// What a walk over the words of a name gives: the first keys of up to `most`.
struct Walk {
    const WordKeys* const* words;
    int total;
    int most;
    PinyinLeadKeys& out;
    std::vector<uint32_t>* longer;
    std::vector<uint64_t>* seen;  // the long codes given so far
    void take(int n, int code) const {
        if (n == 2) return out.addPair(code);
        if (n == 3) return out.addTriple(code);
        const int c = PinyinLeadKeys::longCode(n, code);
        uint64_t& word = (*seen)[size_t(c) >> 6];
        const uint64_t bit = uint64_t(1) << (c & 63);
        if (word & bit) return;
        word |= bit;
        longer->push_back(uint32_t(c));
    }
};

// After `length` keys (`code`), word k gives one or more keys of one of its ways, and the word
// after it may go on once it has given one.
void give(const Walk& walk, int k, int code, int length) {
    const WordKeys& w = *walk.words[k];
    for (int o = 0; o < w.count; ++o) {
        int c = code, n = length;
        for (int i = 0; i < w.length[o] && n < walk.most; ++i) {
            c = c * 10 + w.keys[o][i];
            ++n;
            if (i < w.shared[o]) continue;
            if (n >= 2) walk.take(n, c);
            if (n < walk.most && k + 1 < walk.total) give(walk, k + 1, c, n);
        }
    }
}

}  // namespace

PinyinLeadKeys PinyinLeadKeysOf(const char16_t* name, int nameLength, std::vector<uint32_t>* longer) {
    PinyinLeadKeys out;
    int starts[kPinyinRecordSize];
    const int total = PinyinCutWords(name, nameLength, starts);
    WordKeys latin[kPinyinMaxWords];
    const WordKeys* words[kPinyinMaxWords];
    for (int k = 0; k < total; ++k) {
        const char16_t c = name[starts[k]];
        if (PinyinIsIdeograph(c)) {
            words[k] = &PinyinPerIdeograph<WordKeys, ideographKeysOf>(c);
            continue;
        }
        WordKeys& w = latin[k];
        int taken = 0;
        for (int at = starts[k]; at < starts[k + 1] && taken < kLeadKeys; ++at, ++taken) {
            const int key = PinyinIsBlank(name[at]) ? -1 : keyOf(name[at]);
            if (key < 0) break;
            w.keys[0][taken] = uint8_t(key);
        }
        w.length[0] = uint8_t(taken);
        w.shared[0] = 0;
        w.count = taken > 0 ? 1 : 0;
        words[k] = &w;
    }
    // Cleared again code by code, as a name gives few of the strings.
    thread_local std::vector<uint64_t> seen(PinyinLeadKeys::kLongCodes / 64 + 1, 0);
    if (longer) longer->clear();
    const Walk walk{words, total, longer ? kLeadKeys : 3, out, longer, &seen};
    for (int k = 0; k < total; ++k) give(walk, k, 0, 0);
    if (longer) {
        for (uint32_t c : *longer) seen[c >> 6] &= ~(uint64_t(1) << (c & 63));
    }
    return out;
}
