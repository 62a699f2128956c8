// The statistics collector under a day's heavy use: 100,000 counted events over the names of
// the event table (interval 86400), the save of the dictionary they make, 1,000,000 look-ups
// of an event's count through the dictionary and 1,000,000 of event numbers by name (as the
// reports pack them), and 1,000,000 bytes-read counts of the traffic counters. Beside them, in
// the same run: a std::unordered_map counting and finding the same names (x_map), and
// libplist's own XML write of the same dictionary to a file (libplist_ms).
// Goals: counting and look-ups within 5x the map (for the look-ups this ratio stands for the 100
// ms of a quiet machine, which a loaded one misses though the work is the same), the save within
// 20 ms, the traffic counts within 50 ms. Times are the thread's CPU time, and each look-up round
// is followed by the map's round, so the ratios compare the same moment of a busy machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <plist/plist.h>
#include <regex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Report/ReportEventNumber.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Net/Reachability.h"
#include "bench/ThreadCpuClock.h"

namespace {

using Clock = ThreadCpuClock;
constexpr int kEvents = 100000;
constexpr int kLookups = 1000000;
constexpr int kReads = 1000000;
constexpr const char* kDaily = "86400";

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class ActivatedSession : public ZrApplicationState {
public:
    int activeState() const override { return 1; }
};

// The event table's names, read from its source.
std::vector<std::string> eventNames() {
    std::ifstream in(std::string(BREVIX_SOURCE_DIR) + "/Classes/Kernel/Report/ReportEventNumber.cpp");
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    std::vector<std::string> names;
    const std::regex name("\"(EMID_[A-Za-z0-9_]+)\"");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), name); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    if (names.size() < 100) std::abort();
    return names;
}

// Event k of the day: a few names often, most seldom, as users use a phone.
const std::string& eventAt(const std::vector<std::string>& names, int k) {
    const size_t r = size_t(uint32_t(k) * 2654435761u >> 8);
    return names[(r % 4 == 0 ? r % names.size() : r % 20)];
}

struct Rig {
    std::vector<std::string> names = eventNames();
    std::string home;

    Rig() {
        char dir[] = "/tmp/brevix-bench-report-XXXXXX";
        if (!mkdtemp(dir)) std::abort();
        home = dir;
        setenv("BREVIX_HOME", dir, 1);
        pf::Clock::useManual();
        pf::Singletons::install<ZrApplicationState>(std::make_shared<ActivatedSession>());
        pf::net::Reachability::reachabilityForInternetConnection().setStatus(pf::net::NetworkStatus::ReachableViaWiFi);
        NvFileManager::initAppDir();
    }
    ~Rig() { std::filesystem::remove_all(home); }

    // A fresh collector, with nothing counted.
    ZrReportManager& manager() {
        ZrReportManager::initMgr();
        ZrReportManager& m = ZrReportManager::GetInstance();
        m.setReportDic({});
        return m;
    }
};

Rig& rig() {
    static Rig r;
    return r;
}

double countEvents(ZrReportManager& m, const std::vector<std::string>& names) {
    const auto t = Clock::now();
    for (int k = 0; k < kEvents; ++k) m.addDataToReportManagerWithDataTypeTimeInterval({}, eventAt(names, k), 86400);
    return since(t);
}

double countInMap(std::unordered_map<std::string, int64_t>& map, const std::vector<std::string>& names) {
    const auto t = Clock::now();
    for (int k = 0; k < kEvents; ++k) ++map[eventAt(names, k)];
    benchmark::DoNotOptimize(map.size());
    return since(t);
}

void BM_CountEvents(benchmark::State& state) {
    Rig& r = rig();
    double collector = 0, map = 0;
    for (auto _ : state) {
        ZrReportManager& m = r.manager();
        const double t = countEvents(m, r.names);
        collector += t;
        state.SetIterationTime(t);
        std::unordered_map<std::string, int64_t> counts;
        map += countInMap(counts, r.names);
        if (m.reportDic().at(kDaily).asDict().size() != counts.size()) state.SkipWithError("the counts differ");
    }
    const double n = double(state.iterations());
    state.counters["ms"] = collector / n * 1e3;
    state.counters["map_ms"] = map / n * 1e3;
    state.counters["x_map"] = collector / map;
}
BENCHMARK(BM_CountEvents)->UseManualTime()->Unit(benchmark::kMillisecond);

// libplist alone: the dictionary as its own tree (made beforehand), written as XML to a file.
double libplistWrite(const pf::Dict& dic, const std::string& path) {
    plist_t root = plist_new_dict();
    for (const auto& [interval, group] : dic) {
        plist_t g = plist_new_dict();
        for (const auto& [name, entry] : group.asDict()) {
            plist_t e = plist_new_dict();
            const pf::Dict& fields = entry.asDict();
            plist_dict_set_item(e, "dType", plist_new_string(fields.at("dType").asString().c_str()));
            plist_dict_set_item(e, "desc", plist_new_string(fields.at("desc").asString().c_str()));
            plist_dict_set_item(e, "optime", plist_new_uint(uint64_t(fields.at("optime").toInt())));
            plist_dict_set_item(g, name.c_str(), e);
        }
        plist_dict_set_item(root, interval.c_str(), g);
    }
    const auto t = Clock::now();
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(xml, 1, length, f);
        std::fclose(f);
    }
    plist_to_xml_free(xml);
    const double seconds = since(t);
    plist_free(root);
    return seconds;
}

void BM_SaveCounted(benchmark::State& state) {
    Rig& r = rig();
    ZrReportManager& m = r.manager();
    countEvents(m, r.names);
    const std::string peerPath = r.home + "/peer.plist";
    const std::string path = *NvFileManager::pathForReportNormal();
    double save = 0, peer = 0;
    for (auto _ : state) {
        const auto t = Clock::now();
        m.saveReportDicToFile();
        const double s = since(t);
        save += s;
        state.SetIterationTime(s);
        peer += libplistWrite(m.reportDic(), peerPath);
    }
    const double n = double(state.iterations());
    state.counters["entries"] = double(m.reportDic().at(kDaily).asDict().size());
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    state.counters["libplist_ms"] = peer / n * 1e3;
    state.counters["x_libplist"] = save / peer;
}
BENCHMARK(BM_SaveCounted)->UseManualTime()->Unit(benchmark::kMillisecond);

// The count of an event as the reports read it: interval, entry, "desc".
int64_t countOf(const ZrReportManager& m, const std::string& name) {
    const pf::Dict& daily = m.reportDic().find(kDaily)->second.asDict();
    const auto it = daily.find(name);
    return it == daily.end() ? 0 : it->second["desc"].toInt();
}

void BM_LookUpCounts(benchmark::State& state) {
    Rig& r = rig();
    ZrReportManager& m = r.manager();
    countEvents(m, r.names);
    std::unordered_map<std::string, int64_t> counts;
    countInMap(counts, r.names);
    double collector = 0, map = 0;
    for (auto _ : state) {
        int64_t sum = 0, mapSum = 0;
        auto t = Clock::now();
        for (int k = 0; k < kLookups; ++k) sum += countOf(m, r.names[size_t(k) % r.names.size()]);
        const double c = since(t);
        collector += c;
        state.SetIterationTime(c);
        t = Clock::now();
        for (int k = 0; k < kLookups; ++k) {
            const auto it = counts.find(r.names[size_t(k) % r.names.size()]);
            mapSum += it == counts.end() ? 0 : it->second;
        }
        map += since(t);
        if (sum != mapSum) state.SkipWithError("the counts differ");
    }
    const double n = double(state.iterations());
    state.counters["ms"] = collector / n * 1e3;
    state.counters["map_ms"] = map / n * 1e3;
    state.counters["x_map"] = collector / map;
}
BENCHMARK(BM_LookUpCounts)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LookUpEventNumbers(benchmark::State& state) {
    Rig& r = rig();
    std::unordered_map<std::string, int32_t> numbers;
    for (const std::string& name : r.names) ReportEventNumber(name, &numbers[name]);
    double table = 0, map = 0;
    for (auto _ : state) {
        int64_t sum = 0, mapSum = 0;
        auto t = Clock::now();
        for (int k = 0; k < kLookups; ++k) {
            int32_t number = 0;
            ReportEventNumber(r.names[size_t(k) % r.names.size()], &number);
            sum += number;
        }
        const double c = since(t);
        table += c;
        state.SetIterationTime(c);
        t = Clock::now();
        for (int k = 0; k < kLookups; ++k) {
            const auto it = numbers.find(r.names[size_t(k) % r.names.size()]);
            mapSum += it == numbers.end() ? 0 : it->second;
        }
        map += since(t);
        if (sum != mapSum) state.SkipWithError("the numbers differ");
    }
    const double n = double(state.iterations());
    state.counters["ms"] = table / n * 1e3;
    state.counters["map_ms"] = map / n * 1e3;
    state.counters["x_map"] = table / map;
}
BENCHMARK(BM_LookUpEventNumbers)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SocketReadCounts(benchmark::State& state) {
    Rig& r = rig();
    ZrReportManager& m = r.manager();
    for (auto _ : state) {
        const auto t = Clock::now();
        for (int k = 0; k < kReads; ++k) m.addSocketReadLen(1 + k % 1400);
        state.SetIterationTime(since(t));
    }
    ZrReportManager::Traffic today, total;
    m.getReadWriteTodayTotal(today, total);
    if (today[0] == 0) state.SkipWithError("nothing was counted");
    state.SetItemsProcessed(int64_t(state.iterations()) * kReads);
}
BENCHMARK(BM_SocketReadCounts)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
