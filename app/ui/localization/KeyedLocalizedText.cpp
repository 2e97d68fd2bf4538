#include "app/ui/localization/KeyedLocalizedText.h"

namespace trelvik {

void KeyedLocalizedText::Awake() {
    TextElement::Awake();
    if (!_hasConditionOverrides) return;
    _activeKeyChanged = _resolver.OnActiveKeyChanged.SubscribeScoped([this] { ApplyLocalization(); });
    _resolverSetUp = true;
    _resolver.Initialize(Object().Name(), _localizationKey, _localizationKeyPairs);
}

void KeyedLocalizedText::OnDestroy() {
    _activeKeyChanged.Reset();
    _resolver.Dispose();
    _resolverSetUp = false;
    TextElement::OnDestroy();
}

const std::string& KeyedLocalizedText::ActiveLocalizationKey() const {
    return _resolverSetUp ? _resolver.ActiveKey() : _localizationKey;
}

void KeyedLocalizedText::SetLocalizationKey(std::string key) {
    if (key == _localizationKey) return;
    _localizationKey = std::move(key);
    if (_resolverSetUp) {
        // Its choice, made again with the new fallback, applies.
        _resolver.Initialize(Object().Name(), _localizationKey, _localizationKeyPairs);
    } else {
        ApplyLocalization();
    }
}

}  // namespace trelvik
