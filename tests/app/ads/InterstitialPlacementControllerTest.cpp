// The interstitial placements: their gates and report, the screen changes,
// the launch, the return from the background, the overlay and the coins of
// a closed interstitial, over the simulated mediation kit.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ads/AdBreakController.h"
#include "app/ads/AdContainerView.h"
#include "app/ads/InterstitialPlacementController.h"
#include "app/balance/RewardClaimHandler.h"
#include "app/cashout/CashoutController.h"
#include "app/scenes/AdScreens.h"
#include "app/ui/states/UIState.h"
#include "tests/app/ads/AdsTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Gates passed: session 3 of 3, 200 s played of 120, active period 2 of 1,
// no gap; "home_to_cashout" and "launch" are listed or not per test.
const char* const kOpenGates =
    R"("interstitial_session_start": 3, "interstitial_time_start": 120, "interstitial_active_period_start": 1,
       "request_balance_delay": 2.0, "ad_break_warning_time": 3.0)";

// The user's session, play time and active period.
struct Progress {
    // The defaults pass each gate of kOpenGates (3 of 3, 200 of 120, 2 of 1), so a test has to
    // name only the value that should fail.
    int session = 3;
    float gameplay = 200;
    int activePeriod = 2;
};

// The tests drive the placements through screen changes, pauses and loaded ads, and read the
// result from the kit's shows, the overlay, the reports and the requests for coins. Start() must
// run first, since it sets the two pointers below.
class InterstitialPlacementTest : public AdsTest {
protected:

    void Start(const std::string& extra, Progress progress = {}, bool fill = true) {
        // The extra keys follow the gates, and the tests count on the later one winning when a key
        // is repeated: "ad_break_warning_time": 0 replaces the 3.0 above. An empty extra adds no
        // comma, which keeps the JSON valid.
        remoteConfig["ad_system_config"] = "{" + std::string(kOpenGates) + (extra.empty() ? "" : ", " + extra) + "}";
        kits::LoadOutcome outcome;
        outcome.fill = fill;
        outcome.delaySeconds = 0.1;
        kit->SetDefaultLoadOutcome(outcome);
        kit->SetDefaultShow(kits::ShowScript::Skipped());
        BuildAds();
        ads->_adBreakPrefab = AdScreens::AdBreakOverlay(*world);
        home._screenName = "home";
        cashout._screenName = "cashout";
        // The user's progress is in place before Initialize(), because the first loaded ad may
        // already ask the gates for the launch placement.
        storage->storedSessionNumber.SetValue(progress.session);
        storage->storedTotalGameplayTime.SetValue(progress.gameplay);
        BalanceData balanceData;
        balanceData.active_period = progress.activePeriod;
        CashoutController::Instance()->SetData(balanceData);
        ui->ChangeState(&home, false);
        ads->Initialize();
        ASSERT_TRUE(RunUntil([&] { return ads->IsInitialized; }, 5));
        // With a fill the test goes on as soon as an interstitial is there. Without one there is
        // nothing to wait for, so three seconds let the load fail after its 0.1 s.
        if (fill)
            ASSERT_TRUE(RunUntil([&] { return ads->InterstitialAdsHandler()->AnyAdLoaded(); }, 5));
        else
            world->RunFor(3);
        // Both pointers belong to the ads just built. After a TearDown() they are stale until the
        // next Start().
        placements = ads->PlacementController();
        overlay = ads->GetAdBreakController();
    }

    // Home, then cashout: the placement "home_to_cashout".
    void GoHomeToCashout() {
        // Going home first makes the second change always start from the same screen, also when
        // the test is already on cashout. The placement's name comes from the two screen names.
        ui->ChangeState(&home, false);
        ui->ChangeState(&cashout, false);
    }

    void Background(double seconds) {
        world->SetPaused(true);
        world->RunFor(seconds);
        world->SetPaused(false);
    }

    // Filtering by placement keeps reports of other screen changes, such as the way back home, out
    // of the result.
    std::vector<std::string> Statuses(const std::string& placement) const {
        std::vector<std::string> statuses;
        for (const auto& event : Events("ad_show_attempt"))
            if (event.Text("placement") == placement) statuses.push_back(event.Text("status"));
        return statuses;
    }

    std::vector<std::string> Milestones() const {
        std::vector<std::string> milestones;
        for (const auto& request : RequestsTo(kCollector)) {
            const auto payload = Payload(request);
            // Requests without a name are not milestones and are left out. The rest read as
            // "name:coins", for instance "launch_ad_watched:5".
            if (payload.contains("name"))
                milestones.push_back(payload.at("name").get<std::string>() + ":" + payload.at("coins").dump());
        }
        return milestones;
    }

    UIState home{"HomeState"};
    UIState cashout{"CashoutState"};
    InterstitialPlacementController* placements = nullptr;
    AdBreakController* overlay = nullptr;
};

TEST_F(InterstitialPlacementTest, TheGatesDecideInOrderAndAnIneligibleUserIsReportedForAnyPlacement) {
    struct Row {
        const char* name;
        Progress progress;
        bool listed;
        const char* status;  // "" for no report
    };
    // A failed gate is reported even when the placement is not listed. Once all gates pass, an
    // unlisted placement ends without a report, so the list is looked at after the gates.
    const std::vector<Row> rows = {
        {"session 1 of 3", {1, 200, 2}, true, "conditions_violated_SESSION_START"},
        {"session 1 of 3, not listed", {1, 200, 2}, false, "conditions_violated_SESSION_START"},
        {"time 100 of 120", {3, 100, 2}, false, "conditions_violated_TIME_START"},
        {"active period 0 of 1", {3, 200, 0}, true, "conditions_violated_ACTIVE_PERIOD_START"},
        {"all passed, not listed", {}, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        Start(row.listed ? R"("interstitial_placements": {"home_to_cashout": 40})" : "", row.progress);
        GoHomeToCashout();
        // Five seconds are longer than the warning time of 3 s, so an ad that had been announced
        // by mistake would be on screen by now.
        world->RunFor(5);
        if (*row.status)
            EXPECT_THAT(Statuses("home_to_cashout"), ::testing::ElementsAre(row.status));
        else
            EXPECT_TRUE(Statuses("home_to_cashout").empty());
        EXPECT_TRUE(kit->Shows().empty());
        EXPECT_FALSE(overlay->IsShown());
    }
}

TEST_F(InterstitialPlacementTest, NothingIsShownOrReportedWithoutALoadedAdOrWhileTheAdsAreBusy) {
    struct Row {
        const char* name;
        bool fill;
        bool displaying;
        bool skipResume;
    };
    for (const Row& row : std::vector<Row>{{"no loaded ad", false, false, false},
                                           {"an ad on screen", true, true, false},
                                           {"an app-resume ad skipped", true, false, true}}) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        // Session 9 of 9 passes and the placement is listed, so only the condition named in the
        // row can be what stops the ad, and it does so without a report.
        Start(R"("interstitial_placements": {"home_to_cashout": 40}, "interstitial_session_start": 9)", {9, 200, 2},
              row.fill);
        ads->DisplayingAd = row.displaying;
        ads->SkipAppResumeAd = row.skipResume;
        GoHomeToCashout();
        world->RunFor(5);
        EXPECT_TRUE(Statuses("home_to_cashout").empty());
        EXPECT_TRUE(kit->Shows().empty());
    }
}

TEST_F(InterstitialPlacementTest, AListedScreenChangeAnnouncesTheAdClaimsItsCoinsAndHidesTheOverlayOnceTheyAreThrough) {
    Start(R"("interstitial_placements": {"home_to_cashout": 40})");
    GoHomeToCashout();
    EXPECT_EQ(placements->CurrentPlacement(), "home_to_cashout");
    ASSERT_TRUE(overlay->IsShown());
    // The overlay is up in the same call as the screen change, and its button stays locked until
    // the ad is over.
    EXPECT_EQ(overlay->State(), AdBreakState::BeforeAd);
    EXPECT_EQ(overlay->_text->text, "ad_break_before_ad") << "the key comes back as is without a string table";
    EXPECT_FALSE(overlay->_button->interactable);
    // With a warning time of 3 s there is no show at 2.9 s and one at 3.1 s.
    world->RunFor(2.9);
    EXPECT_TRUE(kit->Shows().empty()) << "the warning time first";
    world->RunFor(0.2);
    ASSERT_EQ(kit->Shows().size(), 1u);
    // The close of the ad moves the overlay on but does not hide it: one claim waits and 40 coins
    // are pending, and it goes away only after the claim is through.
    ASSERT_TRUE(RunUntil([&] { return overlay->State() == AdBreakState::AfterAd; }, 5));
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_EQ(overlay->_text->text, "ad_break_after_ad");
    EXPECT_TRUE(overlay->_button->interactable);
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 1);
    EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 40);
    ASSERT_TRUE(RunUntil([&] { return !overlay->IsShown(); }, 10));
    EXPECT_THAT(Milestones(), Contains("home_to_cashout_ad_watched:40"));
    EXPECT_FALSE(ads->DisplayingAd);

    // Within the gap since that ad: reported, not shown.
    world->RunFor(20);
    GoHomeToCashout();
    EXPECT_EQ(Statuses("home_to_cashout").back(), "conditions_violated_RECENTLY_WATCHED");
    EXPECT_EQ(kit->Shows().size(), 1u);
}

TEST_F(InterstitialPlacementTest, AWarningTimeOfZeroShowsTheAdInTheFrameOfTheAnnouncement) {
    Start(R"("interstitial_placements": {"home_to_cashout": 40}, "ad_break_warning_time": 0)");
    GoHomeToCashout();
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_EQ(kit->Shows().size(), 1u);
}

TEST_F(InterstitialPlacementTest, ARefusedAdSaysNotAvailableForASecondAndReleasesOnlyItsOwnFlags) {
    Start(R"("interstitial_placements": {"home_to_cashout": 40}, "ad_break_warning_time": 2)");
    GoHomeToCashout();
    ASSERT_TRUE(overlay->IsShown());
    // The ad goes after the announcement but before the warning time of 2 s ends, so the refusal
    // comes when the overlay is already on screen.
    kit->ExpireAd(kits::AdFormat::Interstitial, "int-1");
    world->RunFor(2.1);
    EXPECT_EQ(overlay->State(), AdBreakState::AdNotAvailable);
    EXPECT_EQ(overlay->_text->text, "ad_break_not_available");
    EXPECT_TRUE(overlay->IsShown());
    // The message appeared at 2 s and stays for one, so at 3.1 s the overlay is hidden. No claim
    // waits, as no ad was watched.
    world->RunFor(1.0);
    EXPECT_FALSE(overlay->IsShown());
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 0);

    // Not shown before: "not available" does not flash up.
    overlay->SetState(AdBreakState::AdNotAvailable);
    EXPECT_FALSE(overlay->IsShown());
}

TEST_F(InterstitialPlacementTest, TheOverlayShowsANewKeyOfItsStateAtOnce) {
    Start("");
    overlay->SetState(AdBreakState::BeforeAd);
    overlay->SetAdBreakText("loading");
    EXPECT_EQ(overlay->_text->text, "loading");
    // This key belongs to the state after the ad. Setting it during BeforeAd must not replace the
    // text on screen.
    overlay->SetAdRewardsText("tutorial_next");
    EXPECT_EQ(overlay->_text->text, "loading") << "another state's key waits for its state";
}

TEST_F(InterstitialPlacementTest, OnlyTheFirstLoadedAdAfterStartIsTheLaunchPlacement) {
    // With neither a warning time nor a gap, nothing but the rule of one launch per start can hold
    // back a second ad once the next one has loaded.
    Start(R"("interstitial_placements": {"launch": 5}, "ad_break_warning_time": 0, "min_time_between_ads": 0)");
    ASSERT_TRUE(RunUntil([&] { return !kit->Shows().empty(); }, 5));
    EXPECT_EQ(placements->CurrentPlacement(), "launch");
    ASSERT_TRUE(RunUntil([&] { return !overlay->IsShown(); }, 10));
    world->RunFor(5);  // the next ad has loaded
    ASSERT_TRUE(ads->InterstitialAdsHandler()->AnyAdLoaded());
    EXPECT_EQ(kit->Shows().size(), 1u);
    EXPECT_THAT(Milestones(), Contains("launch_ad_watched:5"));
}

TEST_F(InterstitialPlacementTest, AReturnAfterTheMinimumPauseShowsAnAppResumeAdWithItsConfiguredCoins) {
    struct Row {
        const char* name;
        double background;
        const char* placements;
        // Here -1 marks a row in which no ad is shown at all; 0 is an ad that pays no coins.
        int claimed;  // 0: no claim
        const char* milestone;
    };
    // The pause has to be longer than the minimum: 30 of 30 is refused, 31 is accepted. Coins
    // listed for app_resume replace the 25 of appopen_coins_reward, and a listed 0 does so too,
    // with its milestone still sent.
    const std::vector<Row> rows = {
        {"30 s", 30, "{}", -1, ""},
        {"31 s, app_resume not listed", 31, "{}", 25, "app_resume_ad_watched:25"},
        {"31 s, app_resume listed", 31, R"({"app_resume": 40})", 40, "app_resume_ad_watched:40"},
        {"31 s, no coins", 31, R"({"app_resume": 0})", 0, "app_resume_ad_watched:0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        Start(std::string(R"("appopen_enabled": true, "appopen_min_pause": 30, "appopen_coins_reward": 25, )") +
              R"("ad_break_warning_time": 0, "interstitial_placements": )" + row.placements);
        Background(row.background);
        if (row.claimed < 0) {
            EXPECT_TRUE(Logged("App resumed after 30 seconds. Not showing appopen ad."));
            EXPECT_TRUE(kit->Shows().empty());
            EXPECT_FALSE(placements->AppResumeTimerRunning());
            continue;
        }
        // The flag is up as soon as the app returns and is down again once the overlay has closed.
        EXPECT_TRUE(ads->WaitingForAppResumeAd);
        EXPECT_TRUE(std::any_of(adsLines.begin(), adsLines.end(), [](const std::string& line) {
            // The time since the last ad varies, so only the text before and after it is compared.
            return line.rfind("App resumed after 31 seconds, time since last ad: ", 0) == 0 &&
                   line.ends_with(". Attempting to show appopen ad.");
        })) << ::testing::PrintToString(adsLines);
        ASSERT_EQ(kit->Shows().size(), 1u);
        ASSERT_TRUE(RunUntil([&] { return overlay->State() == AdBreakState::AfterAd; }, 5));
        EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), row.claimed);
        ASSERT_TRUE(RunUntil([&] { return !overlay->IsShown(); }, 10));
        EXPECT_THAT(Milestones(), Contains(row.milestone));
        EXPECT_FALSE(ads->WaitingForAppResumeAd);
    }
}

TEST_F(InterstitialPlacementTest, TheReturnFromAFlowThatSkipsTheAppResumeAdShowsNoneAndConsumesTheFlag) {
    Start(R"("appopen_enabled": true, "appopen_min_pause": 30, "ad_break_warning_time": 0,
             "interstitial_placements": {"home_to_cashout": 40})");
    // The 31 s below would be enough for an ad, so it is this flag alone that prevents one.
    ads->SkipAppResumeAd = true;
    Background(31);
    EXPECT_TRUE(kit->Shows().empty());
    EXPECT_FALSE(ads->SkipAppResumeAd);
    // While the flag is set it also blocks screen-change ads, so a return that left it standing
    // would cost the user's next placement as well.
    GoHomeToCashout();
    EXPECT_EQ(kit->Shows().size(), 1u) << "the next interstitial still shows";
    ASSERT_TRUE(RunUntil([&] { return !overlay->IsShown(); }, 10));

    // The minute clears the default gap since the ad just shown; otherwise the next return would
    // be refused for that reason.
    world->RunFor(60);
    Background(31);
    EXPECT_EQ(kit->Shows().size(), 2u) << "the next return may show one";
}

TEST_F(InterstitialPlacementTest, TheSkipFlagIsConsumedAlsoWhenAppResumeAdsAreOff) {
    Start(R"("interstitial_placements": {"home_to_cashout": 40}, "ad_break_warning_time": 0)");
    // App-resume ads are not enabled in this config, so the return ends early. The flag must be
    // cleared before that point, or the placement below would stay blocked.
    ads->SkipAppResumeAd = true;
    Background(5);
    EXPECT_TRUE(Logged("Appopen ads are disabled via remote config."));
    EXPECT_FALSE(ads->SkipAppResumeAd);
    GoHomeToCashout();
    EXPECT_EQ(kit->Shows().size(), 1u);
}

TEST_F(InterstitialPlacementTest, TheReturnIsRefusedByTheGapByAnAdOnScreenOrByAGate) {
    Start(R"("appopen_enabled": true, "appopen_min_pause": 30, "ad_break_warning_time": 0,
             "interstitial_placements": {"home_to_cashout": 40})");
    GoHomeToCashout();
    ASSERT_TRUE(RunUntil([&] { return !overlay->IsShown(); }, 10));
    // The pause is long enough for an ad, but the last one was less than 60 s ago, so the gap
    // refuses it.
    Background(31);
    EXPECT_EQ(kit->Shows().size(), 1u);
    EXPECT_TRUE(std::any_of(adsLines.begin(), adsLines.end(), [](const std::string& line) {
        return line.rfind("Skipping app resume ad because of min time between ads. Actual: ", 0) == 0 &&
               line.find("expected: 60") != std::string::npos;
    }));

    // An ad on screen at the pause, and no showing after one: no timer.
    world->RunFor(60);
    // This script never reports an end, which keeps the ad on screen through the pause. The pause
    // then starts no timer, and the return finds none to measure.
    kit->SetNextShow(kits::ShowScript::NoCallback());
    ui->ChangeState(&home, false);
    ui->ChangeState(&cashout, false);
    ASSERT_EQ(kit->Shows().size(), 2u);
    world->RunFor(1);
    ASSERT_TRUE(ads->InterstitialAdsHandler()->IsShowing());
    Background(31);
    EXPECT_TRUE(Logged("App going to background while ad is showing. Not counting background time."));
    EXPECT_TRUE(Logged("App coming to foreground but no appopen timer was running."));
    EXPECT_EQ(kit->Shows().size(), 2u);

    TearDown();
    SetUp();
    // A new start with session 1 of 3: the pause of 31 s is long enough and no ad came before, so
    // only the session gate is left to refuse.
    Start(R"("appopen_enabled": true, "appopen_min_pause": 30)", {1, 200, 2});
    Background(31);
    EXPECT_TRUE(Logged("Appopen ads are disabled until session 3. Current session: 1"));
    EXPECT_TRUE(kit->Shows().empty());
}

}  // namespace
}  // namespace trelvik::testing
