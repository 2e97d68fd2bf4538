#pragma once

#include <optional>
#include <string>

#include "app/cashout/CashoutStates.h"
#include "app/core/lifecycle/GenericEvent.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/records/backend/BackendEnums.h"
#include "app/records/backend/Response_CreatePayout.h"
#include "app/ui/generic/GenericPopupData.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class UIGenericPopupState;
class UIStateBase;

// Carries one cashout from the chosen payout option or voucher through the
// identity verification and the profile data to the payout the backend
// creates, and shows the outcome. With vouchers enabled the option lives in
// the provider-option popup's data, otherwise in the cashout data screen's.
//
// A payout is never asked for twice: a confirmation is ignored while the
// loading overlay is up, and no create request goes out while one is in
// flight. The loading overlay is closed only while it is the active state.
class CashoutProcessSystem : public Singleton<CashoutProcessSystem> {
public:
    // ---- designer data
    // Raised two frames after a cashout's final popup has closed.
    SimpleEvent* _onCashoutCompleted = nullptr;
    UIStateCashoutData* _cashoutDataState = nullptr;
    UIStateProviderOption* _providerOptionState = nullptr;
    UIStateBase* _profileDataState = nullptr;
    UIStateBase* _profileDataPopupState = nullptr;
    UIStateBase* _ingameLoadingState = nullptr;
    UIGenericPopupState* _genericPopupState = nullptr;
    // The two "your payout is on its way" popups: generic popups with their
    // own descriptions.
    UIGenericPopupState* _transferRequestedPopup = nullptr;
    const GenericPopupDataState* _transferRequestedPopupData = nullptr;
    UIGenericPopupState* _tremendousRequestedPopup = nullptr;
    const GenericPopupDataState* _tremendousRequestedPopupData = nullptr;
    // The redeem popup of a newly bought voucher, opened with the payout.
    UIStatePopupWithData<Response_Payout>* _voucherRedeemPopup = nullptr;
    UIStateBase* _homeState = nullptr;

    // A cashout for the sponsored option: opens the provider-option popup.
    void OpenCashoutOptionPopup(const PayoutOptionData& option);
    // The user confirmed the option and its data.
    void ConfirmCashout();
    // The verification again, for the current cashout.
    void RetryVerification();
    // The profile-data form's continue, after the form validated.
    void OnClickedProfileDataContinueButton();
    // The end of a bought voucher's redeem popup: back to the cashout screen
    // and the cashout completed; nothing outside a voucher cashout. It runs
    // once the popup closes, or once the use-later note closes after it.
    void OnVoucherRedeemPopupClosed();
    // The use-later button took over the popup's end.
    void MarkVoucherUseLater() { _voucherUseLater = true; }

    bool IsVoucherPayout() const { return _isVoucherPayout; }
    bool ProcessInProgress() const { return _processInProgress; }
    bool IsTremendousPayout() const { return _isTremendousPayout; }
    bool RequestInFlight() const { return _requestInFlight; }

    // The derived values of the current cashout.
    std::string GetProvider() const;
    std::string GetProviderName() const;
    PayoutOptionType GetPayoutOptionType() const;
    std::string GetPayoutCoins() const;

    // The layout with the voucher section ("voucher_payout" enabled).
    static bool VoucherMode();

    // The answer of a create request (public for the flows that hand one in).
    void ProcessPayoutRequestResponse(const Response_CreatePayout& answer);
    // Goes back only when the loading overlay is the active state (also for
    // the verification, which ends the overlay when its check cannot start).
    void CloseLoadingIfActive();

protected:
    void OnDestroy() override;

private:
    // The chosen sponsored option, none for a voucher or when none is known.
    std::optional<PayoutOptionData> ChosenPayoutOption() const;
    // A sponsored option or a voucher is known.
    bool HasChosenOption() const;
    const ProviderOptionData* ProviderData() const;

    void StartVerification();
    void ContinueAfterVerification(bool accepted);
    bool ProfileDataNeeded() const;
    void OpenProfileDataStep();
    void SendRequest();
    void SendCashoutRequest(const PayoutOptionData& option);
    void SendVoucherRequest(const VoucherPayoutOptionData& option);
    void OnRequestAnswered(std::optional<Response_CreatePayout> answer);
    void RemoveVoucherPayoutOption(const VoucherPayoutOptionData& option);
    void ShowErrorPopup(const std::string& titleKey, const std::string& infoKey);
    void ShowRequestedPopup(UIGenericPopupState* popup, const GenericPopupDataState* description);
    void ShowNoOptionsError();
    // The loading overlay is the active state.
    bool LoadingActive() const;
    static void GoBack();
    void OnRequestedPopupClosed();
    static engine::Routine FinishAfterPopup(engine::Ref<CashoutProcessSystem> self, UIStateBase* target,
                                            bool onBack);

    bool _processInProgress = false;
    bool _isVoucherPayout = false;
    bool _isTremendousPayout = false;
    bool _requestInFlight = false;
    bool _voucherUseLater = false;
    engine::ScopedSubscription _profileStateWatch;
};

}  // namespace trelvik
