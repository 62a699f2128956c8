// The transport envelope (URLs, zlib, the XXTEA cipher) and the login and check packets. The
// enciphered vectors come from Python's zlib and an XXTEA written apart from ours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Kernel/Sync/BexilLoginUtil.h"
#include "Classes/Kernel/Sync/BexilRemoteSyncCheckUtil.h"
#include "Classes/Kernel/Sync/BexilTransportCrypt.h"
#include "Platform/Core/Settings.h"
#include "tests/support/HexBytes.h"

namespace {

using testsupport::hexBytes;

std::string Text(const BexilDesC8& d) { return std::string(reinterpret_cast<const char*>(d.Ptr()), size_t(d.Length())); }
std::string Hex(const BexilDesC8& d) { return testsupport::toHex(d.Ptr(), size_t(d.Length())); }
BexilStr8 Str(const std::vector<uint8_t>& b) {
    BexilStr8 s;
    s.Copy(b.data(), int(b.size()));
    return s;
}
BexilStr8 Str(const std::string& b) {
    BexilStr8 s;
    s.Copy(b.data(), int(b.size()));
    return s;
}

const std::string kBody = "<SyncML><SyncBody>hello hello hello</SyncBody></SyncML>";
const char kZlib[] = "789cb309aecc4bf6f5b1b301d14ef929957619a93939f90a48a48d3e5c0ec2042a070027db1385";
const char kZlibCiphered[] = "ec0d8c3ec066c69bdeeb09d691321cd26b861e33d2f119a99cf1f74eb5bcc90192335d25fda59c367dd5b261";
const char kCiphered[] =
    "eda32e9229610e64ce495c3c73a5e6cfcc98ecdd7f283af2896b550e7fd98c79599bfa971ff0643e3de2bc60902edb2a37bf4b716878632d6879cd58";

TEST(BexilTransportCrypt, UrlsFollowTheFlags) {
    struct Url {
        int kind;
        uint32_t flags;
        const char* url;
    };
    const Url cases[] = {
        {0, 0x30, "https://sync.example.test:443/sync"},
        {0, 0x110, "http://sync.example.test:80/xdsync"},
        {0, 0x2100, "http://sync.example.test:80/dsync"},
        {2, 0x2010, "http://sync.example.test:80/xgetresult"},
        {1, 0x0, "http://sync.example.test:80/ostrellogin"},
        {1, 0x130, "https://sync.example.test:443/dostrellogin"},
        {7, 0x0, "http://sync.example.test:80/"},
    };
    for (const Url& c : cases) {
        BexilStr8 out;
        ASSERT_EQ(BexilTransportCrypt::MakeUrl("sync.example.test", c.kind, c.flags, out), 0);
        EXPECT_EQ(Text(out), c.url) << c.flags;
    }
    // The ports are settings, so a test can reach a port the system chose.
    pf::Settings::set("SyncHttpPort", pf::Value(int64_t(41234)));
    BexilStr8 out;
    BexilTransportCrypt::MakeUrl("127.0.0.1", 0, 0x100, out);
    EXPECT_EQ(Text(out), "http://127.0.0.1:41234/dsync");
}

TEST(BexilTransportCrypt, CompressesThenEnciphers) {
    struct Way {
        uint32_t flags;
        std::string wire;
    };
    const Way cases[] = {
        {0x110, kZlibCiphered},
        {0x10, kCiphered},
        {0x100, kZlib},
        {0x0, testsupport::toHex(reinterpret_cast<const uint8_t*>(kBody.data()), kBody.size())},
    };
    for (const Way& c : cases) {
        BexilStr8 wire;
        ASSERT_EQ(BexilTransportCrypt::Encode(c.flags, Str(kBody), wire), 0);
        EXPECT_EQ(Hex(wire), testsupport::toHex(hexBytes(c.wire))) << c.flags;
        BexilStr8 received = Str(hexBytes(c.wire)), plain;
        ASSERT_EQ(BexilTransportCrypt::Decode(c.flags, received, plain), 0) << c.flags;
        EXPECT_EQ(Text(plain), kBody) << c.flags;
    }
}

TEST(BexilTransportCrypt, BadEnvelopesAreErrors) {
    BexilStr8 plain;
    // A length word of 100 in an 8-byte body.
    BexilStr8 badLength = Str(hexBytes("a23f78a4b0ae8e0d"));
    EXPECT_EQ(BexilTransportCrypt::Decode(0x10, badLength, plain), -32227);
    BexilStr8 ragged = Str(hexBytes("a23f78a4b0ae8e"));
    EXPECT_EQ(BexilTransportCrypt::Decode(0x10, ragged, plain), -32227);
    BexilStr8 notZlib = Str(kBody);
    EXPECT_EQ(BexilTransportCrypt::Decode(0x100, notZlib, plain), -20);
    BexilStr8 cut = Str(hexBytes(std::string(kZlib).substr(0, 40)));
    EXPECT_EQ(BexilTransportCrypt::Decode(0x100, cut, plain), -20);
}

const uint8_t kPasswordMd5[16] = {0x5f, 0x4d, 0xcc, 0x3b, 0x5a, 0xa7, 0x65, 0xd6, 0x1d, 0x83, 0x27, 0xde, 0xb8, 0x82, 0xcf, 0x99};
const uint8_t kSyncMd5[16] = {0xe1, 0x0a, 0xdc, 0x39, 0x49, 0xba, 0x59, 0xab, 0xbe, 0x56, 0xe0, 0x57, 0xf2, 0x0f, 0x88, 0x3e};

std::string Field(uint32_t type, const std::string& value) {
    std::string f;
    for (int s = 24; s >= 0; s -= 8) f += char(type >> s);
    for (int s = 24; s >= 0; s -= 8) f += char(uint32_t(value.size()) >> s);
    return f + value;
}
const std::string kEndMark(4, '\0');

TEST(BexilLoginUtil, WritesTheFieldsInOrder) {
    BexilLoginUtil login;
    const uint8_t further[2] = {0xAB, 0xCD};
    ASSERT_EQ(login.MakeLoginRequestPackgeMd5("sync.example.test", "10001", kPasswordMd5, kSyncMd5, "7x3k", "IMEI:1",
                                              "lc01", further, 2, "cred", 0x100),
              0);
    EXPECT_EQ(Text(login.Url()), "http://sync.example.test:80/dostrellogin");
    EXPECT_EQ(Text(login.Packet()),
              Field(0x00010001, "1") + Field(0x00010002, "10001") +
                  Field(0x00010009, "5f4dcc3b5aa765d61d8327deb882cf99") +
                  Field(0x0001000B, "e10adc3949ba59abbe56e057f20f883e") + Field(0x0001000A, "lc01") +
                  Field(0x0001000D, "IMEI:1") + Field(0x00010004, "7x3k") + Field(0x0001000E, "\xAB\xCD") +
                  Field(0x00010010, "cred") + kEndMark);

    // Missing values leave their fields out; the credential text may stand in for the digest.
    ASSERT_EQ(login.MakeLoginRequestPackgeMd5("h", "10001", nullptr, nullptr, "", nullptr, nullptr, nullptr, 0, "cred", 0), 0);
    EXPECT_EQ(Text(login.Packet()), Field(0x00010001, "1") + Field(0x00010002, "10001") + Field(0x00010010, "cred") + kEndMark);
    EXPECT_EQ(login.MakeLoginRequestPackgeMd5("h", "", kPasswordMd5, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0), -6);
    EXPECT_EQ(login.MakeLoginRequestPackgeMd5("h", "10001", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0), -6);
    EXPECT_EQ(login.MakeLoginRequestPackgeMd5("h", "10001", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, "", 0), -6);
}

TEST(BexilLoginUtil, EnciphersWithTheTransportFlag) {
    BexilLoginUtil login;
    ASSERT_EQ(login.MakeLoginRequestPackgeMd5("h", "10001", kPasswordMd5, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0x10), 0);
    std::vector<uint8_t> wire(login.Packet().Ptr(), login.Packet().Ptr() + login.Packet().Length());
    int len = int(wire.size());
    ASSERT_EQ(BexilTransportCrypt::Decode(0x10, wire.data(), len), 0);
    EXPECT_EQ(std::string(wire.begin(), wire.begin() + len),
              Field(0x00010001, "1") + Field(0x00010002, "10001") +
                  Field(0x00010009, "5f4dcc3b5aa765d61d8327deb882cf99") + kEndMark);
    // A reply from Python's XXTEA: result "0" and the session id "S1".
    std::vector<uint8_t> reply = hexBytes("9f3fbadd1f8c83da444434ba1498857184523bb124415d32a72dec44");
    EXPECT_EQ(login.SloveLoginResponPackge(reply.data(), int(reply.size())), 0);
    EXPECT_STREQ(login.Sid(), "S1");
    std::vector<uint8_t> garbage = hexBytes("00 01 02");
    EXPECT_EQ(login.SloveLoginResponPackge(garbage.data(), 3), 201);
}

int Reply(BexilLoginUtil& login, std::string bytes) {
    return login.SloveLoginResponPackge(reinterpret_cast<uint8_t*>(bytes.data()), int(bytes.size()));
}

TEST(BexilLoginUtil, ReadsTheReply) {
    BexilLoginUtil login;
    ASSERT_EQ(login.MakeLoginRequestPackgeMd5("sync.example.test", "1", kPasswordMd5, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, 0, 0x0),
              0);
    EXPECT_EQ(Reply(login, Field(0x00010006, "http://img/v.png") + Field(0x00010007, "sid-1") + Field(0x0001000C, "t") +
                               Field(0x00010011, "wap-1") + Field(0x00010003, "skipped") + Field(0x00010007, "") +
                               Field(0x00010008, "209") + kEndMark + Field(0x00010008, "0")),
              209);
    EXPECT_STREQ(login.VerifyImageUrl(), "http://img/v.png");
    EXPECT_STREQ(login.Sid(), "sid-1");
    EXPECT_STREQ(login.Further(), "t");
    EXPECT_STREQ(login.WapSid(), "wap-1");

    // Only the end mark: no result, and the texts stay.
    EXPECT_EQ(Reply(login, kEndMark), 201);
    EXPECT_STREQ(login.Sid(), "sid-1");
    // A field that runs past the end stops the reading.
    std::string cut = Field(0x00010007, "sid-2") + Field(0x00010008, "0");
    cut.resize(cut.size() - 1);
    EXPECT_EQ(Reply(login, cut), 201);
    EXPECT_STREQ(login.Sid(), "sid-2");
    EXPECT_EQ(Reply(login, Field(0x00010008, "1003").substr(0, 6)), 201);

    // The next login starts without the last one's session.
    ASSERT_EQ(login.MakeLoginRequestPackgeMd5("sync.example.test", "2", kPasswordMd5, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, 0, 0x0),
              0);
    EXPECT_EQ(Reply(login, Field(0x00010008, "0") + kEndMark), 0);
    EXPECT_EQ(login.Sid(), nullptr);
    EXPECT_EQ(login.WapSid(), nullptr);

    login.Clear();
    EXPECT_EQ(login.Sid(), nullptr);
    EXPECT_EQ(login.Url().Length(), 0);
}

TEST(BexilLoginUtil, TheServerMovesTheLoginUrlOnlyToTheSyncHostOverHttps) {
    struct Move {
        const char* url;
        const char* next;  // the URL the next login goes to
    };
    const Move cases[] = {
        {"https://sync.example.test/login2", "https://sync.example.test/login2"},
        {"HTTPS://SYNC.example.test:8443/l", "HTTPS://SYNC.example.test:8443/l"},
        {"https://sync.example.test", "https://sync.example.test"},
        {"http://sync.example.test/login2", "http://sync.example.test:80/ostrellogin"},
        {"https://evil.example/login", "http://sync.example.test:80/ostrellogin"},
        {"https://sync.example.test.evil.example/", "http://sync.example.test:80/ostrellogin"},
        {"https://sync.example.test@evil.example/", "http://sync.example.test:80/ostrellogin"},
        {"https://sync.example.test/a b", "http://sync.example.test:80/ostrellogin"},
    };
    for (const Move& c : cases) {
        BexilLoginUtil login;
        login.MakeLoginRequestPackgeMd5("sync.example.test", "1", kPasswordMd5, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, 0, 0x0);
        Reply(login, Field(0x00010005, c.url) + Field(0x00010008, "0") + kEndMark);
        login.MakeLoginRequestPackgeMd5("sync.example.test", "1", kPasswordMd5, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, 0, 0x0);
        EXPECT_EQ(Text(login.Url()), c.next) << c.url;
    }
}

std::string Record(uint8_t kind, uint8_t id, uint32_t value) {
    std::string r{char(kind), char(id)};
    for (int s = 24; s >= 0; s -= 8) r += char(value >> s);
    return r;
}

int Check(BexilRemoteSyncCheckUtil& check, std::string bytes) {
    return check.SloveLoginResponPackge(reinterpret_cast<uint8_t*>(bytes.data()), int(bytes.size()));
}

TEST(BexilRemoteSyncCheckUtil, BuildsTheRequestAndReadsTheCounts) {
    BexilRemoteSyncCheckUtil check;
    EXPECT_EQ(check.MakeCheckWapDataPackge("h", "10001", nullptr, nullptr, nullptr, 0x2010), -6);
    EXPECT_EQ(check.MakeCheckWapDataPackge("h", "", "sid", nullptr, nullptr, 0x2010), -6);
    ASSERT_EQ(check.MakeCheckWapDataPackge("h", "10001", "sid-1", "IMEI:1", "lc01", 0x2000), 0);
    EXPECT_EQ(Text(check.Url()), "http://h:80/getresult");
    EXPECT_EQ(Text(check.Packet()), Field(0x00010001, "1") + Field(0x00010002, "10001") + Field(0x00010007, "sid-1") +
                                        Field(0x0001000D, "IMEI:1") + Field(0x0001000A, "lc01") + kEndMark);

    const std::string head("\x00\x01\x00\x0F", 4);
    const std::string records = Record(1, 1, 523) + Record(1, 3, 7) + Record(9, 1, 4) + Record(1, 8, 99);
    const std::string length("\x00\x00\x00\x18", 4);
    // Two bytes after the last whole record are ignored.
    ASSERT_EQ(Check(check, head + length + records + "\x01\x01"), 0);
    ASSERT_NE(check.GetResult(1), nullptr);
    EXPECT_EQ(check.GetResult(1)->Counter(1), 523);
    EXPECT_EQ(check.GetResult(1)->Counter(3), 7);
    ASSERT_NE(check.GetResult(0), nullptr);
    EXPECT_EQ(check.GetResult(0)->Counter(1), 4);
    EXPECT_EQ(check.GetResult(2), nullptr);

    struct Bad {
        const char* name;
        std::string reply;
    };
    const Bad bad[] = {
        {"short", head + std::string("\x00\x00", 2)},
        {"another type", std::string("\x00\x01\x00\x0E", 4) + length + records},
        {"shorter than its length", head + std::string("\x00\x00\x00\x19", 4) + records},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(Check(check, b.reply), -6) << b.name;
        EXPECT_EQ(check.GetResult(1), nullptr) << b.name;
    }
}

}  // namespace
