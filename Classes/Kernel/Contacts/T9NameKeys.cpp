/*
 * Packs keypad digits into four-bit nibbles, for a typed query and for the readings of a name
 * alike, so that T9NameKeys::shared can compare the two with one XOR. Both sides must use
 * unitCode, whose 0 marks anything but a digit.
 */
#include "Classes/Kernel/Contacts/T9NameKeys.h"

#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/PinyinTables.h"

namespace {

bool keyedAsDigits(const char* digits, int length) {
    for (int p = 0; p < length; ++p) {
        if (T9NameKeys::unitCode(char16_t(digits[p])) == 0) return false;
    }
    return true;
}

}  // namespace

T9QueryKeys T9QueryKeysOf(const char16_t* query, int queryLength) {
    T9QueryKeys packed;
    if (queryLength < 0 || queryLength > T9QueryKeys::kLongest) return packed;
    packed.length = queryLength;
    // Runs from the last unit back, as each window is the next one shifted up a nibble. For "29",
    // windows[1] is 0xA and windows[0] is 0xA3; the mask drops the seventh unit.
    for (int i = queryLength - 1; i >= 0; --i) {
        packed.windows[i] = (T9NameKeys::unitCode(query[i]) | packed.windows[i + 1] << 4) & T9NameKeys::kDigitsMask;
        if (PinyinIsIdeograph(query[i])) packed.ideographs = true;
    }
    return packed;
}

uint32_t T9NameKeysOf(const char16_t* name, int nameLength, std::vector<uint32_t>& out) {
    if (nameLength > 0xFFFF) return 0;
    int starts[kPinyinRecordSize];
    const int total = PinyinCutWords(name, nameLength, starts);
    const size_t begin = out.size();
    out.push_back(uint32_t(total));
    const size_t entries = out.size();
    out.resize(entries + size_t(total) + 1);
    uint32_t readings = 0;
    // The extra pass at k == total writes the sentinel. Words with two readings and one get first
    // readings 0 and 2, and the sentinel 3.
    for (int k = 0; k <= total; ++k) {
        uint32_t entry = uint32_t(starts[k]);
        const uint16_t* list = nullptr;
        const int count = k < total ? PinyinReadingsOf(name[starts[k]], &list) : 0;
        if (k < total && PinyinIsIdeograph(name[starts[k]])) entry |= 1u << 16;
        entry |= uint32_t(count) << 17 | readings << 20;
        for (int i = 0; i < count; ++i) {
            const int length = PinyinReadingLength(list[i]);
            const char* digits = PinyinSyllableDigits + PinyinReadingOffset(list[i]);
            uint32_t packed = uint32_t(length) << 24;
            for (int p = 0; p < length; ++p) packed |= T9NameKeys::unitCode(char16_t(digits[p])) << (4 * p);
            // Cutting back to `begin` also removes the count and the entries, so a refused name
            // leaves earlier names' keys untouched.
            if (length > T9NameKeys::kLongestReading || !keyedAsDigits(digits, length)) {
                out.resize(begin);
                return 0;
            }
            out.push_back(packed);
        }
        readings += uint32_t(count);
        out[entries + size_t(k)] = entry;
    }
    return uint32_t(out.size() - begin);
}
