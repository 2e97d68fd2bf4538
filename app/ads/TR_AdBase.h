#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/logging/LogData.h"
#include "app/records/remoteconfig/AdUnit.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "kits/admediation/AdMediationKit.h"

namespace engine {
class Component;
}

namespace kits {
struct PreBidResponse;
struct PreBidError;
}  // namespace kits

namespace trelvik {

// One ad unit of the mediation kit: it loads an ad for the unit, retries a
// failed load on the unit's refresh cycle, shows the loaded ad for a
// placement, turns the kit's notifications about its unit into the caller's
// callbacks, its own events and analytics events, and loads the next ad once
// one has been shown.
//
// The kit's notifications (and the pre-bid kit's answers) may come from any
// thread; the object handles them on the main thread, where all of its state
// lives (one from another thread is handed over first). Its delayed loads belong to the owner component given at
// construction and end with Destroy.
class TR_AdBase {
public:
    using Action = std::function<void()>;
    // The ad information of a load, show or revenue: the kit's notification.
    using AdInfo = kits::AdNotification;

    TR_AdBase(kits::AdFormat format, engine::Component* owner);
    virtual ~TR_AdBase();
    TR_AdBase(const TR_AdBase&) = delete;
    TR_AdBase& operator=(const TR_AdBase&) = delete;

    virtual std::string typeIdentifier() const = 0;
    // The kit has an ad of this format ready for the unit.
    bool loaded() const;
    virtual SubChannels loggerSubChannels() const = 0;
    // The revenue of the last successful load (USD), 0 before one.
    virtual double revenue() const;

    // Keeps the unit, loads 0 to 2 s later and subscribes to the kit.
    virtual void Initialize(const AdUnit& unit);
    // Unsubscribes, cancels the pending load and drops the pre-bid request.
    virtual void Destroy();
    // Starts a load; ignored while one is under way.
    virtual void Load();

    // ---- what the handlers read
    const AdUnit& Unit() const { return adUnit; }
    const std::string& Guid() const { return guid; }
    bool IsShowing() const { return showing; }
    bool IsLoading() const { return loading; }
    bool LoadFailed() const { return loadFailed; }
    bool AsRewarded() const { return asRewarded; }
    int LoadAttempts() const { return loadAttempts; }
    const std::optional<AdInfo>& LastLoadInfo() const { return lastLoadInfo; }
    const std::string& source() const { return _source; }
    // A retry (or the reload after a show) is waiting.
    bool LoadPending() const;

    // Fires an action once: it is dropped before it runs.
    static void Fire(Action& action);

    engine::Event<const std::string&> OnClosed;
    engine::Event<const std::string&> OnAdDisplayed;
    engine::Event<const std::string&> OnAdLoaded;
    engine::Event<const std::string&> OnAdLoadFailed;

    // Seconds after a close before the next ad of the unit is requested.
    static constexpr double kReloadAfterCloseSeconds = 1;
    // A close at most this long after the show sends the return event.
    static constexpr std::int64_t kChurnReturnWindowSeconds = 600;

protected:
    // The show's common part; false when nothing has ever loaded (then only
    // the placement is kept).
    bool ShowCommon(const std::string& placement);
    virtual void OnAdDisplayFailedEvent(const std::string& unitId, const AdInfo& info);
    virtual void OnAdHiddenEvent(const std::string& unitId, const AdInfo& info);
    void OnAdHiddenCommon(const AdInfo& info);
    virtual void HandleAdClosed(const AdInfo* info);
    virtual void FireClosedCallback() {}
    virtual void OnAdLoadFailedEvent(const std::string& unitId, const AdInfo& error);
    virtual void OnAdLoadedEvent(const std::string& unitId, const AdInfo& info);
    virtual void OnRevenuePaidEvent(const std::string& unitId, const AdInfo& info);
    // The rewarded ad's reward notification.
    virtual void OnUserEarnedReward() {}
    void OnAdDisplayedEvent(const std::string& unitId);
    void OnAdClickedEvent(const std::string& unitId, const AdInfo& info);
    // "ad_request_end" of the load that ended, with the waterfall it went through.
    void LogRequestEnd(const std::string& unitId, const AdInfo& waterfall, const std::string& status,
                       const std::string& winner) const;
    void SendChurnEvent(const std::string& eventName, const AdInfo& info, std::optional<std::int64_t> timeDelta);

    // "[type ad] - unit: id - source" followed by the suffix.
    std::string LogPrefix() const;
    void Log(const std::string& message) const;

    kits::AdMediationKit& Kit() const { return *_kit; }
    kits::AdFormat Format() const { return _format; }

    AdUnit adUnit;
    std::string guid;
    bool showing = false;
    bool loadFailed = false;
    bool loading = false;
    bool asRewarded = false;
    bool _waitingToSendChurnEvent = false;
    bool _firstLoaded = false;
    bool _hasIdfa = false;
    int totalLoadFails = 0;
    int loadAttempts = 0;
    // When the last show started (server-synchronised clock).
    std::chrono::system_clock::time_point _churnAdShowTime;
    std::optional<AdInfo> lastLoadInfo;

private:
    void Dispatch(const kits::AdNotification& notification);
    void LoadFromKit();
    void ScheduleLoad(double seconds);
    void OnPreBidResponse(const std::string& slotId, const kits::PreBidResponse& response);
    void OnPreBidError(const std::string& slotId, const kits::PreBidError& error);

    const kits::AdFormat _format;
    engine::Component* _owner;
    std::shared_ptr<kits::AdMediationKit> _kit;
    std::string _source;
    int _listener = 0;
    engine::RoutineHandle _pendingLoad;
    // Read by the callbacks handed to the main thread: gone with the object.
    std::shared_ptr<TR_AdBase*> _life;
};

}  // namespace trelvik
