#pragma once

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A tap on an interactable button raises onClick; its listeners run in the
// order they subscribed.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // Raises onClick as a tap would, without the checks (code invoking the button).
    void Invoke() { onClick.Raise(); }

    void OnPointerClick(const PointerEventData& /*data*/) override {
        if (IsInteractable()) onClick.Raise();
    }
};

}  // namespace engine
