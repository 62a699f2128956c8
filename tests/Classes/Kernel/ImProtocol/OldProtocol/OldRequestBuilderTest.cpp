// Older requests built from the shared context: the head copied, numbers packed, the group
// sequence, activation moving the head's MID, and the unframed file records.
#include <gtest/gtest.h>

#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/GrpMsgData.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MidCodec.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldRequestBuilder.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqHello.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqUpGrpMsg.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqUpLoadFile.h"
#include "Classes/Kernel/Report/SUIKey.h"
#include "tests/support/HexBytes.h"

namespace {

using namespace ImProtocol;
using testsupport::hexBytes;
using testsupport::toHex;

TEST(OldRequestBuilder, ActivationMovesTheHeadMidForTheRequestsAfterIt) {
    SetCountryCode(44);
    Context& context = Context::Instance();
    context.FillHead(13800138000);
    ReqHello hello;
    hello.decode(OldRequestBuilder::reqHello(context));
    EXPECT_EQ(hello.head.mid, 13800138000);

    const int64_t foreign = PhoneToMid(2071234567);
    ReqHello activation;  // its head is the request's tag 0 too
    activation.decode(OldRequestBuilder::reqActivateCode(context, 2071234567, 7));
    EXPECT_EQ(activation.head.mid, foreign);
    hello.decode(OldRequestBuilder::reqHello(context));
    EXPECT_EQ(hello.head.kind, 0x0203);
    EXPECT_EQ(hello.head.mid, foreign);
}

TEST(OldRequestBuilder, GroupVoicePartsCountFromOneAndKeepTheGroupIdUnpacked) {
    SetCountryCode(86);
    Context& context = Context::Instance();
    context.FillHead(13800138000);
    ReqUpGrpMsg first, second;
    first.decode(OldRequestBuilder::reqUpGrpPttMessage(context, 2162345678, 13800138000, false, 1, 4, {1}, 9, 100));
    second.decode(OldRequestBuilder::reqUpGrpPttMessage(context, 2162345678, 13800138000, true, 2, 4, {2}, 9, 100));
    EXPECT_EQ(first.head.seq, 1);
    EXPECT_EQ(second.head.seq, 2);
    EXPECT_EQ(first.head.kind, 1);
    EXPECT_EQ(first.msg.kind, 8);
    EXPECT_EQ(first.msg.group, 2162345678);
    EXPECT_EQ(first.msg.sender, 13800138000 | kMidTypedBit);
    EXPECT_NE(first.msg.items, second.msg.items);  // item types 8 and 9
}

TEST(OldRequestBuilder, FileRequestsPackTheirNumbers) {
    SetCountryCode(86);
    Context& context = Context::Instance();
    context.FillHead(13800138000);
    ReqUpLoadFile upload;
    upload.decode(OldRequestBuilder::reqUpLoadFile(context, 2162345678, 2, 5));
    EXPECT_EQ(upload.toMid, 2162345678 | kMidForeignBit);
    EXPECT_EQ(upload.toGroup, 5);
    EXPECT_EQ(upload.head.mid, 13800138000);
}

TEST(OldRequestBuilder, UnframedFileRecords) {
    SetCountryCode(86);
    // {0 int16 0, 1 own number as is, 2 the receiver's MID, 3 type, 4 session key}.
    EXPECT_EQ(toHex(OldRequestBuilder::upFileKey(13800138000, 13900139000, 0, 2, 6)),
              toHex(hexBytes("0C 13 00 00 00 03 36 8D 65 10 23 00 00 00 03 3C 83 49 F8 30 02 40 06")));
    // With a group the group is the target.
    EXPECT_EQ(toHex(OldRequestBuilder::upFileKey(13800138000, 13900139000, 7, 2, 6)),
              toHex(hexBytes("0C 13 00 00 00 03 36 8D 65 10 23 00 00 80 00 00 00 00 07 30 02 40 06")));
    // {0 the MID, 1 application id, 2 file key, 3 session key, 4 picture size}.
    EXPECT_EQ(toHex(OldRequestBuilder::downFilePost(13900139000, 1, "fk", "s", 3)),
              toHex(hexBytes("03 00 00 00 03 3C 83 49 F8 10 01 2D 00 00 02 66 6B 3D 00 00 01 73 40 03")));
}

TEST(OldRequestBuilder, ClientInformation) {
    const auto info = OldRequestBuilder::clientInfo(100300101, "DEV1", "1.2.3.4:14000", "");
    EXPECT_EQ(info.productCode, "100300101");
    EXPECT_EQ(info.productName, "BREVIX");
    EXPECT_EQ(info.serverAddress, "1.2.3.4:14000");
    EXPECT_EQ(info.platform, 3);
    EXPECT_EQ(info.screen, "320*480, 256");
    EXPECT_EQ(info.mobile, "10000000000");
    EXPECT_EQ(OldRequestBuilder::clientInfo(1, "d", "a", "13800138000").mobile, "13800138000");
}

}  // namespace
