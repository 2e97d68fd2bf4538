/*
 * Runs the place search behind the address field and falls back to typing when the search fails. A
 * tap selects the input and starts the search, whose result comes back through the dispatcher to
 * OnSearchSucceeded or OnSearchFailed. _addressFailed decides the mode: it starts false, is set
 * only on a failure, and ApplyEditable carries it over to the text field.
 */
#include "app/cashout/inputs/UI_AddressInput.h"

#include <exception>

#include "app/ads/TR_AdsSystem.h"
#include "app/cashout/TrelvikPlaces.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageSystem.h"

namespace trelvik {

namespace {

void SetSkipAppResumeAd(bool skip) {
    if (auto* ads = TR_AdsSystem::Instance()) ads->SkipAppResumeAd = skip;
}

}  // namespace

void UI_AddressInput::AssignValue(std::string value) {
    _value = std::move(value);
    if (_value.empty()) return;
    auto* storage = StorageSystem::Instance();
    // An empty value never gets this far, so clearing the field keeps the stored address. An
    // unchanged value is not written again.
    if (storage && _value != storage->storedAddress.Value()) storage->storedAddress.SetValue(_value);
}

bool UI_AddressInput::Validate() {
    if (!_value.empty()) return true;
    ShowError("");
    return false;
}

void UI_AddressInput::SetDefaultValue() {
    if (auto* storage = StorageSystem::Instance()) SetValue(storage->storedAddress.Value());
}

void UI_AddressInput::Activate() {
    UI_InputController::Activate();
    ApplyEditable();
}

void UI_AddressInput::ApplyEditable() {
    auto* input = _input.Get();
    // Applied again on every activation and enabling, so the field matches the flag whenever the
    // form appears.
    if (auto* field = input ? input->InputField() : nullptr) field->readOnly = !_addressFailed;
}

void UI_AddressInput::OnEnable() {
    UI_InputController::OnEnable();
    ApplyEditable();
    auto* input = _input.Get();
    auto* field = input ? input->InputField() : nullptr;
    if (field) _onSelect = field->onSelect.SubscribeScoped([this](const std::string&) { OnTap(); });
}

void UI_AddressInput::OnDisable() {
    _onSelect.Reset();
    UI_InputController::OnDisable();
}

void UI_AddressInput::OnTap() {
    auto* input = _input.Get();
    // The selection set just below doubles as the mark of a running search, so another tap
    // meanwhile does not start a second one.
    if (_addressFailed || !input || input->IsSelected()) return;
    (void)input->SetIsSelected(true);
    // An empty field is marked as filled during the search; OnSearchFailed takes the mark back
    // under the same condition.
    if (_value.empty()) (void)input->SetHasValue(true);
    SetSkipAppResumeAd(true);
    auto* places = TrelvikPlaces::Instance();
    const auto self = engine::RefTo(this);
    try {
        if (!places) throw std::runtime_error("there is no place search");
        // Both callbacks move to the main thread before touching the form. They copy the text, as
        // the reference may not outlive the callback, and look the component up again, as it may
        // be gone by then.
        places->Autocomplete(
            [self](const std::string& address) {
                Dispatcher::RunOnMain([self, address] {
                    if (auto* live = self.Get()) live->OnSearchSucceeded(address);
                });
            },
            [self](const std::string& reason) {
                Dispatcher::RunOnMain([self, reason] {
                    if (auto* live = self.Get()) live->OnSearchFailed(reason);
                });
            });
    } catch (const std::exception& error) {
        // A search that cannot start must not leave the field stuck: it
        // counts as a failure, and the user types the address.
        TrelvikLogger::Log([what = std::string(error.what())] { return "The address search failed to start: " + what; },
                           LogSeverity::Error);
        SetSkipAppResumeAd(false);
        // Any reason other than "cancel" would do here, since it is what makes the field editable.
        OnSearchFailed("error");
    }
}

void UI_AddressInput::OnSearchSucceeded(const std::string& address) {
    auto* input = _input.Get();
    auto* field = input ? input->InputField() : nullptr;
    if (!field) return;
    // The text goes in before the input is refreshed, so the refresh works with the new address.
    field->SetText(address);
    if (field->IsFocused()) field->DeactivateInputField();
    input->RefreshView();
}

void UI_AddressInput::OnSearchFailed(const std::string& reason) {
    auto* input = _input.Get();
    if (!input) return;
    if (auto* field = input->InputField(); field && field->IsFocused()) field->DeactivateInputField();
    (void)input->SetIsSelected(false);
    if (_value.empty()) (void)input->SetHasValue(false);
    // A cancel leaves before the flag is set, so the next tap searches again.
    if (reason == "cancel") return;
    _addressFailed = true;
    ApplyEditable();
}

}  // namespace trelvik
