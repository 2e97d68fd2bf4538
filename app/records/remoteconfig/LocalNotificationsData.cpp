#include "app/records/remoteconfig/LocalNotificationsData.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, LocalNotificationData& record) {
    RecordJson::RequireObject(j, "LocalNotificationData");
    LocalNotificationData r;
    RecordJson::Member(j, "title", r.title);
    RecordJson::Member(j, "message", r.message);
    RecordJson::Member(j, "minValue", r.minValue);
    RecordJson::Member(j, "maxValue", r.maxValue);
    RecordJson::Member(j, "randomInstalledGameValue", r.randomInstalledGameValue);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const LocalNotificationData& r) {
    j = nlohmann::json{
        {"title", r.title},
        {"message", r.message},
        {"minValue", r.minValue},
        {"maxValue", r.maxValue},
        {"randomInstalledGameValue", r.randomInstalledGameValue},
    };
}

void from_json(const nlohmann::json& j, LocalNotificationsData& record) {
    RecordJson::RequireObject(j, "LocalNotificationsData");
    LocalNotificationsData r;
    RecordJson::Member(j, "notifications", r.notifications);
    RecordJson::Member(j, "delays", r.delays);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const LocalNotificationsData& r) {
    j = nlohmann::json{
        {"notifications", r.notifications},
        {"delays", r.delays},
    };
}

}  // namespace trelvik
