#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/remoteconfig/IConfigOverrideProcessor.h"
#include "app/core/remoteconfig/IRemoteConfigPresetLoader.h"
#include "app/records/remoteconfig/ConfigOverrideCondition.h"

namespace trelvik {

class RemoteConfigItemList;

// What the remote-configuration system needs from the overrides and the
// presets. Each is filled in by its own system; an empty one is skipped.
// Process-wide, main thread only.
struct RemoteConfigHooks {
    // Makes the override processor for the conditions, over the system's items.
    std::function<std::unique_ptr<IConfigOverrideProcessor>(const std::vector<ConfigOverrideCondition>& conditions,
                                                            const RemoteConfigItemList& items)>
        makeOverrideProcessor;

    // Loads saved presets; none in a build without presets.
    std::shared_ptr<IRemoteConfigPresetLoader> presetLoader;

    static RemoteConfigHooks& Current();
    // Every hook empty (test isolation).
    static void Reset();
};

}  // namespace trelvik
