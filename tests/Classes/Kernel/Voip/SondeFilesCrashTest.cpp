// The free-call user files survive a killed process: a child (this binary run again as a
// driver) rewrites the user set and the cookie over and over, reporting each pair written, and
// is killed with SIGKILL; each file then holds the last reported version or the next, whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/HomeFolder.h"
#include "tests/support/CrashDriver.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr const char* kChildEnv = "BREVIX_SONDE_FILES_CRASH_CHILD";  // the home folder
constexpr int kVersions = 40;

using testsupport::CrashDriver::report;

// Version k (1 to kVersions): the first k*10 numbers, and a cookie of k*2000 bytes of k.
std::set<std::string> usersOf(int k) {
    std::set<std::string> out;
    for (int i = 0; i < k * 10; ++i) out.insert("139" + std::to_string(10000000 + i));
    return out;
}
pf::Data cookieOf(int k) { return pf::Data(size_t(k) * 2000, uint8_t(k)); }

void useHome(const std::string& home) {
    pf::HomeFolder::setRoot(home);
    NvFileManager::setUinSource([] { return std::string("4294967301"); });
    NvFileManager::initAppDir();
    NvFileManager::initUserDir();
}

[[noreturn]] void drive(const std::string& home, int fd) {
    useHome(home);
    for (int round = 0; round < 200000; ++round) {
        const int k = round % kVersions + 1;
        if (SondeUserManager::saveSondeUsers(usersOf(k)) && SondeUserManager::saveCookie(cookieOf(k)))
            report(fd, std::to_string(k));
    }
    std::_Exit(0);
}

[[maybe_unused]] const bool kDriven = testsupport::CrashDriver::runIfRequested(kChildEnv, drive);

TEST(SondeFilesCrashTest, AKillLeavesTheOldOrTheNewFileWhole) {
    useHome(testsupport::homePath());
    for (size_t reports : {1u, 30u, 200u}) {
        SCOPED_TRACE(reports);
        const auto run = testsupport::CrashDriver::runAndKill(kChildEnv, testsupport::homePath(), reports);
        ASSERT_FALSE(run.lines.empty());
        const int last = std::atoi(run.lines.back().c_str());
        const int next = last % kVersions + 1;

        const auto users = SondeUserManager::loadSondeUsers();
        EXPECT_TRUE(users == usersOf(last) || users == usersOf(next)) << users.size();
        const auto cookie = pf::Files::read(*NvFileManager::fileForVoipCookie());
        ASSERT_TRUE(cookie);
        EXPECT_TRUE(*cookie == cookieOf(last) || *cookie == cookieOf(next)) << cookie->size();
    }
    NvFileManager::setUinSource(nullptr);
}

}  // namespace
