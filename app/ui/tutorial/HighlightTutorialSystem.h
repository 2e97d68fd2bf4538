#pragma once

#include <memory>

#include "app/core/lifecycle/ObjectReference.h"
#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

class UIStateBase;

// Opens the coach-mark popup for a caller: the screen darkens, one element
// stays lifted above the darkening (visible and tappable) and a pulsing hand
// points at a spot. The caller learns from IsShowing whether it opened and
// waits while it stays true.
class HighlightTutorialSystem : public Singleton<HighlightTutorialSystem> {
public:
    // ---- designer data: the popup that holds the overlay, and the shared
    // slots the overlay reads the element and the hand's spot from.
    UIStateBase* _highlightTutorialPopup = nullptr;
    std::shared_ptr<RectTransformReference> _highlightedElementReference = std::make_shared<RectTransformReference>();
    std::shared_ptr<RectTransformReference> _handTapPositionReference = std::make_shared<RectTransformReference>();

    // Does nothing while an overlay shows; else fills both slots and opens
    // the popup.
    void ShowHighlightTutorial(engine::SceneObject* highlightedElement, engine::SceneObject* handPosition);
    // Shakes the element with its UI_Shake; warns when it has none.
    void ShakeElement(engine::SceneObject* element);

    const std::shared_ptr<RectTransformReference>& HighlightedElementReference() const {
        return _highlightedElementReference;
    }
    const std::shared_ptr<RectTransformReference>& HandTapPositionReference() const {
        return _handTapPositionReference;
    }
    bool IsShowing() const { return _isShowing; }
    void SetShowing(bool showing) { _isShowing = showing; }

private:
    bool _isShowing = false;
};

}  // namespace trelvik
