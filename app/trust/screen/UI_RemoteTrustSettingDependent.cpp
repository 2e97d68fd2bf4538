/*
 * Switches its object off on enable when the remote setting is off. Nothing here switches it on
 * again, so a new check needs another activation from outside.
 */
#include "app/trust/screen/UI_RemoteTrustSettingDependent.h"

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

bool UI_RemoteTrustSettingDependent::IsSettingOn(const std::string& name) {
    auto* config = TR_RemoteConfigSystem::Instance();
    // A missing config counts as off too.
    if (!config) return false;
    const auto& settings = config->trust_screen_settings.value;
    auto found = settings.find(name);
    return found != settings.end() && found->second;
}

void UI_RemoteTrustSettingDependent::OnEnable() {
    if (!IsSettingOn(remoteSettingParam)) Object().SetActive(false);
}

}  // namespace trelvik
