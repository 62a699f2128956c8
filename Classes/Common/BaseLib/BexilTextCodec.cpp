#include "Classes/Common/BaseLib/BexilTextCodec.h"

#include <cstring>

#include "Classes/Common/BaseLib/BexilCString.h"

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHex[] = "0123456789ABCDEF";

int InputLength(const uint8_t* src, int len) {
    return len == -1 ? _BexilStrlen(reinterpret_cast<const char*>(src)) : len;
}

// Writes n bytes at the output position when they fit whole; the position always advances.
struct Sink {
    uint8_t* out;
    int capacity;
    int pos = 0;
    Sink(uint8_t* o, int c) : out(o), capacity(o && c > 0 ? c : 0) {}
    void Put(const uint8_t* b, int n) {
        if (pos + n <= capacity) std::memcpy(out + pos, b, size_t(n));
        pos += n;
    }
    int Finish() {
        if (pos < capacity) out[pos] = 0;
        return pos;
    }
};

int Base64Value(uint8_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(uint8_t c) { return c == ' ' || (c >= 9 && c <= 13); }

}  // namespace

int BexilEncodeBase64(const uint8_t* src, int len, uint8_t* out, int capacity, int lineLength) {
    if (!src) return 0;
    len = InputLength(src, len);
    Sink sink(out, capacity);
    static const uint8_t kFold[3] = {'\r', '\n', ' '};
    int line = 0;
    for (int i = 0; i < len; i += 3) {
        const int n = len - i < 3 ? len - i : 3;
        const uint32_t v = (uint32_t(src[i]) << 16) | (n > 1 ? uint32_t(src[i + 1]) << 8 : 0) | (n > 2 ? src[i + 2] : 0);
        const uint8_t group[4] = {
            uint8_t(kBase64[(v >> 18) & 63]), uint8_t(kBase64[(v >> 12) & 63]),
            uint8_t(n > 1 ? kBase64[(v >> 6) & 63] : '='), uint8_t(n > 2 ? kBase64[v & 63] : '=')};
        sink.Put(group, 4);
        line += 4;
        if (line >= lineLength && i + 3 < len) {
            sink.Put(kFold, 3);
            line = 0;
        }
    }
    return sink.Finish();
}

int BexilDecodeBase64(const uint8_t* src, int len, uint8_t* out, int capacity) {
    if (!src) return 0;
    len = InputLength(src, len);
    Sink sink(out, capacity);
    uint32_t acc = 0;
    int have = 0;
    for (int i = 0; i < len; ++i) {
        if (IsSpace(src[i])) continue;
        const int v = Base64Value(src[i]);
        if (v < 0) break;
        acc = (acc << 6) | uint32_t(v);
        if (++have == 4) {
            const uint8_t b[3] = {uint8_t(acc >> 16), uint8_t(acc >> 8), uint8_t(acc)};
            sink.Put(b, 3);
            acc = 0;
            have = 0;
        }
    }
    if (have >= 2) {
        acc <<= 6 * (4 - have);
        const uint8_t b[2] = {uint8_t(acc >> 16), uint8_t(acc >> 8)};
        sink.Put(b, have - 1);
    }
    return sink.Finish();
}

int BexilEncodeUrlString(const uint8_t* src, int len, uint8_t* out, int capacity) {
    if (!src) return 0;
    len = InputLength(src, len);
    Sink sink(out, capacity);
    for (int i = 0; i < len; ++i) {
        const uint8_t c = src[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            sink.Put(&c, 1);
        } else {
            const uint8_t esc[3] = {'%', uint8_t(kHex[c >> 4]), uint8_t(kHex[c & 15])};
            sink.Put(esc, 3);
        }
    }
    return sink.Finish();
}

std::string BexilEncodeUrlString(const std::string& text) {
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    const int size = BexilEncodeUrlString(in, int(text.size()), nullptr, 0);
    std::string out(size_t(size) + 1, '\0');
    BexilEncodeUrlString(in, int(text.size()), reinterpret_cast<uint8_t*>(out.data()), int(out.size()));
    out.resize(size_t(size));
    return out;
}

int BexilEncodeQuotedPrintable(const uint8_t* src, int len, uint8_t* out, int capacity, int lineLength) {
    if (!src) return 0;
    len = InputLength(src, len);
    Sink sink(out, capacity);
    static const uint8_t kSoftBreak[3] = {'=', '\r', '\n'};
    int line = 0;
    for (int i = 0; i < len; ++i) {
        const uint8_t c = src[i];
        if (c >= 0x21 && c <= 0x7E && !std::strchr("/:;<=>\\", c)) {
            sink.Put(&c, 1);
            line += 1;
        } else {
            const uint8_t esc[3] = {'=', uint8_t(kHex[c >> 4]), uint8_t(kHex[c & 15])};
            sink.Put(esc, 3);
            line += 3;
        }
        if (line >= lineLength && i + 1 < len) {
            sink.Put(kSoftBreak, 3);
            line = 0;
        }
    }
    return sink.Finish();
}

uint32_t BexilCrc32(const uint8_t* data, int len, const uint32_t table[256]) {
    if (!data || len < 1) return 0;
    uint32_t crc = 0xFFFFFFFFu;
    for (int i = 0; i < len; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

const uint32_t* BexilCrc32Table() {
    static const auto table = [] {
        struct T { uint32_t v[256]; } t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t.v[i] = c;
        }
        return t;
    }();
    return table.v;
}
