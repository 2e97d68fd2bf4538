#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// The listener list of one event, shared with the tokens that point into it so
// that a token outliving its event is harmless.
template <typename... Args>
struct EventState {
    using Listener = std::function<void(Args...)>;
    std::mutex mutex;
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> listeners;

    bool Remove(std::uint64_t id) {
        std::lock_guard lock(mutex);
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (it->first == id) {
                listeners.erase(it);
                return true;
            }
        }
        return false;
    }
};
}  // namespace detail

// Identifies one subscription. Unsubscribing through a token is the only way
// to remove a listener; a token of another event, or one already used,
// changes nothing.
class SubscriptionToken {
public:
    SubscriptionToken() = default;
    bool IsValid() const { return id_ != 0; }
    std::uint64_t Id() const { return id_; }
    bool operator==(const SubscriptionToken&) const = default;

private:
    template <typename...>
    friend class Event;
    SubscriptionToken(const void* owner, std::uint64_t id) : owner_(owner), id_(id) {}
    const void* owner_ = nullptr;
    std::uint64_t id_ = 0;
};

// Unsubscribes when destroyed; movable, not copyable.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    explicit ScopedSubscription(std::function<void()> release) : release_(std::move(release)) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            release_ = std::exchange(other.release_, nullptr);
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (release_) std::exchange(release_, nullptr)();
    }
    bool IsActive() const { return static_cast<bool>(release_); }

private:
    std::function<void()> release_;
};

// A typed event. Listeners run in subscription order over a snapshot taken when
// the raise starts, so a listener may subscribe or unsubscribe others (or
// itself) while it runs without changing that raise. A listener's exception
// leaves the raise and reaches the caller. Raising and subscribing are safe
// from any thread; listeners run on the raising thread.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : state_(std::make_shared<detail::EventState<Args...>>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionToken Subscribe(Listener listener) {
        std::lock_guard lock(state_->mutex);
        auto id = state_->nextId++;
        state_->listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
        return SubscriptionToken(state_.get(), id);
    }

    // Subscribes for as long as the returned object lives.
    [[nodiscard]] ScopedSubscription SubscribeScoped(Listener listener) {
        auto token = Subscribe(std::move(listener));
        std::weak_ptr<detail::EventState<Args...>> weak = state_;
        return ScopedSubscription([weak, id = token.Id()] {
            if (auto state = weak.lock()) state->Remove(id);
        });
    }

    // Returns whether the token named a live subscription of this event.
    bool Unsubscribe(SubscriptionToken& token) {
        if (!token.IsValid() || token.owner_ != state_.get()) return false;
        bool removed = state_->Remove(token.id_);
        token = SubscriptionToken();
        return removed;
    }

    bool HasListeners() const {
        std::lock_guard lock(state_->mutex);
        return !state_->listeners.empty();
    }

    std::size_t ListenerCount() const {
        std::lock_guard lock(state_->mutex);
        return state_->listeners.size();
    }

    void Clear() {
        std::lock_guard lock(state_->mutex);
        state_->listeners.clear();
    }

    // The listeners as they stand, for a caller that raises several events as
    // one (each listener is called through its shared pointer).
    std::vector<std::shared_ptr<Listener>> Snapshot() const {
        std::vector<std::shared_ptr<Listener>> snapshot;
        std::lock_guard lock(state_->mutex);
        snapshot.reserve(state_->listeners.size());
        for (auto& entry : state_->listeners) snapshot.push_back(entry.second);
        return snapshot;
    }

    template <typename... CallArgs>
    void Raise(CallArgs&&... args) const {
        std::vector<std::shared_ptr<Listener>> snapshot;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->listeners.empty()) return;
            snapshot.reserve(state_->listeners.size());
            for (auto& entry : state_->listeners) snapshot.push_back(entry.second);
        }
        for (auto& listener : snapshot) (*listener)(args...);
    }

    template <typename... CallArgs>
    void operator()(CallArgs&&... args) const {
        Raise(std::forward<CallArgs>(args)...);
    }

private:
    std::shared_ptr<detail::EventState<Args...>> state_;
};

}  // namespace engine
