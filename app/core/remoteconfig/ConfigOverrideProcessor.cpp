#include "app/core/remoteconfig/ConfigOverrideProcessor.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/RemoteConfigHooks.h"
#include "app/core/remoteconfig/items/RemoteConfigItemBase.h"
#include "app/records/remoteconfig/ConfigOverridesData.h"
#include "app/records/remoteconfig/RecordJson.h"
#include "app/core/storage/StorageSystem.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"

namespace trelvik {

namespace {
void Log(std::string message, LogSeverity severity = LogSeverity::Info) {
    TR_RemoteConfigLogger::Log([message = std::move(message)] { return message; }, severity);
}
}  // namespace

ConfigOverrideProcessor::ConfigOverrideProcessor(std::optional<std::vector<ConfigOverrideCondition>> conditions,
                                                 ItemSource items, ServiceTextSource serviceText)
    : _conditions(std::move(conditions).value_or(std::vector<ConfigOverrideCondition>{})),
      items_(std::move(items)),
      serviceText_(std::move(serviceText)) {}

std::unique_ptr<IConfigOverrideProcessor> ConfigOverrideProcessor::Make(
    const std::vector<ConfigOverrideCondition>& conditions, const RemoteConfigItemList& items) {
    const RemoteConfigItemList* list = &items;
    auto itemSource = [list] {
        std::vector<Item> targets;
        for (RemoteConfigItemBase* item : list->Items())
            targets.push_back({item->ConfigName(), [item](const std::string& text) { item->LoadFromString(text); }});
        return targets;
    };
    auto serviceText = [](const std::string& key) { return kits::RemoteConfig()->GetValue(key).StringValue(); };
    return std::make_unique<ConfigOverrideProcessor>(conditions, std::move(itemSource), std::move(serviceText));
}

void ConfigOverrideProcessor::Install() { RemoteConfigHooks::Current().makeOverrideProcessor = &Make; }

void ConfigOverrideProcessor::SetPresetValues(std::map<std::string, std::string> presetValues) {
    _presetValues = std::move(presetValues);
}

void ConfigOverrideProcessor::ApplyAllOverrides() {
    try {
        if (_conditions.empty()) {
            Log("Skipping config overrides - no conditions are defined");
            return;
        }
        auto* storage = StorageSystem::Instance();
        if (!storage || !storage->storedAppsflyerConversionData.Value()) {
            Log("Skipping config overrides - conversion data not available");
            return;
        }
        const TR_AttributionData attribution = storage->storedAttributionData.Value();
        Log("Applying config overrides for attribution: network=" + attribution.network +
            ", campaign=" + attribution.campaign);
        if (!items_) return;
        for (const auto& item : items_()) TryApplyOverride(item, attribution);
    } catch (const std::exception& e) {
        TR_RemoteConfigLogger::Exception(e, LogSeverity::Error, "Error in ApplyAllOverrides: " + std::string(e.what()));
    }
}

void ConfigOverrideProcessor::TryApplyOverride(const Item& item, const TR_AttributionData& attribution) {
    const std::string key = item.key + OVERRIDE_SUFFIX;
    try {
        std::string text;
        if (_presetValues) {
            if (auto preset = _presetValues->find(key); preset != _presetValues->end()) text = preset->second;
        }
        // A preset text takes the place of the service's.
        if (text.empty() && serviceText_) text = serviceText_(key);
        if (text.empty()) return;
        SyncOverride(item, text, attribution);
    } catch (const std::exception& e) {
        Log("Error getting override for " + key + ": " + e.what(), LogSeverity::Error);
    }
}

void ConfigOverrideProcessor::SyncOverride(const Item& item, const std::string& text,
                                           const TR_AttributionData& attribution) {
    try {
        const auto parsed = RecordJson::Parse(text);
        if (parsed.is_null()) return;
        const auto data = parsed.get<ConfigOverridesData>();
        for (const auto& entry : data.overrides) {
            if (IsConditionMatch(entry.conditions, attribution)) {
                Log("Conditions met for " + item.key + " override: " + entry.name + ", applying");
                if (item.loadFromString) item.loadFromString(entry.ConfigText());
                return;
            }
            Log("Conditions not met for " + item.key + " override: " + entry.name);
        }
    } catch (const std::exception& e) {
        Log("Failed to apply override for " + item.key + ": " + e.what(), LogSeverity::Error);
    }
}

bool ConfigOverrideProcessor::IsConditionMatch(const std::vector<std::string>& names,
                                               const TR_AttributionData& attribution) const {
    if (names.empty()) return true;
    for (const auto& name : names) {
        for (const auto& condition : _conditions) {
            if (condition.name != name) continue;
            // The first condition of that name decides for the name.
            if (condition.IsValid(attribution.network, attribution.campaign, attribution.siteid)) return true;
            break;
        }
    }
    return false;
}

}  // namespace trelvik
