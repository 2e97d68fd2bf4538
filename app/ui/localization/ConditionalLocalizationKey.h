#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/core/localization/LocalizationSystem.h"
#include "app/ui/conditions/ConditionLocalizationResolver.h"
#include "engine/events/Event.h"

namespace trelvik {

// The designer's key of a localized text, with its optional condition
// overrides: while a pair's condition gives its expected answer, the pair's
// key is shown instead (ConditionLocalizationResolver).
class ConditionalLocalizationKey {
public:
    // ---- designer data
    TextCase _textCase = TextCase::AsIs;
    std::string _localizationKey;
    bool _hasConditionOverrides = false;
    std::vector<ConditionLocalizationKeyPair> _localizationKeyPairs;

    ConditionalLocalizationKey() = default;
    ConditionalLocalizationKey(const ConditionalLocalizationKey&) = delete;
    ConditionalLocalizationKey& operator=(const ConditionalLocalizationKey&) = delete;

    const std::string& LocalizationKey() const { return _localizationKey; }
    // The resolver's key when overrides are set up, else the designer's key.
    const std::string& ActiveLocalizationKey() const;

protected:
    // With overrides: sets up the resolver for the object, calling `onChanged`
    // after each of its choices (the first one included). Without: nothing.
    void SetUpResolver(const std::string& objectName, std::function<void()> onChanged);
    void DisposeResolver();
    // Stores a different key and gives the resolver it as its default; false
    // (and nothing changed) for the same key. With a resolver, its choice
    // calls `onChanged` again.
    bool ChangeKey(std::string key);

    bool ResolverInUse() const { return _resolverSetUp; }

    ConditionLocalizationResolver _resolver;

private:
    bool _resolverSetUp = false;
    std::string _objectName;
    engine::ScopedSubscription _activeKeyChanged;
};

}  // namespace trelvik
