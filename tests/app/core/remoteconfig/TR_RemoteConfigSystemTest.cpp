/*
 * Checks how the remote-config system builds its item values from layers: shipped defaults, then
 * fetched values, then an optional saved preset, with overrides applied along the way. The tests
 * script the simulated service, create the system, advance simulated time and compare items,
 * analytics events, crash reports and the override journal. Two tests read the real shipped assets
 * instead of the fixture's temporary folder and use the JSON helpers to find keys or members that
 * get lost. Others cover failure and retry, repeated initialisation, conversion-data subscriptions
 * and a system destroyed in the middle of a fetch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "tests/app/core/remoteconfig/RemoteConfigSystemTestSupport.h"

namespace trelvik {
namespace {

using nlohmann::json;
using test::RemoteConfigSystemTest;
using Params = std::vector<std::pair<std::string, std::string>>;

// Keeps the order of AllItems, so the result can check order as well as content.
std::vector<std::string> KeysOf(const TR_RemoteConfigSystem& system) {
    std::vector<std::string> keys;
    for (auto* item : system.AllItems()) keys.push_back(item->ConfigName());
    return keys;
}

// Compares the whole list at once, so adding, removing or moving an item fails here until the list
// is changed too. It has 77 entries, the count that the lifetime test below also expects.
TEST_F(RemoteConfigSystemTest, RegistersEveryItemInTheFixedOrder) {
    const std::vector<std::string> expected{
    "config_override_conditions", "server_data", "notify_popup_push_activation_days",
    "notify_popup_invite_friends_payouts", "notification_prompt_versions", "gaming_apps_data",
    "rate_popup_cashouts", "tasks_tutorial_cooldown_days", "tasks_tutorial_repeats",
    "trustpilot_popup_cashouts", "trustpilot_rating_enabled", "rate_popup_stars_enabled",
    "identity_validation_texts", "terms_and_conditions_texts", "faq_localized_links",
    "privacy_policy_localized_links", "terms_and_conditions_localized_links", "ingame_message",
    "local_notifications_data", "show_coming_soon_paypal", "share_store_link", "facetec_production_key",
    "facetec_encryption_key", "experiment_id", "contact_us_email", "image_cloud_url", "server_locale_suffix",
    "qa_devices_url", "maximize_earnings_popup_days", "feedback_max_shows", "cashout_data_age_optional",
    "hide_install_games_popup", "hide_first_coins_collected_popup", "hide_money_and_maximize_from_profile",
    "hide_goal_home_screen", "cashout_age_gender_enable", "notification_popup_new_flow",
    "appsflyer_initialize_delay", "faq_button_delay", "help_texts", "disable_input_validation",
    "disable_faq_button", "change_coins_to_stars", "wait_for_attribution_callback", "suppression_enabled",
    "trust_screen_settings", "review_screen_data", "af_cross_promo_additional_params", "currency_symbols",
    "trending_games", "gdpr_countries", "support_data", "paypal_login_enabled", "zendesk_priority_fields",
    "trelvik_environment_data", "news_data", "consent_management_data", "banner_settings", "offerwall_config",
    "voucher_payout", "power_up_boost", "top_bar_ui_upgrade", "report_battery_consumption_interval",
    "report_sim_operator_name_interval", "report_device_movement", "ad_units_data", "ad_system_config",
    "ad_special_offer_config", "ad_system_networks_to_disable", "ios_skin_settings",
    "rewarded_watch_count_trigger", "money_safe_config", "home_screen_sorting", "enable_search_cashout",
    "keep_playing_vertical_scroll", "sort_played_games_by_earning_speed", "explore_more_full_width"
    };
    EXPECT_EQ(KeysOf(MakeSystem()), expected);
}

// ---- the build-time defaults asset that ships with the app

template <typename T>
json ToJson(const T& value) {
    return json(value);
}
// Chosen over the general template for optional values, as it is the more specialised one. An
// empty optional becomes JSON null, which Covers then reports as a mismatch for a default that was
// given.
template <typename T>
json ToJson(const std::optional<T>& value) {
    return value ? json(*value) : json();
}

// The item's value as JSON, for the value types the items hold.
template <typename... Types>
std::optional<json> ValueAsJson(const RemoteConfigItemBase& item) {
    // Stays empty when no listed type fits the item. That differs from an item whose optional
    // value is empty: there the result is present and holds JSON null.
    std::optional<json> out;
    (
        [&] {
            // Leaves only this lambda. The fold still visits the remaining types, but they do
            // nothing once a match is found.
            if (out) return;
            if (auto* typed = dynamic_cast<const RemoteConfigItem<Types>*>(&item)) out = ToJson(typed->value);
        }(),
        ...);
    return out;
}

// Tries the plain and list types first, then the optional records. The cast needs the exact value
// type, so an item with a new type must be added to one of the two lists, or the shipped-defaults
// test stops at "value type unknown to the test".
std::optional<json> AnyValueAsJson(const RemoteConfigItemBase& item) {
    if (auto found = ValueAsJson<bool, std::int32_t, std::string, std::vector<int>, std::vector<std::string>,
                                 std::map<std::string, bool>, std::map<std::string, std::string>,
                                 std::map<std::string, std::vector<std::string>>, LanguageMap<IdentityValidationItem>,
                                 LanguageMap<TermsAndConditionsScreen>, std::vector<HelpItem>,
                                 std::vector<ConfigOverrideCondition>>(item))
        return found;
    return ValueAsJson<std::optional<GameAppsData>, std::optional<InGameMessageData>,
                       std::optional<LocalNotificationsData>, std::optional<ReviewScreenData>,
                       std::optional<SupportData>, std::optional<ZendeskPriorityFields>,
                       std::optional<EnvironmentData>, std::optional<ConsentManagementData>,
                       std::optional<BannersData>, std::optional<VoucherPayoutData>, std::optional<AutoReportInterval>,
                       std::optional<AutoReportDeviceMovementSettings>, std::optional<AdsUnitsData>,
                       std::optional<AdSystemConfig>, std::optional<AdSpecialOfferConfig>,
                       std::optional<NewsData>, std::optional<OfferwallConfigItem>, std::optional<MoneySafeConfig>,
                       std::optional<IOSSkinSettings>, std::optional<HomeScreenSortingList>>(item);
}

// Every member that `expected` gives is in `actual` with the same value: a
// member the defaults spell wrongly is dropped by the reader and shows here.
::testing::AssertionResult Covers(const json& expected, const json& actual, const std::string& path = "") {
    // The check runs one way: {"a": 1} is covered by {"a": 1, "b": 0}, because a record may hold
    // members that the default does not mention. The path grows with each level, so a failure
    // names the exact member.
    if (expected.is_object()) {
        if (!actual.is_object()) return ::testing::AssertionFailure() << path << ": not read as an object";
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // A null in the expected text asks for nothing, so the member may even be absent.
            if (it->is_null()) continue;
            if (!actual.contains(it.key())) return ::testing::AssertionFailure() << path << "." << it.key() << ": lost";
            if (auto r = Covers(*it, actual.at(it.key()), path + "." + it.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (expected.is_array()) {
        // Elements are compared by position, hence the equal length; unlike in objects, extra
        // entries are not accepted.
        if (!actual.is_array() || actual.size() != expected.size())
            return ::testing::AssertionFailure() << path << ": list differs";
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (auto r = Covers(expected[i], actual[i], path + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // Numbers get a tolerance because a value stored as float does not come back exactly: 0.1
    // returns as about 0.1000000015. The limit is 1e-6 up to a size of 1 and grows with the number
    // above that, so 1000 may differ by 0.001. Numbers further apart fall through to the failure
    // at the end.
    if (expected.is_number() && actual.is_number()) {
        const double a = expected.get<double>(), b = actual.get<double>();
        if (std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a))) return ::testing::AssertionSuccess();
    } else if (expected == actual) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << path << ": " << expected.dump() << " read as " << actual.dump();
}

// Never calls Initialize, so the values checked come from the defaults alone.
TEST_F(RemoteConfigSystemTest, EveryKeyOfTheShippedDefaultsReachesItsItemBeforeTheFetch) {
    engine::World shipped;  // the assets folder next to the test program
    auto defaults = TR_RemoteConfigSystem::ReadDefaultsAsset(shipped.GetAssets());
    ASSERT_TRUE(defaults.has_value()) << "no " << TR_RemoteConfigSystem::kDefaultsAssetName;
    // Adding the component is enough to read the defaults into the items.
    auto& s = shipped.CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>();

    // The message is built only when the check fails, so the first exception is not looked up in
    // an empty list.
    ASSERT_TRUE(crash->Exceptions().empty()) << "a shipped default did not parse: " << crash->Exceptions()[0].message;
    EXPECT_FALSE(s.IsInitialized());
    std::vector<std::string> withoutDefault;
    for (auto* item : s.AllItems()) {
        auto text = defaults->find(item->ConfigName());
        if (text == defaults->end()) {
            // Collected instead of failing at once, so that one run names every key without a
            // default.
            withoutDefault.push_back(item->ConfigName());
            continue;
        }
        auto value = AnyValueAsJson(*item);
        ASSERT_TRUE(value.has_value()) << item->ConfigName() << ": value type unknown to the test";
        // Text items are compared with the raw default. Parsing it as JSON would throw for
        // ordinary text such as a web address without quotes.
        if (value->is_string()) {
            EXPECT_EQ(value->get<std::string>(), text->second) << item->ConfigName();
        } else {
            // Other defaults are JSON written as text: "2" parses to a number and "true" to a
            // flag, which are then compared with the typed value.
            EXPECT_TRUE(Covers(json::parse(text->second), *value, item->ConfigName()));
        }
    }
    EXPECT_EQ(withoutDefault, std::vector<std::string>{}) << "every key has a designer default";
    // Works together with the check above: once every item has a default, equal counts leave no
    // room for an extra key.
    EXPECT_EQ(defaults->size(), s.AllItems().size()) << "no default for a key that no item has";
    // Stops the test here when the record is empty, because the next line dereferences it.
    ASSERT_TRUE(s.trelvik_environment_data.value.has_value());
    EXPECT_FALSE(s.trelvik_environment_data.value->api_endpoint.empty());
    EXPECT_FLOAT_EQ(s.ad_system_config.value->min_time_between_ads, 60.0f);
}

TEST_F(RemoteConfigSystemTest, TheShippedServedValuesCoverEveryKeyAndParse) {
    engine::World shipped;
    // Takes the place of the kit that SetUp installed, and does so before the system is created.
    auto served = std::make_shared<kits::SimulatedRemoteConfigKit>();
    served->LoadServedValuesFromFile(shipped.GetAssets().Root() / "remote_config_served.json");
    kits::InstallRemoteConfig(served);
    auto& s = shipped.CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>();
    s.Initialize();
    ASSERT_TRUE(shipped.RunUntil([&] { return s.IsInitialized(); }, 5));
    // Covers both layers, since the defaults and the served values have been read by now.
    ASSERT_TRUE(crash->Exceptions().empty()) << crash->Exceptions()[0].message;
    for (auto* item : s.AllItems())
        EXPECT_TRUE(served->ServedValues().count(item->ConfigName())) << item->ConfigName() << " is not served";
    // Holds only if the served file has at least one key with the "server_data_" prefix.
    EXPECT_FALSE(s.GetFeatureSettings().empty());
}

// ---- layers

TEST_F(RemoteConfigSystemTest, DefaultsAreVisibleBeforeTheFetchAndServedValuesReplaceThemAfterActivation) {
    // Values are text even for numbers and flags, as the service delivers them. The nested braces
    // become a JSON object because each inner list is a pair that starts with a string.
    WriteDefaults({{"feedback_max_shows", "2"},
                   {"tasks_tutorial_repeats", "true"},
                   {"trending_games", R"(["com.a"])"},
                   {"ad_system_config", R"({"min_time_between_ads": 30})"},
                   {"share_store_link", "https://store/default"},
                   {"server_data_speed", "slow"}});
    kit->SetServedValues({{"feedback_max_shows", "5"},
                          {"trending_games", R"(["com.b", "com.c"])"},
                          {"share_store_link", "https://store/served"},
                          {"server_data_speed", "fast"}});
    // The fetch takes one second of simulated time, which leaves room to look at the items while
    // it runs.
    kit->SetFetchOutcome(kits::SimulatedRemoteConfigOutcome::Succeed(1.0));
    auto& s = MakeSystem();

    EXPECT_EQ(s.feedback_max_shows.value, 2);
    EXPECT_TRUE(s.tasks_tutorial_repeats.value);
    EXPECT_EQ(s.trending_games.value, std::vector<std::string>{"com.a"});
    EXPECT_FLOAT_EQ(s.ad_system_config.value->min_time_between_ads, 30.0f);
    // Neither layer names this key, so the item still has its starting value; after the fetch it
    // is cleared to empty text.
    EXPECT_EQ(s.experiment_id.value, TR_RemoteConfigSystem::kExperimentIdPlaceholder);
    // The setting's name is the key without its prefix: "server_data_speed" becomes "speed".
    EXPECT_EQ(s.GetFeatureSettings(), (std::map<std::string, std::string>{{"speed", "slow"}}));

    s.Initialize();
    // Half of the fetch time, so the answer is still outstanding.
    World().RunFor(0.5);
    EXPECT_EQ(s.feedback_max_shows.value, 2) << "nothing changes while the fetch runs";
    EXPECT_FALSE(s.IsInitialized());
    ASSERT_TRUE(World().RunUntil([&] { return s.IsInitialized(); }, 5));

    EXPECT_EQ(s.feedback_max_shows.value, 5);
    EXPECT_EQ(s.trending_games.value, (std::vector<std::string>{"com.b", "com.c"}));
    EXPECT_EQ(s.share_store_link.value, "https://store/served");
    // Keys the fetch lacks are cleared, whatever the defaults held.
    EXPECT_FALSE(s.tasks_tutorial_repeats.value);
    // A record is cleared to an empty optional, not to a record with default members.
    EXPECT_FALSE(s.ad_system_config.value.has_value());
    EXPECT_EQ(s.experiment_id.value, "");
    EXPECT_EQ(s.GetFeatureSettings(), (std::map<std::string, std::string>{{"speed", "fast"}}));
    EXPECT_EQ(kit->FetchRequests().size(), 1u);
    EXPECT_EQ(kit->FetchRequests()[0].cacheExpirationSeconds, 0.0) << "a cached configuration is never accepted";
    EXPECT_EQ(FetchEvents().size(), 1u);
    // The event carries the experiment id as it stands after activation, here the cleared empty
    // text; the failure tests expect "no_experiment" instead.
    EXPECT_EQ(FetchEvents()[0].parameters, (Params{{"status", "success"}, {"experiment_id", ""}}));
}

// The assets folder is empty here. A missing asset counts as normal and reports nothing, unlike
// one that cannot be read, which the next test covers.
TEST_F(RemoteConfigSystemTest, WithoutADefaultsAssetItemsHoldTheirEmptyValuesUntilTheFetch) {
    auto& s = MakeSystem();
    EXPECT_FALSE(s.wait_for_attribution_callback.value);
    EXPECT_TRUE(s.currency_symbols.value.empty());
    EXPECT_FALSE(s.support_data.value.has_value());
    EXPECT_EQ(s.experiment_id.value, TR_RemoteConfigSystem::kExperimentIdPlaceholder);
    EXPECT_EQ(s.contact_us_email.value, TR_RemoteConfigSystem::kDefaultContactUsEmail);
    EXPECT_TRUE(crash->Exceptions().empty());
}

TEST_F(RemoteConfigSystemTest, ADefaultsAssetThatIsNotJsonIsReportedAndStartUpGoesOn) {
    // Written by hand because WriteDefaults can only produce valid JSON.
    std::ofstream(assetsDir / TR_RemoteConfigSystem::kDefaultsAssetName) << "{broken";
    kit->SetServedValue("feedback_max_shows", "4");
    auto& s = MakeSystem();
    ASSERT_EQ(crash->LogLines().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    // The rest of the line is left open.
    EXPECT_EQ(crash->LogLines()[0].rfind("Error loading build-time defaults: ", 0), 0u);
    ASSERT_TRUE(InitializeAndWait());
    EXPECT_EQ(s.feedback_max_shows.value, 4);
}

// ---- values that do not parse

TEST_F(RemoteConfigSystemTest, AMalformedServedValueKeepsItsDefaultIsReportedAndDoesNotFailTheFetch) {
    // A bad value and a missing key are treated differently: a key that the fetch lacks clears its
    // item, while a served value that does not parse leaves the default standing.
    WriteDefaults({{"feedback_max_shows", "2"}, {"ad_system_config", R"({"min_time_between_ads": 30})"}});
    kit->SetServedValues({{"feedback_max_shows", "many"},
                          {"ad_system_config", R"({"min_time_between_ads": [1]})"},
                          {"maximize_earnings_popup_days", "9"}});
    auto& s = MakeSystem();
    ASSERT_TRUE(InitializeAndWait());

    EXPECT_EQ(s.feedback_max_shows.value, 2);
    EXPECT_FLOAT_EQ(s.ad_system_config.value->min_time_between_ads, 30.0f);
    EXPECT_EQ(s.maximize_earnings_popup_days.value, 9) << "the items after a bad one are read";
    // Reports follow the order of registration, in which feedback_max_shows comes before
    // ad_system_config.
    EXPECT_EQ(crash->LogLines(),
              (std::vector<std::string>{"Error parsing: feedback_max_shows", "Error parsing: ad_system_config"}));
    ASSERT_EQ(crash->Exceptions().size(), 2u);
    EXPECT_EQ(crash->Exceptions()[0].message.rfind("feedback_max_shows: ", 0), 0u);
    EXPECT_EQ(screens->shown, 0) << "no no-internet screen for a bad value";
    ASSERT_EQ(FetchEvents().size(), 1u);
    EXPECT_EQ(FetchEvents()[0].parameters[0], (std::pair<std::string, std::string>{"status", "success"}));
}

TEST_F(RemoteConfigSystemTest, AMalformedDefaultIsReportedAndTheLaterDefaultsStillApply) {
    // The first bad key is also the first registered item, and explore_more_full_width is the last
    // one, so the walk must get past both errors and reach the end.
    WriteDefaults({{"config_override_conditions", "{not a list"},
                   {"feedback_max_shows", "x"},
                   {"wait_for_attribution_callback", "true"},
                   {"explore_more_full_width", "true"}});
    auto& s = MakeSystem();
    EXPECT_TRUE(s.wait_for_attribution_callback.value);
    EXPECT_TRUE(s.explore_more_full_width.value);
    EXPECT_EQ(crash->LogLines(), (std::vector<std::string>{"Error parsing: config_override_conditions",
                                                           "Error parsing: feedback_max_shows"}));
}

// ---- failure and retry

TEST_F(RemoteConfigSystemTest, AFailedFetchReportsTheFailureShowsTheScreenAndItsRetryFetchesAgainAfterOneSecond) {
    // Queued outcomes are used up one per fetch. The first two attempts fail for different
    // reasons, and the third falls back to the kit's normal success.
    kit->QueueFetchOutcome(kits::SimulatedRemoteConfigOutcome::Fail(kits::FetchFailureReason::Throttled));
    kit->QueueFetchOutcome(kits::SimulatedRemoteConfigOutcome::Fail(kits::FetchFailureReason::Error));
    kit->SetServedValue("feedback_max_shows", "3");
    int initialised = 0;
    // Must exist before the system initialises, so that there is something to subscribe to.
    auto& attribution = Attribution();
    auto& s = MakeSystem();
    s.OnInitialized.Subscribe([&] { ++initialised; });

    s.Initialize();
    World().RunFrames(3);
    EXPECT_EQ(screens->shown, 1);
    EXPECT_FALSE(s.IsInitialized());
    ASSERT_EQ(FetchEvents().size(), 1u);
    EXPECT_EQ(FetchEvents()[0].parameters,
              (Params{{"status", "failure"}, {"reason", "throttled"}, {"experiment_id", "no_experiment"}}));

    screens->TapRetry();
    screens->TapRetry();  // a second tap on the same screen changes nothing
    // The two runs bracket the delay: after 0.9 seconds nothing may have happened, after 1.2 the
    // second fetch must have started. Had both taps counted, there would be three requests here.
    World().RunFor(0.9);
    EXPECT_EQ(kit->FetchRequests().size(), 1u) << "the retry waits a second";
    World().RunFor(0.3);
    EXPECT_EQ(kit->FetchRequests().size(), 2u);
    World().RunFrames(3);
    EXPECT_EQ(screens->shown, 2);
    // Index 1 is the reason, as failure events list status, reason and experiment id in that
    // order.
    EXPECT_EQ(FetchEvents().back().parameters[1], (std::pair<std::string, std::string>{"reason", "error"}));

    screens->TapRetry();
    ASSERT_TRUE(World().RunUntil([&] { return s.IsInitialized(); }, 5));
    // Extra time in which a leftover retry would show up as a fourth request or a second
    // notification.
    World().RunFor(5);
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(kit->FetchRequests().size(), 3u);
    EXPECT_EQ(s.feedback_max_shows.value, 3);
    EXPECT_EQ(attribution.OnConversionDataUpdated.ListenerCount(), 1u) << "the conversion-data subscription is made once";
    // Two failures and one success: one event per attempt.
    EXPECT_EQ(FetchEvents().size(), 3u);
}

TEST_F(RemoteConfigSystemTest, AFailedActivationTakesTheFailurePathAndReportsAFailure) {
    WriteDefaults({{"feedback_max_shows", "2"}});
    kit->SetServedValue("feedback_max_shows", "8");
    // The fetch itself succeeds and only the activation after it fails, once. The new value 8 has
    // therefore arrived but must not reach the item yet.
    kit->QueueActivateOutcome(kits::SimulatedRemoteConfigOutcome::Fail());
    auto& s = MakeSystem();
    s.Initialize();
    World().RunFrames(5);
    EXPECT_FALSE(s.IsInitialized());
    EXPECT_EQ(screens->shown, 1);
    EXPECT_EQ(s.feedback_max_shows.value, 2) << "items keep what they held";
    EXPECT_EQ(FetchEvents().at(0).parameters,
              (Params{{"status", "failure"}, {"reason", "error"}, {"experiment_id", "no_experiment"}}));
    // The retry runs the whole sequence again, this time with no queued failure left.
    screens->TapRetry();
    ASSERT_TRUE(World().RunUntil([&] { return s.IsInitialized(); }, 5));
    EXPECT_EQ(s.feedback_max_shows.value, 8);
}

TEST_F(RemoteConfigSystemTest, WithoutANoInternetScreenTheSystemRetriesByItself) {
    // Removes the screen that SetUp installed, so nobody can tap retry.
    IStartupScreens::Install(nullptr);
    kit->QueueFetchOutcome(kits::SimulatedRemoteConfigOutcome::Fail());
    auto& s = MakeSystem();
    s.Initialize();
    // Long enough for the failure to arrive but too short for the automatic retry, which the wait
    // below then sees.
    World().RunFor(0.5);
    EXPECT_EQ(kit->FetchRequests().size(), 1u);
    ASSERT_TRUE(World().RunUntil([&] { return s.IsInitialized(); }, 3));
    EXPECT_EQ(kit->FetchRequests().size(), 2u);
}

TEST_F(RemoteConfigSystemTest, ASecondInitializeWhileOneRunsIsIgnored) {
    // A slow fetch keeps the first call running while the second one is made.
    kit->SetFetchOutcome(kits::SimulatedRemoteConfigOutcome::Succeed(1.0));
    auto& s = MakeSystem();
    int initialised = 0;
    s.OnInitialized.Subscribe([&] { ++initialised; });
    s.Initialize();
    s.Initialize();
    EXPECT_TRUE(s.IsInitializing());
    // Long enough for a second fetch to start and finish, had the repeated call been accepted.
    World().RunFor(3);
    EXPECT_EQ(kit->FetchRequests().size(), 1u);
    EXPECT_EQ(initialised, 1);
    EXPECT_FALSE(s.IsInitializing());
}

TEST_F(RemoteConfigSystemTest, InitialisingAgainFetchesAgainButSubscribesToConversionDataOnlyOnce) {
    auto& attribution = Attribution();
    auto& s = MakeSystem();
    int initialised = 0;
    s.OnInitialized.Subscribe([&] { ++initialised; });
    ASSERT_TRUE(InitializeAndWait());
    // Changed between the two runs, so that the value 11 proves a second fetch took place.
    kit->SetServedValue("feedback_max_shows", "11");
    s.Initialize();
    // Runs for a fixed time because IsInitialized already became true in the first run and could
    // end a wait too early.
    World().RunFor(1);
    EXPECT_EQ(s.feedback_max_shows.value, 11);
    EXPECT_EQ(initialised, 2) << "raised once per successful initialisation";
    EXPECT_EQ(attribution.OnConversionDataUpdated.ListenerCount(), 1u);
}

// ---- feature settings

TEST_F(RemoteConfigSystemTest, FeatureSettingsComeFromServerDataKeysButNotFromTheirOverrides) {
    // A key counts as a setting when it starts with "server_data_" and does not end in
    // "_generic_override". The plain "server_data" lacks the closing underscore and is an item of
    // its own.
    WriteDefaults({{"server_data_alpha", "1"},
                   {"server_data_beta_generic_override", R"({"overrides": []})"},
                   {"server_data", "not a feature"},
                   {"other_key", "x"}});
    // The bare prefix still counts and gives a setting with an empty name.
    kit->SetServedValues({{"server_data_gamma", "3"},
                          {"server_data_gamma_generic_override", "{}"},
                          {"server_data_", "empty name"},
                          {"server_data", "s"}});
    auto& s = MakeSystem();
    EXPECT_EQ(s.GetFeatureSettings(), (std::map<std::string, std::string>{{"alpha", "1"}}));

    // The keys are given in full and lose their prefix here too. Both settings are gone after the
    // fetch, which serves neither of them.
    s.SetFeatureSettingValues({{"server_data_alpha", "2"}, {"server_data_delta", "4"}});
    EXPECT_EQ(s.GetFeatureSettings(), (std::map<std::string, std::string>{{"alpha", "2"}, {"delta", "4"}}));

    ASSERT_TRUE(InitializeAndWait());
    EXPECT_EQ(s.GetFeatureSettings(), (std::map<std::string, std::string>{{"", "empty name"}, {"gamma", "3"}}))
        << "the fetch clears the settings before filling them";
    // The kit is asked for the keys by prefix, once for the whole initialisation.
    EXPECT_EQ(kit->PrefixesListed(), std::vector<std::string>{"server_data_"});
}

// ---- overrides and conversion data

TEST_F(RemoteConfigSystemTest, OverridesAreAppliedAfterEachLayerWithTheirConditions) {
    WriteDefaults({{"config_override_conditions", R"([{"name": "from_defaults"}])"}, {"feedback_max_shows", "1"}});
    kit->SetServedValue("config_override_conditions", R"([{"name": "fetched", "network": "net"}])");
    auto& s = MakeSystem();
    const auto items = std::to_string(s.AllItems().size());
    // The conditions are read before the processor is made, since it receives them on creation.
    // The 2 is the number of entries in the defaults asset, and the overrides come last so that
    // they work on filled items.
    EXPECT_EQ(*journal, (std::vector<std::string>{"make:from_defaults", "preset:2", "apply:" + items}));

    journal->clear();
    ASSERT_TRUE(InitializeAndWait());
    // The fetch makes a new processor from the fetched conditions and passes it no preset values.
    EXPECT_EQ(*journal, (std::vector<std::string>{"make:fetched", "apply:" + items}));
    ASSERT_NE(s.OverrideProcessor(), nullptr);

    journal->clear();
    s.TryApplyAttributionOverrides();
    // No "make" entry: the existing processor is used again.
    EXPECT_EQ(*journal, (std::vector<std::string>{"apply:" + items}));
}

TEST_F(RemoteConfigSystemTest, ConversionDataAfterInitialisationReappliesOverridesOnlyWhenTheSwitchIsOn) {
    auto& attribution = Attribution();
    // Served, not written as a default, because the fetch would clear a default that it does not
    // confirm.
    kit->SetServedValue("wait_for_attribution_callback", "true");
    auto& s = MakeSystem();
    ASSERT_TRUE(InitializeAndWait());

    journal->clear();
    attribution.OnConversionDataUpdated.Raise(false);
    EXPECT_TRUE(journal->empty()) << "no answer: nothing to re-apply";
    attribution.OnConversionDataUpdated.Raise(true);
    EXPECT_EQ(journal->size(), 1u);

    // Changed on the live item after the subscription was made, which shows that the switch is
    // read each time conversion data arrives.
    s.wait_for_attribution_callback.value = false;
    attribution.OnConversionDataUpdated.Raise(true);
    EXPECT_EQ(journal->size(), 1u);

    // After this `s` refers to a destroyed component and must not be used.
    World().DestroyImmediate(&s.Object());
    EXPECT_EQ(attribution.OnConversionDataUpdated.ListenerCount(), 0u) << "the subscription ends with the system";
}

TEST_F(RemoteConfigSystemTest, NoConversionDataSubscriptionWhenAnAnswerWasStoredBefore) {
    auto& attribution = Attribution();
    auto& storage = World().CreateObject("StorageSystem")->AddComponent<StorageSystem>();
    // Set before initialisation, because that is when the system decides whether to subscribe.
    storage.storedAppsflyerConversionData.SetValue(true);
    MakeSystem();
    ASSERT_TRUE(InitializeAndWait());
    EXPECT_EQ(attribution.OnConversionDataUpdated.ListenerCount(), 0u);
}

// ---- presets

class FakePresetLoader : public IRemoteConfigPresetLoader {
public:
    // Holds the request open instead of answering, so a test can look at the system between the
    // fetch and the preset. Only the latest callback is kept.
    void LoadPreset(const std::string& name, std::function<void(std::optional<std::string>)> done) override {
        requested.push_back(name);
        pending = std::move(done);
    }
    // An empty optional stands for a failed request. Call this only while a request is pending, as
    // calling an empty std::function throws.
    void Answer(std::optional<std::string> body) {
        // The callback is moved out and the slot cleared before the call, so a new request made
        // from inside it would not be wiped.
        auto done = std::move(pending);
        pending = nullptr;
        done(std::move(body));
    }
    std::vector<std::string> requested;
    std::function<void(std::optional<std::string>)> pending;
};

TEST_F(RemoteConfigSystemTest, ASavedPresetWinsOverFetchedValuesAndInitialisationWaitsForIt) {
    auto loader = std::make_shared<FakePresetLoader>();
    RemoteConfigHooks::Current().presetLoader = loader;
    kit->SetServedValues({{"feedback_max_shows", "3"}, {"maximize_earnings_popup_days", "4"}});
    auto& s = MakeSystem();
    // Only saves the name; the loader is asked for it during the initialisation that follows.
    s.SetConfigsForNextLoad("qa_rich_user");
    s.Initialize();
    World().RunFor(1);
    EXPECT_EQ(loader->requested, std::vector<std::string>{"qa_rich_user"});
    EXPECT_FALSE(s.IsInitialized()) << "not before the preset is applied";
    // The fetched value is already in the item, so the preset is a layer on top of the fetch and
    // not a replacement for it.
    EXPECT_EQ(s.feedback_max_shows.value, 3);

    // Everything happens inside this call: the preset is applied and the system becomes ready
    // without another frame.
    loader->Answer(R"({"feedback_max_shows": "9", "server_data_qa": "on"})");
    EXPECT_TRUE(s.IsInitialized());
    EXPECT_EQ(s.feedback_max_shows.value, 9);
    EXPECT_EQ(s.maximize_earnings_popup_days.value, 4) << "keys the preset lacks keep the fetched value";
    EXPECT_EQ(s.GetFeatureSettings().at("qa"), "on");
}

TEST_F(RemoteConfigSystemTest, APresetThatCannotBeLoadedOrReadIsReportedAndTheAppStartsWithoutIt) {
    auto loader = std::make_shared<FakePresetLoader>();
    RemoteConfigHooks::Current().presetLoader = loader;
    kit->SetServedValue("feedback_max_shows", "3");
    // Three ways to fail: no answer, valid JSON that is a list instead of an object, and an object
    // whose value is the number 9 where the text "9" is expected.
    for (std::optional<std::string> body : {std::optional<std::string>(), std::optional<std::string>("[1, 2]"),
                                            std::optional<std::string>(R"({"feedback_max_shows": 9})")}) {
        // Each round needs a new world, since the last one holds an initialised system. The
        // reports are cleared after that, so nothing logged while the old world ends is counted.
        world.reset();
        crash->Clear();
        auto& s = MakeSystem();
        s.SetConfigsForNextLoad("broken");
        s.Initialize();
        World().RunFor(1);
        // Ends the test if no request was made, because Answer would then call an empty function.
        ASSERT_TRUE(loader->pending);
        loader->Answer(body);
        EXPECT_TRUE(s.IsInitialized()) << body.value_or("(failed request)");
        // The fetched 3 stays, so not even the preset with the right key is applied in part.
        EXPECT_EQ(s.feedback_max_shows.value, 3);
        EXPECT_EQ(crash->LogLines(), std::vector<std::string>{"Error loading the saved preset"});
    }
}

// SetUp leaves the preset loader hook empty. A saved name must not make initialisation wait for an
// answer that nobody will give.
TEST_F(RemoteConfigSystemTest, ASavedPresetIsIgnoredInABuildWithoutPresets) {
    auto& s = MakeSystem();
    s.SetConfigsForNextLoad("anything");
    ASSERT_TRUE(InitializeAndWait());
}

// ---- lifetime

TEST_F(RemoteConfigSystemTest, ASystemDestroyedAndCreatedAgainLeavesNoDanglingItem) {
    // Two seconds, so that the system can be destroyed while its fetch is still running.
    kit->SetFetchOutcome(kits::SimulatedRemoteConfigOutcome::Succeed(2.0));
    kit->SetServedValues({{"config_override_conditions", R"([{"name": "c"}])"}, {"feedback_max_shows", "6"}});
    auto& attribution = Attribution();
    auto& first = MakeSystem();
    first.Initialize();
    World().RunFor(0.5);
    // `first` is dead from here on. The attribution system lives in the same world and stays,
    // which is why its listener count can be checked later.
    World().DestroyImmediate(&first.Object());  // a consent change reloads the scene mid-fetch

    auto& second = MakeSystem();
    EXPECT_EQ(TR_RemoteConfigSystem::Instance(), &second);
    // Items left over from the first system would push the count above 77.
    EXPECT_EQ(second.AllItems().size(), 77u);
    for (auto* item : second.AllItems()) EXPECT_EQ(item->Owner(), &second.Items());
    // With the 0.5 seconds before, 3.5 have passed, well beyond the two-second fetch. Its late
    // answer must not mark the second system as initialised.
    World().RunFor(3);  // the first fetch completes for a system that is gone
    EXPECT_FALSE(second.IsInitialized());

    journal->clear();
    ASSERT_TRUE(InitializeAndWait());
    EXPECT_EQ(second.feedback_max_shows.value, 6);
    EXPECT_EQ(journal->back(), "apply:77") << "the overrides walk only live items";
    EXPECT_EQ(attribution.OnConversionDataUpdated.ListenerCount(), 1u) << "only the live system listens";
    // Set by hand because the served values lack this key, so the fetch has just cleared it;
    // without the switch the event below would apply nothing.
    second.wait_for_attribution_callback.value = true;
    journal->clear();
    attribution.OnConversionDataUpdated.Raise(true);
    // Exactly one entry: a listener left by the first system could have added another.
    EXPECT_EQ(*journal, std::vector<std::string>{"apply:77"});
}

// ---- readings of the structured items

TEST_F(RemoteConfigSystemTest, SkinFlagsAndPlacementsCopeWithAMissingSystemOrRecord) {
    // Creates the world without a remote-config system, the state in which the static readers must
    // fall back to null, false or no placement.
    World();
    EXPECT_EQ(RCiOSSkinSettings::SafeValue(), nullptr);
    EXPECT_FALSE(RCiOSSkinSettings::UseAndroidTexts());
    // Tells GetPlacement which placement to take from the sorting list.
    auto pickAds = [](const HomeScreenSortingList& list) { return list.ads_placement; };
    EXPECT_FALSE(RCHomeScreenSorting::GetPlacement(pickAds).has_value());

    // The world already exists, but this is not too late: the asset is read when the system is
    // created.
    WriteDefaults({{"ios_skin_settings", R"({"use_android_texts": true})"},
                   {"home_screen_sorting", R"({"ads_placement": {"min_sorting_score": 1, "max_sorting_score": 2}})"}});
    kit->SetServedValues({{"ios_skin_settings", R"({"disable_news": true})"},
                          {"home_screen_sorting", R"({"ads_placement": {"min_sorting_score": 5, "enabled": true}})"}});
    auto& s = MakeSystem();
    // The two readers differ before the fetch: skin flags already follow the defaults, while
    // placements stay empty until initialisation, although a default exists.
    EXPECT_TRUE(RCiOSSkinSettings::UseAndroidTexts());
    EXPECT_FALSE(RCHomeScreenSorting::GetPlacement(pickAds).has_value()) << "none before initialisation";

    ASSERT_TRUE(InitializeAndWait());
    // The fetched record replaces the default as a whole. It does not mention use_android_texts,
    // so the flag falls back to false instead of keeping the default's true.
    EXPECT_FALSE(RCiOSSkinSettings::UseAndroidTexts());
    EXPECT_TRUE(RCiOSSkinSettings::DisableNews());
    auto placement = RCHomeScreenSorting::GetPlacement(pickAds);
    ASSERT_TRUE(placement.has_value());
    // The served 5, not the default 1.
    EXPECT_FLOAT_EQ(placement->min_sorting_score, 5.0f);
    EXPECT_TRUE(placement->enabled);

    // Empties the record on an initialised system, to show that being initialised is not enough
    // for a placement.
    s.home_screen_sorting.value.reset();
    EXPECT_FALSE(RCHomeScreenSorting::GetPlacement(pickAds).has_value());
}

}  // namespace
}  // namespace trelvik
