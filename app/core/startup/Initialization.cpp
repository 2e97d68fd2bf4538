/*
 * Brings up the app's systems in a fixed order from one routine, which Awake starts on the primary
 * instance. Storage, localization, remote configuration and layout come first, then consent, which
 * receives an online and an offline routine. Once the app is marked initialized, the sequence
 * shows trust and the tutorial and starts the remaining systems. Call and Await report a missing
 * system or an exception and let the sequence go on, while Until holds it until a system is ready.
 * _isOnline carries the mode that ran to the closing funnel event.
 */
#include "app/core/startup/Initialization.h"

#include "app/backend/CashoutController.h"
#include "app/backend/EnvironmentUtils.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/cashout/PaypalSystem.h"
#include "app/core/FirebaseInstallationsSystem.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/assets/AssetsLoaderSystem.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/CaughtException.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/logging/LoggerSettings.h"
#include "app/core/utils/EngineTimeSources.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/startup/InitProfiler.h"
#include "app/core/startup/ReinitSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/earning/MoneySafeSystem.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/gamesmanager/GamesManagerSystem.h"
#include "app/earning/referral/ReferralSystem.h"
#include "app/trust/ConsentManagementSystem.h"
#include "app/trust/NativeSharingSystem.h"
#include "app/trust/NotificationsSystem.h"
#include "app/trust/TrustSystem.h"
#include "app/ui/InGameMessageController.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/TutorialSystem.h"
#include "app/ui/UILayoutSystem.h"
#include "app/ui/UI_Loading.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace {
constexpr const char* kChannel = "Trelvik";

// Must be called from inside a catch block, since std::current_exception returns null when no
// exception is being handled.
void ReportStepError(const char* what) {
    LogCaughtException(std::string(kChannel), what, std::current_exception());
}

void ReportMissing(const char* what) {
    // The text is built first and captured by value, so the callback owns its message whenever the
    // logger runs it.
    AbstractLogger::Log(
        std::string(kChannel),
        [message = std::string(std::string(what) + ": the system is not in the scene")] { return message; },
        LogSeverity::Error);
}

// Calls a system's operation; an exception is reported and the start-up goes on.
template <typename T>
void Call(void (T::*operation)(), const char* what) {
    // Call does not wait: an operation that only begins its work here needs a later Until on its
    // ready state before others rely on it.
    T* system = T::Instance();
    if (!system) {
        ReportMissing(what);
        return;
    }
    try {
        (system->*operation)();
    } catch (...) {
        ReportStepError(what);
    }
}

// Runs a system's routine and waits until it has finished; an exception is
// reported and the start-up goes on.
template <typename T>
engine::Routine Await(engine::Routine (T::*operation)(), const char* what) {
    // Parameters are copied into the coroutine frame, but what remains a pointer, so pass text
    // that outlives the wait, such as the string literals used below.
    T* system = T::Instance();
    if (!system) {
        ReportMissing(what);
        co_return;
    }
    try {
        // Awaiting inside the try covers the routine's whole run, not just the call that creates
        // it.
        co_await (system->*operation)();
    } catch (...) {
        ReportStepError(what);
    }
}

// Waits until the system exists and reports ready.
template <typename T>
engine::Routine Until(bool (T::*isReady)() const) {
    auto ready = [isReady] {
        // Looked up anew on each check, so a system that appears during the wait is found and one
        // that has gone counts as not ready.
        T* system = T::Instance();
        return system && (system->*isReady)();
    };
    // There is no time limit, so whatever makes the system ready has to be under way before this
    // wait begins.
    co_await engine::WaitUntil(ready);
}

// Goes through the analytics system's own step method, whereas LogInitStepWhenPossible sends a
// plain "init_step" event. Both drop the step when there is no analytics system yet.
void LogInitStepEvent(const std::string& stepName) {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogInitStepEvent(stepName);
}
}  // namespace

void Initialization::Awake() {
    Singleton<Initialization>::Awake();
    // A further instance stops here, otherwise the whole sequence would run a second time.
    if (!IsPrimaryInstance()) return;
    StartRoutine(InitializeSystems());
}

void Initialization::OnApplicationPause(bool paused) {
    if (paused)
        InitProfiler::PauseMeasurement();
    else
        InitProfiler::ResumeMeasurement();
}

// Used by the steps that run before TR_AnalyticsSystem::Initialize is called in online mode, so it
// asks only that the instance exists, not that it is ready.
void Initialization::LogInitStepWhenPossible(const std::string& stepName) {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("init_step", "step", stepName);
}

void Initialization::InitializeLoggers() {
    // The log channels take their minimum severities from the designer
    // settings asset "HVLoggers_Settings".
    LoggerSettings::Apply(GetWorld());
    // Timers and time stamps read the engine's clock (virtual in tests and
    // the fast-forwarding runner).
    InstallEngineTimeSources();
}

// The numbered steps mark the points where the routine waits. Code after a wait may rely on what
// that wait was for, so moving a call across one changes what is ready when it runs.
engine::Routine Initialization::InitializeSystems() {
    // 0.
    InitializeLoggers();
    InitProfiler::AddCheckpoint("initialize_systems");
    co_await engine::NextFrame();

    // 1.
    LogInitStepWhenPossible("initialization_started");
    Call(&StorageSystem::Initialize, "StorageSystem::Initialize");
    InitProfiler::AddCheckpoint("localization_system_start");
    co_await Await(&LocalizationSystem::Initialize, "LocalizationSystem::Initialize");

    // 2.
    LogInitStepWhenPossible("localization_system_initialized");
    InitProfiler::AddCheckpoint("localization_system_end");
    InitProfiler::AddCheckpoint("remote_config_start");
    Call(&TR_RemoteConfigSystem::Initialize, "TR_RemoteConfigSystem::Initialize");
    // Started before the wait for remote configuration, while MoneySafeSystem is started only
    // after it; TasksSystem therefore cannot count on loaded values at this point.
    Call(&TasksSystem::Initialize, "TasksSystem::Initialize");
    LogInitStepWhenPossible("remote_config_system_init_called");
    co_await Until(&TR_RemoteConfigSystem::IsInitialized);

    // 3.
    Call(&MoneySafeSystem::Initialize, "MoneySafeSystem::Initialize");
    LogInitStepWhenPossible("remote_config_initialized");
    InitProfiler::AddCheckpoint("remote_config_end");
    InitProfiler::AddCheckpoint("layout_system_start");
    Call(&UILayoutSystem::Initialize, "UILayoutSystem::Initialize");
    LogInitStepWhenPossible("layout_system_init_called");
    co_await Until(&UILayoutSystem::IsInitialized);

    // 4.
    LogInitStepWhenPossible("layout_system_initialized");
    InitProfiler::AddCheckpoint("layout_system_end");
    // EnvironmentUtils::Init is not called on a system instance, so Call does not fit and the step
    // carries its own try block to keep a failure from ending the start-up.
    try {
        EnvironmentUtils::Init();
    } catch (...) {
        ReportStepError("EnvironmentUtils::Init");
    }
    InitProfiler::AddCheckpoint("consent_start");
    co_await Await(&ConsentManagementSystem::Initialize, "ConsentManagementSystem::Initialize");

    // 5. The time in the consent dialogs is not counted.
    InitProfiler::PauseMeasurement();
    // Await keeps an exception from the flow to itself, so the measurement is resumed below even
    // when the flow fails.
    co_await Await(&ConsentManagementSystem::StartGDPRFlow, "ConsentManagementSystem::StartGDPRFlow");

    // 6.
    InitProfiler::ResumeMeasurement();
    InitProfiler::AddCheckpoint("consent_end");
    if (auto* consent = ConsentManagementSystem::Instance()) {
        try {
            // Takes arguments, so it cannot go through Await and repeats its lookup and reporting.
            // Both modes are handed over as routines, and the one that runs sets _isOnline, which
            // step 11 reads.
            co_await consent->StartFlowTrackingDependent(InitializeOnlineMode(), InitializeOfflineMode());
        } catch (...) {
            ReportStepError("ConsentManagementSystem::StartFlowTrackingDependent");
        }
    } else {
        ReportMissing("ConsentManagementSystem::StartFlowTrackingDependent");
    }

    // 7.
    co_await Until(&Initialization::IsInitialized);

    // 8.
    co_await Await(&TrustSystem::ShowTrust, "TrustSystem::ShowTrust");

    // 9.
    co_await Await(&TutorialSystem::Initialize, "TutorialSystem::Initialize");

    // 10.
    co_await Await(&ConsentManagementSystem::StartNonGDPRFlow, "ConsentManagementSystem::StartNonGDPRFlow");

    // 11.
    try {
        // Written after the tutorial step has ended. The three actions share one try block, so a
        // throw here also skips both events, but not the systems started below it.
        if (auto* storage = StorageSystem::Instance()) storage->storedMainTutorialShown.SetValue(true);
        FunnelEvents::TryLogFunnelEvent(_isOnline ? "online_home_screen_displayed"
                                                  : "offline_home_screen_displayed");
        if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("tutorial_complete");
    } catch (...) {
        ReportStepError("the end of the start-up");
    }
    Call(&ReferralSystem::Initialize, "ReferralSystem::Initialize");
    Call(&TR_UISystem::Initialize, "TR_UISystem::Initialize");
    Call(&PaypalSystem::Initialize, "PaypalSystem::Initialize");
    // In-game messages need a consent system that reports consent given; without either, the check
    // is left out and the start-up continues.
    if (auto* consent = ConsentManagementSystem::Instance(); consent && consent->IsConsentGiven()) {
        try {
            CheckInGameMessages();
        } catch (...) {
            ReportStepError("the in-game message check");
        }
    }
    // Comes last, after the calls that start the other systems and after the message check.
    Call(&ReinitSystem::Initialize, "ReinitSystem::Initialize");
}

void Initialization::CheckInGameMessages() {
    auto* messages = InGameMessageController::Instance();
    if (!messages) return;
    // The checks are chained by callbacks: the in-game message first, then the messages on focus,
    // then the cashout screen. Controllers are looked up again inside each callback because the
    // callback may run later, when the earlier pointer may no longer hold.
    messages->CheckInGameMessage([] {
        if (auto* controller = InGameMessageController::Instance())
            controller->CheckMessagesOnFocus([] {
                if (auto* cashout = CashoutController::Instance()) cashout->ShowCashoutScreenIfPossible();
            });
    });
}

engine::Routine Initialization::InitializeOnlineMode() {
    // 0.
    _isOnline = true;
    // Online mode activates the loading screen; offline mode has no such call.
    Call(&UI_Loading::Activate, "UI_Loading::Activate");
    try {
        // Offline mode sets the same two switches to false, so a change to one mode's pair needs
        // the matching change in the other.
        kits::Registry::Analytics()->SetAnalyticsStorageConsent(true);
        kits::Registry::Analytics()->SetAnalyticsCollectionEnabled(true);
    } catch (...) {
        ReportStepError("the analytics consent");
    }
    co_await engine::NextFrame();

    // 1.
    Call(&TR_AnalyticsSystem::CheckReportBatteryConsumption,
         "TR_AnalyticsSystem::CheckReportBatteryConsumption");
    Call(&TR_AnalyticsSystem::CheckReportSimOperator, "TR_AnalyticsSystem::CheckReportSimOperator");
    Call(&TR_AnalyticsSystem::CheckReportDeviceMovement, "TR_AnalyticsSystem::CheckReportDeviceMovement");
    // The first half of a two-part start: InitializeStart follows in step 4, after identification,
    // analytics and trust have had their turn.
    Call(&TR_AppsFlyerSystem::Initialize, "TR_AppsFlyerSystem::Initialize");
    InitProfiler::AddCheckpoint("user_identification_start");
    Call(&UserIdentificationSystem::Initialize, "UserIdentificationSystem::Initialize");
    // GamesManagerSystem and the analytics system are started only after this wait, so both begin
    // with user identification ready.
    co_await Until(&UserIdentificationSystem::IsInitialized);

    // 2.
    LogInitStepEvent("user_identification_system_initialized");
    InitProfiler::AddCheckpoint("user_identification_end");
    Call(&GamesManagerSystem::Initialize, "GamesManagerSystem::Initialize");
    InitProfiler::AddCheckpoint("analytics_start");
    Call(&TR_AnalyticsSystem::Initialize, "TR_AnalyticsSystem::Initialize");
    LogInitStepEvent("analytics_system_init_called");
    // The main sequence already waited for this in its step 2, before either mode's routine was
    // created; the new condition here is the analytics system.
    co_await Until(&TR_RemoteConfigSystem::IsInitialized);
    co_await Until(&TR_AnalyticsSystem::IsInitialized);

    // 3.
    LogInitStepEvent("remote_config_and_analytics_initialized");
    InitProfiler::AddCheckpoint("analytics_end");
    InitProfiler::AddCheckpoint("trust_initialize_start");
    co_await Await(&TrustSystem::Initialize, "TrustSystem::Initialize");

    // 4.
    InitProfiler::AddCheckpoint("trust_initialize_end");
    Call(&TR_AppsFlyerSystem::InitializeStart, "TR_AppsFlyerSystem::InitializeStart");
    // The attribution wait is optional. With the flag off, or without a remote-configuration
    // system, the steps below run while attribution may still be pending.
    if (auto* config = TR_RemoteConfigSystem::Instance();
        config && config->wait_for_attribution_callback.value)
        co_await Until(&TR_AppsFlyerSystem::IsInitialized);

    // 5.
    LogInitStepEvent("appsflyer_system_initialized");
    try {
        // If the lookup throws, the assignment does not happen and AppsFlyerId keeps its earlier
        // value.
        AppsFlyerId = kits::Registry::Attribution()->GetAttributionId();
    } catch (...) {
        ReportStepError("the attribution identifier");
    }
    LogInitStepEvent("get_apps_flyer_id");
    Call(&NotificationsSystem::Initialize, "NotificationsSystem::Initialize");
    LogInitStepEvent("notifications_system_init_called");
    LogInitStepEvent("games_loader_system_initialized");
    Call(&NativeSharingSystem::Initialize, "NativeSharingSystem::Initialize");
    LogInitStepEvent("native_sharing_system_initialized");
    Call(&FirebaseInstallationsSystem::Initialize, "FirebaseInstallationsSystem::Initialize");
    LogInitStepEvent("firebase_installations_system_initialized");
    try {
        InitializeServer(std::nullopt);
    } catch (...) {
        ReportStepError("Initialization::InitializeServer");
    }
}

engine::Routine Initialization::InitializeOfflineMode() {
    // 0.
    _isOnline = false;
    co_await engine::NextFrame();

    // 1. No backend request is made.
    try {
        kits::Registry::Analytics()->SetAnalyticsStorageConsent(false);
        kits::Registry::Analytics()->SetAnalyticsCollectionEnabled(false);
    } catch (...) {
        ReportStepError("the analytics consent");
    }
    // The download is only started: Call returns as soon as the operation does, and the app is
    // marked initialized without waiting for images.
    Call(&AssetsLoaderSystem::DownloadGamesImages, "AssetsLoaderSystem::DownloadGamesImages");
    Call(&NativeSharingSystem::Initialize, "NativeSharingSystem::Initialize");
    // Lets the main sequence pass its step 7 and raises OnAppInitialized.
    SetInitialized();
}

void Initialization::SetInitialized() {
    if (_isInitialized) return;
    // Set before the event is raised, so listeners already see the app as initialized and a
    // listener that calls back in returns at once.
    _isInitialized = true;
    OnAppInitialized.Raise();
}

void Initialization::InitializeServer(std::optional<int> /*timeoutSeconds*/) {}

}  // namespace trelvik
