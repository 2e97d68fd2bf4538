/*
 * Runs one interstitial attempt from the time gate to the show. AttemptShowAsRewarded refuses an
 * attempt that comes too soon, picks the best loaded ad, announces it through the will-appear
 * action and shows it at once or after a delay. Both ways end in ReportAndShowAd, which hands the
 * two outcome actions to the ad.
 */
#include "app/ads/TR_InterstitialAdsHandler.h"

#include <charconv>
#include <cstdio>

#include "app/ads/TR_AdsSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace trelvik {

std::vector<AdUnit> TR_InterstitialAdsHandler::GetAdUnits() const {
    auto* ads = TR_AdsSystem::Instance();
    const auto units = ads ? ads->UnitsData() : std::nullopt;
    return units ? units->interstitial_units : std::vector<AdUnit>{};
}

void TR_InterstitialAdsHandler::Destroy() {
    // The waiting show holds a raw pointer to an ad that the base Destroy frees, so it is killed
    // first.
    if (_delayedShow.IsValid() && _owner) _owner->GetWorld().Routines().Kill(_delayedShow);
    _delayedShow = {};
    TR_BaseFullScreenAdsHandler::Destroy();
}

void TR_InterstitialAdsHandler::AttemptShowAsRewarded(const std::string& placement, Action reward,
                                                      Action notRewarded, std::optional<double> delay,
                                                      Action willAppear) {
    const double now = _owner ? _owner->GetWorld().RealtimeSinceStartup() : 0.0;
    const double elapsed = now - _lastAttemptTime;
    auto* system = TR_AdsSystem::Instance();
    const auto config = system ? system->Config() : std::nullopt;
    // Without a config 60 seconds apply, and a minimum of 0 or less switches the gate off. With
    // 60, an attempt at second 100 passes, one at 130 is refused (30 < 60) and one at 160 passes,
    // because a refusal leaves _lastAttemptTime at 100.
    const double minimum = config ? config->min_time_between_ads : 60.0;
    if (minimum > 0 && elapsed < minimum) {
        ReportAdAttemptEvent(placement, "conditions_violated_RECENTLY_WATCHED");
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", elapsed);
        char required[32];
        const auto end = std::to_chars(required, required + sizeof required, minimum).ptr;
        AdsLogger::Log(
            [text = std::string("Skipping interstitial show — min time between ads not met. Elapsed: ") + seconds +
                    "s, required: " + std::string(required, end) + "s"] { return text; },
            LogSeverity::Info, LoggerSubChannels());
        TR_AdBase::Fire(notRewarded);
        return;
    }
    _lastAttemptTime = now;
    TR_InterstitialAd* ad = GetHighestPriorityLoadedAd();
    if (!ad || !ad->loaded()) {
        TR_AdBase::Fire(notRewarded);
        ReportAdAttemptEvent(FirstRegularAd(), placement, std::nullopt, false, false);
        return;
    }
    TR_AdBase::Fire(willAppear);
    if (!delay || *delay <= 0 || !_owner) {
        ReportAndShowAd(ad, placement, std::move(reward), std::move(notRewarded));
        return;
    }
    if (_delayedShow.IsValid()) _owner->GetWorld().Routines().Kill(_delayedShow);
    _delayedShow = _owner->GetWorld().Routines().Delay(
        *delay,
        [this, ad, placement, reward = std::move(reward), notRewarded = std::move(notRewarded)]() mutable {
            // The ad was chosen before the wait. If it is no longer loaded now, ShowAsRewarded
            // fires the not-rewarded action instead of showing it.
            _delayedShow = {};
            ReportAndShowAd(ad, placement, std::move(reward), std::move(notRewarded));
        },
        _owner);
}

void TR_InterstitialAdsHandler::ReportAndShowAd(TR_InterstitialAd* ad, const std::string& placement, Action reward,
                                                Action notRewarded) {
    // IsShowing of this handler reads this pointer.
    _lastShownAd = ad;
    ReportAdAttemptEvent(ad, placement, std::nullopt, true, false);
    ad->ShowAsRewarded(placement, std::move(reward), std::move(notRewarded));
}

}  // namespace trelvik
