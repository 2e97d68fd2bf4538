// The ad special offer's service with the ads system: its visibility, its
// state following the handlers, the videos it gives out and gives back, and
// the watched video's claim with its multiplier.

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/AdRewardHandler.h"
#include "app/ads/AdButtonStateView.h"
#include "app/ads/AdCooldownTimerView.h"
#include "app/ads/RewardedAdButton.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/balance/IAnimationController.h"
#include "app/balance/RewardClaimHandler.h"
#include "app/records/backend/AdMilestoneCoinMultipliers.h"
#include "tests/app/ads/AdsTestSupport.h"

namespace trelvik::testing {
namespace {

// Runs the offer service together with the ads system, the reward claim, the watch button and the
// two views that follow the offer. A helper starts the server data, the ads and the offer in that
// order, and the tests then move world time to let ads load, minimum times pass and videos
// regenerate. The early tests call the service directly; the later ones tap the button and record
// its events, which must agree with the stock left at the controller. Stock is shared by
// everything that follows the offer, so a video taken in one step counts in the next.
const char* const kOffer =
    R"({"enabled": true, "entries": [{"user_type": "trelvik", "required_active_period": 0, "coins_reward": 50,
        "videos_available": 2, "cooldown": 600, "min_time_between_ads": 30},
       {"user_type": "trelvik", "required_active_period": 7, "coins_reward": 80,
        "videos_available": 8, "cooldown": 3600, "min_time_between_ads": 30}]})";

class AdSpecialOfferServiceTest : public AdsTest {
protected:
    // Leaves the offer initialized over fetched server data, with the ads ready to load. It
    // doesn't wait for the offer to become visible or for an ad, so tests run the world on before
    // they look.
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
        // The repeated call is intended: it is counted, and one loaded ad must still give one
        // state change afterwards.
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
    // Four seconds leave a window in which the offer is visible but has no ad yet.
    slow.delaySeconds = 4;
    kit->SetDefaultLoadOutcome(slow);
    StartOffer();
    EXPECT_EQ(offer->InitializeCalls(), 2);
    world->RunFor(1.5);
    EXPECT_TRUE(offer->IsVisible());
    // The entry with no required active period applies here, not the 80 coins of the one that asks
    // for 7.
    EXPECT_EQ(offer->CoinsReward(), 50);
    EXPECT_EQ(offer->CurrentState(), AdDisplayState::NotReady) << "videos left, no ad loaded";
    // Taking a video depends on the stock and the times, watching also on a loaded ad. The two
    // answers differ during this window.
    EXPECT_TRUE(offer->CanConsumeAd());
    EXPECT_FALSE(offer->CanWatchAd());
    std::vector<AdDisplayState> states;
    // Subscribed after NotReady was reached, so the list holds just what the loading brings.
    auto watching = offer->OnStateChanged.SubscribeScoped([&](AdDisplayState state) { states.push_back(state); });
    ASSERT_TRUE(RunUntil([&] { return ads->RewardedAdsHandler()->IsReady(); }, 10));
    // No time runs between the ad being ready and this check, so the change can't come from a
    // later periodic update.
    EXPECT_EQ(offer->CurrentState(), AdDisplayState::Active) << "at once, with the handler's OnAdLoaded";
    EXPECT_THAT(states, ::testing::ElementsAre(AdDisplayState::Active));
}

TEST_F(AdSpecialOfferServiceTest, AVideoIsGivenOutOnlyWhenItMayBeAndGivenBackWhenNoAdShowed) {
    StartOffer();
    world->RunFor(3);
    // Starts at a value neither outcome gives: a granted video writes 50, a refusal writes 0.
    int expected = -1;
    ASSERT_TRUE(offer->TryConsumeAd(expected));
    EXPECT_EQ(expected, 50);
    world->RunFor(1.1);
    EXPECT_EQ(offer->CurrentState(), AdDisplayState::CooldownTimer);
    // 30 s less the 1.1 s that ran leaves about 28.9, and the tolerance of 1 absorbs rounding.
    EXPECT_NEAR(offer->RemainingSeconds(), 29, 1);
    EXPECT_FALSE(offer->CanConsumeAd());
    EXPECT_FALSE(offer->TryConsumeAd(expected));
    EXPECT_EQ(expected, 0) << "refused within the minimum time";

    // The video comes back when nothing showed for it.
    offer->RefundAd();
    // The refund lifts the minimum time along with restoring the stock from 1 to 2, so the offer
    // is active again without any time passing.
    EXPECT_EQ(offer->Controller()->AdsAvailable(), 2);
    EXPECT_EQ(offer->CurrentState(), AdDisplayState::Active);

    // Stock and times would allow a video here, so the refusal comes from this flag alone.
    ads->WaitingForAppResumeAd = true;
    EXPECT_FALSE(offer->TryConsumeAd(expected)) << "never while an app-resume ad is due";
    EXPECT_FALSE(offer->CanConsumeAd());
    ads->WaitingForAppResumeAd = false;
    ASSERT_TRUE(offer->TryConsumeAd(expected));
    // One second past the minimum time of 30 s, enough for the second video.
    world->RunFor(31);
    ASSERT_TRUE(offer->TryConsumeAd(expected));
    world->RunFor(31);
    EXPECT_FALSE(offer->TryConsumeAd(expected)) << "no video left";
    EXPECT_EQ(offer->CurrentState(), AdDisplayState::RegenTimer);
    // The first video was taken about 62 s ago, so its 600 s cooldown has some 538 s to go.
    EXPECT_GT(offer->RemainingSeconds(), 500);
}

TEST_F(AdSpecialOfferServiceTest, WhileAdsAreOffNoVideoCanBeTaken) {
    remoteConfig["ad_system_config"] = R"({"ads_disabled": true})";
    StartOffer();
    world->RunFor(2);
    EXPECT_FALSE(offer->IsVisible());
    // Hidden wins although no video has been taken from the stock.
    EXPECT_EQ(offer->CurrentState(), AdDisplayState::Hidden);
    EXPECT_FALSE(offer->CanConsumeAd());
}

TEST_F(AdSpecialOfferServiceTest, TheClaimTakesTheMultipliedCoinsAndTheMilestoneTheBase) {
    struct Row {
        float multiplier;
        int claimed;
    };
    // A multiplier of 0 leaves the amount as it is. As a float, 1.15 lies slightly below its
    // decimal value, so the exact product falls just short of 115; the last row guards against
    // cutting it down to 114.
    for (const Row& row : std::vector<Row>{{1.5f, 150}, {0.0f, 100}, {1.15f, 115}}) {
        SCOPED_TRACE(row.multiplier);
        EXPECT_EQ(AdMilestoneCoinMultipliers::MultipliedCoins(100, row.multiplier), row.claimed);
    }
    // A negative multiplier counts as none, just like 0, and can't turn a reward into a loss.
    EXPECT_EQ(AdMilestoneCoinMultipliers::MultipliedCoins(100, -1.0f), 100);

    auto status = StatusAnswer();
    status["ad_milestone_coin_multipliers"] = {{"ad_special_offer_watched", 1.15}, {"app_resume_ad_watched", 0}};
    remoteConfig["ad_special_offer_config"] = kOffer;
    BuildAds();
    // No offer is created in this test: the claim finds its multiplier in the status answer, which
    // must be routed before the update fetches it.
    RouteStatus(status);
    server->TryUpdateData();
    Settle();
    EXPECT_EQ(AdRewardHandler::GetMultipliedReward(100), 115);
    // Callers pass the base amount, as the handler applies the multiplier itself; passing 115
    // would multiply twice. The section is a fixture member, so its address stays valid for the
    // rest of the test.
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
    // The collector's list keeps the earlier milestone, so a size of 1 means that nothing was
    // added.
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
    // A watched video leaves 1 of 2, and a load that never comes costs none. In the last row the
    // one missing video is the other taker's: its 30 s minimum time is still running when the ad
    // arrives after 6 s, so this button is blocked and takes nothing.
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
        // The row that never loads gets its empty answer after 0.1 s, as no fill and not as a long
        // delay.
        outcome.delaySeconds = row.loadDelay >= 0 ? row.loadDelay : 0.1;
        kit->SetDefaultLoadOutcome(outcome);
        StartOffer();
        // The store outlives a row's world: each row starts with a full stock.
        world->Prefs().DeleteKey(SpecialOfferAdsController::SaveKeyDeficit);
        world->Prefs().DeleteKey(SpecialOfferAdsController::SaveKeyLastConsumeTime);
        // Init reads the store, so it has to follow the deletions to bring the stock back to 2.
        offer->Controller()->Init();
        world->RunFor(1.5);
        // Checks that the row's premise holds. The slow and the empty rows must still be without
        // an ad, or the button would skip its loading step.
        if (row.loadDelay < 0 || row.loadDelay > 3) {
            ASSERT_FALSE(ads->RewardedAdsHandler()->IsReady());
        } else {
            ASSERT_TRUE(RunUntil([&] { return ads->RewardedAdsHandler()->IsReady(); }, 5));
        }
        RewardedAdButton* button = nullptr;
        // Built without a UI button, so the taps below call TryWatchAd directly.
        world->Build([&] { button = &world->CreateObject("Button")->AddComponent<RewardedAdButton>(); });
        button->Placement = "home";
        std::vector<std::string> seen;
        // Holding the subscriptions keeps them alive for the row. Declared after `seen`, they are
        // destroyed before it, so no handler can write to a list that is gone.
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
            // Happens while the button waits for its ad, between its first check of the offer and
            // its attempt to take a video.
            ASSERT_TRUE(offer->TryConsumeAd(taken));
        }
        // Runs beyond the button's own wait for a load, so that the row without an ad has reported
        // its failure too.
        world->RunFor(RewardedAdButton::kLoadWaitSeconds + 5);
        EXPECT_EQ(seen, row.events);
        EXPECT_FALSE(button->IsWatchingAd());
        // Whatever the outcome, the watch has to end with both flags cleared, or later ads and
        // taps would be held back.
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
    // Checked without running the world, so the refusal has to be reported within the tap itself.
    EXPECT_EQ(blocked, 1);
    EXPECT_FALSE(button->IsWatchingAd());
}

TEST_F(AdSpecialOfferServiceTest, TheButtonFollowsTheOfferAndNotifiesItsDesignerEventsOnChangesOnly) {
    StartOffer();
    world->RunFor(3);
    // Both rounds use one offer and its stock of 2: the first takes one video, the second takes
    // the last.
    for (bool keepAlwaysInteractable : {false, true}) {
        SCOPED_TRACE(keepAlwaysInteractable);
        RewardedAdButton* button = nullptr;
        engine::Button* tappable = nullptr;
        std::vector<std::string> notified;
        world->Build([&] {
            auto* object = world->CreateObject("Button");
            tappable = &object->AddComponent<engine::Button>();
            button = &object->AddComponent<RewardedAdButton>();
            button->_button = engine::RefTo(tappable);
            button->_keepAlwaysInteractable = keepAlwaysInteractable;
            // Subscribed while the object is being built, so that the very first notification
            // isn't missed.
            button->_onEnabledState.Subscribe([&] { notified.push_back("enabled"); });
            button->_onDisabledState.Subscribe([&] { notified.push_back("disabled"); });
        });
        world->RunFor(0.5);
        EXPECT_THAT(notified, ::testing::ElementsAre("enabled")) << "the first notification fires, repeats do not";
        EXPECT_TRUE(tappable->interactable);

        // The state is already enabled; the second argument forces the notification through
        // regardless.
        button->SetEnabled(true, true);
        EXPECT_EQ(notified.size(), 2u) << "a forced notification fires without a change";

        // The tap takes a video: the offer cools down and the button turns off.
        int rewards = 0;
        auto paid = button->OnRewardReceived.SubscribeScoped([&](int) { ++rewards; });
        tappable->OnPointerClick({});
        // The reward arrives when the ad has been shown, which ends the watch before the state is
        // examined.
        ASSERT_TRUE(RunUntil([&] { return rewards == 1; }, 10));
        world->RunFor(1.5);
        EXPECT_EQ(notified.back(), "disabled");
        EXPECT_EQ(std::count(notified.begin(), notified.end(), "disabled"), 1);
        // The flag changes whether the button can be tapped, not what it notifies: "disabled" is
        // reported in both rounds.
        EXPECT_EQ(tappable->interactable, keepAlwaysInteractable);

        // A tap on a button kept interactable is blocked, not watched.
        int blocked = 0;
        auto refused = button->OnAdBlocked.SubscribeScoped([&] { ++blocked; });
        tappable->OnPointerClick({});
        // A button that isn't interactable swallows the click, so nothing is counted. One kept
        // interactable passes it on, and the offer refuses it.
        EXPECT_EQ(blocked, keepAlwaysInteractable ? 1 : 0);
        // Two videos: the first round ends its cooldown, the second waits for a regeneration.
        world->RunFor(keepAlwaysInteractable ? 601 : 31);
        EXPECT_EQ(notified.back(), "enabled") << "a video is there again";
        EXPECT_TRUE(tappable->interactable);
        // The handlers on this button refer to `notified`, which ends with the round, so the
        // button has to go first.
        world->Destroy(&button->Object());
        world->RunFor(0.1);
    }
}

TEST_F(AdSpecialOfferServiceTest, TheTimerViewCountsDownWhileTheOfferCoolsDownOrRegenerates) {
    StartOffer();
    world->RunFor(3);
    AdCooldownTimerView* timer = nullptr;
    AdButtonStateView* look = nullptr;
    engine::Text* text = nullptr;
    engine::SceneObject *active = nullptr, *inactive = nullptr, *loading = nullptr;
    world->Build([&] {
        auto* object = world->CreateObject("Section");
        text = &world->CreateObject("Timer", object)->AddComponent<engine::Text>();
        active = world->CreateObject("Active", object);
        inactive = world->CreateObject("Inactive", object);
        loading = world->CreateObject("Loading", object);
        timer = &object->AddComponent<AdCooldownTimerView>();
        // The references are set by hand here, each to its own object, so that every look can be
        // told from the others.
        timer->_timerText = engine::RefTo(text);
        look = &object->AddComponent<AdButtonStateView>();
        look->_activeState = active->SelfRef();
        look->_inactiveState = inactive->SelfRef();
        look->_loadingState = loading->SelfRef();
    });
    world->RunFor(0.1);
    // This view puts a line break between the prefix and the time, and the time keeps its leading
    // space.
    const std::string prefix = LocalizationSystem::Localize("ads_next_video_in") + "\n";
    EXPECT_EQ(timer->FormatCooldownTime(3725), prefix + " 01h 02m 05s");
    EXPECT_EQ(timer->FormatCooldownTime(75), prefix + " 01m 15s");
    EXPECT_EQ(timer->FormatCooldownTime(59), prefix + " 00m 59s");
    EXPECT_EQ(timer->FormatCooldownTime(0), "");
    EXPECT_FALSE(text->Enabled()) << "no countdown while a video is there";
    EXPECT_TRUE(active->ActiveSelf());
    EXPECT_FALSE(inactive->ActiveSelf());
    EXPECT_FALSE(loading->ActiveSelf());

    // Loading is laid over the offer's state and hides both other looks. Ending it brings back the
    // look the offer's state asks for, here the active one.
    look->SetLoadingState(true);
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_FALSE(active->ActiveSelf());
    EXPECT_FALSE(inactive->ActiveSelf());
    look->SetLoadingState(false);
    EXPECT_TRUE(active->ActiveSelf());

    int expected = 0;
    ASSERT_TRUE(offer->TryConsumeAd(expected));
    world->RunFor(2.1);
    EXPECT_TRUE(text->Enabled());
    EXPECT_EQ(text->text, timer->FormatCooldownTime(offer->RemainingSeconds()));
    // About 27.9 of the 30 s are left. Matching the tens digit alone accepts any value from 20 to
    // 29 and so tolerates a second of drift.
    EXPECT_NE(text->text.find(" 00m 2"), std::string::npos) << text->text;
    EXPECT_FALSE(active->ActiveSelf());
    EXPECT_TRUE(inactive->ActiveSelf());

    // Hidden with the offer.
    ads->AdsDisabled = true;
    world->RunFor(1.1);
    ASSERT_FALSE(offer->IsVisible());
    EXPECT_FALSE(text->Enabled());
}

TEST_F(AdSpecialOfferServiceTest, AReplacedServiceIsFollowedWithinOneFrame) {
    StartOffer();
    world->RunFor(3);
    RewardedAdButton* button = nullptr;
    engine::Text* text = nullptr;
    int notifications = 0;
    world->Build([&] {
        auto* object = world->CreateObject("Section");
        text = &object->AddComponent<engine::Text>();
        button = &object->AddComponent<RewardedAdButton>();
        button->_onEnabledState.Subscribe([&] { ++notifications; });
        button->_onDisabledState.Subscribe([&] { ++notifications; });
        object->AddComponent<AdButtonStateView>();
        // One object carries the button and both views, each of which has to find the offer by
        // itself.
        object->AddComponent<AdCooldownTimerView>()._timerText = engine::RefTo(text);
    });
    world->RunFor(0.1);
    // The count before the swap is the baseline that the new service must reach again.
    const auto followers = offer->OnStateChanged.ListenerCount();
    // From here until the new service is built, `offer` points to a destroyed object and must not
    // be used.
    world->Destroy(&offer->Object());
    world->RunFor(0.1);
    world->Build([&] {
        offer = &world->CreateObject("AdSpecialOfferService")->AddComponent<AdSpecialOfferService>();
    });
    offer->Initialize();
    // Taken after the new service is initialized but before the world runs, so what is counted
    // next comes from the button picking it up.
    const int before = notifications;
    world->RunFor(0.05);
    EXPECT_GE(offer->OnStateChanged.ListenerCount(), followers) << "the button and both views follow the new one";
    EXPECT_GT(notifications, before) << "the button notifies its state again on subscribing";
}

}  // namespace
}  // namespace trelvik::testing
