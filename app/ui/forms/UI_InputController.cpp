/*
 * Stores a field's value before raising the event, so listeners read the new one.
 */
#include "app/ui/forms/UI_InputController.h"

#include <utility>

namespace trelvik {

void UI_InputController::SetValue(std::string value) {
    AssignValue(std::move(value));
    OnValueChanged.Raise();
}

}  // namespace trelvik
