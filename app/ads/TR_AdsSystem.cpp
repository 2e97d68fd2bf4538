/*
 * Brings the ads up from the remote config and then ties them to the app's pauses, the milestone
 * posts and the backend's balance. Awake reads the SDK key that Initialize later passes to the
 * mediation kit; Initialize builds the overlay, the handlers and the placement controller, and the
 * ad units start once the kit is ready. Kit answers and milestones are moved to the main thread,
 * where a weak reference drops them if the system has gone. DisplayingAd links the later parts: a
 * finished milestone post clears it, and a refresh that was put off by an ad waits for that.
 */
#include "app/ads/TR_AdsSystem.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <utility>
#include <vector>

#include "app/ads/AdBreakController.h"
#include "app/balance/RewardClaimHandler.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/cashout/CashoutController.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace {

void Info(std::string text) {
    AdsLogger::Log([text = std::move(text)] { return text; }, LogSeverity::Info);
}

void Warn(std::string text) {
    AdsLogger::Log([text = std::move(text)] { return text; }, LogSeverity::Warning);
}

// What a milestone post may take at most (the backend client's time-out).
constexpr double kMilestoneTimeoutSeconds = 10;

}  // namespace

TR_AdsSystem::TR_AdsSystem() = default;
TR_AdsSystem::~TR_AdsSystem() = default;

// These names are the keys that DisableMediationNetworks looks up in the remote config, so
// renaming one here detaches its entry there. A value outside the enum gives an empty string.
std::string TR_AdsSystem::UserStatusName(UserStatus status) {
    switch (status) {
        case UserStatus::Unknown: return "unknown";
        case UserStatus::Trelvik: return "not_banned";
        case UserStatus::Restricted: return "restricted";
        case UserStatus::Banned: return "banned";
        case UserStatus::AdFallback: return "ad_fallback";
    }
    return "";
}

// Segment 1 takes the birth year, 2 the age and 3 the gender. For "female", "30" and the year 2025
// the result is 1: 1995, 2: 30, 3: 2. An empty input leaves its segments out, and a gender other
// than "male" or "female" becomes 3.
kits::AdTargetingSegments TR_AdsSystem::TargetingSegments(const std::string& gender, const std::string& age, int year) {
    kits::AdTargetingSegments segments;
    if (!gender.empty()) segments[3] = {gender == "male" ? 1 : gender == "female" ? 2 : 3};
    if (!age.empty()) {
        int years = 0;
        const auto [end, error] = std::from_chars(age.data(), age.data() + age.size(), years);
        // The whole text must be a number: "30" passes, while "30+" stops before the end and adds
        // neither segment.
        if (error == std::errc() && end == age.data() + age.size()) {
            segments[1] = {year - years};
            segments[2] = {years};
        }
    }
    return segments;
}

void TR_AdsSystem::Awake() {
    Singleton<TR_AdsSystem>::Awake();
    // A duplicate instance stops here, without a key or a delivery callback.
    if (!IsPrimaryInstance()) return;
    // The SDK key is a setting of the build, never part of the code.
    if (_applovinKey.empty()) {
        if (auto settings = GetWorld().GetAssets().LoadJson(kSettingsAsset)) {
            auto key = settings->find("ApplovinSdkKey");
            if (key != settings->end() && key->is_string()) _applovinKey = key->get<std::string>();
        }
    }
    _outbox.SetOnLaterDelivery([this] {
        // A milestone that went through late: its coins show with a refresh.
        if (auto* server = Server::Instance()) server->TryUpdateData();
    });
}

// Gives nothing both when the config system is absent and when it holds no ad config, so callers
// handle the two alike.
std::optional<AdSystemConfig> TR_AdsSystem::Config() const {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config ? config->ad_system_config.value : std::nullopt;
}

std::optional<AdsUnitsData> TR_AdsSystem::UnitsData() const {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config ? config->ad_units_data.value : std::nullopt;
}

// ---- start

void TR_AdsSystem::Initialize() {
    ++_initializeCalls;
    // IsInitialized turns true only when the ad units are set up or the ads are found disabled.
    // _initStarted covers the wait for the SDK's answer, during which a second call would build
    // the handlers again.
    if (IsInitialized || _initStarted) return;
    _initStarted = true;
    // Milestones an earlier run could not deliver go out whatever this run's ads do.
    _outbox.Load();
    Info("Initializing...");
    if (CheckAdsDisabled()) {
        // Disabled ads count as a finished initialization, so nobody waits on IsInitialized for
        // good. No handlers or placement controller exist in this state, which is why their users
        // test for null.
        IsInitialized = true;
        AdsDisabled = true;
        return;
    }
    if (auto config = Config()) WarnWhenBalanceDelayLeavesNoRoom(*config);
    if (!_adBreakInstance) CreateAdBreak();
    _interstitialAdsHandler = std::make_unique<TR_InterstitialAdsHandler>(this);
    _rewardedAdsHandler = std::make_unique<TR_RewardedAdsHandler>(this);
    // The rewarded handler gets a plain pointer, so the interstitial handler has to be created
    // first and stay the owner's.
    _rewardedAdsHandler->SetInterstitialHandler(_interstitialAdsHandler.get());
    _placementController = std::make_unique<InterstitialPlacementController>(*this);
    _placementController->Initialize();

    auto kit = kits::Registry::AdMediation();
    // With the SDK already running there is no answer to wait for: the settings and the listener
    // are skipped and the units start at once.
    if (kit->IsInitialized()) {
        InitAdUnits();
        return;
    }
    // The disabled networks and the pre-bid kit are set up first because InitMax ends by starting
    // the SDK.
    DisableMediationNetworks(*kit);
    InitAmazon();
    InitMax(*kit);
}

// A missing config or missing unit data disables the ads just as the explicit switch does, so the
// code after this check can count on both being there.
bool TR_AdsSystem::CheckAdsDisabled() {
    auto config = Config();
    if (!config) {
        Info("AdsSystem: No ad system config found in remote config. Ads are disabled.");
        return true;
    }
    if (!UnitsData()) {
        Info("AdsSystem: No ad unit data found in remote config. Ads are disabled.");
        return true;
    }
    if (config->ads_disabled) {
        Info("AdsSystem: Ads are disabled via remote config.");
        return true;
    }
    return false;
}

void TR_AdsSystem::WarnWhenBalanceDelayLeavesNoRoom(const AdSystemConfig& config) const {
    // The reward claim waits for the balance that follows the milestone; what
    // comes later flies as the backend's own coins instead of the ad's.
    const double needed = config.request_balance_delay + kMilestoneTimeoutSeconds;
    // With a delay of 3 s, 13 s is compared with the claim's time-out; an equal value already
    // warns. The check only logs and leaves the delay as configured.
    if (needed < RewardClaimHandler::ClaimTimeoutSeconds) return;
    Warn("AdsSystem: request_balance_delay " + std::to_string(config.request_balance_delay) +
         " s and the milestone's time-out leave the reward claim (" +
         std::to_string(static_cast<int>(RewardClaimHandler::ClaimTimeoutSeconds)) +
         " s) no time for the balance answer.");
}

void TR_AdsSystem::CreateAdBreak() {
    // The overlay of the ad break ("Prefabs/Canvas_ad_break"), kept hidden
    // until an interstitial is announced.
    if (_adBreakPrefab) {
        _adBreakInstance = engine::Instantiate(GetWorld(), _adBreakPrefab);
        _adBreakController = _adBreakInstance ? _adBreakInstance->GetComponent<AdBreakController>() : nullptr;
    }
    // Reached without a prefab, and also when the prefab's object carries no AdBreakController; a
    // bare object then gets the component, so a controller exists from here on.
    if (!_adBreakController) {
        _adBreakInstance = GetWorld().CreateObject("Canvas_ad_break");
        _adBreakController = &_adBreakInstance->AddComponent<AdBreakController>();
    }
    _adBreakInstance->Rect().localScale = {1.f, 1.f};
    _adBreakInstance->SetActive(false);
}

// Joins the networks listed for the user's current status into one parameter: a list of A and B is
// sent as "A, B". The status is read once here, so a later change does not reach the kit through
// this method. A status without an entry leaves the parameter unset.
void TR_AdsSystem::DisableMediationNetworks(kits::AdMediationKit& kit) {
    auto* config = TR_RemoteConfigSystem::Instance();
    auto* server = Server::Instance();
    if (!config || !server) return;
    const std::string status = UserStatusName(server->Status);
    const auto& networks = config->ad_system_networks_to_disable.value;
    auto entry = networks.find(status);
    if (entry == networks.end()) return;
    std::string joined;
    for (const auto& name : entry->second) {
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    kit.SetExtraParameter(kDisabledNetworksParameter, joined);
    Info("For user status: " + status + " will disable the fallowing networks: " + joined + ".");
}

void TR_AdsSystem::InitAmazon() {
    auto config = Config();
    // The pre-bid kit runs only when it is switched on and has an app id; otherwise it is left
    // uninitialized.
    if (!config || !config->use_amazon || config->amazon_android_app_id.empty()) return;
    auto prebid = kits::Registry::PreBid();
    prebid->Initialize(config->amazon_android_app_id);
    prebid->SetMraidPolicy("custom");
    prebid->SetMraidSupportedVersions({"1.0", "2.0", "3.0"});
    prebid->SetAdNetworkInfo("max");
    prebid->SetUseGeoLocation(true);
}

void TR_AdsSystem::InitMax(kits::AdMediationKit& kit) {
    // Zero means not subscribed. The listener has to be in place before InitializeSdk below, or
    // the answer that starts the ad units could be missed.
    if (_sdkInitializedListener == 0) {
        // The kit may answer on its own thread: the main thread takes over
        // before anything is touched, and only while this system lives.
        auto self = engine::RefTo(this);
        _sdkInitializedListener = kit.AddInitializedListener([self](const kits::AdSdkConfiguration& configuration) {
            Dispatcher::RunOnMain([self, configuration] {
                if (auto* live = self.Get()) live->OnSdkInitialized(configuration);
            });
        });
        // Kept so that OnDestroy can take the listener off again.
        _subscribedKit = kits::Registry::AdMediation();
    }
    if (auto* analytics = TR_AnalyticsSystem::Instance()) {
        const auto& id = analytics->AnalyticsInstanceId();
        if (id && !id->empty()) {
            kit.SetUserId(*id);
            Info("AdsSystem: Set Max user id to " + *id);
        }
    }
    kit.SetVerboseLogging(false);
    kit.SetCreativeDebuggerEnabled(false);
    if (_applovinKey.empty()) Warn("AdsSystem: no SDK key is set for the mediation kit.");
    kit.SetSdkKey(_applovinKey);
    SetTargetingData(kit);
    // Comes last, so that the user id, the key and the targeting data are already set when the SDK
    // starts.
    kit.InitializeSdk();
}

void TR_AdsSystem::SetTargetingData(kits::AdMediationKit& kit) {
    auto* storage = StorageSystem::Instance();
    if (!storage) return;
    // The year comes from the synchronised UTC time rather than the device's clock. The time is
    // cut to whole days because a calendar date can only be built from those.
    const auto day = std::chrono::floor<std::chrono::days>(Server::SynchedTimeUtcNow());
    const int year = static_cast<int>(std::chrono::year_month_day(day).year());
    auto segments = TargetingSegments(storage->storedGender.Value(), storage->storedAge.Value(), year);
    if (segments.empty()) return;
    kit.SetTargetingSegments(std::move(segments));
    Info("AdsSystem: Set Max targeting data.");
}

void TR_AdsSystem::OnSdkInitialized(const kits::AdSdkConfiguration& configuration) {
    const std::string success = configuration.success ? "true" : "false";
    if (auto* analytics = TR_AnalyticsSystem::Instance()) {
        analytics->LogEvent("max_sdk_initialization",
                            TR_AnalyticsSystem::StringDictionary{{"status", success},
                                                                 {"country_code", configuration.countryCode}});
    }
    Info("Max SDK initialized. Success: " + success + ", Country: " + configuration.countryCode);
    // The units are set up whatever the answer says; success only goes into the event and the log.
    InitAdUnits();
}

// Reached directly from Initialize or through the SDK's answer. IsInitialized is set after both
// handlers have started, and from then on OnApplicationPause does its full work.
void TR_AdsSystem::InitAdUnits() {
    if (_interstitialAdsHandler) _interstitialAdsHandler->Init();
    if (_rewardedAdsHandler) _rewardedAdsHandler->Init();
    IsInitialized = true;
}

// ---- the app's life

void TR_AdsSystem::OnApplicationPause(bool paused) {
    // Without running ads there is nothing to pause or reload, but a return still uses up the skip
    // flag, so it cannot suppress a later ad.
    if (!IsInitialized || AdsDisabled) {
        if (!paused) SkipAppResumeAd = false;
        return;
    }
    if (_placementController) _placementController->OnApplicationPause(paused);
    // The flows that send the user out of the app skip one app-resume ad:
    // the controller has seen the flag, so every return consumes it.
    if (!paused) SkipAppResumeAd = false;
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(Server::SynchedTimeUtcNow().time_since_epoch()).count();
    if (paused) {
        _pauseTimestamp = now;
        return;
    }
    // Coming back with the flag set means either that an ad is really up, and the refresh waits
    // for its end, or that the flag was left behind. A leftover flag is cleared here, since a
    // routine waiting on it would otherwise go on waiting.
    if (DisplayingAd) {
        const bool showing = WaitingForAppResumeAd ||
                             (_interstitialAdsHandler && _interstitialAdsHandler->IsShowing()) ||
                             (_rewardedAdsHandler && _rewardedAdsHandler->IsShowing());
        if (showing) {
            // A valid handle means a refresh is already waiting, so several returns during one ad
            // lead to a single refresh.
            if (!_pendingRefreshAfterAd.IsValid()) _pendingRefreshAfterAd = StartRoutine(RefreshAfterAdCompletes());
        } else {
            Info("Reset stale DisplayingAd flag on resume.");
            DisplayingAd = false;
        }
    }
    // A resume without a pause before it (the engine may send one at start)
    // has no time in the background to speak of.
    if (_pauseTimestamp == 0) return;
    const std::int64_t seconds = now - _pauseTimestamp;
    // Paused at 1000 and resumed at 1300 gives 300 s. A time equal to the minimum already goes on
    // to the check of the loaded ads.
    if (seconds < MinBackgroundTimeToTryLoadAds) {
        Info("App resumed after " + std::to_string(seconds) + " seconds in background. Not reloading ads.");
        return;
    }
    if (_interstitialAdsHandler) _interstitialAdsHandler->CheckIfTheAdsAreStillLoaded();
    if (_rewardedAdsHandler) _rewardedAdsHandler->CheckIfTheAdsAreStillLoaded();
}

engine::Routine TR_AdsSystem::RefreshAfterAdCompletes() {
    auto showing = [this] { return DisplayingAd; };
    co_await engine::WaitWhile(showing);
    // The handle is emptied before the refresh, so that a return during the next ad can start a
    // new wait.
    _pendingRefreshAfterAd = {};
    if (auto* server = Server::Instance()) server->TryUpdateData();
}

void TR_AdsSystem::OnDestroy() {
    IsInitialized = false;
    if (_sdkInitializedListener != 0 && _subscribedKit) _subscribedKit->RemoveListener(_sdkInitializedListener);
    _sdkInitializedListener = 0;
    _subscribedKit.reset();
    if (_placementController) _placementController->Dispose();
    _placementController.reset();
    Singleton<TR_AdsSystem>::OnDestroy();
    // Both handlers are shut down before either is freed, as the rewarded one was given a pointer
    // to the interstitial one.
    if (_interstitialAdsHandler) _interstitialAdsHandler->Destroy();
    if (_rewardedAdsHandler) _rewardedAdsHandler->Destroy();
    _interstitialAdsHandler.reset();
    _rewardedAdsHandler.reset();
}

// ---- milestones

void TR_AdsSystem::FireAdMilestone(std::string milestone, std::int32_t coins) {
    // May be called from any thread; the milestone's text is taken by value because the work can
    // run after the caller has returned.
    auto self = engine::RefTo(this);
    Dispatcher::RunOnMain([self, milestone = std::move(milestone), coins] {
        if (auto* live = self.Get()) live->FireAdMilestoneOnMain(milestone, coins);
    });
}

void TR_AdsSystem::FireAdMilestoneOnMain(const std::string& milestone, std::int32_t coins) {
    RecentlyWatchedAd = true;
    Info("Fire " + milestone + " milestone for " + std::to_string(coins) + " coins.");
    auto self = engine::RefTo(this);
    // The result is ignored on purpose of the flow: a failed post must also end the ad's display
    // state. A post delivered later is picked up by the callback set in Awake.
    _outbox.Send(milestone, coins, [self](bool) {
        if (auto* live = self.Get()) live->StartRoutine(live->OnMilestoneSent());
    });
}

engine::Routine TR_AdsSystem::OnMilestoneSent() {
    // The flags drop before the delay, which also releases RefreshAfterAdCompletes. With a delay
    // of 2 s the overlay stays for those 2 s and hides just before the data is requested; without
    // a config the delay is 0.
    DisplayingAd = false;
    WaitingForAppResumeAd = false;
    const auto config = Config();
    const double delay = config ? config->request_balance_delay : 0.0;
    co_await engine::WaitSeconds(delay);
    if (_adBreakController) _adBreakController->Hide();
    RequestDataAfterMilestone();
}

void TR_AdsSystem::RequestDataAfterMilestone() {
    auto* server = Server::Instance();
    if (!server) return;
    if (server->CanUpdateData()) {
        server->TryUpdateData();
        return;
    }
    // A refresh cannot start now: the status and then the balance bring the
    // credited coins all the same.
    server->GetUserStatusRequest([] {
        // The balance is asked for only after the status has answered, and the server is looked up
        // again because it may be gone by then. This callback does nothing with the balance
        // itself.
        if (auto* live = Server::Instance()) live->GetUserBalanceRequest([](std::optional<BalanceData>) {});
    });
}

// ---- the special offer's entry

std::optional<AdSpecialOfferConfigEntry> TR_AdsSystem::Entry() {
    auto* server = Server::Instance();
    auto* cashout = CashoutController::Instance();
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!server || !cashout || !config || !config->ad_special_offer_config.value) return std::nullopt;
    const UserStatus status = server->Status;
    const int period = cashout->ActivePeriod();
    // The cached entry holds while the status and the period stay the same; going from period 2 to
    // 3 looks it up again. A lookup that found nothing is not a hit, so it is repeated on the next
    // call.
    if (_entry && _userStatus == status && _activePeriod == period) return _entry;
    _userStatus = status;
    _activePeriod = period;
    _entry = config->ad_special_offer_config.value->GetEntry(static_cast<int>(status), period);
    return _entry;
}

bool TR_AdsSystem::HasIdfa() {
    if (!_hasIdfa) {
        auto* ids = UserIdentificationSystem::Instance();
        // Returns without storing an answer, so a later call asks again. Once the id system has
        // answered, that first result is kept, even if it was false.
        if (!ids) return false;
        _hasIdfa = !ids->IDFAText().empty();
    }
    return *_hasIdfa;
}

}  // namespace trelvik
