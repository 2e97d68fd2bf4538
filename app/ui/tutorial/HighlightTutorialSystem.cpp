/*
 * Starts the highlight popup and shakes elements on request. The showing flag it tests is set by
 * the overlay, not here, so an opening that finds no target doesn't block the next call.
 */
#include "app/ui/tutorial/HighlightTutorialSystem.h"

#include <string>

#include "app/core/logging/ChannelLoggers.h"
#include "app/ui/states/UIStateBase.h"
#include "app/ui/widgets/UI_Shake.h"

namespace trelvik {

void HighlightTutorialSystem::ShowHighlightTutorial(engine::SceneObject* highlightedElement,
                                                    engine::SceneObject* handPosition) {
    if (_isShowing) return;
    // Both slots are filled before Activate because the overlay reads them as it opens.
    if (_highlightedElementReference) _highlightedElementReference->SetReference(highlightedElement);
    if (_handTapPositionReference) _handTapPositionReference->SetReference(handPosition);
    if (_highlightTutorialPopup) _highlightTutorialPopup->Activate(false);
}

void HighlightTutorialSystem::ShakeElement(engine::SceneObject* element) {
    if (!element) return;
    if (auto* shake = element->GetComponent<UI_Shake>()) {
        shake->Shake();
        return;
    }
    UILogger::Log(
        [name = element->Name()] { return "[HighlightTutorialSystem] No UI_Shake component found on " + name; },
        LogSeverity::Warning);
}

}  // namespace trelvik
