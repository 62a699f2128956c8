// MD5, XXTEA, the body cipher and TEA: known answers, sizes, refusals and round trips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Common/BaseLib/BexilMd5.h"
#include "Classes/Common/BaseLib/BexilRandom.h"
#include "Classes/Common/BaseLib/BexilTea.h"
#include "Classes/Common/BaseLib/BexilXxtea.h"
#include "Classes/Common/BaseLib/BodyCipher.h"
#include "Classes/Common/BaseLib/CCrypt.h"
#include "Classes/Common/BaseLib/CPPFunctionsWrapper.h"
#include "Classes/Common/BaseLib/DataTea.h"
#include "Platform/Core/Settings.h"
#include "tests/support/HexBytes.h"

using testsupport::hexBytes;
using testsupport::toHex;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string md5Hex(const Bytes& b) {
    uint8_t d[16];
    Md5Digest(b.data(), b.size(), d);
    char hex[33];
    MD5ToHexString(d, 16, hex);
    return hex;
}

Bytes xxtea(const Bytes& plain, const std::string& key) {
    Bytes out(plain.size() + 8);
    const int r = BexilXxteaEncrypt(plain.data(), int(plain.size()), reinterpret_cast<const uint8_t*>(key.data()),
                                    int(key.size()), out.data(), int(out.size()));
    out.resize(size_t(r > 0 ? r : 0));
    return out;
}

const uint8_t kTeaKey[] = "0123456789abcdef";

}  // namespace

TEST(Md5, Rfc1321Vectors) {
    const struct {
        std::string in, md5;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : cases) EXPECT_EQ(md5Hex(bytesOf(c.in)), c.md5) << c.in;
}

TEST(Md5, ChunkedEqualsOneShot) {
    Bytes data(1000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7);
    for (size_t total : {65u, 64u, 119u, 120u, 1000u}) {
        uint8_t whole[16], parts[16];
        Md5Digest(data.data(), total, whole);
        BexilMd5Context ctx;
        BexilMd5Init(&ctx);
        BexilMd5Update(&ctx, data.data(), 1);
        BexilMd5Update(&ctx, data.data() + 1, 64 < total - 1 ? 64 : total - 1);
        if (total > 65) BexilMd5Update(&ctx, data.data() + 65, total - 65);
        BexilMd5Final(&ctx, parts);
        EXPECT_EQ(toHex(whole, 16), toHex(parts, 16)) << total;
    }
}

TEST(Md5, HexString) {
    const uint8_t b[] = {0x0A, 0xFF};
    char out[5] = {'x', 'x', 'x', 'x', 'x'};
    MD5ToHexString(b, 2, out);
    EXPECT_STREQ(out, "0AFF");
    MD5ToHexString(nullptr, 2, out);
    EXPECT_STREQ(out, "0AFF");
}

TEST(Xxtea, KnownAnswers) {
    // The published zero-key vector, and vectors of an independent reference implementation.
    Bytes zero(8, 0);
    const uint8_t zkey[16] = {};
    EXPECT_EQ(BexilTagDataEncrypt(zero.data(), 8, zkey, 16, zero.data(), 8), 8);
    EXPECT_EQ(toHex(zero), "AB 04 37 05 80 8C 5D 57");
    EXPECT_EQ(toHex(xxtea(bytesOf("abcdefgh"), "key")), "CC BB 63 AC 0A 28 45 0C EB A9 1E 44");
    const std::string bodyKey = "QRZ-+=_*!&VJKN#%^Y$~?";
    EXPECT_EQ(toHex(xxtea(bytesOf("hello"), bodyKey)), "63 E9 7A 8F CD 03 AD F9 C1 5E 90 B4");
    EXPECT_EQ(toHex(xxtea({}, bodyKey)), "37 4B 1E 3D");
}

TEST(Xxtea, SizesAndRefusals) {
    Bytes out(64);
    const uint8_t k[] = "k";
    const Bytes five(5, 1);
    EXPECT_EQ(BexilXxteaEncrypt(five.data(), 5, k, 1, out.data(), 64), 12);
    EXPECT_EQ(BexilXxteaEncrypt(five.data(), 4, k, 1, out.data(), 64), 8);
    EXPECT_EQ(BexilXxteaEncrypt(five.data(), 0, k, 1, out.data(), 64), 4);
    EXPECT_EQ(BexilXxteaEncrypt(five.data(), 5, k, 1, nullptr, 0), 12);
    EXPECT_EQ(BexilXxteaEncrypt(five.data(), 5, k, 1, out.data(), 11), -1);
    EXPECT_EQ(BexilTagDataEncrypt(five.data(), 5, k, 1, out.data(), 64), 8);
    EXPECT_EQ(BexilTagDataEncrypt(five.data(), 5, k, 1, out.data(), 7), -32226);
    EXPECT_EQ(BexilTagDataEncrypt(five.data(), 0, k, 1, out.data(), 64), 0);
    EXPECT_EQ(BexilTagDataDecrypt(five.data(), 5, k, 1, out.data(), 64), -32227);
    EXPECT_EQ(BexilTagDataDecrypt(out.data(), 8, k, 1, out.data(), 4), -32227);
    EXPECT_EQ(BexilXxteaDecrypt(out.data(), 10, k, 1, out.data(), 64), -32227);

    // A length word beyond the data is refused.
    Bytes forged = hexBytes("01 02 03 04 FF FF FF 7F");
    BexilTagDataEncrypt(forged.data(), 8, k, 1, forged.data(), 8);
    EXPECT_EQ(BexilXxteaDecrypt(forged.data(), 8, k, 1, out.data(), 64), -32227);
}

TEST(Xxtea, KeyForms) {
    uint8_t out[16];
    const uint8_t sixteen[] = "0123456789abcdef";
    MakeMd5HashSizePassword(sixteen, 16, out);
    EXPECT_EQ(toHex(out, 16), toHex(sixteen, 16));
    const uint8_t seventeen[] = "0123456789abcdefg";
    uint8_t md5[16];
    Md5Digest(seventeen, 17, md5);
    MakeMd5HashSizePassword(seventeen, 17, out);
    EXPECT_EQ(toHex(out, 16), toHex(md5, 16));
    MakeMd5HashSizePassword(sixteen, 3, out);
    EXPECT_EQ(toHex(out, 16), "30 31 32 00 00 00 00 00 00 00 00 00 00 00 00 00");
    MakeMd5HashSizePassword(nullptr, 0, out);
    EXPECT_EQ(toHex(out, 16), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(Xxtea, RoundTripsAndStandaloneForm) {
    const std::string key = "a key longer than sixteen bytes";
    for (size_t n : {1u, 3u, 4u, 5u, 8u, 1000u}) {
        Bytes plain(n);
        for (size_t i = 0; i < n; ++i) plain[i] = uint8_t(i * 31 + 1);
        Bytes c = xxtea(plain, key);
        Bytes standalone(c.size());
        EXPECT_EQ(XxteaEncryptWithLength(plain.data(), int(n), reinterpret_cast<const uint8_t*>(key.data()),
                                         int(key.size()), standalone.data(), int(standalone.size())),
                  int(c.size()));
        EXPECT_EQ(standalone, c) << n;
        Bytes back(c.size());
        EXPECT_EQ(BexilXxteaDecrypt(c.data(), int(c.size()), reinterpret_cast<const uint8_t*>(key.data()),
                                    int(key.size()), back.data(), int(back.size())),
                  int(n));
        back.resize(n);
        EXPECT_EQ(back, plain);
    }
    // The empty input runs the ordinary rounds in the standalone form, so the two differ there.
    uint8_t a[4], b[4];
    const uint8_t k[] = "k";
    BexilXxteaEncrypt(nullptr, 0, k, 1, a, 4);
    XxteaEncryptWithLength(nullptr, 0, k, 1, b, 4);
    EXPECT_NE(toHex(a, 4), toHex(b, 4));
    uint8_t back[8];
    EXPECT_EQ(BexilXxteaDecrypt(a, 4, k, 1, back, 8), 0);

    uint8_t buf[16];
    EXPECT_EQ(CPPFunctionsWrapper::XXTeaEncodeKeyBufferLen("hello", "QRZ-+=_*!&VJKN#%^Y$~?", buf, 16), 12);
    EXPECT_EQ(toHex(buf, 12), "63 E9 7A 8F CD 03 AD F9 C1 5E 90 B4");
}

TEST(BodyCipher, UsesTheBodyKeySetting) {
    Bytes plain(100);
    for (int i = 0; i < 100; ++i) plain[size_t(i)] = uint8_t(i);
    std::string out;
    int outLen = 0;
    DoEncryptV2(plain.data(), 100, out, outLen);
    ASSERT_EQ(outLen, 104);
    EXPECT_EQ(out.size(), 104u);
    EXPECT_EQ(toHex(reinterpret_cast<const uint8_t*>(out.data()), 8), "4B 18 91 7A 59 B1 CE 04");

    uint8_t back[104] = {};
    int backLen = 0;
    DoDecrypt(reinterpret_cast<const uint8_t*>(out.data()), outLen, back, backLen);
    ASSERT_EQ(backLen, 100);
    EXPECT_EQ(Bytes(back, back + 100), plain);

    std::string fromString;
    int len2 = 0;
    DoEncrypt(std::string(plain.begin(), plain.end()), 100, fromString, len2);
    EXPECT_EQ(fromString, out);

    pf::Settings::set("BodyCipherKey", pf::Value(std::string("another key")));
    std::string other;
    int len3 = 0;
    DoEncryptV2(plain.data(), 100, other, len3);
    EXPECT_NE(other, out);
}

TEST(BodyCipher, FailuresLeaveOutputsUntouched) {
    std::string out = "keep";
    int outLen = 7;
    DoEncrypt("abc", 0, out, outLen);
    EXPECT_EQ(out, "keep");
    EXPECT_EQ(outLen, 7);
    DoEncrypt("abc", 50, out, outLen);  // more than the string holds
    EXPECT_EQ(outLen, 7);

    uint8_t buf[16] = {};
    int len = 0;
    const Bytes ten(10, 1);
    DoDecrypt(ten.data(), 10, buf, len);
    EXPECT_EQ(len, 0);
    DoDecrypt(ten.data(), 8, buf, len);  // garbage deciphers to an impossible length word
    EXPECT_EQ(len, 0);
}

TEST(Tea, SizesAndKnownAnswer) {
    EXPECT_EQ(BexilTeaFindEncryptSize(0), 16);
    EXPECT_EQ(BexilTeaFindEncryptSize(6), 16);
    EXPECT_EQ(BexilTeaFindEncryptSize(7), 24);
    CCrypt c;
    EXPECT_EQ(c.GetEncryptedLength(7), 24);
    c.SetMode(2, 0);
    EXPECT_EQ(c.GetEncryptedLength(7), 0);

    // Built by an independent reference with salt A0..A9 and 10..19.
    const struct {
        std::string cipher, plain;
    } cases[] = {
        {"50 3F 55 09 B2 F8 66 60 2C DC B4 E9 4C A7 ED 89 E9 1E F0 15 DF A3 58 75", "hello, world"},
        {"E0 38 E6 81 73 5E 82 9F 4C 65 87 F9 FB AA 0A 92", ""},
    };
    for (const auto& k : cases) {
        const Bytes cipher = hexBytes(k.cipher);
        uint8_t out[32];
        EXPECT_EQ(BexilTeaDecrypt(cipher.data(), int(cipher.size()), kTeaKey, 16, out, 32), int(k.plain.size()));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), k.plain.size()), k.plain);
        auto viaData = TeaDecryptWithPaserString(cipher, "0123456789abcdef");
        ASSERT_TRUE(viaData);
        EXPECT_EQ(*viaData, bytesOf(k.plain));
    }
}

TEST(Tea, RoundTripsWithFreshSalt) {
    for (int n : {0, 1, 6, 7, 8, 100}) {
        Bytes plain(size_t(n), 0x5A);
        Bytes a(size_t(BexilTeaFindEncryptSize(n))), b(a.size());
        ASSERT_EQ(BexilTeaEncrypt(plain.data(), n, kTeaKey, 16, a.data(), int(a.size())), int(a.size()));
        ASSERT_EQ(BexilTeaEncrypt(plain.data(), n, kTeaKey, 16, b.data(), int(b.size())), int(b.size()));
        EXPECT_NE(a, b) << n;
        Bytes back(a.size());
        EXPECT_EQ(BexilTeaDecrypt(a.data(), int(a.size()), kTeaKey, 16, back.data(), int(back.size())), n);
        EXPECT_EQ(Bytes(back.begin(), back.begin() + n), plain);
        // The same format through the object and the data additions.
        CCrypt crypt;
        crypt.SetMode(0, 0);
        ASSERT_TRUE(crypt.SetKey(kTeaKey, 16));
        int len = int(back.size());
        ASSERT_TRUE(crypt.Decrypt(b.data(), int(b.size()), back.data(), len));
        EXPECT_EQ(len, n);
        auto enc = TeaEncryptWithPaserString(plain, "0123456789abcdef");
        ASSERT_TRUE(enc);
        EXPECT_EQ(enc->size(), a.size());
        EXPECT_EQ(TeaDecryptWithPaserString(*enc, "0123456789abcdef"), plain);
    }
}

namespace {

// Salt A0..A9 for the first text enciphered, 10..19 for the second, then counting bytes.
int gSaltCalls = 0;
void knownSalt(void* out, size_t n) {
    auto* p = static_cast<uint8_t*>(out);
    const int call = gSaltCalls++;
    for (size_t i = 0; i < n; ++i) p[i] = uint8_t(call == 0 ? 0xA0 + i : call == 1 ? 0x10 + i : call * 31 + i);
}

struct KnownSalt {
    KnownSalt() {
        gSaltCalls = 0;
        BexilRandomSetSource(knownSalt);
    }
    ~KnownSalt() { BexilRandomSetSource(nullptr); }
};

}  // namespace

TEST(Tea, EnciphersTheKnownAnswersAloneAndSideBySide) {
    const Bytes hello = bytesOf("hello, world");
    const Bytes helloCipher = hexBytes("50 3F 55 09 B2 F8 66 60 2C DC B4 E9 4C A7 ED 89 E9 1E F0 15 DF A3 58 75");
    const Bytes emptyCipher = hexBytes("E0 38 E6 81 73 5E 82 9F 4C 65 87 F9 FB AA 0A 92");
    {
        KnownSalt salt;
        Bytes a(24), b(16);
        ASSERT_EQ(BexilTeaEncrypt(hello.data(), 12, kTeaKey, 16, a.data(), 24), 24);
        ASSERT_EQ(BexilTeaEncrypt(nullptr, 0, kTeaKey, 16, b.data(), 16), 16);
        EXPECT_EQ(toHex(a), toHex(helloCipher));
        EXPECT_EQ(toHex(b), toHex(emptyCipher));
    }
    {
        KnownSalt salt;
        Bytes a(24), b(16);
        bexil_tea::encryptPair(hello.data(), 12, a.data(), nullptr, 0, b.data(), kTeaKey);
        EXPECT_EQ(toHex(a), toHex(helloCipher));
        EXPECT_EQ(toHex(b), toHex(emptyCipher));
    }
}

TEST(Tea, SideBySideEqualsOneAfterTheOther) {
    // Equal lengths, either one longer, and empty texts.
    const std::pair<int, int> lengths[] = {{0, 0}, {5, 5}, {6, 7}, {40, 3}, {3, 40}, {0, 100}, {100, 0}, {77, 64}};
    for (const auto& [lenA, lenB] : lengths) {
        Bytes plainA(static_cast<size_t>(lenA)), plainB(static_cast<size_t>(lenB));
        for (int i = 0; i < lenA; ++i) plainA[size_t(i)] = uint8_t(i * 7 + 1);
        for (int i = 0; i < lenB; ++i) plainB[size_t(i)] = uint8_t(i * 13 + 2);
        Bytes oneA(size_t(BexilTeaFindEncryptSize(lenA))), oneB(size_t(BexilTeaFindEncryptSize(lenB)));
        Bytes pairA(oneA.size()), pairB(oneB.size());
        {
            KnownSalt salt;
            bexil_tea::encrypt(plainA.data(), lenA, kTeaKey, oneA.data());
            bexil_tea::encrypt(plainB.data(), lenB, kTeaKey, oneB.data());
        }
        {
            KnownSalt salt;
            bexil_tea::encryptPair(plainA.data(), lenA, pairA.data(), plainB.data(), lenB, pairB.data(), kTeaKey);
        }
        EXPECT_EQ(pairA, oneA) << lenA << "/" << lenB;
        EXPECT_EQ(pairB, oneB) << lenA << "/" << lenB;
        // Deciphered side by side, each as alone.
        Bytes backA(pairA.size()), backB(pairB.size());
        int gotA = 0, gotB = 0;
        bexil_tea::decryptPair(pairA.data(), int(pairA.size()), backA.data(), int(backA.size()), gotA, pairB.data(),
                               int(pairB.size()), backB.data(), int(backB.size()), gotB, kTeaKey);
        EXPECT_EQ(gotA, lenA);
        EXPECT_EQ(gotB, lenB);
        EXPECT_EQ(Bytes(backA.begin(), backA.begin() + lenA), plainA);
        EXPECT_EQ(Bytes(backB.begin(), backB.begin() + lenB), plainB);
    }
}

TEST(Tea, SideBySideDecipheringRefusesEachAsAlone) {
    const Bytes plain = bytesOf("twelve bytes");
    Bytes good(size_t(BexilTeaFindEncryptSize(12)));
    BexilTeaEncrypt(plain.data(), 12, kTeaKey, 16, good.data(), int(good.size()));
    Bytes badTrailer = good;
    badTrailer.back() ^= 1;
    // Against a good text: a short one, one not in blocks, a wrong trailer, too little room.
    const struct {
        Bytes other;
        int cap, expected;
    } cases[] = {
        {Bytes(8, 0), 64, bexil_tea::kRefused},
        {Bytes(17, 0), 64, bexil_tea::kRefused},
        {badTrailer, 64, bexil_tea::kBadTrailer},
        {good, 11, bexil_tea::kRefused},
        {good, 12, 12},
    };
    for (const auto& c : cases) {
        for (bool otherFirst : {false, true}) {
            uint8_t outGood[64], outOther[64];
            int gotGood = 0, gotOther = 0;
            if (otherFirst)
                bexil_tea::decryptPair(c.other.data(), int(c.other.size()), outOther, c.cap, gotOther, good.data(),
                                       int(good.size()), outGood, 64, gotGood, kTeaKey);
            else
                bexil_tea::decryptPair(good.data(), int(good.size()), outGood, 64, gotGood, c.other.data(),
                                       int(c.other.size()), outOther, c.cap, gotOther, kTeaKey);
            EXPECT_EQ(gotOther, c.expected);
            EXPECT_EQ(gotOther, bexil_tea::decrypt(c.other.data(), int(c.other.size()), kTeaKey, outOther, c.cap));
            EXPECT_EQ(gotGood, 12);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(outGood), 12), "twelve bytes");
        }
    }
}

TEST(Tea, Refusals) {
    const Bytes plain = bytesOf("twelve bytes");
    Bytes c(size_t(BexilTeaFindEncryptSize(12)));
    BexilTeaEncrypt(plain.data(), 12, kTeaKey, 16, c.data(), int(c.size()));
    uint8_t out[64];
    EXPECT_EQ(BexilTeaDecrypt(c.data(), 15, kTeaKey, 16, out, 64), -1);
    EXPECT_EQ(BexilTeaDecrypt(c.data(), 17, kTeaKey, 16, out, 64), -1);
    EXPECT_EQ(BexilTeaDecrypt(c.data(), 8, kTeaKey, 16, out, 64), -1);
    EXPECT_EQ(BexilTeaDecrypt(c.data(), int(c.size()), kTeaKey, 16, out, 11), -1);
    EXPECT_EQ(BexilTeaEncrypt(plain.data(), 12, kTeaKey, 16, out, int(c.size()) - 1), -1);
    Bytes flipped = c;
    flipped.back() ^= 1;
    EXPECT_EQ(BexilTeaDecrypt(flipped.data(), int(flipped.size()), kTeaKey, 16, out, 64), 0);
    EXPECT_FALSE(TeaDecryptWithPaserString(flipped, "0123456789abcdef"));
    EXPECT_FALSE(TeaDecryptWithPaserString(Bytes(15, 0), "0123456789abcdef"));
    CCrypt crypt;
    crypt.SetMode(0, 0);
    crypt.SetKey(kTeaKey, 16);
    int len = 64;
    EXPECT_FALSE(crypt.Decrypt(flipped.data(), int(flipped.size()), out, len));
}

TEST(Tea, KeyOfWrongLengthIsRefused) {
    CCrypt crypt;
    crypt.SetMode(0, 0);
    const Bytes plain(5, 1);
    uint8_t out[32];
    int len = -1;
    crypt.Encrypt(plain.data(), 5, out, len);  // no key yet
    EXPECT_EQ(len, 0);
    ASSERT_TRUE(crypt.SetKey(kTeaKey, 16));
    EXPECT_FALSE(crypt.SetKey(kTeaKey, 15));
    crypt.Encrypt(plain.data(), 5, out, len);
    EXPECT_EQ(len, 0);
    len = 32;
    EXPECT_FALSE(crypt.Decrypt(out, 16, out, len));
    EXPECT_FALSE(TeaEncryptWithPaserString(plain, "fifteen bytes!!"));
    EXPECT_FALSE(TeaDecryptWithPaserString(Bytes(16, 0), "seventeen bytes!!"));

    CCrypt mode;
    mode.SetKey(kTeaKey, 16);
    crypt.SetMode(1, 0);
    mode.Encrypt(plain.data(), 5, out, len);  // default mode 1 encrypts nothing
    EXPECT_EQ(len, 0);
}
