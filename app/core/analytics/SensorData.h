#pragma once

#include "engine/platform/PlatformBridge.h"

namespace trelvik {

// One source of the device-movement report (accelerometer, gyroscope,
// magnetometer vector or compass heading) and the change it collected since
// the last report.
struct SensorData {
    bool IsAvailable = false;
    engine::SensorVector LastValue;
    float LastHeading = 0;
    float AccumulatedChange = 0;

    // The collected change per second of the time delta, which then starts
    // again from 0; -1 when the delta is not positive or the source is not
    // available (the collected change is then kept).
    float GetNormalizedAccumulatedValue(double timeDelta);
};

}  // namespace trelvik
