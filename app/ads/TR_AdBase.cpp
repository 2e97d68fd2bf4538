/*
 * Runs the cycle of one ad unit: load, retry after a failure, show, and load again after closing.
 * Initialize schedules the first Load and subscribes to the mediation kit, whose notifications
 * reach the On...Event methods through Dispatch on the main thread. A load may first fetch a
 * pre-bid answer, and both its success and its error lead on to LoadFromKit. Each load gets a new
 * guid, which ties the analytics events from request to revenue together. Delayed and foreign
 * callbacks hold only a weak handle to _life, so they do nothing once the object is gone.
 */
#include "app/ads/TR_AdBase.h"

#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <utility>

#include "app/ads/TR_AdRevenueProcessor.h"
#include "app/ads/TR_AdsSystem.h"
#include "app/backend/Server.h"
#include "app/backend/ServerEncryption.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "kits/KitRegistry.h"
#include "kits/prebid/PreBidKit.h"

namespace trelvik {

namespace {


// Gives 0, 1 or 2 seconds, so units initialized together need not all send their first request at
// the same moment.
int FirstLoadDelaySeconds() {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 2)(random);
}

// Without an analytics system the event is dropped.
void LogEvent(const std::string& name, TR_AnalyticsSystem::Parameters parameters) {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent(name, std::move(parameters));
}

// The clicks after which an event of its own marks the count.
bool IsClickMilestone(int count) { return count == 1 || count == 3 || count == 7 || count == 14; }

}  // namespace

// _life holds a pointer to this object behind a shared handle. Callbacks keep a weak copy and
// check both the handle and the pointer in it before use.
TR_AdBase::TR_AdBase(kits::AdFormat format, engine::Component* owner)
    : _format(format), _owner(owner), _kit(kits::Registry::AdMediation()),
      _life(std::make_shared<TR_AdBase*>(this)) {}

TR_AdBase::~TR_AdBase() {
    *_life = nullptr;
    // Listener id 0 means none is registered; Destroy sets it, so the removal is not repeated
    // here.
    if (_listener != 0 && _kit) _kit->RemoveListener(_listener);
    if (_pendingLoad.IsValid() && _owner) _owner->GetWorld().Routines().Kill(_pendingLoad);
}

// Asks the kit each time instead of remembering the last load. lastLoadInfo can therefore still be
// set when no ad is ready.
bool TR_AdBase::loaded() const { return _kit && _kit->IsAdReady(_format, adUnit.Id()); }

// The value from the last successful load, or 0 before the first one.
double TR_AdBase::revenue() const { return lastLoadInfo ? lastLoadInfo->revenue : 0.0; }

bool TR_AdBase::LoadPending() const {
    // A valid handle alone is not enough, as its routine may have ended without clearing it, for
    // instance together with the owner.
    return _pendingLoad.IsValid() && _owner && _owner->GetWorld().Routines().IsRunning(_pendingLoad);
}

std::string TR_AdBase::LogPrefix() const {
    return "[" + typeIdentifier() + " ad] - unit: " + adUnit.Id() + " - " + _source;
}

void TR_AdBase::Log(const std::string& message) const {
    AdsLogger::Log([message] { return message; }, LogSeverity::Info, loggerSubChannels());
}

void TR_AdBase::Fire(Action& action) {
    // Taken out and cleared before the call, so the action runs at most once and may set a new one
    // while it runs. The explicit null is needed because a moved-from std::function has no
    // guaranteed state.
    Action taken = std::move(action);
    action = nullptr;
    if (taken) taken();
}

// ---- life

void TR_AdBase::Initialize(const AdUnit& unit) {
    adUnit = unit;
    // Read once here; Load later uses it to choose the Amazon slot id.
    if (auto* ads = TR_AdsSystem::Instance()) _hasIdfa = ads->HasIdfa();
    if (adUnit.refresh_cycle.empty()) {
        AdsLogger::Log(
            [id = adUnit.Id(), wait = AdUnit::kFallbackRefreshWaitTime] {
                return "Ad unit " + id + " has an empty refresh_cycle; failed loads retry after " +
                       std::to_string(wait) + "s.";
            },
            LogSeverity::Warning, loggerSubChannels());
    }
    ScheduleLoad(FirstLoadDelaySeconds());
    if (!_kit) return;
    std::weak_ptr<TR_AdBase*> life = _life;
    const kits::AdFormat format = _format;
    // The calling thread is taken as the main thread, so Initialize must be called there;
    // otherwise notifications would be handled on the wrong thread.
    const std::thread::id mainThread = std::this_thread::get_id();
    // This may run on any thread, so it touches only captured copies. The object is reached inside
    // `handle`, after the life check on the main thread.
    _listener = _kit->AddAdListener([life, format, mainThread](const kits::AdNotification& notification) {
        if (notification.format != format) return;
        auto handle = [life, notification] {
            auto alive = life.lock();
            if (alive && *alive) (*alive)->Dispatch(notification);
        };
        // On the main thread it is handled where it arrives, in the same step
        // as the kit's own state; from another thread the main thread takes
        // it over.
        if (std::this_thread::get_id() == mainThread)
            handle();
        else
            Dispatcher::RunOnMain(std::move(handle));
    });
}

void TR_AdBase::Destroy() {
    AdsLogger::Log([line = "[" + typeIdentifier() + " ad] - unit " + adUnit.Id() + " - Destroy()"] { return line; },
                   LogSeverity::Info, loggerSubChannels());
    if (_listener != 0 && _kit) _kit->RemoveListener(_listener);
    // Tells the destructor that there is no listener left to remove.
    _listener = 0;
    if (_pendingLoad.IsValid() && _owner) _owner->GetWorld().Routines().Kill(_pendingLoad);
    _pendingLoad = {};
    // Pre-bid answers still on their way find the object gone.
    *_life = nullptr;
    // Callbacks created from now on get this new handle, while the older ones keep finding null or
    // an expired handle.
    _life = std::make_shared<TR_AdBase*>(this);
}

void TR_AdBase::Dispatch(const kits::AdNotification& notification) {
    // The kit tells every listener of the format: only this unit's count.
    if (notification.adUnitId != adUnit.Id()) return;
    // Both routes from the listener end here on the main thread, so the handlers below change
    // their fields without a lock.
    const std::string& unitId = notification.adUnitId;
    switch (notification.kind) {
        case kits::AdNotificationKind::Loaded: OnAdLoadedEvent(unitId, notification); break;
        case kits::AdNotificationKind::LoadFailed: OnAdLoadFailedEvent(unitId, notification); break;
        case kits::AdNotificationKind::Displayed: OnAdDisplayedEvent(unitId); break;
        case kits::AdNotificationKind::DisplayFailed: OnAdDisplayFailedEvent(unitId, notification); break;
        case kits::AdNotificationKind::Hidden: OnAdHiddenEvent(unitId, notification); break;
        case kits::AdNotificationKind::ReceivedReward: OnUserEarnedReward(); break;
        case kits::AdNotificationKind::RevenuePaid: OnRevenuePaidEvent(unitId, notification); break;
        case kits::AdNotificationKind::Clicked: OnAdClickedEvent(unitId, notification); break;
    }
}

// ---- loads

void TR_AdBase::ScheduleLoad(double seconds) {
    // Delays run in the owner's world; without an owner neither the first load nor a retry is
    // scheduled.
    if (!_owner) return;
    auto& routines = _owner->GetWorld().Routines();
    // One pending load per ad: a new one replaces the one waiting.
    if (_pendingLoad.IsValid()) routines.Kill(_pendingLoad);
    std::weak_ptr<TR_AdBase*> life = _life;
    _pendingLoad = routines.Delay(
        seconds,
        [life] {
            // The handle is cleared before Load runs, because Load kills a valid pending handle
            // and that would be the very routine it is running in.
            auto alive = life.lock();
            if (!alive || !*alive) return;
            (*alive)->_pendingLoad = {};
            (*alive)->Load();
        },
        _owner);
}

void TR_AdBase::Load() {
    // One load at a time: a second request while one is under way would
    // start a second chain of retries.
    if (loading) return;
    // A direct call replaces the waiting load, which would otherwise start another one later.
    if (_pendingLoad.IsValid() && _owner) _owner->GetWorld().Routines().Kill(_pendingLoad);
    _pendingLoad = {};
    Log(LogPrefix() + " - Load()");
    // Renewed for each load, so the request's start and end events can be matched by it.
    guid = ServerEncryption::NewGuid();
    // Falls again only in OnAdLoadedEvent and OnAdLoadFailedEvent; until then further calls to
    // Load return at once.
    loading = true;
    LogEvent("ad_request_start",
             {{"platform", "applovin"}, {"guid", guid}, {"ad_unit_id", adUnit.Id()}, {"ad_format", typeIdentifier()}});

    auto* ads = TR_AdsSystem::Instance();
    // Without the ads system or its config the pre-bid step is skipped and the kit is asked
    // directly.
    const auto config = ads ? ads->Config() : std::nullopt;
    if (config && config->use_amazon) {
        const std::string slotId = adUnit.GetAmazonId(_hasIdfa);
        if (!_firstLoaded && !slotId.empty()) {
            Log(LogPrefix() + " - CreateAd() - with amazon id: " + slotId);
            // Set before the answer arrives, so the pre-bid step is tried once per object even if
            // it ends in an error. An empty slot id does not use it up.
            _firstLoaded = true;
            std::weak_ptr<TR_AdBase*> life = _life;
            // The answer may come on another thread and after this object is gone, so it moves to
            // the main thread first and checks the life handle there.
            auto onMain = [life](std::function<void(TR_AdBase&)> action) {
                Dispatcher::RunOnMain([life, action = std::move(action)] {
                    auto alive = life.lock();
                    if (alive && *alive) action(**alive);
                });
            };
            kits::Registry::PreBid()->LoadVideoAd(
                320, 480, slotId,
                [onMain, slotId](const kits::PreBidResponse& response) {
                    onMain([slotId, response](TR_AdBase& ad) { ad.OnPreBidResponse(slotId, response); });
                },
                [onMain, slotId](const kits::PreBidError& error) {
                    onMain([slotId, error](TR_AdBase& ad) { ad.OnPreBidError(slotId, error); });
                });
            // LoadFromKit follows from either answer. Meanwhile `loading` stays true and turns
            // other loads away.
            return;
        }
    }
    LoadFromKit();
}

void TR_AdBase::LoadFromKit() {
    if (_kit) _kit->LoadAd(_format, adUnit.Id());
}

void TR_AdBase::OnPreBidResponse(const std::string& slotId, const kits::PreBidResponse& response) {
    Log("amazon_ad_response for " + adUnit.Id() + " and " + slotId);
    // Has to be set before LoadFromKit, so that the parameter is in place when the kit builds its
    // request.
    if (_kit) _kit->SetLocalExtraParameter(adUnit.Id(), "amazon_ad_response", response.token);
    LoadFromKit();
}

void TR_AdBase::OnPreBidError(const std::string& slotId, const kits::PreBidError& error) {
    Log("amazon_ad_error for " + adUnit.Id() + " and " + slotId + ": code: " + std::to_string(error.code) +
        ", message: " + error.message);
    // Passes the failure on as one text: code 3 with the message "no fill" becomes "3: no fill".
    // The load then goes on without a bid.
    if (_kit) _kit->SetLocalExtraParameter(adUnit.Id(), "amazon_ad_error", std::to_string(error.code) + ": " + error.message);
    LoadFromKit();
}

// Closes the request opened by ad_request_start with the same guid. A failed load passes an empty
// winner.
void TR_AdBase::LogRequestEnd(const std::string& unitId, const AdInfo& waterfall, const std::string& status,
                              const std::string& winner) const {
    LogEvent("ad_request_end", {{"platform", "applovin"},
                                {"guid", guid},
                                {"ad_format", typeIdentifier()},
                                {"ad_unit_id", unitId},
                                {"waterfall_name", waterfall.waterfallName},
                                {"status", status},
                                {"latency", waterfall.latencyMillis},
                                {"winner_network", winner}});
}

void TR_AdBase::OnAdLoadedEvent(const std::string& unitId, const AdInfo& info) {
    // Revenue is per impression and cpm per thousand, so 0.012 is logged as 12.
    Log("[" + typeIdentifier() + " ad] - unit: " + unitId + " - " + _source + " - OnAdLoadedEvent() - cpm: " +
        std::to_string(info.revenue * 1000) + ", network: " + info.networkName);
    // ShowCommon refuses to show until this is set. All fields are updated before OnAdLoaded is
    // raised, so its listeners see the finished state.
    lastLoadInfo = info;
    loadFailed = false;
    loading = false;
    // The next failure starts again at the first wait of the refresh cycle.
    totalLoadFails = 0;
    loadAttempts = 0;
    // The last response in the list is reported as the winner; an empty list gives an empty name.
    const std::string winner = info.waterfallResponses.empty() ? std::string() : info.waterfallResponses.back();
    LogRequestEnd(unitId, info, "loaded", winner);
    OnAdLoaded.Raise(unitId);
}

void TR_AdBase::OnAdLoadFailedEvent(const std::string& unitId, const AdInfo& error) {
    Log("[" + typeIdentifier() + " ad] - unit: " + unitId + " - " + _source + " - OnAdLoadFailedEvent() - " +
        std::to_string(error.errorCode) + " - " + error.errorMessage);
    loadFailed = true;
    // Cleared before the event is raised, so a listener may call Load itself. The retry scheduled
    // below then returns early if that load is still under way.
    loading = false;
    ++totalLoadFails;
    ++loadAttempts;
    LogRequestEnd(unitId, error, "load_failed", "");
    OnAdLoadFailed.Raise(unitId);
    // The count has already gone up, so the first failure asks for wait 0, the second for wait 1.
    const int wait = adUnit.GetRefreshWaitTime(totalLoadFails - 1);
    Log("[" + typeIdentifier() + " ad] - unit: " + unitId + " - " + _source + " - OnAdFailedToLoad() - retrying in " +
        std::to_string(wait) + "s");
    ScheduleLoad(wait);
}

// ---- shows

bool TR_AdBase::ShowCommon(const std::string& placement) {
    // Set even when the show is refused, so later log lines and events name the latest placement
    // asked for.
    _source = placement;
    // Checks that some load has succeeded, not that an ad is ready now; on false neither the
    // showing flags nor the churn state change.
    if (!lastLoadInfo) return false;
    showing = true;
    if (auto* ads = TR_AdsSystem::Instance()) ads->DisplayingAd = true;
    Log(LogPrefix() + " - Show()");
    // The start of the time away, which HandleAdClosed measures. It uses the server-synchronized
    // clock at both ends, so the two values can be compared.
    _churnAdShowTime = Server::SynchedTimeUtcNow();
    _waitingToSendChurnEvent = true;
    SendChurnEvent("churn_ad_impression_start", *lastLoadInfo, std::nullopt);
    return true;
}

void TR_AdBase::OnAdDisplayedEvent(const std::string& unitId) {
    Log(LogPrefix() + " - OnAdDisplayedEvent()");
    OnAdDisplayed.Raise(unitId);
}

void TR_AdBase::OnAdHiddenEvent(const std::string& /*unitId*/, const AdInfo& info) { OnAdHiddenCommon(info); }

void TR_AdBase::OnAdHiddenCommon(const AdInfo& info) {
    Log(LogPrefix() + " - OnAdHiddenEvent()");
    HandleAdClosed(&info);
}

// Shared end of a hidden ad and of a failed display. A null `info` marks the failure: listeners
// and the closed callback still run and a reload is scheduled, but no return event is sent.
void TR_AdBase::HandleAdClosed(const AdInfo* info) {
    OnClosed.Raise(adUnit.Id());
    FireClosedCallback();
    if (info && _waitingToSendChurnEvent) {
        Log(LogPrefix() + " - OnAdClosed() - SendChurnEvent");
        // Cleared before sending, so a repeated hidden notification cannot report the same return
        // twice.
        _waitingToSendChurnEvent = false;
        // Whole seconds, cut off and not rounded: 12.9 s counts as 12. A return after the window
        // is not reported at all.
        const std::int64_t seconds =
            std::chrono::duration_cast<std::chrono::seconds>(Server::SynchedTimeUtcNow() - _churnAdShowTime).count();
        if (seconds <= kChurnReturnWindowSeconds) SendChurnEvent("churn_ad_impression_return", *info, seconds);
    }
    // The next ad of the unit is asked for as soon as one has been shown.
    ScheduleLoad(kReloadAfterCloseSeconds);
}

void TR_AdBase::OnAdDisplayFailedEvent(const std::string& unitId, const AdInfo& info) {
    // Comes first, so the closed listeners run while DisplayingAd is still set; the flags are
    // cleared only afterwards.
    HandleAdClosed(nullptr);
    if (auto* ads = TR_AdsSystem::Instance()) {
        ads->DisplayingAd = false;
        ads->WaitingForAppResumeAd = false;
    }
    // Code 0 with an empty message counts as no error information and is reported as "unknown";
    // code 0 with a message still counts as an error.
    const bool hasError = info.errorCode != 0 || !info.errorMessage.empty();
    LogEvent("ad_display_failed", {{"guid", guid},
                                   {"network", info.networkName},
                                   {"ad_format", typeIdentifier()},
                                   {"creative_name", info.creativeId},
                                   {"ad_unit_id", unitId},
                                   {"placement", _source},
                                   {"error_code", hasError ? kits::ErrorCodeName(info.errorCode) : "unknown"}});
    if (hasError) {
        Log("[" + typeIdentifier() + " ad] - unit: " + unitId + " - " + _source + " - OnAdDisplayFailedEvent() - " +
            std::to_string(info.errorCode) + " - " + info.errorMessage);
    } else {
        Log(LogPrefix() + " - OnAdDisplayFailedEvent() - no error info");
    }
}

void TR_AdBase::SendChurnEvent(const std::string& eventName, const AdInfo& info,
                               std::optional<std::int64_t> timeDelta) {
    // The value is the revenue of the last load, not the one in `info`, so the start and the
    // return event carry the same amount unless another load finished between them.
    TR_AnalyticsSystem::Parameters parameters{{"guid", guid},
                                              {"network", info.networkName},
                                              {"creative_name", info.creativeId},
                                              {"dsp", info.dspName},
                                              {"ad_unit_id", info.adUnitId},
                                              {"platform", "applovin"},
                                              {"currency", "USD"},
                                              {"ad_format", typeIdentifier()},
                                              {"value", revenue()},
                                              {"waterfall_name", info.waterfallName},
                                              {"ad_info_network_placement", _source}};
    // Only the return event has a time; the start event passes none and leaves the field out.
    if (timeDelta) parameters.emplace_back("time_delta", *timeDelta);
    LogEvent(eventName, std::move(parameters));
}

void TR_AdBase::OnAdClickedEvent(const std::string& unitId, const AdInfo& info) {
    Log(LogPrefix() + " - OnAdClickedEvent()");
    int count = 1;
    if (auto* storage = StorageSystem::Instance()) {
        // The count is kept in storage, so it runs on across app starts.
        count = storage->storedAdsClickedCount.Value() + 1;
        storage->storedAdsClickedCount.SetValue(count);
    }
    LogEvent("c_ad_clicked", {{"guid", guid},
                              {"network", info.networkName},
                              {"ad_format", typeIdentifier()},
                              {"creative_name", info.creativeId},
                              {"ad_unit_id", unitId},
                              {"placement", _source}});
    // Sent in addition to the general click event. A stored count of 2 becomes 3 and also sends
    // c_ad_clicked_3, while the next click sends only the general event.
    if (IsClickMilestone(count)) LogEvent("c_ad_clicked_" + std::to_string(count), {});
}

}  // namespace trelvik

// ---- revenue

namespace trelvik {

void TR_AdBase::OnRevenuePaidEvent(const std::string& unitId, const AdInfo& info) {
    Log("[" + typeIdentifier() + " ad] - unit: " + unitId + " - " + _source + " - OnAdRevenuePaidEvent(cpm=" +
        std::to_string(info.revenue * 1000) + ")");
    // Checked before any use, so a rejected amount reaches neither analytics, nor the revenue
    // processor, nor the server.
    if (!TR_AdRevenueProcessor::IsValidRevenue(info.revenue)) {
        // Outside input: a value that is not a number (or below 0) would
        // spoil the lifetime sum and the records.
        AdsLogger::Log([line = LogPrefix() + " - ignoring an invalid revenue " + std::to_string(info.revenue)] { return line; },
                       LogSeverity::Warning, loggerSubChannels());
        return;
    }
    LogEvent("client_ad_impression", {{"ad_format", typeIdentifier()},
                                      {"value", info.revenue},
                                      {"creative_name", info.creativeId},
                                      {"currency", "USD"},
                                      {"platform", "applovin"},
                                      {"latency", info.latencyMillis},
                                      {"guid", guid},
                                      {"ad_unit_id", unitId},
                                      {"placement", _source},
                                      {"network", info.networkName},
                                      {"ad_info_network_placement", info.networkPlacement},
                                      {"ad_info_placement", info.placement},
                                      {"dsp", info.dspName},
                                      {"waterfall_name", info.waterfallName},
                                      {"waterfall_test_name", info.waterfallTestName},
                                      {"as_reward", asRewarded ? "true" : "false"}});
    if (auto* ads = TR_AdsSystem::Instance()) {
        // The processor belongs to the ads system, which may be gone when the queued step runs, so
        // a checked reference is captured, with a copy of the amount in place of the notification.
        auto system = engine::RefTo(ads);
        const double value = info.revenue;
        Dispatcher::RunOnMain([system, value] {
            if (auto* live = system.Get()) live->AdRevenueProcessor().ProcessRevenue(value);
        });
    }
    // The record holds its own copy of the impression's data, with the placement given to
    // ShowCommon as the last field.
    const auto record = TR_AdRevenueProcessor::CustomAdImpressionRecord({info.networkName, unitId, typeIdentifier(),
                                                                         info.revenue, info.networkPlacement,
                                                                         info.creativeId, guid, _source});
    // Not queued or kept: without a server client this record is dropped, while the analytics
    // event above has already been sent.
    if (auto* server = Server::Instance()) server->FireCustomAdImpression(nlohmann::json(record));
}

}  // namespace trelvik
