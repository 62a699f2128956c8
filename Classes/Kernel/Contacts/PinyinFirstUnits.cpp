#include "Classes/Kernel/Contacts/PinyinFirstUnits.h"

#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/PinyinTables.h"

namespace {

constexpr int kMaxReadings = 4;

// The bit of a pair of letters (range 26) or digits (range 10) in the hashed pair sets.
uint32_t pairBit(int first, int second, int range) {
    return 1u << ((uint32_t(first * range + second) * 0x9E3779B1u) >> 27);
}

// The letter (0 for a) or keypad digit of a name unit, or -1.
int letterOf(char16_t c) {
    const char16_t folded = c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
    return folded >= 'a' && folded <= 'z' ? folded - 'a' : -1;
}
int digitOf(char16_t c) {
    const char16_t key = c < 128 ? char16_t(KeypadDigitOfAscii[c]) : c;
    return key >= '0' && key <= '9' ? key - '0' : -1;
}

// Adds the letters, keys and key pairs of a run of units in a row to a word's summary.
template <class UnitAt>
void addRun(PinyinFirstUnits& w, uint16_t& keys, UnitAt unitAt, int length) {
    for (int i = 0; i < length; ++i) {
        const int letter = letterOf(unitAt(i));
        if (letter >= 0) w.allLetters |= 1u << letter;
        const int digit = digitOf(unitAt(i));
        if (digit < 0) continue;
        keys |= uint16_t(1u << digit);
        if (i + 1 < length) {
            const int digit2 = digitOf(unitAt(i + 1));
            if (digit2 >= 0) w.keyPairs.add(digit, digit2);
        }
    }
}

// The summary of an ideograph as a word, by its readings (typed as itself it is found by
// PinyinMayMatch), with the keys of its readings.
struct IdeographWord {
    PinyinFirstUnits units;
    uint16_t keys = 0;
};
IdeographWord ideographWordOf(char16_t c) {
    IdeographWord w;
    w.units.longest = 1;  // typed as itself
    for (int n = 0; n < kMaxReadings; ++n) {
        char reading[kPinyinReadingBuffer];
        const int length = PinyinGetReading(c, reading, n);
        if (length > w.units.longest) w.units.longest = uint8_t(length);
        const int letter = letterOf(char16_t(reading[0])), digit = digitOf(char16_t(reading[0]));
        if (length == 0 || letter < 0 || digit < 0) continue;
        w.units.letters |= 1u << letter;
        w.units.digits |= uint16_t(1u << digit);
        const int letter2 = letterOf(char16_t(reading[1]));
        if (letter2 >= 0) w.units.letterPairs |= pairBit(letter, letter2, 26);
        addRun(w.units, w.keys, [&](int i) { return char16_t(reading[i]); }, length);
    }
    return w;
}

// The summary of one word; its letter pairs are of its own first two units, its key pairs of
// any two of its units in a row. `keys` gets every keypad digit of its units.
PinyinFirstUnits wordUnits(const char16_t* name, int start, int next, uint16_t& keys) {
    const char16_t c = name[start];
    if (PinyinIsIdeograph(c)) {
        const IdeographWord& word = PinyinPerIdeograph<IdeographWord, ideographWordOf>(c);
        keys = word.keys;
        return word.units;
    }
    PinyinFirstUnits w;
    keys = 0;
    const int letter = letterOf(c), digit = digitOf(c);
    w.otherLetter = letter < 0;
    w.otherDigit = digit < 0;
    if (letter >= 0) w.letters = 1u << letter;
    if (digit >= 0) w.digits = uint16_t(1u << digit);
    if (start + 1 < next) {  // a blank there is neither letter nor digit
        const int letter2 = letterOf(name[start + 1]);
        if (letter >= 0 && letter2 >= 0) w.letterPairs = pairBit(letter, letter2, 26);
    }
    // A Latin word gives the units up to its first blank.
    int length = 0;
    while (start + length < next && !PinyinIsBlank(name[start + length])) ++length;
    addRun(w, keys, [&](int i) { return name[start + i]; }, length);
    w.longest = uint8_t(length < PinyinFirstUnits::kLongestKept ? length : PinyinFirstUnits::kLongestKept);
    return w;
}

// Pairs of one word's first unit and the next word's.
uint32_t crossPairs(uint32_t firsts, uint32_t seconds, int range) {
    uint32_t bits = 0;
    for (uint32_t a = firsts; a != 0; a &= a - 1) {
        for (uint32_t b = seconds; b != 0; b &= b - 1) bits |= pairBit(__builtin_ctz(a), __builtin_ctz(b), range);
    }
    return bits;
}

}  // namespace

PinyinFirstUnits PinyinFirstUnitsOf(const char16_t* name, int nameLength) {
    PinyinFirstUnits units;
    int words[kPinyinRecordSize];
    const int total = PinyinCutWords(name, nameLength, words);
    PinyinFirstUnits previous;
    uint16_t previousKeys = 0;
    for (int k = 0; k < total; ++k) {
        uint16_t keys = 0;
        const PinyinFirstUnits w = wordUnits(name, words[k], words[k + 1], keys);
        units.letters |= w.letters;
        units.digits |= w.digits;
        units.otherLetter |= w.otherLetter;
        units.otherDigit |= w.otherDigit;
        units.letterPairs |= w.letterPairs | crossPairs(previous.letters, w.letters, 26);
        units.allLetters |= w.allLetters;
        if (w.longest > units.longest) units.longest = w.longest;
        units.keyPairs.bits[0] |= w.keyPairs.bits[0];
        units.keyPairs.bits[1] |= w.keyPairs.bits[1];
        // A word may give the query any of its units before the next word takes over.
        for (unsigned left = previousKeys; left != 0; left &= left - 1) {
            units.keyPairs.addRow(__builtin_ctz(left), w.digits);
        }
        previous = w;
        previousKeys = keys;
    }
    return units;
}

PinyinKeyPairs PinyinKeyPairsOfText(const char* text, size_t length) {
    PinyinKeyPairs pairs;
    for (size_t i = 0; i + 1 < length; ++i) {
        const unsigned a = unsigned(text[i]) - '0', b = unsigned(text[i + 1]) - '0';
        if (a < 10 && b < 10) pairs.add(int(a), int(b));
    }
    return pairs;
}

PinyinQueryUnits PinyinQueryUnitsOf(const char16_t* query, int queryLength, bool keypad) {
    PinyinQueryUnits units;
    units.keypad = keypad;
    const auto unitOf = [keypad](char16_t c) -> int {
        if (keypad) return c >= '0' && c <= '9' ? c - '0' : -1;
        return c >= 'a' && c <= 'z' ? c - 'a' : -1;
    };
    int at = 0;
    while (at < queryLength && PinyinIsBlank(query[at])) ++at;
    if (at == queryLength) return units;
    const char16_t q = query[at];
    if (PinyinIsIdeograph(q)) {
        units.kind = PinyinQueryUnits::Kind::kAny;
        return units;
    }
    units.first = int8_t(unitOf(q));
    if (units.first < 0) {
        units.kind = PinyinQueryUnits::Kind::kOther;
        return units;
    }
    units.kind = PinyinQueryUnits::Kind::kKeys;
    // A blank in a query only falls between words, so the next unit starts the rest either way.
    int then = at + 1;
    while (then < queryLength && PinyinIsBlank(query[then])) ++then;
    if (then < queryLength) units.second = int8_t(unitOf(query[then]));
    if (!keypad) {
        for (int i = at; i < queryLength; ++i) {
            const int letter = unitOf(query[i]);
            if (letter >= 0) units.letters |= 1u << letter;
        }
        return units;
    }
    units.units = queryLength - at;
    units.leadKeys = 1;
    units.lead = units.first;
    // For the same reason the digits on either side of blanks are a pair too.
    int last = units.first;
    bool leading = true;  // no unit of another kind yet
    for (int i = then; i < queryLength; ++i) {
        if (PinyinIsBlank(query[i])) continue;
        const int digit = unitOf(query[i]);
        if (digit >= 0) {
            if (leading && units.leadKeys < 5) {
                ++units.leadKeys;
                units.lead = units.lead * 10 + digit;
            }
            units.later |= uint16_t(1u << digit);
            if (last >= 0) units.keyPairs.add(last, digit);
        } else {
            units.laterOther = true;
            leading = false;
        }
        last = digit;
    }
    return units;
}

bool PinyinMayMatch(const PinyinFirstUnits& units, const PinyinQueryUnits& query) {
    switch (query.kind) {
        case PinyinQueryUnits::Kind::kNone: return false;
        case PinyinQueryUnits::Kind::kAny: return true;
        case PinyinQueryUnits::Kind::kOther: return query.keypad ? units.otherDigit : units.otherLetter;
        case PinyinQueryUnits::Kind::kKeys: break;
    }
    if (!query.keypad) {
        if (!((units.letters >> query.first) & 1) || (units.allLetters & query.letters) != query.letters) return false;
        return query.second < 0 || (units.letterPairs & pairBit(query.first, query.second, 26)) != 0;
    }
    if (!((units.digits >> query.first) & 1) || !units.keyPairs.holds(query.keyPairs)) return false;
    // A query no word after the first can take part of is taken by one word, whole.
    return query.units <= units.longest || query.laterOther || (units.digits & query.later) != 0 ||
           units.longest >= PinyinFirstUnits::kLongestKept;
}

bool PinyinMayMatch(const PinyinFirstUnits& units, const char16_t* query, int queryLength, bool keypad) {
    return PinyinMayMatch(units, PinyinQueryUnitsOf(query, queryLength, keypad));
}
