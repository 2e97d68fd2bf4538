#pragma once

#include "app/balance/IAnimationController.h"
#include "app/balance/ISlidingBalanceView.h"
#include "app/balance/UI_Balance.h"
#include "app/balance/RewardSource.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The balance counter of a screen that has none in view (the task screen):
// parked off-screen, it slides in when the reward queue starts a batch and
// out again once the coins have landed, turns coins already in the air
// towards itself when it opens, and hands flying coins on to the next
// counter when its screen closes.
//
// States: parked → sliding open → open → sliding closed → parked. A new
// slide stops the running one; a slide ends when its tween does, or after
// kMaxSlideSeconds as if it had.
class SlidingBalanceView : public UI_Balance, public ISlidingBalanceView, public IAnimationController {
public:
    static constexpr double RedirectTimeoutSeconds = 10.0;
    static constexpr double kSlideDuration = 0.5;
    static constexpr double kMaxSlideSeconds = 2.0;
    static constexpr double kCloseDelay = 0.5;
    static constexpr double kRetryDelay = 0.1;
    static constexpr int kRedirectLookups = 10;

    // ---- designer data
    engine::Ref<engine::Node> _slidingAnimationTarget;  // the part that slides
    engine::Vector2 _enabledPosition;                    // open (slid in)
    engine::Vector2 _disabledPosition;                   // parked (slid out)

    void Activate() override;
    void Deactivate() override;

    // Where coins will land once the view is open; the zero vector without a
    // sliding part or a target.
    engine::Vector3 GetDestinationPosition() const override;
    // The landing point once open: the target's position moved by the rest of
    // the slide. The UI has one coordinate space and uniform scales, so the
    // slide is scaled by the sliding part's world scale in x on both axes.
    engine::Vector3 CalculateEnabledTargetPosition() const;

    // ---- ISlidingBalanceView
    bool IsActivated() const override { return _isActivated; }
    bool IsSliding() const override { return _isAnimating; }
    bool IsOpen() const override { return _isEnabled; }

    // ---- IAnimationController
    engine::Vector3 GetSourcePosition() override;
    void OnAnimationStart() override {}
    void OnAnimationComplete() override {}

    // Another screen than home is open.
    static bool ShouldShowSlidingView();
    // Coins fly now.
    static bool HasActiveAnimations();

    void OnBatchProcessingStarted(RewardSource source);
    void OnBatchAnimationsCompleted(RewardSource source);
    // Starts a slide open (true) or closed, stopping the running one.
    void RunAnimation(bool open);
    // Slides out now (after the close delay), without waiting for the
    // coins or the tasks animation as the close after a batch does.
    void Close();
    // The running slide's tween (inactive when none runs).
    const engine::Tween& CurrentTween() const { return _currentTween; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Animation(bool open);
    engine::Routine OpenBalanceView();
    engine::Routine OpenBalanceViewAndRedirectCoins();
    engine::Routine CloseBalanceView();
    engine::Routine CloseBalanceViewWhenReady();
    engine::Routine RedirectCoinsToActiveBalanceDelayed();
    engine::Routine RetryProcessingAfterActivation();
    engine::Routine WaitForSlide();

    void StopAllAnimations();
    void ResetToDisabledPosition();
    void RedirectInFlightCoinsToThisView();
    bool IsRunning(engine::RoutineHandle handle) const;
    void Stop(engine::RoutineHandle& handle);

    bool _isActivated = false;
    bool _isAnimating = false;
    bool _isEnabled = false;
    engine::RoutineHandle _slide;
    engine::RoutineHandle _open;
    engine::RoutineHandle _close;
    engine::RoutineHandle _redirect;
    engine::RoutineHandle _retry;
    engine::Tween _currentTween;
    engine::ScopedSubscription _batchStarted;
    engine::ScopedSubscription _batchCompleted;
};

}  // namespace trelvik
