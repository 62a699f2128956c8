#pragma once
// TEA (16 rounds) in the padded, chained, salted format shared with the servers:
// a header byte holding the pad count, pad and salt bytes, the plain bytes and
// seven zero bytes, chained block by block. Keys: the first 16 bytes, zero-padded.
#include <cstdint>

// n + 10 rounded up to a multiple of 8.
int BexilTeaFindEncryptSize(int len);
// The ciphertext length, or -1 when the output cannot hold BexilTeaFindEncryptSize(len) bytes.
int BexilTeaEncrypt(const uint8_t* plain, int len, const uint8_t* key, int keyLen, uint8_t* out, int cap);
// The plain length; -1 for a malformed or too long input; 0 when the trailing zero bytes are wrong.
int BexilTeaDecrypt(const uint8_t* cipher, int len, const uint8_t* key, int keyLen, uint8_t* out, int cap);

namespace bexil_tea {

inline constexpr int kRefused = -1;
inline constexpr int kBadTrailer = -2;
// One block, big-endian words, the given number of rounds (16 in the format above).
void encryptBlock(const uint8_t in[8], const uint8_t key[16], int rounds, uint8_t out[8]);
// The shared core on a 16-byte key: the plain length, kRefused or kBadTrailer.
int encrypt(const uint8_t* plain, int len, const uint8_t key[16], uint8_t* out);
// Two texts under one key, side by side: the same outputs as encrypt on A and then on B (A takes
// its salt first), each BexilTeaFindEncryptSize of its length, in about the time of the longer.
void encryptPair(const uint8_t* plainA, int lenA, uint8_t* outA, const uint8_t* plainB, int lenB, uint8_t* outB,
                 const uint8_t key[16]);
int decrypt(const uint8_t* cipher, int len, const uint8_t key[16], uint8_t* out, int cap);
// Two ciphertexts under one key, side by side: each result and output as decrypt gives it.
void decryptPair(const uint8_t* cipherA, int lenA, uint8_t* outA, int capA, int& resultA, const uint8_t* cipherB,
                 int lenB, uint8_t* outB, int capB, int& resultB, const uint8_t key[16]);

}  // namespace bexil_tea
