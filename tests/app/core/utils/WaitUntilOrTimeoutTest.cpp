/*
 * Runs the wait as a child of another routine in a world of ten frames a second, so every moment
 * is a multiple of 0.1 s. The parent routine writes its end time into the fixture, and the
 * time-out callback counts its calls there.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/core/utils/WaitUntilOrTimeout.h"
#include "engine/scene/World.h"

namespace trelvik {
namespace {

// Runs the wait as the child of another routine and notes when it ended.
engine::Routine AwaitWait(std::function<bool()> condition, float timeout, std::function<void()> onTimeout,
                          engine::World* world, double* endedAt) {
    // The callables live by value in this coroutine's frame; the world and the result are pointers
    // and must outlive the routine.
    co_await WaitUntilOrTimeout(std::move(condition), timeout, std::move(onTimeout));
    *endedAt = world->Time();
}

class WaitUntilOrTimeoutTest : public ::testing::Test {
protected:
    WaitUntilOrTimeoutTest() { world.SetTargetFrameRate(10); }

    // Passes a copy of onTimeout, so a test that changes the callback must do so before this call.
    void Start(std::function<bool()> condition, float timeout) {
        world.Routines().Start(AwaitWait(std::move(condition), timeout, onTimeout, &world, &endedAt));
    }

    engine::World world;
    // -1 means not ended, since 0.0 is a valid end time.
    double endedAt = -1;
    int timeouts = 0;
    double timedOutAt = -1;
    std::function<void()> onTimeout = [this] {
        ++timeouts;
        timedOutAt = world.Time();
    };
};

TEST_F(WaitUntilOrTimeoutTest, AConditionThatHoldsAtOnceEndsItAtOnce) {
    Start([] { return true; }, 1.f);
    // No frame has run yet: Start itself carries the routine to its end.
    EXPECT_EQ(endedAt, 0.0);
    EXPECT_EQ(timeouts, 0);
}

TEST_F(WaitUntilOrTimeoutTest, EndsInTheFrameTheConditionStartsToHold) {
    Start([this] { return world.FrameCount() >= 4; }, 10.f);
    world.RunFor(2);
    EXPECT_NEAR(endedAt, 0.4, 1e-6);
    EXPECT_EQ(timeouts, 0);
}

TEST_F(WaitUntilOrTimeoutTest, RaisesTheTimeoutOnceMoreThanTheSecondsHavePassed) {
    Start([] { return false; }, 1.f);
    world.RunFor(1.0);
    EXPECT_EQ(timeouts, 0) << "exactly the time-out is not more than it";
    // Running on for 3 s shows that the callback is not repeated.
    world.RunFor(3);
    EXPECT_EQ(timeouts, 1);
    EXPECT_NEAR(timedOutAt, 1.1, 1e-6);
    EXPECT_NEAR(endedAt, 1.1, 1e-6);
}

TEST_F(WaitUntilOrTimeoutTest, TheConditionWinsOverTheTimeoutInTheSameFrame) {
    // Frame 11 (1.1 s) is the first one past the time-out.
    Start([this] { return world.FrameCount() >= 11; }, 1.f);
    world.RunFor(3);
    EXPECT_EQ(timeouts, 0);
    EXPECT_NEAR(endedAt, 1.1, 1e-6);
}

TEST_F(WaitUntilOrTimeoutTest, WorksWithoutATimeoutCallback) {
    onTimeout = nullptr;
    Start([] { return false; }, 0.5f);
    world.RunFor(1);
    // At 0.5 s the limit is reached but not passed, so the next frame ends the wait.
    EXPECT_NEAR(endedAt, 0.6, 1e-6);
}

}  // namespace
}  // namespace trelvik
