#pragma once

#include <functional>

#include "app/core/INotificationsPermission.h"
#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Local and push notifications and the permission to post them. A stand-in
// for now: it asks for nothing and shows no pre-prompt.
class NotificationsSystem : public Singleton<NotificationsSystem>, public INotificationsPermission {
public:
    // Stand-in: only marks the system initialised (no permission is asked).
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    // Stand-in: always false (the platform's permission is not asked yet).
    bool HasPermissions() const override { return false; }
    // Stand-in: shows no pre-prompt and calls the callback at once.
    void ShowNotificationsPrePrompt(std::function<void()> onComplete) override;
    // Stand-in: requests nothing and ends at once.
    engine::Routine RequestPermissionsSettings(bool openSettings) override;

private:
    bool _isInitialized = false;
};

}  // namespace trelvik
