#include "Classes/Common/BaseLib/BexilTea.h"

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

void teaEncrypt(const uint8_t* in, const uint32_t* k, uint8_t* out, int rounds = kRounds) {
    uint32_t y = load(in), z = load(in + 4), sum = 0;
    for (int i = 0; i < rounds; ++i) {
        sum += kDelta;
        y += ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
        z += ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
    }
    store(out, y);
    store(out + 4, z);
}

void teaDecrypt(const uint8_t* in, const uint32_t* k, uint8_t* out) {
    uint32_t y = load(in), z = load(in + 4), sum = kDelta * kRounds;
    for (int i = 0; i < kRounds; ++i) {
        z -= ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
        y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
        sum -= kDelta;
    }
    store(out, y);
    store(out + 4, z);
}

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
    teaEncrypt(in, k, out, rounds);
}

int encrypt(const uint8_t* plain, int len, const uint8_t key[16], uint8_t* out) {
    uint32_t k[4];
    keyWords(key, k);
    const int pad = (8 - (len + 10) % 8) % 8;
    const int total = len + 10 + pad;

    // Header, pad and salt from the kernel's generator: equal plain texts encrypt differently.
    uint8_t salt[10];
    BexilRandomBytes(salt, sizeof salt);
    // The whole plain stream is laid out in out first, then chained block by block in place.
    out[0] = uint8_t((salt[0] & 0xF8) | pad);
    std::memcpy(out + 1, salt + 1, size_t(pad + 2));
    if (len > 0) std::memmove(out + 3 + pad, plain, size_t(len));
    std::memset(out + 3 + pad + len, 0, 7);
    uint8_t prevPlain[8] = {}, prevCipher[8] = {};
    for (int at = 0; at < total; at += 8) {
        uint8_t x[8], c[8];
        for (int i = 0; i < 8; ++i) x[i] = out[at + i] ^ prevCipher[i];
        teaEncrypt(x, k, c);
        for (int i = 0; i < 8; ++i) c[i] ^= prevPlain[i];
        std::memcpy(out + at, c, 8);
        std::memcpy(prevPlain, x, 8);
        std::memcpy(prevCipher, c, 8);
    }
    return total;
}

int decrypt(const uint8_t* cipher, int len, const uint8_t key[16], uint8_t* out, int cap) {
    if (!cipher || len < 16 || len % 8) return kRefused;
    uint32_t k[4];
    keyWords(key, k);
    uint8_t x[8];
    teaDecrypt(cipher, k, x);
    const int pad = x[0] & 7;
    const int plainLen = len - pad - 10;
    if (plainLen < 0 || plainLen > cap || (plainLen > 0 && !out)) return kRefused;

    // Walk the deciphered stream: skip pad + 3, copy the plain bytes, then check seven zeros.
    uint8_t prevX[8];
    std::memcpy(prevX, x, 8);
    const uint8_t* prevC = cipher;
    int block = 0, pos = 0;
    auto next = [&](uint8_t& byte) {
        if (pos == 8) {
            ++block;
            if ((block + 1) * 8 > len) return false;
            const uint8_t* c = cipher + 8 * block;
            uint8_t in[8];
            for (int i = 0; i < 8; ++i) in[i] = c[i] ^ prevX[i];
            teaDecrypt(in, k, prevX);
            prevC = cipher + 8 * (block - 1);
            pos = 0;
        }
        byte = prevX[pos] ^ (block ? prevC[pos] : 0);
        ++pos;
        return true;
    };
    uint8_t byte;
    for (int i = 0; i < pad + 3; ++i)
        if (!next(byte)) return kRefused;
    for (int i = 0; i < plainLen; ++i) {
        if (!next(byte)) return kRefused;
        out[i] = byte;
    }
    for (int i = 0; i < 7; ++i) {
        if (!next(byte)) return kRefused;
        if (byte) return kBadTrailer;
    }
    return plainLen;
}

}  // namespace bexil_tea
