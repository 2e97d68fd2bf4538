#pragma once

namespace trelvik {

// The testers' preset selector as the remote-configuration system opens it.
class IPresetSelector {
public:
    virtual ~IPresetSelector() = default;
    // Asks for the preset names and lists them.
    virtual void LoadConfigs() = 0;
};

}  // namespace trelvik
