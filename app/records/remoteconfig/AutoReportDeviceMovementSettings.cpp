#include "app/records/remoteconfig/AutoReportDeviceMovementSettings.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, AutoReportDeviceMovementSettings& record) {
    RecordJson::RequireObject(j, "AutoReportDeviceMovementSettings");
    AutoReportDeviceMovementSettings r;
    RecordJson::Member(j, "enabled", r.enabled);
    RecordJson::Member(j, "reportAccelerometer", r.reportAccelerometer);
    RecordJson::Member(j, "reportGyroscope", r.reportGyroscope);
    RecordJson::Member(j, "reportMagnetometer", r.reportMagnetometer);
    RecordJson::Member(j, "updateInterval", r.updateInterval);
    RecordJson::Member(j, "reportInterval", r.reportInterval);
    record = r;
}

void to_json(nlohmann::json& j, const AutoReportDeviceMovementSettings& r) {
    j = nlohmann::json{
        {"enabled", r.enabled},
        {"reportAccelerometer", r.reportAccelerometer},
        {"reportGyroscope", r.reportGyroscope},
        {"reportMagnetometer", r.reportMagnetometer},
        {"updateInterval", r.updateInterval},
        {"reportInterval", r.reportInterval},
    };
}

}  // namespace trelvik
