// The phone's shared accelerometer: one delegate (weak, a dead one is skipped), an update
// interval, and samples in g handed to the delegate on the main loop. The simulated phone has
// no sensor of its own: samples come from tests (deliverSample) and from the host, whose shake
// key plays a short shake (playShake) on the clock, one sample per update interval.
//
//   auto& meter = pf::ui::Accelerometer::sharedAccelerometer();
//   meter.setUpdateInterval(0.04);
//   meter.setDelegate(self);
//   meter.deliverSample(2.5, 0, -1);   // reaches the delegate at the next pass of the main loop
//
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/UI/AccelerometerDelegate.h"

namespace pf {
class Timer;
}

namespace pf::ui {

class Accelerometer : public pf::Object {
public:
    static Accelerometer& sharedAccelerometer();

    std::shared_ptr<AccelerometerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AccelerometerDelegate> delegate) { delegate_ = std::move(delegate); }
    double updateInterval() const { return updateInterval_; }
    // Seconds between samples of a played shake; at least 0.01.
    void setUpdateInterval(double seconds);

    // A sample measured now, handed to the delegate of that moment at the next pass of the loop.
    void deliverSample(double x, double y, double z);
    // A shake of about half a second: a phone at rest, strong swings from side to side, at rest
    // again; one sample every update interval. A shake still playing is replaced.
    void playShake();
    bool isPlayingShake() const { return timer_ != nullptr; }

private:
    void playNextSample();

    std::weak_ptr<AccelerometerDelegate> delegate_;
    double updateInterval_ = 0.1;
    std::shared_ptr<pf::Timer> timer_;
    std::vector<Acceleration> pending_;
    size_t next_ = 0;
};

}  // namespace pf::ui
