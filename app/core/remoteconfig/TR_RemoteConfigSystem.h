#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/data/RemoteConfigDefaultsVariable.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/core/remoteconfig/IConfigOverrideProcessor.h"
#include "app/core/remoteconfig/IPresetSelector.h"
#include "app/core/remoteconfig/items/RCCollectionItems.h"
#include "app/core/remoteconfig/items/RCHomeScreenSorting.h"
#include "app/core/remoteconfig/items/RCRecordItems.h"
#include "app/core/remoteconfig/items/RCScalarItems.h"
#include "app/core/remoteconfig/items/RCiOSSkinSettings.h"
#include "engine/assets/Assets.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"
#include "kits/remoteconfig/RemoteConfigKit.h"

namespace trelvik {

// Owns every remote-configuration item and fills them in layers, weakest
// first: the build-time defaults when it is created, then the configuration
// fetched and activated at start-up, then a tester's saved preset; the
// attribution overrides go on top of each layer. It also collects the feature
// settings sent to the backend, reports how the fetch went and tells the app
// when the configuration is ready.
//
// A value that does not read keeps what the item held and is reported as a
// non-fatal error naming its key; it fails neither the fetch nor the other
// items. A fetch or activation that fails at the service reports the failure
// and opens the no-internet screen, whose retry fetches again after a second.
class TR_RemoteConfigSystem : public Singleton<TR_RemoteConfigSystem> {
public:
    // The build-time defaults asset: a JSON object from key to value text.
    static constexpr const char* kDefaultsAssetName = "remote_config_defaults.json";
    // Preference-store key of the preset a tester chose for the next start.
    static constexpr const char* kSAVED_PRESET_NAME = "saved_preset_name";
    // Keys with this prefix are also feature settings, under the rest of the key.
    static constexpr const char* _featureSettingsPrefix = "server_data_";
    static constexpr const char* kOverrideSuffix = "_generic_override";
    // "experiment_id" before the fetch: no experiment applies.
    static constexpr const char* kExperimentIdPlaceholder = "no_experiment";
    static constexpr const char* kDefaultContactUsEmail = "support@trelvik.example";
    // Game seconds between the no-internet screen's retry and the next fetch.
    static constexpr double kRetryDelaySeconds = 1.0;
    static constexpr const char* kFetchEventName = "remote_config_fetch";

private:
    // Declared before the items, so it outlives them: each item leaves it
    // when destroyed.
    RemoteConfigItemList items_;

public:
    // ---- the items, one per key, in registration order
    RCConfigOverrideConditions config_override_conditions{items_, "config_override_conditions"};
    RCString server_data{items_, "server_data"};
    RCInt notify_popup_push_activation_days{items_, "notify_popup_push_activation_days"};
    RCListInt notify_popup_invite_friends_payouts{items_, "notify_popup_invite_friends_payouts"};
    RCListInt notification_prompt_versions{items_, "notification_prompt_versions"};
    RCGamingAppsData gaming_apps_data{items_, "gaming_apps_data"};
    RCListInt rate_popup_cashouts{items_, "rate_popup_cashouts"};
    RCListInt tasks_tutorial_cooldown_days{items_, "tasks_tutorial_cooldown_days"};
    RCBool tasks_tutorial_repeats{items_, "tasks_tutorial_repeats"};
    RCListInt trustpilot_popup_cashouts{items_, "trustpilot_popup_cashouts"};
    RCBool trustpilot_rating_enabled{items_, "trustpilot_rating_enabled"};
    RCBool rate_popup_stars_enabled{items_, "rate_popup_stars_enabled"};
    RCIdentityValidationTexts identity_validation_texts{items_, "identity_validation_texts"};
    RCTermsAndConditionsTexts terms_and_conditions_texts{items_, "terms_and_conditions_texts"};
    RCDictionarySystemLanguageString faq_localized_links{items_, "faq_localized_links"};
    RCDictionarySystemLanguageString privacy_policy_localized_links{items_, "privacy_policy_localized_links"};
    RCDictionarySystemLanguageString terms_and_conditions_localized_links{items_, "terms_and_conditions_localized_links"};
    RCInGameMessageData ingame_message{items_, "ingame_message"};
    RCLocalNotificationsData local_notifications_data{items_, "local_notifications_data"};
    RCBool show_coming_soon_paypal{items_, "show_coming_soon_paypal"};
    RCString share_store_link{items_, "share_store_link"};
    RCString facetec_production_key{items_, "facetec_production_key"};
    RCString facetec_encryption_key{items_, "facetec_encryption_key"};
    RCString experiment_id{items_, "experiment_id", kExperimentIdPlaceholder};
    RCString contact_us_email{items_, "contact_us_email", kDefaultContactUsEmail};
    RCString image_cloud_url{items_, "image_cloud_url"};
    RCString server_locale_suffix{items_, "server_locale_suffix"};
    RCString qa_devices_url{items_, "qa_devices_url"};
    RCInt maximize_earnings_popup_days{items_, "maximize_earnings_popup_days"};
    RCInt feedback_max_shows{items_, "feedback_max_shows"};
    RCBool cashout_data_age_optional{items_, "cashout_data_age_optional"};
    RCBool hide_install_games_popup{items_, "hide_install_games_popup"};
    RCBool hide_first_coins_collected_popup{items_, "hide_first_coins_collected_popup"};
    RCBool hide_money_and_maximize_from_profile{items_, "hide_money_and_maximize_from_profile"};
    RCBool hide_goal_home_screen{items_, "hide_goal_home_screen"};
    RCBool cashout_age_gender_enable{items_, "cashout_age_gender_enable"};
    RCBool notification_popup_new_flow{items_, "notification_popup_new_flow"};
    RCInt appsflyer_initialize_delay{items_, "appsflyer_initialize_delay"};
    RCInt faq_button_delay{items_, "faq_button_delay"};
    RCHelpTexts help_texts{items_, "help_texts"};
    RCBool disable_input_validation{items_, "disable_input_validation"};
    RCBool disable_faq_button{items_, "disable_faq_button"};
    RCBool change_coins_to_stars{items_, "change_coins_to_stars"};
    RCBool wait_for_attribution_callback{items_, "wait_for_attribution_callback"};
    RCDictionaryStringBool suppression_enabled{items_, "suppression_enabled"};
    RCDictionaryStringBool trust_screen_settings{items_, "trust_screen_settings"};
    RCReviewScreenData review_screen_data{items_, "review_screen_data"};
    RCDictionaryStringString af_cross_promo_additional_params{items_, "af_cross_promo_additional_params"};
    RCDictionaryStringString currency_symbols{items_, "currency_symbols"};
    RCListString trending_games{items_, "trending_games"};
    RCListString gdpr_countries{items_, "gdpr_countries"};
    RCSupportData support_data{items_, "support_data"};
    RCBool paypal_login_enabled{items_, "paypal_login_enabled"};
    RCZendeskPriorityFields zendesk_priority_fields{items_, "zendesk_priority_fields"};
    RCEnvironmentData trelvik_environment_data{items_, "trelvik_environment_data"};
    RCNewsData news_data{items_, "news_data"};
    RCConsentManagementData consent_management_data{items_, "consent_management_data"};
    RCBannerSettings banner_settings{items_, "banner_settings"};
    RCOfferwallConfig offerwall_config{items_, "offerwall_config"};
    RCVoucherPayoutData voucher_payout{items_, "voucher_payout"};
    RCString power_up_boost{items_, "power_up_boost"};
    RCBool top_bar_ui_upgrade{items_, "top_bar_ui_upgrade"};
    RCAutoReportInterval report_battery_consumption_interval{items_, "report_battery_consumption_interval"};
    RCAutoReportInterval report_sim_operator_name_interval{items_, "report_sim_operator_name_interval"};
    RCAutoReportDeviceMovement report_device_movement{items_, "report_device_movement"};
    RCAdUnitsData ad_units_data{items_, "ad_units_data"};
    RCAdSystemConfig ad_system_config{items_, "ad_system_config"};
    RCAdSpecialOfferConfig ad_special_offer_config{items_, "ad_special_offer_config"};
    RCDictionaryStringListString ad_system_networks_to_disable{items_, "ad_system_networks_to_disable"};
    RCiOSSkinSettings ios_skin_settings{items_, "ios_skin_settings"};
    RCListInt rewarded_watch_count_trigger{items_, "rewarded_watch_count_trigger"};
    RCMoneySafeConfig money_safe_config{items_, "money_safe_config"};
    RCHomeScreenSorting home_screen_sorting{items_, "home_screen_sorting"};
    RCBool enable_search_cashout{items_, "enable_search_cashout"};
    RCBool keep_playing_vertical_scroll{items_, "keep_playing_vertical_scroll"};
    RCBool sort_played_games_by_earning_speed{items_, "sort_played_games_by_earning_speed"};
    RCBool explore_more_full_width{items_, "explore_more_full_width"};

    // ---- state
    // True once a configuration is active and, when a preset is saved, once
    // the preset was applied (or given up on).
    bool IsInitialized() const { return isInitialized_; }
    // Raised once per successful initialisation, right after IsInitialized
    // turns true.
    engine::Event<> OnInitialized;
    // A fetch, activation or preset request is under way.
    bool IsInitializing() const { return initializing_; }

    // Every item of this system, in registration order (the overrides walk it).
    const std::vector<RemoteConfigItemBase*>& AllItems() const { return items_.Items(); }
    const RemoteConfigItemList& Items() const { return items_; }

    // ---- operations
    // Starts fetching and activating the configuration and returns at once.
    // Called by the start-up, and again by the retry of a failed fetch; a
    // call while one runs is ignored.
    void Initialize();

    // Feature name to value text; the backend client sends them.
    const std::map<std::string, std::string>& GetFeatureSettings() const { return _featureSettings; }

    // Loads a set of texts (build-time defaults, a preset) into the items it
    // names, "config_override_conditions" first (which makes a new override
    // processor); the others in registration order; then the overrides. A text
    // that does not read is reported and leaves its item unchanged; the walk
    // goes on. Returns how many did not read.
    int SetValuesFromDictionary(const std::map<std::string, std::string>& values);
    // Takes the feature settings out of a set of texts ("server_data_x" gives
    // "x"; override keys give none); existing entries are replaced.
    void SetFeatureSettingValues(const std::map<std::string, std::string>& values);

    // Applies the attribution overrides when a processor exists.
    void ApplyAllOverrides();
    void TryApplyAttributionOverrides() { ApplyAllOverrides(); }
    // For testing: puts `network` into the stored attribution data and applies
    // the overrides again.
    void TestConfigOverride(const std::string& network);
    // The current override processor; null before conditions are known or
    // when no processor can be made.
    IConfigOverrideProcessor* OverrideProcessor() const { return _overrideProcessor.get(); }

    // Stores the preset to load at the next start.
    void SetConfigsForNextLoad(const std::string& name);

    // The testers' preset selector: made from its designer template the
    // first time (its root carries the selector), then switched on and asked
    // to load the names. Without a template nothing opens.
    void OpenPresetSelector();
    engine::Template _presetSelectorTemplate;

    // The build-time defaults asset of a scene builder; without one, Awake
    // reads kDefaultsAssetName from the assets folder.
    void SetDefaultsVariable(std::shared_ptr<RemoteConfigDefaultsVariable> defaults) {
        _defaultsVariable = std::move(defaults);
    }
    // A scene's own build-time values on top of the defaults asset (key to
    // value text); set by the scene builder, read when the object is created.
    void SetSceneDefaults(std::map<std::string, std::string> values) { _sceneDefaults = std::move(values); }
    // Reads the build-time defaults from the assets folder: a JSON object from
    // key to value text (a non-string value stands for its JSON text, null for
    // none). None when the file is missing; throws when it does not read.
    static std::optional<std::map<std::string, std::string>> ReadDefaultsAsset(const engine::Assets& assets);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadBuildTimeDefaults();
    void MakeOverrideProcessor();
    void OnFetchCompleted(const kits::RemoteConfigTaskResult& result);
    void OnActivateCompleted(const kits::RemoteConfigTaskResult& result);
    void ApplyActiveConfiguration();
    void SubscribeToConversionData();
    void InitializeFeatureSettings();
    void ReportFetchStatus(bool activationFailed);
    void LoadSavedPresetOrFinish();
    void OnConfigFetched(const std::optional<std::string>& body);
    void FinishInitialization();
    void FailInitialization(const std::string& reason, bool activationFailed);
    void OfferRetry();
    void OnConversionDataUpdated(bool success);

    std::shared_ptr<RemoteConfigDefaultsVariable> _defaultsVariable;
    engine::Ref<engine::SceneObject> _presetSelectorObject;
    IPresetSelector* _presetSelector = nullptr;
    std::map<std::string, std::string> _sceneDefaults;
    std::map<std::string, std::string> _featureSettings;
    std::unique_ptr<IConfigOverrideProcessor> _overrideProcessor;
    std::shared_ptr<kits::RemoteConfigKit> service_;
    engine::ScopedSubscription conversionSubscription_;
    bool conversionSubscribed_ = false;
    bool isInitialized_ = false;
    bool initializing_ = false;
};

}  // namespace trelvik
