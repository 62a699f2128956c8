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

// The summary of one word; its pairs are of its own first two units.
PinyinFirstUnits wordUnits(const char16_t* name, int start, int next) {
    PinyinFirstUnits w;
    const char16_t c = name[start];
    if (PinyinIsIdeograph(c)) {
        // Typed as itself it is found by PinyinMayMatch; by a reading, by its first letters.
        for (int n = 0; n < kMaxReadings; ++n) {
            char reading[kPinyinReadingBuffer];
            const int length = PinyinGetReading(c, reading, n);
            const int letter = letterOf(char16_t(reading[0])), digit = digitOf(char16_t(reading[0]));
            if (length == 0 || letter < 0 || digit < 0) continue;
            w.letters |= 1u << letter;
            w.digits |= uint16_t(1u << digit);
            const int letter2 = letterOf(char16_t(reading[1])), digit2 = digitOf(char16_t(reading[1]));
            if (letter2 >= 0) w.letterPairs |= pairBit(letter, letter2, 26);
            if (digit2 >= 0) w.digitPairs |= pairBit(digit, digit2, 10);
        }
        return w;
    }
    const int letter = letterOf(c), digit = digitOf(c);
    w.otherLetter = letter < 0;
    w.otherDigit = digit < 0;
    if (letter >= 0) w.letters = 1u << letter;
    if (digit >= 0) w.digits = uint16_t(1u << digit);
    if (start + 1 < next) {  // a blank there is neither letter nor digit
        const int letter2 = letterOf(name[start + 1]), digit2 = digitOf(name[start + 1]);
        if (letter >= 0 && letter2 >= 0) w.letterPairs = pairBit(letter, letter2, 26);
        if (digit >= 0 && digit2 >= 0) w.digitPairs = pairBit(digit, digit2, 10);
    }
    return w;
}

// Pairs of one word's first unit and the next word's.
uint32_t crossPairs(uint32_t firsts, uint32_t seconds, int range) {
    uint32_t bits = 0;
    for (int a = 0; a < range; ++a) {
        if (!((firsts >> a) & 1)) continue;
        for (int b = 0; b < range; ++b) {
            if ((seconds >> b) & 1) bits |= pairBit(a, b, range);
        }
    }
    return bits;
}

}  // namespace

PinyinFirstUnits PinyinFirstUnitsOf(const char16_t* name, int nameLength) {
    PinyinFirstUnits units;
    int words[kPinyinRecordSize];
    const int total = PinyinCutWords(name, nameLength, words);
    PinyinFirstUnits previous;
    for (int k = 0; k < total; ++k) {
        const PinyinFirstUnits w = wordUnits(name, words[k], words[k + 1]);
        units.letters |= w.letters;
        units.digits |= w.digits;
        units.otherLetter |= w.otherLetter;
        units.otherDigit |= w.otherDigit;
        units.letterPairs |= w.letterPairs | crossPairs(previous.letters, w.letters, 26);
        units.digitPairs |= w.digitPairs | crossPairs(previous.digits, w.digits, 10);
        previous = w;
    }
    return units;
}

bool PinyinMayMatch(const PinyinFirstUnits& units, const char16_t* query, int queryLength, bool keypad) {
    int at = 0;
    while (at < queryLength && PinyinIsBlank(query[at])) ++at;
    if (at == queryLength) return false;
    const char16_t q = query[at];
    if (PinyinIsIdeograph(q)) return true;
    const int first = keypad ? (q >= '0' && q <= '9' ? q - '0' : -1) : (q >= 'a' && q <= 'z' ? q - 'a' : -1);
    if (first < 0) return keypad ? units.otherDigit : units.otherLetter;
    if (!(((keypad ? units.digits : units.letters) >> first) & 1)) return false;
    // A blank in a query only falls between words, so the next unit starts the rest either way.
    int then = at + 1;
    while (then < queryLength && PinyinIsBlank(query[then])) ++then;
    if (then == queryLength) return true;
    const char16_t r = query[then];
    const int second = keypad ? (r >= '0' && r <= '9' ? r - '0' : -1) : (r >= 'a' && r <= 'z' ? r - 'a' : -1);
    if (second < 0) return true;
    return keypad ? (units.digitPairs & pairBit(first, second, 10)) != 0
                  : (units.letterPairs & pairBit(first, second, 26)) != 0;
}
