#include "Classes/Common/BaseLib/BexilTea.h"

#include <algorithm>
#include <cstring>

#include "Classes/Common/BaseLib/BexilRandom.h"

namespace {

constexpr uint32_t kDelta = 0x9E3779B9;
constexpr int kRounds = 16;

inline uint32_t load(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]); }
inline void store(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

[[gnu::always_inline]] inline void encryptRounds(uint32_t& y, uint32_t& z, const uint32_t* k, int rounds = kRounds) {
    uint32_t sum = 0;
    for (int i = 0; i < rounds; ++i) {
        sum += kDelta;
        y += ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
        z += ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
    }
}

// Two blocks of independent streams at once: each round waits on the one before, so the other
// stream's round runs in the wait.
[[gnu::always_inline]] inline void encryptRounds2(uint32_t& y0, uint32_t& z0, uint32_t& y1, uint32_t& z1,
                                                  const uint32_t* k) {
    uint32_t sum = 0;
    for (int i = 0; i < kRounds; ++i) {
        sum += kDelta;
        y0 += ((z0 << 4) + k[0]) ^ (z0 + sum) ^ ((z0 >> 5) + k[1]);
        y1 += ((z1 << 4) + k[0]) ^ (z1 + sum) ^ ((z1 >> 5) + k[1]);
        z0 += ((y0 << 4) + k[2]) ^ (y0 + sum) ^ ((y0 >> 5) + k[3]);
        z1 += ((y1 << 4) + k[2]) ^ (y1 + sum) ^ ((y1 >> 5) + k[3]);
    }
}

// The chaining state of one stream: the previous cipher block and the previous enciphered input,
// kept as words so the chain never goes through bytes.
struct Chain {
    uint32_t cy = 0, cz = 0, xy = 0, xz = 0;
    void take(const uint8_t* block, uint32_t& y, uint32_t& z) {
        y = load(block) ^ cy;
        z = load(block + 4) ^ cz;
    }
    void give(uint8_t* block, uint32_t x0, uint32_t x1, uint32_t y, uint32_t z) {
        cy = y ^ xy;
        cz = z ^ xz;
        xy = x0;
        xz = x1;
        store(block, cy);
        store(block + 4, cz);
    }
};

void chainBlock(uint8_t* block, const uint32_t* k, Chain& chain) {
    uint32_t y, z;
    chain.take(block, y, z);
    const uint32_t x0 = y, x1 = z;
    encryptRounds(y, z, k);
    chain.give(block, x0, x1, y, z);
}

void chainBlocks2(uint8_t* a, Chain& chainA, uint8_t* b, Chain& chainB, const uint32_t* k) {
    uint32_t ya, za, yb, zb;
    chainA.take(a, ya, za);
    chainB.take(b, yb, zb);
    const uint32_t xa0 = ya, xa1 = za, xb0 = yb, xb1 = zb;
    encryptRounds2(ya, za, yb, zb, k);
    chainA.give(a, xa0, xa1, ya, za);
    chainB.give(b, xb0, xb1, yb, zb);
}

// The plain stream laid out in out, to be chained in place: header byte with the pad count, pad
// and salt, the plain bytes, seven zeros. Its length.
int layOut(const uint8_t* plain, int len, uint8_t* out) {
    const int pad = (8 - (len + 10) % 8) % 8;
    // Header, pad and salt from the kernel's generator: equal plain texts encrypt differently.
    // Only the bytes that are used are drawn.
    uint8_t salt[10];
    BexilRandomBytes(salt, size_t(pad + 3));
    out[0] = uint8_t((salt[0] & 0xF8) | pad);
    std::memcpy(out + 1, salt + 1, size_t(pad + 2));
    if (len > 0) std::memmove(out + 3 + pad, plain, size_t(len));
    std::memset(out + 3 + pad + len, 0, 7);
    return len + 10 + pad;
}

[[gnu::always_inline]] inline void decryptRounds(uint32_t& y, uint32_t& z, const uint32_t* k) {
    uint32_t sum = kDelta * kRounds;
    for (int i = 0; i < kRounds; ++i) {
        z -= ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
        y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
        sum -= kDelta;
    }
}

[[gnu::always_inline]] inline void decryptRounds2(uint32_t& y0, uint32_t& z0, uint32_t& y1, uint32_t& z1,
                                                  const uint32_t* k) {
    uint32_t sum = kDelta * kRounds;
    for (int i = 0; i < kRounds; ++i) {
        z0 -= ((y0 << 4) + k[2]) ^ (y0 + sum) ^ ((y0 >> 5) + k[3]);
        z1 -= ((y1 << 4) + k[2]) ^ (y1 + sum) ^ ((y1 >> 5) + k[3]);
        y0 -= ((z0 << 4) + k[0]) ^ (z0 + sum) ^ ((z0 >> 5) + k[1]);
        y1 -= ((z1 << 4) + k[0]) ^ (z1 + sum) ^ ((z1 >> 5) + k[1]);
        sum -= kDelta;
    }
}

// One stream being deciphered, block by block. The deciphered stream holds pad + 3 bytes of
// header and salt, the plain bytes from `from` to `to`, then seven zeros; each block's slice
// goes where it belongs.
struct Unchain {
    const uint8_t* cipher;
    int len;
    uint8_t* out;
    int from = 0, to = 0, at = 0;
    bool zeros = true;
    uint32_t xy = 0, xz = 0;

    Unchain(const uint8_t* c, int n, uint8_t* o) : cipher(c), len(n), out(o) {}

    // The first block's input, and then the next one's while there is one.
    bool next(uint32_t& y, uint32_t& z) const {
        if (at >= len) return false;
        y = load(cipher + at) ^ xy;
        z = load(cipher + at + 4) ^ xz;
        return true;
    }
    // The first block deciphered: the plain length, or kRefused.
    int start(uint32_t y, int cap) {
        const int pad = int(y >> 24) & 7;
        const int plainLen = len - pad - 10;
        if (plainLen < 0 || plainLen > cap || (plainLen > 0 && !out)) return bexil_tea::kRefused;
        from = pad + 3;
        to = from + plainLen;
        return plainLen;
    }
    [[gnu::always_inline]] void took(uint32_t y, uint32_t z) {
        xy = y;
        xz = z;
        const uint32_t plainY = at ? y ^ load(cipher + at - 8) : y, plainZ = at ? z ^ load(cipher + at - 4) : z;
        if (at >= from && at + 8 <= to) {
            store(out + (at - from), plainY);
            store(out + (at - from) + 4, plainZ);
        } else {
            uint8_t block[8];
            store(block, plainY);
            store(block + 4, plainZ);
            for (int i = std::max(at, from); i < std::min(at + 8, to); ++i) out[i - from] = block[i - at];
            for (int i = std::max(at, to); i < at + 8; ++i) zeros = zeros && block[i - at] == 0;
        }
        at += 8;
    }
    int result() const { return zeros ? to - from : bexil_tea::kBadTrailer; }
};

void keyWords(const uint8_t key[16], uint32_t k[4]) {
    for (int i = 0; i < 4; ++i) k[i] = load(key + 4 * i);
}

void normaliseKey(const uint8_t* key, int keyLen, uint8_t out[16]) {
    std::memset(out, 0, 16);
    if (key && keyLen > 0) std::memcpy(out, key, size_t(keyLen < 16 ? keyLen : 16));
}

}  // namespace

int BexilTeaFindEncryptSize(int len) { return (len + 17) & ~7; }

int BexilTeaEncrypt(const uint8_t* plain, int len, const uint8_t* key, int keyLen, uint8_t* out, int cap) {
    if (len < 0 || (len > 0 && !plain) || !out || cap < BexilTeaFindEncryptSize(len)) return bexil_tea::kRefused;
    uint8_t k[16];
    normaliseKey(key, keyLen, k);
    return bexil_tea::encrypt(plain, len, k, out);
}

int BexilTeaDecrypt(const uint8_t* cipher, int len, const uint8_t* key, int keyLen, uint8_t* out, int cap) {
    uint8_t k[16];
    normaliseKey(key, keyLen, k);
    const int r = bexil_tea::decrypt(cipher, len, k, out, cap);
    return r == bexil_tea::kBadTrailer ? 0 : r;
}

namespace bexil_tea {

void encryptBlock(const uint8_t in[8], const uint8_t key[16], int rounds, uint8_t out[8]) {
    uint32_t k[4];
    keyWords(key, k);
    uint32_t y = load(in), z = load(in + 4);
    encryptRounds(y, z, k, rounds);
    store(out, y);
    store(out + 4, z);
}

int encrypt(const uint8_t* plain, int len, const uint8_t key[16], uint8_t* out) {
    uint32_t k[4];
    keyWords(key, k);
    const int total = layOut(plain, len, out);
    Chain chain;
    for (int at = 0; at < total; at += 8) chainBlock(out + at, k, chain);
    return total;
}

void encryptPair(const uint8_t* plainA, int lenA, uint8_t* outA, const uint8_t* plainB, int lenB, uint8_t* outB,
                 const uint8_t key[16]) {
    uint32_t k[4];
    keyWords(key, k);
    const int totalA = layOut(plainA, lenA, outA);
    const int totalB = layOut(plainB, lenB, outB);
    Chain a, b;
    int at = 0;
    for (; at < totalA && at < totalB; at += 8) chainBlocks2(outA + at, a, outB + at, b, k);
    for (int i = at; i < totalA; i += 8) chainBlock(outA + i, k, a);
    for (int i = at; i < totalB; i += 8) chainBlock(outB + i, k, b);
}

int decrypt(const uint8_t* cipher, int len, const uint8_t key[16], uint8_t* out, int cap) {
    if (!cipher || len < 16 || len % 8) return kRefused;
    uint32_t k[4];
    keyWords(key, k);
    Unchain u(cipher, len, out);
    uint32_t y, z;
    u.next(y, z);
    decryptRounds(y, z, k);
    if (u.start(y, cap) < 0) return kRefused;
    u.took(y, z);
    while (u.next(y, z)) {
        decryptRounds(y, z, k);
        u.took(y, z);
    }
    return u.result();
}

void decryptPair(const uint8_t* cipherA, int lenA, uint8_t* outA, int capA, int& resultA, const uint8_t* cipherB,
                 int lenB, uint8_t* outB, int capB, int& resultB, const uint8_t key[16]) {
    const bool readsA = cipherA && lenA >= 16 && lenA % 8 == 0, readsB = cipherB && lenB >= 16 && lenB % 8 == 0;
    if (!readsA || !readsB) {
        resultA = decrypt(cipherA, lenA, key, outA, capA);
        resultB = decrypt(cipherB, lenB, key, outB, capB);
        return;
    }
    uint32_t k[4];
    keyWords(key, k);
    Unchain a(cipherA, lenA, outA), b(cipherB, lenB, outB);
    uint32_t ya, za, yb, zb;
    a.next(ya, za);
    b.next(yb, zb);
    decryptRounds2(ya, za, yb, zb, k);
    const bool goesA = a.start(ya, capA) >= 0, goesB = b.start(yb, capB) >= 0;
    resultA = resultB = kRefused;
    if (goesA) a.took(ya, za);
    if (goesB) b.took(yb, zb);
    bool moreA = goesA && a.next(ya, za), moreB = goesB && b.next(yb, zb);
    for (; moreA && moreB; moreA = a.next(ya, za), moreB = b.next(yb, zb)) {
        decryptRounds2(ya, za, yb, zb, k);
        a.took(ya, za);
        b.took(yb, zb);
    }
    for (; moreA; moreA = a.next(ya, za)) {
        decryptRounds(ya, za, k);
        a.took(ya, za);
    }
    for (; moreB; moreB = b.next(yb, zb)) {
        decryptRounds(yb, zb, k);
        b.took(yb, zb);
    }
    if (goesA) resultA = a.result();
    if (goesB) resultB = b.result();
}

}  // namespace bexil_tea
