#pragma once

#include <optional>
#include <string>

#include "app/cashout/history/PayoutStates.h"
#include "app/records/backend/Response_Payout.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "app/ui/lists/ScrollElementBase.h"
#include "app/ui/localization/LocalizedDate.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

class UIGenericPopupState;
class UI_TransactionsView;

// One row of the history: the provider's icon, the amount, the date and the
// button that opens what fits the payout.
class UI_TransactionView : public ScrollElementBase {
public:
    // What a row's button does for a payout.
    enum class Action { None, FailPopup, VoucherRedeem, Details, Processing };
    static Action ActionFor(const Response_Payout& payout);
    // The icon: a sponsored option's square image, a vendor's logo.
    static std::string IconOf(const Response_Payout& payout);
    // Coins for a voucher payout (its option's fee), else the money amount.
    static std::string AmountOf(const Response_Payout& payout);

    // ---- designer data
    UIGenericPopupState* _genericPopupState = nullptr;
    UITransactionFailPopup* _transactionFailPopup = nullptr;
    UIStatePayoutInfo* _transactionDetailsState = nullptr;
    UIPayoutPopupState* _voucherRedeemState = nullptr;
    engine::Ref<UI_DownloadedTexture> _providerIcon;
    engine::Ref<engine::Text> _amountText;
    engine::Ref<LocalizedDate> _dateText;
    engine::Ref<engine::Image> _buttonImage;
    engine::Ref<engine::Text> _buttonText;
    engine::Ref<engine::Button> _button;
    engine::Color _normalColor = engine::Color::White();
    engine::Color _failedColor{0.95f, 0.3f, 0.3f, 1};
    UI_TransactionsView* _parentView = nullptr;

    void SetIndex(int index) override;
    void SetData(const Response_Payout& payout);
    const std::optional<Response_Payout>& Data() const { return _data; }
    void OnDetailsButtonClicked();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<Response_Payout> _data;
    engine::ScopedSubscription _click;
};

}  // namespace trelvik
