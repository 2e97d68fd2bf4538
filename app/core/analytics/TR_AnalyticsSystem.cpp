/*
 * Passes the app's events through a consent gate to the analytics and attribution services, and
 * sets the installation's user properties at start-up. The named events build their parameters and
 * end in the shared LogEvent, which removes null ones, tells the OnEventLogged listeners and calls
 * Route. Route delivers, queues or discards by the tracking answer; queued events wait for one
 * routine that routes them again once the answer is there. Initialize keeps a fixed order, because
 * the first-run step and the retention check share the stored last-open day, and it ends with the
 * instance-id request, whose outcome turns IsInitialized true.
 */
#include "app/core/analytics/TR_AnalyticsSystem.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "app/core/IConsentState.h"
#include "app/core/IStartupState.h"
#include "app/core/analytics/CustomAnalyticsParameterExtensions.h"
#include "app/core/logging/CaughtException.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/TimeUtility.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace {

const std::string kChannel = "Analytics";

// Whether the user may be tracked: none while that is undecided.
std::optional<bool> CanTrackUser() {
    // No live consent state counts as undecided, not as a refusal, so Route hands early events to
    // Queue.
    auto* consent = IConsentState::Live();
    return consent ? consent->CanTrackUser() : std::nullopt;
}

// The stored terms answer is "declined" (also before the consent system has
// initialised).
bool IsConsentRefused() {
    // The live state wins; the stored answer is read only while there is none. With neither,
    // nothing counts as refused and Queue keeps the event.
    if (auto* consent = IConsentState::Live()) return consent->IsConsentRefused();
    auto* storage = StorageSystem::Instance();
    return storage && storage->GetTermsAndConditionsStatus() == TermsAndConditionsStatus::Declined;
}

void LogInfo(std::string message) {
    // The text moves into the lambda, which then owns it and does not depend on this call's
    // parameter.
    AnalyticsLogger::Log([message = std::move(message)] { return message; }, LogSeverity::Info);
}

const char* GameStateName(GameRankState state) {
    switch (state) {
        case GameRankState::Hyper:
            return "hyper";
        case GameRankState::Fast:
            return "fast";
        case GameRankState::Slow:
            return "slow";
        case GameRankState::None:
            return "none";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new state lacks a case.
    return "none";
}

const char* PayoutOptionTypeName(PayoutOptionType type) {
    switch (type) {
        case PayoutOptionType::PayoutOption:
            return "PayoutOption";
        case PayoutOptionType::VoucherPayoutOption:
            return "VoucherPayoutOption";
    }
    return "PayoutOption";
}

std::string CurrentCashoutId() {
    // Calling an empty std::function would throw, so an unfilled source reads as an empty id.
    const auto& source = TR_AnalyticsSystem::Sources().currentCashoutId;
    return source ? source() : std::string();
}

}  // namespace

TR_AnalyticsSystem::DataSources& TR_AnalyticsSystem::Sources() {
    // Built on first use and shared by the whole process, so the sources can be filled before a
    // TR_AnalyticsSystem exists and outlive it.
    static DataSources sources;
    return sources;
}

engine::Event<const std::string&, const TR_AnalyticsSystem::Parameters&>& TR_AnalyticsSystem::OnEventLogged() {
    // Static like the sources: listeners can subscribe before the system exists, and OnDestroy,
    // which clears the instance's own events, leaves them in place.
    static engine::Event<const std::string&, const Parameters&> event;
    return event;
}

std::int64_t TR_AnalyticsSystem::UtcDayOfYear(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // floor rounds towards the past, so a moment before the epoch also lands on its own day.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    // The distance from 1 January is 0 on that day, hence the + 1: 1 March gives 31 + 29 + 1 = 61
    // in a leap year and 60 otherwise. The result is never 0, which lets a stored 0 mean "not
    // opened yet".
    return (day - sys_days{date.year() / January / 1}).count() + 1;
}

// ---- the consent gate

void TR_AnalyticsSystem::LogEvent(std::string eventName, Parameters parameters) {
    // Nulls go first, so the listeners, the queue and both services see the same parameters.
    std::erase_if(parameters, [](const CustomAnalyticsParameter& parameter) { return parameter.IsNull(); });
    // Raised before Route, which takes the name and parameters by move and may discard the event.
    OnEventLogged().Raise(eventName, parameters);
    Route(std::move(eventName), std::move(parameters));
}

// The type is spelled out because bare braces would fit the optional-dictionary overload just as
// well.
void TR_AnalyticsSystem::LogEvent(std::string eventName) { LogEvent(std::move(eventName), Parameters{}); }

void TR_AnalyticsSystem::LogEvent(std::string eventName, std::string name, std::string value) {
    Parameters parameters;
    parameters.emplace_back(std::move(name), std::move(value));
    LogEvent(std::move(eventName), std::move(parameters));
}

void TR_AnalyticsSystem::LogEvent(std::string eventName, const std::optional<StringDictionary>& dictionary) {
    Parameters parameters;
    if (dictionary)
        for (const auto& [name, value] : *dictionary) parameters.emplace_back(name, value);
    LogEvent(std::move(eventName), std::move(parameters));
}

void TR_AnalyticsSystem::Route(std::string eventName, Parameters parameters) {
    // Read once, so both branches below judge the same answer.
    const auto canTrack = CanTrackUser();
    if (!canTrack) {
        Queue(std::move(eventName), std::move(parameters));
    } else if (*canTrack) {
        Deliver(eventName, parameters);
    } else {
        // Nothing leaves the device.
        LogInfo("[Analytics] Discarded event: " + eventName + " (tracking is not allowed)");
    }
}

bool TR_AnalyticsSystem::SendToAnalyticsService(const std::string& eventName, const Parameters& parameters) {
    try {
        // The kit gets the converted copy with long texts cut, while the log line below is built
        // from the original parameters.
        auto converted = CustomAnalyticsParameterExtensions::ToAnalyticsServiceParameters(parameters);
        if (converted.empty())
            kits::Registry::Analytics()->LogEvent(eventName);
        else
            kits::Registry::Analytics()->LogEvent(eventName, std::move(converted));
        std::string line = "[Analytics] LogEvent: " + eventName;
        if (!parameters.empty()) line += "; Parameters: " + CustomAnalyticsParameter::ToJsonLikeString(parameters);
        LogInfo(std::move(line));
        return true;
    } catch (...) {
        LogCaughtException(kChannel, "Failed to log event " + eventName, std::current_exception());
        return false;
    }
}

void TR_AnalyticsSystem::Deliver(const std::string& eventName, const Parameters& parameters) {
    // An event that failed here is not offered to the attribution service; a failure there, in
    // turn, is logged and leaves the first delivery standing. The two get different forms: a text
    // of 150 ASCII characters reaches the analytics service as its first 100 and the attribution
    // service whole.
    if (!SendToAnalyticsService(eventName, parameters)) return;
    try {
        // The attribution service takes the same event as an in-app event.
        kits::Registry::Attribution()->SendEvent(eventName,
                                                 CustomAnalyticsParameterExtensions::ToStringDictionary(parameters));
    } catch (...) {
        LogCaughtException(kChannel, "Failed to log event " + eventName, std::current_exception());
    }
}

void TR_AnalyticsSystem::Queue(std::string eventName, Parameters parameters) {
    // The tracking answer can still be open while the stored terms answer is already "declined";
    // such an event is dropped at once instead of waiting.
    if (IsConsentRefused()) {
        LogInfo("[Analytics] Discarded event: " + eventName + " (consent was refused)");
        return;
    }
    LogInfo("[Analytics] Queued event: " + eventName + " (waiting for the consent decision)");
    _queuedEvents.emplace_back(std::move(eventName), std::move(parameters));
    // One routine serves the whole queue. An event put back by the routine's own Route call finds
    // it running and starts no second one.
    if (!GetWorld().Routines().IsRunning(_waitForGDPRUserInput))
        _waitForGDPRUserInput = StartRoutine(DrainQueuedEvents());
}

engine::Routine TR_AnalyticsSystem::DrainQueuedEvents() {
    // Either answer ends the wait; only an undecided state keeps it going.
    auto decided = [] { return CanTrackUser().has_value(); };
    co_await engine::WaitUntil(decided);
    if (!*CanTrackUser()) {
        LogInfo("Discarded queued events due to GDPR decline. Count: " + std::to_string(_queuedEvents.size()));
        _queuedEvents.clear();
        _waitForGDPRUserInput = {};
        co_return;
    }
    // One event per frame; each passes the gate again (an event that meets an
    // undecided state once more goes back to the end of the queue).
    std::size_t routed = 0;
    while (!_queuedEvents.empty()) {
        // The event is taken out before Route runs, because Route may append to this same queue;
        // what remains is then exactly what still has to be routed.
        auto event = std::move(_queuedEvents.front());
        _queuedEvents.pop_front();
        Route(std::move(event.first), std::move(event.second));
        // Counts passes through the gate, not distinct events: 3 queued events, one of them put
        // back once and then delivered, give 4.
        ++routed;
        // Events queued during this pause are picked up too, since the loop looks at the queue
        // afresh.
        co_await engine::NextFrame();
    }
    LogInfo("Queue empty: queued events passed on after the consent decision. Count: " + std::to_string(routed));
    _waitForGDPRUserInput = {};
}

// ---- initialisation

void TR_AnalyticsSystem::Initialize() {
    // Each step is guarded on its own: whatever fails, the instance-id request
    // is made, so the start-up that waits for it goes on.
    try {
        // Must run before CheckRetention, which also writes the last-open day: the other way round
        // the day would no longer be 0 here and the first-run properties would never be set.
        SetFirstRunProperties();
    } catch (...) {
        LogCaughtException(kChannel, "Setting the first-run properties failed", std::current_exception());
    }
    try {
        auto* config = TR_RemoteConfigSystem::Instance();
        // Without a remote configuration the property is set to an empty text.
        kits::Registry::Analytics()->SetUserProperty("power_up_boost",
                                                     config ? config->power_up_boost.value : std::string());
    } catch (...) {
        LogCaughtException(kChannel, "Setting power_up_boost failed", std::current_exception());
    }
    try {
        CheckRetention();
    } catch (...) {
        LogCaughtException(kChannel, "The retention check failed", std::current_exception());
    }
    RequestInstanceId();
}

void TR_AnalyticsSystem::SetFirstRunProperties() {
    auto* storage = StorageSystem::Instance();
    // 0 marks an installation that has not been opened; any other value ends the first-run step
    // here.
    if (!storage || storage->storedLastOpenDate.Value() != 0) return;
    const auto now = GetWorld().UtcNow();
    // Stored before the kit is called, so a throw further down does not make the next launch a
    // first run again.
    storage->storedLastOpenDate.SetValue(UtcDayOfYear(now));

    const std::string seconds = std::to_string(DateTimeExtensions::ToTimestampAsInt(now));
    std::random_device entropy;
    // Both ends are included, so the cohort is a whole number from 1 to 100.
    std::uniform_int_distribution<int> cohorts(1, 100);
    const int cohort = cohorts(entropy);
    auto kit = kits::Registry::Analytics();
    kit->SetUserProperty("custom_first_open_a", seconds);
    kit->SetUserProperty("custom_first_open_b", seconds);
    kit->SetUserProperty("split_test_cohort", std::to_string(cohort));
    kit->SetUserProperty("split_test_name", std::nullopt);

    // The attribution id is known once the app has initialised.
    auto* startup = IStartupState::Live();
    // The properties above are already set at this point; only the attribution id is given up.
    if (!startup) {
        AnalyticsLogger::Log([] { return std::string("No start-up to wait for: appsflyer_id is not set"); },
                             LogSeverity::Warning);
        return;
    }
    // The handler needs its own token to unsubscribe, but Subscribe returns it only after the
    // lambda has been made. Both share this holder, which is filled by the assignment, and the id
    // is thus set once.
    auto token = std::make_shared<engine::SubscriptionToken>();
    *token = startup->AppInitialized().Subscribe([token] {
        // The start-up that raises the event is the live one.
        if (auto* live = IStartupState::Live()) live->AppInitialized().Unsubscribe(*token);
        kits::Registry::Analytics()->SetUserProperty("appsflyer_id",
                                                     kits::Registry::Attribution()->GetAttributionId());
    });
}

void TR_AnalyticsSystem::CheckRetention() {
    auto* storage = StorageSystem::Instance();
    if (!storage) return;
    // The day of the year only: the same day a year later counts nothing.
    const std::int64_t today = UtcDayOfYear(GetWorld().UtcNow());
    // On the first run SetFirstRunProperties has just stored today, so that day is not counted.
    // Installed on day 32 and opened on day 33, the count goes from 0 to 1 and "active_days_1" is
    // logged; opened next on day 36 it becomes 2, which is not in the list. It counts days with an
    // opening, not days since installation.
    if (storage->storedLastOpenDate.Value() == today) return;
    storage->storedLastOpenDate.SetValue(today);
    const int count = storage->storedRetentionDays.Value() + 1;
    // Saved on the days without an event too, or the count could never move from 1 to 3.
    storage->storedRetentionDays.SetValue(count);
    if (std::find(_RetentionDaysEvent.begin(), _RetentionDaysEvent.end(), count) != _RetentionDaysEvent.end())
        LogEvent("active_days_" + std::to_string(count));
}

void TR_AnalyticsSystem::RequestInstanceId() {
    // Set before the request and never taken back here, so a second Initialize sends no second
    // request.
    if (_instanceIdRequested) return;
    _instanceIdRequested = true;
    // The answer may come after this object is gone; the reference then yields null and the answer
    // is ignored.
    auto self = engine::RefTo(this);
    try {
        kits::Registry::Analytics()->GetAppInstanceId([self](std::optional<std::string> id) {
            if (auto* system = self.Get()) system->OnInstanceIdAnswered(std::move(id));
        });
    } catch (...) {
        LogCaughtException(kChannel, "The analytics instance id could not be requested", std::current_exception());
        // No answer will come for a request that threw, so the wait on IsInitialized is ended
        // here.
        _isInitialized = true;
    }
}

void TR_AnalyticsSystem::OnInstanceIdAnswered(std::optional<std::string> id) {
    // A request that started and then failed ends like one that could not
    // start: without an id, but the start-up goes on.
    if (!id || id->empty()) {
        AnalyticsLogger::Log([] { return std::string("The analytics instance id request failed: no id"); },
                             LogSeverity::Warning);
        _isInitialized = true;
        return;
    }
    // Guarded on its own, so the id is still kept below when the crash-report call or the event
    // throws.
    try {
        kits::Registry::Analytics()->SetCrashReportUserId(*id);
        LogInitStepEvent("set_google_ad_id_completed");
    } catch (...) {
        LogCaughtException(kChannel, "Taking the analytics instance id failed", std::current_exception());
    }
    // The id is moved only after its last use above, and the flag follows it, so whoever waits for
    // IsInitialized finds the id in place.
    _analyticsInstanceId = std::move(id);
    _isInitialized = true;
}

// ---- lifecycle

void TR_AnalyticsSystem::OnApplicationPause(bool paused) { _onApplicationPaused.Raise(paused); }

void TR_AnalyticsSystem::OnDestroy() {
    // Raised before the clearing, or the listeners would not hear of the end.
    _onDestroyed.Raise();
    _onDestroyed.Clear();
    _onApplicationPaused.Clear();
    for (auto handle : _reportHandles) GetWorld().Routines().Kill(handle);
    _reportHandles.clear();
    Singleton<TR_AnalyticsSystem>::OnDestroy();
}

// ---- named events

int TR_AnalyticsSystem::CashoutNumber() {
    auto* storage = StorageSystem::Instance();
    if (!storage) return 0;
    // Counted afresh from storage, with an exact match on the text: "success", "pending",
    // "success" gives 2.
    const auto& payouts = storage->storedPayouts.Value().payouts;
    return static_cast<int>(
        std::count_if(payouts.begin(), payouts.end(), [](const auto& payout) { return payout.status == "success"; }));
}

void TR_AnalyticsSystem::AddGameRankParameters(const std::string& bundleId, Parameters& parameters) const {
    const auto& source = Sources().gameRanks;
    if (!source) return;
    // Keeps the returned list alive while the iterator below points into it.
    const auto ranks = source();
    if (!ranks) return;
    auto rank = std::find_if(ranks->begin(), ranks->end(), [&](const GameRank& entry) { return entry.bundle_id == bundleId; });
    // A game that is not in the list adds nothing; the event then goes out without rank and state.
    if (rank == ranks->end()) return;
    parameters.emplace_back("game_rank", std::to_string(rank->rank));
    parameters.emplace_back("game_state", GameStateName(rank->state));
}

void TR_AnalyticsSystem::LogTutorialFTUEStepEvent(int step) { LogEvent("tutorial_step", "step", std::to_string(step)); }

void TR_AnalyticsSystem::LogTutorialPayoutEvent() { LogEvent("tutorial_payout"); }

void TR_AnalyticsSystem::LogInstallButtonClickedEvent(const std::string& bundleId, bool success,
                                                      const std::optional<std::string>& error) {
    // An error of none becomes a null parameter, which LogEvent removes, so "error_message"
    // appears only when there is a text.
    LogEvent("install_button_clicked", Parameters{{"bundle_id", bundleId}, {"success", success}, {"error_message", error}});
}

void TR_AnalyticsSystem::LogUpdateButtonClickedEvent(const std::string& bundleId, bool success,
                                                     const std::optional<std::string>& error) {
    LogEvent("update_button_clicked", Parameters{{"bundle_id", bundleId}, {"success", success}, {"error_message", error}});
}

void TR_AnalyticsSystem::LogReviewEvent(int stars, bool isStoreReview) {
    // The flag picks the event name and the stars travel as text: 5 stars in the store give
    // "review" with "rating" "5".
    LogEvent(isStoreReview ? "review" : "trustpilot_review", "rating", std::to_string(stars));
}

void TR_AnalyticsSystem::LogStartupTimeEvent(const Pairs& durations) {
    Parameters parameters;
    for (const auto& [name, value] : durations) parameters.emplace_back(name, value);
    LogEvent("startup_time", std::move(parameters));
}

void TR_AnalyticsSystem::LogActionSelectContentEvent(const std::string& screenName) {
    LogEvent("action_select_content", "screen", screenName);
}

void TR_AnalyticsSystem::LogInitStepEvent(std::string stepName, Pairs pairs) {
    // Written before the name is moved away below, and whatever the consent gate then does with
    // the event.
    LogInfo("[Analytics] LogInitStepEvent: " + stepName);
    Parameters parameters;
    // The pairs are this call's own copy, so their texts can be moved out. With the pairs step=x,
    // ms=5 and the step name "load", the event carries ms=5, step=load.
    for (auto& [name, value] : pairs)
        if (name != "step") parameters.emplace_back(std::move(name), std::move(value));
    parameters.emplace_back("step", std::move(stepName));
    LogEvent("init_step", std::move(parameters));
}

void TR_AnalyticsSystem::LogCashoutProcessEvent(const std::string& status, const std::string& provider,
                                                const std::optional<std::string>& providerName,
                                                std::optional<PayoutOptionType> payoutOptionType,
                                                const std::optional<std::string>& coins) {
    Parameters parameters{{"client_cashout_id", CurrentCashoutId()},
                          {"cashout_number", std::to_string(CashoutNumber())},
                          {"status", status},
                          {"provider", provider}};
    // The optional values are added only when present, so their place in the list depends on which
    // of them were given.
    if (providerName) parameters.emplace_back("provider_name", *providerName);
    if (payoutOptionType) parameters.emplace_back("payout_option_type", PayoutOptionTypeName(*payoutOptionType));
    if (coins) parameters.emplace_back("cashout_coins", *coins);
    LogEvent("cashout_process", std::move(parameters));
}

void TR_AnalyticsSystem::LogCashoutFaceTecEvent(const std::optional<std::string>& sessionId, const std::string& status,
                                                const std::optional<std::string>& message,
                                                const std::optional<std::string>& additionalMessage) {
    // The optionals are passed as they are; those without a value become null parameters and are
    // removed in LogEvent.
    LogEvent("cashout_facetec", Parameters{{"client_cashout_id", CurrentCashoutId()},
                                           {"cashout_number", std::to_string(CashoutNumber())},
                                           {"facetec_session_id", sessionId},
                                           {"status", status},
                                           {"error_message", message},
                                           {"additional_error_message", additionalMessage}});
}

void TR_AnalyticsSystem::LogGameLaunchEvent(const std::string& bundleId) {
    Parameters parameters{{"bundle_id", bundleId}};
    // Adds both rank parameters or neither; without rank data the event carries the bundle id
    // alone.
    AddGameRankParameters(bundleId, parameters);
    LogEvent("game_launch", std::move(parameters));
}

void TR_AnalyticsSystem::LogGameInstallEvent(const std::string& bundleId) {
    Parameters parameters{{"bundle_id", bundleId}};
    AddGameRankParameters(bundleId, parameters);
    LogEvent("game_install", std::move(parameters));
}

void TR_AnalyticsSystem::LogChangedConsentEvent(std::string result) {
    LogEvent("changed_consent", "consent_result", std::move(result));
}

void TR_AnalyticsSystem::LogVoucherFunnelEvent(const std::string& step, const std::string& merchant,
                                               const std::optional<std::string>& id) {
    Parameters parameters{{"step", step}, {"merchant", merchant}};
    // Added after the fixed pair, so a step without an id has just "step" and "merchant".
    if (id) parameters.emplace_back("id", *id);
    LogEvent("voucher_funnel", std::move(parameters));
}

void TR_AnalyticsSystem::LogGameFeedbackEvent(const std::string& gameId, const std::string& text) {
    // Feedback can exceed the analytics service's text limit: of 250 ASCII characters it gets the
    // first 100, the attribution service all.
    LogEvent("user_feedback", Parameters{{"game", gameId}, {"feedback", text}});
}

void TR_AnalyticsSystem::LogInGameMessageEvent(const std::string& status) { LogEvent("ingame_message", "status", status); }

void TR_AnalyticsSystem::LogTopBarEvent(const std::string& area) { LogEvent("top_bar_clicked", "area", area); }

}  // namespace trelvik
