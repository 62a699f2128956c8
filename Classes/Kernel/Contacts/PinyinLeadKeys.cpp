#include "Classes/Kernel/Contacts/PinyinLeadKeys.h"

#include <algorithm>

#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/PinyinTables.h"

namespace {

constexpr int kMaxReadings = 4;
constexpr int kLeadKeys = 3;

// The first keys a word can give a query: of its units up to a blank, or of each of its readings
// (told apart by their keys), each up to the first unit of no key.
// Left unset but for the ways counted, as a name makes one per Latin word.
struct WordKeys {
    uint8_t count;
    uint8_t length[kMaxReadings];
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
        w.length[w.count] = uint8_t(taken);
        std::copy(keys, keys + taken, w.keys[w.count]);
        ++w.count;
    }
    return w;
}


// After `length` keys (`code`), word k gives one or more keys of one of its ways, and the word
// after it may go on once it has given one.
void give(const WordKeys* const* words, int total, int k, int code, int length, PinyinLeadKeys& out) {
    const WordKeys& w = *words[k];
    for (int o = 0; o < w.count; ++o) {
        int c = code, n = length;
        for (int i = 0; i < w.length[o] && n < kLeadKeys; ++i) {
            c = c * 10 + w.keys[o][i];
            ++n;
            if (n == 2) out.addPair(c);
            if (n == kLeadKeys) {
                out.addTriple(c);
            } else if (k + 1 < total) {
                give(words, total, k + 1, c, n, out);
            }
        }
    }
}

}  // namespace

PinyinLeadKeys PinyinLeadKeysOf(const char16_t* name, int nameLength) {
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
        w.count = taken > 0 ? 1 : 0;
        words[k] = &w;
    }
    for (int k = 0; k < total; ++k) give(words, total, k, 0, 0, out);
    return out;
}
