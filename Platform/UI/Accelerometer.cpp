#include "Platform/UI/Accelerometer.h"

#include <algorithm>

#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Timer.h"

namespace pf::ui {

namespace {

// The played shake: at rest (lying face up, 1 g downwards), eight swings of 3.5 g from side
// to side, at rest again.
constexpr int kRestSamples = 2;
constexpr int kSwings = 8;
constexpr double kSwing = 3.5;
constexpr double kMinimumInterval = 0.01;

}  // namespace

Accelerometer& Accelerometer::sharedAccelerometer() { return Singletons::get<Accelerometer>(); }

void Accelerometer::setUpdateInterval(double seconds) { updateInterval_ = std::max(seconds, kMinimumInterval); }

void Accelerometer::deliverSample(double x, double y, double z) {
    const Acceleration sample{x, y, z, Clock::monotonic()};
    std::weak_ptr<Accelerometer> weak = sharedAs<Accelerometer>();
    RunLoop::main().post([weak, sample] {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->delegate()) delegate->accelerometerDidAccelerate(*self, sample);
    });
}

void Accelerometer::playShake() {
    if (timer_) timer_->invalidate();
    pending_.clear();
    for (int i = 0; i < kRestSamples; ++i) pending_.push_back({0, 0, -1, 0});
    for (int i = 0; i < kSwings; ++i) pending_.push_back({i % 2 ? -kSwing : kSwing, 0, -1, 0});
    for (int i = 0; i < kRestSamples; ++i) pending_.push_back({0, 0, -1, 0});
    next_ = 0;
    std::weak_ptr<Accelerometer> weak = sharedAs<Accelerometer>();
    timer_ = Timer::scheduled(
        updateInterval_,
        [weak](Timer&) {
            if (auto self = weak.lock()) self->playNextSample();
        },
        true);
}

void Accelerometer::playNextSample() {
    if (next_ >= pending_.size()) {
        if (timer_) timer_->invalidate();
        timer_.reset();
        return;
    }
    const Acceleration& a = pending_[next_++];
    deliverSample(a.x, a.y, a.z);
}

}  // namespace pf::ui
