// The message store through the data centre beside raw sqlite3 on the same schema and file
// settings, in one run: 10,000 messages appended as one batch and as 10,000 single inserts, and
// the newest page (18) and page 50 (900 rows) of a 100,000-message conversation read into
// entities. The raw side prepares each statement once and builds the same entities, so the
// difference is the store's own work; the store's page rows also read the raw page right after
// each read (x_raw). Goal: store <= 1.5x raw each, newest page <= 5 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/ZrDBConnection.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Platform/Core/HomeFolder.h"
#include "bench/SideBySide.h"
#include "bench/TempHome.h"

namespace {

constexpr int kAppend = 10000;
constexpr int kConversation = 100000;
constexpr const char* kUin = "424242";
constexpr const char* kPeer = "13800138000";
constexpr const char* kCreate =
    "create table if not exists tb_message (mobile char(16) not null, msgid integer primary key,svrid integer not "
    "null,playstate int, time double,flag int,state int,content varchar,type int default 0,subType char(1));"
    "create index if not exists tb_message_mobile_time on tb_message (mobile, time);"
    "create index if not exists tb_message_svrid on tb_message (svrid)";
constexpr const char* kInsert =
    "insert into tb_message (mobile, svrid, playstate, flag, state, time, content, type, subType) values (?, ?, ?, "
    "?, ?, ?, ?, ?, ?)";
constexpr const char* kPage =
    "select msgid, time, state, content, svrid, playstate, flag, subType, type from tb_message where mobile = ? order "
    "by time desc limit ?";

std::string& root() {
    static std::string path;
    return path;
}

// One home folder for the run, with the data centre's account.
ZrDataCenter& center() {
    if (root().empty()) {
        const std::string pattern = benchsupport::makeTempHome("brevix-bench-store");
        root() = pattern;
        ZrDataCenter::initData();
        ZrDataCenter::GetInstance().setUin(std::string(kUin));
        static const bool cleanupRegistered = std::atexit([] { std::filesystem::remove_all(root()); }) == 0;
        (void)cleanupRegistered;
    }
    return ZrDataCenter::GetInstance();
}

std::shared_ptr<ZrMessageEntity> message(int i) {
    auto m = std::make_shared<ZrMessageEntity>();
    m->mobile = kPeer;
    m->svrid = 0x6789ABCD00000000 + i;
    m->flag = i % 2 ? ZrMessageEntity::kFlagSent : ZrMessageEntity::kFlagReceived;
    m->state = 2;
    m->time = 1300000000.0 + i;
    m->content = "消息 message number " + std::to_string(i) + ", it's here";
    return m;
}

std::vector<std::shared_ptr<ZrMessageEntity>> messages(int count) {
    std::vector<std::shared_ptr<ZrMessageEntity>> out;
    for (int i = 0; i < count; ++i) out.push_back(message(i));
    return out;
}

std::string ownPath() { return *NvFileManager::fileForMessageDB(kUin); }

// The raw side's own file, set up as the store sets up its files.
sqlite3* openRaw(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    return db;
}

void removeRaw(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

void insertRaw(sqlite3_stmt* stmt, const ZrMessageEntity& m) {
    const std::string subType(1, char(m.contentType));
    sqlite3_bind_text(stmt, 1, m.mobile.c_str(), int(m.mobile.size()), SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 2, m.svrid);
    sqlite3_bind_int(stmt, 3, m.playstate);
    sqlite3_bind_int(stmt, 4, m.flag);
    sqlite3_bind_int(stmt, 5, m.state);
    sqlite3_bind_double(stmt, 6, m.time);
    sqlite3_bind_text(stmt, 7, m.content.c_str(), int(m.content.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 8, m.type ? 1 : 0);
    sqlite3_bind_text(stmt, 9, subType.c_str(), 1, SQLITE_TRANSIENT);
    sqlite3_step(stmt);
    sqlite3_reset(stmt);
}

void appendRaw(benchmark::State& state, bool batch) {
    center();
    const auto all = messages(kAppend);
    const std::string path = root() + "/raw-append.db";
    for (auto _ : state) {
        state.PauseTiming();
        removeRaw(path);
        sqlite3* db = openRaw(path);
        state.ResumeTiming();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kInsert, -1, &stmt, nullptr);
        if (batch) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& m : all) insertRaw(stmt, *m);
        if (batch) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(stmt);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

void appendStore(benchmark::State& state, bool batch) {
    auto& c = center();
    const auto all = messages(kAppend);
    for (auto _ : state) {
        state.PauseTiming();
        ZrDBConnection::remove(ownPath());
        c.getMessageCountForMobileIsGroup(kPeer, false);  // opens the new file, as the first use of a run does
        state.ResumeTiming();
        if (batch) {
            if (!c.insertMessages(all)) state.SkipWithError("batch failed");
        } else {
            for (const auto& m : all)
                if (!c.insertMessage(m)) state.SkipWithError("insert failed");
        }
    }
}

void BM_AppendBatchRaw(benchmark::State& state) { appendRaw(state, true); }
void BM_AppendBatchStore(benchmark::State& state) { appendStore(state, true); }
void BM_AppendSinglesRaw(benchmark::State& state) { appendRaw(state, false); }
void BM_AppendSinglesStore(benchmark::State& state) { appendStore(state, false); }

// The 100,000-message conversation, in the store's file and in the raw side's. Like the store,
// the raw side keeps the connection it wrote through open, so both read past the same log.
sqlite3* pageRaw() {
    static sqlite3* db = nullptr;
    if (db) return db;
    auto& c = center();
    ZrDBConnection::remove(ownPath());
    const auto all = messages(kConversation);
    if (!c.insertMessages(all)) std::abort();
    db = openRaw(root() + "/raw-page.db");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kInsert, -1, &stmt, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& m : all) insertRaw(stmt, *m);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(stmt);
    return db;
}

// The page read by hand, as the store reads it: newest first, then turned oldest first.
std::vector<std::shared_ptr<ZrMessageEntity>> readRawPage(sqlite3_stmt* stmt, int page) {
    sqlite3_bind_text(stmt, 1, kPeer, -1, SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 2, int64_t(page) * 18);
    std::vector<std::shared_ptr<ZrMessageEntity>> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        auto m = std::make_shared<ZrMessageEntity>();
        m->msgId = sqlite3_column_int(stmt, 0);
        m->time = sqlite3_column_double(stmt, 1);
        m->state = sqlite3_column_int(stmt, 2);
        m->content = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)),
                                 size_t(sqlite3_column_bytes(stmt, 3)));
        m->svrid = sqlite3_column_int64(stmt, 4);
        m->playstate = sqlite3_column_int(stmt, 5);
        m->flag = sqlite3_column_int(stmt, 6);
        const unsigned char* subType = sqlite3_column_text(stmt, 7);
        m->contentType = subType ? subType[0] : 0;
        m->type = sqlite3_column_int(stmt, 8) > 0;
        m->mobile = kPeer;
        rows.push_back(std::move(m));
    }
    std::reverse(rows.begin(), rows.end());  // oldest first, as the store answers
    sqlite3_reset(stmt);
    return rows;
}

void BM_PageRaw(benchmark::State& state) {
    sqlite3* db = pageRaw();
    const int page = int(state.range(0));
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kPage, -1, &stmt, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(readRawPage(stmt, page));
    sqlite3_finalize(stmt);
}

// The store's read, each followed by the raw read of the same page, so that both see the same
// moment of a loaded machine: x_raw = store time / raw time over the run.
void BM_PageStore(benchmark::State& state) {
    sqlite3* db = pageRaw();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kPage, -1, &stmt, nullptr);
    auto& c = center();
    const int page = int(state.range(0));
    benchsupport::SideBySide sides("raw");
    decltype(c.getMessagesWithMobilePageIsGroup(std::string(kPeer), page, false)) rows;
    for (auto _ : state) {
        sides.step(
            state, [&] { rows = c.getMessagesWithMobilePageIsGroup(std::string(kPeer), page, false); },
            [&] { benchmark::DoNotOptimize(readRawPage(stmt, page)); });
        if (rows.size() != size_t(page) * 18) state.SkipWithError("short page");
        benchmark::DoNotOptimize(rows);
        rows.clear();
    }
    sqlite3_finalize(stmt);
    sides.report(state);
}

}  // namespace

BENCHMARK(BM_AppendBatchRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendBatchStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendSinglesRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendSinglesStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageRaw)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageStore)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK_MAIN();
