#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>

#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"

namespace engine {
class World;
}

namespace trelvik {

// The logging package's own main-thread queue, for records made on other
// threads. A scene object named "LoggersDispatcher", kept across scene loads;
// a second one destroys itself. The queue is process-wide, so other threads
// reach it without looking up the instance; the live dispatcher drains it
// once per frame, first-in first-out, each action in a one-step routine on
// the dispatcher (so an action's exception goes to the world's error handler
// and the rest still run). Actions handed over while none lives wait for one.
class LoggersDispatcher : public Singleton<LoggersDispatcher> {
public:
    static constexpr const char* kObjectName = "LoggersDispatcher";

    // The live dispatcher of the current world, made when there is none.
    static LoggersDispatcher* CreateInstance();
    static LoggersDispatcher* CreateInstance(engine::World& world);

    // Any thread.
    static void RunOnMain(std::function<void()> action);

    // Any thread: whether a dispatcher lives, and whether the caller is the
    // thread it was made on (the main thread).
    static bool HasLiveInstance();
    static bool IsMainThread();

    // Runs everything handed over so far, and what that hands over in turn.
    void Drain();

    // Drops actions handed over while no dispatcher lived (test isolation).
    static void DiscardPending();
    static std::size_t PendingCount();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Routine RunOnce(std::function<void()> action);

    static inline std::atomic<const LoggersDispatcher*> live_{nullptr};
    static inline std::atomic<std::thread::id> mainThread_{};
};

}  // namespace trelvik
