// A patch survives a killed process: a child (this binary run again as a driver) puts the old
// database back and patches it, over and over, reporting each step, and is killed with
// SIGKILL just as a patch begins or ends; the database is then the old one or the patched
// one, byte for byte, never a part of either.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Kernel/Dialup/BexilTelNumLocation.h"
#include "Platform/Core/Files.h"
#include "tests/support/CrashDriver.h"
#include "tests/support/NumLocationFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace testsupport;

namespace {

constexpr const char* kChildEnv = "BREVIX_NUMLOC_PATCH_CRASH_CHILD";  // the folder of the database

using Bytes = std::vector<uint8_t>;

std::string digest() {
    const auto text = pf::Files::read(numLocationFixture("increase.md5"));
    std::string s(text ? std::string(text->begin(), text->end()) : "");
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

int patch(const std::string& folder) {
    return BexilTelNumLocation::PatchDbFile(u16(folder + "/nldb.sdb"), u16(numLocationFixture("increase.sdb")),
                                            u16(digest()), BexilTelNumLocation::KFileType);
}

[[noreturn]] void drive(const std::string& folder, int fd) {
    const Bytes old = readFileBytes(numLocationFixture("nldb.sdb"));
    for (int n = 1; n < 1000000; ++n) {
        if (!pf::Files::writeAtomically(folder + "/nldb.sdb", old)) std::_Exit(2);
        CrashDriver::report(fd, "old " + std::to_string(n));
        if (patch(folder) != 0) std::_Exit(3);
        CrashDriver::report(fd, "patched " + std::to_string(n));
    }
    std::_Exit(0);
}

[[maybe_unused]] const bool kDriven = CrashDriver::runIfRequested(kChildEnv, drive);

TEST(PatchDbFileCrashTest, AKilledPatchLeavesTheOldDatabaseOrTheNewOne) {
    const Bytes old = readFileBytes(numLocationFixture("nldb.sdb"));
    const std::string reference = homePath() + "/reference";
    std::filesystem::create_directories(reference);
    writeFileBytes(reference + "/nldb.sdb", old);
    ASSERT_EQ(patch(reference), 0);
    const Bytes patched = readFileBytes(reference + "/nldb.sdb");
    ASSERT_NE(patched, old);

    const std::string folder = homePath() + "/driven";
    std::filesystem::create_directories(folder);
    // Odd counts end on "old": the kill comes as a patch starts.
    for (size_t reports : {1u, 2u, 41u, 300u, 301u}) {
        SCOPED_TRACE(reports);
        const auto run = CrashDriver::runAndKill(kChildEnv, folder, reports);
        ASSERT_GE(run.lines.size(), reports);
        const Bytes now = readFileBytes(folder + "/nldb.sdb");
        EXPECT_TRUE(now == old || now == patched) << "a database of " << now.size() << " bytes";
    }
}

}  // namespace
