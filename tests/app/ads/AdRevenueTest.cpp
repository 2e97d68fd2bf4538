// A shown ad's revenue: the "client_ad_impression" event, the custom
// ad-impression record to the collector, the lifetime revenue with its
// whole-dollar events and the rewarded-watch count.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/ads/TR_RewardedAd.h"
#include "app/ads/TR_RewardedAdsHandler.h"
#include "tests/app/ads/AdsTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;

class AdRevenueTest : public AdsTest {
protected:
    // The outcome is set before BuildAds and Initialize, so that the first ads loaded already
    // carry this revenue. Both formats must have an ad ready before a test shows one. A failed
    // ASSERT here leaves only this helper, not the calling test.
    void StartAds(double revenue) {
        kits::LoadOutcome outcome;
        outcome.revenue = revenue;
        outcome.delaySeconds = 0.1;
        kit->SetDefaultLoadOutcome(outcome);
        BuildAds();
        ads->Initialize();
        ASSERT_TRUE(RunUntil([&] { return ads->IsInitialized; }, 5));
        ASSERT_TRUE(RunUntil([&] { return ads->RewardedAdsHandler()->AnyAdLoaded(); }, 5));
        ASSERT_TRUE(RunUntil([&] { return ads->InterstitialAdsHandler()->AnyAdLoaded(); }, 5));
    }
    // Shows the rewarded ad watched to its end and waits for the records.
    void WatchRewarded() {
        int done = 0;
        // Each of the three callbacks raises done, so the wait does not depend on which one ends
        // the show. Settle follows because the records may still be on their way then.
        ads->RewardedAdsHandler()->AttemptShow("home", [&] { ++done; }, [&] { ++done; }, [&] { ++done; });
        ASSERT_TRUE(RunUntil([&] { return done == 1; }, 5));
        Settle();
    }
    std::vector<nlohmann::json> ImpressionRecords() const {
        std::vector<nlohmann::json> found;
        // A body without a type reads as "" and is passed over; one that is not JSON throws.
        for (const auto& request : RequestsTo(kCollector))
            if (nlohmann::json::parse(request.BodyText()).value("type", "") == "custom_ad_impression")
                found.push_back(Payload(request));
        return found;
    }
    double Lifetime() const { return storage->storedUserLifetimeAdRevenue.Value(); }
};

TEST_F(AdRevenueTest, TheLifetimeRevenueSendsOneEventForEachImpressionThatCrossesWholeDollars) {
    struct Row {
        double before, revenue, after;
        std::vector<std::string> revenueEvents;  // "af_revenue" of each event
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An event carries the highest whole dollar reached, and there is one per impression, not per
    // dollar: 0.98 + 2.12 = 3.10 passes 1, 2 and 3 but expects a single "3". From 0.40 to 0.70 no
    // dollar is crossed. The zero, NaN, negative and infinite rows must leave 1.05 as it is and
    // send nothing.
    const std::vector<Row> rows = {
        {0.40, 0.30, 0.70, {}},
        {0.70, 0.35, 1.05, {"1"}},
        {0.98, 2.12, 3.10, {"3"}},
        {1.05, 0.0, 1.05, {}},
        {1.05, nan, 1.05, {}},
        {1.05, -1.0, 1.05, {}},
        {1.05, std::numeric_limits<double>::infinity(), 1.05, {}},
    };
    BuildAds();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.before) + " + " + std::to_string(row.revenue));
        storage->storedUserLifetimeAdRevenue.SetValue(row.before);
        // Events pile up over the rows, so each row looks only at those added after this count.
        const std::size_t sent = attribution->Events().size();
        ads->AdRevenueProcessor().ProcessRevenue(row.revenue);
        EXPECT_NEAR(Lifetime(), row.after, 1e-9);
        std::vector<std::string> revenueEvents;
        for (std::size_t i = sent; i < attribution->Events().size(); ++i) {
            const auto& event = attribution->Events()[i];
            ASSERT_EQ(event.name, "ad_aggregated_revenue");
            ASSERT_EQ(event.values.size(), 1u);
            EXPECT_EQ(event.values[0].first, "af_revenue");
            revenueEvents.push_back(event.values[0].second);
        }
        EXPECT_EQ(revenueEvents, row.revenueEvents);
    }
}

TEST_F(AdRevenueTest, ARevenueIsRecordedOnceWithItsParametersAndItsRecordReachesTheCollector) {
    StartAds(0.0125);
    WatchRewarded();
    const auto impressions = Events("client_ad_impression");
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_THAT(impressions[0].Names(),
                ElementsAre("ad_format", "value", "creative_name", "currency", "platform", "latency", "guid",
                            "ad_unit_id", "placement", "network", "ad_info_network_placement", "ad_info_placement",
                            "dsp", "waterfall_name", "waterfall_test_name", "as_reward"));
    EXPECT_EQ(impressions[0].Text("value"), "0.0125");
    EXPECT_EQ(impressions[0].Text("placement"), "home");
    EXPECT_EQ(impressions[0].Text("as_reward"), "false");
    // Index 5 relies on the order checked above, where latency is the sixth name.
    EXPECT_EQ(impressions[0].parameters[5].parameterType(), ParameterType::Long) << "latency";
    EXPECT_NEAR(Lifetime(), 0.0125, 1e-12);
    EXPECT_EQ(storage->storedRewardedAdWatchCounter.Value(), 1);

    const auto records = ImpressionRecords();
    ASSERT_EQ(records.size(), 1u);
    const auto& record = records[0];
    EXPECT_EQ(record.at("ad_unit_id"), record.at("ad_unit_name"));
    EXPECT_EQ(record.at("ad_unit_id"), "rew-1");
    EXPECT_TRUE(record.at("value").is_number_float());
    EXPECT_EQ(record.at("value"), 0.0125);
    EXPECT_EQ(record.at("guid"), impressions[0].Text("guid"));
    // CustomAdImpressionRecord does not produce these two keys, as the next test shows; they are
    // added on the way to the collector.
    EXPECT_TRUE(record.contains("bundle_id"));
    EXPECT_TRUE(record.contains("trelvik_version"));
}

TEST_F(AdRevenueTest, TheCustomRecordKeepsItsElevenKeysInOrder) {
    const auto record = TR_AdRevenueProcessor::CustomAdImpressionRecord(
        {"NetA", "unit-1", "rewarded", 0.5, "net-placement", "creative-9", "guid-1", "home"});
    // Comparing the text also pins the key order, which a plain nlohmann::json would lose by
    // sorting ad_format before ad_platform. "unit-1" is given once and fills both ad_unit_id and
    // ad_unit_name.
    EXPECT_EQ(record.dump(),
              R"({"ad_platform":"applovin","ad_source":"NetA","ad_unit_id":"unit-1","ad_unit_name":"unit-1",)"
              R"("ad_format":"rewarded","currency":"USD","value":0.5,"ad_info_network_placement":"net-placement",)"
              R"("creative_name":"creative-9","guid":"guid-1","placement":"home"})");
}

TEST_F(AdRevenueTest, AZeroRevenueIsStillRecordedAndAnInvalidOneIsNot) {
    StartAds(0.0);
    WatchRewarded();
    EXPECT_EQ(Count("client_ad_impression"), 1u);
    EXPECT_EQ(ImpressionRecords().size(), 1u);
    // A recorded impression need not move the lifetime total: adding 0 crosses no dollar, so no
    // revenue event goes out.
    const auto sent = AttributionEvents();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ad_aggregated_revenue"), 0);

    // Restarts the fixture inside the test, with new kits and cleared event lists, so that the
    // counts below belong to the NaN run alone.
    TearDown();
    SetUp();
    StartAds(std::numeric_limits<double>::quiet_NaN());
    storage->storedUserLifetimeAdRevenue.SetValue(1.05);
    storage->storedRewardedAdWatchCounter.SetValue(0);
    WatchRewarded();
    EXPECT_EQ(Count("client_ad_impression"), 0u);
    EXPECT_TRUE(ImpressionRecords().empty());
    // Compared exactly, because the stored 1.05 must not be touched at all. The watch counter
    // stays at 0 too, even though the show ran to its callback.
    EXPECT_EQ(Lifetime(), 1.05);
    EXPECT_EQ(storage->storedRewardedAdWatchCounter.Value(), 0);
}

TEST_F(AdRevenueTest, TheWatchCountSendsItsConfiguredEventsAndCountsOnWithoutThem) {
    // A missing key reads as the empty list.
    for (const char* trigger : {"[1,5,10]", "[]"}) {
        SCOPED_TRACE(trigger);
        TearDown();
        SetUp();
        BuildAds();
        storage->storedRewardedAdWatchCounter.SetValue(0);
        config->rewarded_watch_count_trigger.value =
            trigger ? nlohmann::json::parse(trigger).get<std::vector<int>>() : std::vector<int>{};
        // Ten watches take the counter from 0 to 10. With [1,5,10] the first sends the plain name,
        // the fifth and tenth append their count, and the other seven send nothing. With an empty
        // list the counter still reaches 10.
        for (int i = 0; i < 10; ++i) TR_RewardedAd::RecordAdWatched();
        EXPECT_EQ(storage->storedRewardedAdWatchCounter.Value(), 10);
        if (std::string(trigger) == "[1,5,10]") {
            EXPECT_THAT(AttributionEvents(), ElementsAre("rewarded_ad_watch", "rewarded_ad_watch_5", "rewarded_ad_watch_10"));
        } else {
            EXPECT_TRUE(AttributionEvents().empty());
        }
    }
}

TEST_F(AdRevenueTest, AnInterstitialShownAsRewardedIsNoWatchedRewardedAd) {
    StartAds(0.02);
    int done = 0;
    ads->InterstitialAdsHandler()->AttemptShowAsRewarded("level_end", [&] { ++done; }, [&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 1; }, 5));
    Settle();
    // The revenue counts as usual while the watch counter stays at 0; as_reward is what marks the
    // show.
    EXPECT_EQ(storage->storedRewardedAdWatchCounter.Value(), 0);
    ASSERT_EQ(Count("client_ad_impression"), 1u);
    EXPECT_EQ(Events("client_ad_impression")[0].Text("as_reward"), "true");
    EXPECT_NEAR(Lifetime(), 0.02, 1e-12);
}

TEST_F(AdRevenueTest, TwoRevenuesOfOneFrameAddUpInTheOrderTheyArrived) {
    StartAds(0.01);
    for (double revenue : {0.7, 0.4}) {
        kits::AdNotification paid;
        paid.format = kits::AdFormat::Rewarded;
        paid.kind = kits::AdNotificationKind::RevenuePaid;
        paid.adUnitId = "rew-1";
        paid.revenue = revenue;
        // Both notices go in with no frame run between them. The lifetime goes from 0 to 0.7 to
        // 1.1, and each log line gives the total before its own revenue is added, so a swapped
        // order or a stale total would show. Only the second step crosses a dollar, hence one
        // event.
        kit->Notify(paid);
    }
    Settle();
    std::vector<std::string> processed;
    for (const auto& line : adsLines)
        if (line.rfind("Process revenue:", 0) == 0) processed.push_back(line);
    EXPECT_THAT(processed, ElementsAre("Process revenue:0.7, lifetime: 0", "Process revenue:0.4, lifetime: 0.7"));
    const auto sent = AttributionEvents();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ad_aggregated_revenue"), 1);
}

}  // namespace
}  // namespace trelvik::testing
