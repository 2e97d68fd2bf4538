/*
 * Moves a bar in and out with the screens its filter selects and keeps its canvas stacked against
 * theirs. Open and Close start FollowPosition on the behaviour, while UpdateState raises the order
 * itself and leaves lowering it for a screen to ApplyPendingSortingOrder. The routine handles and
 * the pending flag are shared by all of these, so StopRoutines clears them before an animated
 * transition; otherwise an old routine could switch off a bar that has just been opened again.
 */
#include "app/ui/states/UIStateOverlay.h"

#include <algorithm>

#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/states/UIState.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

bool UIStateOverlay::IsListed(const UIStateBase* state) const {
    return std::find(activeForStates.begin(), activeForStates.end(), state) != activeForStates.end();
}

bool UIStateOverlay::KeepsSortingOrder() const {
    auto* behaviour = Behaviour();
    return behaviour && behaviour->KeepSortingOrder();
}

bool UIStateOverlay::ShouldOpenState(UIStateBase* newState) {
    if (IsPopup(newState)) return false;
    // With only A listed, A opens the bar and B does not; with invertStateFilter set, B opens it
    // and A does not.
    return IsListed(newState) != invertStateFilter;
}

bool UIStateOverlay::ShouldCloseState(UIStateBase* newState) {
    if (IsPopup(newState)) return false;
    // The exact opposite of ShouldOpenState except for popups, which get false from both and so
    // leave the bar as it is.
    return IsListed(newState) == invertStateFilter;
}

void UIStateOverlay::StopPendingSortUpdate() {
    if (auto* behaviour = Behaviour(); behaviour && _sortingRoutine.IsValid())
        behaviour->StopRoutine(_sortingRoutine);
    _sortingRoutine = {};
    _hasPendingSortUpdate = false;
}

void UIStateOverlay::StopRoutines() {
    if (auto* behaviour = Behaviour(); behaviour && _positionRoutine.IsValid())
        behaviour->StopRoutine(_positionRoutine);
    _positionRoutine = {};
    StopPendingSortUpdate();
}

void UIStateOverlay::Open(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) {
    UIStateBase::Open(isBackNavigation, newState, oldState);
    UIStateData data = StateData();
    // Parked one content width to the right until the routine copies the screen's position. With
    // nothing to follow, it stays there for the follow time and then rests at 0.
    if (auto* content = data.Content())
        content->Rect().anchoredPosition = {engine::RectUtility::Size(*content).x, 0};
    SwitchOn(data);
    if (openInstant) {
        if (auto* content = data.Content()) content->Rect().anchoredPosition = {0, 0};
        return;
    }
    StopRoutines();
    // A screen sliding in forward takes the old order + 2, so + 3 lies just above it: over an old
    // order of 10, the screen gets 12 and the bar 13.
    if (!isBackNavigation && !KeepsSortingOrder())
        if (auto order = SortingOrderOf(oldState)) SetSortingOrder(data, *order + 3);
    if (auto* behaviour = Behaviour())
        _positionRoutine = behaviour->StartRoutine(FollowPosition(newState, false));
}

void UIStateOverlay::Close(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) {
    UIStateBase::Close(isBackNavigation, newState, oldState);
    StopRoutines();
    UIStateData data = StateData();
    if (openInstant) {
        SwitchOff(data);
        return;
    }
    // Follows the screen being left, so the canvas has to stay on until the routine ends.
    if (auto* behaviour = Behaviour())
        _positionRoutine = behaviour->StartRoutine(FollowPosition(oldState, true));
    else
        SwitchOff(data);
}

void UIStateOverlay::UpdateState(bool /*isBackNavigation*/, UIStateBase* newState,
                                 UIStateBase* /*oldState*/) {
    if (KeepsSortingOrder() || !newState) return;
    UIStateData data = StateData();
    auto* canvas = data.Canvas();
    if (!canvas) return;
    if (IsPopup(newState)) {
        auto popupOrder = SortingOrderOf(newState);
        // Only a bar level with the popup or above it moves: against a popup at 12, a bar at 13
        // drops to 11, while one at 11 stays.
        if (!popupOrder || canvas->sortingOrder < *popupOrder) return;
        canvas->sortingOrder = *popupOrder - 1;
        return;
    }
    if (IsScreen(newState)) {
        // A lowering left over from an earlier change would otherwise overwrite the order chosen
        // here.
        StopPendingSortUpdate();
        auto screenOrder = SortingOrderOf(newState);
        if (!screenOrder) return;
        int target = *screenOrder + 1;
        // For a screen at 12 the target is 13: a bar at 11 rises at once, a bar at 15 waits.
        if (target >= canvas->sortingOrder) {
            canvas->sortingOrder = target;
            return;
        }
        // Lowered only once the screen transition is over.
        _pendingSortingOrder = target;
        _hasPendingSortUpdate = true;
        if (auto* behaviour = Behaviour())
            _sortingRoutine = behaviour->StartRoutine(ApplyPendingSortingOrder());
    }
}

engine::Routine UIStateOverlay::FollowPosition(const UIStateBase* source, bool switchOffAtEnd) {
    engine::World* world = World();
    const double end = world->Time() + kFollowSeconds;
    while (true) {
        // Looked up again in each frame, because either content may be destroyed while the routine
        // is suspended.
        auto* own = StateData().Content();
        auto* followed = StateDataOf(source).Content();
        if (own && followed) own->Rect().anchoredPosition = followed->Rect().anchoredPosition;
        // Tested after the copy, so the position is copied at least once; the small tolerance
        // keeps rounding from adding a frame.
        if (world->Time() >= end - 1e-9) break;
        co_await engine::NextFrame();
    }
    UIStateData data = StateData();
    if (switchOffAtEnd) {
        SwitchOff(data);
    } else if (auto* own = data.Content()) {
        own->Rect().anchoredPosition = {0, 0};
    }
    _positionRoutine = {};
}

engine::Routine UIStateOverlay::ApplyPendingSortingOrder() {
    co_await engine::WaitSeconds(kFollowSeconds);
    if (_hasPendingSortUpdate) SetSortingOrder(StateData(), _pendingSortingOrder);
    _hasPendingSortUpdate = false;
    _sortingRoutine = {};
}

}  // namespace trelvik
