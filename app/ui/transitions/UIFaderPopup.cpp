/*
 * Darkens what lies beneath popups, and turns taps on the dark area into a back step or a popup's
 * own action. Show and Hide share one tween, which each kills before starting its own fade, so two
 * fades don't pull at the alpha together. The tap override is stored with the state that set it,
 * so that a different closing popup leaves it in place.
 */
#include "app/ui/transitions/UIFaderPopup.h"

#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIStatePopup.h"
#include "engine/tween/Tweens.h"

namespace trelvik {

void UIFaderPopup::Show(UIStateBase* oldScreen) {
    if (!oldScreen || !_fader || !_canvas) return;
    _tween.Kill(false);
    _tween = engine::Tweens::Fade(*_fader, kAlpha, kDuration);
    // Only a plain screen sets the order: a screen at 10 puts the fader at 12. Over another popup
    // the order stays as it was.
    if (!UIStateBase::IsPopup(oldScreen))
        if (auto order = UIStateBase::SortingOrderOf(oldScreen)) _canvas->sortingOrder = *order + 2;
    _canvas->SetEnabled(true);
}

void UIFaderPopup::Hide() {
    OverrideFaderClick(nullptr);
    if (!_fader || !_canvas) return;
    _tween.Kill(false);
    // Held as a Ref because the canvas may be destroyed before the fade ends.
    auto canvas = engine::RefTo(_canvas);
    _tween = engine::Tweens::Fade(*_fader, 0, kDuration).OnComplete([canvas] {
        if (auto* live = canvas.Get()) live->SetEnabled(false);
    });
}

void UIFaderPopup::OnFaderClick() {
    // Taps during a fade are ignored, so a quick second tap can't close a popup that is just
    // opening.
    if (_tween.IsActive() && _tween.IsPlaying()) return;
    auto* system = TR_UISystem::Instance();
    if (!system) return;
    auto* popup = dynamic_cast<UIStatePopup*>(system->ActiveState());
    if (!popup || !popup->CanClickFader()) return;
    if (_onFaderClickedOverride) {
        // Runs a copy, since the action may close the popup and so clear the stored function while
        // it is still running.
        auto action = _onFaderClickedOverride;
        action();
        return;
    }
    system->OnBack();
}

void UIFaderPopup::OverrideFaderClick(std::function<void()> action) {
    _onFaderClickedOverride = std::move(action);
    auto* system = TR_UISystem::Instance();
    _overrideOwner = _onFaderClickedOverride && system ? system->ActiveState() : nullptr;
}

void UIFaderPopup::ClearFaderClickOverride(const UIStateBase* closingPopup) {
    if (_onFaderClickedOverride && _overrideOwner == closingPopup) OverrideFaderClick(nullptr);
}

void UIFaderPopup::OnApplicationFocus(bool focused) {
    if (!focused || !_canvas || !_canvas->Enabled()) return;
    auto* system = TR_UISystem::Instance();
    if (system && UIStateBase::IsPopup(system->ActiveState())) return;
    _tween.Kill(false);
    // The killed fade no longer runs its OnComplete, so the end state is set by hand.
    if (_fader) _fader->SetAlpha(0);
    _canvas->SetEnabled(false);
}

}  // namespace trelvik
