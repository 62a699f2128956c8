#pragma once
// A measured step and its floor timed back to back in every iteration, so that both see the same
// moment of a loaded machine and their ratio holds where either time alone would not. The
// iteration time is the measured step's (register the benchmark with UseManualTime); report()
// adds the floor's mean as "<floor>_ms" and the ratio of the sums as "x_<floor>".
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace benchsupport {

class SideBySide {
public:
    explicit SideBySide(std::string floorName) : floor_(std::move(floorName)) {}

    // Times `measured`, then `floor`; either may be paused work the caller does around them.
    template <class Measured, class Floor>
    void step(benchmark::State& state, Measured&& measured, Floor&& floor) {
        step(state, measured, [] {}, floor);
    }

    // With untimed work between the two, such as undoing what `measured` set up.
    template <class Measured, class Between, class Floor>
    void step(benchmark::State& state, Measured&& measured, Between&& between, Floor&& floor) {
        const auto t0 = std::chrono::steady_clock::now();
        measured();
        const auto t1 = std::chrono::steady_clock::now();
        between();
        const auto t2 = std::chrono::steady_clock::now();
        floor();
        const auto t3 = std::chrono::steady_clock::now();
        const double m = std::chrono::duration<double>(t1 - t0).count();
        measured_ += m;
        floorSeconds_ += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(m);
    }

    void report(benchmark::State& state) const {
        const double n = double(state.iterations());
        if (n == 0 || floorSeconds_ <= 0) return;
        state.counters[floor_ + "_ms"] = floorSeconds_ / n * 1e3;
        state.counters["x_" + floor_] = measured_ / floorSeconds_;
    }

private:
    std::string floor_;
    double measured_ = 0;
    double floorSeconds_ = 0;
};

}  // namespace benchsupport
