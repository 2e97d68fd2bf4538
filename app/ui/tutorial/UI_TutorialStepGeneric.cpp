/*
 * Slides a tutorial panel in from the right by moving its anchored x. Hide places it one own width
 * away, for example x = 1080 for a panel 1080 wide, and ShowAnimated brings it back to 0.
 */
#include "app/ui/tutorial/UI_TutorialStepGeneric.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

void UI_TutorialStepGeneric::Hide() {
    Object().Rect().anchoredPosition = {engine::RectUtility::Size(Object()).x, 0};
}

engine::Tween UI_TutorialStepGeneric::ShowAnimated(int sortingOrder) {
    // Set before the slide starts, so the panel already moves in at its new order.
    SetSortingOrder(sortingOrder);
    return engine::Tweens::AnchorPosX(Object(), 0, kSlideSeconds);
}

void UI_TutorialStepGeneric::SetSortingOrder(int sortingOrder) {
    if (auto* layer = Layer()) layer->sortingOrder = sortingOrder;
}

engine::Canvas* UI_TutorialStepGeneric::Layer() const { return Object().GetComponent<engine::Canvas>(); }

}  // namespace trelvik
