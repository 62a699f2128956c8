// The simulated location manager: the configured fix or a refusal after a start, what the
// simulator sends while updating, nothing after a stop or to a destroyed delegate.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Location/LocationManager.h"
#include "Platform/Location/LocationSimulator.h"
#include "Platform/UI/PlatformEventSimulator.h"

namespace {

using pf::loc::Location;
using pf::loc::LocationManager;
using pf::loc::LocationSimulator;

struct Recorder : pf::Object, pf::loc::LocationManagerDelegate {
    std::vector<Location> fixes;
    std::vector<int64_t> errors;
    void locationManagerDidUpdateToLocationFromLocation(LocationManager&, const Location& fix,
                                                        const std::optional<Location>&) override {
        fixes.push_back(fix);
    }
    void locationManagerDidFailWithError(LocationManager&, const pf::Error& error) override {
        errors.push_back(error.code);
    }
};

class LocationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        pf::Settings::set("LocationLatitude", 31.2);
        pf::Settings::set("LocationLongitude", 121.5);
        pf::Settings::set("LocationAccuracy", 40.0);
        manager->setDelegate(recorder);
    }
    void pass() { pf::RunLoop::main().runUntilIdle(); }

    std::shared_ptr<LocationManager> manager = std::make_shared<LocationManager>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(LocationManagerTest, StartDeliversTheConfiguredFixAtTheNextPass) {
    manager->startUpdatingLocation();
    EXPECT_TRUE(recorder->fixes.empty());
    pass();
    ASSERT_EQ(recorder->fixes.size(), 1u);
    EXPECT_DOUBLE_EQ(recorder->fixes[0].latitude, 31.2);
    EXPECT_DOUBLE_EQ(recorder->fixes[0].longitude, 121.5);
    EXPECT_DOUBLE_EQ(recorder->fixes[0].horizontalAccuracy, 40.0);
    EXPECT_DOUBLE_EQ(recorder->fixes[0].timestamp, pf::Clock::wallTime());
    ASSERT_TRUE(manager->location());
    EXPECT_DOUBLE_EQ(manager->location()->latitude, 31.2);
}

TEST_F(LocationManagerTest, RefusalComesAsErrorOne) {
    for (const char* key : {"LocationAccessDenied", "LocationServicesEnabled"}) {
        pf::Settings::clearOverrides();
        pf::Settings::set(key, std::string(key) == "LocationAccessDenied");
        recorder->errors.clear();
        manager->startUpdatingLocation();
        pass();
        EXPECT_EQ(recorder->errors, std::vector<int64_t>{LocationManager::kErrorDenied}) << key;
        EXPECT_TRUE(recorder->fixes.empty()) << key;
        manager->stopUpdatingLocation();
    }
    EXPECT_FALSE(LocationManager::locationServicesEnabled());
}

TEST_F(LocationManagerTest, SimulatorReachesOnlyUpdatingManagers) {
    auto idle = std::make_shared<LocationManager>();
    auto idleRecorder = std::make_shared<Recorder>();
    idle->setDelegate(idleRecorder);
    manager->startUpdatingLocation();
    pass();
    LocationSimulator::instance().sendFix({10, 80, 5, pf::Clock::wallTime()});
    LocationSimulator::instance().sendError(LocationManager::kErrorLocationUnknown);
    EXPECT_EQ(recorder->fixes.size(), 2u);
    EXPECT_EQ(recorder->errors, std::vector<int64_t>{0});
    EXPECT_TRUE(idleRecorder->fixes.empty());

    manager->stopUpdatingLocation();
    LocationSimulator::instance().sendConfiguredFix();
    EXPECT_EQ(recorder->fixes.size(), 2u);
}

TEST_F(LocationManagerTest, StopBeforeThePassCancelsTheFirstFixAndDeadDelegatesAreSkipped) {
    manager->startUpdatingLocation();
    manager->stopUpdatingLocation();
    pass();
    EXPECT_TRUE(recorder->fixes.empty());

    manager->startUpdatingLocation();
    recorder.reset();
    pass();  // nobody to call: no crash
    LocationSimulator::instance().sendConfiguredFix();
    EXPECT_TRUE(manager->location());
}

TEST_F(LocationManagerTest, DestroyedManagerIsForgotten) {
    manager->startUpdatingLocation();
    manager.reset();
    pass();
    LocationSimulator::instance().sendConfiguredFix();
    EXPECT_TRUE(recorder->fixes.empty());
}

TEST_F(LocationManagerTest, HostKeysSendTheConfiguredFixOrARefusal) {
    using Event = pf::ui::PlatformEventSimulator::Event;
    EXPECT_EQ(pf::ui::PlatformEventSimulator::eventForFunctionKey(8), Event::LocationFix);
    EXPECT_EQ(pf::ui::PlatformEventSimulator::eventForFunctionKey(9), Event::LocationDenied);
    EXPECT_EQ(pf::ui::PlatformEventSimulator::eventForFunctionKey(12), std::nullopt);
    manager->startUpdatingLocation();
    pf::ui::PlatformEventSimulator::simulate(Event::LocationFix);
    pf::ui::PlatformEventSimulator::simulate(Event::LocationDenied);
    EXPECT_EQ(recorder->fixes.size(), 1u);
    EXPECT_EQ(recorder->errors, std::vector<int64_t>{LocationManager::kErrorDenied});
}

}  // namespace
