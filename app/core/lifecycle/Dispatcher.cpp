#include "app/core/lifecycle/Dispatcher.h"

#include <deque>
#include <memory>
#include <mutex>

#include "app/core/lifecycle/ActionExtensions.h"

namespace trelvik {

namespace {
struct MainThreadQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
};

MainThreadQueue& Queue() {
    static MainThreadQueue queue;
    return queue;
}

void Append(std::function<void()> starter) {
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    q.queue.push_back(std::move(starter));
}
}  // namespace

void Dispatcher::RunOnMain(std::function<void()> action) {
    Append([action = std::move(action)] { ActionExtensions::Fire(action); });
}

void Dispatcher::Enqueue(engine::Routine routine) {
    auto shared = std::make_shared<engine::Routine>(std::move(routine));
    auto self = engine::RefTo(this);
    Append([self, shared] {
        if (auto* dispatcher = self.Get()) dispatcher->StartRoutine(std::move(*shared));
    });
}

engine::Routine Dispatcher::ActionWrapper(std::function<void()> action) {
    ActionExtensions::Fire(action);
    co_await engine::NextFrame();
}

void Dispatcher::Drain() {
    auto& q = Queue();
    for (;;) {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(q.mutex);
            if (q.queue.empty()) return;
            batch.swap(q.queue);
        }
        while (!batch.empty()) {
            auto callback = std::move(batch.front());
            batch.pop_front();
            try {
                callback();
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
