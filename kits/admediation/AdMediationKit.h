#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kits {

// The two full-screen formats of the mediation kit.
enum class AdFormat { Interstitial, Rewarded };

const char* ToString(AdFormat format);

// What the kit reports once it has initialised.
struct AdSdkConfiguration {
    bool success = false;
    std::string countryCode;
};

// The kinds of notification the kit raises about one ad unit.
enum class AdNotificationKind {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Hidden,
    ReceivedReward,
    RevenuePaid,
    Clicked,
};

const char* ToString(AdNotificationKind kind);

// One notification about an ad unit. The kit broadcasts it to every
// listener; a listener picks its own unit by `adUnitId`.
// What it carries about the ad (the ad information of a load, a show, a
// click or a revenue) and, for a failure, the error with the waterfall it
// went through. An error code of 0 with no message is a failure without
// error information.
struct AdNotification {
    AdFormat format = AdFormat::Rewarded;
    AdNotificationKind kind = AdNotificationKind::Loaded;
    std::string adUnitId;
    std::string placement;
    std::string networkName;
    std::string networkPlacement;
    std::string creativeId;
    std::string dspName;
    std::string waterfallName;
    std::string waterfallTestName;
    // The waterfall's latency in milliseconds.
    long long latencyMillis = 0;
    // The mediated network names of the waterfall's responses, in order.
    std::vector<std::string> waterfallResponses;
    double revenue = 0;
    int errorCode = 0;
    std::string errorMessage;
};

// The kit's name of an error code ("NoFill", "FullscreenAdNotReady", ...).
const char* ErrorCodeName(int code);

// Targeting segments: an integer key with its values.
using AdTargetingSegments = std::map<int, std::vector<int>>;

// The ad-mediation kit as the app uses it. Notifications may arrive on any
// thread (the kit's own, as on a phone): a listener hands them over to the
// main thread before touching anything. Listeners are added and removed
// from the main thread.
class AdMediationKit {
public:
    using InitializedListener = std::function<void(const AdSdkConfiguration&)>;
    using AdListener = std::function<void(const AdNotification&)>;

    virtual ~AdMediationKit() = default;

    // ---- set-up
    virtual void SetSdkKey(std::string key) = 0;
    virtual void SetUserId(std::string id) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
    virtual void SetExtraParameter(std::string key, std::string value) = 0;
    virtual void SetTargetingSegments(AdTargetingSegments segments) = 0;
    // Starts the kit; the initialised notification follows.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;

    // ---- ads
    virtual void SetLocalExtraParameter(const std::string& adUnitId, std::string key, std::string value) = 0;
    virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement) = 0;

    // ---- notifications; the returned id removes the listener.
    virtual int AddInitializedListener(InitializedListener listener) = 0;
    virtual int AddAdListener(AdListener listener) = 0;
    virtual void RemoveListener(int id) = 0;
};

}  // namespace kits
