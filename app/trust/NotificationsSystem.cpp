/*
 * Asks for the permission to post notifications, then starts the notifications library and uploads
 * the push token it answers with. Initialize either asks at once or registers only when already
 * allowed, while ShowNotificationsPrePrompt puts a screen in front of the same request. Both
 * asking paths meet in CheckRequestPermissions, which requests, registers and then fires the
 * stored completion. Answers arrive later, so callbacks that need the system hold a reference and
 * check it before use.
 */
#include "app/trust/NotificationsSystem.h"

#include <random>
#include <utility>

#include "app/backend/EnvironmentUtils.h"
#include "app/backend/Server.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/lifecycle/ActionExtensions.h"
#include "app/core/logging/CaughtException.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/trust/LocalNotificationsSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/generic/PopupUtilities.h"
#include "app/ui/transitions/UIFaderPopup.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace {

// Does nothing when there is no analytics system, so callers need no check.
void LogVersionEvent(const char* name, int version) {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent(name, "version", std::to_string(version));
}

struct PermissionAnswerState {
    bool answered = false;
    bool granted = false;
};

}  // namespace

void NotificationsSystem::Awake() {
    Singleton<NotificationsSystem>::Awake();
    _manager = std::make_unique<AndroidNotificationsManager>();
    // Seeds the accepted tokens from storage, so a token already listed for its environment is not
    // uploaded again.
    if (auto* storage = StorageSystem::Instance()) _pushTokens = storage->storedPushTokens.Value().dict;
}

// Creates the manager on demand, so callers get a valid reference even when Awake has not run.
AndroidNotificationsManager& NotificationsSystem::Manager() {
    if (!_manager) _manager = std::make_unique<AndroidNotificationsManager>();
    return *_manager;
}

// The manager ignores this until the library has answered its init.
void NotificationsSystem::OnApplicationPause(bool paused) { Manager().SetAppInForeground(!paused); }

void NotificationsSystem::Initialize() {
    _isInitialized = true;
    auto* config = TR_RemoteConfigSystem::Instance();
    // A missing configuration counts as the old flow, which asks for the permission.
    const bool newFlow = config && config->notification_popup_new_flow.value;
    if (!newFlow)
        StartRoutine(CheckRequestPermissions());
    else if (HasPermissions())
        HandleNotifications();
}

bool NotificationsSystem::HasPermissions() const {
    return kits::Registry::Notifications()->GetPermissionStatus() == kits::PermissionStatus::Allowed;
}

void NotificationsSystem::ShowNotificationsPrePrompt(std::function<void()> onComplete) {
    // Only the completion runs here: this path makes no permission request and does not register.
    if (!Manager().NeedsToShowPrePrompt()) {
        ActionExtensions::Fire(onComplete);
        return;
    }
    std::vector<std::int32_t> versions;
    if (auto* config = TR_RemoteConfigSystem::Instance()) versions = config->notification_prompt_versions.value;
    int version = 0;
    // Each list entry is equally likely, so a repeated version weighs more: {0, 2, 2} draws 2 two
    // times out of three. An empty list leaves version 0.
    if (!versions.empty()) {
        static std::mt19937 random{std::random_device{}()};
        std::uniform_int_distribution<std::size_t> pick(0, versions.size() - 1);
        version = versions[pick(random)];
    }
    // The bounds are tested before the vector is indexed. With three screens, a drawn 3 or -1, or
    // a slot holding null, falls back to version 0.
    const bool hasScreen = version >= 0 && static_cast<std::size_t>(version) < _notificationPrePromptStates.size() &&
                           _notificationPrePromptStates[static_cast<std::size_t>(version)];
    if (!hasScreen) version = 0;
    SelectedPrePromptVersion = version;
    FunnelEvents::TryLogFunnelEvent("notification_popup_displayed");
    _onRequestCompleted = std::move(onComplete);
    // Version 0 may itself have no screen; the permission is then asked for without a pre-prompt.
    UIStateBase* screen = _notificationPrePromptStates.empty() ? nullptr : _notificationPrePromptStates[version];
    if (!screen) {
        StartRoutine(AfterPrePrompt());
        return;
    }
    auto self = engine::RefTo(this);
    PopupUtilities::ShowWithCallback(screen, [self] {
        if (auto* system = self.Get()) system->StartRoutine(system->AfterPrePrompt());
    });
}

engine::Routine NotificationsSystem::AfterPrePrompt() {
    co_await engine::WaitSeconds(kPermissionDelaySeconds);
    co_await CheckRequestPermissions();
}

// Registration runs whether the permission was granted or not, and the completion comes last.
engine::Routine NotificationsSystem::CheckRequestPermissions() {
    co_await RequestPermissions();
    HandleNotifications();
    // The callback is taken out of the member before it is called, so it runs once even if it
    // starts another request.
    if (auto completed = std::exchange(_onRequestCompleted, nullptr)) completed();
}

engine::Routine NotificationsSystem::RequestPermissions() {
    co_await engine::NextFrame();
    auto kit = kits::Registry::Notifications();
    // Already allowed: no events are logged, no dialog is asked for and the stored status stays as
    // it is.
    if (kit->GetPermissionStatus() == kits::PermissionStatus::Allowed) co_return;

    // Copied before the wait, so the displayed event and the answer event carry the same version
    // even if another is selected meanwhile.
    const int version = SelectedPrePromptVersion;
    LogVersionEvent("notification_permission_popup_displayed", version);
    auto* ui = TR_UISystem::Instance();
    auto* fader = UIFaderPopup::Instance();
    if (fader && ui) fader->Show(ui->ActiveState());
    // Shared between the routine and the answer callback, so the callback can still write to it if
    // the routine has gone.
    auto state = std::make_shared<PermissionAnswerState>();
    kit->RequestPermission([state](bool granted) {
        // Answered on the main thread (the platform's permission dialog).
        state->granted = granted;
        state->answered = true;
    });
    const auto answered = [state] { return state->answered; };
    co_await engine::WaitUntil(answered);
    // Fetched again, as the fader from before the wait may no longer exist.
    if (auto* live = UIFaderPopup::Instance()) live->Hide();
    LogVersionEvent(state->granted ? "notification_permission_popup_accepted" : "notification_permission_popup_declined",
                    version);

    auto* storage = StorageSystem::Instance();
    if (!storage) co_return;
    // Only a change is logged and saved. Any stored value but 1 counts as off, so declining with 0
    // stored writes nothing.
    const bool wasOn = storage->storedNotificationStatus.Value() == 1;
    if (state->granted && !wasOn) {
        if (auto* analytics = TR_AnalyticsSystem::Instance())
            analytics->LogEvent("notification_status_changed", "status", "turned_on");
        storage->storedNotificationStatus.SetValue(1);
        storage->storedNotificationStatus.Save();
    } else if (!state->granted && wasOn) {
        if (auto* analytics = TR_AnalyticsSystem::Instance())
            analytics->LogEvent("notification_status_changed", "status", "turned_off");
        storage->storedNotificationStatus.SetValue(0);
        storage->storedNotificationStatus.Save();
    }
}

engine::Routine NotificationsSystem::RequestPermissionsSettings(bool openSettings) {
    co_await RequestPermissions();
    if (!HasPermissions() && openSettings) {
        OpenSettings();
        co_await engine::WaitSeconds(kSettingsRetrySeconds);
        // The second request answers the user's request on its own; this one
        // does not wait for it, so only one of them goes back.
        StartRoutine(RequestPermissionsSettings(false));
        co_return;
    }
    if (HasPermissions())
        if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
}

void NotificationsSystem::OpenSettings() { Manager().OpenSettings(); }

// Writes a preference only; HasPermissions asks the library and does not read it.
void NotificationsSystem::SetPermissions() {
    GetWorld().Prefs().SetInt("notif_permission", 1);
}

void NotificationsSystem::HandleNotifications() {
    auto self = engine::RefTo(this);
    // A failed start is logged and goes no further, so CheckRequestPermissions still reaches its
    // completion.
    try {
        Manager().Initialize([self](const std::string& token) {
            if (auto* system = self.Get()) system->OnNotificationManagerInitCompleted(token);
        });
    } catch (...) {
        LogCaughtException(TrelvikLogger::Channel(), "starting the notifications library", std::current_exception());
    }
}

void NotificationsSystem::OnNotificationManagerInitCompleted(const std::string& token) {
    // Without a token nothing follows: local notifications are not started from here either.
    if (token.empty()) return;
    Token = token;
    // The local system is given a pointer to the manager, which this class still owns.
    if (auto* local = LocalNotificationsSystem::Instance(); local && !local->IsInitialized()) local->Initialize(&Manager());
    const std::string environment = EnvironmentUtils::EnvironmentKey();
    // Tokens are compared per environment: a changed token, or the same one under another
    // environment key, is uploaded.
    if (auto known = _pushTokens.find(environment); known != _pushTokens.end() && known->second == token) return;
    auto* server = Server::Instance();
    if (!server) return;
    auto self = engine::RefTo(this);
    // The token is recorded only once accepted, so after a failure the check above does not skip
    // it.
    server->SendUserToken(token, [self, environment, token](bool accepted) {
        auto* system = self.Get();
        if (!system) return;
        if (accepted)
            system->_pushTokens[environment] = token;
        else
            TrelvikLogger::Log([] { return std::string("The push token upload failed; it is sent again at the next start"); },
                               LogSeverity::Warning);
    });
}

}  // namespace trelvik
