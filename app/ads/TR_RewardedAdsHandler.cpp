/*
 * Chooses between the best rewarded ad and the best interstitial each time a rewarded placement is
 * attempted. The chosen ad receives the reward and not-rewarded actions; the not-loaded action is
 * used only when neither kind is available.
 */
#include "app/ads/TR_RewardedAdsHandler.h"

#include "app/ads/TR_AdsSystem.h"
#include "app/ads/TR_InterstitialAdsHandler.h"

namespace trelvik {

std::vector<AdUnit> TR_RewardedAdsHandler::GetAdUnits() const {
    auto* ads = TR_AdsSystem::Instance();
    const auto units = ads ? ads->UnitsData() : std::nullopt;
    return units ? units->rewarded_units : std::vector<AdUnit>{};
}

bool TR_RewardedAdsHandler::IsReady() const {
    return GetHighestPriorityLoadedAd() != nullptr || (_interstitials && _interstitials->GetRewardedCompatibleAd());
}

void TR_RewardedAdsHandler::AttemptShow(const std::string& placement, Action reward, Action notRewarded,
                                        Action notLoaded) {
    TR_RewardedAd* rewarded = GetHighestPriorityLoadedAd();
    TR_InterstitialAd* interstitial = _interstitials ? _interstitials->GetRewardedCompatibleAd() : nullptr;
    // Equal revenue keeps the rewarded ad: 0.02 against 0.02 shows it, 0.03 against 0.02 shows the
    // interstitial. With no rewarded ad loaded, the interstitial's revenue does not matter.
    if (interstitial && (!rewarded || interstitial->revenue() > rewarded->revenue())) {
        AdsLogger::Log([] { return std::string("Showing interstitial ad instead of rewarded ad"); }, LogSeverity::Info,
                       LoggerSubChannels());
        // Reported through the interstitial handler so that ad_format names the real format, yet
        // kept as this handler's last shown ad, so IsShowing here covers it.
        _interstitials->ReportAdAttemptEvent(interstitial, placement, std::nullopt, true, true);
        _lastShownAd = interstitial;
        interstitial->ShowAsRewarded(placement, std::move(reward), std::move(notRewarded));
        return;
    }
    if (rewarded) {
        _lastShownAd = rewarded;
        ReportAdAttemptEvent(rewarded, placement, std::nullopt, true, false);
        rewarded->Show(placement, std::move(reward), std::move(notRewarded));
        return;
    }
    ReportAdAttemptEvent(FirstRegularAd(), placement, std::nullopt, false, false);
    TR_AdBase::Fire(notLoaded);
}

}  // namespace trelvik
