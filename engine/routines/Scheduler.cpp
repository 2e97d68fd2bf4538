/*
 * Runs coroutines in step with a frame loop: Start executes a routine's first step at once, and
 * later RunPhase calls poll what it waits for and resume it when that is met. An awaitable's
 * await_suspend writes a WaitState into the awaiting coroutine's promise, and Step and IsReady
 * read it back. The scheduler lists root routines; an awaited child lives inside its parent's
 * frame and is polled through it. A thread-local pointer, set during Start and RunPhase, tells the
 * awaitables whose clock and phase to use. Dead roots stay listed until no start or pass is in
 * progress, since callers up the stack may still point at them.
 */
#include "engine/routines/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace engine {

namespace {
thread_local Scheduler* tlScheduler = nullptr;

// Frame deltas add up in floating point; a deadline a rounding error away
// counts as reached.
constexpr double kTimeEpsilon = 1e-6;

// Makes a scheduler current for the routines it resumes, restoring the
// previous one afterwards (a routine of one world may drive another's).
class CurrentSchedulerScope {
public:
    explicit CurrentSchedulerScope(Scheduler* scheduler) : previous_(tlScheduler) { tlScheduler = scheduler; }
    ~CurrentSchedulerScope() { tlScheduler = previous_; }
    CurrentSchedulerScope(const CurrentSchedulerScope&) = delete;
    CurrentSchedulerScope& operator=(const CurrentSchedulerScope&) = delete;

private:
    Scheduler* previous_;
};

const FrameTime& CurrentTime() {
    if (!tlScheduler) throw std::logic_error("a routine was awaited outside a running scheduler");
    return tlScheduler->Time();
}

void Suspend(detail::RoutineCoroutine h, detail::WaitKind kind) {
    auto& wait = h.promise().wait;
    const auto& time = CurrentTime();
    wait.kind = kind;
    wait.frame = time.frame;
    wait.phase = tlScheduler->CurrentPhase();
}

// The action is taken by value so that it lives in the coroutine frame across the wait. Even a
// delay of zero runs it no sooner than the next frame.
Routine DelayedCall(double seconds, std::function<void()> action) {
    co_await WaitSeconds(seconds);
    action();
}

// Deadlines are absolute, so the calls do not drift by a frame each time.
Routine PeriodicCall(double interval, double firstDelay, std::function<void()> action) {
    double next = CurrentTime().time + firstDelay;
    co_await WaitSeconds(firstDelay);
    for (;;) {
        action();
        next += interval;
        double wait = next - CurrentTime().time;
        // After a long frame the missed calls are made up one per frame. With interval 1 and a
        // call due at 1.0 that runs at 3.5, next becomes 2.0 and the wait would be -1.5, so it is
        // clamped to 0 and the following call comes in the next frame.
        if (wait < 0) wait = 0;
        co_await WaitSeconds(wait);
    }
}
}  // namespace

Scheduler* detail::CurrentScheduler() { return tlScheduler; }

// The child runs under the scheduler already current for its parent, so its waits record the same
// clock and phase. It gets no id of its own.
void detail::StartChild(RoutineCoroutine child) {
    if (child && !child.done()) child.resume();
}

// ---- awaitables -----------------------------------------------------------

bool Routine::Awaiter::await_ready() {
    // Awaiting an empty routine completes at once. A child that finishes in its first step does
    // not suspend the parent either, so no frame is lost.
    if (!routine.IsValid()) return true;
    detail::StartChild(routine.NativeHandle());
    return routine.IsDone();
}

void Routine::Awaiter::await_suspend(detail::RoutineCoroutine h) {
    Suspend(h, detail::WaitKind::Child);
    h.promise().wait.child = routine.NativeHandle();
}

void Routine::Awaiter::await_resume() {
    // Passes the child's exception to the parent at the co_await. If no parent catches it, it
    // climbs the chain to the root, where Finish reports it.
    if (routine.IsValid() && routine.NativeHandle().promise().error) {
        auto error = std::exchange(routine.NativeHandle().promise().error, nullptr);
        std::rethrow_exception(error);
    }
}

void NextFrame::await_suspend(detail::RoutineCoroutine h) {
    self = h;
    Suspend(h, detail::WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(detail::RoutineCoroutine h) {
    self = h;
    Suspend(h, detail::WaitKind::EndOfFrame);
}

void WaitSeconds::await_suspend(detail::RoutineCoroutine h) {
    self = h;
    Suspend(h, detail::WaitKind::Seconds);
    h.promise().wait.deadline = CurrentTime().time + seconds;
    h.promise().wait.token = token;
}

void WaitRealSeconds::await_suspend(detail::RoutineCoroutine h) {
    self = h;
    Suspend(h, detail::WaitKind::RealSeconds);
    h.promise().wait.deadline = CurrentTime().realTime + seconds;
}

void WaitUntil::await_suspend(detail::RoutineCoroutine h) {
    self = h;
    Suspend(h, detail::WaitKind::Until);
    h.promise().wait.predicate = std::move(condition);
}

void WaitWhile::await_suspend(detail::RoutineCoroutine h) {
    self = h;
    Suspend(h, detail::WaitKind::While);
    h.promise().wait.predicate = std::move(condition);
}

bool WaitFor::await_ready() const {
    auto* scheduler = detail::CurrentScheduler();
    return !scheduler || !scheduler->IsRunning(handle);
}

void WaitFor::await_suspend(detail::RoutineCoroutine h) {
    self = h;
    Suspend(h, detail::WaitKind::Started);
    h.promise().wait.started = handle.id;
}

bool Timeout::await_ready() {
    // Checked before the child starts, so with a token already cancelled not even the child's
    // first step runs.
    if (token.IsCancellationRequested()) {
        status = TaskStatus::Cancelled;
        return true;
    }
    if (!routine.IsValid()) return true;
    detail::StartChild(routine.NativeHandle());
    if (routine.IsDone()) {
        status = TaskStatus::Completed;
        return true;
    }
    return false;
}

void Timeout::await_suspend(detail::RoutineCoroutine h) {
    self = h;
    Suspend(h, detail::WaitKind::Child);
    auto& wait = h.promise().wait;
    wait.child = routine.NativeHandle();
    wait.token = token;
    wait.hasDeadline = seconds > 0;
    wait.deadline = CurrentTime().time + seconds;
    // Points into this awaitable, which lives in the suspended parent's frame. Step clears the
    // pointer before resuming the parent, as the awaitable is destroyed soon after.
    wait.status = &status;
}

TaskStatus Timeout::await_resume() {
    if (status == TaskStatus::Completed && routine.IsValid() && routine.NativeHandle().promise().error) {
        auto error = std::exchange(routine.NativeHandle().promise().error, nullptr);
        std::rethrow_exception(error);
    }
    return status;
}

// ---- scheduler ------------------------------------------------------------

Scheduler::Scheduler(const FrameTime& time) : time_(time) {}

// Suspended frames are destroyed here, while the scheduler's members still exist.
Scheduler::~Scheduler() { KillAll(); }

RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    if (!routine.IsValid()) return {};
    auto root = std::make_unique<Root>();
    root->id = nextId_++;
    root->routine = std::move(routine);
    root->owner = owner;
    Root* raw = root.get();
    roots_.push_back(std::move(root));
    {
        CurrentSchedulerScope scope(this);
        executing_.push_back(raw->id);
        // Keeps a nested Start or KillAll made by this first step from compacting the list and
        // freeing raw.
        ++passDepth_;
        Resume(raw->routine.NativeHandle());
        --passDepth_;
        executing_.pop_back();
    }
    // Copied before Compact, which may free the root. The caller thus gets a valid handle even
    // when the routine has already ended.
    RoutineHandle handle{raw->id};
    if (raw->routine.IsDone()) {
        Finish(*raw);
    } else if (raw->dead) {
        raw->routine.Reset();
    }
    if (passDepth_ == 0) Compact();
    return handle;
}

void Scheduler::Kill(RoutineHandle handle) {
    if (!handle.IsValid()) return;
    for (auto& root : roots_) {
        if (root->id != handle.id) continue;
        if (root->dead) return;
        // A coroutine frame must not be destroyed while its code is on the stack. The list covers
        // nesting: if A starts B and B kills A, both ids are in it and A is merely marked.
        if (std::find(executing_.begin(), executing_.end(), root->id) != executing_.end()) {
            // Running right now: it ends when its current step suspends.
            root->dead = true;
        } else {
            Discard(*root);
        }
        return;
    }
}

void Scheduler::KillOwnedBy(const Component* owner) {
    // A null owner would otherwise match the routines started without one.
    if (!owner) return;
    // Ids are collected first because Kill destroys coroutine locals, whose destructors may change
    // the list.
    std::vector<std::uint64_t> ids;
    for (auto& root : roots_)
        if (root->owner == owner && !root->dead) ids.push_back(root->id);
    for (auto id : ids) Kill(RoutineHandle{id});
    if (passDepth_ == 0) Compact();
}

void Scheduler::KillAll() {
    std::vector<std::uint64_t> ids;
    for (auto& root : roots_)
        if (!root->dead) ids.push_back(root->id);
    for (auto id : ids) Kill(RoutineHandle{id});
    if (passDepth_ == 0) Compact();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    if (!handle.IsValid()) return false;
    for (const auto& root : roots_)
        if (root->id == handle.id) return !root->dead;
    return false;
}

std::size_t Scheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(roots_.begin(), roots_.end(), [](const auto& root) { return !root->dead; }));
}

RoutineHandle Scheduler::Delay(double seconds, std::function<void()> action, Component* owner) {
    return Start(DelayedCall(seconds, std::move(action)), owner);
}

RoutineHandle Scheduler::Periodic(double interval, std::function<void()> action, Component* owner,
                                  double firstDelay) {
    // A negative first delay means one full interval; zero means the next frame, not a call from
    // inside Periodic.
    return Start(PeriodicCall(interval, firstDelay < 0 ? interval : firstDelay, std::move(action)), owner);
}

void Scheduler::RunPhase(detail::Phase phase) {
    CurrentSchedulerScope scope(this);
    phase_ = phase;
    ++passDepth_;
    // Routines started during the pass are appended past this count and have already run their
    // first step in Start. Indexing stays valid when the list grows, and the Root pointer does
    // too, since each Root is allocated separately.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Root* root = roots_[i].get();
        if (root->dead) continue;
        executing_.push_back(root->id);
        bool done = Step(root->routine.NativeHandle(), phase);
        executing_.pop_back();
        if (done) {
            Finish(*root);
        } else if (root->dead) {
            root->routine.Reset();
        }
    }
    --passDepth_;
    // A routine started between passes records Update, so its EndOfFrame wait can still end in the
    // same frame.
    phase_ = detail::Phase::Update;
    if (passDepth_ == 0) Compact();
}

bool Scheduler::Step(detail::RoutineCoroutine handle, detail::Phase phase) {
    auto& wait = handle.promise().wait;
    if (wait.kind == detail::WaitKind::Child) {
        bool abandoned = false;
        // Cancellation and time-out are tested before the child is polled, so they win a tie. With
        // a time-out of 2 begun at time 10, a pass at 12 reports TimedOut even if the child could
        // have finished in it.
        if (wait.status) {
            if (wait.token.IsCancellationRequested()) {
                *wait.status = TaskStatus::Cancelled;
                abandoned = true;
            } else if (wait.hasDeadline && time_.time + kTimeEpsilon >= wait.deadline) {
                *wait.status = TaskStatus::TimedOut;
                abandoned = true;
            }
        }
        if (!abandoned) {
            if (!Step(wait.child, phase)) return false;
            if (wait.status) *wait.status = TaskStatus::Completed;
        }
    } else if (!IsReady(wait, phase)) {
        return false;
    }
    // The old wait is cleared before resuming, because the resumed code may suspend again and fill
    // in a new one.
    wait.kind = detail::WaitKind::None;
    wait.predicate = nullptr;
    wait.child = {};
    wait.status = nullptr;
    wait.hasDeadline = false;
    wait.token = {};
    Resume(handle);
    // The frame still exists here even if the routine ended, since it suspends at its final point
    // until destroyed.
    return handle.done();
}

bool Scheduler::IsReady(detail::WaitState& wait, detail::Phase phase) {
    using detail::WaitKind;
    // A wait begun in the Update phase of frame 7 ends in that frame's EndOfFrame phase; one begun
    // in the EndOfFrame phase of frame 7 ends in frame 8.
    if (wait.kind == WaitKind::EndOfFrame)
        return phase == detail::Phase::EndOfFrame &&
               (time_.frame > wait.frame || wait.phase != detail::Phase::EndOfFrame);
    if (phase != detail::Phase::Update || time_.frame <= wait.frame) return false;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            // Ten steps of 0.1 add up to slightly less than 1.0, and without the tolerance a
            // one-second wait would last a frame longer.
            return time_.time + kTimeEpsilon >= wait.deadline || wait.token.IsCancellationRequested();
        case WaitKind::RealSeconds:
            return time_.realTime + kTimeEpsilon >= wait.deadline;
        case WaitKind::Until:
        case WaitKind::While:
            try {
                bool holds = wait.predicate();
                return wait.kind == WaitKind::Until ? holds : !holds;
            } catch (...) {
                // An exception from the condition counts as ready, so that the routine resumes and
                // Rethrow raises it at the co_await.
                wait.resumeError = std::current_exception();
                return true;
            }
        case WaitKind::Started:
            // Roots are stepped in start order, so a waiter listed before its target notices the
            // end in a later frame.
            return !IsRunning(RoutineHandle{wait.started});
        default:
            return false;
    }
}

void Scheduler::Resume(detail::RoutineCoroutine handle) {
    if (handle && !handle.done()) handle.resume();
}

void Scheduler::Finish(Root& root) {
    root.dead = true;
    std::exception_ptr error;
    // Taken out before Reset, which destroys the promise holding it.
    if (root.routine.IsValid()) error = std::exchange(root.routine.NativeHandle().promise().error, nullptr);
    root.routine.Reset();
    if (error) Report(error);
}

void Scheduler::Discard(Root& root) {
    root.dead = true;
    // Destroying the frame also destroys the awaitable it is suspended in, and with it any child,
    // down the whole chain. Nothing is reported.
    root.routine.Reset();
}

void Scheduler::Compact() {
    std::erase_if(roots_, [](const std::unique_ptr<Root>& root) { return root->dead && !root->routine.IsValid(); });
}

void Scheduler::Report(std::exception_ptr error) {
    if (errorHandler_) {
        errorHandler_(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "routine ended with an exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "routine ended with an unknown exception\n");
    }
}

}  // namespace engine
