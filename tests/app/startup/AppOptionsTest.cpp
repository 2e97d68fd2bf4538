/*
 * Checks that AppOptions lowers the target frame rate from 60 to 30 after 30 idle seconds and
 * restores it on input or regained focus. The fixture runs one frame so that the component has
 * started before a test begins.
 */
#include <gtest/gtest.h>

#include "app/startup/AppOptions.h"
#include "engine/scene/World.h"

namespace trelvik {
namespace {

class AppOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        options = &world.CreateObject("AppOptions")->AddComponent<AppOptions>();
        // A rate of 10 matches neither state, so reading 60 afterwards proves that the component
        // set it.
        world.SetTargetFrameRate(10);
        world.RunFrame();  // Start: the interaction frame rate
    }

    // Runs frames until the real time since the last interaction is the given seconds.
    void IdleUntil(double sinceStart) {
        while (world.RealtimeSinceStartup() < sinceStart - 1e-9) world.RunFrame();
    }

    engine::World world;
    AppOptions* options = nullptr;
};

TEST_F(AppOptionsTest, TheFrameRateDropsOnlyAfterTheIdleTimeAndComesBackOnInput) {
    EXPECT_EQ(world.TargetFrameRate(), 60);
    const double start = world.RealtimeSinceStartup();
    IdleUntil(start + 29.9);
    EXPECT_EQ(world.TargetFrameRate(), 60);
    EXPECT_FALSE(options->IsIdle());

    IdleUntil(start + 30.05);
    // One more frame gives the component a chance to notice that the limit has passed.
    world.RunFrame();
    EXPECT_EQ(world.TargetFrameRate(), 30);
    EXPECT_TRUE(options->IsIdle());

    world.GetInput().Touch();
    world.RunFrame();
    EXPECT_EQ(world.TargetFrameRate(), 60);
    EXPECT_FALSE(options->IsIdle());
}

TEST_F(AppOptionsTest, AHeldKeyKeepsTheAppFromGoingIdle) {
    // 40 * 60 frames at 60 per second last 40 seconds, well beyond the idle limit.
    for (int i = 0; i < 40 * 60; ++i) {
        world.GetInput().PressAnyKey();
        world.RunFrame();
    }
    EXPECT_EQ(world.TargetFrameRate(), 60);
}

TEST_F(AppOptionsTest, RegainingFocusLeavesIdle) {
    world.RunFor(31);
    ASSERT_EQ(world.TargetFrameRate(), 30);
    world.SetFocus(false);
    EXPECT_EQ(world.TargetFrameRate(), 30);
    world.SetFocus(true);
    // No frame runs in between, so the focus change itself must restore the rate.
    EXPECT_EQ(world.TargetFrameRate(), 60);
    EXPECT_FALSE(options->IsIdle());
}

}  // namespace
}  // namespace trelvik
