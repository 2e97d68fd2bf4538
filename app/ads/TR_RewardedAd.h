#pragma once

#include "app/ads/TR_AdBase.h"

namespace trelvik {

// A rewarded ad: its reward action fires when it closes after the kit's
// reward notification, its no-reward action when it closes before it or
// fails to display, never both. Each rewarded ad that earns revenue counts
// as one watched ad ("storedRewardedAdWatchCounter").
class TR_RewardedAd : public TR_AdBase {
public:
    explicit TR_RewardedAd(engine::Component* owner) : TR_AdBase(kits::AdFormat::Rewarded, owner) {}

    std::string typeIdentifier() const override { return "rewarded"; }
    SubChannels loggerSubChannels() const override { return {"Max", "Rewarded"}; }

    // Shows the ad when it is loaded; does nothing at all otherwise.
    void Show(const std::string& placement, Action rewardAction, Action noRewardAction);

    // Counts the watched ad and sends the configured watch-count events.
    static void RecordAdWatched();

protected:
    void OnAdHiddenEvent(const std::string& unitId, const AdInfo& info) override;
    void FireClosedCallback() override;
    void OnRevenuePaidEvent(const std::string& unitId, const AdInfo& info) override;
    void OnUserEarnedReward() override { _rewardEarned = true; }

private:
    Action _rewardAction;
    Action _noRewardAction;
    bool _rewardEarned = false;
};

}  // namespace trelvik
