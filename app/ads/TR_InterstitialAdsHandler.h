#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "app/ads/TR_BaseFullScreenAdsHandler.h"
#include "app/ads/TR_InterstitialAd.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// The interstitial ads, shown as rewarded ones (the reward comes when the
// interstitial closes), with a minimum time between two attempts
// ("min_time_between_ads"); an attempt that finds no ad counts too.
class TR_InterstitialAdsHandler : public TR_BaseFullScreenAdsHandler<TR_InterstitialAd> {
public:
    using Action = TR_AdBase::Action;

    explicit TR_InterstitialAdsHandler(engine::Component* owner) : TR_BaseFullScreenAdsHandler(owner) {}

    std::string AdFormat() const override { return "interstitial"; }
    std::vector<AdUnit> GetAdUnits() const override;
    SubChannels LoggerSubChannels() const override { return {"Max", "Interstitial"}; }
    void Destroy() override;

    // Exactly one of the two actions fires. With a delay above 0 the ad shows
    // that long after the will-appear action.
    void AttemptShowAsRewarded(const std::string& placement, Action reward, Action notRewarded,
                               std::optional<double> delay = std::nullopt, Action willAppear = nullptr);
    // The best loaded interstitial, to stand in for a rewarded ad.
    TR_InterstitialAd* GetRewardedCompatibleAd() const { return GetHighestPriorityLoadedAd(); }

private:
    void ReportAndShowAd(TR_InterstitialAd* ad, const std::string& placement, Action reward, Action notRewarded);

    // Seconds since the app started at the last attempt.
    double _lastAttemptTime = -std::numeric_limits<double>::infinity();
    engine::RoutineHandle _delayedShow;
};

}  // namespace trelvik
