#pragma once

#include "app/ads/TR_AdBase.h"

namespace trelvik {

// An interstitial ad, shown as a rewarded one: its reward action fires when
// it closes, its not-rewarded action when it is not ready or fails to
// display, never both.
class TR_InterstitialAd : public TR_AdBase {
public:
    explicit TR_InterstitialAd(engine::Component* owner) : TR_AdBase(kits::AdFormat::Interstitial, owner) {}

    std::string typeIdentifier() const override { return "interstitial"; }
    SubChannels loggerSubChannels() const override { return {"Max", "Interstitial"}; }

    void ShowAsRewarded(const std::string& placement, Action rewardAction, Action notRewardedAction);

protected:
    void OnAdDisplayFailedEvent(const std::string& unitId, const AdInfo& info) override;
    void OnAdHiddenEvent(const std::string& unitId, const AdInfo& info) override;
    void FireClosedCallback() override;

private:
    Action _closeAction;
    Action _notRewardedAction;
};

}  // namespace trelvik
