#include <gtest/gtest.h>

#include <optional>

#include "Classes/Common/BaseLib/DataTea.h"
#include "Classes/Common/BaseLib/KirazException.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MidCodec.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetSessionKey.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/Head.h"
#include "Classes/Kernel/ImProtocol/Plenn/NullBody.h"
#include "Classes/Kernel/ImProtocol/ZrFrameBuilder.h"
#include "Classes/Kernel/ImProtocol/ZrFrameCipher.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolSettings.h"
#include "Classes/Kernel/ImProtocol/ZrRequestPacker.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "tests/Classes/Kernel/ImProtocol/Plenn/FrameParts.h"
#include "tests/support/FakePackEnvironment.h"
#include "tests/support/HexBytes.h"

namespace {

using testsupport::FakePackEnvironment;
using testsupport::hexBytes;
using testsupport::toHex;

TEST(FrameTest, LinkPrefixCountsTheLengthWordButNotTheFlag) {
    pf::Data out{9, 9};
    ZrFrameBuilder::frameOnLink(pf::Data(100, 0x55), -2, out);
    ASSERT_EQ(out.size(), 108u);
    EXPECT_EQ(toHex(pf::Data(out.begin(), out.begin() + 8)), "FF FF FF FE 00 00 00 68");
    ZrFrameBuilder::frameOnLink({}, -1, out);
    EXPECT_EQ(toHex(out), "FF FF FF FF 00 00 00 04");
    ZrFrameBuilder::frameOnLink({}, -3, out);
    EXPECT_EQ(toHex(out), "FF FF FF FD 00 00 00 04");
}

TEST(FrameTest, PlainPictureFrameCarriesHeadAndBodyUnchanged) {
    FakePackEnvironment env;
    ZrRequestPacker packer(env);
    pf::Data out{1, 2, 3};
    const int32_t seq = packer.packBigPicReqFileKey(out, "k");
    const FrameParts p = openFrame(out, env);
    EXPECT_EQ(p.flag, -3);
    EXPECT_EQ(p.length, out.size() - 4);
    EXPECT_EQ(p.frame.uin, 0x100000005);
    EXPECT_EQ(p.frame.seqNo, seq);
    EXPECT_EQ(p.frame.cmd, PLENN::DAT_CSGetPic);
    EXPECT_EQ(p.frame.encryptType, 0);
    // Version 0x0203, time, own id (0x100000005, 1, "8613800138000"), product code, then zeros.
    EXPECT_EQ(toHex(p.frame.head),
              "01 02 03 12 4D 7C 6D 00 2A 03 00 00 00 01 00 00 00 05 10 01 26 0D 38 36 31 33 38 30 30 31 33 38 30 "
              "30 30 0B 32 05 FA 75 45 4C 56 00 6C");
    EXPECT_EQ(toHex(p.frame.body), "06 01 6B 11 03 C0 26 00");
}

TEST(FrameTest, BeforeActivationTheFrameCarriesNoIdentity) {
    FakePackEnvironment env;
    env.uinValue = 0;
    env.mobileValue.reset();
    ZrRequestPacker packer(env);
    pf::Data out;
    packer.packCSGetConfigToBuf({}, out);
    const FrameParts p = openFrame(out, env);
    EXPECT_EQ(p.frame.uin, 0);
    EXPECT_EQ(p.frame.encryptType, 1);
    PLENN::Head head;
    head.decode(p.head.data(), p.head.size());
    EXPECT_EQ(head.idInfo, PLENN::IdInfo());
    EXPECT_EQ(head.version, 0x0203);
}

TEST(FrameTest, ActivationRequestsNameTheNumberInTheirHeadAndLeaveTheOwnNumber) {
    FakePackEnvironment env;
    env.uinValue = 0;
    env.mobileValue.reset();
    ZrRequestPacker packer(env);
    const auto headOf = [&](const pf::Data& frame) {
        const FrameParts p = openFrame(frame, env);
        PLENN::Head head;
        head.decode(p.head.data(), p.head.size());
        return head.idInfo;
    };
    // Outside code 86 too, an 11-digit number starting with 1 goes as given.
    env.defaults["nationhead"] = 852;
    pf::Data out;
    EXPECT_GE(packer.packCSGetSmsActiveCodeToBuf("13800138000", out), 0);
    EXPECT_EQ(headOf(out).tel, env.fromNorToIntStr("13800138000"));
    EXPECT_EQ(headOf(out).uuid, 0);
    EXPECT_GE(packer.packCSCheckSmsActiveCodeToBuf(pf::Dict{{"code", "1234"}, {"mobile", "13900139000"}}, out), 0);
    EXPECT_EQ(headOf(out).tel, env.fromNorToIntStr("13900139000"));
    EXPECT_FALSE(env.mobileValue);
    EXPECT_EQ(packer.packCSGetSmsActiveCodeToBuf({}, out), -1);
    ImProtocol::SetCountryCode(86);
}

TEST(FrameTest, EmptyBodyIsEncryptedToo) {
    FakePackEnvironment env;
    ZrRequestPacker packer(env);
    pf::Data out;
    packer.packCSHelloToBuf({}, out);
    const FrameParts p = openFrame(out, env);
    EXPECT_EQ(p.frame.body.size(), 16u);
    EXPECT_TRUE(p.body.empty());
}

TEST(FrameTest, EqualContentGivesDifferentCiphertext) {
    FakePackEnvironment env;
    PLENN::CSGetSessionKey body;
    body.key = "same";
    pf::Data a, b;
    PLENN::CSGetSessionKey::packFrame(body, a, PLENN::CMD_CSGetSessionKey, 2, -2, env);
    PLENN::CSGetSessionKey::packFrame(body, b, PLENN::CMD_CSGetSessionKey, 2, -2, env);
    const FrameParts pa = openFrame(a, env), pb = openFrame(b, env);
    EXPECT_NE(pa.frame.body, pb.frame.body);
    EXPECT_EQ(pa.body, pb.body);
}

TEST(FrameTest, UnknownEncryptionTypeIsRefusedNotSentInClear) {
    FakePackEnvironment env;
    pf::Data out{1};
    for (int32_t type : {4, -1, 258}) {
        EXPECT_EQ(PLENN::NullBody::packFrame({}, out, PLENN::CMD_CSHello, type, -2, env), -1) << type;
        EXPECT_TRUE(out.empty());
    }
}

TEST(FrameTest, AccountKeyFallsBackToTheDefaultKey) {
    FakePackEnvironment sender;
    PLENN::CSGetSessionKey body;
    body.key = "secret";
    pf::Data out;
    for (const char* pwd : {"", "short", "0123456789abcdef"}) {
        sender.pwdValue = *pwd ? std::optional<std::string>(pwd) : std::nullopt;
        PLENN::CSGetSessionKey::packFrame(body, out, PLENN::CMD_CSGetSessionKey, 2, -2, sender);
        const FrameParts p = openFrame(out, sender);
        // Reading it with type 1 tells whether the default key was used.
        const auto asDefault = ZrFrameCipher::decryptBuf(p.frame.body, 1, sender);
        const bool usesPwd = std::string(pwd).size() == 16;
        EXPECT_EQ(asDefault && *asDefault == p.body, !usesPwd) << pwd;
        EXPECT_EQ(toHex(p.body), "06 06 73 65 63 72 65 74") << pwd;
    }
}

TEST(FrameTest, HeadAndBodyDecipheredSideBySideReplaceWhatTheOutputsHeld) {
    FakePackEnvironment env;
    env.pwdValue = "0123456789abcdef";
    const pf::Data head{1, 2, 3}, body(40, 7);
    const auto sealedHead = ZrFrameCipher::encryptPack(head, 2, env), sealedBody = ZrFrameCipher::encryptPack(body, 2, env);
    ASSERT_TRUE(sealedHead && sealedBody);
    // Outputs kept from an earlier frame, longer and shorter than what comes now.
    std::optional<pf::Data> plainHead = pf::Data(30, 9), plainBody = pf::Data{5};
    ZrFrameCipher::decryptPair(*sealedHead, *sealedBody, 2, env, plainHead, plainBody);
    EXPECT_EQ(plainHead, head);
    EXPECT_EQ(plainBody, body);
    // A body that does not decipher leaves none, the head still reads.
    const pf::Data broken(sealedBody->begin(), sealedBody->end() - 1);
    ZrFrameCipher::decryptPair(*sealedHead, broken, 2, env, plainHead, plainBody);
    EXPECT_EQ(plainHead, head);
    EXPECT_FALSE(plainBody);
    // A type that is never deciphered gives neither.
    ZrFrameCipher::decryptPair(*sealedHead, *sealedBody, 3, env, plainHead, plainBody);
    EXPECT_FALSE(plainHead);
    EXPECT_FALSE(plainBody);
}

TEST(FrameTest, FixedKeyEnciphersButIsNeverDeciphered) {
    FakePackEnvironment env;
    pf::Settings::set("BodyCipherKey", "0123456789abcdef");
    const auto sealed = ZrFrameCipher::encryptPack(pf::Data{1, 2}, 3, env);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(TeaDecryptWithPaserString(*sealed, "0123456789abcdef"), (pf::Data{1, 2}));
    EXPECT_FALSE(ZrFrameCipher::decryptBuf(*sealed, 3, env));
}

TEST(FrameTest, KeysAndProductCodeAreSettings) {
    EXPECT_EQ(ZrProtocolSettings::defaultKey().size(), 16u);
    EXPECT_EQ(ZrProtocolSettings::productCode(), 100300101);
    pf::Settings::set("PlennDefaultKey", "fedcba9876543210");
    pf::Settings::set("PlennProductCode", 123456789);
    EXPECT_EQ(ZrProtocolSettings::defaultKey(), "fedcba9876543210");
    EXPECT_EQ(ZrProtocolSettings::productCode(), 123456789);
    // Every frame reads it: a later change of any source is seen at the next frame.
    pf::Settings::clearOverrides();
    EXPECT_EQ(ZrProtocolSettings::productCode(), 100300101);
    pf::UserDefaults::standard().set("PlennProductCode", 5);
    EXPECT_EQ(ZrProtocolSettings::productCode(), 5);
    pf::UserDefaults::standard().remove("PlennProductCode");
    EXPECT_EQ(ZrProtocolSettings::productCode(), 100300101);
}

TEST(FrameTest, SequenceCountersBelongToBodyTypes) {
    FakePackEnvironment env;
    ZrRequestPacker packer(env);
    pf::Data out;
    const int32_t hello = packer.packCSHelloToBuf({}, out);
    EXPECT_GE(hello, 1);
    const int32_t key = packer.packCSGetSessionKeyToBuf("k", out);
    EXPECT_EQ(packer.packCSRegisterOutToBuf({}, out), hello + 1);
    EXPECT_EQ(packer.packCSGetTcpActiveCodeToBuf({}, out), hello + 2);
    EXPECT_EQ(packer.packCSGetSessionKeyToBuf("k", out), key + 1);
    const pf::Value entity = pf::Dict{{"mobile", "1"}, {"cType", 126}};
    const int32_t text = packer.packCSSendTxtMsgToBuf(pf::Dict{{"entity", entity}}, out);
    EXPECT_EQ(packer.packCSSendPockHeadToBuf(pf::Dict{{"entity", entity}}, out), text + 1);
    EXPECT_EQ(packer.packCSSendStreamMsgToBuf(pf::Dict{{"entity", entity}}, out), text + 2);
}

TEST(FrameTest, ResponseHeadNeedsItsFirstThreeFields) {
    // Version, time and an empty id present: the rest reads as 0, 0, "" and 0.
    const pf::Data minimal = hexBytes("0C 1C 2A 0C 1C 26 00 0B");
    PLENN::Head head;
    head.decode(minimal.data(), minimal.size());
    EXPECT_EQ(head, PLENN::Head());
    for (const char* bad : {"1C 2A 0C 1C 26 00 0B", "0C 2A 0C 1C 26 00 0B", "0C 1C", "0C 1C 2A 0C 26 00 0B"}) {
        const pf::Data bytes = hexBytes(bad);
        PLENN::Head h;
        EXPECT_THROW(h.decode(bytes.data(), bytes.size()), marsk::KirazDecodeException) << bad;
    }
    const pf::Data refused = hexBytes("0C 1C 2A 0C 1C 26 00 0B 40 05");
    head.decode(refused.data(), refused.size());
    EXPECT_EQ(head.resultCode, 5);
    EXPECT_EQ(head.resultText, "");
}

}  // namespace
