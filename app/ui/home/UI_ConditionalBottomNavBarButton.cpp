/*
 * Re-chooses the state behind a navigation button when its conditions change, and leaves the
 * drawing to the base class, which reads the choice through ActiveState.
 */
#include "app/ui/home/UI_ConditionalBottomNavBarButton.h"

#include "app/ui/conditions/ConditionPair.h"

namespace trelvik {

void UI_ConditionalBottomNavBarButton::Start() {
    UI_BottomNavBarButton::Start();
    _subscriptions.Subscribe(_conditionUIStatePairs, [this] { UpdateActiveState(); }, "ConditionUIStatePair",
                             Object().Name());
}

void UI_ConditionalBottomNavBarButton::OnDestroy() {
    _subscriptions.Unsubscribe();
    UI_BottomNavBarButton::OnDestroy();
}

void UI_ConditionalBottomNavBarButton::Activate() {
    // Must come before the base activation, which sets the look from the state chosen here.
    UpdateActiveState();
    UI_BottomNavBarButton::Activate();
}

void UI_ConditionalBottomNavBarButton::UpdateActiveState() {
    const auto* pair = FirstActiveMatch(_conditionUIStatePairs);
    _chosenState = pair ? pair->UIState : _defaultState;
}

}  // namespace trelvik
