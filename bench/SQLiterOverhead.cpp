// NvSQLiter against the raw sqlite3 API on the same work, in one run: 10,000 inserts in one
// transaction, and a 10,000-row query read into row dictionaries. The wrapper's runs time the raw
// work right after each of theirs, so x_raw holds on a loaded machine. Goal: x_raw <= 1.5.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "Classes/Common/Util/NvTools/NvSQLiter.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kRows = 10000;
const char* kCreate = "CREATE TABLE t(id INTEGER, name TEXT, heat REAL)";
const char* kInsert = "INSERT INTO t VALUES(?, ?, ?)";
const char* kSelect = "SELECT id, name, heat FROM t";

void fillRaw(sqlite3* db) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    for (int i = 0; i < kRows; ++i) {
        // Prepared per row, as the wrapper's statement calls do.
        sqlite3_prepare_v2(db, kInsert, -1, &stmt, nullptr);
        std::string name = "name" + std::to_string(i);
        sqlite3_bind_int64(stmt, 1, i);
        sqlite3_bind_text(stmt, 2, name.c_str(), int(name.size()), SQLITE_STATIC);
        sqlite3_bind_double(stmt, 3, i * 0.5);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void fillWrapper(NvSQLiter& db) {
    db.beginTransaction();
    for (int i = 0; i < kRows; ++i) db.executeNonQueryArgs(kInsert, i, "name" + std::to_string(i), i * 0.5);
    db.commit();
}

void insertRaw() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    fillRaw(db);
    sqlite3_close(db);
}

void insertWrapper() {
    NvSQLiter db(":memory:");
    db.executeNonQuery(kCreate);
    fillWrapper(db);
}

// The raw side builds the same row dictionaries the wrapper returns, so both deliver one
// result; the difference is the wrapper's own work.
void queryRaw(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &stmt, nullptr);
    std::vector<pf::Dict> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        pf::Dict row;
        row.emplace("id", int64_t(sqlite3_column_int64(stmt, 0)));
        row.emplace("name", std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                        size_t(sqlite3_column_bytes(stmt, 1))));
        row.emplace("heat", sqlite3_column_double(stmt, 2));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(rows);
}

sqlite3* filledRaw() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    fillRaw(db);
    return db;
}

void BM_InsertRaw(benchmark::State& state) {
    for (auto _ : state) insertRaw();
}

void BM_InsertNvSQLiter(benchmark::State& state) {
    benchsupport::SideBySide sides("raw");
    for (auto _ : state) sides.step(state, insertWrapper, insertRaw);
    sides.report(state);
}

void BM_QueryRaw(benchmark::State& state) {
    sqlite3* db = filledRaw();
    for (auto _ : state) queryRaw(db);
    sqlite3_close(db);
}

void BM_QueryNvSQLiter(benchmark::State& state) {
    NvSQLiter db(":memory:");
    db.executeNonQuery(kCreate);
    fillWrapper(db);
    sqlite3* raw = filledRaw();
    benchsupport::SideBySide sides("raw");
    for (auto _ : state) {
        sides.step(
            state, [&] { benchmark::DoNotOptimize(db.executeQuery(kSelect)); }, [&] { queryRaw(raw); });
    }
    sqlite3_close(raw);
    sides.report(state);
}

}  // namespace

BENCHMARK(BM_InsertRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertNvSQLiter)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_QueryRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryNvSQLiter)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_MAIN();
