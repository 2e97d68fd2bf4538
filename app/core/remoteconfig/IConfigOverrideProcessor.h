#pragma once

#include <map>
#include <string>

namespace trelvik {

// Applies the attribution-based overrides to the items of one
// remote-configuration system. Errors never leave it: it logs them and the
// items keep their values.
class IConfigOverrideProcessor {
public:
    virtual ~IConfigOverrideProcessor() = default;

    // Applies every item's override, in registration order.
    virtual void ApplyAllOverrides() = 0;
    // Override texts that take the place of the service's (build-time
    // defaults, a preset): key to text.
    virtual void SetPresetValues(std::map<std::string, std::string> presetValues) = 0;
};

}  // namespace trelvik
