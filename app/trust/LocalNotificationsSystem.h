#pragma once

#include <string>
#include <vector>

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The local notifications this device has scheduled. Only scheduling by
// identifier and clearing are here yet; the notifications feature fills in
// the rest.
class LocalNotificationsSystem : public Singleton<LocalNotificationsSystem> {
public:
    void Schedule(std::string identifier) { _scheduled.push_back(std::move(identifier)); }
    const std::vector<std::string>& Scheduled() const { return _scheduled; }
    // Removes every scheduled and every shown local notification.
    void ClearAllNotifications() { _scheduled.clear(); }

private:
    std::vector<std::string> _scheduled;
};

}  // namespace trelvik
