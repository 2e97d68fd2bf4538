#pragma once

#include "app/ui/forms/UI_Input.h"
#include "engine/routines/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScreenText.h"

namespace trelvik {

// A hint for iOS keyboards; this build does not use it.
enum class IOSContentType { None = 0, EmailAddress = 1, Name = 2, GivenName = 3, FamilyName = 4, FullStreetAddress = 5,
                            TelephoneNumber = 6 };

// A form field the user types into. Focus lifts the label and colours the
// outline; typing writes the value through the controller and clears a shown
// error. On the screen text the field's line carries its error:
// `Input #k "value" !error`.
class UI_TextInput : public UI_Input, public engine::IScreenDescribable {
public:
    // ---- designer data
    engine::Ref<engine::InputField> _inputField;
    engine::ContentType _contentType = engine::ContentType::Standard;
    IOSContentType _iosContentType = IOSContentType::None;

    engine::InputField* InputField() const { return _inputField.Get(); }

    void SetValue(const std::string& text) override;
    void DescribeOnScreen(engine::ScreenLine& line) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFocusGained();
    void OnFocusLost();
    void OnTextChanged(const std::string& text);
    engine::Routine ClearSelectionAfterNextFrame();

    engine::ScopedSubscription _onSelect;
    engine::ScopedSubscription _onDeselect;
    engine::ScopedSubscription _onValueChanged;
};

}  // namespace trelvik
