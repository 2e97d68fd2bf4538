#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/routines/Scheduler.h"
#include "engine/scene/World.h"

namespace trelvik {

// Runs an asynchronous task until it succeeds, at most `numberOfRetries`
// attempts (a value of 1 or less gives one attempt), waiting
// `delayBetweenRetries` seconds of game time between them:
//
//   RecurringTask<Transactions> poll(3, 5.f,
//       [](auto done) { server.GetTransactions([done](auto* t) { done(t != nullptr, t ? *t : Transactions{});
//       }); },
//       [](Transactions t) { Show(t); },
//       [] { ShowError(); });
//
// The task starts at once, in the constructor. `task` is given a completion
// to call once with (success, value); onSuccess gets the value of the first
// successful attempt, onFailed runs once when the last attempt failed. A
// completion of an earlier attempt, a second completion of the same attempt,
// and every completion after StopTask are ignored. Destroying the task stops
// it. The delays run on the scheduler of the world that is current when the
// task is made.
template <class T>
class RecurringTask {
public:
    using Completion = std::function<void(bool success, T value)>;
    using Task = std::function<void(Completion onComplete)>;

    RecurringTask(int numberOfRetries, float delayBetweenRetries, Task task, std::function<void(T)> onSuccess,
                  std::function<void()> onFailed)
        : state_(std::make_shared<State>()) {
        engine::World* world = engine::World::Current();
        if (!world) throw std::logic_error("RecurringTask: no world to schedule retries on");
        state_->world = world;
        state_->numberOfRetries = numberOfRetries;
        state_->delayBetweenRetries = delayBetweenRetries;
        state_->task = std::move(task);
        state_->onSuccess = std::move(onSuccess);
        state_->onFailed = std::move(onFailed);
        State::Run(state_);
    }

    ~RecurringTask() { StopTask(); }
    RecurringTask(const RecurringTask&) = delete;
    RecurringTask& operator=(const RecurringTask&) = delete;

    // Stops the task: the pending retry is killed and late completions are ignored.
    void StopTask() {
        if (!state_ || state_->stopped) return;
        state_->stopped = true;
        if (state_->pendingRetry.IsValid() && engine::World::Current() == state_->world)
            state_->world->Routines().Kill(state_->pendingRetry);
        state_->pendingRetry = {};
    }

    bool IsStopped() const { return state_->stopped; }
    // Succeeded, or gave up after the last attempt.
    bool IsFinished() const { return state_->finished; }
    // The failed attempts so far.
    int RetryCount() const { return state_->retries; }

private:
    struct State {
        engine::World* world = nullptr;
        int numberOfRetries = 1;
        float delayBetweenRetries = 0;
        Task task;
        std::function<void(T)> onSuccess;
        std::function<void()> onFailed;
        int retries = 0;
        int attempt = 0;
        bool answered = false;
        bool stopped = false;
        bool finished = false;
        engine::RoutineHandle pendingRetry;

        static void Run(const std::shared_ptr<State>& self) {
            self->pendingRetry = {};
            int attempt = ++self->attempt;
            self->answered = false;
            std::weak_ptr<State> weak = self;
            self->task([weak, attempt](bool success, T value) {
                if (auto state = weak.lock()) Complete(state, attempt, success, std::move(value));
            });
        }

        static void Complete(const std::shared_ptr<State>& self, int attempt, bool success, T value) {
            if (self->stopped || self->finished || attempt != self->attempt || self->answered) return;
            self->answered = true;
            if (success) {
                self->finished = true;
                if (self->onSuccess) self->onSuccess(std::move(value));
                return;
            }
            ++self->retries;
            if (self->retries >= self->numberOfRetries) {
                self->finished = true;
                if (self->onFailed) self->onFailed();
                return;
            }
            std::weak_ptr<State> weak = self;
            self->pendingRetry = self->world->Routines().Delay(self->delayBetweenRetries, [weak] {
                if (auto state = weak.lock(); state && !state->stopped) Run(state);
            });
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace trelvik
