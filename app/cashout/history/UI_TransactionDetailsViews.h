#pragma once

#include <string>

#include "app/cashout/history/PayoutStates.h"
#include "app/cashout/redeem/UI_RedemptionViews.h"
#include "app/ui/elements/TextElementBehaviour.h"
#include "app/ui/localization/LocalizedDate.h"

namespace trelvik {

// ---- the payout details screen

// "amount" in the payout's currency, two decimals.
class UI_TransactionDetailsAmountText : public PayoutTextBase {
protected:
    std::string TextFor(const Response_Payout& payout) override { return PayoutViews::AmountOf(payout); }
};

// "created_at" as a date of the current language.
class UI_TransactionDetailsDateText : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<LocalizedDate> _date;

    void Activate() override;
};

// Its key's text with the provider's brand name; empty without a provider.
class UI_TransactionDetailsProviderText : public PayoutTextBase {
public:
    // ---- designer data
    std::string _localizationKey;

protected:
    std::string TextFor(const Response_Payout& payout) override;
};

// The sponsored option's square image.
class UI_TransactionDetailsSquareImage : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<UI_DownloadedTexture> _image;

    void Activate() override;
};

// Shows its target only when the payout's reward has a credential.
class UI_TransactionDetailsRedeemButtonEnabler : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::SceneObject> _target;

    void Activate() override;
};

// Opens the payout's redemption: the sponsored redeem popup in the voucher
// layout, the redeem details screen otherwise.
class UI_TransactionDetailsRedeemButton : public PayoutButtonBase {
public:
    // ---- designer data
    UIPayoutPopupState* _sponsoredRedeemPopup = nullptr;
    UIStatePayoutInfo* _redeemDetailsState = nullptr;

protected:
    void OnButtonClick() override;
};

// ---- around the list

// The no-transactions object while the controller holds no payout, the
// history object otherwise.
class UI_NoTransactionsView : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::SceneObject> _noTransactionsObject;
    engine::Ref<engine::SceneObject> _historyObject;

    void Activate() override;
};

// The fail popup's explanation.
class UI_TransactionFailText : public TextElementBehaviour {
public:
    void UpdateView() override;
};

}  // namespace trelvik
