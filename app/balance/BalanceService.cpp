/*
 * Keeps the total, the reserved coins and the displayed balance derived from them in step, and
 * runs one count-up at a time over the animated value. Changes to the total or the reserve end in
 * RefreshDisplayedBalance, which decides whether listeners hear of the new figure. For a credited
 * reward the order is reserve, set the total, then release: with 100 coins, reserving 50 silently
 * makes Displayed 50, a total of 150 silently makes it 100, and the release brings it to 150. Each
 * count-up carries a generation number, and callbacks with an outdated one do nothing.
 */
#include "app/balance/BalanceService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/core/storage/StorageSystem.h"
#include "engine/tween/TweenManager.h"

namespace trelvik {

namespace {

// Sums are formed in 64 bits and narrowed here, so 2147483647 plus 10 stays at 2147483647 and does
// not wrap.
std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A count-up value as the counter shows it: the whole coins reached.
std::int32_t Truncated(double value) {
    // Cuts toward zero, so 12.9 still shows 12. The limits are tested before the cast because
    // converting an out-of-range double to an integer is undefined.
    double whole = std::trunc(value);
    if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

// Sets a flag for one scope and puts back what it was, so a listener that
// calls back into the service cannot clear it early.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : flag_(flag), previous_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = previous_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};

}  // namespace

// ---- batches ------------------------------------------------------------------

BalanceService::AnimationBatchScope::AnimationBatchScope(BalanceService& service) : _service(engine::RefTo(&service)) {
    ++service._animationBatchDepth;
}

BalanceService::AnimationBatchScope::AnimationBatchScope(AnimationBatchScope&& other) noexcept
    : _service(std::move(other._service)), _isDisposed(other._isDisposed) {
    // The moved-from scope still runs its destructor; marking it disposed keeps one batch from
    // lowering the depth twice.
    other._isDisposed = true;
}

void BalanceService::AnimationBatchScope::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    if (auto* service = _service.Get()) service->_animationBatchDepth = std::max(0, service->_animationBatchDepth - 1);
}

// ---- lifecycle ------------------------------------------------------------------

void BalanceService::Awake() {
    Singleton<BalanceService>::Awake();
    if (!IsPrimaryInstance()) return;
    _total = 0;
    _displayed = 0;
    _currentAnimatedValue = 0;
    _tweenValue = 0;
    auto* storage = StorageSystem::Instance();
    if (!storage) return;
    if (storage->IsInitialized()) {
        LoadStoredBalance();
        return;
    }
    // The stored balance cannot be read yet, so loading waits for the storage's event. The handler
    // unsubscribes itself first, which makes this a one-time load.
    _storageInitialized = storage->OnInitialized.Subscribe([this] {
        if (auto* live = StorageSystem::Instance()) live->OnInitialized.Unsubscribe(_storageInitialized);
        LoadStoredBalance();
    });
}

void BalanceService::OnDestroy() {
    // The handler captures this, so it must not outlive the service.
    if (auto* storage = StorageSystem::Instance()) storage->OnInitialized.Unsubscribe(_storageInitialized);
    KillTween();
    Singleton<BalanceService>::OnDestroy();
}

void BalanceService::LoadStoredBalance() {
    auto* storage = StorageSystem::Instance();
    std::int32_t stored = storage ? storage->storedLastBalanceDisplayed.Value() : 0;
    // A negative stored value counts as 0.
    _total = std::max(0, stored);
    RefreshDisplayedBalance();
    // Assigned directly, so loading raises no animated-value event.
    _currentAnimatedValue = _displayed;
    _tweenValue = _displayed;
}

// ---- the numbers ----------------------------------------------------------------

void BalanceService::RefreshDisplayedBalance() {
    // Reserving more than the total gives 0: with a total of 100 and 130 reserved, Displayed is 0.
    std::int32_t next = Clamp32(std::max<std::int64_t>(0, std::int64_t{_total} - _reserved));
    if (next == _displayed) return;
    if (_animationBatchDepth > 0 || _suppressDisplayedEvents) {
        // The new value is kept even when silent. A later refresh that computes the same number
        // returns early above, so a change swallowed here is not announced afterwards.
        _displayed = next;
        return;
    }
    std::int32_t old = _displayed;
    // Raised before the assignment, so a listener that reads Displayed() here still gets the old
    // value.
    OnDisplayedBalanceChanging.Raise(old, next);
    _displayed = next;
    OnDisplayedBalanceChanged.Raise(next);
}

void BalanceService::ReserveCoins(std::int32_t amount) {
    if (amount <= 0) return;
    _reserved = Clamp32(std::int64_t{_reserved} + amount);
    // Listeners run before the refresh: Reserved() is already new while Displayed() is still the
    // old figure.
    OnReservedChanged.Raise(_reserved);
    FlagScope silent(_suppressDisplayedEvents, true);
    RefreshDisplayedBalance();
}

void BalanceService::ReleaseCoins(std::int32_t amount) {
    if (amount <= 0) return;
    // Releasing 80 with 50 reserved leaves 0, not -30.
    _reserved = std::max(0, _reserved - amount);
    OnReservedChanged.Raise(_reserved);
    RefreshDisplayedBalance();
}

void BalanceService::SetTotal(std::int32_t value) {
    if (value == _total) return;
    std::int32_t old = _total;
    OnTotalBalanceChanging.Raise(old, value);
    _total = value;
    OnTotalBalanceChanged.Raise(value);
    {
        // Silent while coins are in flight or a count-up runs, since announcing the new figure
        // would show the increase ahead of the animation. The inner block ends the silence before
        // the animated value is set below.
        FlagScope silent(_suppressDisplayedEvents, _isTweening || _reserved > 0);
        RefreshDisplayedBalance();
    }
    // No count-up will carry a decrease to the counter, so the animated value is moved here. A
    // running count-up is left to go on toward its own target.
    if (value < old && !_isTweening) {
        _tweenValue = _displayed;
        SetAnimatedValue(_displayed);
    }
}

void BalanceService::ApplyDelta(std::int32_t delta) {
    if (delta == 0) return;
    SetTotal(Clamp32(std::int64_t{_total} + delta));
}

// ---- the count-up ---------------------------------------------------------------

void BalanceService::SetAnimatedValue(std::int32_t value) {
    _currentAnimatedValue = value;
    OnAnimatedValueChanged.Raise(value);
}

void BalanceService::KillTween() {
    // The tween library calls the kill callback inside Kill; the generation
    // check keeps a late one from touching a newer tween's state.
    if (_currentTween.IsActive()) _currentTween.Kill(false);
    _currentTween = engine::Tween();
    _isTweening = false;
}

engine::Tween BalanceService::AnimateDisplayedBalance(std::int32_t targetValue, float duration, engine::Ease ease,
                                                      std::optional<std::int32_t> fromValue) {
    // Both are read before KillTween, which clears the tweening flag that the choice of start
    // depends on.
    bool wasTweening = _isTweening;
    double noted = _tweenValue;
    KillTween();
    double start = fromValue ? static_cast<double>(*fromValue) : wasTweening ? noted : static_cast<double>(_displayed);
    return StartTween(start, targetValue, duration, ease);
}

engine::Tween BalanceService::StartTween(double start, std::int32_t targetValue, float duration, engine::Ease ease) {
    // Taking a new number first makes callbacks still held by an earlier count-up return without
    // touching this one's state.
    std::uint64_t generation = ++_tweenGeneration;
    _currentTweenTarget = targetValue;
    _currentTweenEase = ease;
    _isTweening = true;
    _tweenValue = start;
    // Raises an event only if the whole coins differ: a restart at 12.7 while the counter shows 12
    // is silent.
    if (Truncated(start) != _currentAnimatedValue) SetAnimatedValue(Truncated(start));

    auto& tweens = engine::TweenManager::Of(GetWorld());
    engine::Tween tween = tweens.ToDouble(
        [start] { return start; },
        [this, generation](double value) {
            if (generation != _tweenGeneration) return;
            _tweenValue = value;
            SetAnimatedValue(Truncated(value));
        },
        static_cast<double>(targetValue), std::max(0.0f, duration));
    tween.SetEase(ease)
        .SetLink(*this)
        .OnComplete([this, generation] {
            if (generation != _tweenGeneration) return;
            // The running state is cleared before the final value is announced, so a listener
            // called from there already finds IsTweening() false.
            _isTweening = false;
            _currentTween = engine::Tween();
            // Ends exactly on the integer target, whatever the last step left in the double.
            _tweenValue = _currentTweenTarget;
            SetAnimatedValue(_currentTweenTarget);
            RefreshDisplayedBalance();
        })
        .OnKill([this, generation] {
            if (generation == _tweenGeneration) _isTweening = false;
        });
    _currentTween = tween;
    return tween;
}

void BalanceService::CompleteTweenImmediately() {
    if (!_isTweening) return;
    // The kill does not complete the tween, so the lines below do what its completion would have
    // done: set the target value, then refresh Displayed.
    KillTween();
    ++_tweenGeneration;
    _tweenValue = _currentTweenTarget;
    SetAnimatedValue(_currentTweenTarget);
    RefreshDisplayedBalance();
}

void BalanceService::UpdateTweenTarget(std::int32_t newTarget) {
    if (!_isTweening) return;
    // Read before the restart kills the tween. A 60-second count-up that has run 45 seconds gets
    // 15 for the new target, and its ease begins anew over that time.
    double remaining = std::max(0.0, _currentTween.FullDuration() - _currentTween.Elapsed());
    RestartTweenWithNewDuration(newTarget, static_cast<float>(remaining), _currentTweenEase);
}

void BalanceService::RestartTweenWithNewDuration(std::int32_t newTarget, float newDuration, engine::Ease ease) {
    if (!_isTweening) return;
    // The fractional position is carried over, so a count-up standing at 12.7 resumes from 12.7
    // and not from the 12 on show.
    double start = _tweenValue;
    KillTween();
    StartTween(start, newTarget, newDuration, ease);
}

}  // namespace trelvik
