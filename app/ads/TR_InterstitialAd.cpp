/*
 * Plays an interstitial with a reward outcome: ShowAsRewarded stores both actions, and a later kit
 * callback takes one and drops the other. A failed display takes the not-rewarded action,
 * FireClosedCallback the reward action.
 */
#include "app/ads/TR_InterstitialAd.h"

namespace trelvik {

void TR_InterstitialAd::ShowAsRewarded(const std::string& placement, Action rewardAction, Action notRewardedAction) {
    if (!loaded()) {
        Fire(notRewardedAction);
        return;
    }
    ShowCommon(placement);
    _closeAction = std::move(rewardAction);
    _notRewardedAction = std::move(notRewardedAction);
    asRewarded = true;
    Kit().ShowAd(Format(), adUnit.Id(), placement);
}

void TR_InterstitialAd::OnAdDisplayFailedEvent(const std::string& unitId, const AdInfo& info) {
    // Both members are emptied before the call, so actions stored by a new show from inside the
    // callback are not wiped here.
    Action notRewarded = std::move(_notRewardedAction);
    _notRewardedAction = nullptr;
    _closeAction = nullptr;
    Fire(notRewarded);
    TR_AdBase::OnAdDisplayFailedEvent(unitId, info);
}

void TR_InterstitialAd::OnAdHiddenEvent(const std::string& /*unitId*/, const AdInfo& info) {
    showing = false;
    OnAdHiddenCommon(info);
    _closeAction = nullptr;
    _notRewardedAction = nullptr;
}

void TR_InterstitialAd::FireClosedCallback() {
    showing = false;
    Action close = std::move(_closeAction);
    _closeAction = nullptr;
    _notRewardedAction = nullptr;
    Fire(close);
}

}  // namespace trelvik
