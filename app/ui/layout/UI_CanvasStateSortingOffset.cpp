/*
 * Checks the active state on activation and after each late state change, and switches the canvas
 * between its own sorting order and its parent's.
 */
#include "app/ui/layout/UI_CanvasStateSortingOffset.h"

#include <algorithm>

#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/ui/Canvas.h"

namespace trelvik {

void UI_CanvasStateSortingOffset::Activate() {
    UIBehaviourComponent::Activate();
    if (auto* ui = TR_UISystem::Instance())
        _onLateStateChange =
            ui->OnLateStateChange.SubscribeScoped([this](UIStateBase*, bool, UIStateBase*) { Refresh(); });
    // Covers the state that is already active, for which no further change may be announced.
    Refresh();
}

void UI_CanvasStateSortingOffset::Deactivate() {
    UIBehaviourComponent::Deactivate();
    _onLateStateChange.Reset();
}

void UI_CanvasStateSortingOffset::Refresh() {
    auto* canvas = Object().GetComponent<engine::Canvas>();
    if (!canvas) return;
    auto* ui = TR_UISystem::Instance();
    UIStateBase* active = ui ? ui->ActiveState() : nullptr;
    // Without a UI system there is no active state, which is handled like a state that is not
    // listed.
    if (!active || std::find(_states.begin(), _states.end(), active) == _states.end()) {
        canvas->overrideSorting = false;
        return;
    }
    // A listed state without a live screen has no order to follow: left as it is.
    if (auto order = UIStateBase::SortingOrderOf(active)) {
        canvas->overrideSorting = true;
        // An active state sorted at 20 puts this canvas at 21.
        canvas->sortingOrder = *order + 1;
    }
}

}  // namespace trelvik
