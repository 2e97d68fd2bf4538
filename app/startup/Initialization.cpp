/*
 * Runs the start-up as one routine that initialises the systems in a fixed order, asks for consent
 * and then takes an online or an offline road. The online road ends by sending the first of three
 * chained server requests (user status, balance, payout list), whose callbacks carry the work on.
 * Both sides meet in _isInitialized, which the routine awaits before the trust screen, the
 * tutorial and the last systems. A step that throws is reported and passed over, while a failed
 * request opens an error screen whose retry starts the chain again.
 */
#include "app/startup/Initialization.h"

#include <algorithm>

#include "app/ads/TR_AdsSystem.h"
#include "app/ads/coinreward/CoinRewardPopupSystem.h"
#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/cashout/CashoutController.h"
#include "app/backend/EnvironmentUtils.h"
#include "app/backend/Server.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/cashout/PaypalSystem.h"
#include "app/core/FirebaseInstallationsSystem.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/assets/AssetsLoaderSystem.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/CaughtException.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/logging/LoggerSettings.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/startup/InitProfiler.h"
#include "app/startup/ReinitSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/CultureInfo.h"
#include "app/core/utils/EngineTimeSources.h"
#include "app/core/utils/StringExtensions.h"
#include "app/earning/MoneySafeSystem.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/gamesmanager/GamesManagerSystem.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "app/earning/referral/ReferralSystem.h"
#include "app/trust/ConsentManagementSystem.h"
#include "app/trust/LocalNotificationsSystem.h"
#include "app/trust/NativeSharingSystem.h"
#include "app/trust/NotificationsSystem.h"
#include "app/trust/TrustSystem.h"
#include "app/ui/InGameMessageController.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/TutorialSystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/UILayoutSystem.h"
#include "app/ui/UI_Loading.h"
#include "app/ui/banners/BannersSystem.h"
#include "engine/platform/PlatformBridge.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace {
constexpr const char* kChannel = "Trelvik";

// Reads std::current_exception, so it has to be called from within a catch block, where an
// exception is being handled.
void ReportStepError(const char* what) {
    LogCaughtException(std::string(kChannel), what, std::current_exception());
}

void ReportMissing(const char* what) {
    AbstractLogger::Log(
        std::string(kChannel),
        [message = std::string(std::string(what) + ": the system is not in the scene")] { return message; },
        LogSeverity::Error);
}

// Calls a system's operation; an exception is reported and the start-up goes on.
template <typename T>
void Call(void (T::*operation)(), const char* what) {
    // T is deduced from the member pointer, and C++ gives such a pointer the class that declares
    // the function. For an operation inherited from a base, Instance() would therefore be looked
    // up on the base.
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
    // This is a coroutine, so the pointer in what is kept across the wait; pass a string literal
    // or another text that lives as long as the routine.
    T* system = T::Instance();
    if (!system) {
        ReportMissing(what);
        co_return;
    }
    try {
        co_await (system->*operation)();
    } catch (...) {
        ReportStepError(what);
    }
}

// Waits until the system exists and reports ready.
template <typename T>
engine::Routine Until(bool (T::*isReady)() const) {
    // The instance is looked up at each test, so a system that appears later still counts. There
    // is no time limit: while the system is missing or not ready, the waiting routine stays where
    // it is.
    auto ready = [isReady] {
        T* system = T::Instance();
        return system && (system->*isReady)();
    };
    co_await engine::WaitUntil(ready);
}

void LogInitStepEvent(const std::string& stepName, TR_AnalyticsSystem::Pairs pairs = {}) {
    if (auto* analytics = TR_AnalyticsSystem::Instance())
        analytics->LogInitStepEvent(stepName, std::move(pairs));
}

// Runs one part of the server phase; an exception is reported and the phase
// stops there (the user stays on the loading screen or the screen opened).
template <typename F>
void Guarded(const char* what, F&& action) {
    // Takes a callable instead of a system's method. The server callbacks need this, as they run
    // outside the try blocks of the start-up routine and an exception would otherwise pass into
    // the code that called them.
    try {
        action();
    } catch (...) {
        ReportStepError(what);
    }
}

void ChangeLoadingText(std::string text) {
    if (auto* loading = UI_Loading::Instance()) loading->ChangeText(std::move(text));
}

// "{0} ({1}/4)": the text with the step of the counter.
std::string CountedText(const std::string& text, int step, int steps) {
    // For example, a text "Connecting" with step 2 of 4 gives "Connecting (2/4)".
    return text + " (" + std::to_string(step) + "/" + std::to_string(steps) + ")";
}
}  // namespace

void Initialization::Awake() {
    Singleton<Initialization>::Awake();
    // A second instance must not start a second run over the same systems.
    if (!IsPrimaryInstance()) return;
    StartRoutine(InitializeSystems());
}

// These pauses share the profiler's count with the pauses around the consent dialogs, so leaving
// the app during a dialog is not subtracted twice. A resume with no pause open is ignored there.
void Initialization::OnApplicationPause(bool paused) {
    if (paused)
        InitProfiler::PauseMeasurement();
    else
        InitProfiler::ResumeMeasurement();
}

// Sends the step through the general LogEvent as "init_step". The steps before the online and
// offline roads part use this method, the later ones LogInitStepEvent.
void Initialization::LogInitStepWhenPossible(const std::string& stepName) {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("init_step", "step", stepName);
}

void Initialization::InitializeLoggers() {
    // The log channels take their minimum severities from the designer
    // settings asset "HVLoggers_Settings".
    LoggerSettings::Apply(GetWorld());
    // A text that names no member of its enumeration is an error on the core
    // channel.
    StringExtensions::SetEnumParseErrorLog([](const std::string& message) {
        CoreLogger::Log([message] { return message; }, LogSeverity::Error);
    });
    // Timers and time stamps read the engine's clock (virtual in tests and
    // the fast-forwarding runner).
    InstallEngineTimeSources();
    // Numbers and the first run's language follow the device's language.
    CultureInfo::SetCurrent(CultureInfo::FromName(engine::PlatformBridge::Instance().GetDeviceData().language));
}

engine::Routine Initialization::InitializeSystems() {
    // 0.
    InitializeLoggers();
    // Checkpoint names have to be unique within a run: a repeated name ends the recording, and
    // "startup_time" is then not sent.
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
    // Call returns as soon as the method does, so a system that becomes ready later needs the
    // Until below. Await, by contrast, waits for a routine to end.
    Call(&TR_RemoteConfigSystem::Initialize, "TR_RemoteConfigSystem::Initialize");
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
    // EnvironmentUtils::Init is called without an instance, so Call does not fit and the error
    // handling is written out.
    try {
        EnvironmentUtils::Init();
    } catch (...) {
        ReportStepError("EnvironmentUtils::Init");
    }
    InitProfiler::AddCheckpoint("consent_start");
    co_await Await(&ConsentManagementSystem::Initialize, "ConsentManagementSystem::Initialize");

    // 5. The time in the consent dialogs is not counted.
    InitProfiler::PauseMeasurement();
    // Await reports an exception instead of passing it on, so the resume below is reached after a
    // failed flow too and the pause does not stay open.
    co_await Await(&ConsentManagementSystem::StartGDPRFlow, "ConsentManagementSystem::StartGDPRFlow");

    // 6.
    InitProfiler::ResumeMeasurement();
    InitProfiler::AddCheckpoint("consent_end");
    // Subscribed before either road starts, so that a consent change during the server requests is
    // noticed as well. The subscription is held until step 11.
    WatchConsentAfterTheFork();
    if (auto* consent = ConsentManagementSystem::Instance()) {
        try {
            // Both routines are handed over and the consent system decides between them. Each road
            // writes its own value to _isOnline at its start, which is what the consent handler
            // and step 11 read later.
            co_await consent->StartFlowTrackingDependent(InitializeOnlineMode(), InitializeOfflineMode());
        } catch (...) {
            ReportStepError("ConsentManagementSystem::StartFlowTrackingDependent");
        }
    } else {
        ReportMissing("ConsentManagementSystem::StartFlowTrackingDependent");
    }

    // 7.
    co_await Until(&Initialization::IsInitialized);
    co_await AskConsentAgainIfReset();

    // 8.
    co_await Await(&TrustSystem::ShowTrust, "TrustSystem::ShowTrust");

    // 9.
    co_await Await(&TutorialSystem::Initialize, "TutorialSystem::Initialize");

    // 10.
    co_await Await(&ConsentManagementSystem::StartNonGDPRFlow, "ConsentManagementSystem::StartNonGDPRFlow");
    co_await AskConsentAgainIfReset();

    // 11. From here on the re-initialisation system follows the consent.
    _consentChanged.Reset();
    try {
        // Placed after the tutorial's routine has ended; a start-up that stops earlier does not
        // reach this line.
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
    // Asked anew here, since the terms screen of step 10 may have changed the answer since the
    // roads parted.
    if (auto* consent = ConsentManagementSystem::Instance(); consent && consent->IsConsentGiven()) {
        try {
            CheckInGameMessages();
        } catch (...) {
            ReportStepError("the in-game message check");
        }
    }
    // Comes after _consentChanged was reset, so that one consent change is not handled by both
    // this object and the re-initialisation system.
    Call(&ReinitSystem::Initialize, "ReinitSystem::Initialize");
}

void Initialization::WatchConsentAfterTheFork() {
    auto* consent = ConsentManagementSystem::Instance();
    if (!consent) return;
    // The subscription captures a handle instead of this, because the event can be raised after
    // the object is gone; Get() then gives null.
    auto self = engine::RefTo(this);
    _consentChanged = consent->OnConsentChanged.SubscribeScoped([self] {
        if (auto* live = self.Get()) live->OnConsentChangedAfterTheFork();
    });
}

void Initialization::OnConsentChangedAfterTheFork() {
    auto* consent = ConsentManagementSystem::Instance();
    if (!consent) return;
    // A reset (the status answer's GDPR request): the user is asked again
    // before the home screen.
    if (!consent->HasDecided()) {
        // The handler cannot wait for a dialog, so it leaves a note that AskConsentAgainIfReset
        // picks up at fixed points of the routine.
        _consentResetDuringStartUp = true;
        return;
    }
    // A decision that the start-up's online or offline road no longer fits:
    // the scenes are reloaded and the start-up runs again under it.
    if (consent->CanTrackUser().value_or(false) == _isOnline) return;
    // Reached when road and consent differ, for instance when _isOnline is true and CanTrackUser
    // now gives false. An empty answer counts as false and so fits the offline road.
    if (auto* reinit = ReinitSystem::Instance())
        reinit->Reload();
    else
        ReportMissing("ReinitSystem::Reload");
}

engine::Routine Initialization::AskConsentAgainIfReset() {
    auto* consent = ConsentManagementSystem::Instance();
    // Does nothing without a reset, and nothing either if the user has decided again in the
    // meantime.
    if (!_consentResetDuringStartUp || !consent || consent->HasDecided()) co_return;
    // Cleared before the flow starts, so a reset that arrives while the flow is open sets it again
    // and the check after step 10 can see it.
    _consentResetDuringStartUp = false;
    // Through the flow the start-up asks with first; a user outside the GDPR
    // flow is asked by the terms screen of step 10.
    InitProfiler::PauseMeasurement();
    co_await Await(&ConsentManagementSystem::StartGDPRFlow, "ConsentManagementSystem::StartGDPRFlow");
    InitProfiler::ResumeMeasurement();
}

void Initialization::CheckInGameMessages() {
    auto* messages = InGameMessageController::Instance();
    if (!messages) return;
    // The checks are chained through callbacks: the controller's first check, then its focus
    // check, then the cashout screen. Each callback looks its instance up again, as it may run
    // later than this call, and the chain ends quietly if one is missing.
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
    Call(&UI_Loading::Activate, "UI_Loading::Activate");
    try {
        // The kit's consent flags are set before TR_AnalyticsSystem::Initialize is called in step
        // 2; the offline road sets the same two to false.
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
    Call(&TR_AppsFlyerSystem::Initialize, "TR_AppsFlyerSystem::Initialize");
    InitProfiler::AddCheckpoint("user_identification_start");
    Call(&UserIdentificationSystem::Initialize, "UserIdentificationSystem::Initialize");
    co_await Until(&UserIdentificationSystem::IsInitialized);

    // 2.
    LogInitStepEvent("user_identification_system_initialized");
    InitProfiler::AddCheckpoint("user_identification_end");
    Call(&GamesManagerSystem::Initialize, "GamesManagerSystem::Initialize");
    InitProfiler::AddCheckpoint("analytics_start");
    Call(&TR_AnalyticsSystem::Initialize, "TR_AnalyticsSystem::Initialize");
    LogInitStepEvent("analytics_system_init_called");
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
    // The wait depends on a remote setting. With it off, or with no remote config system, the road
    // goes straight on, and the identifier below is read without waiting for the attribution
    // system.
    if (auto* config = TR_RemoteConfigSystem::Instance();
        config && config->wait_for_attribution_callback.value)
        co_await Until(&TR_AppsFlyerSystem::IsInitialized);

    // 5.
    LogInitStepEvent("appsflyer_system_initialized");
    try {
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
        // An empty timeout marks the first attempt. The call sends the request and returns, so
        // this routine ends before the server has answered; InitializePayouts sets the initialised
        // flag later.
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
    // Called directly because this road does not pass through OnInitializationComplete. The
    // offerwall, the banners and the profiler's Finish, which are started there, therefore belong
    // to the online road.
    Call(&AssetsLoaderSystem::DownloadGamesImages, "AssetsLoaderSystem::DownloadGamesImages");
    Call(&NativeSharingSystem::Initialize, "NativeSharingSystem::Initialize");
    SetInitialized();
}

void Initialization::SetInitialized() {
    if (_isInitialized) return;
    // Set before the event is raised, so handlers already see the app as initialised, and a nested
    // call returns at the check above.
    _isInitialized = true;
    OnAppInitialized.Raise();
}

// Entry of the request chain, used by the online road and by Retry. The timeout is handed on to
// the status and balance requests; the payout request does not take it.
void Initialization::InitializeServer(std::optional<int> timeoutSeconds) {
    // 1.
    InitProfiler::AddCheckpoint("check_status_start");
    LogInitStepEvent("initialize_server_get_user_status");

    // 2.
    StopLoadingTextCounter();
    const std::string text = LocalizationSystem::Localize("connecting_to_server");
    // The first attempt shows a counted text, a retry the plain one, as a retry passes a timeout.
    if (!timeoutSeconds) {
        _loadingCounter = 1;
        ChangeLoadingText(CountedText(text, _loadingCounter, kLoadingTextSteps));
        auto self = engine::RefTo(this);
        _loadingCounterRoutine = GetWorld().Routines().Periodic(
            kLoadingTextPeriodSeconds,
            [self, text] {
                auto* live = self.Get();
                if (!live) return;
                // The counter itself runs on and the shown step is capped: with 4 steps the text
                // goes from 1/4 to 4/4 and then stays at 4/4 until the status answer stops the
                // routine.
                ++live->_loadingCounter;
                ChangeLoadingText(
                    CountedText(text, std::min(live->_loadingCounter, kLoadingTextSteps), kLoadingTextSteps));
            },
            this);
    } else {
        ChangeLoadingText(text);
    }

    // 3.
    Guarded("the loading screen's funnel event", [] { FunnelEvents::TryLogFunnelEvent("loading_screen"); });

    // 4.
    InitializeCheckStatus(timeoutSeconds);
}

void Initialization::StopLoadingTextCounter() {
    // May be called with no counter running, as happens on a retry. The handle is cleared
    // afterwards, so a later call does not kill the same routine again.
    if (_loadingCounterRoutine.IsValid()) GetWorld().Routines().Kill(_loadingCounterRoutine);
    _loadingCounterRoutine = {};
}

void Initialization::InitializeCheckStatus(std::optional<int> timeoutSeconds) {
    auto* server = Server::Instance();
    if (!server) {
        ReportMissing("Server::GetUserStatusRequest");
        return;
    }
    // The answer can arrive after a scene reload, so the callback holds a handle and drops the
    // answer if the object is gone.
    auto self = engine::RefTo(this);
    server->GetUserStatusRequest(
        [self, timeoutSeconds] {
            if (auto* live = self.Get())
                Guarded("the status answer of the start-up",
                        [&] { live->OnUserStatusAnswer(timeoutSeconds); });
        },
        timeoutSeconds);
}

// The first case that matches opens its screen and returns, so the order of the checks is their
// priority. With no match the chain goes on to the balance request.
void Initialization::OnUserStatusAnswer(std::optional<int> timeoutSeconds) {
    auto* server = Server::Instance();
    // 1.
    StopLoadingTextCounter();
    LogInitStepEvent("initialize_server_get_user_status_completed");
    if (!server) return;
    auto* commander = UICommander::Instance();

    // 2. A restricted region wins over everything else, a transport error too.
    if (server->ShouldShowRestrictedRegionPopup()) {
        LogInitStepEvent("initialize_server_show_restricted_region");
        if (commander) commander->ShowRestrictedRegionScreen();
        return;
    }

    // 3. An answer that could not be read counts as a failed request here.
    if (!server->GetUserStatusCompleted() && server->ShowInternetPopup()) {
        // Both conditions are needed: a status request that did not complete while
        // ShowInternetPopup is false falls through to the checks below. It can still reach the
        // balance request, but not the ad features.
        const std::string& error = server->GetUserStatusError();
        // The choice of screen rests on the error text, and the search is case-sensitive: "Cannot
        // connect to host" opens the no-internet screen, "Request timeout" the server error
        // screen. Both offer the same retry.
        if (error.find("Cannot connect") != std::string::npos) {
            LogInitStepEvent("initialize_server_show_no_internet");
            ShowNoInternetScreen();
        } else {
            LogInitStepEvent("initialize_server_error", {{"error", error}});
            ShowServerErrorScreen();
        }
        return;
    }

    // 4.
    if (server->ShouldShowBanPopup()) {
        LogInitStepEvent("initialize_server_show_ban");
        if (commander) commander->ShowBanScreen();
        if (auto* notifications = LocalNotificationsSystem::Instance())
            notifications->ClearAllNotifications();
        return;
    }

    // 5.
    if (server->ShouldShowRestrictedPopup()) {
        LogInitStepEvent("initialize_server_show_restricted");
        if (commander) commander->ShowRestrictedScreen();
        return;
    }

    // 6. The ad features start only on a status answer that was read (the
    // ban and restricted cases have returned above).
    InitProfiler::AddCheckpoint("check_status_end");
    InitializeBalance(timeoutSeconds);
    if (server->GetUserStatusCompleted() && server->ResponseCheckStatus()) InitializeAdFeatures();
}

void Initialization::InitializeAdFeatures() {
    // Once per start-up run, whatever the retries: a second call would set
    // their handlers and subscriptions up again.
    if (_adFeaturesInitialized) return;
    // Set before the calls, so the features count as started even if one of the three reports an
    // error; a retry does not run them again.
    _adFeaturesInitialized = true;
    Call(&TR_AdsSystem::Initialize, "TR_AdsSystem::Initialize");
    Call(&CoinRewardPopupSystem::Initialize, "CoinRewardPopupSystem::Initialize");
    Call(&AdSpecialOfferService::Initialize, "AdSpecialOfferService::Initialize");
}

void Initialization::InitializeBalance(std::optional<int> timeoutSeconds) {
    InitProfiler::AddCheckpoint("balance_start");
    Call(&UI_Loading::SetDefaultText, "UI_Loading::SetDefaultText");
    LogInitStepEvent("initialize_server_get_user_balance");
    auto* server = Server::Instance();
    if (!server) {
        ReportMissing("Server::GetUserBalanceRequest");
        return;
    }
    // The balance value itself is not used in the callback; it serves as the sign that the request
    // succeeded.
    auto self = engine::RefTo(this);
    server->GetUserBalanceRequest(
        [self](std::optional<BalanceData> balance) {
            auto* live = self.Get();
            if (!live) return;
            Guarded("the balance answer of the start-up", [&] {
                LogInitStepEvent("initialize_server_get_user_balance_completed");
                auto* current = Server::Instance();
                // A missing balance does not stop the chain by itself, but only when the server
                // asks for the internet popup or no server instance is left.
                if (balance || (current && !current->ShowInternetPopup())) {
                    InitProfiler::AddCheckpoint("balance_end");
                    live->InitializePayouts();
                } else {
                    LogInitStepEvent("initialize_server_show_no_internet");
                    live->ShowNoInternetScreen();
                }
            });
        },
        timeoutSeconds);
}

// Last request of the chain. Its answer marks the app as initialised, which releases the start-up
// routine waiting in step 7.
void Initialization::InitializePayouts() {
    InitProfiler::AddCheckpoint("payouts_start");
    LogInitStepEvent("initialize_server_get_payouts");
    auto* server = Server::Instance();
    if (!server) {
        ReportMissing("Server::SendGetPayoutsListRequest");
        return;
    }
    auto self = engine::RefTo(this);
    server->SendGetPayoutsListRequest([self](std::optional<std::vector<Response_Payout>> payouts) {
        auto* live = self.Get();
        if (!live) return;
        Guarded("the payout list of the start-up", [&] {
            LogInitStepEvent("initialize_server_get_payouts_completed");
            auto* current = Server::Instance();
            // Without a list the start-up still completes unless the server asks for the internet
            // popup; the cashout controller then receives an empty optional.
            if (!payouts && current && current->ShowInternetPopup()) {
                LogInitStepEvent("initialize_server_show_no_internet");
                live->ShowNoInternetScreen();
                return;
            }
            // 1.
            if (auto* cashout = CashoutController::Instance()) cashout->SetPayouts(std::move(payouts));
            // 2.
            if (live->_isInitialized) return;
            // The list is handed over before this check, so a second answer still updates the
            // payouts but does not repeat the completion. The flag is set before the event, as in
            // SetInitialized, and "payouts_end" is recorded before OnInitializationComplete closes
            // the profiler.
            live->_isInitialized = true;
            InitProfiler::AddCheckpoint("payouts_end");
            live->OnAppInitialized.Raise();
            // 3.
            live->OnInitializationComplete();
            // 4.
            LogInitStepEvent("server_initialized");
            Call(&AssetsLoaderSystem::DownloadPayoutsImages, "AssetsLoaderSystem::DownloadPayoutsImages");
        });
    });
}

void Initialization::OnInitializationComplete() {
    // Comes first, so the reported time does not include the calls below.
    Guarded("InitProfiler::Finish", [] { InitProfiler::Finish(); });
    Call(&AssetsLoaderSystem::DownloadGamesImages, "AssetsLoaderSystem::DownloadGamesImages");
    Call(&OfferwallSystem::Initialize, "OfferwallSystem::Initialize");
    // Started on its own and not awaited: the payout callback is no coroutine, and the app counts
    // as initialised without the banners.
    StartRoutine(Await(&BannersSystem::Initialize, "BannersSystem::Initialize"));
}

void Initialization::ShowNoInternetScreen() {
    auto* commander = UICommander::Instance();
    if (!commander) {
        ReportMissing("UICommander::ShowNoInternetScreen");
        return;
    }
    auto self = engine::RefTo(this);
    // The screen keeps this callback until the user retries, hence the handle. With no commander
    // the error is reported and no retry is offered, so the chain stops there.
    commander->ShowNoInternetScreen([self] {
        if (auto* live = self.Get()) live->Retry();
    });
}

void Initialization::ShowServerErrorScreen() {
    auto* commander = UICommander::Instance();
    if (!commander) {
        ReportMissing("UICommander::ShowServerErrorScreen");
        return;
    }
    auto self = engine::RefTo(this);
    commander->ShowServerErrorScreen([self] {
        if (auto* live = self.Get()) live->Retry();
    });
}

void Initialization::Retry() {
    // One phase at a time: a second tap while the retry waits does nothing.
    if (_retryScheduled) return;
    // Held from the tap until the delayed call runs, and cleared before InitializeServer, so that
    // a new failure can schedule the next retry.
    _retryScheduled = true;
    Call(&TR_UISystem::OnBack, "TR_UISystem::OnBack");
    auto self = engine::RefTo(this);
    GetWorld().Routines().Delay(
        kRetryDelaySeconds,
        [self] {
            auto* live = self.Get();
            if (!live) return;
            live->_retryScheduled = false;
            // The whole chain runs again from the status request. Its first checkpoint,
            // "check_status_start", is then a repeated name, which ends the profiler's recording;
            // a start-up that needed a retry sends no "startup_time". The raw pointer in the inner
            // lambda is enough, as Guarded runs it at once.
            Guarded("Initialization::InitializeServer",
                    [live] { live->InitializeServer(kRetryTimeoutSeconds); });
        },
        this);
}

}  // namespace trelvik
