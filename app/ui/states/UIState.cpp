#include "app/ui/states/UIState.h"

#include "app/ui/transitions/UIFaderScreen.h"
#include "app/ui/transitions/UITransitionUtility.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

namespace {
float ContentWidth(const UIStateData& data) {
    auto* content = data.Content();
    return content ? engine::RectUtility::Size(*content).x : 0.f;
}

void PlaceContent(const UIStateData& data, engine::Vector2 position) {
    if (auto* content = data.Content()) content->Rect().anchoredPosition = position;
}
}  // namespace

const UIStateOverrideTransitionData* UIState::OverrideFor(const UIStateBase* other) const {
    if (overrideTransitions.empty() || !IsScreen(other)) return nullptr;
    auto it = overrideTransitions.find(static_cast<const UIState*>(other));
    return it == overrideTransitions.end() ? nullptr : &it->second;
}

void UIState::Open(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) {
    UIStateBase::Open(isBackNavigation, newState, oldState);
    // A close still under way (the fader's fade after a forward close, or the
    // slide out) ends here without switching the screen off.
    _closeTween.Kill(false);
    UIStateData data = StateData();

    if (openInstant) {
        // At rest as well: a screen that last left by sliding out would
        // otherwise come back off-screen.
        PlaceContent(data, {0, 0});
        SwitchOn(data);
        return;
    }

    if (const auto* transition = OverrideFor(oldState)) {
        // The new screen takes the old screen's place and moves in from the side.
        SwitchOn(data);
        if (auto order = SortingOrderOf(oldState)) SetSortingOrder(data, *order);
        PlaceContent(data, UITransitionUtility::MoveTransition::GetPosition(data, transition->direction));
        UITransitionUtility::MoveTransition::Show(data);
        return;
    }

    if (isBackNavigation) {
        PlaceContent(data, {0, 0});
        SwitchOn(data);
        if (auto* fader = UIFaderScreen::Instance()) fader->Hide(oldState);
        return;
    }

    SwitchOn(data);
    if (oldState)
        if (auto order = SortingOrderOf(oldState)) SetSortingOrder(data, *order + 2);
    PlaceContent(data, {ContentWidth(data), 0});
    UITransitionUtility::MoveX(data, 0);
}

void UIState::Close(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) {
    UIStateBase::Close(isBackNavigation, newState, oldState);
    UIStateData data = StateData();
    auto off = [this, data] { SwitchOff(data); };

    if (const auto* transition = OverrideFor(newState)) {
        _closeTween = UITransitionUtility::MoveTransition::Close(data, transition->direction, off);
        return;
    }
    if (isBackNavigation) {
        _closeTween = UITransitionUtility::MoveX(data, ContentWidth(data), off);
        return;
    }
    if (auto* fader = UIFaderScreen::Instance()) {
        _closeTween = fader->Show(this, off);
    } else {
        off();
    }
}

}  // namespace trelvik
