#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routines/CancellationToken.h"

namespace engine {

class Scheduler;

// Identifies a started routine; stays valid (and reports "not running") after
// the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// How an awaited task ended.
enum class TaskStatus { Completed, TimedOut, Cancelled };

class Routine;

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, While, Child, Started };

enum class Phase { Update, EndOfFrame };

struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

// What a suspended routine waits for. The scheduler polls it once per phase;
// a parent waiting on a child polls the child first, so resumption never nests
// deeper than the await chain.
struct WaitState {
    WaitKind kind = WaitKind::None;
    std::uint64_t frame = 0;       // frame in which the routine suspended
    Phase phase = Phase::Update;   // phase in which it suspended
    double deadline = 0;           // Seconds / RealSeconds, or a child's time-out
    bool hasDeadline = false;
    std::function<bool()> predicate;
    RoutineCoroutine child;
    CancellationToken token;
    std::uint64_t started = 0;     // Started: the routine id waited for
    TaskStatus* status = nullptr;  // where a timed child reports how it ended
    std::exception_ptr resumeError;
};

struct RoutinePromise {
    WaitState wait;
    std::exception_ptr error;

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

// The scheduler that is resuming routines on this thread right now.
Scheduler* CurrentScheduler();

// Runs the first step of a child routine inline, on behalf of its parent.
void StartChild(RoutineCoroutine child);

}  // namespace detail

// A resumable routine written as a C++20 coroutine:
//
//   engine::Routine Loader::Run() {
//       co_await engine::NextFrame();
//       co_await LoadTable();                  // another routine, as a child
//       co_await engine::WaitSeconds(1.0);
//   }
//
// A routine does nothing until it is started on the scheduler (or awaited by a
// started routine); its first step then runs at once. It must not take
// reference parameters, must not be a capturing lambda, and must not build a
// capturing lambda inside a co_await expression (build it in a local first).
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    bool IsDone() const { return !handle_ || handle_.done(); }
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    struct Awaiter;
    Awaiter operator co_await() &&;

    // The coroutine itself, for the scheduler and the awaitables.
    detail::RoutineCoroutine NativeHandle() const { return handle_; }

private:
    friend struct detail::RoutinePromise;
    friend class Scheduler;
    explicit Routine(detail::RoutineCoroutine handle) : handle_(handle) {}
    detail::RoutineCoroutine handle_{};
};

// Awaiting a routine runs it as a child of the awaiting routine.
struct Routine::Awaiter {
    Routine routine;
    bool await_ready();
    void await_suspend(detail::RoutineCoroutine parent);
    void await_resume();
};

inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this)}; }

inline Routine detail::RoutinePromise::get_return_object() noexcept {
    return Routine(RoutineCoroutine::from_promise(*this));
}

namespace detail {
// Base of the awaitables below: records what the routine waits for.
struct SuspendingAwaiter {
    RoutineCoroutine self{};
    void Rethrow() const {
        if (self && self.promise().wait.resumeError) {
            auto error = std::exchange(self.promise().wait.resumeError, nullptr);
            std::rethrow_exception(error);
        }
    }
};
}  // namespace detail

// Resumes in the next frame.
struct NextFrame : detail::SuspendingAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h);
    void await_resume() const {}
};

// Resumes at the end of this frame, after every update and late update.
struct EndOfFrame : detail::SuspendingAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h);
    void await_resume() const {}
};

// Resumes once the game time has advanced by the given seconds (at least one
// frame later). With a token, resumes early when it is cancelled; the result
// tells whether the full time elapsed.
struct WaitSeconds : detail::SuspendingAwaiter {
    explicit WaitSeconds(double seconds, CancellationToken token = {}) : seconds(seconds), token(std::move(token)) {}
    double seconds;
    CancellationToken token;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h);
    bool await_resume() const { return !token.IsCancellationRequested(); }
};

// The same on the real (unscaled, wall or virtual real) time.
struct WaitRealSeconds : detail::SuspendingAwaiter {
    explicit WaitRealSeconds(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h);
    void await_resume() const {}
};

// Checks the condition at once and then once per frame; resumes when it holds.
struct WaitUntil : detail::SuspendingAwaiter {
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() { return condition(); }
    void await_suspend(detail::RoutineCoroutine h);
    void await_resume() const { Rethrow(); }
};

// Checks the condition at once and then once per frame; resumes when it no longer holds.
struct WaitWhile : detail::SuspendingAwaiter {
    explicit WaitWhile(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() { return !condition(); }
    void await_suspend(detail::RoutineCoroutine h);
    void await_resume() const { Rethrow(); }
};

// Waits until a routine started elsewhere has ended (or was never running).
struct WaitFor : detail::SuspendingAwaiter {
    explicit WaitFor(RoutineHandle handle) : handle(handle) {}
    RoutineHandle handle;
    bool await_ready() const;
    void await_suspend(detail::RoutineCoroutine h);
    void await_resume() const {}
};

// Runs a routine as a child and gives up on it when the time-out passes or the
// token is cancelled; the abandoned child is destroyed with this awaitable.
// A time-out of zero or less means none.
struct Timeout : detail::SuspendingAwaiter {
    Timeout(Routine routine, double seconds, CancellationToken token = {})
        : routine(std::move(routine)), seconds(seconds), token(std::move(token)) {}
    Routine routine;
    double seconds;
    CancellationToken token;
    TaskStatus status = TaskStatus::Completed;
    bool await_ready();
    void await_suspend(detail::RoutineCoroutine h);
    TaskStatus await_resume();

private:
    friend class Scheduler;
    bool ready_ = false;
};

}  // namespace engine
