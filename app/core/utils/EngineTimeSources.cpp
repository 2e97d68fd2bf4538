#include "app/core/utils/EngineTimeSources.h"

#include <chrono>

#include "app/core/utils/TimeUtility.h"
#include "engine/scene/World.h"

namespace trelvik {

void InstallEngineTimeSources() {
    TimeUtility::SetDeviceUtcNowSource([] {
        engine::World* world = engine::World::Current();
        return world ? world->UtcNow() : std::chrono::system_clock::now();
    });
}

void UninstallEngineTimeSources() {
    TimeUtility::SetDeviceUtcNowSource({});
}

}  // namespace trelvik
