// The ad special offer's service with the ads system: its visibility, its
// state following the handlers, the videos it gives out and gives back, and
// the watched video's claim with its multiplier.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/AdRewardHandler.h"
#include "app/ads/RewardedAdButton.h"
#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/balance/IAnimationController.h"
#include "app/balance/RewardClaimHandler.h"
#include "app/records/backend/AdMilestoneCoinMultipliers.h"
#include "tests/app/ads/AdsTestSupport.h"

namespace trelvik::testing {
namespace {

const char* const kOffer =
    R"({"enabled": true, "entries": [{"user_type": "trelvik", "required_active_period": 0, "coins_reward": 50,
        "videos_available": 2, "cooldown": 600, "min_time_between_ads": 30},
       {"user_type": "trelvik", "required_active_period": 7, "coins_reward": 80,
        "videos_available": 8, "cooldown": 3600, "min_time_between_ads": 30}]})";

class AdSpecialOfferServiceTest : public AdsTest {
protected:
    void StartOffer() {
        remoteConfig["ad_special_offer_config"] = kOffer;
        BuildAds();
        world->Build([&] {
            offer = &world->CreateObject("AdSpecialOfferService")->AddComponent<AdSpecialOfferService>();
        });
        server->TryUpdateData();
        Settle();
        ads->Initialize();
        offer->Initialize();
        offer->Initialize();
        ASSERT_TRUE(RunUntil([&] { return ads->IsInitialized; }, 5));
    }
    // Where a claimed video's coins fly from.
    struct Section : IAnimationController {
        bool IsActivated() const override { return true; }
        engine::Vector3 GetSourcePosition() override { return {}; }
        void OnAnimationStart() override {}
        void OnAnimationComplete() override {}
    } section;
    AdSpecialOfferService* offer = nullptr;
};

TEST_F(AdSpecialOfferServiceTest, TheOfferShowsOnceTheBalanceAndTheAdsAreThereAndTurnsActiveWhenAnAdLoads) {
    kits::LoadOutcome slow;
    slow.delaySeconds = 4;
    kit->SetDefaultLoadOutcome(slow);
    StartOffer();
    EXPECT_EQ(offer->InitializeCalls(), 2);
    world->RunFor(1.5);
    EXPECT_TRUE(offer->IsVisible());
    EXPECT_EQ(offer->CoinsReward(), 50);
    EXPECT_EQ(offer->CurrentState(), AdDisplayState::NotReady) << "videos left, no ad loaded";
    EXPECT_TRUE(offer->CanConsumeAd());
    EXPECT_FALSE(offer->CanWatchAd());
    std::vector<AdDisplayState> states;
    auto watching = offer->OnStateChanged.SubscribeScoped([&](AdDisplayState state) { states.push_back(state); });
    ASSERT_TRUE(RunUntil([&] { return ads->RewardedAdsHandler()->IsReady(); }, 10));
    EXPECT_EQ(offer->CurrentState(), AdDisplayState::Active) << "at once, with the handler's OnAdLoaded";
    EXPECT_THAT(states, ::testing::ElementsAre(AdDisplayState::Active));
}

TEST_F(AdSpecialOfferServiceTest, AVideoIsGivenOutOnlyWhenItMayBeAndGivenBackWhenNoAdShowed) {
    StartOffer();
    world->RunFor(3);
    int expected = -1;
    ASSERT_TRUE(offer->TryConsumeAd(expected));
    EXPECT_EQ(expected, 50);
    world->RunFor(1.1);
    EXPECT_EQ(offer->CurrentState(), AdDisplayState::CooldownTimer);
    EXPECT_NEAR(offer->RemainingSeconds(), 29, 1);
    EXPECT_FALSE(offer->CanConsumeAd());
    EXPECT_FALSE(offer->TryConsumeAd(expected));
    EXPECT_EQ(expected, 0) << "refused within the minimum time";

    // The video comes back when nothing showed for it.
    offer->RefundAd();
    EXPECT_EQ(offer->Controller()->AdsAvailable(), 2);
    EXPECT_EQ(offer->CurrentState(), AdDisplayState::Active);

    ads->WaitingForAppResumeAd = true;
    EXPECT_FALSE(offer->TryConsumeAd(expected)) << "never while an app-resume ad is due";
    EXPECT_FALSE(offer->CanConsumeAd());
    ads->WaitingForAppResumeAd = false;
    ASSERT_TRUE(offer->TryConsumeAd(expected));
    world->RunFor(31);
    ASSERT_TRUE(offer->TryConsumeAd(expected));
    world->RunFor(31);
    EXPECT_FALSE(offer->TryConsumeAd(expected)) << "no video left";
    EXPECT_EQ(offer->CurrentState(), AdDisplayState::RegenTimer);
    EXPECT_GT(offer->RemainingSeconds(), 500);
}

TEST_F(AdSpecialOfferServiceTest, WhileAdsAreOffNoVideoCanBeTaken) {
    remoteConfig["ad_system_config"] = R"({"ads_disabled": true})";
    StartOffer();
    world->RunFor(2);
    EXPECT_FALSE(offer->IsVisible());
    EXPECT_EQ(offer->CurrentState(), AdDisplayState::Hidden);
    EXPECT_FALSE(offer->CanConsumeAd());
}

TEST_F(AdSpecialOfferServiceTest, TheClaimTakesTheMultipliedCoinsAndTheMilestoneTheBase) {
    struct Row {
        float multiplier;
        int claimed;
    };
    for (const Row& row : std::vector<Row>{{1.5f, 150}, {0.0f, 100}, {1.15f, 115}}) {
        SCOPED_TRACE(row.multiplier);
        EXPECT_EQ(AdMilestoneCoinMultipliers::MultipliedCoins(100, row.multiplier), row.claimed);
    }
    EXPECT_EQ(AdMilestoneCoinMultipliers::MultipliedCoins(100, -1.0f), 100);

    auto status = StatusAnswer();
    status["ad_milestone_coin_multipliers"] = {{"ad_special_offer_watched", 1.15}, {"app_resume_ad_watched", 0}};
    remoteConfig["ad_special_offer_config"] = kOffer;
    BuildAds();
    RouteStatus(status);
    server->TryUpdateData();
    Settle();
    EXPECT_EQ(AdRewardHandler::GetMultipliedReward(100), 115);
    AdRewardHandler::ClaimAdReward(100, &section, "home");
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 1);
    Settle();
    std::vector<nlohmann::json> milestones;
    for (const auto& request : RequestsTo(kCollector)) milestones.push_back(Payload(request));
    ASSERT_EQ(milestones.size(), 1u);
    EXPECT_EQ(milestones[0].at("name"), "ad_special_offer_watched");
    EXPECT_EQ(milestones[0].at("coins"), 100) << "the milestone carries the amount before the multiplier";

    AdRewardHandler::ClaimAdReward(0, &section, "home");
    Settle();
    EXPECT_EQ(RequestsTo(kCollector).size(), 1u) << "nothing for 0 coins";
}

TEST_F(AdSpecialOfferServiceTest, TheButtonWatchesOneVideoAndReportsExactlyOneOutcome) {
    struct Row {
        const char* name;
        double loadDelay;  // seconds until the first ad loads; negative: never
        bool takenMeanwhile;  // another button takes a video while this one waits
        std::vector<std::string> events;
        int videosLeft;
    };
    const std::vector<Row> rows = {
        {"ready", 0.1, false, {"started", "reward 50"}, 1},
        {"loads later", 6, false, {"loading", "started", "reward 50"}, 1},
        {"never loads", -1, false, {"loading", "failed"}, 2},
        {"the offer cools down meanwhile", 6, true, {"loading", "blocked"}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        kits::LoadOutcome outcome;
        outcome.fill = row.loadDelay >= 0;
        outcome.delaySeconds = row.loadDelay >= 0 ? row.loadDelay : 0.1;
        kit->SetDefaultLoadOutcome(outcome);
        StartOffer();
        // The store outlives a row's world: each row starts with a full stock.
        world->Prefs().DeleteKey(SpecialOfferAdsController::SaveKeyDeficit);
        world->Prefs().DeleteKey(SpecialOfferAdsController::SaveKeyLastConsumeTime);
        offer->Controller()->Init();
        world->RunFor(1.5);
        if (row.loadDelay < 0 || row.loadDelay > 3) {
            ASSERT_FALSE(ads->RewardedAdsHandler()->IsReady());
        } else {
            ASSERT_TRUE(RunUntil([&] { return ads->RewardedAdsHandler()->IsReady(); }, 5));
        }
        RewardedAdButton* button = nullptr;
        world->Build([&] { button = &world->CreateObject("Button")->AddComponent<RewardedAdButton>(); });
        button->Placement = "home";
        std::vector<std::string> seen;
        std::vector<engine::ScopedSubscription> subs;
        subs.push_back(button->OnAdLoading.SubscribeScoped([&] { seen.push_back("loading"); }));
        subs.push_back(button->OnAdStarted.SubscribeScoped([&] { seen.push_back("started"); }));
        subs.push_back(button->OnAdFailed.SubscribeScoped([&] { seen.push_back("failed"); }));
        subs.push_back(button->OnAdSkipped.SubscribeScoped([&] { seen.push_back("skipped"); }));
        subs.push_back(button->OnAdBlocked.SubscribeScoped([&] { seen.push_back("blocked"); }));
        subs.push_back(button->OnRewardReceived.SubscribeScoped([&](int coins) { seen.push_back("reward " + std::to_string(coins)); }));
        button->TryWatchAd();
        button->TryWatchAd();  // ignored while watching
        int taken = 0;
        if (row.takenMeanwhile) {
            ASSERT_TRUE(offer->TryConsumeAd(taken));
        }
        world->RunFor(RewardedAdButton::kLoadWaitSeconds + 5);
        EXPECT_EQ(seen, row.events);
        EXPECT_FALSE(button->IsWatchingAd());
        EXPECT_FALSE(ads->DisplayingAd);
        EXPECT_EQ(offer->Controller()->AdsAvailable(), row.videosLeft);
    }
}

TEST_F(AdSpecialOfferServiceTest, ATapThatTheOfferRefusesIsBlocked) {
    remoteConfig["ad_system_config"] = R"({"ads_disabled": true})";
    StartOffer();
    RewardedAdButton* button = nullptr;
    world->Build([&] { button = &world->CreateObject("Button")->AddComponent<RewardedAdButton>(); });
    int blocked = 0;
    auto sub = button->OnAdBlocked.SubscribeScoped([&] { ++blocked; });
    button->TryWatchAd();
    EXPECT_EQ(blocked, 1);
    EXPECT_FALSE(button->IsWatchingAd());
}

}  // namespace
}  // namespace trelvik::testing
