#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/ads/InterstitialPlacementController.h"
#include "app/ads/MilestoneOutbox.h"
#include "app/ads/TR_AdRevenueProcessor.h"
#include "app/ads/TR_InterstitialAdsHandler.h"
#include "app/ads/TR_RewardedAdsHandler.h"
#include "app/backend/Server.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/records/remoteconfig/AdSpecialOfferConfig.h"
#include "app/records/remoteconfig/AdSystemConfig.h"
#include "app/records/remoteconfig/AdsUnitsData.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Node.h"
#include "kits/admediation/AdMediationKit.h"

namespace trelvik {

class AdBreakController;

// The one entry point of advertising: it starts the mediation kit (and the
// pre-bid kit when configured), owns the two full-screen ad handlers, the
// placement controller, the ad-break overlay and the revenue processor,
// keeps the flags that tell the app whether an ad is on screen, reacts to
// the app leaving and coming back, and reports watched ads (milestones) to
// the collector, after which the user's data is refreshed so the credited
// coins arrive.
class TR_AdsSystem : public Singleton<TR_AdsSystem> {
public:
    static constexpr int MinBackgroundTimeToTryLoadAds = 1800;
    // The settings asset that carries the mediation kit's SDK key.
    static constexpr const char* kSettingsAsset = "settings/AdsSettings.json";
    // The kit's extra parameter that names the networks to leave out.
    static constexpr const char* kDisabledNetworksParameter = "i1G8v";

    // ---- designer data
    // The ad-break overlay ("Prefabs/Canvas_ad_break"); a bare overlay without one.
    engine::Template _adBreakPrefab;

    TR_AdsSystem();
    ~TR_AdsSystem() override;

    // ---- flags read by the rest of the app
    // Initialisation has finished (or ads are off).
    bool IsInitialized = false;
    // Ads are off for this run: the status request then does not list the
    // app itself among the games.
    bool AdsDisabled = false;
    // A full-screen ad is on screen (or its milestone is not through yet):
    // no data refresh starts meanwhile.
    bool DisplayingAd = false;
    // An app-resume ad has been decided and is about to be shown.
    bool WaitingForAppResumeAd = false;
    // The next return to the foreground shows no app-resume ad.
    bool SkipAppResumeAd = false;
    // At least one milestone was fired in this run.
    bool RecentlyWatchedAd = false;

    // Starts the ad features; called by the start-up once the user may enter.
    // A second call (also before the kit has answered) does nothing.
    virtual void Initialize();
    int InitializeCalls() const { return _initializeCalls; }

    // Reports a watched ad and its coins; any thread.
    void FireAdMilestone(std::string milestone, std::int32_t coins);

    TR_InterstitialAdsHandler* InterstitialAdsHandler() const { return _interstitialAdsHandler.get(); }
    TR_RewardedAdsHandler* RewardedAdsHandler() const { return _rewardedAdsHandler.get(); }
    TR_AdRevenueProcessor& AdRevenueProcessor() { return _adRevenueProcessor; }
    AdBreakController* GetAdBreakController() const { return _adBreakController; }
    engine::SceneObject* AdBreakInstance() const { return _adBreakInstance; }
    InterstitialPlacementController* PlacementController() const { return _placementController.get(); }
    MilestoneOutbox& Outbox() { return _outbox; }

    // The current "ad_system_config" and "ad_units_data".
    std::optional<AdSystemConfig> Config() const;
    std::optional<AdsUnitsData> UnitsData() const;
    // The ad special offer's entry for the user's status and active period.
    std::optional<AdSpecialOfferConfigEntry> Entry();
    // The user's advertising id is known (computed once per run).
    bool HasIdfa();

    // The SDK key of the mediation kit (from the settings asset).
    void SetApplovinKey(std::string key) { _applovinKey = std::move(key); }
    bool HasApplovinKey() const { return !_applovinKey.empty(); }
    // A refresh after an ad is waiting for DisplayingAd to clear.
    bool RefreshAfterAdPending() const { return _pendingRefreshAfterAd.IsValid(); }

    // The name of a user status in "ad_system_networks_to_disable".
    static std::string UserStatusName(UserStatus status);
    // The targeting segments of a stored gender and age ("male", "30"), the
    // year given; empty when neither applies.
    static kits::AdTargetingSegments TargetingSegments(const std::string& gender, const std::string& age, int year);

    // The app goes to the background (true) and comes back (false).
    void OnApplicationPause(bool paused) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool CheckAdsDisabled();
    void CreateAdBreak();
    void DisableMediationNetworks(kits::AdMediationKit& kit);
    void InitAmazon();
    void InitMax(kits::AdMediationKit& kit);
    void SetTargetingData(kits::AdMediationKit& kit);
    void OnSdkInitialized(const kits::AdSdkConfiguration& configuration);
    void InitAdUnits();
    void FireAdMilestoneOnMain(const std::string& milestone, std::int32_t coins);
    engine::Routine RefreshAfterAdCompletes();
    engine::Routine OnMilestoneSent();
    void RequestDataAfterMilestone();
    void WarnWhenBalanceDelayLeavesNoRoom(const AdSystemConfig& config) const;

    std::string _applovinKey;
    int _initializeCalls = 0;
    bool _initStarted = false;
    int _sdkInitializedListener = 0;
    std::shared_ptr<kits::AdMediationKit> _subscribedKit;

    TR_AdRevenueProcessor _adRevenueProcessor;
    std::unique_ptr<TR_InterstitialAdsHandler> _interstitialAdsHandler;
    std::unique_ptr<TR_RewardedAdsHandler> _rewardedAdsHandler;
    std::unique_ptr<InterstitialPlacementController> _placementController;
    engine::SceneObject* _adBreakInstance = nullptr;
    AdBreakController* _adBreakController = nullptr;
    MilestoneOutbox _outbox{*this};

    std::optional<bool> _hasIdfa;
    std::int64_t _pauseTimestamp = 0;
    engine::RoutineHandle _pendingRefreshAfterAd;

    std::optional<UserStatus> _userStatus;
    int _activePeriod = 0;
    std::optional<AdSpecialOfferConfigEntry> _entry;
};

}  // namespace trelvik
