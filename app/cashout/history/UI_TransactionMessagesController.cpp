/*
 * Compares a snapshot of the payouts with the controller's current list and shows the popup that
 * fits the change. The snapshot starts from storage, as soon as that is initialised, and moves on
 * at the end of each ShowMessage run that has a current list. ShowMessage is a coroutine that
 * waits for its popups, so it holds its own copy of the payout meanwhile.
 */
#include "app/cashout/history/UI_TransactionMessagesController.h"

#include <algorithm>
#include <optional>

#include "app/cashout/CashoutController.h"
#include "app/cashout/history/TransactionErrorUtility.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/trust/AppRateSystem.h"
#include "app/ui/generic/PopupUtilities.h"

namespace trelvik {

void UI_TransactionMessagesController::OnEnable() {
    Singleton<UI_TransactionMessagesController>::OnEnable();
    auto* storage = StorageSystem::Instance();
    if (!storage) return;
    // Enabled after the storage came up, the snapshot is taken at once, so
    // that nothing settled since the last run goes unannounced.
    if (storage->IsInitialized()) {
        TakeFirstSnapshot();
        return;
    }
    // The subscription ends at its first event, since a second one would put the stored list over
    // a snapshot that ShowMessage has already moved on.
    _storageInitialized = storage->OnInitialized.SubscribeScoped([this] {
        _storageInitialized.Reset();
        TakeFirstSnapshot();
    });
}

void UI_TransactionMessagesController::OnDisable() {
    // A controller disabled before storage is ready must not take its snapshot later.
    _storageInitialized.Reset();
    Singleton<UI_TransactionMessagesController>::OnDisable();
}

void UI_TransactionMessagesController::TakeFirstSnapshot() {
    auto* storage = StorageSystem::Instance();
    if (storage) _lastCheckedPayouts = storage->storedPayouts.Value().payouts;
}

engine::Routine UI_TransactionMessagesController::ShowMessage() {
    auto* controller = CashoutController::Instance();
    // This is a copy because the controller's list may be replaced while a popup is open.
    std::optional<Response_Payout> found;
    if (controller && controller->Payouts()) {
        const auto& current = *controller->Payouts();
        for (const auto& previous : _lastCheckedPayouts) {
            // With 7 "success", 8 and 9 "pending" in the snapshot and 8 gone from the current
            // list, 7 is skipped for its status and 8 for its absence, so 9 is picked.
            if (previous.status != "pending") continue;
            const auto now = std::find_if(current.begin(), current.end(),
                                          [&](const Response_Payout& payout) { return payout.id == previous.id; });
            if (now == current.end()) continue;
            found = *now;
            break;
        }
    }
    if (found) {
        if (found->status == "failed" && TransactionErrorUtility::HasErrorPopup(*found))
            co_await ShowFailed(*found);
        else if (found->status == "success")
            co_await ShowCongratulations(*found);
        // This frame passes for any payout found, even if no popup was shown for it.
        co_await engine::NextFrame();
    }
    // Without a list (none has arrived) the snapshot stays, so that its
    // pending payouts are compared when one does.
    controller = CashoutController::Instance();
    // The controller is looked up again because it may have changed during the waits above.
    if (controller && controller->Payouts()) _lastCheckedPayouts = *controller->Payouts();
}

engine::Routine UI_TransactionMessagesController::ShowFailed(Response_Payout payout) {
    // The error "api_error", for example, is looked up as "api_error_info".
    const std::string text = LocalizationSystem::Localize(TransactionErrorUtility::InfoKey(payout));
    co_await PopupUtilities::ShowAndWait<std::string>(_transactionFailPopup, text);
}

engine::Routine UI_TransactionMessagesController::ShowCongratulations(Response_Payout payout) {
    FunnelEvents::TryLogFunnelEvent("congratulation_cashout");
    co_await PopupUtilities::ShowAndWait<Response_Payout>(_congratulationsPopup, payout);
    // The rating prompt comes only after the wait for the congratulations popup, and is left out
    // when there is no AppRateSystem.
    if (auto* rate = AppRateSystem::Instance()) co_await rate->ShowTrustpilotRatePopup(RatePopupSource::AfterMoneySent);
}

}  // namespace trelvik
