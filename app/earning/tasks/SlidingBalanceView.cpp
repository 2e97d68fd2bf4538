/*
 * Drives the sliding counter with routines that wait on one another frame by frame. Queue events
 * start the open and close routines, and these call RunAnimation, which owns the single tween and
 * runs it in a routine of its own. The animating and enabled flags are the shared state:
 * RunAnimation raises the first, the end of Animation clears it and records the side reached, and
 * the waiting routines poll it. Activation subscribes to the queue and deactivation unsubscribes,
 * stops all routines and may start one last redirect.
 */
#include "app/earning/tasks/SlidingBalanceView.h"

#include "app/balance/CoinSource.h"
#include "app/balance/CoinsAnimationController.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/core/utils/RectTransformExtensions.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "app/ui/TR_UISystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

void SlidingBalanceView::Awake() {
    ComplexComponent::Awake();
    ResetToDisabledPosition();
}

void SlidingBalanceView::OnDestroy() {
    _batchStarted.Reset();
    _batchCompleted.Reset();
    StopAllAnimations();
    UI_Balance::OnDestroy();
}

bool SlidingBalanceView::ShouldShowSlidingView() {
    auto* ui = TR_UISystem::Instance();
    return ui && ui->ActiveState() != ui->HomeState();
}

bool SlidingBalanceView::HasActiveAnimations() {
    auto* coins = CoinsAnimationController::Instance();
    return coins && coins->IsAnimating();
}

void SlidingBalanceView::Activate() {
    UI_Balance::Activate();
    _isActivated = true;
    // Stopping comes before the reset: a slide routine still running would otherwise set the
    // enabled flag again after the view had been parked.
    StopAllAnimations();
    ResetToDisabledPosition();
    auto* queue = PendingRewardsQueue::Instance();
    if (queue) {
        _batchStarted = queue->OnBatchProcessingStarted.SubscribeScoped(
            [this](RewardSource source) { OnBatchProcessingStarted(source); });
        _batchCompleted = queue->OnBatchAnimationsCompleted.SubscribeScoped(
            [this](RewardSource source) { OnBatchAnimationsCompleted(source); });
    }
    // A batch already animating sent its start event before this subscription, so the view opens
    // here by itself. Rewards that are merely queued get a delayed nudge instead.
    if (ShouldShowSlidingView() && queue && queue->IsVisuallyAnimating())
        _open = StartRoutine(OpenBalanceViewAndRedirectCoins());
    else if (queue && queue->QueueSize() > 0)
        _retry = StartRoutine(RetryProcessingAfterActivation());
}

void SlidingBalanceView::Deactivate() {
    // Sampled before the teardown, so the choice rests on the state at the moment of closing.
    const bool flying = HasActiveAnimations();
    UI_Balance::Deactivate();
    _batchStarted.Reset();
    _batchCompleted.Reset();
    _isActivated = false;
    StopAllAnimations();
    // Must follow StopAllAnimations, which stops the redirect routine too.
    if (flying) _redirect = StartRoutine(RedirectCoinsToActiveBalanceDelayed());
}

void SlidingBalanceView::OnBatchProcessingStarted(RewardSource /*source*/) {
    if (!ShouldShowSlidingView()) return;
    // Cancels a close that is still waiting. A closing slide already under way has its own routine
    // and goes on; OpenBalanceView lets it finish and then slides back in.
    Stop(_close);
    if (!IsRunning(_open)) _open = StartRoutine(OpenBalanceView());
}

void SlidingBalanceView::OnBatchAnimationsCompleted(RewardSource /*source*/) {
    if (!ShouldShowSlidingView()) return;
    // Each completed batch restarts the wait, so the timeout counts from the latest one.
    Stop(_close);
    _close = StartRoutine(CloseBalanceViewWhenReady());
}

void SlidingBalanceView::Close() {
    Stop(_close);
    _close = StartRoutine(CloseBalanceView());
}

void SlidingBalanceView::RunAnimation(bool open) {
    Stop(_slide);
    if (_currentTween.IsActive()) _currentTween.Kill();
    // Raised before the routine starts, so a caller that awaits WaitForSlide right after this call
    // does not slip past it.
    _isAnimating = true;
    _slide = StartRoutine(Animation(open));
}

engine::Routine SlidingBalanceView::Animation(bool open) {
    if (engine::Node* part = _slidingAnimationTarget.Get()) {
        _currentTween = engine::Tweens::AnchorPos(*part, open ? _enabledPosition : _disabledPosition, kSlideDuration);
        double waited = 0;
        while (_currentTween.IsPlaying() && waited < kMaxSlideSeconds) {
            co_await engine::NextFrame();
            waited += GetWorld().DeltaTime();
        }
        // A tween that never reports its end is given up, its end taken as reached.
        if (_currentTween.IsActive()) {
            _currentTween.Kill();
            if (auto* still = _slidingAnimationTarget.Get())
                still->Rect().anchoredPosition = open ? _enabledPosition : _disabledPosition;
        }
    }
    // Also reached without a sliding part: the flags then change with no slide, and waiting
    // routines are released.
    _isAnimating = false;
    _isEnabled = open;
}

engine::Routine SlidingBalanceView::WaitForSlide() {
    while (_isAnimating) co_await engine::NextFrame();
}

engine::Routine SlidingBalanceView::OpenBalanceView() {
    // An open view at rest needs nothing. During a slide in either direction, the routine waits
    // for its end and then sends the view open.
    if (_isEnabled && !_isAnimating) co_return;
    if (_isAnimating) co_await WaitForSlide();
    RunAnimation(true);
    co_await WaitForSlide();
}

engine::Routine SlidingBalanceView::OpenBalanceViewAndRedirectCoins() {
    RunAnimation(true);
    // The coins are aimed only after the slide, when the target's world position is the final one.
    co_await WaitForSlide();
    RedirectInFlightCoinsToThisView();
}

void SlidingBalanceView::RedirectInFlightCoinsToThisView() {
    engine::Node* target = _targetPosition.Get();
    auto* coins = CoinsAnimationController::Instance();
    if (!ShouldShowSlidingView() || !coins || !coins->IsAnimating() || !target) return;
    coins->RedirectActiveParticlesToTarget(RectTransformExtensions::WorldPosition(*target));
}

engine::Routine SlidingBalanceView::CloseBalanceViewWhenReady() {
    // A missing queue counts as quiet, so it cannot hold the view open.
    auto quiet = [] {
        auto* queue = PendingRewardsQueue::Instance();
        return !queue || (!queue->IsBusy() && !queue->IsVisuallyAnimating());
    };
    double waited = 0;
    while (waited < RedirectTimeoutSeconds) {
        if (!TasksAnimationsMessage::IsAnimationInProgress() && quiet()) {
            // Confirmed only when the next frame finds the queue quiet too.
            co_await engine::NextFrame();
            waited += GetWorld().DeltaTime();
            if (quiet()) break;
            // The frame was already awaited and counted above, so the loop goes straight back to
            // its conditions.
            continue;
        }
        co_await engine::NextFrame();
        waited += GetWorld().DeltaTime();
    }
    // Runs after a timeout as well, so a queue that stays busy delays the close by about ten
    // seconds at most.
    co_await CloseBalanceView();
}

engine::Routine SlidingBalanceView::CloseBalanceView() {
    if (_isAnimating) co_await WaitForSlide();
    co_await engine::WaitSeconds(kCloseDelay);
    // Read after both waits, since the view may have changed meanwhile. From rest, an open view is
    // out after about 1 s: 0.5 s of delay and 0.5 s of slide.
    if (_isEnabled) {
        RunAnimation(false);
        co_await WaitForSlide();
    }
}

engine::Routine SlidingBalanceView::RedirectCoinsToActiveBalanceDelayed() {
    if (!HasActiveAnimations()) co_return;
    UI_Balance* destination = nullptr;
    // The next screen's counter may become active some frames later, so it is looked for over up
    // to ten frames.
    for (int check = 0; check < kRedirectLookups; ++check) {
        if (UI_Balance::Active && UI_Balance::Active != this && UI_Balance::Active->TargetPosition()) {
            destination = UI_Balance::Active;
            break;
        }
        co_await engine::NextFrame();
    }
    if (!destination) co_return;
    // Held as a reference because the counter may be destroyed while coins fly; the loop then aims
    // at nothing until another counter becomes active.
    auto live = engine::RefTo(destination);
    double waited = 0;
    while (HasActiveAnimations() && waited < RedirectTimeoutSeconds) {
        // A newer counter takes over the coins.
        if (UI_Balance::Active && UI_Balance::Active != this && UI_Balance::Active->TargetPosition())
            live = engine::RefTo(UI_Balance::Active);
        // The position is read again each frame, so the coins follow a counter that moves. The
        // loop condition has just established that the controller exists.
        if (auto* counter = live.Get(); counter && counter->TargetPosition())
            CoinsAnimationController::Instance()->RedirectActiveParticlesToTarget(
                RectTransformExtensions::WorldPosition(*counter->TargetPosition()));
        co_await engine::NextFrame();
        waited += GetWorld().DeltaTime();
    }
}

engine::Routine SlidingBalanceView::RetryProcessingAfterActivation() {
    co_await engine::WaitSeconds(kRetryDelay);
    if (auto* queue = PendingRewardsQueue::Instance()) queue->TriggerProcessing();
}

bool SlidingBalanceView::IsRunning(engine::RoutineHandle handle) const {
    return handle.IsValid() && GetWorld().Routines().IsRunning(handle);
}

void SlidingBalanceView::Stop(engine::RoutineHandle& handle) {
    if (IsRunning(handle)) StopRoutine(handle);
    handle = {};
}

// Leaves the flags and the part's position as they are; ResetToDisabledPosition puts those right.
void SlidingBalanceView::StopAllAnimations() {
    Stop(_slide);
    Stop(_open);
    Stop(_close);
    Stop(_redirect);
    Stop(_retry);
    if (_currentTween.IsActive()) _currentTween.Kill();
    _currentTween = {};
}

void SlidingBalanceView::ResetToDisabledPosition() {
    if (_currentTween.IsActive()) _currentTween.Kill();
    _currentTween = {};
    if (engine::Node* part = _slidingAnimationTarget.Get()) part->Rect().anchoredPosition = _disabledPosition;
    _isAnimating = false;
    _isEnabled = false;
}

engine::Vector3 SlidingBalanceView::GetDestinationPosition() const {
    if (!_slidingAnimationTarget.Get() || !_targetPosition.Get()) return {};
    return CalculateEnabledTargetPosition();
}

engine::Vector3 SlidingBalanceView::CalculateEnabledTargetPosition() const {
    engine::Node* part = _slidingAnimationTarget.Get();
    engine::Node* target = _targetPosition.Get();
    if (!part || !target) return {};
    const engine::Vector3 now = RectTransformExtensions::WorldPosition(*target);
    const engine::Vector2 current = part->Rect().anchoredPosition;
    // With the part at x -200, its open place at 0, a scale of 0.5 and the target at world x 30,
    // the result is 30 + 200 * 0.5 = 130. Once open the difference is zero and the present
    // position comes back.
    const float scale = engine::RectUtility::LossyScale(*part).x;
    return {now.x + (_enabledPosition.x - current.x) * scale, now.y + (_enabledPosition.y - current.y) * scale, now.z};
}

engine::Vector3 SlidingBalanceView::GetSourcePosition() {
    return CoinSource::OwnOrActiveCounter(_sourcePosition.Get());
}

}  // namespace trelvik
