/*
 * Offers the payout options as a dropdown and passes the chosen one on to the cashout data state.
 * GetElements builds the entries from the server's status response and locks those whose minimum
 * the user has not reached. AssignValue finds the option again by its brand name, writes it to the
 * state, then refreshes the e-mail input and tells the listeners, in that order.
 */
#include "app/cashout/inputs/UI_PaymentProviderInput.h"

#include "app/backend/Server.h"
#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/utils/StringFormat.h"
#include "app/ui/InGameMessageController.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/generic/UIGenericPopupState.h"

namespace trelvik {

namespace {

// The result points into the server's response, so callers use it within the call and copy what
// they keep. It is null if the server, the response or its options are missing.
const std::vector<PayoutOptionData>* StatusOptions() {
    auto* server = Server::Instance();
    if (!server || !server->ResponseCheckStatus() || !server->ResponseCheckStatus()->payout_options) return nullptr;
    return &*server->ResponseCheckStatus()->payout_options;
}

std::string Formatted(const std::string& key, const std::string& argument) {
    const std::string text = LocalizationSystem::Localize(key);
    // If the text cannot be formatted, it is shown with its placeholder rather than not at all.
    return StringFormat::TryFormat(text, {argument}).value_or(text);
}

}  // namespace

std::vector<DropdownElement> UI_PaymentProviderInput::GetElements() const {
    std::vector<DropdownElement> elements;
    auto* config = TR_RemoteConfigSystem::Instance();
    if (config && config->show_coming_soon_paypal.value) {
        DropdownElement soon;
        soon.id = -1;
        soon.text = kComingSoonPaypal;
        soon.interactable = false;
        soon.onClick = [] {
            if (auto* messages = InGameMessageController::Instance()) messages->ActivateInGameMessageScreen();
        };
        // Added before the options are looked up, so this entry appears even when there are none.
        elements.push_back(std::move(soon));
    }
    const auto* options = StatusOptions();
    if (!options) return elements;
    auto* controller = CashoutController::Instance();
    // Without a controller the amount counts as 0, which locks each option with a positive
    // minimum.
    const long long cashout = controller ? controller->CashoutInCents() : 0;
    for (const auto& option : *options) {
        if (option.donation) continue;
        DropdownElement element;
        element.id = option.id;
        element.text = option.brand_name;
        // Compared in whole cents to keep float rounding out of it: a minimum of 500 cents locks
        // the option at 499 and opens it at exactly 500.
        if (CashoutController::ToCents(option.min_value) > cashout) {
            const std::string minimum = BalanceExtensions::FormatBalance(option.min_value);
            element.text += " (" + Formatted("minimum_balance", minimum) + ")";
            element.interactable = false;
            const float min = option.min_value;
            // The handler runs long after this loop, so it carries its own copy of the minimum and
            // a reference that may turn out empty.
            const auto self = engine::RefTo(this);
            element.onClick = [self, min] {
                if (auto* live = self.Get()) live->ShowMinimumPopup(min);
            };
        }
        elements.push_back(std::move(element));
    }
    return elements;
}

void UI_PaymentProviderInput::ShowMinimumPopup(float minimum) const {
    if (!_genericPopupState) return;
    GenericPopupOpenData data;
    data.genericScreenData.hasInfoText = true;
    data.genericScreenData.buttonKey = "ok";
    data.overrideInfoText = Formatted("min_balance_info", BalanceExtensions::FormatBalance(minimum));
    data.onClickMainButton = [] {
        if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
    };
    _genericPopupState->Activate(std::move(data), false);
}

void UI_PaymentProviderInput::AssignValue(std::string value) {
    _value = std::move(value);
    // When the provider field is hidden, an empty value must not wipe the option already set in
    // the state.
    if (_value.empty() && _cashoutDataState && _cashoutDataState->Data.hideProviderField) return;
    std::optional<PayoutOptionData> found;
    if (const auto* options = StatusOptions()) {
        // If two options share a brand name, the first one is taken.
        for (const auto& option : *options)
            if (option.brand_name == _value) {
                found = option;
                break;
            }
    }
    // Only a match is logged; an empty or unknown name skips the events but still goes on to
    // update the state.
    if (found) {
        FunnelEvents::TryLogFunnelEvent("provided_selected");
        if (auto* analytics = TR_AnalyticsSystem::Instance()) {
            auto* controller = CashoutController::Instance();
            analytics->LogCashoutProcessEvent("provider_chosen", found->brand_name, found->provider_name,
                                              PayoutOptionType::PayoutOption,
                                              std::to_string(controller ? controller->WalletBalance() : 0));
        }
    }
    // Without a match this clears the former option. It comes before the e-mail refresh because
    // UI_EmailInput reads its option from the cashout data state.
    if (_cashoutDataState) _cashoutDataState->Data.payoutOption = found;
    if (auto* email = _emailInput.Get()) email->RefreshView();
    // Raised last, so listeners find the new option already in place.
    OnDropdownValueChanged.Raise();
}

}  // namespace trelvik
