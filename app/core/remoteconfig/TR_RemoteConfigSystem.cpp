#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/core/IStartupScreens.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/lifecycle/ActionExtensions.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/RemoteConfigHooks.h"
#include "app/records/remoteconfig/RecordJson.h"
#include "app/core/storage/StorageSystem.h"
#include "engine/scene/World.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"

namespace trelvik {

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

// ---- creation and the build-time defaults

void TR_RemoteConfigSystem::Awake() {
    Singleton<TR_RemoteConfigSystem>::Awake();
    if (!IsPrimaryInstance()) return;
    LoadBuildTimeDefaults();
}

void TR_RemoteConfigSystem::OnDestroy() {
    conversionSubscription_.Reset();
    Singleton<TR_RemoteConfigSystem>::OnDestroy();
}

std::optional<std::map<std::string, std::string>> TR_RemoteConfigSystem::ReadDefaultsAsset(
    const engine::Assets& assets) {
    if (!assets.Exists(kDefaultsAssetName)) return std::nullopt;
    auto text = assets.LoadText(kDefaultsAssetName);
    if (!text) throw std::runtime_error(assets.LastError());
    const auto parsed = nlohmann::json::parse(*text);
    if (!parsed.is_object())
        throw std::runtime_error(std::string(kDefaultsAssetName) + " must be a JSON object, got " +
                                 parsed.type_name());
    std::map<std::string, std::string> values;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (it->is_null()) continue;
        values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    }
    return values;
}

void TR_RemoteConfigSystem::LoadBuildTimeDefaults() {
    try {
        if (!_defaultsVariable) {
            std::map<std::string, std::string> values;
            try {
                auto shipped = ReadDefaultsAsset(GetWorld().GetAssets());
                if (shipped) values = std::move(*shipped);
                else if (_sceneDefaults.empty())
                    TrelvikLogger::Log([] { return std::string("No build-time defaults asset."); },
                                       LogSeverity::Warning);
            } catch (const std::exception& e) {
                // The scene's own values still apply.
                TrelvikLogger::Exception(e, LogSeverity::Error,
                                         "Error loading build-time defaults: " + std::string(e.what()));
            }
            for (auto& [key, text] : _sceneDefaults) values[key] = text;
            _defaultsVariable = std::make_shared<RemoteConfigDefaultsVariable>("RemoteConfigDefaults", std::move(values));
        }
        const auto& defaults = _defaultsVariable->Value();
        if (defaults.empty()) return;
        SetValuesFromDictionary(defaults);
        SetFeatureSettingValues(defaults);
        const auto count = defaults.size();
        TrelvikLogger::Log([count] { return "Loaded " + std::to_string(count) + " build-time defaults."; });
    } catch (const std::exception& e) {
        TrelvikLogger::Exception(e, LogSeverity::Error, "Error loading build-time defaults: " + std::string(e.what()));
    }
}

int TR_RemoteConfigSystem::SetValuesFromDictionary(const std::map<std::string, std::string>& values) {
    int failures = 0;
    auto load = [&failures](RemoteConfigItemBase& item, const std::string& text) {
        try {
            item.LoadFromString(text);
        } catch (const std::exception& e) {
            ++failures;
            RemoteConfigParseError error(item.ConfigName(), e.what());
            TR_RemoteConfigLogger::Exception(error, LogSeverity::Error, "Error parsing: " + item.ConfigName());
        }
    };

    if (auto conditions = values.find(config_override_conditions.ConfigName()); conditions != values.end()) {
        load(config_override_conditions, conditions->second);
        MakeOverrideProcessor();
    }
    if (_overrideProcessor) _overrideProcessor->SetPresetValues(values);
    for (auto* item : items_.Items()) {
        if (item == &config_override_conditions) continue;
        auto text = values.find(item->ConfigName());
        if (text != values.end()) load(*item, text->second);
    }
    if (_overrideProcessor) ApplyAllOverrides();
    return failures;
}

void TR_RemoteConfigSystem::SetFeatureSettingValues(const std::map<std::string, std::string>& values) {
    const std::string prefix = _featureSettingsPrefix;
    for (const auto& [key, text] : values) {
        if (!StartsWith(key, prefix) || EndsWith(key, kOverrideSuffix)) continue;
        _featureSettings[key.substr(prefix.size())] = text;
    }
}

// ---- overrides

void TR_RemoteConfigSystem::MakeOverrideProcessor() {
    const auto& make = RemoteConfigHooks::Current().makeOverrideProcessor;
    _overrideProcessor = make ? make(config_override_conditions.value, items_) : nullptr;
}

void TR_RemoteConfigSystem::ApplyAllOverrides() {
    if (_overrideProcessor) _overrideProcessor->ApplyAllOverrides();
}

void TR_RemoteConfigSystem::TestConfigOverride(const std::string& network) {
    if (auto* storage = StorageSystem::Instance()) {
        TR_AttributionData attribution = storage->storedAttributionData.Value();
        attribution.network = network;
        storage->storedAttributionData.SetValue(std::move(attribution));
    }
    TryApplyAttributionOverrides();
}

// ---- the fetch

void TR_RemoteConfigSystem::Initialize() {
    if (initializing_) {
        TR_RemoteConfigLogger::Log([] { return std::string("Initialize ignored: a fetch is already running"); },
                                   LogSeverity::Warning);
        return;
    }
    initializing_ = true;
    service_ = kits::RemoteConfig();
    auto self = engine::RefTo(this);
    // A cached configuration is never accepted.
    service_->FetchAsync(0, [self](const kits::RemoteConfigTaskResult& result) {
        if (auto* system = self.Get()) system->OnFetchCompleted(result);
    });
}

void TR_RemoteConfigSystem::OnFetchCompleted(const kits::RemoteConfigTaskResult& result) {
    if (!result.succeeded) {
        FailInitialization(result.error, false);
        return;
    }
    auto self = engine::RefTo(this);
    service_->ActivateAsync([self](const kits::RemoteConfigTaskResult& activation) {
        if (auto* system = self.Get()) system->OnActivateCompleted(activation);
    });
}

void TR_RemoteConfigSystem::OnActivateCompleted(const kits::RemoteConfigTaskResult& result) {
    if (!result.succeeded) {
        FailInitialization(result.error, true);
        return;
    }
    try {
        ApplyActiveConfiguration();
    } catch (const std::exception& e) {
        TR_RemoteConfigLogger::Exception(e, LogSeverity::Error, "Error applying the fetched configuration");
        FailInitialization(e.what(), false);
        return;
    }
    LoadSavedPresetOrFinish();
}

void TR_RemoteConfigSystem::ApplyActiveConfiguration() {
    auto& service = *service_;
    // The conditions first: the overrides of every later step depend on them.
    try {
        config_override_conditions.Init(service);
    } catch (const RemoteConfigParseError&) {
        // Reported by the item; the conditions it held stay.
    }
    MakeOverrideProcessor();

    SubscribeToConversionData();

    int failures = 0;
    for (auto* item : items_.Items()) {
        if (item == &config_override_conditions) continue;
        try {
            item->Init(service);
        } catch (const RemoteConfigParseError&) {
            ++failures;  // reported by the item, which kept its value
        }
    }
    if (failures > 0)
        TR_RemoteConfigLogger::Log(
            [failures] { return std::to_string(failures) + " fetched value(s) did not parse and kept their value"; },
            LogSeverity::Warning);

    ApplyAllOverrides();
    InitializeFeatureSettings();
    ReportFetchStatus(false);
}

void TR_RemoteConfigSystem::SubscribeToConversionData() {
    if (conversionSubscribed_) return;
    auto* storage = StorageSystem::Instance();
    if (storage && storage->storedAppsflyerConversionData.Value()) return;
    TR_RemoteConfigLogger::Log([] { return std::string("Will subscribe to conversion data updated event"); });
    auto* attribution = TR_AppsFlyerSystem::Instance();
    if (!attribution) {
        TR_RemoteConfigLogger::Log([] { return std::string("No attribution system to subscribe to"); },
                                   LogSeverity::Warning);
        return;
    }
    auto self = engine::RefTo(this);
    conversionSubscription_ = attribution->OnConversionDataUpdated.SubscribeScoped([self](bool success) {
        if (auto* system = self.Get()) system->OnConversionDataUpdated(success);
    });
    conversionSubscribed_ = true;
}

void TR_RemoteConfigSystem::InitializeFeatureSettings() {
    _featureSettings.clear();
    const std::string prefix = _featureSettingsPrefix;
    for (const auto& key : service_->GetKeysByPrefix(prefix)) {
        if (EndsWith(key, kOverrideSuffix)) continue;
        _featureSettings[key.substr(prefix.size())] = service_->GetValue(key).StringValue();
    }
}

void TR_RemoteConfigSystem::ReportFetchStatus(bool activationFailed) {
    const auto info = service_->Info();
    std::string status = kits::ToString(info.lastFetchStatus);
    std::string reason = kits::ToString(info.lastFetchFailureReason);
    if (activationFailed) {
        // The fetch went through but nothing became active: the outcome is a failure.
        status = kits::ToString(kits::LastFetchStatus::Failure);
        reason = kits::ToString(kits::FetchFailureReason::Error);
    }
    TR_AnalyticsSystem::Parameters parameters;
    parameters.emplace_back("status", status);
    if (status == kits::ToString(kits::LastFetchStatus::Failure)) parameters.emplace_back("reason", reason);
    parameters.emplace_back("experiment_id", experiment_id.value);

    auto* analytics = TR_AnalyticsSystem::Instance();
    if (!analytics) {
        TR_RemoteConfigLogger::Log([status] { return "No analytics system for the fetch status " + status; },
                                   LogSeverity::Warning);
        return;
    }
    try {
        analytics->LogEvent(kFetchEventName, std::move(parameters));
    } catch (const std::exception& e) {
        TR_RemoteConfigLogger::Exception(e, LogSeverity::Error, "Error logging the fetch status");
    }
}

// ---- presets

void TR_RemoteConfigSystem::SetConfigsForNextLoad(const std::string& name) {
    GetWorld().Prefs().SetString(kSAVED_PRESET_NAME, name);
}

void TR_RemoteConfigSystem::OpenPresetSelector() {
    if (!_presetSelectorObject) {
        _presetSelector = nullptr;
        if (!_presetSelectorTemplate) return;
        engine::Node* made = nullptr;
        GetWorld().Build([&] { made = _presetSelectorTemplate(nullptr); });
        if (!made) return;
        _presetSelectorObject = made->SelfRef();
        _presetSelector = made->GetComponent<IPresetSelector>();
    }
    auto* object = _presetSelectorObject.Get();
    object->SetActive(true);
    if (_presetSelector) _presetSelector->LoadConfigs();
}

void TR_RemoteConfigSystem::LoadSavedPresetOrFinish() {
    auto& prefs = GetWorld().Prefs();
    const std::string name = prefs.HasKey(kSAVED_PRESET_NAME) ? prefs.GetString(kSAVED_PRESET_NAME) : std::string();
    if (name.empty()) {
        FinishInitialization();
        return;
    }
    auto loader = RemoteConfigHooks::Current().presetLoader;
    if (!loader) {
        TR_RemoteConfigLogger::Log([] { return std::string("A preset is saved, but this build loads no presets"); },
                                   LogSeverity::Warning);
        FinishInitialization();
        return;
    }
    auto self = engine::RefTo(this);
    loader->LoadPreset(name, [self](std::optional<std::string> body) {
        if (auto* system = self.Get()) system->OnConfigFetched(body);
    });
}

void TR_RemoteConfigSystem::OnConfigFetched(const std::optional<std::string>& body) {
    if (!initializing_ || isInitialized_) return;  // a second answer to the same request
    try {
        if (!body) throw std::runtime_error("the preset request failed");
        std::map<std::string, std::string> values;
        RecordJson::Read(RecordJson::Parse(*body), values);
        SetValuesFromDictionary(values);
        SetFeatureSettingValues(values);
    } catch (const std::exception& e) {
        // Start without the preset rather than not at all.
        TR_RemoteConfigLogger::Exception(e, LogSeverity::Error, "Error loading the saved preset");
    }
    FinishInitialization();
}

// ---- the outcome

void TR_RemoteConfigSystem::FinishInitialization() {
    initializing_ = false;
    isInitialized_ = true;
    TR_RemoteConfigLogger::Log([] { return std::string("Remote configuration initialised"); });
    ActionExtensions::Fire(OnInitialized);
}

void TR_RemoteConfigSystem::FailInitialization(const std::string& reason, bool activationFailed) {
    initializing_ = false;
    TR_RemoteConfigLogger::Log([reason] { return "Remote configuration fetch failed: " + reason; },
                               LogSeverity::Warning);
    ReportFetchStatus(activationFailed);
    OfferRetry();
}

void TR_RemoteConfigSystem::OfferRetry() {
    auto self = engine::RefTo(this);
    auto used = std::make_shared<bool>(false);
    std::function<void()> retry = [self, used] {
        if (*used) return;  // one retry per screen, however often it is tapped
        *used = true;
        auto* system = self.Get();
        if (!system) return;
        system->GetWorld().Routines().Delay(
            kRetryDelaySeconds,
            [self] {
                if (auto* live = self.Get(); live && !live->IsInitialized()) live->Initialize();
            },
            system);
    };
    if (auto screens = IStartupScreens::Installed()) {
        screens->ShowNoInternetConnection(std::move(retry));
        return;
    }
    TR_RemoteConfigLogger::Log([] { return std::string("No no-internet screen to show: retrying"); },
                               LogSeverity::Warning);
    retry();
}

void TR_RemoteConfigSystem::OnConversionDataUpdated(bool success) {
    if (!success || !isInitialized_ || !wait_for_attribution_callback.value) return;
    TR_RemoteConfigLogger::Log([] { return std::string("Conversion data received, re-applying config overrides"); });
    ApplyAllOverrides();
}

}  // namespace trelvik
