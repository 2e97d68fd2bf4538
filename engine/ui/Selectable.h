#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// Base of the widgets a user presses (buttons, toggles, input fields). A press
// selects it when it is interactable: its own flag, enabled and active, and no
// canvas group above it that forbids interaction.
class Selectable : public Component, public IPointerDownHandler, public ISelectHandler, public IDeselectHandler {
public:
    bool interactable = true;

    bool IsInteractable() const;
    bool IsSelected() const;
    // Makes it the current selection of the event system (no tap involved).
    void Select();

    void OnPointerDown(const PointerEventData& data) override;
    void OnSelect(const SelectionEventData& /*data*/) override {}
    void OnDeselect(const SelectionEventData& /*data*/) override {}
};

}  // namespace engine
