#include <gtest/gtest.h>

#include <map>

#include "app/core/remoteconfig/ConfigOverrideProcessor.h"
#include "app/core/remoteconfig/RemoteConfigHooks.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"
#include "tests/app/core/analytics/AnalyticsTestSupport.h"

namespace trelvik::testing {
namespace {

using S = TermsAndConditionsStatus;

ConfigOverrideCondition Condition(std::string name, std::string network, std::string campaign = "",
                                  std::string siteId = "") {
    return ConfigOverrideCondition{std::move(name), std::move(network), std::move(campaign), std::move(siteId)};
}

struct CheckCase {
    const char* pattern;
    const char* value;
    bool passes;
};

TEST(ConfigOverrideCondition, CheckMatchesPiecesAsSubstringsIgnoringCase) {
    const CheckCase cases[] = {
        {"facebook|google", "GoogleAds", true},
        {"facebook|google", "tiktok", false},
        {"FaceBook", "my_facebook_net", true},
        {"a||b", "zzz", true},  // an empty piece is in any non-empty value
        {"a|", "zzz", true},
        {"|a", "zzz", true},
        {"*", "", true},
        {"", "", true},
        {"", "anything", true},
        {"google", "", false},
        {"a||b", "", false},
        {"tik tok", "tik tok ads", true},
        {"organic", "organic", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigOverrideCondition::Check(c.pattern, c.value), c.passes)
            << "'" << c.pattern << "' against '" << c.value << "'";
}

TEST(ConfigOverrideCondition, IsValidNeedsAllThreeChecks) {
    const auto condition = Condition("c", "google", "summer", "site1");
    EXPECT_TRUE(condition.IsValid("googleads", "summer_2026", "site1"));
    EXPECT_FALSE(condition.IsValid("tiktok", "summer_2026", "site1"));
    EXPECT_FALSE(condition.IsValid("googleads", "winter", "site1"));
    EXPECT_FALSE(condition.IsValid("googleads", "summer_2026", ""));
    EXPECT_TRUE(Condition("any", "*").IsValid("", "", ""));
}

TR_AttributionData From(std::string network, std::string campaign = "", std::string siteid = "") {
    TR_AttributionData data;
    data.network = std::move(network);
    data.campaign = std::move(campaign);
    data.siteid = std::move(siteid);
    return data;
}

// An item that remembers what it loaded; one that throws on "bad".
struct FakeItems {
    std::map<std::string, std::string> loaded;
    std::vector<ConfigOverrideProcessor::Item> Items(std::vector<std::string> keys) {
        std::vector<ConfigOverrideProcessor::Item> items;
        for (auto& key : keys)
            items.push_back({key, [this, key](const std::string& text) {
                                 if (text == "bad") throw std::invalid_argument("does not read");
                                 loaded[key] = text;
                             }});
        return items;
    }
};

TEST(ConfigOverrideProcessor, IsConditionMatchTakesTheFirstDefinedValidName) {
    ConfigOverrideProcessor processor({{Condition("google", "google"), Condition("google", "tiktok"),
                                        Condition("tiktok", "tiktok")}},
                                      {}, {});
    EXPECT_TRUE(processor.IsConditionMatch({}, From("anything")));
    EXPECT_FALSE(processor.IsConditionMatch({"unknown"}, From("google")));
    EXPECT_TRUE(processor.IsConditionMatch({"unknown", "google"}, From("google_ads")));
    EXPECT_TRUE(processor.IsConditionMatch({"google", "tiktok"}, From("tiktok")));
    // Names are exact: another case is another name.
    EXPECT_FALSE(processor.IsConditionMatch({"Google"}, From("google")));
    // The first condition of a name decides for it.
    EXPECT_FALSE(processor.IsConditionMatch({"google"}, From("tiktok")));
}

TEST(ConfigOverrideProcessor, SyncOverrideAppliesTheFirstMatchingEntry) {
    ConfigOverrideProcessor processor({{Condition("tiktok", "tiktok"), Condition("google", "google")}}, {}, {});
    FakeItems fake;
    const auto items = fake.Items({"flag", "text", "record", "broken", "other"});

    // An entry without conditions applies before later ones; a string config
    // goes in as its content, an object as its JSON text.
    processor.SyncOverride(items[0], R"({"overrides":[{"name":"miss","conditions":["google"],"config":false},
        {"name":"all","conditions":[],"config":"true"},{"name":"late","conditions":["tiktok"],"config":"x"}]})",
                           From("tiktok_ads"));
    processor.SyncOverride(items[1], R"({"overrides":[{"name":"tt","conditions":["tiktok"],"config":"plain text"}]})",
                           From("tiktok"));
    processor.SyncOverride(items[2], R"({"overrides":[{"name":"obj","conditions":["google"],"config":{"a":[1,2]}}]})",
                           From("google"));
    // Malformed texts and a failing load leave their item as it was.
    processor.SyncOverride(items[3], R"({"overrides":[{"name":"b","conditions":[],"config":"bad"}]})", From("x"));
    processor.SyncOverride(items[4], R"({"overrides":[{"name":"n","conditions":"google"}]})", From("google"));
    processor.SyncOverride(items[4], "not json", From("google"));
    processor.SyncOverride(items[4], R"({"overrides":[{"name":"none","conditions":[]}]})", From("google"));
    processor.SyncOverride(items[4], R"({"overrides":[]})", From("google"));

    EXPECT_EQ(fake.loaded, (std::map<std::string, std::string>{
                               {"flag", "true"}, {"text", "plain text"}, {"record", R"({"a":[1,2]})"}}));
}

class Overrides : public AnalyticsFixture {
protected:
    // One item "coins_multiplier" whose override is served under its override key.
    std::unique_ptr<ConfigOverrideProcessor> Processor(std::map<std::string, std::string> served) {
        served_ = std::move(served);
        return std::make_unique<ConfigOverrideProcessor>(
            std::vector<ConfigOverrideCondition>{Condition("tiktok", "tiktok|bytedance", "", "*")},
            [this] { return fake.Items({"coins_multiplier", "other_item"}); },
            [this](const std::string& key) {
                auto it = served_.find(key);
                return it == served_.end() ? std::string() : it->second;
            });
    }
    static constexpr const char* kTikTokOverride =
        R"({"overrides":[{"name":"tiktok_users","conditions":["tiktok"],"config":2}]})";

    FakeItems fake;
    std::map<std::string, std::string> served_;
};

TEST_F(Overrides, AnOverrideIsAppliedFromTheConversionDataOnceItHasArrived) {
    attribution->AnswerConversion(R"({"media_source":"TikTok_Ads","campaign":"Spring"})", 1.0);
    Build({.terms = S::Accepted});
    auto processor = Processor({{"coins_multiplier_generic_override", kTikTokOverride}});
    appsFlyer->Initialize();
    appsFlyer->InitializeStart();

    // Before the answer nothing is applied, whatever the stored attribution holds.
    processor->ApplyAllOverrides();
    EXPECT_TRUE(fake.loaded.empty());
    EXPECT_EQ(CountLogs("TR_RemoteConfig", "Skipping config overrides - conversion data not available"), 1);

    auto subscription = appsFlyer->OnConversionDataUpdated.SubscribeScoped([&](bool success) {
        if (success) processor->ApplyAllOverrides();
    });
    world->RunFor(1.5);
    EXPECT_EQ(fake.loaded, (std::map<std::string, std::string>{{"coins_multiplier", "2"}}));
    EXPECT_EQ(CountLogs("TR_RemoteConfig", "Applying config overrides for attribution: network=tiktok_ads, campaign=spring"), 1);
    EXPECT_EQ(CountLogs("TR_RemoteConfig", "Conditions met for coins_multiplier override: tiktok_users, applying"), 1);
}

TEST_F(Overrides, NothingIsAppliedWithoutConditionsOrWhenNoConditionHolds) {
    Build({.terms = S::Accepted, .prepareStorage = [](StorageSystem& storage) {
               storage.storedAttributionData.SetValue(From("google"));
               storage.storedAppsflyerConversionData.SetValue(true);
           }});
    ConfigOverrideProcessor empty(std::nullopt, [this] { return fake.Items({"coins_multiplier"}); },
                                  [](const std::string&) { return std::string(kTikTokOverride); });
    empty.ApplyAllOverrides();
    EXPECT_EQ(CountLogs("TR_RemoteConfig", "Skipping config overrides - no conditions are defined"), 1);

    auto processor = Processor({{"coins_multiplier_generic_override", kTikTokOverride}});
    processor->ApplyAllOverrides();
    EXPECT_TRUE(fake.loaded.empty());
    EXPECT_EQ(CountLogs("TR_RemoteConfig", "Conditions not met for coins_multiplier override: tiktok_users"), 1);
}

TEST_F(Overrides, APresetTextTakesThePlaceOfTheServicesText) {
    Build({.terms = S::Accepted, .prepareStorage = [](StorageSystem& storage) {
               storage.storedAttributionData.SetValue(From("bytedance"));
               storage.storedAppsflyerConversionData.SetValue(true);
           }});
    auto processor = Processor({{"coins_multiplier_generic_override", kTikTokOverride},
                                {"other_item_generic_override", kTikTokOverride}});
    processor->SetPresetValues(
        {{"coins_multiplier_generic_override", R"({"overrides":[{"name":"p","conditions":[],"config":"preset"}]})"},
         {"other_item_generic_override", ""}});
    processor->ApplyAllOverrides();
    // An empty preset text falls back to the service's.
    EXPECT_EQ(fake.loaded, (std::map<std::string, std::string>{{"coins_multiplier", "preset"}, {"other_item", "2"}}));
}

// The remote-configuration system with this processor, over its own items.
class ConfiguredOverrides : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        ConfigOverrideProcessor::Install();
    }
    // Builds the systems and fetches a configuration whose "feedback_max_shows"
    // is 1, or 5 for installs from TikTok.
    void BuildAndFetch() {
        service = std::make_shared<kits::SimulatedRemoteConfigKit>();
        service->SetServedValues({
            {"config_override_conditions", R"([{"name":"tiktok","network":"tiktok"}])"},
            {"feedback_max_shows", "1"},
            {"feedback_max_shows_generic_override",
             R"({"overrides":[{"name":"tiktok_users","conditions":["tiktok"],"config":5}]})"},
            {"wait_for_attribution_callback", "true"},
        });
        kits::InstallRemoteConfig(service);
        Build({.terms = S::Accepted});
        config->Initialize();
        ASSERT_TRUE(world->RunUntil([this] { return config->IsInitialized(); }, 5));
    }
    std::shared_ptr<kits::SimulatedRemoteConfigKit> service;
};

TEST_F(ConfiguredOverrides, TheConversionAnswerOverridesTheFetchedValueNowAndOnEveryLaterRun) {
    BuildAndFetch();
    EXPECT_EQ(config->feedback_max_shows.value, 1);
    attribution->AnswerConversion(R"({"media_source":"TikTok_Ads","campaign":"Spring"})", 0.5);
    appsFlyer->Initialize();
    appsFlyer->InitializeStart();
    world->RunFor(1);
    EXPECT_EQ(config->feedback_max_shows.value, 5);

    // The next run has the stored attribution: the fetch itself applies the override.
    attribution->WithholdConversion();
    BuildAndFetch();
    EXPECT_EQ(config->feedback_max_shows.value, 5);
}

TEST_F(ConfiguredOverrides, AnotherSourceKeepsTheFetchedValue) {
    BuildAndFetch();
    attribution->AnswerConversion(R"({"media_source":"Google_Ads"})", 0.5);
    appsFlyer->Initialize();
    appsFlyer->InitializeStart();
    world->RunFor(1);
    EXPECT_EQ(config->feedback_max_shows.value, 1);
}

}  // namespace
}  // namespace trelvik::testing
