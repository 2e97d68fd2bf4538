#include "app/core/logging/LoggersDispatcher.h"

#include <deque>
#include <memory>
#include <mutex>

#include "engine/scene/World.h"

namespace trelvik {

namespace {
struct ActionQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};

ActionQueue& Queue() {
    static ActionQueue queue;
    return queue;
}
}  // namespace

LoggersDispatcher* LoggersDispatcher::CreateInstance() {
    auto* world = engine::World::Current();
    return world ? CreateInstance(*world) : nullptr;
}

LoggersDispatcher* LoggersDispatcher::CreateInstance(engine::World& world) {
    if (auto* live = world.FindFirst<LoggersDispatcher>()) return live;
    return &world.CreateObject(kObjectName)->AddComponent<LoggersDispatcher>();
}

void LoggersDispatcher::RunOnMain(std::function<void()> action) {
    if (!action) return;
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    q.actions.push_back(std::move(action));
}

bool LoggersDispatcher::HasLiveInstance() {
    return live_.load() != nullptr;
}

bool LoggersDispatcher::IsMainThread() {
    return HasLiveInstance() && mainThread_.load() == std::this_thread::get_id();
}

engine::Routine LoggersDispatcher::RunOnce(std::function<void()> action) {
    action();
    co_return;
}

// The queue is swapped out under the lock and run outside it, so threads
// handing over records never wait for the actions; an action handed over
// from the main thread during the drain runs in the same drain.
void LoggersDispatcher::Drain() {
    auto& q = Queue();
    for (;;) {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(q.mutex);
            if (q.actions.empty()) return;
            batch.swap(q.actions);
        }
        while (!batch.empty()) {
            auto action = std::move(batch.front());
            batch.pop_front();
            try {
                StartRoutine(RunOnce(std::move(action)));
            } catch (...) {
                // The unrun rest waits for the next frame, ahead of newer actions.
                std::lock_guard lock(q.mutex);
                q.actions.insert(q.actions.begin(), std::make_move_iterator(batch.begin()),
                                 std::make_move_iterator(batch.end()));
                throw;
            }
        }
    }
}

void LoggersDispatcher::DiscardPending() {
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    q.actions.clear();
}

std::size_t LoggersDispatcher::PendingCount() {
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    return q.actions.size();
}

void LoggersDispatcher::Awake() {
    Singleton<LoggersDispatcher>::Awake();
    if (!IsPrimaryInstance()) return;
    GetWorld().DontDestroyOnLoad(&Object());
    mainThread_.store(std::this_thread::get_id());
    live_.store(this);
}

void LoggersDispatcher::Update() {
    if (IsPrimaryInstance()) Drain();
}

void LoggersDispatcher::OnDestroy() {
    const LoggersDispatcher* self = this;
    live_.compare_exchange_strong(self, nullptr);
    Singleton<LoggersDispatcher>::OnDestroy();
}

}  // namespace trelvik
