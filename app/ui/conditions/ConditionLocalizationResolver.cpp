/*
 * Turns the list of pairs into one active key, worked out afresh from the whole list at each
 * change that a held condition raises.
 */
#include "app/ui/conditions/ConditionLocalizationResolver.h"

#include "app/core/lifecycle/ActionExtensions.h"
#include "app/ui/conditions/ConditionPair.h"

namespace trelvik {

void ConditionLocalizationResolver::Initialize(std::string objectName, std::string defaultKey,
                                               std::optional<std::vector<ConditionLocalizationKeyPair>> keyPairs) {
    // Needed here as well as in Subscribe, because a call without pairs returns before Subscribe
    // could drop the earlier hold.
    Dispose();
    _objectName = std::move(objectName);
    _defaultKey = std::move(defaultKey);
    _keyPairs = std::move(keyPairs);
    _activeKey = _defaultKey;
    if (!_keyPairs) return;
    _subscriptions.Subscribe(*_keyPairs, [this] { UpdateActiveKey(); }, "ConditionLocalizationKeyPair", _objectName);
    // Follows Subscribe, so each condition present has had its Init before it is first asked. An
    // empty list still raises the event, with the default key.
    UpdateActiveKey();
}

void ConditionLocalizationResolver::Dispose() {
    _subscriptions.Unsubscribe();
}

void ConditionLocalizationResolver::UpdateActiveKey() {
    const auto* pair = _keyPairs ? FirstActiveMatch(*_keyPairs) : nullptr;
    _activeKey = pair ? pair->LocalizationKey() : _defaultKey;
    ActionExtensions::Fire(OnActiveKeyChanged);
}

}  // namespace trelvik
