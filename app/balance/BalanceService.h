#pragma once

#include <cstdint>
#include <optional>

#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace trelvik {

// The user's coin balance as the counter shows it:
//   Total      the balance of the backend's last answer;
//   Reserved   coins already credited whose flight into the counter is still
//              to come (never below 0);
//   Displayed  max(0, Total - Reserved): what the counter may show at rest;
//   the animated value: what the counter shows while a count-up runs.
// The reward queue reserves coins when a reward is requested, releases them
// when they land and counts the animated value up to the new Displayed. The
// displays only listen. Every event is raised synchronously inside the
// operation that causes it; listeners may call back into the service.
class BalanceService : public Singleton<BalanceService> {
public:
    // ---- the numbers
    virtual std::int32_t Total() const { return _total; }
    virtual std::int32_t Displayed() const { return _displayed; }
    virtual std::int32_t Reserved() const { return _reserved; }
    virtual std::int32_t CurrentAnimatedValue() const { return _currentAnimatedValue; }
    virtual bool IsTweening() const { return _isTweening; }

    // ---- events, raised in this order of declaration when several follow from one change
    engine::Event<std::int32_t /*old*/, std::int32_t /*new*/> OnTotalBalanceChanging;
    engine::Event<std::int32_t> OnTotalBalanceChanged;
    engine::Event<std::int32_t /*old*/, std::int32_t /*new*/> OnDisplayedBalanceChanging;
    engine::Event<std::int32_t> OnDisplayedBalanceChanged;
    engine::Event<std::int32_t> OnAnimatedValueChanged;
    engine::Event<std::int32_t> OnReservedChanged;

    // Recomputes Displayed; raises the displayed events unless a batch is open
    // or a reserve or a new total asked for silence.
    virtual void RefreshDisplayedBalance();
    // Holds back coins of Total (the counter does not drop visibly); amounts of
    // 0 or less are ignored.
    virtual void ReserveCoins(std::int32_t amount);
    // Gives reserved coins back (Reserved never goes below 0); amounts of 0 or
    // less are ignored.
    virtual void ReleaseCoins(std::int32_t amount);
    // The backend's new balance. While coins are reserved or a count-up runs
    // Displayed follows silently; a decrease with no count-up shows at once.
    virtual void SetTotal(std::int32_t value);
    // SetTotal(Total + delta); 0 does nothing.
    virtual void ApplyDelta(std::int32_t delta);
    // Counts the animated value to the target: from `fromValue` when given,
    // else from where a running count-up stands, else from Displayed. A
    // running count-up is replaced.
    virtual engine::Tween AnimateDisplayedBalance(std::int32_t targetValue, float duration, engine::Ease ease,
                                                  std::optional<std::int32_t> fromValue = std::nullopt);
    // A running count-up goes on from where it stands to the new target over
    // the time it has left.
    virtual void UpdateTweenTarget(std::int32_t newTarget);

    // Ends a running count-up at once at its target.
    virtual void CompleteTweenImmediately();
    // A running count-up goes on from where it stands, to the new target over
    // the new duration.
    void RestartTweenWithNewDuration(std::int32_t newTarget, float newDuration, engine::Ease ease);
    // Reads the stored last displayed balance into Total (no total events),
    // refreshes Displayed (with its events) and sets the animated value.
    void LoadStoredBalance();

    // While any batch is open, changes of Displayed raise no events. Closing
    // the last one raises nothing and does not refresh: callers follow it
    // with a count-up.
    class AnimationBatchScope {
    public:
        explicit AnimationBatchScope(BalanceService& service);
        ~AnimationBatchScope() { Dispose(); }
        AnimationBatchScope(AnimationBatchScope&& other) noexcept;
        AnimationBatchScope& operator=(AnimationBatchScope&&) = delete;
        AnimationBatchScope(const AnimationBatchScope&) = delete;
        AnimationBatchScope& operator=(const AnimationBatchScope&) = delete;
        // The first call closes the batch; later calls do nothing.
        void Dispose();

    private:
        engine::Ref<BalanceService> _service;
        bool _isDisposed = false;
    };
    [[nodiscard]] AnimationBatchScope CreateAnimationBatch() { return AnimationBatchScope(*this); }
    int AnimationBatchDepth() const { return _animationBatchDepth; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetAnimatedValue(std::int32_t value);
    // Replaces a running count-up by one from `start` (kept in double, so a
    // restart continues exactly where the old one stood).
    engine::Tween StartTween(double start, std::int32_t targetValue, float duration, engine::Ease ease);
    // Ends the running count-up without completing it.
    void KillTween();

    std::int32_t _total = 0;
    std::int32_t _displayed = 0;
    std::int32_t _reserved = 0;
    bool _isTweening = false;
    int _animationBatchDepth = 0;
    bool _suppressDisplayedEvents = false;

    engine::Tween _currentTween;
    // Tells a tween's callbacks whether they still belong to the running one.
    std::uint64_t _tweenGeneration = 0;
    std::int32_t _currentAnimatedValue = 0;
    double _tweenValue = 0;
    std::int32_t _currentTweenTarget = 0;
    engine::Ease _currentTweenEase = engine::Ease::Linear;

    engine::SubscriptionToken _storageInitialized;
};

}  // namespace trelvik
