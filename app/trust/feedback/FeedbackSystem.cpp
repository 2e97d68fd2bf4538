/*
 * Decides whether the feedback popup may be shown and records each showing in storage.
 * CanShowForcedFeedback only reads, and ShowForcedFeedback does not call it, so a caller must ask
 * first for the limits to hold. What the showing stores is what the next check compares against.
 */
#include "app/trust/feedback/FeedbackSystem.h"

#include "app/ads/TR_AdsSystem.h"
#include "app/balance/UI_BalanceGoalController.h"
#include "app/cashout/CashoutController.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/remoteconfig/items/RCiOSSkinSettings.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIStateBase.h"

namespace trelvik {

bool FeedbackSystem::IsForcedFeedbackActive() {
    auto* system = Instance();
    auto* ui = TR_UISystem::Instance();
    // The popup is tested for null first, or an unset popup would equal a null active state and
    // count as active.
    return system && ui && system->_feedbackStatePopup && ui->ActiveState() == system->_feedbackStatePopup;
}

bool FeedbackSystem::CanShowForcedFeedback() {
    if (RCiOSSkinSettings::DisableFeedback()) return false;
    if (auto* ads = TR_AdsSystem::Instance(); ads && ads->RecentlyWatchedAd) return false;
    auto* storage = StorageSystem::Instance();
    auto* cashout = CashoutController::Instance();
    if (!storage || !cashout) return false;
    const auto balance = cashout->Balance();
    // After a showing at balance 500 the prompt stays blocked while the balance is 500; any other
    // positive balance, even a lower one, lifts this block.
    if (balance <= 0 || balance == storage->storedLastFeedbackBalance.Value()) return false;
    auto* config = TR_RemoteConfigSystem::Instance();
    // Without a remote config the limit is 0, so nothing is shown.
    const int maxShows = config ? config->feedback_max_shows.value : 0;
    return storage->storedFeedbackDisclaimerShown.Value() < maxShows;
}

engine::Routine FeedbackSystem::ShowForcedFeedback() {
    co_await engine::NextFrame();
    if (auto* storage = StorageSystem::Instance()) {
        auto* cashout = CashoutController::Instance();
        // Stored before the popup opens, so a check made while it is open already finds this
        // balance used.
        storage->storedLastFeedbackBalance.SetValue(cashout ? cashout->Balance() : 0);
        storage->storedFeedbackDisclaimerShown.SetValue(storage->storedFeedbackDisclaimerShown.Value() + 1);
    }
    if (_feedbackStatePopup) _feedbackStatePopup->Activate(false);
}

void FeedbackSystem::OnApplicationFocus(bool focused) {
    // Acts on losing focus only; regaining it changes nothing.
    if (focused) return;
    HasShownTicks = false;
    HasLeftForcedFeedback = false;
    if (auto* goal = UI_BalanceGoalController::Active) goal->UpdateView();
}

}  // namespace trelvik
