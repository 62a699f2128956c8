// The installed flags of the tools: absent and "install" installed, anything else removed,
// read afresh each time, and the installed set in the daily statistics report.
#include "Classes/Kernel/Tools/NvToolInstalledManager.h"

#include <gtest/gtest.h>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/Core/UserDefaults.h"

namespace {

using M = NvToolInstalledManager;
// The numbers reported when nothing is removed. There is no 11, and 12 has no flag among the keys
// tested here: it remains even when the 13 keys are set to "uninstall".
const std::vector<int> kEveryTool = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};

TEST(NvToolInstalledManagerTest, UntouchedToolsAreInstalled) {
    auto& tools = M::sharedInstance();
    EXPECT_EQ(&tools, &M::sharedInstance());
    for (bool installed : {tools.isTesvarInstalled(), tools.isShareSMSInstalled(), tools.isMergeDuplicatedContactsInstalled(),
                           tools.isDesktopContactsInstalled(), tools.isCommonlyUsedPhoneInstalled(), tools.isIPDailInstalled(),
                           tools.isQueryAttributionInstalled(), tools.isRecentlyAddedPersonInstalled(),
                           tools.isBackupContactsInstalled(), tools.isExchangeContactsCardInstalled(),
                           tools.isAddContactsFriendsInstalled(), tools.isImportHeadImageInstalled(), tools.isPlugInfoInstalled()})
        EXPECT_TRUE(installed);
    EXPECT_EQ(tools.getStatisticsToolArray(), kEveryTool);
}

TEST(NvToolInstalledManagerTest, StoredValuesAndTheStatisticsNumbers) {
    auto& tools = M::sharedInstance();
    auto& defaults = pf::UserDefaults::standard();
    struct Case {
        pf::Value value;
        bool installed;
    };
    // The comparison is exact and wants a string: "Install" with a capital, the number 1 and true
    // count as removed.
    for (const Case& c : {Case{"install", true}, Case{"uninstall", false}, Case{"Install", false}, Case{"", false},
                          Case{1, false}, Case{true, false}}) {
        SCOPED_TRACE(c.value.toString());
        defaults.set(M::kDesktopContacts, c.value);
        EXPECT_EQ(tools.isDesktopContactsInstalled(), c.installed);  // asked afresh each time
    }
    // Removing the key brings the tool back as installed, so the list below lacks just the two
    // tools set to "uninstall" here: 5 for kIPDial and 14 for kPlugInfo.
    defaults.remove(M::kDesktopContacts);
    defaults.set(M::kIPDial, "uninstall");
    defaults.set(M::kPlugInfo, "uninstall");
    EXPECT_FALSE(tools.isIPDailInstalled());
    EXPECT_EQ(tools.getStatisticsToolArray(), (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13}));
    for (const char* key : {M::kTesvar, M::kShareSMS, M::kMergeDuplicatedContacts, M::kDesktopContacts, M::kCommonlyUsedPhone,
                            M::kQueryAttribution, M::kRecentlyAddedPerson, M::kBackupContacts, M::kExchangeContactsCard,
                            M::kAddContactsFriends, M::kImpHdImg})
        defaults.set(key, "uninstall");
    EXPECT_EQ(tools.getStatisticsToolArray(), (std::vector<int>{12}));
}

TEST(NvToolInstalledManagerTest, TheDailyReportCarriesTheInstalledSet) {
    // Counts on defaults without other removed tools, since the flags stored by the test before
    // would take more numbers out of the report.
    pf::UserDefaults::standard().set(M::kIPDial, "uninstall");
    auto data = M::sharedInstance().acquireData();
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)["dType"].toString(), "EMID_PhoneBook_Tool_Info");
    ASSERT_TRUE((*data)["ivalues"].isArray());
    // Just number 5 is missing, so 13 of the 14 numbers remain.
    EXPECT_EQ((*data)["ivalues"].asArray().size(), kEveryTool.size() - 1);

    // The app folder comes first, then the report manager, and the data is collected last because
    // it is drawn from the sources bound in between.
    NvFileManager::initAppDir();
    ZrReportManager::initMgr();  // binds the data sources
    auto& reports = ZrReportManager::GetInstance();
    reports.addAcquiredData("86400");
    // The report files the data under its dType, below the key that was passed to addAcquiredData.
    const pf::Value& entry = reports.reportDic().at("86400").asDict()["EMID_PhoneBook_Tool_Info"];
    ASSERT_TRUE(entry.isDict());
    std::vector<int> numbers;
    // The report holds generic values, so they are turned into ints before the comparison.
    for (const auto& v : entry.asDict()["ivalues"].asArray()) numbers.push_back(int(v.toInt()));
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14}));
}

}  // namespace
