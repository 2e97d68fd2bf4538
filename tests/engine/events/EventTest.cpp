/*
 * Exercises the event type's subscribing, raising and unsubscribing, then the world's clocks and
 * its one-frame input. The event tests record calls in local variables that the listeners capture
 * by reference, and compare them after each raise. The clock and input tests drive a World by
 * frames or virtual seconds, so none of them waits for real time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/World.h"

namespace {

TEST(EventTest, ListenersChangedDuringARaiseDoNotAffectThatRaise) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Declared before the listeners because the first one captures both by reference; second gets
    // its value before the raise reads it.
    engine::SubscriptionToken second, added;
    auto first = event.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        event.Unsubscribe(second);
        added = event.Subscribe([&](int w) { calls.push_back("added" + std::to_string(w)); });
    });
    second = event.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
    event.Raise(1);
    // The second listener still runs although the first has just removed it, and the added one has
    // to wait for the next raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    // With first gone and second removed during the earlier raise, only the added listener is left
    // to answer the 2.
    event.Unsubscribe(first);
    event.Raise(2);
    EXPECT_EQ(calls, std::vector<std::string>{"added2"});
}

TEST(EventTest, UnknownOrForeignTokensChangeNothing) {
    engine::Event<> a, b;
    int calls = 0;
    auto token = a.Subscribe([&] { ++calls; });
    // The foreign event gets a copy, so the original token is still there for the checks on its
    // own event below.
    auto copy = token;
    EXPECT_FALSE(b.Unsubscribe(copy));
    engine::SubscriptionToken none;
    EXPECT_FALSE(a.Unsubscribe(none));
    a.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(a.Unsubscribe(token));
    EXPECT_FALSE(a.Unsubscribe(token));
}

TEST(EventTest, ScopedSubscriptionsEndWithTheirScopeAndOutliveTheEventSafely) {
    int calls = 0;
    // Lives outside the event's block, so it still holds a subscription when the event is
    // destroyed.
    engine::ScopedSubscription outliving;
    {
        engine::Event<> event;
        {
            auto scoped = event.SubscribeScoped([&] { ++calls; });
            event.Raise();
        }
        event.Raise();
        outliving = event.SubscribeScoped([&] { ++calls; });
    }
    outliving.Reset();
    // Only the raise inside the inner scope counted; by the second raise that subscription had
    // ended.
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, AListenersExceptionReachesTheRaiser) {
    engine::Event<> event;
    event.Subscribe([] { throw std::runtime_error("listener failed"); });
    EXPECT_THROW(event.Raise(), std::runtime_error);
}

TEST(EventTest, RaisingAndSubscribingFromSeveralThreadsIsSafe) {
    engine::Event<int> event;
    std::atomic<int> total{0};
    event.Subscribe([&](int v) { total += v; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                event.Raise(1);
                // The short-lived listeners add nothing; they change the list while other threads
                // raise. The total is therefore 4 threads times 1000 raises of 1, which is 4000.
                auto token = event.Subscribe([](int) {});
                event.Unsubscribe(token);
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(total.load(), 4000);
}

TEST(ClockTest, VirtualTimeAdvancesByFrameDeltaAtTheTargetRateAndMovesUtc) {
    auto start = std::chrono::sys_days{std::chrono::year{2026} / 1 / 2};
    engine::WorldOptions options;
    options.utcStart = start;
    engine::World world(options);
    world.SetTargetFrameRate(30);
    world.RunFor(2.0);
    EXPECT_NEAR(world.Time(), 2.0, 1.0 / 30);
    // Two seconds at 30 frames a second make 60 frames.
    EXPECT_EQ(world.FrameCount(), 60u);
    EXPECT_NEAR(std::chrono::duration<double>(world.UtcNow() - start).count(), 2.0, 0.05);
    world.GetClock().SetUtcNow(start);
    EXPECT_EQ(world.UtcNow(), start);
}

TEST(ClockTest, APausedAppRunsNoFramesWhileItsClocksMoveOn) {
    engine::World world;
    world.RunFrame();
    auto frames = world.FrameCount();
    double real = world.RealtimeSinceStartup();
    world.SetPaused(true);
    world.RunFor(30);
    EXPECT_EQ(world.FrameCount(), frames);
    // Time moves by the full 30 seconds even though no frame ran in between.
    EXPECT_NEAR(world.RealtimeSinceStartup() - real, 30, 1e-6);
}

TEST(InputTest, APressIsSeenDuringTheNextFrameOnly) {
    engine::World world;
    world.GetInput().PressBack();
    world.GetInput().Touch();
    bool sawBack = false;
    int touches = 0;
    // Writes through pointers to the test's locals, so what it saw can be read once the frames are
    // over.
    struct Probe : engine::Component {
        bool* back;
        int* touches;
        Probe(bool* b, int* t) : back(b), touches(t) {}
        void Update() override {
            *back = *back || GetWorld().GetInput().BackKeyPressed();
            *touches += GetWorld().GetInput().TouchCount();
        }
    };
    world.CreateObject("probe")->AddComponent<Probe>(&sawBack, &touches);
    world.RunFrames(3);
    EXPECT_TRUE(sawBack);
    // Three frames ran and the counts were summed, so 1 means that the touch showed in a single
    // frame.
    EXPECT_EQ(touches, 1);
}

}  // namespace
