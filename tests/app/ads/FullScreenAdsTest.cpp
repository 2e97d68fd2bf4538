// The full-screen ad objects over the simulated mediation kit: loads and
// their retries, the outcomes of a show with their callbacks and flags, the
// churn and click events, the pre-bid request and the unit filter.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/TR_InterstitialAd.h"
#include "app/ads/TR_RewardedAd.h"
#include "tests/app/ads/AdsTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;

// These tests act on single ad objects, not on the handlers' choice between them. Load outcomes
// are set before StartAds() when the first load matters, and show scripts before the show they
// apply to.
class FullScreenAdsTest : public AdsTest {
protected:
    void StartAds(const std::string& units) {
        remoteConfig["ad_units_data"] = units;
        BuildAds();
        ads->Initialize();
        ASSERT_TRUE(RunUntil([&] { return ads->IsInitialized; }, 5));
    }
    // For tests that begin with a show: it returns once the first rewarded ad and the first
    // interstitial are both loaded.
    void StartLoaded() {
        StartAds(kUnits);
        ASSERT_TRUE(RunUntil([&] { return Rewarded().loaded() && Interstitial().loaded(); }, 5));
    }
    // The ad is looked up on each call, so after a TearDown() and a new start the helper gives the
    // new object. Units without an interstitial list leave Interstitial() nothing to return.
    TR_RewardedAd& Rewarded() { return *ads->RewardedAdsHandler()->Ads().at(0); }
    TR_InterstitialAd& Interstitial() { return *ads->InterstitialAdsHandler()->Ads().at(0); }

    // A load that answers at once (in the next frame) with no fill.
    static kits::LoadOutcome NoFill(double delaySeconds = 0) {
        kits::LoadOutcome outcome;
        outcome.fill = false;
        outcome.delaySeconds = delaySeconds;
        return outcome;
    }
    static TR_AdBase::Action Counter(int& counter) {
        // The counter is captured by reference and has to outlive every callback of the show,
        // including a late one that arrives while the world runs on.
        return [&counter] { ++counter; };
    }
};

TEST_F(FullScreenAdsTest, FailedLoadsRetryOnTheRefreshCycleAndASuccessStartsItAgain) {
    const auto noFill = NoFill();
    kit->SetDefaultLoadOutcome(noFill);
    StartAds(R"({"rewarded_units":[{"android_applovin":"rew-1","refresh_cycle":[5,30,120]}]})");
    // Five starts enclose four waits of 5 + 30 + 120 + 120 = 275 s, which fits into the 400 s
    // allowed.
    ASSERT_TRUE(RunUntil([&] { return Count("ad_request_start") == 5; }, 400));
    const auto starts = Events("ad_request_start");
    // The last value of the cycle is repeated once the list is used up, hence 120 twice.
    const std::vector<double> waits = {5, 30, 120, 120};
    for (std::size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(starts[i + 1].time - starts[i].time, waits[i], 0.2) << "retry " << i + 1;
    // The count goes up when a load fails, not when it starts: the fifth load has just begun, so
    // four are counted.
    EXPECT_EQ(Rewarded().LoadAttempts(), 4);

    // A success resets the count: the next failure waits the first value again.
    kits::LoadOutcome fill;
    fill.delaySeconds = 0;
    kit->SetDefaultLoadOutcome(fill);
    // The time allowed covers one more wait of 120 s, in case the load under way still ends
    // without a fill.
    ASSERT_TRUE(RunUntil([&] { return Rewarded().loaded(); }, 200));
    EXPECT_EQ(Rewarded().LoadAttempts(), 0);
    kit->SetDefaultLoadOutcome(noFill);
    // Load() also works on an ad that is already loaded. The clock is read at the start of this
    // load, but a no-fill without delay comes a frame later, which the tolerance of 0.2 s absorbs.
    Rewarded().Load();
    const double failedAt = world->Time();
    ASSERT_TRUE(RunUntil([&] { return Rewarded().LoadFailed() && !Rewarded().IsLoading(); }, 5));
    ASSERT_TRUE(RunUntil([&] { return Rewarded().IsLoading(); }, 10));
    // A wait of 5 s and not 120 s shows that the success sent the cycle back to its first value.
    EXPECT_NEAR(world->Time() - failedAt, 5, 0.2);
}

TEST_F(FullScreenAdsTest, AnEmptyRefreshCycleRetriesAfterTheFallbackAndIsLoggedOnce) {
    const auto noFill = NoFill();
    kit->SetDefaultLoadOutcome(noFill);
    StartAds(R"({"rewarded_units":[{"android_applovin":"rew-1","refresh_cycle":[]}]})");
    // Three starts mean that the fallback wait was used twice, so the single log line proves that
    // the message is not repeated for each retry.
    ASSERT_TRUE(RunUntil([&] { return Count("ad_request_start") == 3; }, 100));
    const auto starts = Events("ad_request_start");
    EXPECT_NEAR(starts[2].time - starts[1].time, AdUnit::kFallbackRefreshWaitTime, 0.2);
    EXPECT_EQ(std::count_if(adsLines.begin(), adsLines.end(),
                            [](const std::string& line) { return line.find("empty refresh_cycle") != std::string::npos; }),
              1);
}

TEST_F(FullScreenAdsTest, ALoadUnderWayIsNotStartedAgainAndOnlyOneRetryWaits) {
    // An answer after 3 s keeps the load under way long enough for both the check and the direct
    // Load() to fall into it.
    kit->SetDefaultLoadOutcome(NoFill(3));
    StartAds(R"({"rewarded_units":[{"android_applovin":"rew-1","refresh_cycle":[60]}]})");
    ASSERT_TRUE(RunUntil([&] { return Rewarded().IsLoading(); }, 5));
    // A long background stay checks the ads while the load is under way.
    ads->RewardedAdsHandler()->CheckIfTheAdsAreStillLoaded();
    Rewarded().Load();
    ASSERT_TRUE(RunUntil([&] { return Rewarded().LoadPending(); }, 10));
    EXPECT_EQ(kit->Loads().size(), 1u);
    // While the retry waits, the check starts one load and the wait is dropped.
    ads->RewardedAdsHandler()->CheckIfTheAdsAreStillLoaded();
    EXPECT_FALSE(Rewarded().LoadPending());
    world->RunFor(200);
    // 1 + the check's + one retry every 60 s after each failure (3 s each).
    EXPECT_LE(kit->Loads().size(), 2u + 200 / 63 + 1);
    EXPECT_EQ(Count("ad_request_start"), kit->Loads().size()) << "one chain of retries";
}

TEST_F(FullScreenAdsTest, EachShowOutcomeFiresExactlyOneCallbackClearsTheFlagsAndReloadsASecondLater) {
    using kits::ShowStep;
    struct Row {
        const char* name;
        bool interstitial;
        kits::ShowScript script;
        int reward, noReward;
        bool displayFailed;
    };
    // The numbers are reward, then no reward. A reward that arrives after the close comes too
    // late, because the close has already settled the show as not rewarded. An interstitial has no
    // reward step, so its close alone rewards.
    const std::vector<Row> rows = {
        {"rewarded watched", false, kits::ShowScript::Watched(), 1, 0, false},
        {"rewarded skipped", false, kits::ShowScript::Skipped(), 0, 1, false},
        {"rewarded reward after hidden", false, kits::ShowScript::RewardAfterHidden(), 0, 1, false},
        {"rewarded display failed", false, kits::ShowScript::FailingToDisplay(), 0, 1, true},
        {"rewarded all at once", false, {{ShowStep::Displayed, ShowStep::ReceivedReward, ShowStep::Hidden}, 0}, 1, 0, false},
        {"interstitial closed", true, kits::ShowScript::Skipped(), 1, 0, false},
        {"interstitial display failed", true, kits::ShowScript::FailingToDisplay(), 0, 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        StartLoaded();
        kit->SetNextShow(row.script);
        int reward = 0, noReward = 0;
        // The cast gives both branches the common base type, which the conditional needs; the flag
        // checks below then serve both kinds of ad.
        TR_AdBase& ad = row.interstitial ? static_cast<TR_AdBase&>(Interstitial()) : Rewarded();
        const std::size_t loadsBefore = kit->Loads().size();
        if (row.interstitial)
            Interstitial().ShowAsRewarded("home", Counter(reward), Counter(noReward));
        else
            Rewarded().Show("home", Counter(reward), Counter(noReward));
        // No frame has run yet, so both flags must be set within the show call itself.
        EXPECT_TRUE(ads->DisplayingAd);
        EXPECT_TRUE(ad.IsShowing());
        ASSERT_TRUE(RunUntil([&] { return reward + noReward > 0; }, 5));
        // The checks follow a timeline from the callback: at 0.5 s the flag is cleared and no
        // reload has begun, at 1.5 s there is exactly one.
        world->RunFor(0.5);
        EXPECT_EQ(reward, row.reward);
        EXPECT_EQ(noReward, row.noReward);
        EXPECT_FALSE(ad.IsShowing());
        EXPECT_EQ(Count("ad_display_failed"), row.displayFailed ? 1u : 0u);
        if (row.displayFailed) {
            EXPECT_FALSE(ads->DisplayingAd);
            EXPECT_EQ(Events("ad_display_failed")[0].Text("error_code"), "FullscreenAdNotReady");
        }
        EXPECT_EQ(kit->Loads().size(), loadsBefore) << "no reload before a second";
        world->RunFor(1.0);
        EXPECT_EQ(kit->Loads().size(), loadsBefore + 1) << "one reload";
        // This catches a second callback from a step that arrives late, such as the reward after
        // the close.
        world->RunFor(5);
        EXPECT_EQ(reward + noReward, 1) << "never a second callback";
    }
}

TEST_F(FullScreenAdsTest, AShowThatTheKitAnswersWithinItsCallStillFindsItsActions) {
    // A kit that raises the whole show while the app's show call runs.
    class ImmediateKit : public kits::SimulatedAdMediationKit {
    public:
        void ShowAd(kits::AdFormat format, const std::string& unit, const std::string& placement) override {
            // Holding the shows queues the steps, and the loop then delivers them until none is
            // left, so the show is over before ShowAd() returns. The call names the base class
            // because an unqualified ShowAd() would call this override again.
            SimulatedAdMediationKit::HoldShows(true);
            SimulatedAdMediationKit::ShowAd(format, unit, placement);
            while (DeliverNextShowStep()) {
            }
        }
    };
    auto immediate = std::make_shared<ImmediateKit>();
    kit = immediate;
    // The kit has to be replaced in the registry before StartLoaded() builds the ads, and in the
    // fixture's own pointer so that the helpers act on the same object.
    kits::Registry::AdMediation.Install(kit);
    StartLoaded();
    int reward = 0, noReward = 0;
    Rewarded().Show("home", Counter(reward), Counter(noReward));
    world->RunFor(1);
    // This holds only if the ad stores its actions and sets its flags before it calls the kit.
    // Stored afterwards, the actions would miss the reward, and a flag set afterwards would never
    // be cleared.
    EXPECT_EQ(reward, 1);
    EXPECT_EQ(noReward, 0);
    EXPECT_FALSE(Rewarded().IsShowing());
}

TEST_F(FullScreenAdsTest, AnAdThatIsNotReadyDoesNotShow) {
    kit->SetDefaultLoadOutcome(NoFill(0.5));
    StartAds(kUnits);
    world->RunFor(3);
    int reward = 0, notRewarded = 0;
    Interstitial().ShowAsRewarded("home", Counter(reward), Counter(notRewarded));
    EXPECT_EQ(notRewarded, 1) << "not rewarded at once";
    // Both shows share the counter, so a callback from the rewarded ad would raise it to 2.
    Rewarded().Show("home", Counter(reward), Counter(notRewarded));
    EXPECT_EQ(notRewarded, 1) << "a rewarded ad that is not ready does nothing at all";
    EXPECT_TRUE(kit->Shows().empty());
    EXPECT_FALSE(ads->DisplayingAd);
}

TEST_F(FullScreenAdsTest, ANotificationForAnotherUnitOfTheFormatChangesNothing) {
    StartLoaded();
    const std::size_t before = logged.size();
    for (auto kind : {kits::AdNotificationKind::Loaded, kits::AdNotificationKind::LoadFailed,
                      kits::AdNotificationKind::Clicked, kits::AdNotificationKind::RevenuePaid,
                      kits::AdNotificationKind::DisplayFailed}) {
        kits::AdNotification other;
        // The format matches and only the unit id differs, so it is the id that must make the ad
        // ignore the notification. The revenue of 1 would show in the lifetime total if it were
        // let through.
        other.format = kits::AdFormat::Rewarded;
        other.kind = kind;
        other.adUnitId = "rew-other";
        other.revenue = 1;
        kit->Notify(other);
    }
    world->RunFor(2);
    EXPECT_EQ(logged.size(), before);
    EXPECT_EQ(Rewarded().LoadAttempts(), 0);
    EXPECT_EQ(storage->storedAdsClickedCount.Value(), 0);
    EXPECT_EQ(storage->storedUserLifetimeAdRevenue.Value(), 0.0);
}

TEST_F(FullScreenAdsTest, TheReturnEventIsSentForACloseWithinTenMinutesOfTheShowOnly) {
    for (double seconds : {600.0, 601.0}) {
        SCOPED_TRACE(seconds);
        TearDown();
        SetUp();
        StartLoaded();
        // Holding the steps lets the test choose the time between display and close.
        kit->HoldShows(true);
        kit->SetNextShow(kits::ShowScript::Skipped());
        Rewarded().Show("home", [] {}, [] {});
        EXPECT_EQ(Count("churn_ad_impression_start"), 1u);
        ASSERT_TRUE(kit->DeliverNextShowStep());  // displayed
        // 600.1 s are still reported as 600 and accepted, while 601.1 s are past the limit. The
        // boundary itself is therefore included.
        world->RunFor(seconds + 0.1);
        while (kit->DeliverNextShowStep()) {
        }
        world->RunFrames(3);
        const auto returns = Events("churn_ad_impression_return");
        if (seconds <= 600) {
            ASSERT_EQ(returns.size(), 1u);
            EXPECT_EQ(returns[0].Text("time_delta"), "600");
            EXPECT_THAT(returns[0].Names(),
                        ElementsAre("guid", "network", "creative_name", "dsp", "ad_unit_id", "platform", "currency",
                                    "ad_format", "value", "waterfall_name", "ad_info_network_placement", "time_delta"));
        } else {
            EXPECT_TRUE(returns.empty());
        }
    }
    // A display failure never sends it.
    TearDown();
    SetUp();
    StartLoaded();
    kit->SetNextShow(kits::ShowScript::FailingToDisplay());
    Rewarded().Show("home", [] {}, [] {});
    world->RunFor(2);
    EXPECT_EQ(Count("churn_ad_impression_return"), 0u);
}

TEST_F(FullScreenAdsTest, ClicksLogTheirCountAtOneThreeSevenAndFourteenAndCountOnFromTheStoredValue) {
    StartLoaded();
    kits::AdNotification click;
    click.format = kits::AdFormat::Interstitial;
    click.kind = kits::AdNotificationKind::Clicked;
    click.adUnitId = "int-1";
    // All clicks come within one frame, and each must still be counted by itself: 14 plain events
    // plus one extra event at each of the four marks.
    for (int i = 0; i < 14; ++i) kit->Notify(click);
    world->RunFrames(3);
    EXPECT_EQ(Count("c_ad_clicked"), 14u);
    std::vector<std::string> counted;
    for (const auto& event : logged)
        if (event.name.rfind("c_ad_clicked_", 0) == 0) counted.push_back(event.name);
    EXPECT_THAT(counted, ElementsAre("c_ad_clicked_1", "c_ad_clicked_3", "c_ad_clicked_7", "c_ad_clicked_14"));
    EXPECT_EQ(storage->storedAdsClickedCount.Value(), 14);

    // The count lives in the store: a later run goes on from it.
    storage->storedAdsClickedCount.SetValue(6);
    logged.clear();
    kit->Notify(click);
    world->RunFrames(3);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1].name, "c_ad_clicked_7");
}

TEST_F(FullScreenAdsTest, WithPreBidsTheFirstLoadWaitsForTheAnswerAndLaterLoadsGoStraightToTheKit) {
    remoteConfig["ad_system_config"] = R"({"use_amazon": true, "amazon_android_app_id": "app-1"})";
    const char* units = R"({"rewarded_units":[{"android_applovin":"rew-1","android_amazon":"slot-1","refresh_cycle":[5]}],
                           "interstitial_units":[{"android_applovin":"int-1","android_amazon":"slot-2","refresh_cycle":[5]}]})";
    // The delay of 5 s separates the request from the load, so there is a time when both pre-bids
    // have been asked for and the kit has seen no load.
    prebid->AnswerWith(5.0);
    StartAds(units);
    ASSERT_TRUE(RunUntil([&] { return prebid->VideoRequests().size() == 2; }, 5));
    EXPECT_TRUE(kit->Loads().empty()) << "the loads wait for the pre-bid answers";
    EXPECT_EQ(prebid->VideoRequests()[0].width, 320);
    EXPECT_EQ(prebid->VideoRequests()[0].height, 480);
    ASSERT_TRUE(RunUntil([&] { return Rewarded().loaded() && Interstitial().loaded(); }, 10));
    EXPECT_TRUE(kit->LocalExtraParameters().at("rew-1").count("amazon_ad_response"));

    Rewarded().Show("home", [] {}, [] {});
    // Two first loads and the reload after the show make three, while the pre-bid requests stay at
    // two.
    ASSERT_TRUE(RunUntil([&] { return kit->Loads().size() == 3; }, 5));
    EXPECT_EQ(prebid->VideoRequests().size(), 2u) << "one pre-bid request in an ad's life";

    // A failed pre-bid loads with the error attached.
    TearDown();
    SetUp();
    // The config is set again because the fixture has just been rebuilt.
    remoteConfig["ad_system_config"] = R"({"use_amazon": true, "amazon_android_app_id": "app-1"})";
    prebid->FailWith({7, "no bid"}, 0.5);
    StartAds(units);
    // The ad must still load after the failed pre-bid. The kit receives the error as "code:
    // message" under its own key.
    ASSERT_TRUE(RunUntil([&] { return Rewarded().loaded(); }, 5));
    EXPECT_EQ(kit->LocalExtraParameters().at("rew-1").at("amazon_ad_error"), "7: no bid");
    EXPECT_TRUE(Logged("amazon_ad_error for rew-1 and slot-1: code: 7, message: no bid"));
}

}  // namespace
}  // namespace trelvik::testing
