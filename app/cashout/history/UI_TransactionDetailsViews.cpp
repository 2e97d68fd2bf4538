/*
 * Fills the payout details, the history placeholder and the fail popup's text from the active UI
 * state or the cashout controller. The details views read the payout on activation and blank or
 * hide their target when there is none, so a reused screen does not keep the previous payout's
 * content.
 */
#include "app/cashout/history/UI_TransactionDetailsViews.h"

#include "app/cashout/CashoutController.h"
#include "app/cashout/CashoutProcessSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/StringFormat.h"
#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

void UI_TransactionDetailsDateText::Activate() {
    UIBehaviourComponent::Activate();
    auto* date = _date.Get();
    const auto* payout = PayoutViews::PayoutOf(*this);
    if (!date) return;
    const auto created = payout ? payout->CreatedAt() : std::nullopt;
    // A missing payout and a missing creation time both end in an empty text. Fractions of a
    // second are dropped: 12:00:00.9 becomes 12:00:00.
    if (created)
        date->SetDateTime(std::chrono::floor<std::chrono::seconds>(*created));
    else
        date->SetText(std::string());
}

std::string UI_TransactionDetailsProviderText::TextFor(const Response_Payout& payout) {
    const auto* provider = PayoutViews::ProviderOf(payout);
    if (!provider) return {};
    const std::string format = LocalizationSystem::Localize(_localizationKey);
    // If formatting fails, the localised text is shown unformatted.
    return StringFormat::TryFormat(format, {provider->BrandName()}).value_or(format);
}

void UI_TransactionDetailsSquareImage::Activate() {
    UIBehaviourComponent::Activate();
    const auto* payout = PayoutViews::PayoutOf(*this);
    // The cast yields null for a missing provider and for one that is not a payout option, and
    // either way the image receives an empty URL.
    const auto* option = payout ? dynamic_cast<const PayoutOptionData*>(PayoutViews::ProviderOf(*payout)) : nullptr;
    if (auto* image = _image.Get()) image->SetTexture(option ? option->small_square_image_url : std::string());
}

void UI_TransactionDetailsRedeemButtonEnabler::Activate() {
    UIBehaviourComponent::Activate();
    const auto* payout = PayoutViews::PayoutOf(*this);
    // The reward is optional and tested before its list is read; a reward with an empty list hides
    // the target too.
    const bool credentials = payout && payout->payout_reward && !payout->payout_reward->credentialList.empty();
    if (auto* target = _target.Get()) target->SetActive(credentials);
}

void UI_TransactionDetailsRedeemButton::OnButtonClick() {
    const auto* payout = Payout();
    if (!payout) return;
    // The mode alone decides: in voucher mode without an assigned popup the click does nothing,
    // rather than opening the details screen.
    if (CashoutProcessSystem::VoucherMode()) {
        if (_sponsoredRedeemPopup) _sponsoredRedeemPopup->Activate(*payout, false);
    } else if (_redeemDetailsState) {
        _redeemDetailsState->Activate(*payout, false);
    }
}

void UI_NoTransactionsView::Activate() {
    UIBehaviourComponent::Activate();
    auto* controller = CashoutController::Instance();
    // A missing controller or a list that has not arrived counts as no transactions, the same as
    // an empty list.
    const bool none = !controller || !controller->Payouts() || controller->Payouts()->empty();
    if (auto* object = _noTransactionsObject.Get()) object->SetActive(none);
    if (auto* object = _historyObject.Get()) object->SetActive(!none);
}

void UI_TransactionFailText::UpdateView() {
    auto* behaviour = GetUIBehaviour();
    // Under any other kind of state the cast gives null and the text is cleared.
    auto* popup = behaviour ? dynamic_cast<UITransactionFailPopup*>(behaviour->ActiveState()) : nullptr;
    SetText(popup ? popup->Data : std::string());
}

}  // namespace trelvik
