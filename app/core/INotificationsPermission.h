#pragma once

#include <functional>

#include "engine/routines/Routine.h"

namespace trelvik {

// What the in-game messages need of the notifications system, owned here so
// that the UI does not reach up to it (NotificationsSystem, in app/trust,
// implements it).
class INotificationsPermission {
public:
    virtual ~INotificationsPermission() = default;

    // Whether the app may post notifications.
    virtual bool HasPermissions() const = 0;
    // Shows the notifications pre-prompt when one is due; onComplete runs
    // when it closes (at once when none is shown).
    virtual void ShowNotificationsPrePrompt(std::function<void()> onComplete) = 0;
    // Asks the platform for the permission; with openSettings the system's
    // notification settings open for it.
    virtual engine::Routine RequestPermissionsSettings(bool openSettings) = 0;

    // The live notifications system of the current world, or null (main
    // thread only).
    static INotificationsPermission* Live();
};

}  // namespace trelvik
