/*
 * Keeps the fields of the cashout data screen in step with the chosen payout option. The option
 * lives in the screen state's Data, and the widgets that depend on it read it through
 * CashoutDataOption; the provider dropdown just signals that it changed. Those widgets follow that
 * signal from Activate to Deactivate. The others draw on the stored e-mails, the remote config or
 * the state's Data directly.
 */
#include "app/cashout/UI_CashoutDataWidgets.h"

#include <algorithm>

#include "app/cashout/CashoutProcessSystem.h"
#include "app/cashout/PaypalSystem.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/StringExtensions.h"
#include "app/core/utils/UnicodeCase.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* live = object.Get()) live->SetActive(shown);
}

}  // namespace

const PayoutOptionData* CashoutDataOption(const UIStateCashoutData* state) {
    // Points into the state's own Data, so use it at once and do not keep it: replacing the option
    // can invalidate it.
    return state && state->Data.payoutOption ? &*state->Data.payoutOption : nullptr;
}

void CashoutDataDropdownFollower::Follow(UI_PaymentProviderInput* input, std::function<void()> apply) {
    // Dropped first, so a null input leaves no subscription to an earlier dropdown.
    _changed.Reset();
    if (input) _changed = input->OnDropdownValueChanged.SubscribeScoped(std::move(apply));
}

// ---- continue

void UI_CashoutContinueButton::OnSubmit() {
    FunnelEvents::TryLogFunnelEvent("cashout_button_provider_screen");
    if (auto* process = CashoutProcessSystem::Instance()) process->ConfirmCashout();
}

// ---- legal text

void UI_CashoutDataLegalTextToggler::Activate() {
    UIBehaviourComponent::Activate();
    _follower.Follow(_paymentProviderInput.Get(), [this] { Apply(); });
    // Applied at once as well, since the option may have changed while this was inactive.
    Apply();
}

void UI_CashoutDataLegalTextToggler::Deactivate() {
    _follower.Stop();
    UIBehaviourComponent::Deactivate();
}

void UI_CashoutDataLegalTextToggler::Apply() {
    const bool chosen = CashoutDataOption(_cashoutDataState) != nullptr;
    Show(_disclaimerTextContainer, !chosen);
    Show(_providerTextContainer, chosen);
}

// ---- provider description

void UIText_CashoutDataProviderDescription::Start() {
    TextElementBehaviour::Start();
    if (auto* layout = _layoutElement.Get()) _startPreferredHeight = layout->preferredHeight;
}

void UIText_CashoutDataProviderDescription::Activate() {
    _follower.Follow(_paymentProviderInput.Get(), [this] { UpdateView(); });
    TextElementBehaviour::Activate();
}

void UIText_CashoutDataProviderDescription::Deactivate() {
    _follower.Stop();
    TextElementBehaviour::Deactivate();
}

void UIText_CashoutDataProviderDescription::UpdateView() {
    const auto* option = CashoutDataOption(_cashoutDataState);
    if (!option) return;
    SetText(StringExtensions::HtmlToRichText(option->terms));
    // The height is measured in a later frame: for a text set in frame 10, LateUpdate does nothing
    // in frame 10 and measures in frame 11 at the earliest. A newer text moves the mark on.
    _heightDueAfterFrame = GetWorld().FrameCount();
}

void UIText_CashoutDataProviderDescription::LateUpdate() {
    if (!_heightDueAfterFrame || GetWorld().FrameCount() <= *_heightDueAfterFrame) return;
    _heightDueAfterFrame.reset();
    auto* layout = _layoutElement.Get();
    auto* text = Component();
    if (!layout || !text) return;
    // Before Start has run the cap is the height the layout has now.
    if (_startPreferredHeight < 0) _startPreferredHeight = layout->preferredHeight;
    // The cap is the starting height, not the current one: with a cap of 200, a text of 140 sets
    // 140 and a later one of 300 sets 200. Capping by the current height would let it only shrink.
    layout->preferredHeight = std::min(_startPreferredHeight, text->PreferredHeight());
}

// ---- e-mail placeholder

void UI_CashoutEmailPlaceholder::Activate() {
    _follower.Follow(_paymentProviderInput.Get(), [this] { ApplyLocalization(); });
    LocalizedTextBase::Activate();
}

void UI_CashoutEmailPlaceholder::Deactivate() {
    _follower.Stop();
    LocalizedTextBase::Deactivate();
}

std::string UI_CashoutEmailPlaceholder::TextFor(const std::string& brandName, const std::string& paypalKey,
                                                const std::string& amazonKey, const std::string& emailKey) {
    // Lower case lets "PayPal" match, and a part of the name is enough. Amazon is tested first, so
    // a name holding both gets the Amazon text; an empty name, used when no option is chosen,
    // falls through to the e-mail key.
    const std::string brand = UnicodeCase::ToLower(brandName);
    if (brand.find("amazon") != std::string::npos) return LocalizationSystem::Localize(amazonKey);
    if (brand.find("paypal") != std::string::npos) return LocalizationSystem::Localize(paypalKey);
    return LocalizationSystem::Localize(emailKey, TextCase::Capitalized);
}

void UI_CashoutEmailPlaceholder::ApplyLocalization() {
    const auto* option = CashoutDataOption(_cashoutDataState);
    SetText(TextFor(option ? option->brand_name : std::string(), _paypalEmailInputKey, _amazonEmailInputKey,
                    _emailKey));
    LocalizationApplied();
}

// ---- the PayPal e-mail

void UI_PaypalEmailText::Activate() {
    if (auto* storage = StorageSystem::Instance())
        _emailsChanged = storage->storedProvidersEmails.OnValueChanged.SubscribeScoped([this] { UpdateView(); });
    TextElementBehaviour::Activate();
}

void UI_PaypalEmailText::Deactivate() {
    _emailsChanged.Reset();
    TextElementBehaviour::Deactivate();
}

void UI_PaypalEmailText::UpdateView() {
    auto* storage = StorageSystem::Instance();
    auto* paypal = PaypalSystem::Instance();
    // Starts empty, so a missing entry clears the label instead of leaving the previous address.
    std::string email;
    if (storage && paypal) {
        const auto& emails = storage->storedProvidersEmails.Value().dict;
        if (auto found = emails.find(paypal->GetPaypalProviderId()); found != emails.end()) email = found->second;
    }
    SetText(std::move(email));
}

// ---- donation

void UI_CashoutDonationObjectToggler::Activate() {
    UIBehaviourComponent::Activate();
    // A missing state counts as pickable. The targets are set during activation, so a later change
    // of Data shows at the next one.
    const bool pickable = !(_stateCashoutData && _stateCashoutData->Data.hideProviderField);
    for (const auto& target : _targets) Show(target, pickable);
}

bool UI_CashoutDonationText::IsDonation(const CashoutDataPopupData& data) {
    // A chosen option decides by itself, even when the provider field is hidden; the hidden field
    // counts as a donation just while no option is set.
    if (data.payoutOption) return data.payoutOption->donation;
    return data.hideProviderField;
}

void UI_CashoutDonationText::UpdateView() {
    const bool donation = _stateCashoutData && IsDonation(_stateCashoutData->Data);
    SetText(LocalizationSystem::Localize(donation ? _donationKey : _notDonationKey));
}

// ---- age and title

void UI_CashoutAgeGenderView::Activate() {
    UIBehaviourComponent::Activate();
    auto* config = TR_RemoteConfigSystem::Instance();
    // Without the config system both fields are hidden.
    const bool asked = config && config->cashout_age_gender_enable.value;
    Show(_ageField, asked);
    Show(_genderField, asked);
}

// ---- developer console

void UI_DevConsole_ResetPaypalLogin::OnButtonClick() {
    if (auto* paypal = PaypalSystem::Instance()) paypal->ResetLogin();
}

}  // namespace trelvik
