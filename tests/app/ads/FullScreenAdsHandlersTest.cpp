// The two full-screen ad handlers: the best loaded ad by the revenue of its
// last load, an interstitial in a rewarded ad's place, the attempt reports,
// the minimum time between interstitials, the delayed show and the list of
// ads with a bad unit id.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/TR_InterstitialAdsHandler.h"
#include "app/ads/TR_RewardedAdsHandler.h"
#include "tests/app/ads/AdsTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;

// The 600 s refresh cycle is longer than these tests run, so a failed load is not retried by
// itself: load_attempts stays at 1, and a test that wants a new load has to ask for one.
const char* const kThreeUnits = R"({
    "rewarded_units":[{"android_applovin":"rew-a","is_high_cpm":true,"refresh_cycle":[600]},
                      {"android_applovin":"rew-b","refresh_cycle":[600]}],
    "interstitial_units":[{"android_applovin":"int-i","refresh_cycle":[600]}]})";

// Order matters in these tests: Fill() and the remote config come first, then StartAds(), because
// the first loads start there and take the outcome set for their unit at that time.
class FullScreenAdsHandlersTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The table tests call TearDown() and SetUp() by hand on one fixture object, so the member
        // initializers run only once and the counters have to be cleared here for each row.
        reward = notRewarded = notLoaded = 0;
    }
    void StartAds(const std::string& units = kThreeUnits) {
        remoteConfig["ad_units_data"] = units;
        BuildAds();
        ads->Initialize();
        ASSERT_TRUE(RunUntil([&] { return ads->IsInitialized; }, 5));
        // The outcomes set by Fill() answer after 0.1 s, so three seconds leave each unit either
        // loaded or failed, never still loading.
        world->RunFor(3);  // every first load has ended
    }
    // A unit's load: its revenue, or no fill when negative.
    void Fill(const std::string& unit, double revenue) {
        kits::LoadOutcome outcome;
        // A revenue of 0 still counts as a fill; only a negative value, such as the -1 in the
        // tables, makes the load fail.
        outcome.fill = revenue >= 0;
        outcome.revenue = revenue;
        outcome.delaySeconds = 0.1;
        kit->SetLoadOutcome(unit, outcome);
    }
    TR_RewardedAdsHandler& Rewarded() { return *ads->RewardedAdsHandler(); }
    TR_InterstitialAdsHandler& Interstitials() { return *ads->InterstitialAdsHandler(); }

    // How many of the caller's actions fired.
    int reward = 0, notRewarded = 0, notLoaded = 0;
    void AttemptRewarded() {
        // The three actions are reward, not rewarded and not loaded, in that order. Each has its
        // own counter, so a test can tell which one fired and how often.
        Rewarded().AttemptShow("home", [this] { ++reward; }, [this] { ++notRewarded; }, [this] { ++notLoaded; });
    }
    // The sum over all three actions: a value of 1 proves that one action fired once and that the
    // other two stayed silent.
    int Fired() const { return reward + notRewarded + notLoaded; }
};

TEST_F(FullScreenAdsHandlersTest, TheBestLoadedAdIsShownAndAnInterstitialTakesItsPlaceOnlyWhenItPaysStrictlyMore) {
    struct Row {
        const char* name;
        double a, b, i;  // revenues; negative: no fill
        const char* shown;
        const char* reportFormat;
        const char* asReward;
    };
    // With 0.05 for rew-a and 0.05 for int-i the rewarded ad is shown; at 0.06 the interstitial
    // replaces it and is reported with as_reward "true". Between rewarded ads an equal 0.02 keeps
    // the earlier one in the list.
    const std::vector<Row> rows = {
        {"the higher of two", 0.01, 0.02, -1, "rew-b", "rewarded", "false"},
        {"a tie goes to the first listed", 0.02, 0.02, -1, "rew-a", "rewarded", "false"},
        {"a rewarded ad wins a tie with an interstitial", 0.05, -1, 0.05, "rew-a", "rewarded", "false"},
        {"an interstitial that pays more", 0.05, -1, 0.06, "int-i", "interstitial", "true"},
        {"an interstitial when no rewarded ad loaded", -1, -1, 0.01, "int-i", "interstitial", "true"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The framework has already called SetUp() once, so each row first takes that state down
        // and builds a new one. The last row's state is left for the framework's own TearDown().
        TearDown();
        SetUp();
        Fill("rew-a", row.a);
        Fill("rew-b", row.b);
        Fill("int-i", row.i);
        kit->SetDefaultShow(kits::ShowScript::Watched());
        StartAds();
        EXPECT_TRUE(Rewarded().IsReady());
        AttemptRewarded();
        // No time passes between the attempt and this check: the show call and its report both
        // happen inside AttemptShow().
        ASSERT_EQ(kit->Shows().size(), 1u);
        EXPECT_EQ(kit->Shows()[0].adUnitId, row.shown);
        EXPECT_TRUE(Rewarded().IsShowing());
        const auto reports = Events("ad_show_attempt");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].Text("ad_format"), row.reportFormat);
        EXPECT_EQ(reports[0].Text("as_reward"), row.asReward);
        EXPECT_EQ(reports[0].Text("ad_unit_id"), row.shown);
        EXPECT_EQ(reports[0].Text("status"), "success");
        EXPECT_EQ(reports[0].Text("network"), "SimulatedNetwork");
        ASSERT_TRUE(RunUntil([&] { return Fired() > 0; }, 5));
        // Two more seconds after the first action give a late second one the chance to show up in
        // Fired().
        world->RunFor(2);
        EXPECT_EQ(reward, 1) << "the interstitial's close rewards too";
        EXPECT_EQ(Fired(), 1);
    }
}

TEST_F(FullScreenAdsHandlersTest, WithNothingLoadedTheReportNamesTheFirstRegularUnitAndNotLoadedFires) {
    Fill("rew-a", -1);
    Fill("rew-b", -1);
    Fill("int-i", -1);
    StartAds();
    EXPECT_FALSE(Rewarded().IsReady());
    // The interstitial has no fill either, so nothing can take the rewarded ad's place. The
    // not-loaded action fires within the call.
    AttemptRewarded();
    EXPECT_EQ(notLoaded, 1);
    EXPECT_EQ(Fired(), 1);
    EXPECT_TRUE(kit->Shows().empty());
    const auto reports = Events("ad_show_attempt");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Text("ad_unit_id"), "rew-b") << "the high-price unit is passed over";
    EXPECT_EQ(reports[0].Text("status"), "no_fill");
    EXPECT_EQ(reports[0].Text("load_attempts"), "1");
    EXPECT_EQ(reports[0].Text("network"), "") << "no ad information";
    // ElementsAre also fixes the order of the parameters, so adding, dropping or moving one in the
    // report fails here.
    EXPECT_THAT(reports[0].Names(), ElementsAre("guid", "ad_unit_id", "ad_format", "waterfall_name", "placement",
                                                "status", "creative_name", "network", "load_attempts", "as_reward"));

    // Only high-price units: the report names no ad.
    TearDown();
    SetUp();
    Fill("rew-a", -1);
    // Without a regular unit there is nothing to name: the ids are empty, the status is "unknown"
    // instead of "no_fill" and load_attempts is 0, although rew-a did fail a load.
    StartAds(R"({"rewarded_units":[{"android_applovin":"rew-a","is_high_cpm":true,"refresh_cycle":[600]}]})");
    AttemptRewarded();
    EXPECT_EQ(notLoaded, 1);
    const auto empty = Events("ad_show_attempt");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].Text("ad_unit_id"), "");
    EXPECT_EQ(empty[0].Text("guid"), "");
    EXPECT_EQ(empty[0].Text("status"), "unknown");
    EXPECT_EQ(empty[0].Text("load_attempts"), "0");
}

TEST_F(FullScreenAdsHandlersTest, InterstitialsKeepTheirMinimumTimeApartEvenAfterAnAttemptThatFoundNoAd) {
    Fill("int-i", -1);
    remoteConfig["ad_system_config"] = R"({"min_time_between_ads": 60})";
    StartAds();
    auto attempt = [&] {
        Interstitials().AttemptShowAsRewarded("level_end", [this] { ++reward; }, [this] { ++notRewarded; });
    };
    // This attempt finds no ad, yet it starts the minimum time. The refusal further down comes
    // from this call, since no ad has been shown at all.
    attempt();
    const double first = world->RealtimeSinceStartup();
    EXPECT_EQ(notRewarded, 1) << "no ad";
    EXPECT_EQ(Events("ad_show_attempt").back().Text("ad_unit_id"), "int-i");
    Fill("int-i", 0.01);
    // The load is started by hand because the failed one would be retried only after 600 s.
    Interstitials().Ads()[0]->Load();
    // Stopping at 59.88 leaves 0.12 s to the limit, so the attempt still falls below 60 and the
    // log line begins with "Elapsed: 59.".
    ASSERT_TRUE(RunUntil([&] { return world->RealtimeSinceStartup() - first >= 59.88; }, 100));
    ASSERT_TRUE(Interstitials().AnyAdLoaded());
    attempt();
    EXPECT_EQ(notRewarded, 2) << "refused";
    const auto refused = Events("ad_show_attempt").back();
    EXPECT_EQ(refused.Text("status"), "conditions_violated_RECENTLY_WATCHED");
    // A refusal by time is not about a certain ad, so its report carries no guid, unit id or
    // network.
    EXPECT_THAT(refused.Names(), ElementsAre("ad_format", "placement", "status"));
    EXPECT_TRUE(kit->Shows().empty());
    EXPECT_TRUE(std::any_of(adsLines.begin(), adsLines.end(), [](const std::string& line) {
        return line.rfind("Skipping interstitial show — min time between ads not met. Elapsed: 59.", 0) == 0 &&
               line.find("required: 60s") != std::string::npos;
    }));
}

TEST_F(FullScreenAdsHandlersTest, TheMinimumTimeEndsAtExactlySixtySecondsAndZeroMeansNone) {
    struct Row {
        const char* config;
        double gap;
        bool proceeds;
    };
    const std::vector<Row> rows = {
        {R"({"min_time_between_ads": 60})", 59.9, false},
        {R"({"min_time_between_ads": 60})", 60.0, true},
        {R"({"min_time_between_ads": 0})", 0.0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.config) + " after " + std::to_string(row.gap));
        TearDown();
        SetUp();
        Fill("int-i", 0.01);
        remoteConfig["ad_system_config"] = row.config;
        // For an interstitial a skipped show still counts as rewarded on its close, which is why
        // the wait below is for reward == 1.
        kit->SetDefaultShow(kits::ShowScript::Skipped());
        StartAds();
        Interstitials().AttemptShowAsRewarded("level_end", [this] { ++reward; }, [this] { ++notRewarded; });
        const double first = world->RealtimeSinceStartup();
        ASSERT_TRUE(RunUntil([&] { return reward == 1; }, 5));
        // The second attempt needs a reloaded ad; without one it would fail for lack of an ad and
        // say nothing about the time.
        ASSERT_TRUE(RunUntil([&] { return Interstitials().AnyAdLoaded(); }, 5));
        // A refused row is tried slightly early: 59.9 - 0.02 = 59.88, and the check below makes
        // sure that the last step did not reach 60. A row that proceeds waits for the full gap.
        const double threshold = row.proceeds ? row.gap : row.gap - 0.02;
        ASSERT_TRUE(RunUntil([&] { return world->RealtimeSinceStartup() - first >= threshold; }, 100));
        if (!row.proceeds) {
            ASSERT_LT(world->RealtimeSinceStartup() - first, 60.0);
        }
        Interstitials().AttemptShowAsRewarded("level_end", [this] { ++reward; }, [this] { ++notRewarded; });
        EXPECT_EQ(kit->Shows().size(), row.proceeds ? 2u : 1u);
        EXPECT_EQ(notRewarded, row.proceeds ? 0 : 1);
    }
}

TEST_F(FullScreenAdsHandlersTest, ADelayedInterstitialShowsThatLongAfterItsAnnouncementOrNotAtAllOnceExpired) {
    Fill("int-i", 0.01);
    remoteConfig["ad_system_config"] = R"({"min_time_between_ads": 0})";
    kit->SetDefaultShow(kits::ShowScript::Skipped());
    StartAds();
    double announced = -1;
    // The last two arguments are the delay and the announcement. The announcement fires within
    // this call, while the show follows 2.5 s later: nothing at 2.4 s, one show at 2.6 s.
    Interstitials().AttemptShowAsRewarded(
        "level_end", [this] { ++reward; }, [this] { ++notRewarded; }, 2.5, [&] { announced = world->Time(); });
    EXPECT_GE(announced, 0);
    world->RunFor(2.4);
    EXPECT_TRUE(kit->Shows().empty());
    world->RunFor(0.2);
    ASSERT_EQ(kit->Shows().size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return reward == 1; }, 5));

    // No delay: at once.
    ASSERT_TRUE(RunUntil([&] { return Interstitials().AnyAdLoaded(); }, 5));
    Interstitials().AttemptShowAsRewarded("level_end", [this] { ++reward; }, [this] { ++notRewarded; }, 0.0);
    EXPECT_EQ(kit->Shows().size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return reward == 2; }, 5));

    // The ad expires during the delay: not rewarded, once.
    ASSERT_TRUE(RunUntil([&] { return Interstitials().AnyAdLoaded(); }, 5));
    Interstitials().AttemptShowAsRewarded("level_end", [this] { ++reward; }, [this] { ++notRewarded; }, 2.5);
    // The ad was loaded when the attempt was accepted, so its readiness has to be checked again
    // when the delay ends. The five seconds run past that point and would reveal a second
    // callback.
    kit->ExpireAd(kits::AdFormat::Interstitial, "int-i");
    world->RunFor(5);
    EXPECT_EQ(notRewarded, 1);
    EXPECT_EQ(reward, 2);
    EXPECT_EQ(kit->Shows().size(), 2u);
}

TEST_F(FullScreenAdsHandlersTest, AnEmptyUnitIdStopsTheListButTheAdsBeforeItStillMakeTheHandlerReady) {
    StartAds(R"({"rewarded_units":[{"android_applovin":"a","refresh_cycle":[5]},
                                   {"android_applovin":"","refresh_cycle":[5]},
                                   {"android_applovin":"c","refresh_cycle":[5]}]})");
    // The list ends at the empty id: "a" is built, "c" is not, although its own id is valid.
    EXPECT_EQ(Rewarded().Ads().size(), 1u);
    // The handler stays uninitialized and AnyAdLoaded() answers false, while IsReady() and the
    // choice of the best ad still see "a". The ads as a whole did report IsInitialized, or
    // StartAds() would have failed.
    EXPECT_FALSE(Rewarded().IsInitialized());
    EXPECT_FALSE(Rewarded().AnyAdLoaded());
    EXPECT_TRUE(Rewarded().IsReady()) << "the loaded ad can be shown";
    EXPECT_NE(Rewarded().GetHighestPriorityLoadedAd(), nullptr);
    EXPECT_EQ(crash->Exceptions().size(), 1u);

    // A second Init builds nothing more.
    Rewarded().Init();
    EXPECT_EQ(Rewarded().Ads().size(), 1u);
    const std::size_t loads = kit->Loads().size();
    world->RunFor(3);
    EXPECT_EQ(kit->Loads().size(), loads);
}

}  // namespace
}  // namespace trelvik::testing
