#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/attribution/TR_AttributionData.h"
#include "app/core/remoteconfig/IConfigOverrideProcessor.h"
#include "app/records/remoteconfig/ConfigOverrideCondition.h"

namespace trelvik {

// Gives remote-configuration items a different value for installs from a
// given attribution source. The conditions come from
// "config_override_conditions"; each item may have an override text under
// its key followed by "_generic_override", listing candidate values guarded
// by condition names. The first candidate whose conditions hold for the
// stored attribution data is loaded into the item.
//
// Errors never leave the processor: each level logs its own message on the
// remote-configuration channel and the items keep their values.
class RemoteConfigItemList;

class ConfigOverrideProcessor : public IConfigOverrideProcessor {
public:
    static constexpr const char* OVERRIDE_SUFFIX = "_generic_override";

    // What the overrides need of one item: its key and how it loads a text.
    struct Item {
        std::string key;
        std::function<void(const std::string& text)> loadFromString;
    };
    // The items, in registration order, as they stand when overrides are applied.
    using ItemSource = std::function<std::vector<Item>()>;
    // The remote-configuration service's text under a key ("" when it has none).
    using ServiceTextSource = std::function<std::string(const std::string& key)>;

    ConfigOverrideProcessor(std::optional<std::vector<ConfigOverrideCondition>> conditions, ItemSource items,
                            ServiceTextSource serviceText);

    // The processor of a remote-configuration system: over its items (the
    // live ones at each application, in registration order) and the texts of
    // the process's remote-configuration service. The list must outlive it.
    static std::unique_ptr<IConfigOverrideProcessor> Make(const std::vector<ConfigOverrideCondition>& conditions,
                                                          const RemoteConfigItemList& items);
    // Makes remote-configuration systems use this processor.
    static void Install();

    // Applies every item's override, unless there are no conditions or no
    // conversion data has been received.
    void ApplyAllOverrides() override;
    // Texts that take the place of the service's under the override keys.
    void SetPresetValues(std::map<std::string, std::string> presetValues) override;

    // The override of one item from the preset text or else the service's text.
    void TryApplyOverride(const Item& item, const TR_AttributionData& attribution);
    // Loads the first matching candidate of the override text into the item.
    void SyncOverride(const Item& item, const std::string& text, const TR_AttributionData& attribution);
    // An empty list matches; otherwise the first defined, valid condition
    // among the names (names without a condition are skipped).
    bool IsConditionMatch(const std::vector<std::string>& names, const TR_AttributionData& attribution) const;

    const std::vector<ConfigOverrideCondition>& Conditions() const { return _conditions; }

private:
    std::vector<ConfigOverrideCondition> _conditions;
    std::optional<std::map<std::string, std::string>> _presetValues;
    ItemSource items_;
    ServiceTextSource serviceText_;
};

}  // namespace trelvik
