/*
 * Chooses the tap's target ahead of the tap: Start and each condition change run UpdateTarget, and
 * OnButtonClick only uses the stored result.
 */
#include "app/ui/conditional/UIButton_ConditionalAction.h"

#include "app/ui/conditions/ConditionPair.h"
#include "app/ui/states/UIStateBase.h"

namespace trelvik {

void UIButton_ConditionalAction::Start() {
    ButtonElement::Start();
    _subscriptions.Subscribe(_conditionUIStatePairs, [this] { UpdateTarget(); }, "ConditionUIStatePair",
                             Object().Name());
    // Comes after Subscribe because a condition must have had its Init before it is asked IsMet.
    UpdateTarget();
}

void UIButton_ConditionalAction::OnDestroy() {
    ButtonElement::OnDestroy();
    _subscriptions.Unsubscribe();
}

void UIButton_ConditionalAction::UpdateTarget() {
    // The default holds only without a match: a matching UIState pair replaces it even with a null
    // state, and the tap then does nothing.
    _activeState = _defaultState;
    _activeEvent = nullptr;
    const auto* pair = FirstActiveMatch(_conditionUIStatePairs);
    if (!pair) return;
    if (pair->ActionType == ButtonActionType::CustomAction) {
        _activeState = nullptr;
        _activeEvent = &pair->OnClick;
    } else {
        _activeState = pair->UIState;
    }
}

void UIButton_ConditionalAction::OnButtonClick() {
    if (_activeState) {
        _activeState->Activate(_onBack);
    } else if (_activeEvent) {
        // A copy: an action may change the button's pairs.
        auto actions = *_activeEvent;
        for (auto& action : actions)
            if (action) action();
    }
}

}  // namespace trelvik
