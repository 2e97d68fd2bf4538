#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kits/admediation/AdMediationKit.h"

namespace kits {

// Where the simulated kits raise their notifications: on the main thread
// (kits::DeliverOnMain, after the given delay of game time) or from a thread
// of their own (after that much wall time), as a phone's kit may.
enum class KitDelivery { MainThread, OwnThread };

// One step of a shown ad.
enum class ShowStep {
    Displayed,
    DisplayFailed,
    ReceivedReward,  // rewarded ads only
    RevenuePaid,
    Clicked,
    Hidden,
    // The phone sends the app to the background and back (on the main thread,
    // through the app-lifecycle hook), the script's background time apart.
    Background,
};

// How one full-screen ad plays.
struct ShowScript {
    std::vector<ShowStep> steps;
    // Seconds between two steps (and before the first).
    double stepDelaySeconds = 0.2;
    // The time in the background of a Background step.
    double backgroundSeconds = 10;

    // Displayed, revenue, reward, hidden: watched to its reward.
    static ShowScript Watched();
    // Displayed, revenue, hidden: closed before its reward.
    static ShowScript Skipped();
    // The display fails.
    static ShowScript FailingToDisplay();
    // Displayed, revenue, hidden, and the reward after it.
    static ShowScript RewardAfterHidden();
    // Nothing comes back at all.
    static ShowScript NoCallback();
    // The same with the app sent to the background after it was displayed.
    ShowScript WithBackground(double seconds) const;
};

// How a unit's loads end.
struct LoadOutcome {
    bool fill = true;
    // What a shown ad of this load earns; any value, also one that is not a
    // number, as a kit may send.
    double revenue = 0.01;
    std::string networkName = "SimulatedNetwork";
    std::string networkPlacement = "sim-network-placement";
    std::string creativeId = "sim-creative";
    std::string dspName;
    std::string waterfallName = "sim-waterfall";
    long long latencyMillis = 120;
    int errorCode = 204;
    std::string errorMessage = "No fill";
    double delaySeconds = 0.5;
};

// The simulated ad-mediation kit. It records what the app asked of it and
// answers as it is told: the initialisation (success, country, delay, never),
// each unit's loads (fill or no fill) and the next show (any order of the
// steps above), on the main thread or from a thread of its own. With shows
// held, each step waits for DeliverNextShowStep.
class SimulatedAdMediationKit : public AdMediationKit,
                                public std::enable_shared_from_this<SimulatedAdMediationKit> {
public:
    SimulatedAdMediationKit() = default;
    ~SimulatedAdMediationKit() override;

    // ---- what the app calls
    void SetSdkKey(std::string key) override;
    void SetUserId(std::string id) override;
    void SetVerboseLogging(bool enabled) override;
    void SetCreativeDebuggerEnabled(bool enabled) override;
    void SetExtraParameter(std::string key, std::string value) override;
    void SetTargetingSegments(AdTargetingSegments segments) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;
    void ShowMediationDebugger() override;
    void SetLocalExtraParameter(const std::string& adUnitId, std::string key, std::string value) override;
    void LoadAd(AdFormat format, const std::string& adUnitId) override;
    bool IsAdReady(AdFormat format, const std::string& adUnitId) const override;
    void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement) override;
    int AddInitializedListener(InitializedListener listener) override;
    int AddAdListener(AdListener listener) override;
    void RemoveListener(int id) override;

    // ---- how it answers (tests and the runner)
    void SetDelivery(KitDelivery delivery);
    void AnswerInitialization(bool success, std::string countryCode = "US", double delaySeconds = 0.2);
    // The initialisation is taken but never answered.
    void WithholdInitialization();
    // Counts as initialised already (a kit that a previous scene started).
    void MarkInitialized(AdSdkConfiguration configuration = {true, "US"});
    void SetLoadOutcome(const std::string& adUnitId, LoadOutcome outcome);
    void SetDefaultLoadOutcome(LoadOutcome outcome);
    // How the next shown ad plays (once); then the default again.
    void SetNextShow(ShowScript script);
    void SetDefaultShow(ShowScript script);
    void HoldShows(bool hold);
    // The next held step of the show in progress; false when none waits.
    bool DeliverNextShowStep();
    // Sends the app to the background (true) and back; default: the world
    // that runs, with its virtual clock moved on meanwhile.
    void SetAppLifecycleHook(std::function<void(bool paused, double backgroundSeconds)> hook);
    // The loaded ad of the unit expires: it is no longer ready.
    void ExpireAd(AdFormat format, const std::string& adUnitId);
    // Raises a notification as the kit would.
    void Notify(const AdNotification& notification);

    // ---- what was asked
    struct ShowRequest {
        AdFormat format;
        std::string adUnitId;
        std::string placement;
    };
    struct LoadRequest {
        AdFormat format;
        std::string adUnitId;
    };
    std::string SdkKey() const;
    std::string UserId() const;
    bool VerboseLogging() const;
    bool CreativeDebuggerEnabled() const;
    std::map<std::string, std::string> ExtraParameters() const;
    // Every SetTargetingSegments call, in order.
    std::vector<AdTargetingSegments> TargetingCalls() const;
    std::map<std::string, std::map<std::string, std::string>> LocalExtraParameters() const;
    int InitializeCalls() const;
    int DebuggerShows() const;
    std::vector<LoadRequest> Loads() const;
    std::vector<ShowRequest> Shows() const;
    std::size_t ListenerCount() const;
    // The units that were asked to load, with whether an ad is loaded.
    std::vector<std::pair<LoadRequest, bool>> Units() const;

private:
    using Key = std::pair<AdFormat, std::string>;
    // The show in progress and its steps still to come.
    struct RunningShow {
        ShowRequest request;
        ShowScript script;
        LoadOutcome load;
        std::size_t next = 0;
    };

    void Deliver(double delaySeconds, std::function<void()> action);
    void RaiseInitialized(AdSdkConfiguration configuration);
    void RaiseAd(const AdNotification& notification);
    void RunStep(const RunningShow& show, ShowStep step);
    void ScheduleNextStep();

    mutable std::mutex _mutex;
    KitDelivery _delivery = KitDelivery::MainThread;
    std::vector<std::thread> _threads;

    std::string _sdkKey;
    std::string _userId;
    bool _verbose = true;
    bool _creativeDebugger = true;
    std::map<std::string, std::string> _extraParameters;
    std::vector<AdTargetingSegments> _targetingCalls;
    std::map<std::string, std::map<std::string, std::string>> _localExtras;
    int _initializeCalls = 0;
    int _debuggerShows = 0;
    bool _initialized = false;
    std::vector<LoadRequest> _loads;
    std::vector<ShowRequest> _shows;

    enum class InitAnswer { Answer, Withhold };
    InitAnswer _initAnswer = InitAnswer::Answer;
    AdSdkConfiguration _initConfiguration{true, "US"};
    double _initDelay = 0.2;

    std::map<std::string, LoadOutcome> _loadOutcomes;
    LoadOutcome _defaultLoad;
    std::set<Key> _ready;
    std::map<Key, LoadOutcome> _loaded;

    std::optional<ShowScript> _nextShow;
    ShowScript _defaultShow = ShowScript::Watched();
    bool _holdShows = false;
    std::optional<RunningShow> _running;
    std::function<void(bool, double)> _lifecycle;

    int _nextListenerId = 1;
    std::map<int, InitializedListener> _initializedListeners;
    std::map<int, AdListener> _adListeners;
};

}  // namespace kits
