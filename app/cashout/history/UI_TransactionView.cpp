/*
 * Fills one history row from a payout and opens whatever fits that payout when its button is
 * tapped. SetIndex fetches the payout from the parent list, SetData copies it into _data and draws
 * it, and a later tap works from that copy. ActionFor decides both whether the button is visible
 * and what the tap does, so the two cannot disagree. The list has to set _parentView before it
 * calls SetIndex, because the row has no other way to its payout.
 */
#include "app/cashout/history/UI_TransactionView.h"

#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/cashout/history/TransactionErrorUtility.h"
#include "app/cashout/history/UI_TransactionsView.h"
#include "app/cashout/redeem/UI_RedemptionViews.h"
#include "app/cashout/redeem/UI_VoucherRedeemViews.h"
#include "app/cashout/screen/CashoutScreenFormat.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/records/backend/VoucherVendorData.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/elements/ButtonElement.h"
#include "app/ui/generic/UIGenericPopupState.h"

namespace trelvik {

// A failed payout gets a button only if its error has a popup to show. A status other than the
// three known ones ends in None, which hides the button.
UI_TransactionView::Action UI_TransactionView::ActionFor(const Response_Payout& payout) {
    if (payout.status == "failed") return TransactionErrorUtility::HasErrorPopup(payout) ? Action::FailPopup : Action::None;
    if (payout.status == "success") return payout.voucher_reward ? Action::VoucherRedeem : Action::Details;
    if (payout.status == "pending") return Action::Processing;
    return Action::None;
}

std::string UI_TransactionView::IconOf(const Response_Payout& payout) {
    const auto* provider = PayoutViews::ProviderOf(payout);
    // The cast of a null provider gives null, so a payout without a provider falls through to the
    // last line and yields an empty string.
    if (const auto* option = dynamic_cast<const PayoutOptionData*>(provider)) return option->small_square_image_url;
    return provider ? provider->ProviderLogoUrl() : std::string();
}

std::string UI_TransactionView::AmountOf(const Response_Payout& payout) {
    if (payout.payout_option_type == PayoutOptionType::VoucherPayoutOption) {
        const auto* option = VoucherRedeem::OptionOf(payout);
        // A voucher whose option cannot be found is shown as 0 coins; payout.amount is not used as
        // a substitute.
        return CashoutScreenFormat::CoinPrice(option ? option->coins_fee : 0);
    }
    return BalanceExtensions::FormatBalance(payout.amount);
}

void UI_TransactionView::Awake() {
    ScrollElementBase::Awake();
    if (auto* button = _button.Get())
        _click = button->onClick.SubscribeScoped([this] {
            PlayButtonSound("default_button_sound");
            OnDetailsButtonClicked();
        });
}

void UI_TransactionView::OnDestroy() {
    // The click handler captures this, so it is dropped before the base class tears down.
    _click.Reset();
    ScrollElementBase::OnDestroy();
}

void UI_TransactionView::SetIndex(int index) {
    ScrollElementBase::SetIndex(index);
    const Response_Payout* payout = _parentView ? _parentView->PayoutAt(index) : nullptr;
    // An index without a payout leaves the row's former content in place.
    if (payout) SetData(*payout);
}

void UI_TransactionView::SetData(const Response_Payout& payout) {
    // A copy is kept because the parent replaces its whole list on a refresh, which would leave a
    // pointer into it dangling.
    _data = payout;
    // The button is named after the payout, so that a row can be found by it.
    if (auto* button = _button.Get()) button->Object().SetName("Transaction" + std::to_string(payout.id));
    if (auto* icon = _providerIcon.Get()) icon->SetTexture(IconOf(payout));
    if (auto* amount = _amountText.Get()) amount->text = AmountOf(payout);
    if (auto* date = _dateText.Get()) {
        // The time is cut down to whole seconds, so 12:00:05.9 becomes 12:00:05. Rows are reused,
        // so a missing date must clear the text of the payout shown before.
        if (const auto created = payout.CreatedAt())
            date->SetDateTime(std::chrono::floor<std::chrono::seconds>(*created));
        else
            date->SetText(std::string());
    }
    const Action action = ActionFor(payout);
    const engine::Color color = payout.status == "failed" ? _failedColor : _normalColor;
    // Set on every call, in both directions, since the previous payout of a reused row may have
    // hidden the button.
    if (auto* button = _button.Get()) button->Object().SetActive(action != Action::None);
    if (auto* image = _buttonImage.Get()) image->color = color;
    if (auto* text = _buttonText.Get()) text->color = color;
}

void UI_TransactionView::OnDetailsButtonClicked() {
    if (!_data) return;
    switch (ActionFor(*_data)) {
        case Action::FailPopup:
            if (_transactionFailPopup)
                _transactionFailPopup->Activate(LocalizationSystem::Localize(TransactionErrorUtility::InfoKey(*_data)),
                                                false);
            return;
        case Action::VoucherRedeem:
            if (_voucherRedeemState) _voucherRedeemState->Activate(*_data, false);
            return;
        case Action::Details:
            if (_transactionDetailsState) _transactionDetailsState->Activate(*_data, false);
            return;
        case Action::Processing: {
            if (!_genericPopupState) return;
            GenericPopupOpenData data;
            data.genericScreenData = GenericPopupData{"", true, "processing_info", "ok", false, std::nullopt};
            // The handler captures nothing of the row, so the popup does not depend on the row
            // still showing this payout.
            data.onClickMainButton = [] {
                if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
            };
            _genericPopupState->Activate(std::move(data), false);
            return;
        }
        case Action::None: return;
    }
}

}  // namespace trelvik
