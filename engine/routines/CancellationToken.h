#pragma once

#include <atomic>
#include <memory>

namespace engine {

namespace detail {
struct CancellationState {
    std::atomic<bool> cancelled{false};
};
}  // namespace detail

// A read-only view of a cancellation source. A default-constructed token is
// never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return state_ && state_->cancelled.load(std::memory_order_acquire); }
    bool CanBeCancelled() const { return static_cast<bool>(state_); }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

// Owns a cancellation flag that its tokens observe. Cancel may be called from
// any thread; routines waiting with the token end at their next check.
class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}
    CancellationToken Token() const { return CancellationToken(state_); }
    void Cancel() { state_->cancelled.store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return state_->cancelled.load(std::memory_order_acquire); }

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
