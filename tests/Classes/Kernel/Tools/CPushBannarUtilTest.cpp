// The banner request against bytes worked out from the format rules, the reply's decoding
// and the cipher of link parameters.
#include "Classes/Kernel/Tools/CPushBannarUtil.h"

#include <gtest/gtest.h>

#include "Classes/Common/BaseLib/BexilXxtea.h"
#include "Classes/Common/BaseLib/BodyCipher.h"
#include "Classes/Common/Util/NvTools/DeviceDetection.h"
#include "Classes/Kernel/Report/PhoneType.h"
#include "Classes/Kernel/Report/UserInfo.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/Settings.h"
#include "tests/support/BannerReplies.h"
#include "tests/support/HexBytes.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace bannertest;
using testsupport::toHex;

std::string hexOf(const std::string& s) { return toHex(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }

// The packet's raw attribute map.
struct RawPacket : drolv::UniPacket {
    const std::vector<uint8_t>& attribute(const std::string& name, const std::string& type) { return _data.at(name).at(type); }
};

// A bundle whose version is 3.8 and whose channel file needs trimming.
void useBundleVersion(const std::string& version) {
    const std::string root = testsupport::homePath() + "/bundle";
    ASSERT_TRUE(pf::Files::createDirectories(root + "/resource/html"));
    ASSERT_TRUE(pf::PropertyList::writeFile(root + "/Info.plist", pf::Dict{{"CFBundleVersion", version}},
                                            pf::PropertyList::Format::Xml));
    const auto settings = pf::Files::read(pf::Bundle::pathForResource("Settings.plist"));
    ASSERT_TRUE(settings);
    ASSERT_TRUE(pf::Files::writeAtomically(root + "/Settings.plist", *settings));
    const std::string channel = " \tvell01\r\n";
    ASSERT_TRUE(pf::Files::writeAtomically(root + "/resource/html/channel.txt", pf::Data(channel.begin(), channel.end())));
    pf::Bundle::setResourcePath(root);
    pf::Bundle::reload();
}

std::string plainOf(const pf::Data& body) {
    std::vector<uint8_t> out(body.size());
    int n = 0;
    DoDecrypt(body.data(), int(body.size()), out.data(), n);
    return std::string(out.begin(), out.begin() + std::max(n, 0));
}

TEST(CPushBannarUtilTest, RequestGoldenBytes) {
    useBundleVersion("3.8");
    pf::Settings::set("DeviceUniqueIdentifier", "a");
    CPushBannarClientVersionInfo info{10, 2, "buildno=1280&version=3.8&productid=4"};
    const auto body = CPushBannarUtil::packageRequestNewPushBannar({info});
    ASSERT_TRUE(body);
    const std::string plain = plainOf(*body);

    // DoEncrypt of the framed packet, the length word once, counting itself.
    std::string again;
    int againLen = 0;
    DoEncrypt(plain, int(plain.size()), again, againLen);
    EXPECT_EQ(pf::Data(again.begin(), again.begin() + againLen), *body);
    ASSERT_GT(plain.size(), 30u);
    const uint32_t len = uint32_t(uint8_t(plain[0])) << 24 | uint32_t(uint8_t(plain[1])) << 16 |
                         uint32_t(uint8_t(plain[2])) << 8 | uint8_t(plain[3]);
    EXPECT_EQ(len, plain.size());
    // Envelope: version 2, request id 3, "info", "getUpdatesV2".
    EXPECT_EQ(hexOf(plain.substr(4, 26)),
              "10 02 2C 3C 40 03 56 04 " + hexOf("info") + " 66 0C " + hexOf("getUpdatesV2"));

    RawPacket packet;
    packet.decode(plain.data(), plain.size());
    EXPECT_EQ(toHex(packet.attribute("vecclient", "list<VELLOSTREL.ClientVersionInfo>")),
              "09 00 01 0A 00 0A 10 02 26 24 " + hexOf("buildno=1280&version=3.8&productid=4") + " 0B");
    EXPECT_EQ(toHex(packet.attribute("phonetype", "VELLOSTREL.PhoneType")), "0A 00 03 11 01 2D 0B");
    const std::string user = toHex(packet.attribute("userinfo", "VELLOSTREL.UserInfo"));
    EXPECT_NE(user.find("9A 10 03 20 08 3C 0B"), std::string::npos) << "version block 3, 8, 0";
    EXPECT_NE(user.find("56 06 " + hexOf("vell01") + " 66 00 7C 80 04"), std::string::npos)
        << "trimmed channel, empty description, tag 8 = 4";

    VELLOSTREL::UserInfo u;
    packet.get("userinfo", u);
    EXPECT_EQ(u.deviceId, DeviceDetection::deviceID());
    EXPECT_EQ(u.productCode, std::to_string(pf::Settings::integer("PlennProductCode")));
    EXPECT_EQ(u.deviceIdHash, "-468965076");
    EXPECT_EQ(u.field15, 1280);
    EXPECT_EQ(u.field12, 0);
    EXPECT_EQ(u.field13, 0);

    EXPECT_EQ(CPushBannarUtil::packageRequestNewPushBannar({}), std::nullopt);
}

TEST(CPushBannarUtilTest, RequestGoesToTheStatisticsServerWithItsHeaderAndTimeOut) {
    pf::Settings::set("StatisticsServerURL", "http://127.0.0.1:1/");
    auto request = CPushBannarUtil::makeRequest(pf::Data{1, 2, 3});
    EXPECT_EQ(request->url(), "http://127.0.0.1:1/");
    EXPECT_EQ(request->requestMethod(), "POST");
    EXPECT_EQ(request->timeOutSeconds(), 10);
    EXPECT_EQ(request->requestHeaders(), (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "charset=GBK"}}));
}

TEST(CPushBannarUtilTest, ReplyIsTakenOverRecordByRecord) {
    auto withoutTips = banner("b2", 0, {command(304, {1, 2, 3}, 9)});
    withoutTips.tips = {};
    withoutTips.exec.validEndTime = 0;
    const auto info = CPushBannarUtil::unpackagePushBannarData(body(reply(
        {banner("b1", 2000000000,
                {pictureCmd(7, "http://p/$EImageSize/a_$EImageSize.png", "http://l", 4301, 1500), conditionCmd(8, 3, 1)},
                9999, true),
         withoutTips},
        77)));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->iNextCheckTime, 77);
    ASSERT_EQ(info->pCmdInfoArray.size(), 2u);
    const auto& b1 = info->pCmdInfoArray[0];
    EXPECT_EQ(b1.iBaseInfo, "b1");
    EXPECT_EQ(b1.iExcType, 9999);
    EXPECT_TRUE(b1.ibEngross);
    EXPECT_EQ(b1.iValidEndTime, 2000000000);
    EXPECT_EQ(b1.iTipsTitle, "banner b1");
    EXPECT_EQ(b1.iTipsMsg, "msg b1");
    EXPECT_EQ(b1.iBannarPos, 4301);
    EXPECT_EQ(b1.iActType, 1);
    ASSERT_EQ(b1.iDetaiArray.size(), 2u);
    const auto& ads = std::get<CPushBannarImageAds>(b1.iDetaiArray[0].iCloudInfoqID);
    EXPECT_EQ(b1.iDetaiArray[0].iSeqID, 7);
    EXPECT_EQ(ads.iPicUrl, "http://p/1/a_1.png");
    EXPECT_EQ(ads.iLinkUrl, "http://l");
    EXPECT_EQ(ads.iImgLocation, 4301);
    EXPECT_EQ(ads.iShowTime, 1500);
    EXPECT_EQ(ads.iTitle, "pic7");
    const auto& condition = std::get<CPushBannarTipsCondition>(b1.iDetaiArray[1].iCloudInfoqID);
    EXPECT_EQ(condition.iuseBits, 3);
    EXPECT_EQ(condition.ibitflag, 1);

    const auto& b2 = info->pCmdInfoArray[1];
    EXPECT_EQ(b2.iTipsTitle, "");
    EXPECT_EQ(b2.iTipsMsg, "");
    EXPECT_EQ(b2.iBannarPos, 0);
    EXPECT_EQ(b2.iActType, 0);
    EXPECT_EQ(b2.iValidEndTime, 0);
    ASSERT_EQ(b2.iDetaiArray.size(), 1u);
    EXPECT_EQ(b2.iDetaiArray[0].iCloudCmd, 304);
    EXPECT_EQ(b2.iDetaiArray[0].iSeqID, 9);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(b2.iDetaiArray[0].iCloudInfoqID));
}

TEST(CPushBannarUtilTest, InvalidUtf8TextsAreTakenAsEmpty) {
    auto b = banner("\xff\xfe", 5, {pictureCmd(1, "http://p/\xc3(.png")});
    b.tips.title = "ok 标题";
    const auto info = CPushBannarUtil::unpackagePushBannarData(body(reply({b})));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pCmdInfoArray[0].iBaseInfo, "");
    EXPECT_EQ(info->pCmdInfoArray[0].iTipsTitle, "ok 标题");
    EXPECT_EQ(std::get<CPushBannarImageAds>(info->pCmdInfoArray[0].iDetaiArray[0].iCloudInfoqID).iPicUrl, "");
}

TEST(CPushBannarUtilTest, AnyDecodeErrorGivesNothing) {
    auto wrongPayload = banner("b", 5, {command(302, payloadOf(VELLOSTREL::TipsCondition()), 1)});
    auto brokenPayload = banner("b", 5, {command(303, {0x0A, 0x00}, 1)});
    // An ImageAds with only tag 0: the required link is missing.
    marsk::KirazOutputStream partial;
    partial.write(std::string("http://p/a.png"), 0);
    std::map<std::string, std::map<std::string, std::vector<uint8_t>>> map;
    std::vector<uint8_t> record{0x0A};
    record.insert(record.end(), partial.getBuffer(), partial.getBuffer() + partial.getLength());
    record.push_back(0x0B);
    map["cloudcmd"]["VELLOSTREL.ImageAds"] = record;
    marsk::KirazOutputStream os;
    os.write(map, 0);
    auto missingField = banner("b", 5, {command(302, {os.getBuffer(), os.getBuffer() + os.getLength()}, 1)});

    const auto other = testsupport::StatisticsServer::replyPacket("getUpdatesV2", "other", reply({banner("b", 5, {})}));
    const auto wrongType = testsupport::StatisticsServer::replyPacket("getUpdatesV2", "cmdinfo", std::string("x"));
    const pf::Data good = body(reply({banner("b", 5, {pictureCmd(1, "http://p/a.png")})}));
    const struct {
        const char* name;
        std::optional<pf::Data> body;
    } cases[] = {
        {"no body", std::nullopt},
        {"empty", pf::Data{}},
        {"not enciphered", pf::Data{1, 2, 3, 4, 5, 6, 7, 8}},
        {"cut short", pf::Data(good.begin(), good.begin() + 16)},
        {"empty command list", body(reply({}))},
        {"payload of the other type", body(reply({wrongPayload}))},
        {"payload cut", body(reply({brokenPayload}))},
        {"required field missing", body(reply({missingField}))},
        {"no cmdinfo", pf::Data(other.body.begin(), other.body.end())},
        {"cmdinfo of another type", pf::Data(wrongType.body.begin(), wrongType.body.end())},
    };
    for (const auto& c : cases) EXPECT_EQ(CPushBannarUtil::unpackagePushBannarData(c.body), nullptr) << c.name;
    EXPECT_NE(CPushBannarUtil::unpackagePushBannarData(good), nullptr);
}

TEST(CPushBannarUtilTest, LinkParametersAreEncipheredAsLowerCaseHex) {
    for (const std::string& text : std::vector<std::string>{"", "a", "imei=1&soft=p", std::string(300, 'x')}) {
        SCOPED_TRACE(text.size());
        const std::string hex = CPushBannarUtil::doEncryptBannarUrl(text, "banner key");
        ASSERT_FALSE(hex.empty());
        EXPECT_EQ(hex.size() % 8, 0u);
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
        // It deciphers back with the same key.
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < hex.size(); i += 2) bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
        std::vector<uint8_t> out(bytes.size() + 1);
        const std::string key = "banner key";
        const int n = BexilXxteaDecrypt(bytes.data(), int(bytes.size()), reinterpret_cast<const uint8_t*>(key.data()),
                                        int(key.size()), out.data(), int(out.size()));
        if (!text.empty()) {
            EXPECT_EQ(std::string(out.begin(), out.begin() + std::max(n, 0)), text);
        }
    }
    EXPECT_EQ(CPushBannarUtil::doEncryptBannarUrl(std::string(1100, 'x'), "k"), "") << "past 1024 bytes";
}

}  // namespace
