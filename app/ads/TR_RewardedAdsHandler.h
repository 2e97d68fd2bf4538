#pragma once

#include <string>

#include "app/ads/TR_BaseFullScreenAdsHandler.h"
#include "app/ads/TR_RewardedAd.h"

namespace trelvik {

class TR_InterstitialAdsHandler;

// The rewarded ads; a loaded interstitial whose last load paid strictly more
// is shown in their place, as a rewarded one.
class TR_RewardedAdsHandler : public TR_BaseFullScreenAdsHandler<TR_RewardedAd> {
public:
    using Action = TR_AdBase::Action;

    explicit TR_RewardedAdsHandler(engine::Component* owner) : TR_BaseFullScreenAdsHandler(owner) {}

    std::string AdFormat() const override { return "rewarded"; }
    std::vector<AdUnit> GetAdUnits() const override;
    SubChannels LoggerSubChannels() const override { return {"Max", "Rewarded"}; }

    // The handler whose interstitials may stand in for a rewarded ad.
    void SetInterstitialHandler(TR_InterstitialAdsHandler* handler) { _interstitials = handler; }

    // A rewarded ad is loaded, or an interstitial may stand in. It does not
    // depend on the list being whole: one bad unit id must not keep every
    // rewarded button waiting while an ad is ready.
    bool IsReady() const;
    // Exactly one of the three actions fires.
    void AttemptShow(const std::string& placement, Action reward, Action notRewarded, Action notLoaded);

private:
    TR_InterstitialAdsHandler* _interstitials = nullptr;
};

}  // namespace trelvik
