#pragma once

#include <string>

#include "app/core/localization/LocalizationSystem.h"
#include "app/ui/localization/LocalizedTextBase.h"

namespace trelvik {

// The translation of the key of the platform the app runs on. This is the
// Android build, so the Android key is shown. The iOS key reads as the
// Android one when the remote configuration has iOS builds use the Android
// texts, unless `_ignoreUserAttribution` is set. While the configuration is
// not ready, an active text applies again once it is.
class PlatformDependentLocalizedText : public LocalizedTextBase {
public:
    // ---- designer data
    TextCase _textCase = TextCase::AsIs;
    std::string _androidLocalizationKey;
    std::string _iOSLocalizationKey;
    bool _ignoreUserAttribution = false;

    const std::string& AndroidLocalizationKey() const { return _androidLocalizationKey; }
    const std::string& IOSLocalizationKey() const;
    // A different key applies at once; the same key does nothing.
    void SetAndroidLocalizationKey(std::string key);
    void SetIOSLocalizationKey(std::string key);

    void Activate() override;
    void Deactivate() override;
    void ApplyLocalization() override;
    virtual std::string GetText();

private:
    bool _subscribedToRemoteConfig = false;
    engine::ScopedSubscription _remoteConfigInitialized;
};

}  // namespace trelvik
