#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"

namespace trelvik {

// Watches one text input for the phone keyboard: while enabled, selecting the
// input reports the keyboard shown (true) and deselecting it hidden (false),
// so a form can scroll the input into view.
class InputKeyboardScrollController {
public:
    explicit InputKeyboardScrollController(engine::InputField* inputField);

    engine::InputField* InputField() const { return _inputField.Get(); }

    void Enable();
    void Disable();

    engine::Event<engine::InputField*, bool /*shown*/> OnKeyboardStatusChanged;

private:
    void OnSelect();
    void OnDeselect();

    engine::Ref<engine::InputField> _inputField;
    engine::ScopedSubscription _onSelect;
    engine::ScopedSubscription _onDeselect;
};

}  // namespace trelvik
