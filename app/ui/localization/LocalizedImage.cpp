/*
 * Joins a remotely configured base address and a translated path, and gives the result to the
 * image once a key is chosen and localization is ready.
 */
#include "app/ui/localization/LocalizedImage.h"

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"

namespace trelvik {

void LocalizedImage::SetLocalizationKey(std::string key) {
    if (key == _localizationKey) return;
    _localizationKey = std::move(key);
    ApplyLocalization();
}

std::string LocalizedImage::ImageAddress() const {
    auto* remoteConfig = TR_RemoteConfigSystem::Instance();
    // Without a configuration system the base is empty, and the address is the translated path
    // alone.
    std::string address = remoteConfig ? remoteConfig->image_cloud_url.value : std::string();
    return address + LocalizationSystem::Localize(_localizationKey, TextCase::AsIs);
}

void LocalizedImage::ApplyLocalization() {
    if (_localizationKey == LocalizationSystem::NOT_SET) return;
    if (!LocalizationActivation::IsReady()) return;
    LocalizationApplied();
    SetImage(ImageAddress());
}

}  // namespace trelvik
