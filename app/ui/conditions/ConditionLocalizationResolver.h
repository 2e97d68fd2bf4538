#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ui/conditions/BaseCondition.h"
#include "app/ui/conditions/ConditionSubscriptions.h"
#include "engine/events/Event.h"

namespace trelvik {

// A localisation key that applies while its condition gives the expected
// answer (designer data, kept in a text component). The condition may be
// missing: the resolver reports and skips such a pair.
struct ConditionLocalizationKeyPair {
    BaseCondition* Condition = nullptr;
    bool ExpectedResult = true;
    std::string _localizationKey;

    const std::string& LocalizationKey() const { return _localizationKey; }
};

// Chooses the key a localized text shows: the key of the first pair whose
// condition is active and gives its expected answer, else the default key.
// Held by value in its owner, which calls Initialize when set up, translates
// ActiveKey, translates again on OnActiveKeyChanged (raised after every
// choice, also when the key stayed) and calls Dispose when destroyed.
class ConditionLocalizationResolver {
public:
    ConditionLocalizationResolver() = default;
    ConditionLocalizationResolver(const ConditionLocalizationResolver&) = delete;
    ConditionLocalizationResolver& operator=(const ConditionLocalizationResolver&) = delete;
    ~ConditionLocalizationResolver() { Dispose(); }

    // Stores the values and takes the default key; without pairs nothing more
    // happens. Otherwise holds each pair's condition and chooses once.
    void Initialize(std::string objectName, std::string defaultKey,
                    std::optional<std::vector<ConditionLocalizationKeyPair>> keyPairs);
    // Lets go of the conditions held (nothing when none are).
    void Dispose();

    // Empty before Initialize.
    const std::string& ActiveKey() const { return _activeKey; }
    engine::Event<> OnActiveKeyChanged;

private:
    void UpdateActiveKey();

    std::string _objectName;
    std::string _defaultKey;
    std::optional<std::vector<ConditionLocalizationKeyPair>> _keyPairs;
    std::string _activeKey;
    ConditionSubscriptions _subscriptions;
};

}  // namespace trelvik
