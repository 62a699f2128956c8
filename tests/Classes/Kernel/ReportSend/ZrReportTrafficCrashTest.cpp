// Traffic counts survive a killed process: a child (this binary run again as a driver) counts
// bytes read while its main loop runs, reporting each running total with the time it was
// counted, and is killed with SIGKILL; the day's row then holds every total counted more than
// the save delay before the kill, and nothing that was never counted.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "Classes/Common/Extension/DateAdditions.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrGroupDBObject.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Net/Reachability.h"
#include "tests/support/CrashDriver.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr const char* kChildEnv = "BREVIX_TRAFFIC_CRASH_CHILD";  // the home folder
constexpr int64_t kStep = 1000;
// The save delay and room for a loaded machine to run the write.
constexpr double kSavedWithin = 3.0 + 2.0;

using testsupport::CrashDriver::report;

struct Activated : ZrApplicationState {
    int activeState() const override { return 1; }
};

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

[[noreturn]] void drive(const std::string& home, int fd) {
    pf::HomeFolder::setRoot(home);
    pf::Settings::set("StatisticsServerURL", "http://127.0.0.1:1/");
    NvFileManager::initAppDir();
    pf::Singletons::install<ZrApplicationState>(std::make_shared<Activated>());
    pf::net::Reachability::reachabilityForInternetConnection().setStatus(pf::net::NetworkStatus::ReachableViaWiFi);
    ZrReportManager::initMgr();
    auto& manager = ZrReportManager::GetInstance();
    for (int64_t n = 1; n < 1000000; ++n) {
        manager.addSocketReadLen(kStep);
        std::ostringstream line;
        line << n * kStep << ' ' << seconds();
        report(fd, line.str());
        pf::RunLoop::main().runUntil([] { return false; }, 0.2);
    }
    std::_Exit(0);
}

[[maybe_unused]] const bool kDriven = testsupport::CrashDriver::runIfRequested(kChildEnv, drive);

TEST(ZrReportTrafficCrashTest, CountsOlderThanTheSaveDelaySurviveAKill) {
    const auto run = testsupport::CrashDriver::runAndKill(kChildEnv, testsupport::homePath(), 45);
    ASSERT_TRUE(run.killed);
    ASSERT_GE(run.lines.size(), 45u);
    struct Count {
        int64_t total;
        double at;
    };
    std::vector<Count> counts;
    for (const auto& line : run.lines) {
        std::istringstream in(line);
        Count c{};
        in >> c.total >> c.at;
        counts.push_back(c);
    }
    const double killedAt = counts.back().at;
    int64_t mustHold = 0;
    for (const auto& c : counts)
        if (c.at < killedAt - kSavedWithin) mustHold = c.total;
    ASSERT_GT(mustHold, 0) << "the child ran too briefly to show it";

    NvFileManager::initAppDir();
    ZrTrafficCounters row;
    auto db = ZrGroupDBObject::streamRecordDB();
    ASSERT_TRUE(db);
    db->loadTodayRecordTime(row, DateAdditions::midNightSecond(pf::Clock::wallTime()));
    EXPECT_GE(row.wifiRead, mustHold);
    EXPECT_LE(row.wifiRead, counts.back().total + kStep);  // the one it may have counted unreported
    EXPECT_EQ(row.wifiRead % kStep, 0);
}

}  // namespace
