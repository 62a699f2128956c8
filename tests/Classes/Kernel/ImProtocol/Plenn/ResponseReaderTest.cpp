// Reading received new-protocol frames: the server's verdict in the head, the dispatcher's
// classes, and the picture channel.
#include <gtest/gtest.h>

#include "Classes/Common/BaseLib/DataTea.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/Frame.h"
#include "Classes/Kernel/ImProtocol/ZrResponseDispatch.h"
#include "Classes/Kernel/ImProtocol/ZrResponseReader.h"
#include "tests/support/FakePackEnvironment.h"
#include "tests/support/HexBytes.h"

namespace {

using testsupport::FakePackEnvironment;
using testsupport::hexBytes;

// A head with only its required fields, and one that refuses with code 7 and "no".
constexpr const char* kHeadOk = "00 01 10 02 2A 0C 1C 26 00 0B";
// The first ten bytes equal kHeadOk, so the two heads differ only in the appended refusal, and
// tests that swap one for the other isolate the verdict.
constexpr const char* kHeadRefused = "00 01 10 02 2A 0C 1C 26 00 0B 40 07 56 02 6E 6F";

// Encodes a whole frame around the given head and body. The type is only a label: nothing is
// enciphered here, so a test that wants a readable head with type 1 must encipher it first. The
// default sequence number 42 is the one that callback keys are checked against.
pf::Data payload(int32_t cmd, const pf::Data& head, const pf::Data& body = {}, int8_t type = 0, int32_t seq = 42) {
    PLENN::Frame f;
    f.uin = 5;
    f.seqNo = seq;
    f.cmd = cmd;
    f.encryptType = type;
    f.head = head;
    f.body = body;
    pf::Data out;
    f.encode(out);
    return out;
}

// Each call reads with a fresh fake environment, so no state passes between reads. The length goes
// in as a signed value, which is why a negative length is a case of its own further down.
ZrReceivedFrame read(const pf::Data& bytes) {
    FakePackEnvironment env;
    return ZrResponseReader::readNewDrolvBuffer(bytes.data(), static_cast<int64_t>(bytes.size()), env);
}

TEST(ResponseReaderTest, DispatchClasses) {
    // The table pins the exceptions and boundaries: neighbours such as 1053 to 1059 alternate
    // between classes, and numbers like 14 and -2 must be ignored rather than rejected.
    const struct {
        int32_t cmd;
        ZrDispatchClass cls;
    } cases[] = {
        {1001, ZrDispatchClass::Decoded},   {1002, ZrDispatchClass::Decoded},  {1036, ZrDispatchClass::Decoded},
        {1054, ZrDispatchClass::Decoded},   {1058, ZrDispatchClass::Decoded},  {1006, ZrDispatchClass::AnsweredWithoutBody},
        {1029, ZrDispatchClass::AnsweredWithoutBody}, {1030, ZrDispatchClass::AnsweredWithoutBody},
        {1008, ZrDispatchClass::Ignored},   {1017, ZrDispatchClass::Ignored},  {1018, ZrDispatchClass::Ignored},
        {1027, ZrDispatchClass::Ignored},   {1028, ZrDispatchClass::Ignored},  {1037, ZrDispatchClass::Ignored},
        {1042, ZrDispatchClass::Ignored},   {1044, ZrDispatchClass::Ignored},  {1048, ZrDispatchClass::Ignored},
        {1053, ZrDispatchClass::Ignored},   {1055, ZrDispatchClass::Ignored},  {1057, ZrDispatchClass::Ignored},
        {1059, ZrDispatchClass::Ignored},   {1000, ZrDispatchClass::Ignored},  {14, ZrDispatchClass::Ignored},
        {11001, ZrDispatchClass::Ignored},  {-2, ZrDispatchClass::Ignored},
    };
    // The streamed command number names the failing row, since the loop itself would not show it.
    for (const auto& c : cases) EXPECT_EQ(ZrResponseDispatch::classify(c.cmd), c.cls) << c.cmd;
    // Every decoded command but none of the others.
    int decoded = 0;
    // Each comparison adds 0 or 1, so the sum counts the decoded commands from 0 to 11999.
    for (int32_t cmd = 0; cmd < 12000; ++cmd) decoded += ZrResponseDispatch::classify(cmd) == ZrDispatchClass::Decoded;
    // The table names only five of the 35 decoded commands. This total catches one added or lost
    // elsewhere, but not a swap of one for another, so update it whenever the decoded set changes.
    EXPECT_EQ(decoded, 35);
}

TEST(ResponseReaderTest, HeadVerdictAndCommandClass) {
    const auto ok = read(payload(PLENN::CMD_SCLoginRet, hexBytes(kHeadOk)));
    EXPECT_EQ(ok.action, ZrFrameAction::Handle);
    EXPECT_EQ(ok.frame.seqNo, 42);
    // The key joins the command's name and the sequence number with an underscore, which ties an
    // answer to the request waiting for it.
    EXPECT_EQ(ok.callbackKey(), "CMD_SCLoginRet_42");
    EXPECT_FALSE(ok.error);

    const auto refused = read(payload(PLENN::CMD_SCLoginRet, hexBytes(kHeadRefused)));
    EXPECT_EQ(refused.action, ZrFrameAction::Refuse);
    // Stops the test here if there is no error, because the next lines dereference it.
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->domain, "ZrErrorDomain");
    // The error carries code 2, not the 7 found in the head; of the server's verdict only the text
    // reaches the description.
    EXPECT_EQ(refused.error->code, 2);
    EXPECT_EQ(refused.error->localizedDescription(), "no");

    // A refusal reaches the request even for a command the client otherwise ignores.
    EXPECT_EQ(read(payload(PLENN::CMD_SCTransChatRoom, hexBytes(kHeadRefused))).action, ZrFrameAction::Refuse);
    // The same command with an accepting head falls through to its class, which shows that the
    // verdict is weighed before the class.
    EXPECT_EQ(read(payload(PLENN::CMD_SCTransChatRoom, hexBytes(kHeadOk))).action, ZrFrameAction::Ignore);
    EXPECT_EQ(read(payload(PLENN::CMD_SCSetCliConf, hexBytes(kHeadOk))).action, ZrFrameAction::AnswerWithoutBody);

    // Refused with code 5 and no text: the description is empty.
    const auto silent = read(payload(PLENN::CMD_SCLoginRet, hexBytes("00 01 10 02 2A 0C 1C 26 00 0B 40 05")));
    ASSERT_TRUE(silent.error);
    EXPECT_EQ(silent.error->userInfo[pf::Error::kDescriptionKey], pf::Value(""));
}

TEST(ResponseReaderTest, UnreadableFramesAreDroppedNotTakenForSuccess) {
    FakePackEnvironment env;
    // Null with length 0 and a valid pointer with length -1 are separate cases: in the second only
    // the length can cause the drop.
    EXPECT_EQ(ZrResponseReader::readNewDrolvBuffer(nullptr, 0, env).action, ZrFrameAction::Drop);
    const pf::Data one{0x0C};
    EXPECT_EQ(ZrResponseReader::readNewDrolvBuffer(one.data(), -1, env).action, ZrFrameAction::Drop);

    // A frame that lacks its body field.
    pf::Data cut = payload(PLENN::CMD_SCLoginRet, hexBytes(kHeadOk));
    // The body is the last field and empty here, so three bytes remove it completely. With a
    // longer body the same cut would leave part of it behind.
    cut.resize(cut.size() - 3);
    const auto r = read(cut);
    EXPECT_EQ(r.action, ZrFrameAction::Drop);
    EXPECT_EQ(r.status, ZrDecodeStatus::Malformed);

    // A head that does not decipher would otherwise pass for a success with result 0.
    const auto garbled = read(payload(PLENN::CMD_SCSendMsgRet, pf::Data{1, 2, 3, 4, 5}, {}, 1));
    EXPECT_EQ(garbled.action, ZrFrameAction::Drop);
    EXPECT_EQ(garbled.status, ZrDecodeStatus::Undecryptable);
    // Type 3 is dropped even though the head bytes themselves would read as plain.
    EXPECT_EQ(read(payload(PLENN::CMD_SCSendMsgRet, hexBytes(kHeadOk), {}, 3)).action, ZrFrameAction::Drop);
    // A head without its id.
    EXPECT_EQ(read(payload(PLENN::CMD_SCSendMsgRet, hexBytes("00 01 10 02"))).status, ZrDecodeStatus::Malformed);
}

TEST(ResponseReaderTest, EncipheredHeadIsRead) {
    FakePackEnvironment env;
    // The key comes from this environment while read() builds another, so the test depends on both
    // fakes giving the same default key.
    const pf::Data head = *TeaEncryptWithPaserString(hexBytes(kHeadRefused), env.defaultKey());
    const auto r = read(payload(PLENN::CMD_SCUpdateConfig, head, {}, 1));
    EXPECT_EQ(r.action, ZrFrameAction::Refuse);
    EXPECT_EQ(r.head.resultText, "no");
}

TEST(ResponseReaderTest, PictureChannelAnswer) {
    FakePackEnvironment env;
    const pf::Data ok = payload(PLENN::DAT_SCGetPicRet, hexBytes(kHeadOk), hexBytes("0D 00 00 02 FF D8"));
    // Only the two bytes after the four-byte lead of the body come back as the picture.
    EXPECT_EQ(ZrResponseReader::unpackBigPicResp(ok.data(), ok.size(), env), (pf::Data{0xFF, 0xD8}));
    const pf::Data empty = payload(PLENN::DAT_SCGetPicRet, hexBytes(kHeadOk), {});
    // An accepted answer with an empty body gives no value at all, not an empty picture.
    EXPECT_FALSE(ZrResponseReader::unpackBigPicResp(empty.data(), empty.size(), env));
    // A refusal, or a head that does not read, is no picture even with a picture body.
    const pf::Data refused = payload(PLENN::DAT_SCGetPicRet, hexBytes(kHeadRefused), hexBytes("0D 00 00 02 FF D8"));
    EXPECT_FALSE(ZrResponseReader::unpackBigPicResp(refused.data(), refused.size(), env));
    const pf::Data headless = payload(PLENN::DAT_SCGetPicRet, {}, hexBytes("0D 00 00 02 FF D8"));
    EXPECT_FALSE(ZrResponseReader::unpackBigPicResp(headless.data(), headless.size(), env));
    const pf::Data fixedKey = payload(PLENN::DAT_SCGetPicRet, hexBytes(kHeadOk), hexBytes("0D 00 00 02 FF D8"), 3);
    EXPECT_FALSE(ZrResponseReader::unpackBigPicResp(fixedKey.data(), fixedKey.size(), env));
    // This is the buffer that succeeded above, now announced as three bytes long, so the length
    // alone makes it fail.
    EXPECT_FALSE(ZrResponseReader::unpackBigPicResp(ok.data(), 3, env));
}

}  // namespace
