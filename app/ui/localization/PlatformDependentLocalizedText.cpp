/*
 * Shows the translation of the Android key while also holding a key for iOS. The setters,
 * activation and the remote configuration's initialized event lead to ApplyLocalization, which
 * takes its text from the virtual GetText. A derived class can therefore change the text and keep
 * the readiness check.
 */
#include "app/ui/localization/PlatformDependentLocalizedText.h"

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"

namespace trelvik {

const std::string& PlatformDependentLocalizedText::IOSLocalizationKey() const {
    // The substitution happens only on reading: the stored iOS key stays as it is, and
    // SetIOSLocalizationKey compares with that stored key, not with this result.
    if (RCiOSSkinSettings::UseAndroidTexts() && !_ignoreUserAttribution) return _androidLocalizationKey;
    return _iOSLocalizationKey;
}

void PlatformDependentLocalizedText::SetAndroidLocalizationKey(std::string key) {
    if (key == _androidLocalizationKey) return;
    _androidLocalizationKey = std::move(key);
    ApplyLocalization();
}

void PlatformDependentLocalizedText::SetIOSLocalizationKey(std::string key) {
    if (key == _iOSLocalizationKey) return;
    _iOSLocalizationKey = std::move(key);
    ApplyLocalization();
}

void PlatformDependentLocalizedText::Activate() {
    LocalizedTextBase::Activate();
    auto* remoteConfig = TR_RemoteConfigSystem::Instance();
    // The flag keeps a repeated Activate from subscribing again. Deactivate clears the flag
    // together with the subscription, so the next activation can subscribe if the configuration is
    // still not initialized.
    if (remoteConfig && !remoteConfig->IsInitialized() && !_subscribedToRemoteConfig) {
        _remoteConfigInitialized = remoteConfig->OnInitialized.SubscribeScoped([this] { ApplyLocalization(); });
        _subscribedToRemoteConfig = true;
    }
}

void PlatformDependentLocalizedText::Deactivate() {
    LocalizedTextBase::Deactivate();
    _remoteConfigInitialized.Reset();
    _subscribedToRemoteConfig = false;
}

void PlatformDependentLocalizedText::ApplyLocalization() {
    if (!LocalizationActivation::IsReady()) return;
    LocalizationApplied();
    SetText(GetText());
}

std::string PlatformDependentLocalizedText::GetText() {
    return LocalizationSystem::Localize(_androidLocalizationKey, _textCase);
}

}  // namespace trelvik
