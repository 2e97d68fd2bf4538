#include "app/ui/layout/DynamicViewportResizer.h"

#include "engine/ui/RectUtility.h"

namespace trelvik {

void DynamicViewportResizer::Activate() {
    UIBehaviourComponent::Activate();
    if (Object().ActiveInHierarchy()) StartRoutine(UpdateSizeNextFrame());
}

engine::Routine DynamicViewportResizer::UpdateSizeNextFrame() {
    co_await engine::NextFrame();
    UpdateSize();
}

void DynamicViewportResizer::UpdateSize() {
    engine::Node* content = contentRectTransform.Get();
    engine::Node* viewport = viewportRectTransform.Get();
    if (!content || !viewport) return;
    // Measured against the default rather than the viewport's current height, so
    // a viewport already fitted to its content keeps that height when reopened.
    float contentHeight = engine::RectUtility::Size(*content).y;
    float height = contentHeight < defaultSize ? contentHeight : defaultSize;
    engine::RectUtility::SetSizeWithCurrentAnchors(*viewport, engine::Axis::Vertical, height);
}

}  // namespace trelvik
