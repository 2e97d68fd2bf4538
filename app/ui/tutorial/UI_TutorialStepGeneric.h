#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/tween/Tween.h"

namespace engine {
class Canvas;
}

namespace trelvik {

// A slide panel of the tutorial: a drawing layer and rectangle of its own.
// Hidden, it waits right of its place, moved by its own width; shown, it
// stands at its place (0, 0).
class UI_TutorialStepGeneric : public ComplexComponent {
public:
    static constexpr double kSlideSeconds = 0.3;

    // Moves it out of sight at once.
    void Hide();
    // Draws it at the order and slides it to its place.
    engine::Tween ShowAnimated(int sortingOrder);
    void SetSortingOrder(int sortingOrder);
    // Its own drawing layer (on its object), if any.
    engine::Canvas* Layer() const;
};

}  // namespace trelvik
