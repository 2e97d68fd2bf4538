/*
 * Fills the cashout texts from the controller and finds the option behind the Amazon disclaimer
 * line. The availability text rewrites itself on balance updates while it is active. The
 * disclaimer view picks its option once per opening and keeps it in Option, which the disclaimer
 * button reads from its parent view when tapped.
 */
#include "app/cashout/screen/UI_CashoutTexts.h"

#include <utility>

#include "app/backend/Server.h"
#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/cashout/screen/CashoutScreenFormat.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/StringExtensions.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/generic/UIGenericPopupState.h"

namespace trelvik {

void UI_CashoutAvailableTextChanger::Activate() {
    LocalizedTextBase::Activate();
    if (auto* server = Server::Instance())
        _balanceUpdates = server->OnBalanceUpdate.SubscribeScoped([this] { ApplyLocalization(); });
    ApplyLocalization();
}

void UI_CashoutAvailableTextChanger::Deactivate() {
    LocalizedTextBase::Deactivate();
    _balanceUpdates = {};
}

void UI_CashoutAvailableTextChanger::ApplyLocalization() {
    // Until localization is ready the text is left untouched, so a balance update that comes early
    // does no harm.
    if (!LocalizationActivation::IsReady()) return;
    LocalizationApplied();
    auto* controller = CashoutController::Instance();
    const std::string& key =
        controller && controller->CashoutAvailable() ? _cashoutAvailableKey : _cashoutUnavailableKey;
    // The chosen key's translation fills {0} of `_format`; with the default "{0}" the text is the
    // translation alone.
    SetText(FormatOrTemplate(key, _format, {LocalizationSystem::Localize(key)}));
}

void UI_CashoutFrequencyLocalizedText::ApplyLocalization() {
    if (!LocalizationActivation::IsReady()) return;
    LocalizationApplied();
    auto* controller = CashoutController::Instance();
    const std::string& key = ActiveLocalizationKey();
    SetText(FormatOrTemplate(key, LocalizationSystem::Localize(key, _textCase),
                             {controller ? controller->GetLocalizedCashoutFrequency() : std::string()}));
}

void UI_TotalEarningsText::UpdateView() {
    auto* controller = CashoutController::Instance();
    SetText(BalanceExtensions::FormatBalance(controller ? controller->GetTotalEarnings() : 0.0f));
}

void UI_ProviderDisclaimerView::Activate() {
    UIBehaviourComponent::Activate();
    // Clears the choice of an earlier opening, which would otherwise survive when the answer no
    // longer has a matching option.
    Option.reset();
    // The answer's order: the controller keeps its options by id.
    auto* server = Server::Instance();
    const StatusData* status = server && server->ResponseCheckStatus() ? &*server->ResponseCheckStatus() : nullptr;
    if (status && status->payout_options) {
        for (const auto& option : *status->payout_options) {
            if (CashoutScreenFormat::MentionsAmazon(option.reward_name)) {
                // Copies the option, so the button can still use it after the server has stored a
                // newer answer. The match is on the reward name, while the line below shows the
                // brand name.
                Option = option;
                break;
            }
        }
    }
    if (auto* container = _disclaimerContainer.Get()) container->SetActive(Option.has_value());
    if (auto* text = _disclaimerText.Get(); text && Option) text->text = Option->brand_name + " Disclaimer";
}

void UIButton_DisclaimerButton::OnButtonClick() {
    auto* view = Object().GetComponentInParent<UI_ProviderDisclaimerView>();
    // With no matching option the view's Option is empty and a tap does nothing.
    if (!view || !view->Option || !_genericPopupState) return;
    GenericPopupOpenData data;
    data.genericScreenData.buttonKey = "ok";
    data.genericScreenData.hasInfoText = true;
    data.overrideInfoText = StringExtensions::HtmlToRichText(view->Option->disclaimer);
    data.overrideFontSize = 30.0f;
    data.onClickMainButton = [] {
        if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
    };
    _genericPopupState->Activate(std::move(data), false);
}

}  // namespace trelvik
