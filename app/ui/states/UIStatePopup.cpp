/*
 * Shows a popup three sorting steps above the state it opens over, by moving or scaling its
 * content, together with the popup fader when _showFader is set. Close stores its animation in
 * _closeTween, and Open ends whatever is left of it.
 */
#include "app/ui/states/UIStatePopup.h"

#include "app/core/sound/AudioSystem.h"
#include "app/ui/transitions/UIFaderPopup.h"
#include "app/ui/transitions/UITransitionUtility.h"

namespace trelvik {

namespace {
void RestContent(const UIStateData& data) {
    if (auto* content = data.Content()) {
        content->Rect().anchoredPosition = {0, 0};
        content->Rect().localScale = {1, 1};
    }
}
}  // namespace

void UIStatePopup::InitializeState(const UIStateData& uiStateData) {
    if (auto* content = uiStateData.Content()) {
        // A moving popup is displaced and keeps its scale; a scaling one shrinks to nothing and
        // keeps its position.
        if (_isMove)
            content->Rect().anchoredPosition =
                UITransitionUtility::MoveTransition::GetPosition(uiStateData, _moveDirection);
        else
            content->Rect().localScale = {0, 0};
    }
    UIStateBase::InitializeState(uiStateData);
}

void UIStatePopup::Open(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) {
    UIStateBase::Open(isBackNavigation, newState, oldState);
    AudioSystem::Play("popup_sound");
    // Killed without completing: the callback of an unfinished close would switch the reopened
    // popup off.
    _closeTween.Kill(false);
    UIStateData data = StateData();
    SwitchOn(data);
    if (oldState)
        if (auto order = SortingOrderOf(oldState)) SetSortingOrder(data, *order + 3);
    if (_showFader)
        if (auto* fader = UIFaderPopup::Instance()) fader->Show(oldState);
    if (openInstant) {
        // InitializeState left the content displaced or at scale 0, and no animation will bring it
        // back here.
        RestContent(data);
        return;
    }
    if (_isMove)
        UITransitionUtility::MoveTransition::Show(data);
    else
        UITransitionUtility::ScaleTransition::Show(data);
}

void UIStatePopup::Close(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) {
    UIStateBase::Close(isBackNavigation, newState, oldState);
    UIStateData data = StateData();
    if (auto* fader = UIFaderPopup::Instance()) {
        // A tap on the fader no longer belongs to this popup.
        fader->ClearFaderClickOverride(this);
        // When another popup takes over, the fader stays up; for a screen or a null new state it
        // hides.
        if (_showFader && !IsPopup(newState)) fader->Hide();
    }
    if (openInstant) {
        SwitchOff(data);
        return;
    }
    auto off = [this, data] { SwitchOff(data); };
    if (_isMove)
        _closeTween = UITransitionUtility::MoveTransition::Close(data, _moveDirection, off);
    else
        _closeTween = UITransitionUtility::ScaleTransition::Close(data, off);
}

}  // namespace trelvik
