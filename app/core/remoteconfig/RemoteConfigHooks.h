#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/remoteconfig/IConfigOverrideProcessor.h"
#include "app/core/remoteconfig/IRemoteConfigPresetLoader.h"
#include "app/core/remoteconfig/records/ConfigOverrideCondition.h"
#include "engine/events/Event.h"

namespace trelvik {

class RemoteConfigItemList;

// What the remote-configuration system needs from systems that sit beside it
// (analytics, attribution, the overrides, the presets). Each is filled in by
// its own system; an empty one is skipped. Process-wide, main thread only.
struct RemoteConfigHooks {
    using EventParameters = std::vector<std::pair<std::string, std::string>>;

    // Logs an analytics event with text parameters, in order.
    std::function<void(const std::string& eventName, const EventParameters& parameters)> logEvent;

    // Makes the override processor for the conditions, over the system's items.
    std::function<std::unique_ptr<IConfigOverrideProcessor>(const std::vector<ConfigOverrideCondition>& conditions,
                                                            const RemoteConfigItemList& items)>
        makeOverrideProcessor;

    // Subscribes to the attribution system's conversion-data updates (the
    // argument tells whether an answer arrived); the subscription ends when
    // the returned object goes.
    std::function<engine::ScopedSubscription(std::function<void(bool success)> listener)> subscribeConversionData;

    // Loads saved presets; none in a build without presets.
    std::shared_ptr<IRemoteConfigPresetLoader> presetLoader;

    static RemoteConfigHooks& Current();
    // Every hook empty (test isolation).
    static void Reset();
};

}  // namespace trelvik
