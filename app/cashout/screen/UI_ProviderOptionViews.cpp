/*
 * Fills the popup of one provider option, for vouchers and for cash payouts alike. Each component
 * asks ProviderOptionPopup::DataOf for the data of the active state when it activates or updates,
 * and keeps no copy. Where the data has an `option`, its own label, coin fee and texts win;
 * otherwise the payout option or the controller's balances supply them. The buttons at the end
 * hand over to the cashout process and the PayPal system.
 */
#include "app/cashout/screen/UI_ProviderOptionViews.h"

#include <cctype>

#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/cashout/CashoutProcessSystem.h"
#include "app/cashout/CashoutStates.h"
#include "app/cashout/PaypalSystem.h"
#include "app/cashout/UI_CashoutDataWidgets.h"
#include "app/cashout/screen/CashoutScreenFormat.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/StringExtensions.h"
#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* node = object.Get()) node->SetActive(active);
}

}  // namespace

// Null when the component has no behaviour or a different kind of state is active. The pointer
// leads into the state itself, so ask again each time instead of keeping it.
const ProviderOptionData* ProviderOptionPopup::DataOf(const IUIBehaviourComponent& component) {
    auto* behaviour = component.GetUIBehaviour();
    auto* state = behaviour ? dynamic_cast<UIStateProviderOption*>(behaviour->ActiveState()) : nullptr;
    return state ? &state->Data : nullptr;
}

// Either the backend's flag or the brand name is enough; the name is lowered first, so "PayPal"
// and "PAYPAL" both match.
bool ProviderOptionPopup::RequiresPaypal(const PayoutOptionData& option) {
    return option.require_paypal_login || Lower(option.brand_name).find("paypal") != std::string::npos;
}

bool ProviderOptionPopup::PaypalSignedIn(const PayoutOptionData& option) {
    auto* storage = StorageSystem::Instance();
    if (!storage) return false;
    const auto& emails = storage->storedProvidersEmails.Value().dict;
    // Needs both an email stored under this option's id and the login flag; an email alone still
    // counts as signed out.
    return emails.count(option.id) != 0 && storage->storedPaypalLoggedIn.Value();
}

// The conditions exclude each other, so exactly one of the four containers is meant to be on: no
// payout option, an option without PayPal, PayPal signed out, or PayPal signed in. Keep that when
// adding a case. Missing data falls under the first.
void UI_ProviderOptionButtonsView::Activate() {
    UIBehaviourComponent::Activate();
    const auto* data = ProviderOptionPopup::DataOf(*this);
    const auto* option = data ? data->PayoutOption() : nullptr;
    const bool paypal = option && ProviderOptionPopup::RequiresPaypal(*option);
    const bool signedIn = paypal && ProviderOptionPopup::PaypalSignedIn(*option);
    SetActive(_nonSponsoredContainer, !option);
    SetActive(_sponsoredContainer, option && !paypal);
    SetActive(_paypalLoginContainer, paypal && !signedIn);
    SetActive(_paypalLoggedInContainer, signedIn);
}

void UI_ProviderOptionCashLabel::Activate() {
    UIBehaviourComponent::Activate();
    const auto* data = ProviderOptionPopup::DataOf(*this);
    if (!data) return;
    if (data->option) {
        CashoutScreenFormat::ApplyDiscountLabel(*data->option, _cashLabelText.Get(), _cashLabelGiftIcon.Get());
        return;
    }
    auto* controller = CashoutController::Instance();
    if (auto* text = _cashLabelText.Get()) {
        text->text = BalanceExtensions::FormatBalance(controller ? controller->Cashout() : 0.0f);
        // Switched on explicitly, as the label object may have been left off by an earlier use.
        text->Object().SetActive(true);
    }
    SetActive(_cashLabelGiftIcon, false);
}

void UI_ProviderOptionCost::UpdateView() {
    const auto* data = ProviderOptionPopup::DataOf(*this);
    if (!data) return;
    auto* controller = CashoutController::Instance();
    // An `option` costs its own fee; a cash payout shows the whole wallet balance as its price.
    const std::int64_t coins = data->option ? data->option->coins_fee : (controller ? controller->WalletBalance() : 0);
    SetText(LocalizedTextBase::FormatOrTemplate(kKey, LocalizationSystem::Localize(kKey), {CashoutScreenFormat::CoinPrice(coins)}));
}

void UI_ProviderOptionEmailPlaceholder::ApplyLocalization() {
    const auto* data = ProviderOptionPopup::DataOf(*this);
    // Without a provider an empty brand name is passed on, so TextFor still decides which key to
    // use.
    SetText(UI_CashoutEmailPlaceholder::TextFor(data && data->provider ? data->provider->BrandName() : std::string(),
                                                _paypalEmailInputKey, _amazonEmailInputKey, _emailKey));
}

void UI_ProviderOptionLogo::Activate() {
    UIBehaviourComponent::Activate();
    const auto* data = ProviderOptionPopup::DataOf(*this);
    if (auto* image = _image.Get()) image->SetTexture(data && data->provider ? data->provider->ProviderLogoUrl() : "");
}

void UI_ProviderOptionShortDescription::UpdateView() {
    const auto* data = ProviderOptionPopup::DataOf(*this);
    if (!data) return;
    const auto* option = data->PayoutOption();
    // Falls through in order: the `option`'s short description, then the payout option's reward
    // name, then an empty text.
    SetText(data->option ? data->option->short_description : option ? option->reward_name : std::string());
}

void UI_ProviderOptionTerms::UpdateView() {
    const auto* data = ProviderOptionPopup::DataOf(*this);
    if (!data) return;
    if (data->option) {
        // These terms are set as they are, while the payout option's text below is converted from
        // HTML first.
        SetText(data->option->offer_terms);
        return;
    }
    const auto* option = data->PayoutOption();
    if (!option) {
        SetText({});
        return;
    }
    // The full terms are used only when the short description is empty.
    SetText(StringExtensions::HtmlToRichText(option->short_description.empty() ? option->terms
                                                                                : option->short_description));
}

void UI_ProviderOptionUrl::UpdateView() {
    const auto* data = ProviderOptionPopup::DataOf(*this);
    // Unlike the views above that return early, this one clears its text when there is no data or
    // provider, so no earlier address stays visible.
    SetText(data && data->provider ? data->provider->ProviderUrl() : std::string());
}

void UIButton_ProviderOptionCashout::OnButtonClick() {
    // The tap is logged before the cashout starts, so it is recorded even when there is no process
    // system to confirm it.
    FunnelEvents::TryLogFunnelEvent("cashout_button_provider_screen");
    if (auto* process = CashoutProcessSystem::Instance()) process->ConfirmCashout();
}

void UIButton_PaypalLogin::OnButtonClick() {
    if (auto* paypal = PaypalSystem::Instance()) paypal->SignIn();
}

}  // namespace trelvik
