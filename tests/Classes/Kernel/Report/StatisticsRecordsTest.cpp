// The statistics records against bytes worked out from the format rules, and the event table.
#include <gtest/gtest.h>

#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/Util/NvTools/DeviceDetection.h"
#include "Classes/Kernel/Report/ChannelInfo.h"
#include "Classes/Kernel/Report/CmdInfoRes.h"
#include "Classes/Kernel/Report/PhoneType.h"
#include "Classes/Kernel/Report/ReportEventNumber.h"
#include "Classes/Kernel/Report/SUI.h"
#include "Classes/Kernel/Report/SUIKey.h"
#include "Classes/Kernel/Report/UserInfo.h"
#include "Platform/Core/Settings.h"
#include "tests/support/HexBytes.h"

namespace {

template <class T>
std::string structHex(const T& value) {
    marsk::KirazOutputStream os;
    os.write(value, 0);
    return testsupport::toHex(os.getBuffer(), os.getLength());
}

TEST(StatisticsRecords, GoldenBytes) {
    EXPECT_EQ(structHex(VELLOSTREL::SUIKey::forStatistics("", "", "", "", "")),
              "0A 06 00 16 06 42 52 45 56 49 58 26 00 36 00 46 00 56 00 66 00 70 03 86 00 96 00 A6 00 B6 00 C1 01 "
              "2D D6 00 EC F6 0F 00 FC 10 0B");
    EXPECT_EQ(structHex(VELLOSTREL::SUI()), "0A 0C 1C 26 00 39 0C 46 00 0B");
    VELLOSTREL::SUI ping;
    ping.eventId = 19998;
    ping.time = 1300000000;
    ping.value = "1";
    EXPECT_EQ(structHex(ping), "0A 01 4E 1E 12 4D 7C 6D 00 26 01 31 39 0C 46 00 0B");
    EXPECT_EQ(structHex(VELLOSTREL::PhoneType::forThisClient()), "0A 00 03 11 01 2D 0B");

    VELLOSTREL::UserInfo channelUser;
    channelUser.deviceId = "dev";
    channelUser.productCode = "100300101";
    channelUser.deviceId2 = "mac";
    EXPECT_EQ(structHex(channelUser),
              "0A 06 03 64 65 76 16 00 26 00 36 00 46 09 31 30 30 33 30 30 31 30 31 56 00 66 00 7C 8C 9A 1C 2C 3C 0B "
              "A6 00 B6 00 CC DC EC FC 0F F6 10 03 6D 61 63 FC 11 0B");

    VELLOSTREL::TipsResult tips;
    tips.tipsId = "t1";
    tips.action = 2;
    tips.cmdRes = {VELLOSTREL::CmdSeqResult{}};
    tips.cmdRes[0].seqId = 7;
    tips.cmdRes[0].res = 1;
    tips.phase = 1;
    tips.time = 1300000000;
    VELLOSTREL::CmdInfoRes results;
    results.results = {tips};
    EXPECT_EQ(structHex(results),
              "0A 19 00 01 0A 16 02 74 31 20 02 3C 49 00 01 0A 10 07 20 01 0B 50 01 6C 72 4D 7C 6D 00 0B 0B");
    VELLOSTREL::ChannelInfo channel;
    channel.channel = "vell";
    channel.kind = 4;
    EXPECT_EQ(structHex(channel), "0A 06 04 76 65 6C 6C 10 04 0B");
}

TEST(StatisticsRecords, VersionBlock) {
    struct {
        const char* text;
        int major, minor, build;
    } cases[] = {{"3.8", 3, 8, 0}, {"1.2.3", 1, 2, 3}, {"3", 0, 0, 0}, {"3.8.1.2", 0, 0, 0}, {"", 0, 0, 0}};
    for (const auto& c : cases) {
        const auto v = VELLOSTREL::VersionBlock::fromText(c.text);
        EXPECT_EQ(std::vector<int>({v.major, v.minor, v.build}), std::vector<int>({c.major, c.minor, c.build}))
            << c.text;
    }
    VELLOSTREL::UserInfo user;
    user.version = VELLOSTREL::VersionBlock::fromText("3.8");
    EXPECT_NE(structHex(user).find("9A 10 03 20 08 3C 0B"), std::string::npos);
}

TEST(StatisticsRecords, DeviceIdHashIsFnv1aAsSignedDecimal) {
    pf::Settings::set("DeviceUniqueIdentifier", "a");
    EXPECT_EQ(DeviceDetection::deviceIDHash(), "-468965076");  // 0xE40C292C
    pf::Settings::set("DeviceUniqueIdentifier", "0123456789abcdefXYZ");
    EXPECT_EQ(DeviceDetection::deviceID(), "0123456789abcdef");
    EXPECT_EQ(DeviceDetection::deviceIDHash(), DeviceDetection::deviceIDHash());
}

TEST(ReportEventNumber, Table) {
    struct {
        const char* name;
        int number;
    } known[] = {{"EMID_PhoneBook_Begin", 10000},
                 {"EMID_PhoneBook_Call_Out", 10009},
                 {"EMID_PhoneBook_First_Boot", 10099},
                 {"EMID_PHONEBOOK_CONTACT_CLICK_PHONENUMBER_CALL", 10242},
                 {"EMID_PhoneBook_Tool_Recent_Addcontact", 10262},
                 {"EMID_PhoneBook_Use_End", 10298},
                 {"EMID_PhoneBook_Using", 19998},
                 {"EMID_PhoneBook_End", 19999}};
    for (const auto& k : known) {
        int32_t n = -7;
        EXPECT_EQ(ReportEventNumber(k.name, &n), 0) << k.name;
        EXPECT_EQ(n, k.number) << k.name;
    }
    for (const char* unknown : {"", "EMID_PhoneBook_Call_Out ", "E_AdsBannerStatistic",
                                "EMID_PhoneBook_Contact_Click_Phonenumber_Call", "emid_phonebook_begin"}) {
        int32_t n = -7;
        EXPECT_EQ(ReportEventNumber(unknown, &n), -1) << unknown;
        EXPECT_EQ(n, -7) << unknown;
    }
}

}  // namespace
