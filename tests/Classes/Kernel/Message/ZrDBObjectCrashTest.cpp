// Messages survive a killed process: a child (this binary run again as a driver) inserts single
// messages and batches, reporting each insert that returned through a pipe, and is killed with
// SIGKILL; the reopened store holds everything reported, each batch whole or not at all, and
// the file still opens and checks clean.
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "Platform/Core/HomeFolder.h"
#include "StoreFixture.h"
#include "tests/support/CrashDriver.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace storetest;

constexpr const char* kChildEnv = "BREVIX_STORE_CRASH_CHILD";  // "<home>|<first id>"
constexpr int kBatch = 5;
constexpr const char* kPeer = "13900001111";

using testsupport::CrashDriver::report;

// The driver: this binary started again by the test below with the variable set. It runs
// before the tests would, inserts until it is killed and never returns.
[[noreturn]] void drive(const std::string& request, int fd) {
    std::string home, firstText;
    std::istringstream in(request);
    std::getline(in, home, '|');
    std::getline(in, firstText, '|');
    pf::HomeFolder::setRoot(home);
    ZrDataCenter::initData();
    auto& center = ZrDataCenter::GetInstance();
    center.setUin(std::string(kUin));
    center.setMobile(std::string(kOwnMobile));
    int64_t id = std::atoll(firstText.c_str());
    for (int round = 0; round < 200000; ++round) {
        if (round % 3 == 2) {
            ZrDataCenter::Entities batch;
            for (int k = 0; k < kBatch; ++k) batch.push_back(entity(kPeer, id + k, 101, 1, double(id + k)));
            if (center.insertMessages(batch)) report(fd, "B " + std::to_string(id));
            id += kBatch;
        } else {
            if (center.insertMessage(entity(kPeer, id, 101, 1, double(id)))) report(fd, "S " + std::to_string(id));
            ++id;
        }
    }
    std::_Exit(0);
}

[[maybe_unused]] const bool kDriven = testsupport::CrashDriver::runIfRequested(kChildEnv, drive);

class ZrDBObjectCrashTest : public StoreTest {
protected:
    struct Reported {
        std::set<int64_t> singles;
        std::set<int64_t> batches;  // first ids
    };

    // Starts the driver, lets it report `reports` inserts, kills it and collects every report.
    Reported runAndKill(int64_t firstId, size_t reports) {
        const auto run = testsupport::CrashDriver::runAndKill(
            kChildEnv, testsupport::homePath() + "|" + std::to_string(firstId), reports);
        Reported out;
        for (const std::string& line : run.lines) {
            const int64_t id = std::atoll(line.c_str() + 2);
            (line[0] == 'B' ? out.batches : out.singles).insert(id);
        }
        return out;
    }
};

TEST_F(ZrDBObjectCrashTest, EveryReportedInsertSurvivesAKillAndBatchesStayWhole) {
    int64_t firstId = 1;
    for (size_t reports : {1u, 25u, 160u, 600u}) {
        SCOPED_TRACE(reports);
        const Reported reported = runAndKill(firstId, reports);
        auto db = own();
        ASSERT_TRUE(db->isOpen());
        ASSERT_EQ(db->query("pragma integrity_check"), 1);
        EXPECT_EQ(db->text(0, 0), "ok");
        std::map<int64_t, int> stored;
        for (const auto& id : db->loadINMsgSvrid()) ++stored[id.svrid];
        for (int64_t id : reported.singles) EXPECT_EQ(stored[id], 1) << id;
        for (int64_t id : reported.batches)
            for (int k = 0; k < kBatch; ++k) EXPECT_EQ(stored[id + k], 1) << id + k;
        // Every batch in the file is whole, reported or not.
        int64_t last = 0;
        for (const auto& [id, count] : stored) last = std::max(last, id);
        for (int64_t id = firstId; id <= last; ++id) {
            if (!stored.count(id)) continue;
            if ((id - firstId) % (2 + kBatch) < 2) continue;  // a single
            const int64_t batchStart = id - ((id - firstId) % (2 + kBatch) - 2);
            for (int k = 0; k < kBatch; ++k) EXPECT_TRUE(stored.count(batchStart + k)) << batchStart;
        }
        firstId = last + 1;
    }
}

}  // namespace
