#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "kits/notifications/NotificationsKit.h"

namespace trelvik {

// The platform side of notifications: push registration, the local
// schedule and the system's notification settings.
class NotificationManager {
public:
    virtual ~NotificationManager() = default;

    // Keeps the callback, then starts the platform side; the callback gets
    // the push token on the main thread.
    void Initialize(std::function<void(const std::string& token)> onInitCompleted) {
        _onInitCompleted = std::move(onInitCompleted);
        HandleInitialize();
    }
    void InitializeCompleted(const std::string& token) {
        if (_onInitCompleted) _onInitCompleted(token);
    }

    virtual void HandleInitialize() = 0;
    virtual void ScheduleNotification(const std::string& title, const std::string& message, int delayHours) = 0;
    virtual void ClearScheduledNotifications() = 0;
    virtual void OpenSettings() = 0;
    virtual bool NeedsToShowPrePrompt() const { return true; }

protected:
    std::function<void(const std::string& token)> _onInitCompleted;
};

// The manager over the maker's Android notifications library (simulated by
// kits::NotificationsKit). The library answers "init" on a thread of its
// own; the answer is handed to the main thread before anything is touched.
//
// A clear asked for before "onInit" (a banned user at start-up) is run on
// the library at once and again when "onInit" arrives, so no reminder
// outlives it.
class AndroidNotificationsManager : public NotificationManager {
public:
    AndroidNotificationsManager();
    ~AndroidNotificationsManager() override;

    void HandleInitialize() override;
    void ScheduleNotification(const std::string& title, const std::string& message, int delayHours) override;
    void ClearScheduledNotifications() override;
    void OpenSettings() override;
    // True above SDK level 32, or when the level cannot be read.
    bool NeedsToShowPrePrompt() const override;
    void SetAppInForeground(bool inForeground);

    bool IsInitialized() const { return _initialized; }
    // The SDK level in the engine's operating-system text ("... / API-34").
    static std::optional<int> SdkLevel(const std::string& operatingSystem);

private:
    void OnInitCompleted(const std::string& token);

    std::shared_ptr<kits::NotificationsKit> _plugin;
    bool _initialized = false;
    bool _clearPending = false;
    // Cleared when the manager goes, so a late "onInit" is dropped.
    std::shared_ptr<AndroidNotificationsManager*> _self;
};

}  // namespace trelvik
