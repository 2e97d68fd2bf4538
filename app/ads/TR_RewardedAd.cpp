/*
 * Shows a rewarded ad and settles its outcome when it closes, and separately counts paid views.
 * Show stores the two actions, the kit's reward notification sets _rewardEarned, and
 * OnAdHiddenEvent picks the action by that flag. Counting hangs on the revenue event instead, so
 * it does not depend on which action fired.
 */
#include "app/ads/TR_RewardedAd.h"

#include <algorithm>

#include "app/ads/TR_AdRevenueProcessor.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"

namespace trelvik {

void TR_RewardedAd::Show(const std::string& placement, Action rewardAction, Action noRewardAction) {
    if (!loaded()) return;
    // The actions are kept before the kit is asked: a kit that answers
    // during its show call must find them.
    _rewardAction = std::move(rewardAction);
    _noRewardAction = std::move(noRewardAction);
    // A flag left over from an earlier show must not earn this one its reward.
    _rewardEarned = false;
    ShowCommon(placement);
    Kit().ShowAd(Format(), adUnit.Id(), placement);
}

void TR_RewardedAd::OnAdHiddenEvent(const std::string& /*unitId*/, const AdInfo& info) {
    showing = false;
    // Actions and flag are taken out before either action runs, so the close handling after it
    // finds nothing left to fire.
    Action reward = std::move(_rewardAction);
    Action noReward = std::move(_noRewardAction);
    _rewardAction = nullptr;
    _noRewardAction = nullptr;
    const bool earned = _rewardEarned;
    _rewardEarned = false;
    Fire(earned ? reward : noReward);
    OnAdHiddenCommon(info);
}

void TR_RewardedAd::FireClosedCallback() {
    showing = false;
    Fire(_noRewardAction);
    _rewardAction = nullptr;
}

void TR_RewardedAd::OnRevenuePaidEvent(const std::string& unitId, const AdInfo& info) {
    TR_AdBase::OnRevenuePaidEvent(unitId, info);
    if (!TR_AdRevenueProcessor::IsValidRevenue(info.revenue)) return;
    // Counting reads the stored value and then writes it back, so it is handed to the main thread.
    Dispatcher::RunOnMain([] { RecordAdWatched(); });
}

void TR_RewardedAd::RecordAdWatched() {
    auto* storage = StorageSystem::Instance();
    if (!storage) return;
    const int count = storage->storedRewardedAdWatchCounter.Value() + 1;
    storage->storedRewardedAdWatchCounter.SetValue(count);
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config) return;
    // A missing or empty list sends nothing.
    const auto& triggers = config->rewarded_watch_count_trigger.value;
    // Only an exact match sends an event. With triggers 1 and 5, the first ad sends
    // "rewarded_ad_watch", the fifth "rewarded_ad_watch_5", and the sixth only raises the counter.
    if (std::find(triggers.begin(), triggers.end(), count) == triggers.end()) return;
    auto* attribution = TR_AppsFlyerSystem::Instance();
    if (!attribution) return;
    attribution->SendEvent(count == 1 ? "rewarded_ad_watch" : "rewarded_ad_watch_" + std::to_string(count), {});
}

}  // namespace trelvik
