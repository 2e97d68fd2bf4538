/*
 * Simulates an ad-mediation kit: calls from the app are recorded, and initialisation, loads and
 * shows are answered from settings stored beforehand. A request reads its answer under `_mutex`,
 * then passes an action to Deliver, which runs it later on the main thread or on a thread of the
 * kit's own. That action updates the stored state and calls the listeners through RaiseInitialized
 * or RaiseAd. A show is a script of steps, advanced one at a time by ScheduleNextStep, or by
 * DeliverNextShowStep while shows are held. The mutex is not recursive, so it is released before
 * Deliver, a listener or the lifecycle hook is called.
 */
#include "kits/admediation/SimulatedAdMediationKit.h"

#include <chrono>

#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "kits/common/MainThreadDelivery.h"

namespace kits {

const char* ToString(AdFormat format) { return format == AdFormat::Interstitial ? "interstitial" : "rewarded"; }

const char* ToString(AdNotificationKind kind) {
    switch (kind) {
        case AdNotificationKind::Loaded: return "loaded";
        case AdNotificationKind::LoadFailed: return "load failed";
        case AdNotificationKind::Displayed: return "displayed";
        case AdNotificationKind::DisplayFailed: return "display failed";
        case AdNotificationKind::Hidden: return "hidden";
        case AdNotificationKind::ReceivedReward: return "received reward";
        case AdNotificationKind::RevenuePaid: return "revenue paid";
        case AdNotificationKind::Clicked: return "clicked";
    }
    // Reached only by a value outside the enumeration, since each named kind returns from the
    // switch.
    return "unknown";
}

// Code 0 and a code not listed here give the same "Unspecified", so the name alone can't tell them
// apart.
const char* ErrorCodeName(int code) {
    switch (code) {
        case 0: return "Unspecified";
        case 204: return "NoFill";
        case -23: return "FullscreenAdAlreadyShowing";
        case -24: return "FullscreenAdNotReady";
        case -1009: return "NoNetwork";
        case -1001: return "NetworkTimeout";
    }
    return "Unspecified";
}

namespace {

// The ad information of a load of this outcome.
void Describe(AdNotification& notification, const LoadOutcome& outcome) {
    notification.networkName = outcome.networkName;
    notification.networkPlacement = outcome.networkPlacement;
    notification.creativeId = outcome.creativeId;
    notification.dspName = outcome.dspName;
    notification.waterfallName = outcome.waterfallName;
    notification.latencyMillis = outcome.latencyMillis;
    // A load without fill leaves the response list empty, although the network name above is still
    // filled in.
    if (outcome.fill) notification.waterfallResponses = {outcome.networkName};
}

}  // namespace

// ---- show scripts

ShowScript ShowScript::Watched() {
    return {{ShowStep::Displayed, ShowStep::RevenuePaid, ShowStep::ReceivedReward, ShowStep::Hidden}};
}
ShowScript ShowScript::Skipped() { return {{ShowStep::Displayed, ShowStep::RevenuePaid, ShowStep::Hidden}}; }
ShowScript ShowScript::FailingToDisplay() { return {{ShowStep::DisplayFailed}}; }
ShowScript ShowScript::RewardAfterHidden() {
    return {{ShowStep::Displayed, ShowStep::RevenuePaid, ShowStep::Hidden, ShowStep::ReceivedReward}};
}
ShowScript ShowScript::NoCallback() { return {}; }

// Works on a copy, so the script it is called on keeps its steps. Watched().WithBackground(30)
// gives Displayed, Background, RevenuePaid, ReceivedReward, Hidden, with 30 seconds in the
// background.
ShowScript ShowScript::WithBackground(double seconds) const {
    ShowScript script = *this;
    script.backgroundSeconds = seconds;
    for (auto it = script.steps.begin(); it != script.steps.end(); ++it) {
        if (*it == ShowStep::Displayed) {
            // Inserting invalidates the iterator, so the loop must end here; only the first
            // Displayed step gets a Background after it.
            script.steps.insert(it + 1, ShowStep::Background);
            return script;
        }
    }
    // A script that never displays starts with the background: FailingToDisplay becomes
    // Background, DisplayFailed, and NoCallback becomes a lone Background.
    script.steps.insert(script.steps.begin(), ShowStep::Background);
    return script;
}

// ---- the kit

SimulatedAdMediationKit::~SimulatedAdMediationKit() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(_mutex);
        // The threads are taken out under the lock but joined without it: their actions lock
        // `_mutex` themselves, so joining while holding it could wait forever.
        threads.swap(_threads);
    }
    for (auto& thread : threads) {
        if (!thread.joinable()) continue;
        // The last owner may let go of the kit on the kit's own thread.
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
    }
}

void SimulatedAdMediationKit::SetSdkKey(std::string key) {
    std::lock_guard lock(_mutex);
    _sdkKey = std::move(key);
}
void SimulatedAdMediationKit::SetUserId(std::string id) {
    std::lock_guard lock(_mutex);
    _userId = std::move(id);
}
void SimulatedAdMediationKit::SetVerboseLogging(bool enabled) {
    std::lock_guard lock(_mutex);
    _verbose = enabled;
}
void SimulatedAdMediationKit::SetCreativeDebuggerEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _creativeDebugger = enabled;
}
void SimulatedAdMediationKit::SetExtraParameter(std::string key, std::string value) {
    std::lock_guard lock(_mutex);
    _extraParameters[std::move(key)] = std::move(value);
}
void SimulatedAdMediationKit::SetTargetingSegments(AdTargetingSegments segments) {
    std::lock_guard lock(_mutex);
    // Appended rather than replaced, so repeated calls stay visible one by one and in order.
    _targetingCalls.push_back(std::move(segments));
}

// The answer is copied when the call is made, so a later AnswerInitialization changes only later
// calls. The call is counted even when the answer is withheld.
void SimulatedAdMediationKit::InitializeSdk() {
    AdSdkConfiguration configuration;
    double delay = 0;
    {
        std::lock_guard lock(_mutex);
        ++_initializeCalls;
        if (_initAnswer == InitAnswer::Withhold) return;
        configuration = _initConfiguration;
        // A kit without its key does not start.
        if (_sdkKey.empty()) configuration = {false, ""};
        delay = _initDelay;
    }
    Deliver(delay, [this, configuration] { RaiseInitialized(configuration); });
}

bool SimulatedAdMediationKit::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}

void SimulatedAdMediationKit::ShowMediationDebugger() {
    std::lock_guard lock(_mutex);
    ++_debuggerShows;
}

void SimulatedAdMediationKit::SetLocalExtraParameter(const std::string& adUnitId, std::string key, std::string value) {
    std::lock_guard lock(_mutex);
    _localExtras[adUnitId][std::move(key)] = std::move(value);
}

// The outcome is fixed at the time of the call: the unit's own if one was set, else the default.
// Changing it during the delay does not affect a load already under way.
void SimulatedAdMediationKit::LoadAd(AdFormat format, const std::string& adUnitId) {
    LoadOutcome outcome;
    {
        std::lock_guard lock(_mutex);
        _loads.push_back({format, adUnitId});
        auto it = _loadOutcomes.find(adUnitId);
        outcome = it != _loadOutcomes.end() ? it->second : _defaultLoad;
    }
    Deliver(outcome.delaySeconds, [this, format, adUnitId, outcome] {
        AdNotification notification;
        notification.format = format;
        notification.adUnitId = adUnitId;
        Describe(notification, outcome);
        if (outcome.fill) {
            {
                std::lock_guard lock(_mutex);
                // The ad is marked ready before the notification goes out, so a listener that
                // calls IsAdReady or ShowAd from its Loaded callback finds it. The outcome is kept
                // as well, because the later show reports its network and revenue.
                _ready.insert({format, adUnitId});
                _loaded[{format, adUnitId}] = outcome;
            }
            notification.kind = AdNotificationKind::Loaded;
            notification.revenue = outcome.revenue;
        } else {
            // Readiness is not touched here, so an ad from an earlier load of the unit stays ready
            // after a load that fails.
            notification.kind = AdNotificationKind::LoadFailed;
            notification.errorCode = outcome.errorCode;
            notification.errorMessage = outcome.errorMessage;
        }
        RaiseAd(notification);
    });
}

bool SimulatedAdMediationKit::IsAdReady(AdFormat format, const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    return _ready.count({format, adUnitId}) > 0;
}

// Starts a show and replaces the one in progress, if any. One load serves one show: readiness is
// removed at once, so a second ShowAd without a new load fails to display.
void SimulatedAdMediationKit::ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    bool hold = false;
    {
        std::lock_guard lock(_mutex);
        ShowRequest request{format, adUnitId, placement};
        _shows.push_back(request);
        const Key key{format, adUnitId};
        ShowScript script = _nextShow.value_or(_defaultShow);
        // The one-time script is used up by this call even if the ad turns out not to be ready and
        // the failing script takes its place.
        _nextShow.reset();
        if (!_ready.count(key)) script = ShowScript::FailingToDisplay();
        // The subscript gives a default LoadOutcome for a unit that never had a fill, so even a
        // failed show has ad information to report.
        _running = RunningShow{request, std::move(script), _loaded[key], 0};
        _ready.erase(key);
        hold = _holdShows;
    }
    if (!hold) ScheduleNextStep();
}

void SimulatedAdMediationKit::ScheduleNextStep() {
    RunningShow show;
    ShowStep step;
    {
        std::lock_guard lock(_mutex);
        if (!_running || _running->next >= _running->script.steps.size()) return;
        // The position moves on before the step is delivered, so no other caller can take the same
        // step. The copy made next keeps this step tied to its own show if ShowAd replaces
        // `_running` in the meantime.
        step = _running->script.steps[_running->next++];
        show = *_running;
    }
    auto run = [this, show, step] {
        RunStep(show, step);
        bool hold = false;
        {
            std::lock_guard lock(_mutex);
            // Read again after the step, since a listener may have called HoldShows while it ran.
            hold = _holdShows;
        }
        if (!hold) ScheduleNextStep();
    };
    // The phone's background and foreground are the main thread's.
    if (step == ShowStep::Background)
        DeliverOnMain(show.script.stepDelaySeconds, std::move(run));
    else
        Deliver(show.script.stepDelaySeconds, std::move(run));
}

// Runs the step at once on the calling thread, ignoring the script's delay. For a held Watched
// show it returns true four times and then false.
bool SimulatedAdMediationKit::DeliverNextShowStep() {
    RunningShow show;
    ShowStep step;
    {
        std::lock_guard lock(_mutex);
        if (!_running || _running->next >= _running->script.steps.size()) return false;
        step = _running->script.steps[_running->next++];
        show = *_running;
    }
    RunStep(show, step);
    return true;
}

// Turns a step into a notification, or into a trip to the background, which raises none. Must be
// called without `_mutex`, as it runs listeners and the hook.
void SimulatedAdMediationKit::RunStep(const RunningShow& show, ShowStep step) {
    AdNotification notification;
    notification.format = show.request.format;
    notification.adUnitId = show.request.adUnitId;
    notification.placement = show.request.placement;
    Describe(notification, show.load);
    switch (step) {
        case ShowStep::Displayed: notification.kind = AdNotificationKind::Displayed; break;
        case ShowStep::DisplayFailed:
            notification.kind = AdNotificationKind::DisplayFailed;
            // The same code that ErrorCodeName calls "FullscreenAdNotReady".
            notification.errorCode = -24;
            notification.errorMessage = "The ad could not be displayed";
            break;
        case ShowStep::ReceivedReward:
            // An interstitial passes over this step silently, so the default Watched script gives
            // it displayed, revenue paid and hidden. The step still counts as taken.
            if (show.request.format != AdFormat::Rewarded) return;
            notification.kind = AdNotificationKind::ReceivedReward;
            break;
        case ShowStep::RevenuePaid:
            notification.kind = AdNotificationKind::RevenuePaid;
            notification.revenue = show.load.revenue;
            break;
        case ShowStep::Clicked: notification.kind = AdNotificationKind::Clicked; break;
        case ShowStep::Hidden: notification.kind = AdNotificationKind::Hidden; break;
        case ShowStep::Background: {
            std::function<void(bool, double)> hook;
            {
                std::lock_guard lock(_mutex);
                // Copied out so that the hook runs without the lock and may call the kit itself.
                hook = _lifecycle;
            }
            if (hook) {
                // Both calls get the same background time, and nothing here waits between them:
                // letting that time pass is up to the hook.
                hook(true, show.script.backgroundSeconds);
                hook(false, show.script.backgroundSeconds);
            } else if (auto* world = engine::World::Current()) {
                world->SetPaused(true);
                // Only a virtual clock can be moved on; with another kind of clock the world is
                // paused and resumed with no time added. The advance comes between the two
                // SetPaused calls so that it falls within the pause.
                if (auto* clock = dynamic_cast<engine::VirtualClock*>(&world->GetClock()))
                    clock->Advance(show.script.backgroundSeconds);
                world->SetPaused(false);
            }
            return;
        }
    }
    RaiseAd(notification);
}

// ---- answers

void SimulatedAdMediationKit::SetDelivery(KitDelivery delivery) {
    std::lock_guard lock(_mutex);
    _delivery = delivery;
}

void SimulatedAdMediationKit::AnswerInitialization(bool success, std::string countryCode, double delaySeconds) {
    std::lock_guard lock(_mutex);
    _initAnswer = InitAnswer::Answer;
    _initConfiguration = {success, std::move(countryCode)};
    _initDelay = delaySeconds;
}

// Lasts until AnswerInitialization is called. An answer already on its way still arrives.
void SimulatedAdMediationKit::WithholdInitialization() {
    std::lock_guard lock(_mutex);
    _initAnswer = InitAnswer::Withhold;
}

// Raises no notification, so listeners do not hear of it. The configuration also becomes the
// answer to a later InitializeSdk.
void SimulatedAdMediationKit::MarkInitialized(AdSdkConfiguration configuration) {
    std::lock_guard lock(_mutex);
    _initialized = true;
    _initConfiguration = std::move(configuration);
}

// Keyed by the unit alone, so it covers both formats, whereas readiness is kept per format and
// unit.
void SimulatedAdMediationKit::SetLoadOutcome(const std::string& adUnitId, LoadOutcome outcome) {
    std::lock_guard lock(_mutex);
    _loadOutcomes[adUnitId] = std::move(outcome);
}

void SimulatedAdMediationKit::SetDefaultLoadOutcome(LoadOutcome outcome) {
    std::lock_guard lock(_mutex);
    _defaultLoad = std::move(outcome);
}

// Replaces a script set earlier that no show has used yet.
void SimulatedAdMediationKit::SetNextShow(ShowScript script) {
    std::lock_guard lock(_mutex);
    _nextShow = std::move(script);
}

void SimulatedAdMediationKit::SetDefaultShow(ShowScript script) {
    std::lock_guard lock(_mutex);
    _defaultShow = std::move(script);
}

// Holding does not stop a step that is already scheduled. Releasing does not resume a held show
// either: its remaining steps still need DeliverNextShowStep, while a new ShowAd runs by itself.
void SimulatedAdMediationKit::HoldShows(bool hold) {
    std::lock_guard lock(_mutex);
    _holdShows = hold;
}

void SimulatedAdMediationKit::SetAppLifecycleHook(std::function<void(bool, double)> hook) {
    std::lock_guard lock(_mutex);
    _lifecycle = std::move(hook);
}

// No notification is raised. The load's information is kept, so a ShowAd after this fails to
// display but still names the network.
void SimulatedAdMediationKit::ExpireAd(AdFormat format, const std::string& adUnitId) {
    std::lock_guard lock(_mutex);
    _ready.erase({format, adUnitId});
}

void SimulatedAdMediationKit::Notify(const AdNotification& notification) { RaiseAd(notification); }

// ---- notifications

int SimulatedAdMediationKit::AddInitializedListener(InitializedListener listener) {
    std::lock_guard lock(_mutex);
    // Both kinds of listener draw from one counter, so an id is unique across the two maps and
    // RemoveListener needs no kind.
    const int id = _nextListenerId++;
    _initializedListeners[id] = std::move(listener);
    return id;
}

int SimulatedAdMediationKit::AddAdListener(AdListener listener) {
    std::lock_guard lock(_mutex);
    const int id = _nextListenerId++;
    _adListeners[id] = std::move(listener);
    return id;
}

// An unknown id is ignored. A notification that has already copied its listeners still reaches one
// removed meanwhile.
void SimulatedAdMediationKit::RemoveListener(int id) {
    std::lock_guard lock(_mutex);
    _initializedListeners.erase(id);
    _adListeners.erase(id);
}

// Runs the action after the delay, on the thread that `_delivery` selects. Locks `_mutex` itself,
// so callers must have released it.
void SimulatedAdMediationKit::Deliver(double delaySeconds, std::function<void()> action) {
    // A delivery never outlives the kit: one on the main thread finds it gone
    // and does nothing, one on the kit's thread is joined by its destructor.
    std::weak_ptr<SimulatedAdMediationKit> weak = weak_from_this();
    // A kit not owned by a shared pointer has an expired weak pointer from the start. The flag
    // tells this apart from a kit that has since gone; without it, such a kit's deliveries would
    // all be dropped.
    const bool shared = !weak.expired();
    auto guarded = [weak, shared, action = std::move(action)] {
        std::shared_ptr<SimulatedAdMediationKit> alive;
        if (shared) {
            // Holding the shared pointer keeps the kit alive until the action has finished. If
            // this is the last one, the destructor runs on this thread.
            alive = weak.lock();
            if (!alive) return;
        }
        action();
    };
    KitDelivery delivery;
    {
        std::lock_guard lock(_mutex);
        delivery = _delivery;
    }
    if (delivery == KitDelivery::MainThread) {
        DeliverOnMain(delaySeconds, std::move(guarded));
        return;
    }
    // The kit's own thread holds only the raw action: the destructor joins it.
    auto thread = std::thread([delaySeconds, action = std::move(guarded)] {
        if (delaySeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delaySeconds));
        action();
    });
    std::lock_guard lock(_mutex);
    // Finished threads stay in the list too and are joined in the destructor, so the list grows
    // with each delivery of this kind.
    _threads.push_back(std::move(thread));
}

void SimulatedAdMediationKit::RaiseInitialized(AdSdkConfiguration configuration) {
    std::vector<InitializedListener> listeners;
    {
        std::lock_guard lock(_mutex);
        // A failure does not clear the flag, so a kit that was initialised earlier stays so. It is
        // set before the listeners run, so they already see IsInitialized as true.
        if (configuration.success) _initialized = true;
        for (const auto& [id, listener] : _initializedListeners) listeners.push_back(listener);
    }
    for (const auto& listener : listeners) listener(configuration);
}

// Listeners are copied under the lock and called without it, so one may add or remove listeners or
// ask for a new load. They run in the order they were added, because ids only grow and the map is
// sorted by id.
void SimulatedAdMediationKit::RaiseAd(const AdNotification& notification) {
    std::vector<AdListener> listeners;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, listener] : _adListeners) listeners.push_back(listener);
    }
    for (const auto& listener : listeners) listener(notification);
}

// ---- what was asked

std::string SimulatedAdMediationKit::SdkKey() const {
    std::lock_guard lock(_mutex);
    return _sdkKey;
}
std::string SimulatedAdMediationKit::UserId() const {
    std::lock_guard lock(_mutex);
    return _userId;
}
bool SimulatedAdMediationKit::VerboseLogging() const {
    std::lock_guard lock(_mutex);
    return _verbose;
}
bool SimulatedAdMediationKit::CreativeDebuggerEnabled() const {
    std::lock_guard lock(_mutex);
    return _creativeDebugger;
}
std::map<std::string, std::string> SimulatedAdMediationKit::ExtraParameters() const {
    std::lock_guard lock(_mutex);
    return _extraParameters;
}
std::vector<AdTargetingSegments> SimulatedAdMediationKit::TargetingCalls() const {
    std::lock_guard lock(_mutex);
    return _targetingCalls;
}
std::map<std::string, std::map<std::string, std::string>> SimulatedAdMediationKit::LocalExtraParameters() const {
    std::lock_guard lock(_mutex);
    return _localExtras;
}
int SimulatedAdMediationKit::InitializeCalls() const {
    std::lock_guard lock(_mutex);
    return _initializeCalls;
}
int SimulatedAdMediationKit::DebuggerShows() const {
    std::lock_guard lock(_mutex);
    return _debuggerShows;
}
std::vector<SimulatedAdMediationKit::LoadRequest> SimulatedAdMediationKit::Loads() const {
    std::lock_guard lock(_mutex);
    return _loads;
}
std::vector<SimulatedAdMediationKit::ShowRequest> SimulatedAdMediationKit::Shows() const {
    std::lock_guard lock(_mutex);
    return _shows;
}
std::size_t SimulatedAdMediationKit::ListenerCount() const {
    std::lock_guard lock(_mutex);
    return _initializedListeners.size() + _adListeners.size();
}
// Lists a format and unit once, in order of first request, however often it was loaded. The flag
// is the state now: false while the first load is under way, after a show has used the ad, or once
// it has expired.
std::vector<std::pair<SimulatedAdMediationKit::LoadRequest, bool>> SimulatedAdMediationKit::Units() const {
    std::lock_guard lock(_mutex);
    std::vector<std::pair<LoadRequest, bool>> units;
    std::set<Key> seen;
    for (const auto& load : _loads) {
        if (!seen.insert({load.format, load.adUnitId}).second) continue;
        units.emplace_back(load, _ready.count({load.format, load.adUnitId}) > 0);
    }
    return units;
}

}  // namespace kits
