#pragma once

#include <string>

#include "app/ui/forms/UI_InputController.h"
#include "app/ui/forms/UI_TextInput.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// The postal address, picked through the place search: until a search has
// failed the field is read only and a tap on it starts the search; after a
// failure (other than the user's cancel) it is an ordinary editable field
// for the rest of the component's life. Kept in storedAddress.
class UI_AddressInput : public UI_InputController {
public:
    // ---- designer data
    engine::Ref<UI_TextInput> _input;

    std::string Value() const override { return _value; }
    void AssignValue(std::string value) override;
    bool CanSelect() const override { return _addressFailed; }
    bool Validate() override;
    void SetDefaultValue() override;

    bool AddressFailed() const { return _addressFailed; }

    void Activate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTap();
    void OnSearchSucceeded(const std::string& address);
    void OnSearchFailed(const std::string& reason);
    void ApplyEditable();

    bool _addressFailed = false;
    std::string _value;
    engine::ScopedSubscription _onSelect;
};

}  // namespace trelvik
