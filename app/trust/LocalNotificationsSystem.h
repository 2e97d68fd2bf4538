#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "app/core/lifecycle/Singleton.h"
#include "app/records/remoteconfig/LocalNotificationsData.h"
#include "engine/events/Event.h"

namespace trelvik {

class NotificationManager;

// The rotating series of local reminders of "local_notifications_data":
// scheduled once the push token has come, again on every change of language,
// and cleared for a banned user.
class LocalNotificationsSystem : public Singleton<LocalNotificationsSystem> {
public:
    // The manager the schedule goes to (the notifications system's).
    void Initialize(NotificationManager* manager);
    bool IsInitialized() const { return _isInitialized; }

    // Cancels every scheduled reminder, moves the rotation on by the reminders
    // that have fired since the last scheduling, and schedules one per delay.
    void ScheduleNotifications();
    // Cancels every scheduled reminder (also before the library has started).
    void ClearAllNotifications();
    void SetManager(NotificationManager* manager) { _manager = manager; }

    // The localised message with "{value}" filled in; none when the
    // notification is to be skipped (no installed game to name, or bounds
    // for neither the user's currency nor USD).
    std::optional<std::string> GetNotificationMessage(const LocalNotificationData& notification);
    // A value from min up to, not including, max; min when min >= max.
    int RandomValue(int min, int max);
    void Seed(unsigned seed) { _random.seed(seed); }

protected:
    void OnDestroy() override;

private:
    NotificationManager* _manager = nullptr;
    bool _isInitialized = false;
    bool _clearWanted = false;
    std::mt19937 _random{std::random_device{}()};
    engine::ScopedSubscription _languageChanged;
};

}  // namespace trelvik
