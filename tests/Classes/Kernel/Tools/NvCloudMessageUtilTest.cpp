// The template cloud's requests against bytes worked out from the format rules, and what its
// reply parsers make of good and malformed replies.
#include "Classes/Kernel/Tools/NvCloudMessageUtil.h"

#include <gtest/gtest.h>

#include "Classes/Common/BaseLib/BodyCipher.h"
#include "Classes/Kernel/Tools/CategoryRequest.h"
#include "Classes/Kernel/Tools/NvSmsCloudClassModel.h"
#include "Classes/Kernel/Tools/SMSRequest.h"
#include "Platform/Core/Settings.h"
#include "tests/Classes/Kernel/Tools/SmsCloudFixture.h"
#include "tests/support/HexBytes.h"

namespace {

using namespace smscloudtest;
using testsupport::StatisticsServer;
using testsupport::toHex;

std::string hexOf(const std::string& s) { return toHex(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }

struct RawPacket : drolv::UniPacket {
    const std::vector<uint8_t>& attribute(const std::string& name, const std::string& type) { return _data.at(name).at(type); }
    size_t attributeCount() const { return _data.size(); }
};

TEST(NvCloudMessageUtilTest, RequestGoldenBytes) {
    pf::Settings::set("DeviceUniqueIdentifier", "a");
    // The user record carries the device id alone; every other field at its default.
    const std::string user =
        "0A 06 01 61 16 00 26 00 36 00 46 00 56 00 66 00 7C 8C 9A 1C 2C 3C 0B A6 00 B6 00 CC DC EC FC 0F F6 10 00 FC 11 0B";
    struct Case {
        pf::Data body;
        std::string function, attribute, type, record;
    } cases[] = {
        {NvCloudMessageUtil::requestDataForSmsCategoryWithLastVertime(0), "getSmsCategory", "classreq",
         "VELLOSTREL.CategoryRequest", "0A 0C 1C 0B"},
        {NvCloudMessageUtil::requestDataForSmsCategoryWithLastVertime(1300000000), "getSmsCategory", "classreq",
         "VELLOSTREL.CategoryRequest", "0A 02 4D 7C 6D 00 1C 0B"},
        {NvCloudMessageUtil::requestDataForSmsContentWithCmdIsMoreWithClassIDWithBeginIDWithVertimeWithNeedNum(
             false, 5, 0, 0, 20),
         "getSms", "smsreq", "VELLOSTREL.SMSRequest", "0A 00 01 10 05 2C 3C 40 14 0B"},
        {NvCloudMessageUtil::requestDataForSmsContentWithCmdIsMoreWithClassIDWithBeginIDWithVertimeWithNeedNum(
             true, 300, 7, 9, 20),
         "getSms", "smsreq", "VELLOSTREL.SMSRequest", "0A 00 02 11 01 2C 20 07 30 09 40 14 0B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string plain = StatisticsServer::decipher(std::string(c.body.begin(), c.body.end()));
        // The body is the cipher of the framed packet, the length word written once.
        EXPECT_EQ(StatisticsServer::encipher(plain), std::string(c.body.begin(), c.body.end()));
        ASSERT_GT(plain.size(), 30u);
        const uint32_t len = uint32_t(uint8_t(plain[0])) << 24 | uint32_t(uint8_t(plain[1])) << 16 |
                             uint32_t(uint8_t(plain[2])) << 8 | uint8_t(plain[3]);
        EXPECT_EQ(len, plain.size());
        // Envelope: version 2, request id 1, "smscloud" and the function.
        const std::string head = "10 02 2C 3C 40 01 56 08 " + hexOf("smscloud") + " 66 " +
                                 toHex(std::vector<uint8_t>{uint8_t(c.function.size())}) + " " + hexOf(c.function);
        EXPECT_EQ(hexOf(plain.substr(4, 18 + c.function.size())), head);

        RawPacket packet;
        packet.decode(plain.data(), plain.size());
        EXPECT_EQ(packet.attributeCount(), 3u);
        EXPECT_EQ(toHex(packet.attribute("phonetype", "VELLOSTREL.PhoneType")), "0A 00 03 11 01 2D 0B");
        EXPECT_EQ(toHex(packet.attribute("userinfo", "VELLOSTREL.UserInfo")), user);
        EXPECT_EQ(toHex(packet.attribute(c.attribute, c.type)), c.record);
    }
}

TEST(NvCloudMessageUtilTest, CategoryRepliesBecomeModels) {
    auto hot = categoryInfo(3, 11, "http://p/3.png");
    hot.recomFlag = 1;
    hot.unused = 99;
    const auto parsed = NvCloudMessageUtil::responseDataForSmsCategory(
        replyBody("getSmsCategory", "classout", categoryReply(42, {hot, categoryInfo(4, 0)})));
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)[NvCloudMessageUtil::kCategoryVertime].toInt(), 42);
    const pf::Array& classes = (*parsed)[NvCloudMessageUtil::kCategoryClasses].asArray();
    ASSERT_EQ(classes.size(), 2u);
    auto first = classes[0].object<NvSmsCloudClassModel>();
    auto second = classes[1].object<NvSmsCloudClassModel>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->classid, 3);
    EXPECT_EQ(first->name, "分类3");
    EXPECT_EQ(first->vertime, 11);
    EXPECT_EQ(first->recomFlag, 1);
    EXPECT_EQ(first->picUrl, "http://p/3.png");
    EXPECT_TRUE(first->smsContentModels.empty());
    EXPECT_EQ(first->lastRequestTime, 0);
    EXPECT_EQ(second->picUrl, std::nullopt) << "an empty picture URL stays nil";

    // No list at all gives an empty array.
    struct Bare : marsk::KirazStructBase {
        static std::string className() { return "VELLOSTREL.CategoryResponse"; }
        void writeTo(marsk::KirazOutputStream& os) const override { os.write(int32_t(8), 0); }
        void readFrom(marsk::KirazInputStream&) override {}
    };
    const auto bare = NvCloudMessageUtil::responseDataForSmsCategory(replyBody("getSmsCategory", "classout", Bare{}));
    ASSERT_TRUE(bare);
    EXPECT_EQ((*bare)[NvCloudMessageUtil::kCategoryVertime].toInt(), 8);
    EXPECT_TRUE((*bare)[NvCloudMessageUtil::kCategoryClasses].asArray().empty());
}

TEST(NvCloudMessageUtilTest, TemplateRepliesKeepALoneLineFeedAndDropTheOneAfterAReturn) {
    auto reply = smsReply(5, 77, {1, 2});
    reply.smses[0].sms = "早上\r\n好\n朋友\r\r\n";
    const auto parsed = NvCloudMessageUtil::responseDataForSmsContent(replyBody("getSms", "smsout", reply));
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)[NvCloudMessageUtil::kSmsClassID].toInt(), 5);
    EXPECT_EQ((*parsed)[NvCloudMessageUtil::kSmsVertime].toInt(), 77);
    const pf::Array& smses = (*parsed)[NvCloudMessageUtil::kSmsInfoes].asArray();
    ASSERT_EQ(smses.size(), 2u);
    auto first = smses[0].object<NvSmsCloudSmsContentModel>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->smsid, 1);
    EXPECT_EQ(first->sms, "早上\r好\n朋友\r\r");
    EXPECT_EQ(first->star, 1);
    EXPECT_EQ(smses[1].object<NvSmsCloudSmsContentModel>()->smsid, 2);

    const auto empty = NvCloudMessageUtil::responseDataForSmsContent(replyBody("getSms", "smsout", smsReply(5, 0, {})));
    ASSERT_TRUE(empty);
    EXPECT_TRUE((*empty)[NvCloudMessageUtil::kSmsInfoes].asArray().empty());
}

// A template whose text (a required field) is missing.
struct TextlessInfo : marsk::KirazStructBase {
    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(int32_t(1), 0);
        os.write(int32_t(3), 2);
    }
    void readFrom(marsk::KirazInputStream&) override {}
};
struct OneTextless : marsk::KirazStructBase {
    static std::string className() { return "VELLOSTREL.SMSResponse"; }
    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(int32_t(5), 0);
        os.write(std::vector<TextlessInfo>{TextlessInfo{}}, 2);
    }
    void readFrom(marsk::KirazInputStream&) override {}
};

TEST(NvCloudMessageUtilTest, AnyMalformedReplyGivesNothing) {
    const pf::Data good = replyBody("getSms", "smsout", smsReply(5, 1, {1}));
    pf::Data cut(good.begin(), good.begin() + good.size() / 2);
    const std::string framed = StatisticsServer::decipher(std::string(good.begin(), good.end()));
    struct Case {
        const char* what;
        std::optional<pf::Data> body;
    } cases[] = {
        {"nil", std::nullopt},
        {"empty", pf::Data{}},
        {"not enciphered", pf::Data(framed.begin(), framed.end())},
        {"cut", cut},
        {"three plain bytes", [] {
             const std::string b = StatisticsServer::encipher("\x00\x00\x00");
             return pf::Data(b.begin(), b.end());
         }()},
        {"no smsout", replyBody("getSms", "classout", categoryReply(1, {}))},
        {"type name mismatch", replyBody("getSms", "smsout", categoryReply(1, {}))},
        {"template without text", replyBody("getSms", "smsout", OneTextless{})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(NvCloudMessageUtil::responseDataForSmsContent(c.body));
    }
    EXPECT_FALSE(NvCloudMessageUtil::responseDataForSmsCategory(replyBody("getSms", "smsout", smsReply(5, 1, {1}))));
    EXPECT_FALSE(NvCloudMessageUtil::responseDataForSmsCategory(std::nullopt));
}

}  // namespace
