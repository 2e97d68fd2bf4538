/*
 * Lifts one element above the popup's darkening and keeps a pulsing hand on its target. Activate
 * reads both slots of HighlightTutorialSystem, so they must be filled before the popup opens.
 * HighlightElement records what the element and the overlay had before changing them, and
 * UndoHighlight uses those records to restore or remove. The system's showing flag is raised and
 * lowered here, which is how callers learn that the overlay is open.
 */
#include "app/ui/tutorial/HighlightTutorialOverlay.h"

#include <string>

#include "app/core/logging/ChannelLoggers.h"
#include "app/ui/tutorial/HighlightTutorialSystem.h"
#include "app/ui/tutorial/UI_PulsingHand.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

namespace {

// The node's component of the type that is not on its way out.
template <typename T>
T* LiveComponent(const engine::SceneObject& node) {
    // A component removed with DestroySelf can still be listed until the frame ends. Taking it for
    // the element's own in a second highlight would leave the element without it a moment later.
    for (auto* component : node.GetComponents<T>())
        if (!component->IsDestroyed()) return component;
    return nullptr;
}

}  // namespace

void HighlightTutorialOverlay::Activate() {
    UIBehaviourComponent::Activate();
    auto* system = HighlightTutorialSystem::Instance();
    auto* element = system && system->HighlightedElementReference() ? system->HighlightedElementReference()->Get()
                                                                     : nullptr;
    if (!element) {
        UILogger::Log([] { return std::string("No target reference set for highlighted tutorial element"); },
                      LogSeverity::Error);
        return;
    }
    // Set only once a target is found. _showing remembers that this overlay raised the flag, so
    // Deactivate doesn't lower it after an opening that failed.
    system->SetShowing(true);
    _showing = true;
    HighlightElement(*element);

    auto* hand = system->HandTapPositionReference() ? system->HandTapPositionReference()->Get() : nullptr;
    // Must follow HighlightElement, whose call to UndoHighlight clears _handTarget. With an empty
    // slot the hand stays where it is.
    _handTarget = hand ? hand->SelfRef() : engine::Ref<engine::SceneObject>();
    // Brings the layout up to date now, so the first hand position isn't worked out from old
    // rectangles.
    engine::Canvas::ForceUpdateCanvases(GetWorld());
    UpdateHandPosition();
    if (auto* pulsing = _pulsingHand.Get()) pulsing->StartPulse();
}

void HighlightTutorialOverlay::Deactivate() {
    UIBehaviourComponent::Deactivate();
    if (auto* pulsing = _pulsingHand.Get()) pulsing->StopPulse();
    UndoHighlight();
    if (!_showing) return;
    _showing = false;
    if (auto* system = HighlightTutorialSystem::Instance()) system->SetShowing(false);
}

void HighlightTutorialOverlay::HighlightElement(engine::SceneObject& element) {
    // Undoes an earlier lift first; otherwise the raised orders would be saved as the originals.
    UndoHighlight();
    _highlightedElement = element.SelfRef();
    _lifted = true;
    auto* overlayLayer = engine::Canvas::Of(Object());
    _tutorialCanvas = engine::RefTo(overlayLayer);

    auto* layer = LiveComponent<engine::Canvas>(element);
    if (layer) {
        // Stays empty when the element has no layer of its own, which later tells UndoHighlight to
        // destroy the added one.
        _originalHighlightElementCanvas = engine::RefTo(layer);
        _wasHighlightOverridingSorting = layer->overrideSorting;
        _originalHighlightSortingOrder = layer->sortingOrder;
    } else {
        layer = &element.AddComponent<engine::Canvas>();
    }
    _highlightElementCanvas = engine::RefTo(layer);
    layer->overrideSorting = true;
    // With the overlay at 20, the element goes to 21 and the overlay then to 22; undoing puts the
    // overlay back to 20.
    layer->sortingOrder = overlayLayer ? overlayLayer->sortingOrder + 1 : kOrderWithoutOverlayLayer;

    auto* raycaster = LiveComponent<engine::GraphicRaycaster>(element);
    if (raycaster)
        _originalRaycaster = engine::RefTo(raycaster);
    else
        raycaster = &element.AddComponent<engine::GraphicRaycaster>();
    _highlightElementRaycaster = engine::RefTo(raycaster);

    if (overlayLayer) {
        _originalTutorialSortingOrder = overlayLayer->sortingOrder;
        overlayLayer->sortingOrder = layer->sortingOrder + 1;
    }
}

void HighlightTutorialOverlay::UndoHighlight() {
    if (_lifted) {
        auto* raycaster = _highlightElementRaycaster.Get();
        // The element's own raycaster matches the saved one and is kept; one added here has no
        // match and goes.
        if (raycaster && raycaster != _originalRaycaster.Get()) raycaster->DestroySelf();
        if (auto* layer = _highlightElementCanvas.Get()) {
            if (layer == _originalHighlightElementCanvas.Get()) {
                layer->overrideSorting = _wasHighlightOverridingSorting;
                layer->sortingOrder = _originalHighlightSortingOrder;
            } else {
                // Drawn with its parent's layer until it is gone at the end of the frame.
                layer->overrideSorting = false;
                layer->DestroySelf();
            }
        }
        if (auto* overlayLayer = _tutorialCanvas.Get()) overlayLayer->sortingOrder = _originalTutorialSortingOrder;
        _lifted = false;
    }
    // Cleared even when nothing was lifted; without a target, UpdateHandPosition does nothing.
    _highlightedElement.Reset();
    _highlightElementCanvas.Reset();
    _highlightElementRaycaster.Reset();
    _originalHighlightElementCanvas.Reset();
    _originalRaycaster.Reset();
    _tutorialCanvas.Reset();
    _handTarget.Reset();
}

void HighlightTutorialOverlay::LateUpdate() {
    // Runs late in the frame, so that movement made by ordinary updates, such as scrolling, is
    // already in the target's position.
    if (IsActive()) UpdateHandPosition();
}

void HighlightTutorialOverlay::UpdateHandPosition() {
    auto* target = _handTarget.Get();
    auto* pulsing = _pulsingHand.Get();
    if (!target || !pulsing) return;
    engine::SceneObject& hand = pulsing->Object();
    if (!hand.Parent()) return;
    // The centre of the target on the screen, in the hand's parent's space.
    const engine::Vector2 screenPoint = engine::RectUtility::WorldCenter(*target);
    hand.Rect().anchoredPosition = engine::RectUtility::InverseTransformPoint(*hand.Parent(), screenPoint);
}

}  // namespace trelvik
