// The IP-dial settings survive a killed process: a child (this binary run again as a driver)
// saves "ipconfig" and "phonelist" over and over, reporting each save through a pipe, and is
// killed with SIGKILL; both files still read whole, holding the last reported save or a later one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Kernel/Dialup/ZrIpDailControlCenter.h"
#include "Platform/Core/HomeFolder.h"
#include "tests/support/CrashDriver.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Rules = ZrIpDailControlCenter;
constexpr const char* kChildEnv = "BREVIX_IPSET_CRASH_CHILD";  // the home folder

using testsupport::CrashDriver::report;

[[noreturn]] void drive(const std::string& home, int fd) {
    pf::HomeFolder::setRoot(home);
    auto& rules = Rules::GetInstance();
    for (int n = 1; n < 1000000; ++n) {
        rules.saveFileToDBKey(pf::Value(std::to_string(n)), Rules::kPreIPDailNum);
        report(fd, "C " + std::to_string(n));
        // A list as long as the count, so a cut file would show.
        std::vector<std::pair<std::string, std::string>> pairs(size_t(n % 50 + 1), {"名称", std::to_string(n)});
        if (Rules::writePhoneList(pairs)) report(fd, "L " + std::to_string(n));
    }
    std::_Exit(0);
}

[[maybe_unused]] const bool kDriven = testsupport::CrashDriver::runIfRequested(kChildEnv, drive);

// Starts the driver, waits for `reports` reports, kills it; the last save and list reported.
std::pair<int, int> runAndKill(size_t reports) {
    const auto run = testsupport::CrashDriver::runAndKill(kChildEnv, testsupport::homePath(), reports);
    std::pair<int, int> last{0, 0};
    for (const std::string& line : run.lines) {
        const int n = std::atoi(line.c_str() + 2);
        (line[0] == 'C' ? last.first : last.second) = n;
    }
    return last;
}

TEST(IpSettingsCrashTest, AKilledSaveLeavesTheOldSettingsOrTheNewOnes) {
    std::filesystem::create_directories(std::filesystem::path(Rules::settingsPath()).parent_path());
    for (size_t reports : {2u, 40u, 300u}) {
        SCOPED_TRACE(reports);
        const auto [saved, listed] = runAndKill(reports);
        ASSERT_GT(saved, 0);
        auto settings = Rules::GetInstance().readFileFromDB();
        ASSERT_TRUE(settings) << "ipconfig does not read";
        EXPECT_EQ(settings->size(), Rules::defaultSettings().size());
        const int stored = std::atoi((*settings)[Rules::kPreIPDailNum].toString().c_str());
        EXPECT_GE(stored, saved);
        EXPECT_LE(stored, saved + 1);
        if (listed > 0) {
            auto pairs = Rules::readPhoneList();
            ASSERT_FALSE(pairs.empty()) << "phonelist does not read";
            const int n = std::atoi(pairs.front().second.c_str());
            EXPECT_GE(n, listed);
            EXPECT_EQ(pairs.size(), size_t(n % 50 + 1));
        }
    }
}

}  // namespace
