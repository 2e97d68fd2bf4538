/*
 * Wraps the notifications library and brings its answer back to the main thread. The base class's
 * Initialize reaches HandleInitialize; the answer then passes through OnInitCompleted to the
 * stored callback. The _initialized flag set there decides whether a clear must be repeated and
 * whether foreground changes are passed on.
 */
#include "app/trust/NotificationManager.h"

#include <charconv>
#include <random>

#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/logging/ChannelLoggers.h"
#include "engine/platform/PlatformBridge.h"
#include "kits/KitRegistry.h"

namespace trelvik {

AndroidNotificationsManager::AndroidNotificationsManager()
    : _plugin(kits::Registry::Notifications()), _self(std::make_shared<AndroidNotificationsManager*>(this)) {}

// Nulling the pointer also covers a callback that still holds the shared cell from lock().
AndroidNotificationsManager::~AndroidNotificationsManager() { *_self = nullptr; }

void AndroidNotificationsManager::HandleInitialize() {
    std::weak_ptr<AndroidNotificationsManager*> self = _self;
    _plugin->Init([self](const std::string& token) {
        // The library's thread: over to the main thread first.
        Dispatcher::RunOnMain([self, token] {
            if (auto live = self.lock(); live && *live) (*live)->OnInitCompleted(token);
        });
    });
    // Goes to the library directly, because SetAppInForeground drops calls until _initialized is
    // set.
    _plugin->SetAppInForeground(true);
}

void AndroidNotificationsManager::OnInitCompleted(const std::string& token) {
    _initialized = true;
    // The repeated clear runs before InitializeCompleted, so anything the callback schedules is
    // not wiped by it.
    if (_clearPending) {
        _clearPending = false;
        _plugin->ClearScheduledNotifications();
    }
    InitializeCompleted(token);
}

void AndroidNotificationsManager::ScheduleNotification(const std::string& title, const std::string& message,
                                                       int delayHours) {
    // The id is drawn at random and not kept, so a single reminder cannot be addressed later.
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> ids(0, 2147483646);
    _plugin->ScheduleNotification(ids(random), title, message, delayHours);
}

void AndroidNotificationsManager::ClearScheduledNotifications() {
    // The library's clear needs no token; before "onInit" it runs again then.
    if (!_initialized) _clearPending = true;
    _plugin->ClearScheduledNotifications();
}

void AndroidNotificationsManager::OpenSettings() { _plugin->OpenSettings(); }

void AndroidNotificationsManager::SetAppInForeground(bool inForeground) {
    if (_initialized) _plugin->SetAppInForeground(inForeground);
}

std::optional<int> AndroidNotificationsManager::SdkLevel(const std::string& operatingSystem) {
    const auto at = operatingSystem.find("API-");
    if (at == std::string::npos) return std::nullopt;
    // Skips the four characters of "API-". "API-34 (x)" gives 34, as parsing stops at the first
    // non-digit; "API-" alone or a number too large for int gives none.
    const char* begin = operatingSystem.data() + at + 4;
    const char* end = operatingSystem.data() + operatingSystem.size();
    int level = 0;
    auto [stop, error] = std::from_chars(begin, end, level);
    if (error != std::errc() || stop == begin) return std::nullopt;
    return level;
}

bool AndroidNotificationsManager::NeedsToShowPrePrompt() const {
    const auto level = SdkLevel(engine::PlatformBridge::Instance().GetDeviceData().operatingSystem);
    if (!level) {
        TrelvikLogger::Log([] { return std::string("Failed to check if pre-prompt is needed: no SDK level"); },
                           LogSeverity::Warning);
        return true;
    }
    return *level > 32;
}

}  // namespace trelvik
