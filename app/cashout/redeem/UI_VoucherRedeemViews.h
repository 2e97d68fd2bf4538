#pragma once

#include <string>

#include "app/cashout/redeem/UI_RedemptionViews.h"
#include "app/ui/generic/GenericPopupData.h"

namespace trelvik {

class UIGenericPopupState;
struct VoucherPayoutOptionData;
struct VoucherVendorData;

// What the voucher redeem popup reads of its payout.
struct VoucherRedeem {
    // The vendor the voucher was bought from; null when the payout holds none.
    static const VoucherVendorData* VendorOf(const Response_Payout& payout);
    // The vendor's voucher option that was bought; null when none.
    static const VoucherPayoutOptionData* OptionOf(const Response_Payout& payout);
    // "coupon_use_now_" or "coupon_use_later_" and where the popup was
    // opened from: the cashout screen right after buying, else the history.
    static std::string FunnelStep(const std::string& action);
    // Logs the voucher funnel step with the vendor's name and the option id.
    static void LogStep(const Response_Payout& payout, const std::string& action);
};

// Shows the code container for a code voucher and the link container for a
// link voucher.
class UI_VoucherRedeemView : public CodeCopiedView {
public:
    // ---- designer data
    engine::Ref<engine::SceneObject> _codeContainer;
    engine::Ref<engine::SceneObject> _linkContainer;

protected:
    void UpdateView() override;
};

class UI_VoucherRedeemCodeText : public PayoutTextBase {
protected:
    std::string TextFor(const Response_Payout& payout) override;
};

// The link as rich text, its target and text both the voucher's link.
class UI_VoucherRedeemURLText : public PayoutTextBase {
protected:
    std::string TextFor(const Response_Payout& payout) override;
};

// Copies the code and marks it copied.
class UI_VoucherRedeemCodeButton : public PayoutButtonBase {
public:
    // ---- designer data
    engine::Ref<UI_VoucherRedeemView> _view;

protected:
    void OnButtonClick() override;
};

// Use now: logs the step, copies the code when there is one (marking it
// copied) and opens the link when there is one.
class UI_VoucherRedeemButton : public PayoutButtonBase {
public:
    // ---- designer data
    engine::Ref<UI_VoucherRedeemView> _view;

protected:
    void OnButtonClick() override;
};

// Use later: logs the step, closes the popup and shows the use-later note;
// once the note closes the cashout that bought the voucher ends. While the
// popup is open a tap beside it does the same.
class UI_VoucherRedeemLaterButton : public PayoutButtonBase {
public:
    // ---- designer data
    UIGenericPopupState* _genericPopupState = nullptr;
    const GenericPopupDataState* _useLaterData = nullptr;

    void Activate() override;
    void UseLater();

protected:
    void OnButtonClick() override { UseLater(); }
};

// The voucher's short description; empty without an option.
class UI_VoucherRedeemShortDescription : public PayoutTextBase {
protected:
    std::string TextFor(const Response_Payout& payout) override;
};

// The voucher's discount: the cash value, the percentage, or the gift icon.
class UI_VoucherRedeemCashLabel : public UIBehaviourComponent {
public:
    // ---- designer data
    engine::Ref<engine::Text> _cashLabelText;
    engine::Ref<engine::SceneObject> _cashLabelGiftIcon;

    void Activate() override;
};

}  // namespace trelvik
