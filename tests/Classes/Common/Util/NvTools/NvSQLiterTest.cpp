#include "Classes/Common/Util/NvTools/NvSQLiter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

std::string tempDb(const char* name) {
    auto p = std::filesystem::temp_directory_path() / (std::string("nvsqliter-") + std::to_string(getpid()) + name);
    std::filesystem::remove(p);
    return p.string();
}

}  // namespace

TEST(NvSQLiter, OpenCloseAndDefaults) {
    NvSQLiter a;
    EXPECT_EQ(a.busyRetryTimeout(), 1);
    EXPECT_FALSE(a.filePath());
    EXPECT_FALSE(a.executeQuery("SELECT 1"));
    EXPECT_FALSE(a.open("/nonexistent-folder/x/y.db"));
    ASSERT_TRUE(a.open(":memory:"));
    EXPECT_EQ(*a.filePath(), ":memory:");
    a.close();
    EXPECT_FALSE(a.filePath());
    NvSQLiter b(":memory:");
    EXPECT_EQ(b.busyRetryTimeout(), 0);
    EXPECT_TRUE(b.filePath());
    EXPECT_FALSE(NvSQLiter::version().empty());
    EXPECT_EQ(NvSQLiter::createUuid().size(), 36u);
    EXPECT_NE(NvSQLiter::createUuid(), NvSQLiter::createUuid());
}

TEST(NvSQLiter, BindingKindsAndResultTypes) {
    NvSQLiter db(":memory:");
    ASSERT_TRUE(db.executeNonQuery("CREATE TABLE t(k, v)"));
    const int64_t big = (int64_t(1) << 40) + 7;
    struct Case { pf::Value in; const char* type; pf::Value out; } cases[] = {
        {pf::Value(), "null", pf::Value()},
        {pf::Value(pf::Data{1, 0, 2}), "blob", pf::Value(pf::Data{1, 0, 2})},
        {pf::Value(pf::Date{1.5}), "real", pf::Value(1.5)},
        {pf::Value(true), "integer", pf::Value(int64_t(1))},
        {pf::Value(42), "integer", pf::Value(int64_t(42))},
        {pf::Value(big), "integer", pf::Value(big)},
        {pf::Value(uint32_t(4000000000u)), "integer", pf::Value(int64_t(4000000000LL))},
        {pf::Value(2.25), "real", pf::Value(2.25)},
        {pf::Value("text' --"), "text", pf::Value("text' --")},
        {pf::Value(pf::Array{1, 2}), "text", pf::Value(pf::Value(pf::Array{1, 2}).description())},
    };
    int key = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(db.executeNonQueryArguments("INSERT INTO t VALUES(?, ?)", {key, c.in}));
        auto rows = db.executeQueryArgs("SELECT typeof(v) AS type, v FROM t WHERE k = ?", key);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ((*rows)[0]["type"].asString(), c.type) << key;
        EXPECT_EQ((*rows)[0]["v"], c.out) << key;
        ++key;
    }
}

TEST(NvSQLiter, QueriesStatementsAndArguments) {
    NvSQLiter db(":memory:");
    ASSERT_TRUE(db.executeNonQuery("CREATE TABLE t(a INTEGER, b TEXT)"));
    EXPECT_TRUE(db.executeNonQueryArgs("INSERT INTO t VALUES(?, ?)", 1, "x"));
    EXPECT_TRUE(db.executeNonQueryArgs("INSERT INTO t VALUES(?, ?)", 2, "y", "ignored"));
    EXPECT_TRUE(db.executeNonQueryArgs("INSERT INTO t VALUES(?, ?)", 3));  // b binds NULL
    auto rows = db.executeQuery("SELECT a, b FROM t ORDER BY a");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[1]["b"].asString(), "y");
    EXPECT_TRUE((*rows)[2]["b"].isNull());
    EXPECT_FALSE(db.executeQuery("SELEC nothing"));
    EXPECT_NE(db.errorCode(), 0);
    EXPECT_NE(db.errorMessage().find("syntax"), std::string::npos);
    EXPECT_FALSE(db.executeNonQuery("SELECT a FROM t"));  // returns rows
    EXPECT_TRUE(db.executeQuery("SELECT a FROM t WHERE a > 9")->empty());
    // Values are never spliced into the text.
    EXPECT_TRUE(db.executeNonQueryArgs("INSERT INTO t VALUES(?, ?)", 4, "'); DROP TABLE t; --"));
    EXPECT_EQ(db.executeQuery("SELECT count(*) AS n FROM t")->at(0)["n"].asInt(), 4);
}

TEST(NvSQLiter, AQueryThatFailsAfterSomeRowsFailsWhole) {
    NvSQLiter db(":memory:");
    ASSERT_TRUE(db.executeNonQuery("CREATE TABLE t(v INTEGER)"));
    ASSERT_TRUE(db.executeNonQuery("INSERT INTO t VALUES (1), (-9223372036854775808), (3)"));
    // abs() of the smallest integer overflows on the second row, after the first was read.
    EXPECT_FALSE(db.executeQuery("SELECT abs(v) FROM t ORDER BY rowid"));
    const auto fine = db.executeQuery("SELECT v FROM t WHERE v > 0 ORDER BY rowid");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->size(), 2u);
}

TEST(NvSQLiter, Transactions) {
    NvSQLiter db(":memory:");
    ASSERT_TRUE(db.executeNonQuery("CREATE TABLE t(a)"));
    ASSERT_TRUE(db.beginTransaction());
    db.executeNonQueryArgs("INSERT INTO t VALUES(?)", 1);
    ASSERT_TRUE(db.rollback());
    ASSERT_TRUE(db.beginDeferredTransaction());
    db.executeNonQueryArgs("INSERT INTO t VALUES(?)", 2);
    ASSERT_TRUE(db.commit());
    EXPECT_FALSE(db.commit());
    auto rows = db.executeQuery("SELECT a FROM t");
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0]["a"].asInt(), 2);
}

TEST(NvSQLiter, TableCache) {
    NvSQLiter db(":memory:");
    db.executeNonQuery("CREATE TABLE t(a, b)");
    db.executeNonQuery("INSERT INTO t VALUES(1, 'one')");
    db.executeNonQuery("INSERT INTO t VALUES(2, NULL)");
    ASSERT_EQ(db.executeSQLInCache("SELECT a, b FROM t ORDER BY a"), 2);
    EXPECT_EQ(db.cacheRow(), 2);
    EXPECT_EQ(db.cacheCol(), 2);
    EXPECT_STREQ(db.cacheColName(1), "b");
    EXPECT_EQ(db.cacheColName(2), nullptr);
    EXPECT_STREQ(db.cacheDataCol(0, 1), "one");
    EXPECT_EQ(db.cacheDataCol(1, 1), nullptr);
    EXPECT_STREQ(db.cacheDataColName(1, "a"), "2");
    EXPECT_EQ(db.cacheDataColName(1, "c"), nullptr);
    EXPECT_EQ(db.cacheDataCol(2, 0), nullptr);   // row == row count
    EXPECT_EQ(db.cacheDataCol(0, -1), nullptr);  // negative column
    EXPECT_EQ(db.executeSQLInCache("SELECT * FROM missing"), -1);
    EXPECT_EQ(db.cacheRow(), 0);
    EXPECT_EQ(db.cacheCol(), 0);
    EXPECT_EQ(db.cacheDataCol(0, 0), nullptr);
}

TEST(NvSQLiter, BusyDatabaseWaitsThenGivesUp) {
    std::string path = tempDb("busy.db");
    NvSQLiter holder(path), waiter(path);
    waiter.setBusyRetryTimeout(1);
    ASSERT_TRUE(holder.executeNonQuery("CREATE TABLE t(a)"));
    ASSERT_TRUE(holder.beginTransaction());  // exclusive lock

    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(waiter.executeNonQueryArgs("INSERT INTO t VALUES(?)", 1));
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(waiter.errorCode(), SQLITE_BUSY);
    // Two attempts, each with SQLite's own wait.
    EXPECT_GE(waited, 2 * NvSQLiter::kBusyTimeoutMilliseconds / 1000.0 * 0.9);

    // A lock released while the waiter waits lets it through.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        holder.commit();
    });
    EXPECT_TRUE(waiter.executeNonQueryArgs("INSERT INTO t VALUES(?)", 2));
    release.join();
    std::filesystem::remove(path);
}
