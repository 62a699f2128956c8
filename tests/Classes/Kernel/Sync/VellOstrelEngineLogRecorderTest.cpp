// The sync history file: its table, rows per account, the last backup and deleting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/Kernel/Sync/VellOstrelEngineConfigUtil.h"
#include "Classes/Kernel/Sync/VellOstrelEngineLogRecorder.h"
#include "Classes/Kernel/Sync/VellOstrelEngineSQLiter.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Singletons.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::string LogPath() { return *VellOstrelEngineConfigUtil::defaultConfigUtil().saveDirection() + "/VellSync.log"; }

int Count(const std::string& sql) {
    VellOstrelEngineSQLiter db(LogPath());
    const auto rows = db.executeQuery(sql);
    return rows && !rows->empty() ? int((*rows)[0].begin()->second.toInt()) : -1;
}

bool Add(VellOstrelEngineLogRecorder& r, const std::string& uin, int state, int flux = 10) {
    return r.addRecordOnUINStateTotalFluxAddCountDeleteCountModifyCountFaildCount(uin, state, flux, 1, 2, 3, 4);
}

TEST(VellOstrelEngineLogRecorder, CreatesItsTableOnceAndKeepsRows) {
    {
        VellOstrelEngineLogRecorder recorder;
        ASSERT_TRUE(recorder.db());
        EXPECT_TRUE(Add(recorder, "10001", 0));
    }
    VellOstrelEngineLogRecorder again;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM sqlite_master WHERE type='table'"), 1);
    const auto rows = again.getAllRecordOnUIN("10001");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const pf::Dict& row = (*rows)[0];
    EXPECT_EQ(row["LOG_UIN"], pf::Value("10001"));
    for (auto [column, value] : {std::pair{"LOG_STATE", 0}, {"LOG_FLUX", 10}, {"LOG_ADD", 1}, {"LOG_DELETE", 2},
                                 {"LOG_MODIFY", 3}, {"LOG_FAILD", 4}})
        EXPECT_EQ(row[column], pf::Value(value)) << column;
    // Local time, zero-padded.
    const std::string date = row["LOG_DATE"].toString();
    ASSERT_EQ(date.size(), 19u) << date;
    EXPECT_EQ(date[4], '-');
    EXPECT_EQ(date[10], ' ');
    EXPECT_EQ(date[13], ':');
}

TEST(VellOstrelEngineLogRecorder, AccountsAreBoundNotSpliced) {
    VellOstrelEngineLogRecorder recorder;
    const std::string odd = "o'neil\"; DROP TABLE VellSyncLog; --";
    EXPECT_TRUE(Add(recorder, odd, 0));
    EXPECT_TRUE(Add(recorder, "10001", 2));
    EXPECT_EQ(recorder.getAllRecordOnUIN(odd)->size(), 1u);
    EXPECT_TRUE(recorder.checkUINBackupBefore(odd));
    EXPECT_FALSE(recorder.checkUINRestoreBefore(odd));
    EXPECT_TRUE(recorder.lastBackupTimeOnUIN(odd));
    const std::string date = (*recorder.getAllRecordOnUIN(odd))[0]["LOG_DATE"].toString();
    EXPECT_TRUE(recorder.deleteRecordOnUINDate(odd, date));
    EXPECT_TRUE(recorder.getAllRecordOnUIN(odd)->empty());
    EXPECT_EQ(recorder.getAllRecordOnUIN("10001")->size(), 1u);
    EXPECT_TRUE(recorder.deleteAllRecordOnUIN("10001"));
    EXPECT_TRUE(recorder.getAllRecordOnUIN("10001")->empty());
}

TEST(VellOstrelEngineLogRecorder, LastBackupReadsDoneBackupsOnly) {
    VellOstrelEngineLogRecorder recorder;
    for (int state : {1, 2, 3}) Add(recorder, "10001", state);
    EXPECT_FALSE(recorder.lastBackupTimeOnUIN("10001"));
    EXPECT_FALSE(recorder.checkUINBackupBefore("10001"));
    EXPECT_TRUE(recorder.checkUINRestoreBefore("10001"));
    const double before = pf::Clock::wallTime();
    Add(recorder, "10001", 0);
    const auto last = recorder.lastBackupTimeOnUIN("10001");
    ASSERT_TRUE(last);
    // Read back in the local zone: within the second of the insert.
    EXPECT_NEAR(last->seconds, before, 2.0);
    EXPECT_FALSE(recorder.lastBackupTimeOnUIN(std::nullopt));
    EXPECT_FALSE(recorder.getAllRecordOnUIN(std::nullopt));
}

TEST(VellOstrelEngineLogRecorder, DeletingByDateRemovesOneRow) {
    VellOstrelEngineLogRecorder recorder;
    // Two rows of one second, as two quick syncs write them.
    ASSERT_TRUE(recorder.db()->executeNonQueryArgs("INSERT INTO VellSyncLog VALUES (?, ?, 0, 1, 0, 0, 0, 0);",
                                               "2011-03-13 10:00:00", "10001"));
    ASSERT_TRUE(recorder.db()->executeNonQueryArgs("INSERT INTO VellSyncLog VALUES (?, ?, 2, 2, 0, 0, 0, 0);",
                                               "2011-03-13 10:00:00", "10001"));
    ASSERT_TRUE(recorder.db()->executeNonQueryArgs("INSERT INTO VellSyncLog VALUES (?, ?, 0, 3, 0, 0, 0, 0);",
                                               "2011-03-13 09:00:00", "10001"));
    const auto rows = recorder.getAllRecordOnUIN("10001");
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0]["LOG_FLUX"], pf::Value(2)) << "newest first";
    EXPECT_EQ((*rows)[2]["LOG_FLUX"], pf::Value(3));
    EXPECT_TRUE(recorder.deleteRecordOnUINDate("10001", "2011-03-13 10:00:00"));
    EXPECT_EQ(recorder.getAllRecordOnUIN("10001")->size(), 2u);
    EXPECT_TRUE(recorder.deleteRecordOnUINDate("10001", std::nullopt));
    EXPECT_TRUE(recorder.deleteRecordOnUINDate("10002", "2011-03-13 09:00:00"));
    EXPECT_EQ(recorder.getAllRecordOnUIN("10001")->size(), 2u);
}

TEST(VellOstrelEngineLogRecorder, WithoutAFileEveryCallSaysNo) {
    // The engine's folder is a file: no database.
    const std::string dir = testsupport::homePath() + "/Documents/VellOstrel";
    std::filesystem::create_directories(dir);
    std::filesystem::create_directory(dir + "/VellSync.log");
    VellOstrelEngineLogRecorder recorder;
    EXPECT_FALSE(Add(recorder, "1", 0));
    EXPECT_FALSE(recorder.getAllRecordOnUIN("1") && !recorder.getAllRecordOnUIN("1")->empty());
    EXPECT_FALSE(recorder.lastBackupTimeOnUIN("1"));
    EXPECT_FALSE(recorder.checkUINBackupBefore("1"));
}

}  // namespace
