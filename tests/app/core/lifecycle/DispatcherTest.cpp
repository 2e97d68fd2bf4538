/*
 * Covers the pieces that carry work and notifications through the app: the main-thread dispatcher,
 * the singleton base, events and observed references. Work handed to the dispatcher, from
 * whichever thread, waits in one queue until a world frame drains it in order. The other tests fix
 * the timing rules: when a duplicate singleton goes away, when a changed listener list takes
 * effect, and when a new reference is stored.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/lifecycle/GenericEvent.h"
#include "app/core/lifecycle/ObjectReference.h"
#include "app/core/lifecycle/Singleton.h"

namespace trelvik {
namespace {

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is static and can outlast a world. It is emptied before and after each test
        // because the queued callbacks refer to local variables of the test that made them.
        Dispatcher::DiscardPending();
        world.CreateObject("Dispatcher")->AddComponent<Dispatcher>();
    }
    void TearDown() override { Dispatcher::DiscardPending(); }
    engine::World world;
};

TEST_F(DispatcherTest, CallbacksFromABackgroundThreadRunInOrderInTheNextDrain) {
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 10; ++i) Dispatcher::RunOnMain([&ran, i] { ran.push_back(i); });
    });
    // Joining first makes sure all ten callbacks are queued, so the empty list below shows that
    // none ran on the worker thread.
    worker.join();
    EXPECT_TRUE(ran.empty());
    world.RunFrame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// A routine that notes its first step and its end.
engine::Routine Noting(std::vector<std::string>* ran, std::string name) {
    // The first step runs up to the co_await, and the second only once a later frame resumes the
    // routine. The list is held by pointer and must outlive both.
    ran->push_back(name);
    co_await engine::NextFrame();
    ran->push_back(name + " ended");
}

TEST_F(DispatcherTest, RoutinesAndCallbacksFromSeveralThreadsStartInTheOrderTheyWereHandedOver) {
    auto* dispatcher = Dispatcher::Instance();
    ASSERT_NE(dispatcher, nullptr);
    std::vector<std::string> ran;
    // Two threads, one after the other, each mixing both kinds of hand-off.
    for (const char* thread : {"a", "b"}) {
        std::thread worker([&, thread] {
            for (int i = 0; i < 3; ++i) {
                const std::string name = std::string(thread) + std::to_string(i);
                if (i == 1)
                    dispatcher->Enqueue(Noting(&ran, name));
                else
                    Dispatcher::RunOnMain([&ran, name] { ran.push_back(name); });
            }
        });
        // Each thread ends before the next one starts, which makes the hand-over order definite.
        worker.join();
    }
    world.RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a0", "a1", "a2", "b0", "b1", "b2"}))
        << "each starts in the drain, in hand-over order, its first step at once";
    world.RunFrame();
    // Six entries come from the first frame; the two routines, a1 and b1, then each add their "
    // ended" entry, making eight.
    EXPECT_EQ(ran.size(), 8u) << "the routines go on after the drain, on the dispatcher's object";
}

TEST_F(DispatcherTest, TheActionWrapperRaisesItsActionOnItsFirstStepAndEndsOnItsSecond) {
    int raised = 0;
    // Starting the routine runs its first step at once, so the action has been raised before any
    // frame.
    auto handle = world.Routines().Start(Dispatcher::ActionWrapper([&] { ++raised; }));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(world.Routines().IsRunning(handle)) << "it yields once";
    world.RunFrame();
    EXPECT_FALSE(world.Routines().IsRunning(handle));
    EXPECT_EQ(raised, 1);
    // An unset action is not raised.
    EXPECT_NO_THROW(world.Routines().Start(Dispatcher::ActionWrapper(nullptr)));
}

TEST_F(DispatcherTest, ACallbackHandedOverDuringTheDrainRunsInTheSameDrain) {
    std::vector<std::string> ran;
    Dispatcher::RunOnMain([&] {
        ran.push_back("outer");
        Dispatcher::RunOnMain([&] { ran.push_back("nested"); });
    });
    Dispatcher::RunOnMain([&] { ran.push_back("second"); });
    world.RunFrame();
    // Nested work joins the end of the queue: "second" was already waiting and runs before it, yet
    // the drain continues until the queue is empty.
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second", "nested"}));
}

TEST_F(DispatcherTest, AThrowingCallbackLeavesTheRestForTheNextFrame) {
    std::vector<int> ran;
    int reported = 0;
    world.SetErrorHandler([&](const std::string&, std::exception_ptr) { ++reported; });
    Dispatcher::RunOnMain([&] { ran.push_back(1); });
    Dispatcher::RunOnMain([] { throw std::runtime_error("bad callback"); });
    Dispatcher::RunOnMain([&] { ran.push_back(3); });
    world.RunFrame();
    // The exception ends this drain. The callback that threw is already off the queue, so the next
    // frame goes on with 3 and does not throw again.
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(reported, 1);
    Dispatcher::RunOnMain([&] { ran.push_back(4); });
    world.RunFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4})) << "the rest keeps its place ahead of newer callbacks";
}

TEST_F(DispatcherTest, TheDispatcherSurvivesASceneLoadWithItsQueue) {
    world.RegisterScene("main", [](engine::World&) {});
    int ran = 0;
    Dispatcher::RunOnMain([&] { ++ran; });
    // The callback is queued before the load and run after it, so both the queue and the
    // dispatcher object have to survive the change of scene.
    world.LoadScene("main");
    world.RunFrame();
    EXPECT_EQ(ran, 1);
}

class SomeSystem : public Singleton<SomeSystem> {
public:
    bool initialised = false;

protected:
    void Awake() override {
        // The base call has to come first, since it settles which instance is the primary one. A
        // duplicate then returns before doing any setup of its own.
        Singleton<SomeSystem>::Awake();
        if (!IsPrimaryInstance()) return;
        initialised = true;
    }
};

TEST(SingletonTest, TheFirstInstanceStaysAndADuplicateDestroysItsWholeObject) {
    engine::World world;
    // The failed lookup must not be remembered, or the instance created below would not be found.
    EXPECT_EQ(SomeSystem::Instance(), nullptr) << "no instance before the object exists";
    auto* first = world.CreateObject("first");
    auto& system = first->AddComponent<SomeSystem>();
    EXPECT_EQ(SomeSystem::Instance(), &system) << "found on the next call once it exists";
    auto* duplicate = world.CreateObject("duplicate");
    duplicate->CreateChild("child");
    auto& second = duplicate->AddComponent<SomeSystem>();
    // Checked before the frame runs, because the duplicate's object, with its child, is destroyed
    // by then and this reference is no longer valid.
    EXPECT_FALSE(second.initialised);
    world.RunFrame();
    EXPECT_EQ(world.FindObject("duplicate"), nullptr);
    EXPECT_EQ(world.FindObject("child"), nullptr);
    EXPECT_EQ(SomeSystem::Instance(), &system);
    EXPECT_TRUE(system.initialised);
}

TEST(GenericEventTest, DesignerListenersRunFirstAndChangesDuringARaiseWaitForTheNext) {
    _GenericEvent<int> event;
    std::vector<std::string> calls;
    engine::SubscriptionToken late;
    auto code = event.Subscribe([&](int v) { calls.push_back("code" + std::to_string(v)); });
    event.AddDesignerListener([&](int v) {
        calls.push_back("designer" + std::to_string(v));
        // Both changes are made in the middle of a raise. The first raise still calls "code" and
        // skips "late"; the second calls "late" and no longer "code".
        late = event.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
        event.Unsubscribe(code);
    });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"designer1", "code1"}));
    calls.clear();
    engine::SubscriptionToken unknown;
    // A token that belongs to no listener is ignored and leaves the others subscribed.
    event.Unsubscribe(unknown);
    event.Invoke(2);
    EXPECT_EQ(calls[0], "designer2");
    EXPECT_EQ(calls[1], "late2");
}

TEST(GenericEventTest, AListenersExceptionReachesTheCaller) {
    SimpleEvent event;
    event.Subscribe([] { throw std::runtime_error("listener"); });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    SimpleEvent empty;
    EXPECT_NO_THROW(empty.Invoke());
    EXPECT_FALSE(empty.HasListeners());
}

TEST(ObjectReferenceTest, ChangeIsRaisedWithOldAndNewBeforeItIsStored) {
    engine::World world;
    auto* a = world.CreateObject("a");
    auto* b = world.CreateObject("b");
    RectTransformReference reference;
    reference.SetReference(a);
    std::vector<std::pair<engine::SceneObject*, engine::SceneObject*>> seen;
    engine::SceneObject* storedDuringCallback = nullptr;
    // Set only after the first SetReference, so the change from a to b is the single one recorded.
    reference.onReferenceChanged = [&](engine::SceneObject* oldValue, engine::SceneObject* newValue) {
        seen.emplace_back(oldValue, newValue);
        storedDuringCallback = reference.Get();
    };
    reference.SetReference(b);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, a);
    EXPECT_EQ(seen[0].second, b);
    // During the callback Get still returns the old object, so a listener that needs the new one
    // must take it from its argument.
    EXPECT_EQ(storedDuringCallback, a);
    EXPECT_EQ(reference.Get(), b);
}

}  // namespace
}  // namespace trelvik
