/*
 * Schedules a rotating series of local reminders and remembers where the rotation stands.
 * Initialize subscribes to language changes and schedules once; each later scheduling clears the
 * old reminders, works out from the stored timestamp how many have come due, advances the stored
 * index by that number and fills one message per delay. Index and timestamp persist in storage, so
 * the rotation continues across launches.
 */
#include "app/trust/LocalNotificationsSystem.h"

#include <algorithm>
#include <chrono>

#include "app/cashout/CashoutController.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/TimeUtility.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/trust/NotificationManager.h"
#include "app/trust/NotificationsSystem.h"

namespace trelvik {

void LocalNotificationsSystem::Initialize(NotificationManager* manager) {
    // A later call may replace the manager, but it neither subscribes nor schedules again; null
    // keeps the current one.
    if (manager) _manager = manager;
    if (_isInitialized) return;
    _isInitialized = true;
    if (auto* storage = StorageSystem::Instance())
        _languageChanged = storage->storedCurrentLanguage.OnValueChanged.SubscribeScoped([this] { ScheduleNotifications(); });
    ScheduleNotifications();
}

void LocalNotificationsSystem::OnDestroy() {
    _languageChanged.Reset();
    Singleton<LocalNotificationsSystem>::OnDestroy();
}

// Leaves the stored index and timestamp alone; only ScheduleNotifications moves the rotation.
void LocalNotificationsSystem::ClearAllNotifications() {
    // Before the token has come (a banned user at start-up) the manager is
    // the notifications system's all the same.
    if (!_manager)
        if (auto* notifications = NotificationsSystem::Instance()) _manager = &notifications->Manager();
    if (_manager) _manager->ClearScheduledNotifications();
}

int LocalNotificationsSystem::RandomValue(int min, int max) {
    // The distribution needs its lower bound to be no greater than its upper one, so empty or
    // reversed ranges end here. For 5 and 8 the result is 5, 6 or 7.
    if (min >= max) return min;
    std::uniform_int_distribution<int> values(min, max - 1);
    return values(_random);
}

std::optional<std::string> LocalNotificationsSystem::GetNotificationMessage(const LocalNotificationData& notification) {
    std::string message = LocalizationSystem::Localize(notification.message);
    const auto fill = [&message](const std::string& value) {
        // 7 is the length of "{value}". The search resumes behind the inserted text, so a value
        // that itself contains the placeholder is not expanded again.
        for (auto at = message.find("{value}"); at != std::string::npos; at = message.find("{value}", at + value.size()))
            message.replace(at, 7, value);
    };
    // Bounds take precedence over a game name: when both are configured, only the amount is filled
    // in.
    if (!notification.minValue.empty() && !notification.maxValue.empty()) {
        auto* cashout = CashoutController::Instance();
        const std::string currency = cashout ? cashout->Currency() : std::string();
        const auto min = notification.minValue.find(currency);
        const auto max = notification.maxValue.find(currency);
        // The user's currency is used only if both maps have it; a lower bound alone leads to the
        // USD pair, never to a mix of two currencies.
        if (!currency.empty() && min != notification.minValue.end() && max != notification.maxValue.end()) {
            fill(std::to_string(RandomValue(min->second, max->second)) + cashout->CurrencySymbol());
            return message;
        }
        const auto usdMin = notification.minValue.find("USD");
        const auto usdMax = notification.maxValue.find("USD");
        if (usdMin == notification.minValue.end() || usdMax == notification.maxValue.end()) return std::nullopt;
        fill(std::to_string(RandomValue(usdMin->second, usdMax->second)) + "$");
        return message;
    }
    if (notification.randomInstalledGameValue) {
        auto* games = LocalGamesSystem::Instance();
        const auto installed = games ? games->PlayedGames() : std::vector<GameItemData>{};
        if (installed.empty()) return std::nullopt;
        std::uniform_int_distribution<std::size_t> pick(0, installed.size() - 1);
        fill(installed[pick(_random)].app_name);
    }
    return message;
}

void LocalNotificationsSystem::ScheduleNotifications() {
    if (!_manager) return;
    _manager->ClearScheduledNotifications();
    auto* storage = StorageSystem::Instance();
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!storage) return;
    const LocalNotificationsData data =
        config && config->local_notifications_data.value ? *config->local_notifications_data.value
                                                         : LocalNotificationsData{};
    const std::int64_t now = DateTimeExtensions::ToTimestamp(TimeUtility::DeviceUtcNow());
    const int count = static_cast<int>(data.notifications.size());
    int index = storage->storedLastNotificationIndexShown.Value();
    const std::int64_t last = storage->storedScheduleNotificationsTimestamp.Value();
    if (last != 0 && count > 0) {
        // Whole hours, rounded down, so 90 minutes count as 1. A device clock that was set back
        // gives 0 instead of a negative time.
        const std::int64_t hours = std::max<std::int64_t>(0, (now - last) / 3600);
        const int fired = static_cast<int>(
            std::count_if(data.delays.begin(), data.delays.end(), [hours](int delay) { return delay <= hours; }));
        // With 5 notifications, index 3, delays of 24, 48 and 72 and 50 hours gone, two have fired
        // and the index becomes (3 + 2) % 5 = 0. Adding count before the second modulo keeps a
        // negative stored index in range: -3 with none fired gives 2.
        index = ((index + fired) % count + count) % count;
        storage->storedLastNotificationIndexShown.SetValue(index);
        storage->storedLastNotificationIndexShown.Save();
    }
    // Written only after the old value has been used above. It becomes the starting point for the
    // next count, even when the series is empty.
    storage->storedScheduleNotificationsTimestamp.SetValue(static_cast<std::int32_t>(now));
    storage->storedScheduleNotificationsTimestamp.Save();
    if (count == 0) return;
    for (std::size_t i = 0; i < data.delays.size(); ++i) {
        // Wraps round when there are more delays than notifications: 2 notifications, index 1 and
        // 3 delays give 1, 0, 1.
        const auto& notification = data.notifications[(index + i) % count];
        auto message = GetNotificationMessage(notification);
        // A skipped notification leaves its delay unused; the following ones keep their own
        // delays.
        if (!message) continue;
        _manager->ScheduleNotification(LocalizationSystem::Localize(notification.title), *message, data.delays[i]);
    }
}

}  // namespace trelvik
