#include "app/ui/localization/ConditionalLocalizationKey.h"

namespace trelvik {

const std::string& ConditionalLocalizationKey::ActiveLocalizationKey() const {
    return _resolverSetUp ? _resolver.ActiveKey() : _localizationKey;
}

void ConditionalLocalizationKey::SetUpResolver(const std::string& objectName, std::function<void()> onChanged) {
    if (!_hasConditionOverrides || _resolverSetUp) return;
    _objectName = objectName;
    _activeKeyChanged = _resolver.OnActiveKeyChanged.SubscribeScoped(std::move(onChanged));
    _resolverSetUp = true;
    _resolver.Initialize(_objectName, _localizationKey, _localizationKeyPairs);
}

void ConditionalLocalizationKey::DisposeResolver() {
    _activeKeyChanged.Reset();
    _resolver.Dispose();
    _resolverSetUp = false;
}

bool ConditionalLocalizationKey::ChangeKey(std::string key) {
    if (key == _localizationKey) return false;
    _localizationKey = std::move(key);
    // The resolver falls back to the new key from now on.
    if (_resolverSetUp) _resolver.Initialize(_objectName, _localizationKey, _localizationKeyPairs);
    return true;
}

}  // namespace trelvik
