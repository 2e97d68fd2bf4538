#pragma once

#include <functional>

#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Hands callbacks from any thread to the main thread. The queue is
// process-wide, so other threads reach it without looking up the instance;
// the live dispatcher drains it once per frame, first-in first-out. Every
// callback handed over before a frame runs in that frame's drain, and one
// handed over from the main thread during the drain runs in the same drain.
// A callback's exception leaves the drain; the rest run in the next frame.
// The dispatcher is kept across scene loads.
class Dispatcher : public Singleton<Dispatcher> {
public:
    // Any thread.
    static void RunOnMain(std::function<void()> action);

    // Starts the routine on the dispatcher's object during the next drain.
    void Enqueue(engine::Routine routine);

    // A routine that raises the action on its first step and ends on its second.
    static engine::Routine ActionWrapper(std::function<void()> action);

    // Runs everything handed over so far (and what that hands over in turn).
    void Drain();

    // Drops callbacks handed over while no dispatcher lived (test isolation).
    static void DiscardPending();
    static std::size_t PendingCount();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace trelvik
