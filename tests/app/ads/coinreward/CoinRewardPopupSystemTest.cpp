// The coin-reward popup's system: its trigger screen and resume checks, the
// delay between them, the cooldown and play-time gates, and the ad special
// offer's state, on the virtual clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ads/coinreward/CoinRewardPopupSystem.h"
#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/ui/states/UIState.h"
#include "app/ui/states/UIStatePopup.h"
#include "tests/app/ads/AdsTestSupport.h"

namespace trelvik::testing {
namespace {

// With no required active period, the offer's readiness in these tests turns on whether the video
// loads.
const char* const kOffer =
    R"({"enabled": true, "entries": [{"user_type": "trelvik", "required_active_period": 0, "coins_reward": 50,
        "videos_available": 5, "cooldown": 600, "min_time_between_ads": 30}]})";

// Each test calls Start itself, since the configuration, the ad fill and the stored play time must
// be in place before the systems initialise.
class CoinRewardPopupSystemTest : public AdsTest {
protected:
    // The defaults need 120 s of session and 300 s of lifetime. With 200 s stored, a session of
    // 130 s passes both (200 + 130 = 330). An empty adConfig stands for no configuration at all.
    void Start(const std::string& adConfig = R"({"coin_reward_popup_enabled": true, "coin_reward_popup_cooldown": 600,
          "coin_reward_popup_min_session_playtime": 120, "coin_reward_popup_min_lifetime_playtime": 300})",
               bool fill = true, float storedGameplay = 200) {
        if (adConfig.empty())
            remoteConfig.erase("ad_system_config");
        else
            remoteConfig["ad_system_config"] = adConfig;
        remoteConfig["ad_special_offer_config"] = kOffer;
        kits::LoadOutcome outcome;
        outcome.fill = fill;
        outcome.delaySeconds = 0.1;
        // Set before BuildAds, so that the very first load already has this outcome.
        kit->SetDefaultLoadOutcome(outcome);
        BuildAds();
        // No record at all, not even the app's defaults.
        if (adConfig.empty()) config->ad_system_config.value.reset();
        world->Build([&] {
            offer = &world->CreateObject("AdSpecialOfferService")->AddComponent<AdSpecialOfferService>();
            popups = &world->CreateObject("CoinRewardPopupSystem")->AddComponent<CoinRewardPopupSystem>();
        });
        popups->_coinRewardPopupState = &popup;
        popups->_uiStateTrigger = &home;
        storage->storedTotalGameplayTime.SetValue(storedGameplay);
        // Begins away from the trigger screen, so that a later change to home is a real change.
        ui->ChangeState(&other, false);
        server->TryUpdateData();
        Settle();
        if (!adConfig.empty()) {
            ads->Initialize();
            // A failed ASSERT leaves only Start, not the calling test, which would go on with
            // offer and popups uninitialised.
            ASSERT_TRUE(RunUntil([&] { return ads->IsInitialized; }, 5));
        }
        // The offer goes first, because the popup's check reads its state.
        offer->Initialize();
        popups->Initialize();
    }

    // Passes through another screen, so that home is entered anew even when it is already active.
    void Trigger() {
        ui->ChangeState(&other, false);
        ui->ChangeState(&home, false);
    }

    void Background(double seconds) {
        world->SetPaused(true);
        world->RunFor(seconds);
        world->SetPaused(false);
    }

    // Compares beginnings only, because the times in these lines go on with digits that depend on
    // the frame steps.
    bool LoggedStart(const std::string& prefix) const {
        return std::any_of(adsLines.begin(), adsLines.end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    // The states belong to the fixture and survive a manual TearDown and SetUp; the two pointers
    // below belong to the world and are set again by Start.
    UIState home{"HomeState"};
    UIState other{"OtherState"};
    UIStatePopup popup{"CoinRewardPopupState"};
    AdSpecialOfferService* offer = nullptr;
    CoinRewardPopupSystem* popups = nullptr;
};

TEST_F(CoinRewardPopupSystemTest, TheFirstQualifyingTriggerShowsThePopupAndTheCooldownHoldsTheNext) {
    Start();
    world->RunFor(130);
    ASSERT_EQ(offer->CurrentState(), AdDisplayState::Active);
    Trigger();
    // The check comes 0.2 s after the trigger: 0.15 s is too early, 0.25 s in total is past it.
    world->RunFor(0.15);
    EXPECT_EQ(ui->ActiveState(), &home) << "0.2 s after the trigger";
    world->RunFor(0.1);
    EXPECT_EQ(ui->ActiveState(), &popup);
    EXPECT_EQ(Count("coin_reward_popup_display"), 1u);
    EXPECT_TRUE(Events("coin_reward_popup_display").front().parameters.empty());

    // A second start-up call changes nothing (no cooldown reset).
    popups->Initialize();
    EXPECT_EQ(popups->InitializeCalls(), 2);
    // Time in the background counts towards the cooldown. The popup appeared about 0.2 s after the
    // trigger, so the next check finds some 599 s elapsed, just short of 600.
    Background(599);
    ui->ChangeState(&home, false);
    world->RunFor(0.3);
    EXPECT_TRUE(LoggedStart("Skipping coin reward popup: cooldown not elapsed. Elapsed: 599"))
        << ::testing::PrintToString(adsLines);
    EXPECT_TRUE(LoggedStart("Skipping coin reward popup: cooldown not elapsed.") &&
                std::any_of(adsLines.begin(), adsLines.end(),
                            [](const std::string& line) { return line.ends_with("required: 600s"); }));
    EXPECT_EQ(Count("coin_reward_popup_display"), 1u);
}

TEST_F(CoinRewardPopupSystemTest, AResumeChecksTheSessionThatEndedNotTheNewOne) {
    Start();
    ui->ChangeState(&home, false);
    world->RunFor(100);
    // The ended session lasted a little over 100 s, which the prefix "10" matches. Counting the
    // pause would give about 3700 s and pass the gate; the new session would read close to 0.
    Background(3600);
    world->RunFor(0.3);
    EXPECT_EQ(popups->Checks(), 2) << "the trigger at start and the resume";
    EXPECT_TRUE(LoggedStart("Skipping coin reward popup: session playtime too low. Session: 10"))
        << ::testing::PrintToString(adsLines);
    EXPECT_TRUE(std::any_of(adsLines.begin(), adsLines.end(),
                            [](const std::string& line) { return line.ends_with("s, required: 120s"); }));
    EXPECT_EQ(Count("coin_reward_popup_display"), 0u);

    // An ad still flagged as on screen: no check at the return.
    ads->DisplayingAd = true;
    ads->WaitingForAppResumeAd = true;  // an app-resume ad about to show: not a stale flag
    Background(10);
    EXPECT_FALSE(popups->CheckPending());
}

TEST_F(CoinRewardPopupSystemTest, TheLifetimeCountsTheStoredTotalAndTheRunningSession) {
    Start(R"({"coin_reward_popup_enabled": true, "coin_reward_popup_cooldown": 600,
              "coin_reward_popup_min_session_playtime": 120, "coin_reward_popup_min_lifetime_playtime": 300})",
          true, 100);
    // The session of about 130 s passes its own gate of 120 s, so the lifetime gate decides: 100
    // stored + 130 running = 230 s, below 300.
    world->RunFor(130);
    Trigger();
    world->RunFor(0.3);
    EXPECT_TRUE(LoggedStart("Skipping coin reward popup: lifetime playtime too low. Total: 23"))
        << ::testing::PrintToString(adsLines);
}

TEST_F(CoinRewardPopupSystemTest, AnOfferThatCannotGiveAVideoSkipsWithItsState) {
    // Both play-time minimums are 0 and nothing has been shown yet, so the unfilled ad is the only
    // reason left to skip.
    Start(R"({"coin_reward_popup_enabled": true, "coin_reward_popup_cooldown": 600,
              "coin_reward_popup_min_session_playtime": 0, "coin_reward_popup_min_lifetime_playtime": 0})",
          false);
    world->RunFor(5);
    Trigger();
    world->RunFor(0.3);
    EXPECT_TRUE(Logged("Skipping coin reward popup: ad not ready to show. State: NotReady"))
        << ::testing::PrintToString(adsLines);
    EXPECT_EQ(ui->ActiveState(), &home);
}

TEST_F(CoinRewardPopupSystemTest, TriggersWithinTheDelayMakeOneCheckAndLeavingTheScreenMakesItSilent) {
    Start(R"({"coin_reward_popup_enabled": true, "coin_reward_popup_cooldown": 600,
              "coin_reward_popup_min_session_playtime": 0, "coin_reward_popup_min_lifetime_playtime": 0})");
    world->RunFor(5);
    // Checks made during the start are taken off, so only those of the two triggers count.
    const int before = popups->Checks();
    Trigger();
    world->RunFor(0.1);
    Trigger();
    world->RunFor(0.1);
    // Home is left about 0.2 s after the first trigger and 0.1 s after the second. The check still
    // runs and is counted, but off the trigger screen it neither shows the popup nor logs a
    // reason.
    ui->ChangeState(&other, false);
    world->RunFor(0.5);
    EXPECT_EQ(popups->Checks(), before + 1);
    EXPECT_FALSE(LoggedStart("Skipping coin reward popup"));
    EXPECT_EQ(Count("coin_reward_popup_display"), 0u);
    EXPECT_EQ(ui->ActiveState(), &other);
}

TEST_F(CoinRewardPopupSystemTest, ADisabledOrMissingConfigurationNeverSchedulesACheck) {
    // The empty text makes Start remove the record, so the ads system is not initialised in that
    // pass; the popup system must still finish its own start-up.
    for (const std::string& config : std::vector<std::string>{R"({"coin_reward_popup_enabled": false})", ""}) {
        SCOPED_TRACE(config);
        TearDown();
        SetUp();
        Start(config);
        EXPECT_TRUE(popups->IsInitialized());
        EXPECT_FALSE(popups->IsEnabled());
        Trigger();
        EXPECT_FALSE(popups->CheckPending());
        Background(200);
        EXPECT_FALSE(popups->CheckPending());
        // Well past the 0.2 s delay, so a check scheduled in spite of the flags would have been
        // counted by now.
        world->RunFor(1);
        EXPECT_EQ(popups->Checks(), 0);
    }
}

}  // namespace
}  // namespace trelvik::testing
