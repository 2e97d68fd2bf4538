/*
 * Plays the key-gain animation as one routine supervised by another. ShowMessage checks that there
 * is a gain, blocks input and starts PlaySequence, then waits until that ends or time runs out.
 * Data changes start ShowMessage too, and _isAnimating turns away a start made during a run.
 */
#include "app/earning/moneysafe/MoneySafeProgressAnimationMessage.h"

#include "app/earning/MoneySafeSystem.h"
#include "app/earning/moneysafe/UI_MoneySafeDiamondParticles.h"
#include "app/earning/moneysafe/UI_MoneySafeMainProgressBar.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/layout/ClickInterceptor.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

// Unblocks input and clears the running mark when the run's frame ends,
// also when the run is killed.
struct AnimationGuard {
    bool* animating;
    ~AnimationGuard() {
        if (auto* interceptor = ClickInterceptor::Instance()) interceptor->Disable();
        *animating = false;
    }
};

}  // namespace

void MoneySafeProgressAnimationMessage::OnEnable() {
    MoneySafeSystem* safe = MoneySafeSystem::Instance();
    if (!safe) return;
    _dataChanged = safe->OnDataChanged.SubscribeScoped([this] { StartRoutine(ShowMessage()); });
}

void MoneySafeProgressAnimationMessage::OnDisable() { _dataChanged.Reset(); }

engine::Routine MoneySafeProgressAnimationMessage::ShowMessage() {
    auto* safe = MoneySafeSystem::Instance();
    std::int32_t old = 0;
    if (_isAnimating || !safe || !safe->TryGetOldMainProgress(old) || !safe->Data()) co_return;
    const int current = safe->Data()->current_keys;
    const int target = safe->Data()->keys_to_open;
    // Only a gain is played: 3 to 5 goes on, while 5 to 5 or 5 to 2 ends here.
    if (old >= current || target <= 0) co_return;

    if (auto* interceptor = ClickInterceptor::Instance()) interceptor->Enable();
    // The counts are already in locals, so the playback does not depend on what the viewed copy
    // holds after this.
    safe->StoreViewedData();
    _isAnimating = true;
    // Nothing suspends between Enable() and this guard, so a run cannot be killed with input
    // blocked and no guard to release it.
    AnimationGuard guard{&_isAnimating};

    engine::RoutineHandle sequence = StartRoutine(PlaySequence(old, current, target));
    const double deadline = GetWorld().Time() + kMaxAnimationSeconds;
    engine::World* world = &GetWorld();
    auto running = [world, sequence, deadline] {
        return world->Routines().IsRunning(sequence) && world->Time() < deadline;
    };
    co_await engine::WaitWhile(running);
    // Cuts off a sequence still running at the deadline: one started at 12 s is stopped once the
    // world time reaches 17 s.
    StopRoutine(sequence);
}

engine::Routine MoneySafeProgressAnimationMessage::PlaySequence(int old, int current, int target) {
    // Held as a Ref because the bar may be destroyed while the diamonds fly; it is tested again
    // after that wait.
    engine::Ref<UI_MoneySafeMainProgressBar> bar = engine::RefTo(UI_MoneySafeMainProgressBar::ActiveInstance);
    auto* safe = MoneySafeSystem::Instance();
    auto* ui = TR_UISystem::Instance();
    const bool onScreen = safe && ui && safe->UIState && ui->ActiveState() == safe->UIState;
    // The diamonds need the safe's own screen to be active; the bar below plays wherever one
    // exists.
    if (onScreen && UI_MoneySafeDiamondParticles::ActiveInstance)
        co_await UI_MoneySafeDiamondParticles::ActiveInstance->Play(current - old);
    if (bar) co_await bar->PlayAnimatedProgress(old, current, target);
}

}  // namespace trelvik
