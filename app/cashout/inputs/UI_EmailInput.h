#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/records/backend/PayoutOptionData.h"
#include "app/records/storage/DictionaryIntString.h"
#include "app/ui/forms/UI_InputController.h"

namespace trelvik {

// The e-mail of the payout account. It is kept per payout option in
// storedProvidersEmails (-1 when the form shows no option) the moment it is
// valid; the option is the one of the state that shows the form (the
// cashout data screen or the provider-option popup).
class UI_EmailInput : public UI_InputController {
public:
    static constexpr std::int32_t kNoOption = -1;

    // ---- designer data
    // Off in a form that only borrows the address (a review's): it still
    // starts from the stored one and validates alike, but keeps nothing.
    bool _storesValue = true;

    std::string Value() const override { return _value; }
    void AssignValue(std::string value) override;
    bool Validate() override;
    void SetDefaultValue() override;

    // The whole text is an address of the accepted pattern.
    static bool IsValidEmail(const std::string& value);
    // The default shown for the option id (kNoOption without one).
    static std::string DefaultFor(const DictionaryIntString& stored, std::int32_t optionId);
    // The save rule: a valid, non-empty value is stored under the option's id
    // (kNoOption without one). An address other than the one signed in with
    // PayPal, for an option that requires PayPal, ends that sign-in.
    static void Store(const PayoutOptionData* option, const std::string& value);

    // The option of the state that shows the form, or none.
    std::optional<PayoutOptionData> CurrentOption() const;

private:
    std::string _value;
};

}  // namespace trelvik
