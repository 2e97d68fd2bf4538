#pragma once

#include <string>
#include <vector>

#include "app/core/localization/LocalizationSystem.h"
#include "app/ui/conditions/ConditionLocalizationResolver.h"
#include "app/ui/localization/LocalizedTextBase.h"
#include "engine/events/Event.h"

namespace trelvik {

// A localized text with the designer's key and its optional condition
// overrides: while a pair's condition gives its expected answer, the pair's
// key is shown instead (ConditionLocalizationResolver, set up when the
// object is created and let go when it is destroyed).
class KeyedLocalizedText : public LocalizedTextBase {
public:
    // ---- designer data
    TextCase _textCase = TextCase::AsIs;
    std::string _localizationKey;
    bool _hasConditionOverrides = false;
    std::vector<ConditionLocalizationKeyPair> _localizationKeyPairs;

    const std::string& LocalizationKey() const { return _localizationKey; }
    // A different key applies at once (with overrides, it is the resolver's
    // new fallback); the same key does nothing.
    void SetLocalizationKey(std::string key);
    // The resolver's key when overrides are set up, else the designer's key.
    const std::string& ActiveLocalizationKey() const;

protected:
    void Awake() override;
    void OnDestroy() override;

    ConditionLocalizationResolver _resolver;

private:
    bool _resolverSetUp = false;
    engine::ScopedSubscription _activeKeyChanged;
};

}  // namespace trelvik
