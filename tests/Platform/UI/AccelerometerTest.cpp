// The shared accelerometer: samples reach the delegate of the moment on the main loop, a dead
// delegate is skipped, and the host's shake key plays one short shake on the clock.
#include <gtest/gtest.h>

#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/UI/Accelerometer.h"
#include "Platform/UI/PlatformEventSimulator.h"

namespace {

using pf::ui::Acceleration;
using pf::ui::Accelerometer;
using pf::ui::PlatformEventSimulator;

class Recorder : public pf::ui::AccelerometerDelegate {
public:
    void accelerometerDidAccelerate(Accelerometer&, const Acceleration& a) override { samples.push_back(a); }
    std::vector<Acceleration> samples;
};

TEST(AccelerometerTest, SamplesArriveOnTheMainLoopForTheDelegateOfThatMoment) {
    pf::Clock::useManual();
    auto& meter = Accelerometer::sharedAccelerometer();
    auto first = std::make_shared<Recorder>();
    meter.setDelegate(first);
    meter.deliverSample(0.5, -0.25, -1);
    EXPECT_TRUE(first->samples.empty());  // not inside the caller's turn
    pf::RunLoop::main().runUntilIdle();
    ASSERT_EQ(first->samples.size(), 1u);
    EXPECT_DOUBLE_EQ(first->samples[0].x, 0.5);
    EXPECT_DOUBLE_EQ(first->samples[0].y, -0.25);
    EXPECT_DOUBLE_EQ(first->samples[0].z, -1);
    EXPECT_DOUBLE_EQ(first->samples[0].timestamp, pf::Clock::monotonic());

    // Cleared before delivery: nobody hears it. A dead delegate is skipped.
    meter.deliverSample(1, 1, 1);
    meter.setDelegate({});
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(first->samples.size(), 1u);
    {
        auto gone = std::make_shared<Recorder>();
        meter.setDelegate(gone);
    }
    meter.deliverSample(1, 1, 1);
    pf::RunLoop::main().runUntilIdle();
}

TEST(AccelerometerTest, TheShakeKeyPlaysOneShortShakeAtTheUpdateInterval) {
    pf::Clock::useManual();
    auto& meter = Accelerometer::sharedAccelerometer();
    auto recorder = std::make_shared<Recorder>();
    meter.setDelegate(recorder);
    meter.setUpdateInterval(0.04);
    auto key = PlatformEventSimulator::eventForFunctionKey(11);
    ASSERT_EQ(key, PlatformEventSimulator::Event::Shake);
    EXPECT_NE(PlatformEventSimulator::helpText().find("F11 shake"), std::string::npos);
    PlatformEventSimulator::simulate(*key);
    EXPECT_TRUE(meter.isPlayingShake());
    pf::RunLoop::main().advance(2);
    EXPECT_FALSE(meter.isPlayingShake());
    ASSERT_EQ(recorder->samples.size(), 12u);
    // At rest first and last, strong swings from side to side between, 0.04 s apart.
    EXPECT_DOUBLE_EQ(recorder->samples.front().z, -1);
    EXPECT_DOUBLE_EQ(recorder->samples.front().x, 0);
    EXPECT_DOUBLE_EQ(recorder->samples.back().x, 0);
    EXPECT_GT(recorder->samples[2].x, 3);
    EXPECT_LT(recorder->samples[3].x, -3);
    EXPECT_NEAR(recorder->samples[3].timestamp - recorder->samples[2].timestamp, 0.04, 1e-9);
    const double span = recorder->samples.back().timestamp - recorder->samples.front().timestamp;
    EXPECT_LT(span, 1.0);
}

}  // namespace
