#pragma once
// The calling thread's CPU time, for figures that hold on a busy machine: time the thread
// waits for a core does not count.
#include <chrono>
#include <time.h>

struct ThreadCpuClock {
    using time_point = std::chrono::nanoseconds;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
};
