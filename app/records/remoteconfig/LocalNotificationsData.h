#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace trelvik {

// One local notification's texts and the ranges of the values put into them.
struct LocalNotificationData {
    std::string title;
    std::string message;
    std::map<std::string, int> minValue;
    std::map<std::string, int> maxValue;
    bool randomInstalledGameValue = false;

    bool operator==(const LocalNotificationData&) const = default;
};

// "local_notifications_data".
struct LocalNotificationsData {
    std::vector<LocalNotificationData> notifications;
    std::vector<int> delays;

    bool operator==(const LocalNotificationsData&) const = default;
};

void from_json(const nlohmann::json& j, LocalNotificationData& record);
void to_json(nlohmann::json& j, const LocalNotificationData& record);
void from_json(const nlohmann::json& j, LocalNotificationsData& record);
void to_json(nlohmann::json& j, const LocalNotificationsData& record);

}  // namespace trelvik
