#include "app/core/lifecycle/Dispatcher.h"

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "app/core/lifecycle/ActionExtensions.h"

namespace trelvik {

namespace {
// Each entry starts its routine on the dispatcher that drains it.
using Starter = std::function<void(Dispatcher&)>;

struct MainThreadQueue {
    std::mutex mutex;
    std::deque<Starter> queue;
};

MainThreadQueue& Queue() {
    static MainThreadQueue queue;
    return queue;
}

void Append(Starter starter) {
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    q.queue.push_back(std::move(starter));
}

// The starter of a routine: it runs the routine's first step at once, inside
// the drain.
Starter StarterOf(engine::Routine routine) {
    auto shared = std::make_shared<engine::Routine>(std::move(routine));
    return [shared](Dispatcher& dispatcher) { dispatcher.StartRoutine(std::move(*shared)); };
}
}  // namespace

void Dispatcher::RunOnMain(std::function<void()> action) {
    // The action runs inside a one-step routine, queued as Enqueue queues
    // one; the instance is not looked up here, as this may be another
    // thread. An exception of the action leaves the drain as it would from
    // a plain callback.
    auto error = std::make_shared<std::exception_ptr>();
    Starter start = StarterOf(ActionWrapper([action = std::move(action), error] {
        try {
            ActionExtensions::Fire(action);
        } catch (...) {
            *error = std::current_exception();
        }
    }));
    Append([start = std::move(start), error](Dispatcher& dispatcher) {
        start(dispatcher);
        if (*error) std::rethrow_exception(std::exchange(*error, nullptr));
    });
}

void Dispatcher::Enqueue(engine::Routine routine) { Append(StarterOf(std::move(routine))); }

engine::Routine Dispatcher::ActionWrapper(std::function<void()> action) {
    ActionExtensions::Fire(action);
    co_await engine::NextFrame();
}

void Dispatcher::Drain() {
    auto& q = Queue();
    for (;;) {
        std::deque<Starter> batch;
        {
            std::lock_guard lock(q.mutex);
            if (q.queue.empty()) return;
            batch.swap(q.queue);
        }
        while (!batch.empty()) {
            auto starter = std::move(batch.front());
            batch.pop_front();
            try {
                starter(*this);
            } catch (...) {
                // The unrun rest waits for the next frame, ahead of newer callbacks.
                std::lock_guard lock(q.mutex);
                q.queue.insert(q.queue.begin(), std::make_move_iterator(batch.begin()),
                               std::make_move_iterator(batch.end()));
                throw;
            }
        }
    }
}

void Dispatcher::DiscardPending() {
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    q.queue.clear();
}

std::size_t Dispatcher::PendingCount() {
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    return q.queue.size();
}

void Dispatcher::Awake() {
    Singleton<Dispatcher>::Awake();
    if (!IsPrimaryInstance()) return;
    GetWorld().DontDestroyOnLoad(&Object());
}

void Dispatcher::Update() { Drain(); }

}  // namespace trelvik
