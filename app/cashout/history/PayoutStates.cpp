/*
 * Finds the payout by testing the type of the active UI state behind a component. The result
 * points into that state's Data, so it must not be kept beyond the state's life.
 */
#include "app/cashout/history/PayoutStates.h"

#include "app/ui/behaviours/IUIBehaviourComponent.h"
#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

const Response_Payout* PayoutStateData::Of(const IUIBehaviourComponent& component) {
    auto* behaviour = component.GetUIBehaviour();
    UIStateBase* state = behaviour ? behaviour->ActiveState() : nullptr;
    if (auto* popup = dynamic_cast<UIStatePopupWithData<Response_Payout>*>(state)) return &popup->Data;
    if (auto* screen = dynamic_cast<UIStateWithData<Response_Payout>*>(state)) return &screen->Data;
    return nullptr;
}

}  // namespace trelvik
