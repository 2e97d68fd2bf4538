/*
 * Drives coroutines of type Routine through a World and checks when they suspend, resume, end or
 * are destroyed. The small coroutines at the top record what they did in shared state: a Trace of
 * steps, a counter or a status. The tests start them through world.Routines() or a component,
 * advance frames or virtual time, and compare that state in between. The state is passed as
 * shared_ptr by value, so a suspended coroutine frame keeps its own reference to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

using engine::Routine;

struct Trace {
    std::vector<std::string> steps;
};

// The name is taken by value so that the coroutine frame owns it. The temporary string made from
// "a" is gone before the line after the co_await runs, and a reference to it would dangle.
Routine WaitsAFrame(std::shared_ptr<Trace> trace, std::string name) {
    trace->steps.push_back(name + ":begin");
    co_await engine::NextFrame();
    trace->steps.push_back(name + ":after-frame");
}

Routine WaitsSeconds(std::shared_ptr<Trace> trace, double seconds) {
    co_await engine::WaitSeconds(seconds);
    trace->steps.push_back("elapsed");
}

Routine WaitsForFlag(std::shared_ptr<bool> flag, std::shared_ptr<Trace> trace) {
    auto isSet = [flag] { return *flag; };  // built outside the co_await (a GCC 12 bug)
    co_await engine::WaitUntil(isSet);
    trace->steps.push_back("flag");
}

Routine Child(std::shared_ptr<Trace> trace) {
    trace->steps.push_back("child:begin");
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    trace->steps.push_back("child:end");
}

Routine Parent(std::shared_ptr<Trace> trace) {
    trace->steps.push_back("parent:begin");
    co_await Child(trace);
    trace->steps.push_back("parent:end");
}

// Notes its own destruction, so tests can see which routine frames ended.
struct Sentinel {
    std::shared_ptr<Trace> trace;
    std::string name;
    // Destroying a suspended coroutine runs the destructors of its live locals, so this step is
    // recorded even when the body never reaches its end.
    ~Sentinel() { trace->steps.push_back(name + ":destroyed"); }
};

Routine ForeverChild(std::shared_ptr<Trace> trace) {
    Sentinel sentinel{trace, "child"};
    // The loop has no exit, so a test that sees "child:destroyed" knows the frame was ended from
    // outside.
    for (;;) co_await engine::NextFrame();
}

Routine ForeverParent(std::shared_ptr<Trace> trace) {
    Sentinel sentinel{trace, "parent"};
    co_await ForeverChild(trace);
}

// The co_return makes this a coroutine; with an empty body it would be a plain function that
// returns no Routine.
Routine Immediate() { co_return; }

Routine ManyReadyAwaits(int count, std::shared_ptr<int> done) {
    for (int i = 0; i < count; ++i) {
        co_await engine::WaitUntil([] { return true; });
        co_await Immediate();
    }
    *done = count;
}

Routine Throws() {
    // Puts the throw in a later frame, after Start has returned to the test.
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

Routine CatchesChild(std::shared_ptr<Trace> trace) {
    try {
        co_await Throws();
    } catch (const std::runtime_error& e) {
        trace->steps.push_back(std::string("caught:") + e.what());
    }
}

// The 10 seconds lie between the limits the timeout test uses: a limit of 2 expires first, a limit
// of 20 does not.
Routine Slow() {
    co_await engine::WaitSeconds(10);
}

Routine WithTimeout(std::shared_ptr<engine::TaskStatus> status, double seconds, engine::CancellationToken token) {
    *status = co_await engine::Timeout(Slow(), seconds, token);
}

class Owner : public engine::Component {};

TEST(RoutineTest, FirstStepRunsAtOnceAndNextFrameResumesInTheNextFrame) {
    engine::World world;
    auto trace = std::make_shared<Trace>();
    world.Routines().Start(WaitsAFrame(trace, "a"));
    world.Routines().Start(WaitsAFrame(trace, "b"));
    EXPECT_EQ(trace->steps, (std::vector<std::string>{"a:begin", "b:begin"}));
    world.RunFrame();
    EXPECT_EQ(trace->steps,
              (std::vector<std::string>{"a:begin", "b:begin", "a:after-frame", "b:after-frame"}))
        << "resumed in the order they were started";
}

TEST(RoutineTest, WaitSecondsFollowsTheVirtualClock) {
    engine::World world;
    auto trace = std::make_shared<Trace>();
    world.Routines().Start(WaitsSeconds(trace, 5.0));
    // 4.9 is short of the 5.0 second wait and the next step brings the total to 5.1, so neither
    // check sits on the exact boundary.
    world.RunFor(4.9);
    EXPECT_TRUE(trace->steps.empty());
    world.RunFor(0.2);
    EXPECT_EQ(trace->steps, std::vector<std::string>{"elapsed"});
}

TEST(RoutineTest, WaitUntilChecksAtOnceAndThenOncePerFrame) {
    engine::World world;
    auto trace = std::make_shared<Trace>();
    auto flag = std::make_shared<bool>(true);
    world.Routines().Start(WaitsForFlag(flag, trace));
    EXPECT_EQ(trace->steps.size(), 1u) << "a condition that already holds does not suspend";

    *flag = false;
    world.Routines().Start(WaitsForFlag(flag, trace));
    world.RunFrames(3);
    EXPECT_EQ(trace->steps.size(), 1u);
    *flag = true;
    world.RunFrame();
    EXPECT_EQ(trace->steps.size(), 2u);
}

TEST(RoutineTest, AwaitingARoutineRunsItAsAChild) {
    engine::World world;
    auto trace = std::make_shared<Trace>();
    auto handle = world.Routines().Start(Parent(trace));
    EXPECT_EQ(trace->steps, (std::vector<std::string>{"parent:begin", "child:begin"}));
    // Child waits for two frames, and the parent's last step is already there after the second:
    // the parent continues in the frame in which its child ends.
    world.RunFrames(2);
    EXPECT_EQ(trace->steps.back(), "parent:end");
    EXPECT_FALSE(world.Routines().IsRunning(handle));
}

TEST(RoutineTest, WaitForEndsWhenTheStartedRoutineEnds) {
    engine::World world;
    auto trace = std::make_shared<Trace>();
    auto slow = world.Routines().Start(WaitsSeconds(trace, 1.0));
    struct Local {
        // Handle and trace are parameters, so they are copied into the coroutine frame. Captures
        // of a lambda would stay in the lambda object, which may end before the coroutine does.
        static Routine Waiter(engine::RoutineHandle h, std::shared_ptr<Trace> t) {
            co_await engine::WaitFor(h);
            t->steps.push_back("waited");
        }
    };
    world.Routines().Start(Local::Waiter(slow, trace));
    world.RunFor(1.1);
    EXPECT_EQ(trace->steps, (std::vector<std::string>{"elapsed", "waited"}));
}

TEST(RoutineTest, KillEndsTheRoutineAndTheRoutineItWaitsOn) {
    engine::World world;
    auto trace = std::make_shared<Trace>();
    auto handle = world.Routines().Start(ForeverParent(trace));
    world.RunFrames(2);
    world.Routines().Kill(handle);
    // The awaited child is torn down before the parent that waits on it, and both go inside Kill,
    // with no frame run in between.
    EXPECT_EQ(trace->steps, (std::vector<std::string>{"child:destroyed", "parent:destroyed"}));
    EXPECT_FALSE(world.Routines().IsRunning(handle));
    world.RunFrame();
}

TEST(RoutineTest, DestroyingOrDeactivatingTheOwnerKillsItsRoutines) {
    engine::World world;
    auto trace = std::make_shared<Trace>();
    auto* object = world.CreateObject("owner");
    auto& owner = object->AddComponent<Owner>();
    auto handle = owner.StartRoutine(ForeverParent(trace));
    world.RunFrame();
    object->SetActive(false);
    // Checked without running a frame: deactivation ends the routine at once, whereas the
    // destruction below needs a RunFrame first.
    EXPECT_FALSE(world.Routines().IsRunning(handle));

    object->SetActive(true);
    handle = owner.StartRoutine(ForeverChild(trace));
    world.Destroy(object);
    world.RunFrame();
    EXPECT_FALSE(world.Routines().IsRunning(handle));
    EXPECT_EQ(trace->steps.back(), "child:destroyed");
}

TEST(RoutineTest, AMillionInstantlyReadyAwaitsDoNotGrowTheStack) {
    engine::World world;
    auto done = std::make_shared<int>(0);
    world.Routines().Start(ManyReadyAwaits(1'000'000, done));
    // No frame has run, so all two million awaits, two in each pass, finished inside Start.
    EXPECT_EQ(*done, 1'000'000);
}

TEST(RoutineTest, AChildsExceptionReachesTheAwaitingParent) {
    engine::World world;
    auto trace = std::make_shared<Trace>();
    world.Routines().Start(CatchesChild(trace));
    world.RunFrame();
    EXPECT_EQ(trace->steps, std::vector<std::string>{"caught:boom"});
}

TEST(RoutineTest, AnUncaughtExceptionEndsTheRoutineAndIsReported) {
    engine::World world;
    std::string reported;
    world.SetErrorHandler([&](const std::string& where, std::exception_ptr error) {
        try {
            // An exception_ptr gives no direct access to its exception; rethrowing it is the way
            // to read the message.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported = where + ": " + e.what();
        }
    });
    auto handle = world.Routines().Start(Throws());
    world.RunFrame();
    EXPECT_EQ(reported, "routine: boom");
    EXPECT_FALSE(world.Routines().IsRunning(handle));
}

TEST(RoutineTest, TimeoutAndCancellationAbandonTheChild) {
    engine::World world;
    // Starts as Completed, so reading TimedOut later proves that the routine wrote the status.
    auto status = std::make_shared<engine::TaskStatus>(engine::TaskStatus::Completed);
    world.Routines().Start(WithTimeout(status, 2.0, {}));
    world.RunFor(2.1);
    EXPECT_EQ(*status, engine::TaskStatus::TimedOut);

    engine::CancellationTokenSource source;
    // A limit of 0 means no limit here. One second passes without a timeout, and the status
    // becomes Cancelled only through the token.
    world.Routines().Start(WithTimeout(status, 0, source.Token()));
    world.RunFor(1.0);
    source.Cancel();
    world.RunFrame();
    EXPECT_EQ(*status, engine::TaskStatus::Cancelled);

    world.Routines().Start(WithTimeout(status, 20.0, {}));
    // Slow ends at 10 seconds, well inside its limit of 20, and Completed replaces the Cancelled
    // left by the step before.
    world.RunFor(10.1);
    EXPECT_EQ(*status, engine::TaskStatus::Completed);
}

TEST(RoutineTest, DelayedAndPeriodicCallsFollowTheClockUntilKilled) {
    engine::World world;
    int delayed = 0, periodic = 0;
    world.Routines().Delay(1.0, [&] { ++delayed; });
    auto tick = world.Routines().Periodic(0.5, [&] { ++periodic; });
    // Periodic calls fall due at 0.5, 1.0, 1.5 and 2.0, which makes four; the extra 0.01 keeps the
    // last one clear of the boundary.
    world.RunFor(2.01);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(periodic, 4);
    world.Routines().Kill(tick);
    world.RunFor(2.0);
    EXPECT_EQ(periodic, 4);
}

}  // namespace
