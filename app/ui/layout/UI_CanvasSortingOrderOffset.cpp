/*
 * Computes the order from the screen's canvas at each activation, not from its own last value, so
 * reopening does not add the offset twice. Without either canvas nothing changes.
 */
#include "app/ui/layout/UI_CanvasSortingOrderOffset.h"

#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/ui/Canvas.h"

namespace trelvik {

void UI_CanvasSortingOrderOffset::Activate() {
    UIBehaviourComponent::Activate();
    auto* canvas = Object().GetComponent<engine::Canvas>();
    UIBehaviour* behaviour = GetUIBehaviour();
    engine::Canvas* screenCanvas = behaviour ? behaviour->GetUIStateData().Canvas() : nullptr;
    if (canvas && screenCanvas) canvas->sortingOrder = screenCanvas->sortingOrder + _offset;
}

}  // namespace trelvik
