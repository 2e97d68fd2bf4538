#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"

namespace trelvik {

class UI_PulsingHand;

// The coach mark inside the highlight popup. While the popup is open it
// lifts the element of the system's slot above the darkening: the element
// draws on a drawing layer of its own (its own, or one added for the time)
// just above the overlay's, with hit-testing, so it stays tappable; the
// overlay's layer goes just above it, so the hand points over it. The hand
// follows the spot of the hand slot every frame (inside a scrolling list
// too). When the popup closes, everything the element had is put back and
// what was added is removed.
class HighlightTutorialOverlay : public UIBehaviourComponent {
public:
    // The element's order when the overlay has no drawing layer.
    static constexpr int kOrderWithoutOverlayLayer = 100;

    // ---- designer data
    engine::Ref<UI_PulsingHand> _pulsingHand;

    void Activate() override;
    void Deactivate() override;

    engine::SceneObject* HighlightedElement() const { return _highlightedElement.Get(); }

protected:
    void LateUpdate() override;

private:
    void HighlightElement(engine::SceneObject& element);
    void UndoHighlight();
    void UpdateHandPosition();

    engine::Ref<engine::SceneObject> _highlightedElement;
    bool _lifted = false;
    engine::Ref<engine::Canvas> _highlightElementCanvas;
    engine::Ref<engine::GraphicRaycaster> _highlightElementRaycaster;
    engine::Ref<engine::Canvas> _originalHighlightElementCanvas;
    engine::Ref<engine::GraphicRaycaster> _originalRaycaster;
    bool _wasHighlightOverridingSorting = false;
    int _originalHighlightSortingOrder = 0;
    int _originalTutorialSortingOrder = 0;
    engine::Ref<engine::Canvas> _tutorialCanvas;
    // Cameras are the identity here, so neither layer's camera is kept: a
    // world point is a screen point on every layer.
    engine::Ref<engine::SceneObject> _handTarget;
    bool _showing = false;
};

}  // namespace trelvik
