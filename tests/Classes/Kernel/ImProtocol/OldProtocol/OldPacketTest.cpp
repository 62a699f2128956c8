#include <gtest/gtest.h>

#include "Classes/Common/BaseLib/BexilXxtea.h"
#include "Classes/Common/BaseLib/KirazException.h"
#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Cmd.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldPacket.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/UserId.h"
#include "Classes/Kernel/Report/SUIKey.h"
#include "tests/support/HexBytes.h"

using testsupport::hexBytes;
using testsupport::toHex;

namespace {

template <class T>
std::string encodedHex(const T& s) {
    marsk::KirazOutputStream os;
    s.writeTo(os);
    return toHex(os.getBuffer(), os.getLength());
}

}  // namespace

TEST(OldPacket, AccountNumberTravelsUnsigned) {
    ImProtocol::OldPacket p;
    p.uin = 2147483648u;
    p.seq = 1;
    p.encType = 2;
    p.body = {0xAB};
    p.cmd = ImProtocol::CMD_ReqLogin;
    pf::Data out{0x99};  // encode appends
    p.encode(out);
    EXPECT_EQ(toHex(out), "99 03 00 00 00 00 80 00 00 00 10 01 20 02 3D 00 00 01 AB 40 08");

    ImProtocol::OldPacket back;
    back.decode(out.data() + 1, out.size() - 1);
    EXPECT_EQ(back.uin, 2147483648u);
    EXPECT_EQ(back.seq, 1);
    EXPECT_EQ(back.encType, 2);
    EXPECT_EQ(back.body, pf::Data{0xAB});
    EXPECT_EQ(back.cmd, 8);
}

TEST(OldPacket, ReadKeepsLowBitsOfAnyIntegerForm) {
    struct Case {
        const char* uinField;
        uint32_t uin;
    };
    const Case cases[] = {
        {"00 FF", 0xFFFFFFFFu},                          // an old peer's signed 32-bit form
        {"03 00 00 00 01 00 00 00 05", 5u},              // wider than 32 bits
        {"0C", 0u},
    };
    for (const auto& c : cases) {
        ImProtocol::OldPacket p;
        p.decode(hexBytes(std::string(c.uinField) + " 1C 2C 3D 00 0C 4C"));
        EXPECT_EQ(p.uin, c.uin) << c.uinField;
        EXPECT_TRUE(p.body.empty());
    }
}

TEST(OldPacket, EveryFieldIsRequired) {
    const pf::Data full = hexBytes("0C 10 01 20 02 3D 00 00 01 AB 40 08");
    // Drop one field at a time: tags 4, then 3 (bytes 5-9), then 0.
    const std::pair<pf::Data, const char*> cases[] = {
        {hexBytes("0C 10 01 20 02 3D 00 00 01 AB"), "require field not exist, tag: 4"},
        {hexBytes("0C 10 01 20 02 40 08"), "require field not exist, tag: 3"},
        {hexBytes("10 01 20 02 3D 00 00 01 AB 40 08"), "require field not exist, tag: 0"},
        {pf::Data{}, "require field not exist, tag: 0"},
    };
    ImProtocol::OldPacket ok;
    EXPECT_NO_THROW(ok.decode(full));
    for (const auto& [bytes, text] : cases) {
        ImProtocol::OldPacket p;
        try {
            p.decode(bytes);
            ADD_FAILURE() << "no error for " << toHex(bytes);
        } catch (const marsk::KirazDecodeRequireNotExist& e) {
            EXPECT_STREQ(e.what(), text);
        }
    }
}

TEST(OldPacket, CommandNames) {
    EXPECT_EQ(ImProtocol::etos(0), "CMD_ReqActivateCode");
    EXPECT_EQ(ImProtocol::etos(65), "CMD_RespGetFriend");
    EXPECT_EQ(ImProtocol::etos(86), "CMD_RespBumpForOtherConfirmV2");
    EXPECT_EQ(ImProtocol::etos(87), "");
    EXPECT_EQ(ImProtocol::etos(-1), "");
    EXPECT_EQ(ImProtocol::etos(INT32_MIN), "");
}

TEST(OldPacket, ResponseHeadTextIsOptionalResultIsNot) {
    ImProtocol::UserId head;
    head.text = "stale";
    marsk::KirazInputStream is;
    const pf::Data noText = hexBytes("0A 00 01 10 05 2C 0B");
    is.setBuffer(noText.data(), noText.size());
    is.read(head, 0, true);
    EXPECT_EQ(head.kind, 1);
    EXPECT_EQ(head.mid, 5);
    EXPECT_EQ(head.result, 0);
    EXPECT_EQ(head.text, "stale");  // an absent optional field keeps its value

    const pf::Data noResult = hexBytes("0A 00 01 10 05 0B");
    is.setBuffer(noResult.data(), noResult.size());
    ImProtocol::UserId other;
    try {
        is.read(other, 0, true);
        ADD_FAILURE() << "no error";
    } catch (const marsk::KirazDecodeRequireNotExist& e) {
        EXPECT_STREQ(e.what(), "require field not exist, tag: 2");
    }
}

TEST(SUIKey, FreshKeyWritesZeroHeadsForItsIntegers) {
    EXPECT_EQ(encodedHex(VELLOSTREL::SUIKey()),
              "06 00 16 00 26 00 36 00 46 00 56 00 66 00 7C 86 00 96 00 A6 00 B6 00 CC D6 00 EC F6 0F 00 FC 10");
}

TEST(SUIKey, FeedbackAndStatisticsVariants) {
    EXPECT_EQ(encodedHex(VELLOSTREL::SUIKey::forFeedback("123456789", "dev", "42", "1.2.3.4:80", "")),
              "06 09 31 32 33 34 35 36 37 38 39 16 06 42 52 45 56 49 58 26 01 31 36 03 64 65 76 46 02 34 32 "
              "56 05 31 30 30 30 30 66 0A 31 2E 32 2E 33 2E 34 3A 38 30 70 03 86 04 69 6F 73 34 96 05 61 70 "
              "70 6C 65 A6 0C 33 32 30 2A 34 38 30 2C 20 32 35 36 B6 0B 31 30 30 30 30 30 30 30 30 30 30 CC "
              "D6 00 EC F6 0F 00 FC 10");
    EXPECT_EQ(VELLOSTREL::SUIKey::forFeedback("1", "d", "2", "a:1", "13800138000").mobile, "13800138000");
    EXPECT_EQ(encodedHex(VELLOSTREL::SUIKey::forStatistics("123456789", "2.1", "dev", "42", "mac")),
              "06 09 31 32 33 34 35 36 37 38 39 16 06 42 52 45 56 49 58 26 03 32 2E 31 36 03 64 65 76 46 02 34 "
              "32 56 00 66 00 70 03 86 00 96 00 A6 00 B6 00 C1 01 2D D6 00 EC F6 0F 03 6D 61 63 FC 10");
}

TEST(SUIKey, NestedFormRoundTrips) {
    auto key = VELLOSTREL::SUIKey::forStatistics("123456789", "2.1", "dev", "42", "mac");
    marsk::KirazOutputStream os;
    os.write(key, 3);
    marsk::KirazInputStream is(os.getBuffer(), os.getLength());
    VELLOSTREL::SUIKey back;
    is.read(back, 3, true);
    EXPECT_EQ(back.version, "2.1");
    EXPECT_EQ(back.field12, 301);
    EXPECT_EQ(back.deviceId2, "mac");
    EXPECT_EQ(back.platform, 3);
}

TEST(SUIKey, FeedbackFormIsEncipheredWithItsLength) {
    const std::string key = "0123456789abcdefghijk";  // any 21-character key
    const auto info = VELLOSTREL::SUIKey::forFeedback("123456789", "dev", "42", "1.2.3.4:80", "");
    const pf::Data sealed = info.feedbackBytes(key);
    marsk::KirazOutputStream os;
    info.writeTo(os);
    // Padded to whole words, plus the length word.
    ASSERT_EQ(sealed.size(), (os.getLength() + 3) / 4 * 4 + 4);

    pf::Data plain(sealed.size() + 1);
    const int n = BexilXxteaDecrypt(sealed.data(), static_cast<int>(sealed.size()),
                                    reinterpret_cast<const uint8_t*>(key.data()), static_cast<int>(key.size()),
                                    plain.data(), static_cast<int>(plain.size()));
    ASSERT_EQ(n, static_cast<int>(os.getLength()));
    EXPECT_EQ(toHex(plain.data(), static_cast<size_t>(n)), toHex(os.getBuffer(), os.getLength()));

    // A report that would not fit its buffer is refused, not cut.
    auto big = info;
    big.deviceId.assign(2000, 'x');
    EXPECT_TRUE(big.feedbackBytes(key).empty());
}
