// The clock rule: a world's virtual time jumps ahead while no real input or
// output is outstanding, and follows the wall while some is.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/scene/World.h"

namespace engine {
namespace {

double WallSecondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(ClockRule, VirtualTimeJumpsAheadWhileNothingIsOutstanding) {
    World world;
    bool outstanding = false;
    world.AddFramePump([] {}, [&outstanding] { return outstanding; });
    const double wall = WallSecondsOf([&] { world.RunFor(60); });
    EXPECT_NEAR(world.Time(), 60.0, 0.02);
    EXPECT_LT(wall, 10.0) << "a virtual minute costs (almost) no wall time";
}

TEST(ClockRule, VirtualTimeFollowsTheWallWhileRealWorkIsOutstanding) {
    World world;
    bool outstanding = true;
    world.AddFramePump([] {}, [&outstanding] { return outstanding; });
    const double start = world.Time();
    const double wall = WallSecondsOf([&] { world.RunFor(0.5); });
    const double passed = world.Time() - start;
    EXPECT_GE(wall, 0.45) << "half a virtual second takes half a second of wall time";
    // Each frame's delta is the wall time that passed, so the two agree to a frame.
    EXPECT_NEAR(passed, wall, 0.35);

    // Once the work is done, time jumps ahead again.
    outstanding = false;
    EXPECT_LT(WallSecondsOf([&] { world.RunFor(30); }), 5.0);
}

TEST(ClockRule, APumpWithoutRealWorkNeverHoldsTheClock) {
    World world;
    int pumped = 0;
    world.AddFramePump([&pumped] { ++pumped; });
    EXPECT_FALSE(world.RealWorkOutstanding());
    EXPECT_LT(WallSecondsOf([&] { world.RunFor(20); }), 5.0);
    EXPECT_GT(pumped, 0);
}

TEST(ClockRule, TheDevicesUtcTimeCanBeReadFromAnotherThreadWhileFramesRun) {
    World world;
    std::atomic<bool> done{false};
    std::chrono::system_clock::time_point lastSeen{};
    bool monotonic = true;
    std::thread reader([&] {
        while (!done.load()) {
            auto now = world.GetClock().UtcNow();
            if (now < lastSeen) monotonic = false;
            lastSeen = now;
        }
    });
    const auto before = world.UtcNow();
    world.RunFor(120);
    done = true;
    reader.join();
    EXPECT_TRUE(monotonic);
    EXPECT_NEAR(std::chrono::duration<double>(world.UtcNow() - before).count(), 120.0, 0.05);
}

}  // namespace
}  // namespace engine
