#pragma once

#include <functional>

#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Local and push notifications and the permission to post them.
class NotificationsSystem : public Singleton<NotificationsSystem> {
public:
    // Asks for the notification permission or handles notifications,
    // depending on the remote configuration.
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    // The platform reports permission to post notifications.
    bool HasPermissions() const { return false; }
    // Calls the callback once no pre-prompt is open (at once when none is needed).
    void ShowNotificationsPrePrompt(std::function<void()> onComplete);
    // Requests the notification permission, opening the system settings when asked.
    engine::Routine RequestPermissionsSettings(bool openSettings);

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
