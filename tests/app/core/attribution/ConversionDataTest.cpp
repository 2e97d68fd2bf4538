#include <gtest/gtest.h>

#include <ostream>

#include "tests/app/core/analytics/AnalyticsTestSupport.h"

namespace trelvik::testing {
namespace {

using S = TermsAndConditionsStatus;

// The attribution system over a kit that answers as each test tells it.
class ConversionData : public AnalyticsFixture {
protected:
    void Start(AnalyticsSetup setup = {.terms = S::Accepted}) {
        Build(std::move(setup));
        updates.clear();
        failures = 0;
        updated = appsFlyer->OnConversionDataUpdated.SubscribeScoped([this](bool success) { updates.push_back(success); });
        failed = appsFlyer->OnConversionDataFail.SubscribeScoped([this] { ++failures; });
        appsFlyer->Initialize();
        appsFlyer->InitializeStart();
    }

    const kits::AnalyticsEvent* SentAttributionEvent() const {
        for (const auto& event : analytics->Events())
            if (event.name == "appsflyer_attribution") return &event;
        return nullptr;
    }

    std::vector<bool> updates;
    int failures = 0;
    engine::ScopedSubscription updated;
    engine::ScopedSubscription failed;
};

struct SuccessCase {
    const char* name;
    const char* answer;
    TR_AttributionData stored;
    Texts eventParameters;
    std::optional<std::string> mediaSourceProperty;
};

void PrintTo(const SuccessCase& c, std::ostream* os) { *os << c.name; }

class ConversionSuccess : public ConversionData, public ::testing::WithParamInterface<SuccessCase> {};

TEST_P(ConversionSuccess, IsStoredReportedAndRaisedOnce) {
    const auto& c = GetParam();
    attribution->AnswerConversion(c.answer, 0.5);
    Start();
    world->RunFor(1);

    EXPECT_EQ(storage->storedAttributionData.Value(), c.stored);
    EXPECT_TRUE(storage->storedAppsflyerConversionData.Value());
    const auto* event = SentAttributionEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(TextsOf(event->parameters), c.eventParameters);
    ASSERT_TRUE(appsFlyer->ConversionData().has_value());
    EXPECT_EQ(*appsFlyer->ConversionData(), c.eventParameters);
    const auto& properties = analytics->UserProperties();
    const auto property = properties.find("af_media_source");
    EXPECT_EQ(property == properties.end() ? std::nullopt : std::optional<std::string>(property->second),
              c.mediaSourceProperty);
    EXPECT_EQ(updates, (std::vector<bool>{true}));
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(appsFlyer->IsAppsFlyerCallbackReceived());
    EXPECT_TRUE(appsFlyer->IsInitialized());
    // The time-out that follows raises nothing more.
    world->RunFor(15);
    EXPECT_EQ(updates, (std::vector<bool>{true}));
}

TR_AttributionData Attribution(std::string network, std::string campaign, std::string siteid,
                               std::optional<std::string> adset = std::nullopt) {
    TR_AttributionData data;
    data.network = std::move(network);
    data.campaign = std::move(campaign);
    data.siteid = std::move(siteid);
    data.af_adset = std::move(adset);
    return data;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConversionSuccess,
    ::testing::Values(
        SuccessCase{"SourceCampaignAndSiteAreLowerCasedTheRestKept",
                    R"({"media_source":"Some_Net","campaign":"Summer","af_siteid":"AbC","af_adset":"MiXed",
                        "af_ad":null,"is_first_launch":true})",
                    Attribution("some_net", "summer", "abc", "MiXed"),
                    // af_ad, af_channel and af_install_time are null: left out.
                    {{"af_media_source", "some_net"},
                     {"af_campaign", "summer"},
                     {"af_siteid", "abc"},
                     {"af_adset", "MiXed"},
                     {"deep_link_sub1", ""},
                     {"deep_link_sub2", ""},
                     {"deep_link_sub3", ""},
                     {"deep_link_sub4", ""},
                     {"deep_link_sub5", ""},
                     {"success", "true"},
                     {"is_first_launch", "true"}},
                    std::string("some_net")},
        SuccessCase{"AnInstallWithoutSourceAndCampaignIsOrganic", R"({"af_status":"Organic"})",
                    Attribution("organic", "organic", ""),
                    {{"af_media_source", "organic"},
                     {"af_campaign", "organic"},
                     {"af_siteid", ""},
                     {"deep_link_sub1", ""},
                     {"deep_link_sub2", ""},
                     {"deep_link_sub3", ""},
                     {"deep_link_sub4", ""},
                     {"deep_link_sub5", ""},
                     {"success", "true"}},
                    std::string("organic")},
        SuccessCase{"ACampaignWithoutANetworkSetsNoProperty",
                    R"({"campaign":"Winter","deep_link_sub1":"https://collector.example","is_first_launch":"False"})",
                    [] {
                        auto data = Attribution("", "winter", "");
                        data.deep_link_sub1 = "https://collector.example";
                        return data;
                    }(),
                    {{"af_media_source", ""},
                     {"af_campaign", "winter"},
                     {"af_siteid", ""},
                     {"deep_link_sub1", "https://collector.example"},
                     {"deep_link_sub2", ""},
                     {"deep_link_sub3", ""},
                     {"deep_link_sub4", ""},
                     {"deep_link_sub5", ""},
                     {"success", "true"},
                     {"is_first_launch", "False"}},
                    std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConversionData, NoAnswerTimesOutTenSecondsAfterTheKitStartsAndALateAnswerIsStoredQuietly) {
    attribution->WithholdConversion();
    Start({.terms = S::Accepted, .config = {{"appsflyer_initialize_delay", "3"}}});
    world->RunFor(2.9);
    EXPECT_FALSE(attribution->IsStarted());
    world->RunFor(0.2);
    EXPECT_TRUE(attribution->IsStarted());
    world->RunFor(9.7);
    EXPECT_TRUE(updates.empty());
    EXPECT_FALSE(appsFlyer->IsInitialized());
    world->RunFor(0.3);
    EXPECT_EQ(updates, (std::vector<bool>{false}));
    EXPECT_TRUE(appsFlyer->IsInitialized());
    EXPECT_FALSE(appsFlyer->IsAppsFlyerCallbackReceived());
    const auto warnings = Logs("AppsFlyer", LogSeverity::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message, "Conversion data callback timed out after 10 seconds");

    attribution->DeliverConversion(R"({"media_source":"Late_Net","campaign":"Autumn"})");
    world->RunFrames(2);
    EXPECT_EQ(updates, (std::vector<bool>{false}));
    EXPECT_TRUE(appsFlyer->IsAppsFlyerCallbackReceived());
    EXPECT_EQ(storage->storedAttributionData.Value().network, "late_net");
    EXPECT_TRUE(storage->storedAppsflyerConversionData.Value());
    EXPECT_NE(SentAttributionEvent(), nullptr);

    // The next run has the stored answer: initialised before the kit answers.
    attribution->WithholdConversion();
    Start();
    EXPECT_TRUE(appsFlyer->IsInitialized());
    EXPECT_FALSE(appsFlyer->ConversionData().has_value());
}

TEST_F(ConversionData, ANegativeDelayStartsTheKitAtOnce) {
    Start({.terms = S::Accepted, .config = {{"appsflyer_initialize_delay", "-5"}}});
    EXPECT_TRUE(attribution->IsStarted());
    EXPECT_TRUE(attribution->CollectsAndroidId());
}

TEST_F(ConversionData, AFailureIsReportedAndStoresNothing) {
    attribution->FailConversion("network down", 0.5);
    Start();
    const TR_AttributionData before = storage->storedAttributionData.Value();
    world->RunFor(1);
    const auto* event = SentAttributionEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(TextsOf(event->parameters), (Texts{{"error", "network down"}, {"success", "false"}}));
    EXPECT_FALSE(appsFlyer->ConversionData().has_value());
    EXPECT_EQ(updates, (std::vector<bool>{false}));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(appsFlyer->IsAppsFlyerCallbackReceived());
    EXPECT_FALSE(storage->storedAppsflyerConversionData.Value());
    EXPECT_EQ(storage->storedAttributionData.Value(), before);
    EXPECT_EQ(CountLogs("AppsFlyer", "OnConversionDataFail network down"), 1);
}

TEST_F(ConversionData, AnAnswerThatIsNoObjectCountsAsAFailure) {
    attribution->AnswerConversion("not json", 0.5);
    Start();
    world->RunFor(1);
    EXPECT_EQ(updates, (std::vector<bool>{false}));
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(storage->storedAppsflyerConversionData.Value());
}

TEST_F(ConversionData, TheStartGivesTheKitTheInstanceIdAndMarksAnEmptyStoredSourceOrganic) {
    Build({.terms = S::Accepted});
    system->Initialize();
    world->RunFrames(2);
    ASSERT_TRUE(system->AnalyticsInstanceId().has_value());
    appsFlyer->Initialize();
    appsFlyer->InitializeStart();
    EXPECT_EQ(attribution->CustomerUserId(), *system->AnalyticsInstanceId());
    EXPECT_EQ(storage->storedAttributionData.Value().network, "organic");
    EXPECT_EQ(storage->storedAttributionData.Value().campaign, "organic");
    EXPECT_EQ(attribution->DeveloperKey(), appsFlyer->developerKey);
    EXPECT_FALSE(attribution->IsDebug());
}

TEST_F(ConversionData, InAppEventsReachTheKitAndTheChannel) {
    Build({.terms = S::Accepted});
    appsFlyer->SendEvent("ad_watched", {{"placement", "home"}, {"revenue", "0.01"}});
    ASSERT_EQ(attribution->Events().size(), 1u);
    EXPECT_EQ(attribution->Events()[0].values, (Texts{{"placement", "home"}, {"revenue", "0.01"}}));
    EXPECT_EQ(CountLogs("AppsFlyer", "Event sent: ad_watched with parameters: placement: home, revenue: 0.01"), 1);
}

}  // namespace
}  // namespace trelvik::testing
