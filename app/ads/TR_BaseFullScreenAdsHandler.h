#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/TR_AdBase.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "engine/events/Event.h"

namespace engine {
class Component;
}

namespace trelvik {

// What the two full-screen ad handlers share: one ad object per configured
// unit of their format, in the configuration's order, and the best loaded
// one shown for a placement.
template <typename T>
class TR_BaseFullScreenAdsHandler {
public:
    // The owner component holds the ads' delayed loads.
    explicit TR_BaseFullScreenAdsHandler(engine::Component* owner) : _owner(owner) {}
    virtual ~TR_BaseFullScreenAdsHandler() = default;
    TR_BaseFullScreenAdsHandler(const TR_BaseFullScreenAdsHandler&) = delete;
    TR_BaseFullScreenAdsHandler& operator=(const TR_BaseFullScreenAdsHandler&) = delete;

    virtual std::string AdFormat() const = 0;
    virtual std::vector<AdUnit> GetAdUnits() const = 0;
    virtual SubChannels LoggerSubChannels() const = 0;

    // Builds the ad objects once; a second call does nothing (a second list
    // would count every revenue twice). An empty unit id stops the list
    // there, with the ads made so far kept loading.
    virtual void Init() {
        if (_initCalled) return;
        _initCalled = true;
        for (const auto& unit : GetAdUnits()) {
            if (unit.Id().empty()) {
                AdsLogger::Exception(ExceptionInfo("Exception", "Empty ad unit id for " + AdFormat() + " ad"),
                                     LogSeverity::Error, std::nullopt, LoggerSubChannels());
                return;
            }
            auto ad = CreateAd();
            ad->Initialize(unit);
            _subscriptions.push_back(ad->OnAdLoaded.SubscribeScoped([this](const std::string& id) { HandleAdLoaded(id); }));
            _subscriptions.push_back(
                ad->OnAdLoadFailed.SubscribeScoped([this](const std::string& id) { HandleOnAdLoadFailed(id); }));
            _subscriptions.push_back(
                ad->OnAdDisplayed.SubscribeScoped([this](const std::string& id) { HandleAdDisplayed(id); }));
            _subscriptions.push_back(ad->OnClosed.SubscribeScoped([this](const std::string& id) { HandleOnAdClosed(id); }));
            ads.push_back(std::move(ad));
        }
        initialized = !ads.empty();
    }

    virtual void Destroy() {
        _subscriptions.clear();
        for (const auto& ad : ads) ad->Destroy();
        OnAdLoaded.Clear();
        OnAdLoadFailed.Clear();
        OnAdDisplayed.Clear();
        OnAdClosed.Clear();
        ads.clear();
        initialized = false;
        _lastShownAd = nullptr;
    }

    bool IsInitialized() const { return initialized; }
    // The last ad this handler asked to show is on screen.
    bool IsShowing() const { return _lastShownAd && _lastShownAd->IsShowing(); }
    bool AnyAdLoaded() const {
        if (!initialized) return false;
        for (const auto& ad : ads)
            if (ad->loaded()) return true;
        return false;
    }

    // The loaded ad with the highest revenue of its last load; on equal
    // revenue the one listed first. Null when none is loaded.
    T* GetHighestPriorityLoadedAd() const {
        T* best = nullptr;
        for (const auto& ad : ads) {
            if (!ad->loaded()) continue;
            if (!best || ad->revenue() > best->revenue()) best = ad.get();
        }
        return best;
    }

    // After a long time in the background: every ad that is neither loaded
    // nor showing loads again (one already loading goes on as it is).
    void CheckIfTheAdsAreStillLoaded() {
        ++_stillLoadedChecks;
        AdsLogger::Log([format = AdFormat()] { return "Checking whether the " + format + " ads are still loaded."; },
                       LogSeverity::Info, LoggerSubChannels());
        for (const auto& ad : ads)
            if (!ad->loaded() && !ad->IsShowing()) ad->Load();
    }
    int StillLoadedChecks() const { return _stillLoadedChecks; }

    // The short "ad_show_attempt" report.
    void ReportAdAttemptEvent(const std::string& placement, const std::string& status) const {
        if (auto* analytics = TR_AnalyticsSystem::Instance())
            analytics->LogEvent("ad_show_attempt",
                                {{"ad_format", AdFormat()}, {"placement", placement}, {"status", status}});
    }

    // The long report, for an ad (null: no ad to name, the fields empty).
    void ReportAdAttemptEvent(const TR_AdBase* ad, const std::string& placement, std::optional<std::string> status,
                              bool withAdInfo, bool asReward) const {
        const auto* info = ad && withAdInfo && ad->LastLoadInfo() ? &*ad->LastLoadInfo() : nullptr;
        const std::string text = status ? *status : AttemptStatus(ad);
        if (auto* analytics = TR_AnalyticsSystem::Instance())
            analytics->LogEvent("ad_show_attempt",
                                {{"guid", ad ? ad->Guid() : std::string()},
                                 {"ad_unit_id", ad ? ad->Unit().Id() : std::string()},
                                 {"ad_format", AdFormat()},
                                 {"waterfall_name", info ? info->waterfallName : std::string()},
                                 {"placement", placement},
                                 {"status", text},
                                 {"creative_name", info ? info->creativeId : std::string()},
                                 {"network", info ? info->networkName : std::string()},
                                 {"load_attempts", ad ? ad->LoadAttempts() : 0},
                                 {"as_reward", asReward ? "true" : "false"}});
    }

    // The first ad whose unit is not a high-price one (named by a report of
    // an attempt that found nothing to show); null when there is none.
    T* FirstRegularAd() const {
        for (const auto& ad : ads)
            if (!ad->Unit().is_high_cpm) return ad.get();
        return nullptr;
    }

    const std::vector<std::unique_ptr<T>>& Ads() const { return ads; }

    engine::Event<> OnAdLoaded;
    engine::Event<> OnAdLoadFailed;
    engine::Event<> OnAdDisplayed;
    engine::Event<> OnAdClosed;

protected:
    virtual std::unique_ptr<T> CreateAd() { return std::make_unique<T>(_owner); }
    virtual void HandleAdLoaded(const std::string& /*unitId*/) { OnAdLoaded.Raise(); }
    virtual void HandleOnAdLoadFailed(const std::string& /*unitId*/) { OnAdLoadFailed.Raise(); }
    virtual void HandleAdDisplayed(const std::string& /*unitId*/) { OnAdDisplayed.Raise(); }
    virtual void HandleOnAdClosed(const std::string& /*unitId*/) { OnAdClosed.Raise(); }

    // "success" when loaded, "no_fill" after failed loads, "loading" while
    // one is under way, else "unknown".
    static std::string AttemptStatus(const TR_AdBase* ad) {
        if (!ad) return "unknown";
        if (ad->loaded()) return "success";
        if (ad->LoadAttempts() > 0) return "no_fill";
        if (ad->IsLoading()) return "loading";
        return "unknown";
    }

    std::vector<std::unique_ptr<T>> ads;
    bool initialized = false;
    TR_AdBase* _lastShownAd = nullptr;
    engine::Component* _owner;

private:
    std::vector<engine::ScopedSubscription> _subscriptions;
    bool _initCalled = false;
    int _stillLoadedChecks = 0;
};

}  // namespace trelvik
