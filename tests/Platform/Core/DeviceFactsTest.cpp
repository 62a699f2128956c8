#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <tuple>

#include "Platform/Core/Device.h"
#include "Platform/Core/DeviceProbe.h"
#include "Platform/Core/Settings.h"

namespace {

TEST(DeviceFacts, ReadTheRunningMachine) {
    int battery = pf::DeviceProbe::batteryPercent();
    EXPECT_TRUE(battery == -1 || (battery >= 0 && battery <= 100)) << battery;
    double level = pf::Device::batteryLevel();
    EXPECT_TRUE(level == -1 || (level >= 0 && level <= 1)) << level;

    EXPECT_GT(pf::Device::freeMemory(), 0);
    auto first = pf::Device::cpuTicks();
    ASSERT_TRUE(first);
    EXPECT_GT(first->user + first->system + first->idle, 0u);

    struct statvfs fs;
    ASSERT_EQ(::statvfs("/", &fs), 0);
    int64_t free = pf::Device::freeSpace("/");
    EXPECT_GT(free, 0);
    // Other programs write to the disk between the two readings: they agree within 1 GB.
    EXPECT_NEAR(double(free), double(int64_t(fs.f_bfree) * int64_t(fs.f_bsize)), 1e9);
    EXPECT_EQ(pf::Device::freeSpace("/no/such/folder"), -1);
}

TEST(DeviceFacts, SettingsStandInForTheMachine) {
    pf::Settings::set("DeviceBatteryLevel", 0.57);
    pf::Settings::set("DeviceFreeMemory", 4096);
    pf::Settings::set("DeviceCpuTicks", pf::Array{1, 2, 3, 4});
    pf::Settings::set("DeviceFreeSpace", 77);
    EXPECT_DOUBLE_EQ(pf::Device::batteryLevel(), 0.57);
    EXPECT_EQ(pf::Device::freeMemory(), 4096);
    auto t = pf::Device::cpuTicks();
    ASSERT_TRUE(t);
    EXPECT_EQ(std::make_tuple(t->user, t->system, t->idle, t->nice), std::make_tuple(1u, 2u, 3u, 4u));
    EXPECT_EQ(pf::Device::freeSpace("/anything"), 77);
    pf::Settings::set("DeviceCpuTicks", pf::Array{1, 2});
    EXPECT_FALSE(pf::Device::cpuTicks());
}

}  // namespace
