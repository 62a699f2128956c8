#include "Classes/Common/BaseLib/BexilPrintf.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Classes/Common/BaseLib/BexilCString.h"
#include "Classes/Common/BaseLib/BexilDesC.h"
#include "Classes/Common/BaseLib/BexilPrintfCvt.h"
#include "Classes/Common/BaseLib/BexilUnicode.h"

namespace {

enum Class { COther, CPercent, CDot, CStar, CZero, CDigit, CFlag, CSize, CType };
enum State { SNormal, SPercent, SFlag, SWidth, SDot, SPrecision, SSize, SType, SInvalid };

constexpr State kNext[9][8] = {
    // normal    percent     flag        width       dot          precision    size      type
    {SNormal, SInvalid, SInvalid, SInvalid, SInvalid, SInvalid, SInvalid, SNormal},         // other
    {SPercent, SNormal, SInvalid, SInvalid, SInvalid, SInvalid, SInvalid, SPercent},        // percent
    {SNormal, SDot, SDot, SDot, SInvalid, SInvalid, SInvalid, SNormal},                     // dot
    {SNormal, SWidth, SWidth, SInvalid, SPrecision, SInvalid, SInvalid, SNormal},           // star
    {SNormal, SFlag, SFlag, SWidth, SPrecision, SPrecision, SInvalid, SNormal},             // zero
    {SNormal, SWidth, SWidth, SWidth, SPrecision, SPrecision, SInvalid, SNormal},           // digit
    {SNormal, SFlag, SFlag, SInvalid, SInvalid, SInvalid, SInvalid, SNormal},               // flag
    {SNormal, SSize, SSize, SSize, SSize, SSize, SSize, SNormal},                           // size
    {SNormal, SType, SType, SType, SType, SType, SType, SNormal},                           // type
};

Class ClassOf(uint8_t c) {
    switch (c) {
    case '%': return CPercent;
    case '.': return CDot;
    case '*': return CStar;
    case '0': return CZero;
    case ' ': case '#': case '+': case '-': return CFlag;
    case 'F': case 'I': case 'L': case 'N': case 'h': case 'l': case 'w': return CSize;
    case 'C': case 'E': case 'G': case 'S': case 'U': case 'X': case 'c': case 'd': case 'e': case 'f':
    case 'g': case 'i': case 'o': case 'p': case 's': case 'u': case 'x': return CType;
    default: return c >= '1' && c <= '9' ? CDigit : COther;
    }
}

struct Conversion {
    bool space = false, alternate = false, plus = false, left = false, zeroPad = false;
    bool isShort = false, isChar = false, isLong = false, is64 = false, wide = false;
    int width = 0;
    int precision = -1;
};

// Output with the capacity rules: single bytes while there is room, runs only whole.
// Every byte counts towards the length; `stored` is the end of what was actually stored.
struct Out {
    uint8_t* buf;
    int capacity;
    int pos = 0;
    int stored = 0;
    void Byte(uint8_t c) {
        if (pos < capacity) {
            buf[pos] = c;
            stored = pos + 1;
        }
        ++pos;
    }
    // As many single bytes: what fits is stored.
    void Bytes(const uint8_t* p, int n) {
        const int fit = std::min(n, capacity - pos);
        if (fit > 0) {
            std::memcpy(buf + pos, p, size_t(fit));
            stored = pos + fit;
        }
        pos += n;
    }
    void Run(const void* p, int n) {
        if (n <= 0) return;
        if (pos + n <= capacity) {
            std::memcpy(buf + pos, p, size_t(n));
            stored = pos + n;
        }
        pos += n;
    }
    void Wide(const char16_t* p, int n) {
        if (n <= 0) return;
        const int room = pos < capacity ? capacity - pos : 0;
        int written = 0;
        const int need = BexilUtf16ToUtf8(p, n, room ? buf + pos : nullptr, room, &written);
        if (written > 0) stored = pos + written;
        pos += need;
    }
    void Repeat(uint8_t c, int n) {
        if (n <= 0) return;
        const int fit = std::min(n, capacity - pos);
        if (fit > 0) {
            std::memset(buf + pos, c, size_t(fit));
            stored = pos + fit;
        }
        pos += n;
    }
};

// One conversion's text: narrow bytes, or 16-bit units written as UTF-8. Numbers are
// written into digits, from its end.
struct Text {
    char digits[72];
    std::string narrow;
    const uint8_t* bytes = nullptr;
    int byteLen = 0;
    const char16_t* units = nullptr;
    int unitLen = 0;
    int Length() const { return units ? unitLen : (bytes ? byteLen : int(narrow.size())); }
};

int TextLimit(const char* s, int precision) {
    if (!s) return 0;
    if (precision < 0) return _BexilStrlen(s);
    int n = 0;
    while (n < precision && s[n]) ++n;
    return n;
}

int TextLimit(const char16_t* s, int precision) {
    if (!s) return 0;
    if (precision < 0) return BexilWcslen(s);
    int n = 0;
    while (n < precision && s[n]) ++n;
    return n;
}

template <unsigned Base>
char* DigitsOf(uint64_t v, const char* set, char* p) {
    while (v) {
        *--p = set[v % Base];
        v /= Base;
    }
    return p;
}

// v's digits, at least precision of them, ending at end; their first.
char* Digits(uint64_t v, unsigned base, bool upper, int precision, char* end) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    if (precision < 0) precision = 1;
    if (precision > 32) precision = 32;
    char* p = base == 10 ? DigitsOf<10>(v, set, end) : base == 16 ? DigitsOf<16>(v, set, end) : DigitsOf<8>(v, set, end);
    while (end - p < precision) *--p = '0';
    return p;
}

// The number's digits as the conversion's text.
void SetDigits(Text& text, uint64_t v, unsigned base, bool upper, int precision) {
    char* end = text.digits + sizeof text.digits;
    char* first = Digits(v, base, upper, precision, end);
    text.bytes = reinterpret_cast<const uint8_t*>(first);
    text.byteLen = int(end - first);
}

class Engine {
public:
    Engine(uint8_t* out, int capacity, va_list args) : iOut{out, out && capacity > 0 ? capacity : 0} {
        va_copy(iArgs, args);
    }
    ~Engine() { va_end(iArgs); }

    int Run(const char* format, int len, int* stored);

private:
    void Convert(char type, Conversion& conv);
    int64_t SignedArg(const Conversion& conv);
    uint64_t UnsignedArg(const Conversion& conv);

    Out iOut;
    va_list iArgs;
};

int64_t Engine::SignedArg(const Conversion& conv) {
    if (conv.is64) return va_arg(iArgs, long long);
    const int v = va_arg(iArgs, int);
    if (conv.isChar) return int8_t(v);
    if (conv.isShort) return int16_t(v);
    return v;
}

uint64_t Engine::UnsignedArg(const Conversion& conv) {
    if (conv.is64) return uint64_t(va_arg(iArgs, unsigned long long));
    const unsigned v = va_arg(iArgs, unsigned);
    if (conv.isChar) return uint8_t(v);
    if (conv.isShort) return uint16_t(v);
    return v;
}

void Engine::Convert(char type, Conversion& conv) {
    Text text;
    const char* prefix = "";
    auto signPrefix = [&](bool negative) {
        if (negative) prefix = "-";
        else if (conv.plus) prefix = "+";
        else if (conv.space) prefix = " ";
    };
    char16_t unit = 0;
    uint8_t byte = 0;
    switch (type) {
    case 'd': case 'i': {
        if (conv.precision >= 0) conv.zeroPad = false;
        const int64_t v = SignedArg(conv);
        uint64_t mag = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
        if (!conv.is64) mag &= 0xFFFFFFFFu;
        if (!(mag == 0 && conv.precision == 0)) SetDigits(text, mag, 10, false, conv.precision);
        signPrefix(v < 0);
        break;
    }
    case 'u': case 'o': case 'x': case 'X': {
        if (conv.precision >= 0) conv.zeroPad = false;
        uint64_t v = UnsignedArg(conv);
        if (!conv.is64) v &= 0xFFFFFFFFu;
        const unsigned base = type == 'u' ? 10 : (type == 'o' ? 8 : 16);
        if (!(v == 0 && conv.precision == 0)) SetDigits(text, v, base, type == 'X', conv.precision);
        if (type == 'o' && conv.alternate && (text.byteLen == 0 || text.bytes[0] != '0')) {
            char* first = text.digits + sizeof text.digits - text.byteLen;
            *--first = '0';
            text.bytes = reinterpret_cast<const uint8_t*>(first);
            ++text.byteLen;
        }
        if ((type == 'x' || type == 'X') && conv.alternate && v != 0) prefix = type == 'x' ? "0x" : "0X";
        break;
    }
    case 'p': {
        const uint64_t v = uint64_t(reinterpret_cast<uintptr_t>(va_arg(iArgs, void*)));
        SetDigits(text, v, 16, true, 8);
        if (conv.alternate && v != 0) prefix = "0X";
        break;
    }
    case 'c': case 'C': {
        const int v = va_arg(iArgs, int);
        const bool wide = type == 'c' ? (conv.isLong || conv.wide) : !conv.isShort;
        if (wide) {
            unit = char16_t(v);
            text.units = &unit;
            text.unitLen = 1;
        } else {
            byte = uint8_t(v);
            text.bytes = &byte;
            text.byteLen = 1;
        }
        break;
    }
    case 's': case 'U': {
        const bool wide = type == 's' ? (conv.isLong || conv.wide) : !conv.isShort;
        if (wide) {
            const char16_t* s = va_arg(iArgs, const char16_t*);
            text.units = s ? s : u"";
            text.unitLen = TextLimit(s, conv.precision);
        } else {
            const char* s = va_arg(iArgs, const char*);
            text.bytes = reinterpret_cast<const uint8_t*>(s ? s : "");
            text.byteLen = TextLimit(s, conv.precision);
        }
        break;
    }
    case 'S': {
        if (conv.isLong || conv.wide) {
            const auto* d = va_arg(iArgs, const BexilDesC16*);
            text.units = d && d->Ptr() ? d->Ptr() : u"";
            text.unitLen = d && d->Ptr() ? d->Length() : 0;
        } else {
            const auto* d = va_arg(iArgs, const BexilDesC8*);
            text.bytes = d && d->Ptr() ? d->Ptr() : reinterpret_cast<const uint8_t*>("");
            text.byteLen = d && d->Ptr() ? d->Length() : 0;
        }
        break;
    }
    default: {  // e, E, f, g, G
        int precision = conv.precision < 0 ? 6 : conv.precision;
        if (precision > 32) precision = 32;
        if (precision == 0 && (type == 'g' || type == 'G')) precision = 1;
        std::string s = BexilFormatDouble(va_arg(iArgs, double), type, precision, conv.alternate);
        const bool negative = !s.empty() && s[0] == '-';
        if (negative) s.erase(0, 1);
        text.narrow = std::move(s);
        signPrefix(negative);
        break;
    }
    }

    const int prefixLen = int(std::strlen(prefix));
    const int padding = conv.width - text.Length() - prefixLen;
    if (!conv.left && !conv.zeroPad) iOut.Repeat(' ', padding);
    iOut.Run(prefix, prefixLen);
    if (!conv.left && conv.zeroPad) iOut.Repeat('0', padding);
    if (text.units) iOut.Wide(text.units, text.unitLen);
    else if (text.bytes) iOut.Run(text.bytes, text.byteLen);
    else iOut.Run(text.narrow.data(), int(text.narrow.size()));
    if (conv.left) iOut.Repeat(' ', padding);
}

int Engine::Run(const char* format, int len, int* stored) {
    const uint8_t* f = reinterpret_cast<const uint8_t*>(format);
    State state = SNormal;
    Conversion conv;
    int result = 0;
    for (int i = 0; i < len; ++i) {
        const uint8_t c = f[i];
        if (c != '%' && (state == SNormal || state == SType)) {
            // Plain text up to the next conversion, at once.
            const void* next = std::memchr(f + i, '%', size_t(len - i));
            const int end = next ? int(static_cast<const uint8_t*>(next) - f) : len;
            iOut.Bytes(f + i, end - i);
            state = SNormal;
            i = end - 1;
            continue;
        }
        state = kNext[ClassOf(c)][state];
        switch (state) {
        case SNormal:
            iOut.Byte(c);
            break;
        case SPercent:
            conv = Conversion();
            break;
        case SFlag:
            if (c == ' ') conv.space = true;
            else if (c == '#') conv.alternate = true;
            else if (c == '+') conv.plus = true;
            else if (c == '-') conv.left = true;
            else if (c == '0') conv.zeroPad = true;
            break;
        case SWidth:
            if (c == '*') {
                const int w = va_arg(iArgs, int);
                if (w < 0) {
                    conv.left = true;
                    conv.width = w == INT32_MIN ? INT32_MAX : -w;
                } else {
                    conv.width = w;
                }
            } else if (conv.width < 100000000) {
                conv.width = conv.width * 10 + (c - '0');
            }
            break;
        case SDot:
            conv.precision = 0;
            break;
        case SPrecision:
            if (c == '*') {
                const int p = va_arg(iArgs, int);
                conv.precision = p < 0 ? -1 : p;
            } else if (conv.precision < 100000000) {
                conv.precision = conv.precision * 10 + (c - '0');
            }
            break;
        case SSize:
            if (c == 'h') {
                if (i + 1 < len && f[i + 1] == 'h') {
                    ++i;
                    conv.isChar = true;
                } else {
                    conv.isShort = true;
                }
            } else if (c == 'l') {
                if (i + 1 < len && f[i + 1] == 'l') {
                    ++i;
                    conv.is64 = true;
                } else {
                    conv.isLong = true;
                }
            } else if (c == 'w') {
                conv.wide = true;
            } else if (c == 'I') {
                if (i + 2 < len && f[i + 1] == '3' && f[i + 2] == '2') {
                    i += 2;
                    conv.is64 = false;
                } else if (i + 2 < len && f[i + 1] == '6' && f[i + 2] == '4') {
                    i += 2;
                    conv.is64 = true;
                } else if (i + 1 < len && std::strchr("diouxX", f[i + 1]) && f[i + 1]) {
                    conv.is64 = true;
                } else {
                    iOut.Byte(c);
                    state = SNormal;
                }
            }
            break;
        case SType:
            Convert(char(c), conv);
            break;
        case SInvalid:
            result = -1;
            break;
        }
        if (result < 0) break;
    }
    if (stored) *stored = iOut.stored;
    if (result < 0) return -1;
    if (iOut.pos < iOut.capacity) iOut.buf[iOut.pos] = 0;
    return iOut.pos;
}

}  // namespace

int BexilVfprintfA(uint8_t* out, int capacity, const char* format, int formatLength, va_list args, int* stored) {
    if (stored) *stored = 0;
    if (!format) return 0;
    Engine engine(out, capacity, args);
    return engine.Run(format, formatLength, stored);
}

int BexilVfprintfCountLenA(const char* format, int formatLength, va_list args) {
    return BexilVfprintfA(nullptr, 0, format, formatLength, args);
}
