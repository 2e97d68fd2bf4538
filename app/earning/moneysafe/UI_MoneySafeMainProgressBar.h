#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/widgets/UI_ContinousProgress.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// The money-safe screen's keys bar: the keys held of the keys that open the
// safe. Opened with more keys than the user last saw, it shows the old count,
// and the key animation moves it on; keys spent show at once.
class UI_MoneySafeMainProgressBar : public UIBehaviourComponent {
public:
    static constexpr double PROGRESS_ANIMATION_DURATION = 0.5;

    // The bar of the open screen, or null.
    static inline UI_MoneySafeMainProgressBar* ActiveInstance = nullptr;

    // ---- designer data
    engine::Ref<UI_ContinousProgress> _progressBar;

    void Activate() override;
    void Deactivate() override;

    // Shows `from` at once, then animates to `current`; ends when the fill has.
    engine::Routine PlayAnimatedProgress(int from, int current, int target);
    void SetProgress(int current, int target, bool animate);

    int DisplayedCurrent() const { return _displayedCurrent; }
    bool IsAnimating() const;

protected:
    void OnDestroy() override;

private:
    void UpdateView();
    void CheckKeyClaim();
    void StopAnimation();
    engine::Routine AnimateTo(int current);

    int _displayedCurrent = 0;
    engine::RoutineHandle _progressSequence;
    engine::ScopedSubscription _dataChanged;
};

}  // namespace trelvik
