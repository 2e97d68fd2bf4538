#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace trelvik {

// Shows its object only while the remote "trust_screen_settings" switches
// its setting on (a setting it does not name counts as off). Checked each
// time the object is switched on.
class UI_RemoteTrustSettingDependent : public engine::Component {
public:
    // ---- designer data
    std::string remoteSettingParam;

    // Whether the remote settings switch the setting on.
    static bool IsSettingOn(const std::string& name);

protected:
    void OnEnable() override;
};

}  // namespace trelvik
