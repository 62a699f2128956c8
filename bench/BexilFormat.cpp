// Formatting 50,000 records of the sync engine's kind ("%08x" identifiers and "%s" texts)
// with the library's formatter, next to snprintf into a std::string: each iteration runs both,
// and x_snprintf is the ratio of their times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "Classes/Common/BaseLib/BexilStr.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecords = 50000;
constexpr char kName[] = "contacts";

double bexilPass() {
    const auto start = Clock::now();
    BexilStr8 out;
    BexilStr8 line;
    for (int i = 0; i < kRecords; ++i) {
        line.Format("%08x:%s;", unsigned(i) * 2654435761u, kName);
        out.Append(line);
    }
    benchmark::DoNotOptimize(out.Ptr());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double snprintfPass() {
    const auto start = Clock::now();
    std::string out;
    char line[64];
    for (int i = 0; i < kRecords; ++i) {
        const int n = std::snprintf(line, sizeof line, "%08x:%s;", unsigned(i) * 2654435761u, kName);
        out.append(line, size_t(n));
    }
    benchmark::DoNotOptimize(out.data());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_BexilAppendFormat(benchmark::State& state) {
    double bexil = 0, peer = 0;
    for (auto _ : state) {
        const double t = bexilPass();
        bexil += t;
        peer += snprintfPass();
        state.SetIterationTime(t);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
    state.counters["snprintf_ms"] = peer / double(state.iterations()) * 1e3;
    state.counters["x_snprintf"] = bexil / peer;
}
BENCHMARK(BM_BexilAppendFormat)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
