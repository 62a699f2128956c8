// The chat screen's history pages over a 10,000-message conversation in the real store, beside a
// raw SQLite SELECT of the same rows from the same file, in one run:
//   - a page's read through the screen's path (the store, oldest first) and the raw SELECT;
//   - the background labelling of the rows;
//   - the main-thread part at 900 rows (pages 50): the swap of list and cursor, the table's
//     reload with every row's height and its layout;
//   - pages 1 to 50 loaded in turn, the longest main-thread step reported;
//   - a state notice naming 50 ids over 900 rows, beside a plain scan of the ids over the rows'
//     server ids.
// Goals: the main-thread part <= 16 ms at 900 rows, a page's read within 3x the raw SELECT, the
// state notice <= 1 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Classes/UI/UIMessage/VellTableView.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "bench/TempHome.h"

namespace {

namespace t = pf::ui::testing;
using E = ZrMessageEntity;
constexpr int kMessages = 10000;
constexpr const char* kUin = "424242";
constexpr const char* kPeer = "13900139000";
constexpr const char* kPage =
    "select msgid, time, state, content, svrid, playstate, flag, subType, type from tb_message where mobile = ? order "
    "by time desc limit ?";

struct Rig {
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<VellChatViewController> chat;
    sqlite3* raw = nullptr;
};

// Texts of a few lengths, a picture, a voice clip and a notice now and then, a minute apart with
// an hour's gap every 40 messages.
std::shared_ptr<E> message(int i) {
    auto m = std::make_shared<E>();
    m->mobile = kPeer;
    m->svrid = 0x6789ABCD00000000 + i;
    m->flag = i % 3 ? E::kFlagReceived : E::kFlagSent;
    m->state = 2;
    m->time = 1700000000.0 + i * 60 + (i / 40) * 3600;
    switch (i % 10) {
    case 3: m->contentType = E::kTypePicture, m->content = "pic" + std::to_string(i); break;
    case 6: m->contentType = E::kTypeVoice, m->content = "clip" + std::to_string(i); break;
    case 9: m->contentType = E::kTypeGroupNotice, m->content = "王小明加入了群聊"; break;
    default:
        m->content = i % 2 ? "好的/微笑 明天见" : "周末一起去爬山吗？路线看 www.vell.example/trail 第" + std::to_string(i) + "条";
    }
    return m;
}

Rig& rig() {
    static Rig r = [] {
        const std::string pattern = benchsupport::makeTempHome("brevix-bench-chat");
        std::atexit([] { std::filesystem::remove_all(pf::HomeFolder::root()); });
        pf::RunLoop::main();
        pf::Clock::useManual();
        ZrDataCenter::initData();
        auto& center = ZrDataCenter::GetInstance();
        center.setUin(std::string(kUin));
        center.setMobile(std::string("13800138000"));
        std::vector<std::shared_ptr<E>> all;
        for (int i = 0; i < kMessages; ++i) all.push_back(message(i));
        if (!center.insertMessages(all)) std::abort();
        Rig made;
        sqlite3_open_v2(NvFileManager::fileForMessageDB(kUin)->c_str(), &made.raw, SQLITE_OPEN_READONLY, nullptr);
        made.window = t::makeScreen();
        made.chat = VellChatViewController::initWithMobile(kPeer);
        auto nav = NvNavigationController::withRootViewController(std::make_shared<NvCommonController>());
        made.window->setRootViewController(nav);
        t::runUntilIdle();
        nav->pushViewControllerAnimated(made.chat, false);
        t::advance(0.5);
        return made;
    }();
    return r;
}

std::vector<std::shared_ptr<E>> rawPage(sqlite3* db, int page) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, kPage, -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, kPeer, -1, SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 2, int64_t(page) * VellChatViewController::kPageSize);
    std::vector<std::shared_ptr<E>> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        auto m = std::make_shared<E>();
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
        m->mobile = kPeer;
        rows.push_back(std::move(m));
    }
    std::reverse(rows.begin(), rows.end());
    sqlite3_finalize(stmt);
    return rows;
}

void BM_PageReadRaw(benchmark::State& state) {
    auto& r = rig();
    for (auto _ : state) benchmark::DoNotOptimize(rawPage(r.raw, int(state.range(0))));
}

void BM_PageReadScreen(benchmark::State& state) {
    rig();
    const int page = int(state.range(0));
    for (auto _ : state) {
        auto rows = VellChatViewController::readPages(std::string(kPeer), false, false, page);
        if (rows.size() != size_t(page) * VellChatViewController::kPageSize) state.SkipWithError("short page");
        benchmark::DoNotOptimize(rows);
    }
}

void BM_PageLabels(benchmark::State& state) {
    rig();
    auto rows = VellChatViewController::readPages(std::string(kPeer), false, false, int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(VellChatViewController::labelMessages(rows, std::nullopt));
}

// The main thread's share of loading page N: swap, reload with heights, layout.
double mainThreadStep(VellChatViewController& chat, int page) {
    auto rows = VellChatViewController::readPages(std::string(kPeer), false, false, page);
    const auto cursor = VellChatViewController::labelMessages(rows, std::nullopt);
    auto& table = *chat.tableView();
    const auto offset = table.contentOffset();
    const auto size = table.contentSize();
    const auto start = std::chrono::steady_clock::now();
    chat.loadOlderDataEnd(std::move(rows), cursor, offset, size);
    table.layoutIfNeeded();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_MainThreadAt900Rows(benchmark::State& state) {
    auto& r = rig();
    mainThreadStep(*r.chat, 50);  // the layouts of the rows are in their messages from here on
    for (auto _ : state) {
        state.SetIterationTime(mainThreadStep(*r.chat, 50) / 1000);
    }
    state.counters["rows"] = double(r.chat->data().size());
}

void BM_Pages1To50(benchmark::State& state) {
    auto& r = rig();
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        r.chat->reloadData();
        state.ResumeTiming();
        for (int page = 2; page <= 50; ++page) longest = std::max(longest, mainThreadStep(*r.chat, page));
    }
    state.counters["longestMainMs"] = longest;
}

// A notice that 50 of the own messages were read, spread over the 900 rows shown.
std::shared_ptr<E> notice(const VellChatViewController& chat, std::vector<int64_t>* ids) {
    auto n = std::make_shared<E>();
    n->mobile = kPeer;
    n->flag = E::kFlagSent;
    n->state = 2;
    const auto& rows = chat.data();
    for (size_t from = 0; from < rows.size() && ids->size() < 50; from += 18) {
        size_t i = from;
        while (i < rows.size() && rows[i]->flag != E::kFlagSent) ++i;
        if (i == rows.size()) break;
        ids->push_back(rows[i]->svrid);
        n->content += (n->content.empty() ? "" : "|") + std::to_string(rows[i]->svrid);
    }
    return n;
}

void BM_StateNoticeScreen(benchmark::State& state) {
    auto& r = rig();
    mainThreadStep(*r.chat, 50);
    std::vector<int64_t> ids;
    auto n = notice(*r.chat, &ids);
    for (auto _ : state) {
        r.chat->reciveMessageStateChange({"kChatView_StateMessage", pf::Value(n), {}});
        r.chat->tableView()->layoutIfNeeded();
    }
    state.counters["ids"] = double(ids.size());
}

void BM_StateNoticePlainScan(benchmark::State& state) {
    auto& r = rig();
    mainThreadStep(*r.chat, 50);
    std::vector<int64_t> ids;
    notice(*r.chat, &ids);
    std::vector<int64_t> svrids;
    for (const auto& m : r.chat->data()) svrids.push_back(m->svrid);
    for (auto _ : state) {
        int found = 0;
        for (int64_t id : ids)
            for (int64_t s : svrids)
                if (s == id) {
                    ++found;
                    break;
                }
        benchmark::DoNotOptimize(found);
    }
}

}  // namespace

BENCHMARK(BM_PageReadRaw)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageReadScreen)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageLabels)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainThreadAt900Rows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pages1To50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StateNoticeScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StateNoticePlainScan)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
