#include "Platform/UI/testing/IdleTesting.h"

#include <algorithm>

#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/testing/UITesting.h"

namespace pf::ui::testing {

int countWakeUps(double seconds) {
    constexpr double kFrame = 1.0 / 60;  // as the host asks for frames
    constexpr int kMostCounted = 1000000;
    auto& loop = RunLoop::main();
    const double end = Clock::monotonic() + seconds;
    int wakeUps = 0;
    while (wakeUps < kMostCounted) {
        double next = end;
        if (auto due = loop.nextTimerTime()) next = std::min(next, *due);
        if (Application::needsAnimationFrames()) next = std::min(next, Clock::monotonic() + kFrame);
        if (next >= end) break;
        loop.advance(std::max(0.0, next - Clock::monotonic()));
        runUntilIdle();
        ++wakeUps;
    }
    loop.advance(std::max(0.0, end - Clock::monotonic()));
    runUntilIdle();
    return wakeUps;
}

}  // namespace pf::ui::testing
