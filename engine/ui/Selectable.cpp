/*
 * Links a widget to the current event system's selection: a press selects it only while it is
 * interactable, whereas Select() skips that check, and without an event system neither has an
 * effect.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

bool Selectable::IsSelected() const {
    auto* events = EventSystem::Current(GetWorld());
    return events && events->CurrentSelected() == &Object();
}

void Selectable::Select() {
    if (auto* events = EventSystem::Current(GetWorld())) events->SetSelected(&Object());
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (!IsInteractable()) return;
    if (auto* events = EventSystem::Current(GetWorld())) events->SetSelected(&Object(), &data);
}

}  // namespace engine
