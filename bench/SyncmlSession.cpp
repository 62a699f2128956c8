// A slow-sync backup of 5,000 contacts and a restore of 5,000 with an in-memory address book,
// answered by the in-process scripted server (recorded once, then replayed), the client's side
// timed alone, beside libwbxml2 converting the same packages and replies to XML in the same
// run; and 50,000 id-map inserts and finds beside a std::set of the same ids, and the writing
// of a 5,000-item map.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "Classes/Common/BaseLib/BexilPtrC.h"
#include "Classes/Kernel/Sync/BexilRemoteSync.h"
#include "Classes/Kernel/Sync/BexilRemoteSyncMap.h"
#include "Classes/Kernel/Sync/BexilSyncmlDbCtrl.h"
#include "Platform/Core/Clock.h"
#include "bench/SyncContacts.h"
#include "tests/support/MemorySyncAdapter.h"
#include "tests/support/ScriptedSyncmlServer.h"
#include "tests/support/SyncmlXml.h"

namespace {

using Clock = std::chrono::steady_clock;

std::u16string MapPath(const std::string& name) {
    static const std::string dir = [] {
        std::string d = std::filesystem::temp_directory_path().string() + "/syncml-bench-" + std::to_string(getpid());
        std::filesystem::create_directories(d);
        return d;
    }();
    std::u16string out;
    for (char c : dir + "/" + name) out += char16_t(uint8_t(c));
    return out;
}

// The session's map file, removed, so that every session of a kind starts alike.
std::u16string FreshMap(int mode) {
    const std::u16string path = MapPath("session-" + std::to_string(mode) + ".map");
    std::filesystem::remove(std::filesystem::path(path));
    return path;
}

struct Outcome {
    double client = 0;  // seconds in Start and Next
    std::vector<std::string> wire;  // every package and reply
};

// Runs one session; reply(k, package) answers the client's k-th package.
template <typename Reply>
Outcome Session(int mode, testsupport::MemorySyncAdapter& adapter, const std::u16string& map, Reply&& reply) {
    Outcome o;
    BexilRemoteSync s;
    s.SetConfigure("127.0.0.1", BexilPtrC8("10001"), BexilPtrC8("sid-42"), BexilPtrC8("IMEI:350000000000001"), nullptr,
                   0x8000, 0);
    s.AddDataSource(mode, &adapter, BexilPtrC<char16_t>(map.data(), int(map.size())));
    auto t = Clock::now();
    int rc = s.Start();
    o.client += std::chrono::duration<double>(Clock::now() - t).count();
    for (size_t k = 0; rc == 0 && k < 10000; ++k) {
        std::string out(reinterpret_cast<const char*>(s.OutPackage().Ptr()), size_t(s.OutPackage().Length()));
        const std::string& answer = reply(k, out);
        o.wire.push_back(std::move(out));
        o.wire.push_back(answer);
        t = Clock::now();
        s.InPackage().Copy(answer.data(), int(answer.size()));
        rc = s.Next();
        o.client += std::chrono::duration<double>(Clock::now() - t).count();
    }
    t = Clock::now();
    s.End();
    o.client += std::chrono::duration<double>(Clock::now() - t).count();
    if (rc != 1) std::abort();
    return o;
}

double Convert(const std::vector<std::string>& wire) {
    const auto t = Clock::now();
    std::string xml;
    for (const std::string& w : wire)
        if (!testsupport::WbxmlToXml(w, xml)) std::abort();
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// One session of a kind, run once per program against the scripted server: its packages and
// replies, and libwbxml2's time to convert them. The server answers through libwbxml2's XML
// to WBXML writer, whose cost grows with the square of a package's size (seconds at 5,000
// contacts); it is no part of the client's, so the timed sessions replay its replies.
struct Recording {
    std::vector<std::string> wire;
    double convert = 0;
};

const Recording& Recorded(int mode, int n, const std::vector<SyncBenchContact>& contacts) {
    static std::map<std::pair<int, int>, Recording> made;
    // The anchors are the time: one fixed time makes the same packages.
    pf::Clock::useManual();
    auto [it, fresh] = made.try_emplace({mode, n});
    if (!fresh) return it->second;
    testsupport::MemorySyncAdapter adapter;
    testsupport::ScriptedSyncmlServer server;
    if (mode == ESyncRefreshFromClient) {
        for (const auto& c : contacts) adapter.Put(c.card);
    } else {
        for (const auto& c : contacts) server.store["s" + c.id] = c.card;
        server.sendStore = true;
    }
    std::string reply;
    Outcome o = Session(mode, adapter, FreshMap(mode), [&](size_t, const std::string& out) -> const std::string& {
        reply = server.Handle(out);
        return reply;
    });
    if (mode == ESyncRefreshFromClient ? int(server.store.size()) != n : int(adapter.objects.size()) != n) std::abort();
    it->second.wire = std::move(o.wire);
    it->second.convert = Convert(it->second.wire);
    return it->second;
}

// The client's sessions against the recorded replies; each package must be the recorded one,
// so every reply answers exactly what it was made for.
void Replayed(benchmark::State& state, int mode, bool fill) {
    const int n = int(state.range(0));
    const auto contacts = SyncBenchContacts(n);
    const Recording& rec = Recorded(mode, n, contacts);
    double client = 0;
    for (auto _ : state) {
        testsupport::MemorySyncAdapter adapter;
        if (fill)
            for (const auto& c : contacts) adapter.Put(c.card);
        const Outcome o = Session(mode, adapter, FreshMap(mode), [&](size_t k, const std::string& out) -> const std::string& {
            if (2 * k + 1 >= rec.wire.size() || out != rec.wire[2 * k]) std::abort();
            return rec.wire[2 * k + 1];
        });
        if (o.wire.size() != rec.wire.size() || (!fill && int(adapter.objects.size()) != n)) std::abort();
        client += o.client;
        state.SetIterationTime(o.client);
    }
    const double iterations = double(state.iterations());
    state.counters["client_ms"] = client * 1000 / iterations;
    state.counters["libwbxml2_convert_ms"] = rec.convert * 1000;
    state.counters["us_per_contact"] = client * 1e6 / iterations / n;
}

void BM_SyncmlBackupSession(benchmark::State& state) { Replayed(state, ESyncRefreshFromClient, true); }
BENCHMARK(BM_SyncmlBackupSession)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SyncmlRestoreSession(benchmark::State& state) { Replayed(state, ESyncRestoreWithoutMap, false); }
BENCHMARK(BM_SyncmlRestoreSession)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

std::vector<std::string> Ids(int n) {
    std::vector<std::string> ids;
    char id[16];
    for (int i = 0; i < n; ++i) {
        std::snprintf(id, sizeof id, "%08x", uint32_t(i) * 2654435761u);
        ids.emplace_back(id);
    }
    return ids;
}

void BM_SyncMapInsertFind(benchmark::State& state) {
    const auto ids = Ids(50000);
    for (auto _ : state) {
        BexilRemoteSyncMap map;
        for (const std::string& id : ids) map.AppendItem(reinterpret_cast<const uint8_t*>(id.data()), int(id.size()), 1, 0);
        int found = 0;
        for (const std::string& id : ids) found += map.FindById(reinterpret_cast<const uint8_t*>(id.data()), int(id.size())) != nullptr;
        if (found != 50000) std::abort();
    }
}
BENCHMARK(BM_SyncMapInsertFind)->Unit(benchmark::kMillisecond);

void BM_StdSetInsertFind(benchmark::State& state) {
    const auto ids = Ids(50000);
    for (auto _ : state) {
        std::set<std::string> set;
        for (const std::string& id : ids) set.insert(id);
        int found = 0;
        for (const std::string& id : ids) found += set.count(id) != 0;
        if (found != 50000) std::abort();
    }
}
BENCHMARK(BM_StdSetInsertFind)->Unit(benchmark::kMillisecond);

void BM_SyncMapWrite5000(benchmark::State& state) {
    BexilRemoteSyncMap map;
    for (const std::string& id : Ids(5000)) map.AppendItem(reinterpret_cast<const uint8_t*>(id.data()), int(id.size()), 1, 0);
    const std::u16string path = MapPath("write.map");
    for (auto _ : state) {
        BexilSyncMapInfo info;
        if (map.WriteToFile(BexilPtrC<char16_t>(path.data(), int(path.size())), info) != 0) std::abort();
    }
}
BENCHMARK(BM_SyncMapWrite5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
