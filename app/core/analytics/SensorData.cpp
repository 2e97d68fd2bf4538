/*
 * Turns the change a sensor collected into a rate per second and restarts the collecting.
 */
#include "app/core/analytics/SensorData.h"

namespace trelvik {

float SensorData::GetNormalizedAccumulatedValue(double timeDelta) {
    if (timeDelta <= 0 || !IsAvailable) return -1;
    const float value = static_cast<float>(AccumulatedChange / timeDelta);
    AccumulatedChange = 0;
    return value;
}

}  // namespace trelvik
