#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routines/Routine.h"

namespace engine {

class Component;

// The frame and time readings the scheduler resumes routines against.
struct FrameTime {
    std::uint64_t frame = 0;
    double time = 0;      // game time since start, seconds
    double realTime = 0;  // real time since start, seconds
};

// Runs the routines of one world. Each frame the world calls RunPhase for the
// update phase (after the per-frame calls) and for the end of the frame.
// Within a phase routines resume in the order in which they were started.
class Scheduler {
public:
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    explicit Scheduler(const FrameTime& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a routine: its first step runs before this returns. The owner, when
    // given, kills the routine when it is destroyed or deactivated.
    RoutineHandle Start(Routine routine, Component* owner = nullptr);

    // Ends a routine and every routine it waits on. A routine that kills itself
    // ends at its next suspension.
    void Kill(RoutineHandle handle);
    void KillOwnedBy(const Component* owner);
    void KillAll();

    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Calls the action once after the given game seconds.
    RoutineHandle Delay(double seconds, std::function<void()> action, Component* owner = nullptr);
    // Calls the action every interval seconds, the first time after firstDelay
    // (the interval itself when negative).
    RoutineHandle Periodic(double interval, std::function<void()> action, Component* owner = nullptr,
                           double firstDelay = -1);

    // An exception that leaves a started routine ends it and is handed here.
    void SetErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

    void RunPhase(detail::Phase phase);

    const FrameTime& Time() const { return time_; }
    detail::Phase CurrentPhase() const { return phase_; }

private:
    struct Root {
        std::uint64_t id = 0;
        Routine routine;
        const Component* owner = nullptr;
        bool dead = false;
    };

    bool Step(detail::RoutineCoroutine handle, detail::Phase phase);
    bool IsReady(detail::WaitState& wait, detail::Phase phase);
    void Resume(detail::RoutineCoroutine handle);
    void Finish(Root& root);
    void Discard(Root& root);
    void Compact();
    void Report(std::exception_ptr error);

    const FrameTime& time_;
    detail::Phase phase_ = detail::Phase::Update;
    std::vector<std::unique_ptr<Root>> roots_;
    std::vector<std::uint64_t> executing_;
    std::uint64_t nextId_ = 1;
    int passDepth_ = 0;
    ErrorHandler errorHandler_;
};

}  // namespace engine
