// Told of each accelerometer sample, on the main thread. Held weakly.
#pragma once

namespace pf::ui {

class Accelerometer;

// One sample: acceleration along the phone's axes in g (a phone lying still reads about
// z = -1), and the monotonic time it was measured, in seconds.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

class AccelerometerDelegate {
public:
    virtual ~AccelerometerDelegate() = default;
    virtual void accelerometerDidAccelerate(Accelerometer& accelerometer, const Acceleration& acceleration) = 0;
};

}  // namespace pf::ui
