/*
 * Draws the user's key count against the number that opens the safe. Activation registers this bar
 * as the shared active instance, subscribes to safe data changes and draws a starting count, held
 * back at the older one if keys were gained. While it is open, a data change redraws the bar only
 * when keys were spent; PlayAnimatedProgress shows a gain. Every change goes through SetProgress,
 * which stops the running fill first, so one routine at most moves the bar.
 */
#include "app/earning/moneysafe/UI_MoneySafeMainProgressBar.h"

#include "app/earning/MoneySafeSystem.h"

namespace trelvik {

void UI_MoneySafeMainProgressBar::Activate() {
    UIBehaviourComponent::Activate();
    ActiveInstance = this;
    if (auto* safe = MoneySafeSystem::Instance())
        _dataChanged = safe->OnDataChanged.SubscribeScoped([this] { CheckKeyClaim(); });
    UpdateView();
}

void UI_MoneySafeMainProgressBar::Deactivate() {
    UIBehaviourComponent::Deactivate();
    // Another bar may have taken the pointer in its own Activate, so this one clears it only while
    // it still points here.
    if (ActiveInstance == this) ActiveInstance = nullptr;
    _dataChanged.Reset();
    StopAnimation();
}

void UI_MoneySafeMainProgressBar::OnDestroy() {
    if (ActiveInstance == this) ActiveInstance = nullptr;
    _dataChanged.Reset();
    StopAnimation();
    ComplexComponent::OnDestroy();
}

void UI_MoneySafeMainProgressBar::UpdateView() {
    auto* safe = MoneySafeSystem::Instance();
    if (!safe || !safe->Data() || safe->Data()->keys_to_open <= 0) return;
    const auto& data = *safe->Data();
    std::int32_t old = 0;
    // With 3 keys last seen and 7 of 10 now, the bar starts at 3 and leaves the rise to the
    // animation; with 9 seen and 2 now, it shows 2 directly.
    const bool behind = safe->TryGetOldMainProgress(old) && old < data.current_keys;
    SetProgress(behind ? old : data.current_keys, data.keys_to_open, false);
}

void UI_MoneySafeMainProgressBar::CheckKeyClaim() {
    auto* safe = MoneySafeSystem::Instance();
    if (!safe || !safe->Data()) return;
    std::int32_t old = 0;
    // Only a drop below the last seen count is drawn here. A rise is ignored, since drawing it
    // would use up the step the animation is to show.
    if (safe->TryGetOldMainProgress(old) && safe->Data()->current_keys < old)
        SetProgress(safe->Data()->current_keys, safe->Data()->keys_to_open, false);
}

// Clearing the handle makes a second call harmless, and Deactivate and OnDestroy may both make
// one.
void UI_MoneySafeMainProgressBar::StopAnimation() {
    if (_progressSequence.IsValid()) StopRoutine(_progressSequence);
    _progressSequence = {};
}

bool UI_MoneySafeMainProgressBar::IsAnimating() const {
    return _progressSequence.IsValid() && GetWorld().Routines().IsRunning(_progressSequence);
}

void UI_MoneySafeMainProgressBar::SetProgress(int current, int target, bool animate) {
    StopAnimation();
    auto* bar = _progressBar.Get();
    if (!animate) {
        _displayedCurrent = current;
        if (bar) bar->SetProgress(current, target);
        return;
    }
    // The fill is given no target, so the bar must already have been drawn with it, as
    // PlayAnimatedProgress does first.
    _progressSequence = StartRoutine(AnimateTo(current));
}

engine::Routine UI_MoneySafeMainProgressBar::AnimateTo(int current) {
    if (auto* bar = _progressBar.Get()) co_await bar->AnimateFill(_displayedCurrent, current, PROGRESS_ANIMATION_DURATION);
    _displayedCurrent = current;
}

engine::Routine UI_MoneySafeMainProgressBar::PlayAnimatedProgress(int from, int current, int target) {
    SetProgress(from, target, false);
    SetProgress(current, target, true);
    // The wait checks the reference before each use, so it ends if the bar is destroyed.
    // Deactivate ends it too, because StopAnimation clears the handle that IsAnimating reads.
    engine::Ref<UI_MoneySafeMainProgressBar> self = engine::RefTo(this);
    auto animating = [self] { return self && self->IsAnimating(); };
    co_await engine::WaitWhile(animating);
}

}  // namespace trelvik
