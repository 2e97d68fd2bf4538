#pragma once

#include <string>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"

namespace trelvik {

// The controller of one form field: it owns the value, knows the field's
// default and validates it. Its view (a text field or a drop-down) shows the
// value and the errors the controller raises. A concrete field implements
// the value, its default and its rules.
class UI_InputController : public UIBehaviourComponent {
public:
    engine::Event<> OnValueChanged;
    // The error text to show (it names the field, never its value).
    engine::Event<const std::string&> OnError;

    virtual std::string Value() const = 0;
    // Writes the value without raising OnValueChanged.
    virtual void AssignValue(std::string value) = 0;
    // The value is neither missing nor empty.
    virtual bool HasValue() const { return !Value().empty(); }
    virtual bool CanSelect() const { return true; }
    // Puts the field's default into the value.
    virtual void SetDefaultValue() = 0;
    // True unless overridden; a failing field calls ShowError with its message.
    virtual bool Validate() { return true; }

    // Writes the value and raises OnValueChanged.
    void SetValue(std::string value);
    void ShowError(const std::string& error) { OnError.Raise(error); }
    void RaiseValueChanged() { OnValueChanged.Raise(); }
};

}  // namespace trelvik
