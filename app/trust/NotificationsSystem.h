#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/INotificationsPermission.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/trust/NotificationManager.h"
#include "engine/routines/Routine.h"

namespace trelvik {

class UIStateBase;

// The permission to post notifications, its pre-prompt, and push
// registration: the push token goes to the backend once per run and
// environment. The token is a secret: no log line names it.
class NotificationsSystem : public Singleton<NotificationsSystem>, public INotificationsPermission {
public:
    static constexpr double kPermissionDelaySeconds = 0.5;
    static constexpr double kSettingsRetrySeconds = 0.1;

    // ---- designer data: one pre-prompt screen per version
    std::vector<UIStateBase*> _notificationPrePromptStates;

    int SelectedPrePromptVersion = 0;
    // The push token of this run (empty until the library gave one).
    std::string Token;

    // The old flow asks for the permission now; the new flow only registers
    // when the permission is already there.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    bool HasPermissions() const override;
    // Without a pre-prompt due (SDK level 32 or below) onComplete runs at
    // once; otherwise the pre-prompt of a drawn version opens, and after it
    // closes the permission is asked for, the app registers, and onComplete
    // runs, once.
    void ShowNotificationsPrePrompt(std::function<void()> onComplete) override;
    // One user request: exactly one OnBack when the permission is granted.
    engine::Routine RequestPermissionsSettings(bool openSettings) override;
    void OpenSettings();
    void SetPermissions();

    AndroidNotificationsManager& Manager();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine CheckRequestPermissions();
    engine::Routine RequestPermissions();
    engine::Routine AfterPrePrompt();
    void HandleNotifications();
    void OnNotificationManagerInitCompleted(const std::string& token);

    bool _isInitialized = false;
    std::unique_ptr<AndroidNotificationsManager> _manager;
    std::function<void()> _onRequestCompleted;
    // Environment key to the token the backend took (kept in memory).
    std::map<std::string, std::string> _pushTokens;
};

}  // namespace trelvik
