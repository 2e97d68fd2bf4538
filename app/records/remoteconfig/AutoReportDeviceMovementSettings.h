#pragma once

#include <nlohmann/json.hpp>

namespace trelvik {

// "report_device_movement": which motion sensors are sampled and how often.
struct AutoReportDeviceMovementSettings {
    bool enabled = false;
    bool reportAccelerometer = false;
    bool reportGyroscope = false;
    bool reportMagnetometer = false;
    float updateInterval = 0.0f;
    float reportInterval = 0.0f;

    bool operator==(const AutoReportDeviceMovementSettings&) const = default;
};

void from_json(const nlohmann::json& j, AutoReportDeviceMovementSettings& record);
void to_json(nlohmann::json& j, const AutoReportDeviceMovementSettings& record);

}  // namespace trelvik
