/*
 * Checks the payout e-mail, remembers it per payout option and offers a stored one as the default.
 * AssignValue keeps whatever is typed in _value and passes it to Store, which ignores it until it
 * is valid. Both saving and the default take their option from CurrentOption, so they depend on
 * the state that is active at that moment.
 */
#include "app/cashout/inputs/UI_EmailInput.h"

#include <regex>

#include "app/cashout/CashoutStates.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

bool UI_EmailInput::IsValidEmail(const std::string& value) {
    // Before the at sign come runs of letters, digits, underscores or hyphens joined by single
    // dots, so a plus sign is refused. The first domain label needs at least two characters, and
    // each later one at least two letters and no digits.
    static const std::regex pattern(R"(^[0-9a-zA-Z_-]+(?:\.[0-9a-zA-Z_-]+)*@[a-zA-Z0-9-]{2,}(?:\.[a-zA-Z]{2,})+$)");
    return std::regex_match(value, pattern);
}

std::string UI_EmailInput::DefaultFor(const DictionaryIntString& stored, std::int32_t optionId) {
    // The option's own entry wins even when it is empty. With A stored under -1 and B under 7,
    // option 7 gets B and option 9 gets A; without a usable -1 entry the first non-empty address
    // is taken.
    if (auto own = stored.dict.find(optionId); own != stored.dict.end()) return own->second;
    if (auto loose = stored.dict.find(kNoOption); loose != stored.dict.end() && !loose->second.empty())
        return loose->second;
    for (const auto& [id, email] : stored.dict)
        if (!email.empty()) return email;
    return {};
}

void UI_EmailInput::Store(const PayoutOptionData* option, const std::string& value) {
    // Half-typed text stops here, so the last valid address stays stored.
    if (value.empty() || !IsValidEmail(value)) return;
    FunnelEvents::TryLogFunnelEvent("email_entered");
    auto* storage = StorageSystem::Instance();
    if (!storage) return;
    const std::int32_t id = option ? option->id : kNoOption;
    auto& emails = storage->storedProvidersEmails.MutableValue().dict;
    if (option && option->require_paypal_login) {
        // The old address must be compared before the assignment below overwrites it. With no
        // earlier address the sign-in is left alone.
        auto signedIn = emails.find(id);
        if (signedIn != emails.end() && signedIn->second != value && storage->storedPaypalLoggedIn.Value())
            storage->storedPaypalLoggedIn.SetValue(false);
    }
    emails[id] = value;
    storage->storedProvidersEmails.Save();
}

std::optional<PayoutOptionData> UI_EmailInput::CurrentOption() const {
    auto* behaviour = GetUIBehaviour();
    UIStateBase* state = behaviour ? behaviour->ActiveState() : nullptr;
    // A null state fails both casts and ends as no option.
    if (auto* data = dynamic_cast<UIStateCashoutData*>(state)) return data->Data.payoutOption;
    if (auto* popup = dynamic_cast<UIStateProviderOption*>(state)) {
        if (const auto* option = popup->Data.PayoutOption()) return *option;
    }
    return std::nullopt;
}

void UI_EmailInput::AssignValue(std::string value) {
    _value = std::move(value);
    if (!_storesValue) return;
    const auto option = CurrentOption();
    Store(option ? &*option : nullptr, _value);
}

bool UI_EmailInput::Validate() {
    if (IsValidEmail(_value)) return true;
    ShowError(LocalizationSystem::Localize("invalid_email"));
    return false;
}

void UI_EmailInput::SetDefaultValue() {
    auto* storage = StorageSystem::Instance();
    if (!storage) return;
    const auto option = CurrentOption();
    SetValue(DefaultFor(storage->storedProvidersEmails.Value(), option ? option->id : kNoOption));
}

}  // namespace trelvik
