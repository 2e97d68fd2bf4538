// The home screen's ad section: its countdown text, its score among the
// sorted sections, the shake of its button on a refused tap, and, as the
// home screen builds it, its look, its visibility, the claim of a watched
// video and its first-shown events.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/ads/AdButtonStateView.h"
#include "app/ads/AdContainerView.h"
#include "app/ads/AdCooldownTimerView.h"
#include "app/ads/RewardedAdButton.h"
#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/balance/RewardClaimHandler.h"
#include "app/core/ApplicationInfo.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/RectTransformExtensions.h"
#include "app/scenes/AdSection.h"
#include "app/scenes/SceneRects.h"
#include "engine/ui/Button.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "tests/app/ads/AdsTestSupport.h"

namespace trelvik::testing {
namespace {

// Checks the ad section in two setups. The first assembles a section and its button by hand, for
// the countdown text and the shake. The second builds the home screen's section over a running
// offer: a helper sets the configuration and the status answer, creates offer and section
// together, then starts the ads and the offer. Tests take or refund videos at the offer, let world
// time pass and read what the section's parts show. The stored stock of videos has to be cleared
// where a test relies on a full one.
class AdContainerViewTest : public AdsTest {};

TEST_F(AdContainerViewTest, TheCountdownReadsHoursMinutesAndSecondsInTwoDigits) {
    const std::string prefix = LocalizationSystem::Localize("ads_next_video_in");
    struct Case {
        int seconds;
        std::string text;
    };
    // 3725 is 1 * 3600 + 2 * 60 + 5, so 01h 02m 05s. Hours drop out when they are zero, but
    // minutes stay: 59 reads 00m 59s. Zero and negative times give an empty text without the
    // prefix.
    for (const Case& c : {Case{3725, prefix + " 01h 02m 05s"}, Case{75, prefix + " 01m 15s"},
                          Case{59, prefix + " 00m 59s"}, Case{0, ""}, Case{-4, ""}})
        EXPECT_EQ(AdContainerView::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(AdContainerViewTest, ARefusedTapShakesTheButtonAndASecondRestartsFromTheSameStart) {
    // Disabled ads make the tap at TryWatchAd a refused one, which is what starts the shake.
    remoteConfig["ad_system_config"] = R"({"ads_disabled": true})";
    BuildAds();
    AdContainerView* section = nullptr;
    RewardedAdButton* button = nullptr;
    AdButtonStateView* stateView = nullptr;
    world->Build([&] {
        engine::Node* root = world->CreateObject("AdSection");
        engine::Node* buttonNode = root->CreateChild("WatchButton");
        // The start is away from the origin, so that coming back to it can't be confused with a
        // reset to zero.
        buttonNode->Rect().anchoredPosition = {12, 34};
        auto& image = buttonNode->AddComponent<engine::Image>();
        button = &buttonNode->AddComponent<RewardedAdButton>();
        stateView = &buttonNode->AddComponent<AdButtonStateView>();
        stateView->_buttonImage = engine::RefTo(&image);
        section = &root->AddComponent<AdContainerView>();
    });
    // No score without the app's own rank in the status answer.
    EXPECT_EQ(section->GetSortingScore(), std::numeric_limits<float>::max());

    button->TryWatchAd();
    EXPECT_TRUE(section->IsShaking());
    // Wait until the button has really moved. A second tap at the resting position would prove
    // nothing about which start the new shake uses.
    ASSERT_TRUE(RunUntil([&] { return stateView->Object().Rect().anchoredPosition != engine::Vector2{12, 34}; }, 0.2));
    button->TryWatchAd();
    EXPECT_TRUE(section->IsShaking());
    ASSERT_TRUE(RunUntil([&] { return !section->IsShaking(); }, 2));
    // Had the second shake taken the displaced position as its start, the button would now rest
    // beside {12, 34}.
    EXPECT_EQ(stateView->Object().Rect().anchoredPosition, (engine::Vector2{12, 34}));
}

// The section as the home screen builds it, over an offer of 30 coins a
// video (two videos, a 600 s cooldown, 30 s between two videos).
class HomeAdSectionTest : public AdsTest {
protected:
    static constexpr const char* kOffer =
        R"({"enabled": true, "entries": [{"user_type": "trelvik", "required_active_period": 0, "coins_reward": 30,
            "videos_available": 2, "cooldown": 600, "min_time_between_ads": 30}]})";
    // The section needs its own enabled placement here to show at all; the hidden cases pass other
    // JSON in its place.
    static constexpr const char* kSorting =
        R"({"ads_placement": {"min_sorting_score": 0, "max_sorting_score": 100, "enabled": true}})";

    // The order matters: configuration before BuildAds, the status route before the server update,
    // and a fetched configuration before the ads and the offer initialize. An empty `sorting`
    // leaves the placement key out. The method returns void because a fatal assertion needs that,
    // and such a failure leaves this method, not the calling test.
    void Start(float multiplier, const std::string& sorting = kSorting) {
        remoteConfig["ad_special_offer_config"] = kOffer;
        if (!sorting.empty()) remoteConfig["home_screen_sorting"] = sorting;
        BuildAds();
        // Kept in the fixture so that a test can add to the same answer later and route it again.
        status = StatusAnswer();
        status["ad_milestone_coin_multipliers"] = {{"ad_special_offer_watched", multiplier},
                                                   {"app_resume_ad_watched", 0}};
        RouteStatus(status);
        world->Build([&] {
            offer = &world->CreateObject("AdSpecialOfferService")->AddComponent<AdSpecialOfferService>();
            engine::Node* canvas = world->CreateObject("Home");
            canvas->AddComponent<engine::Canvas>();
            scene_rects::Stretch(*canvas);
            engine::Node* scrolled = canvas->CreateChild("Scrolled");
            scene_rects::Stretch(*scrolled);
            AdSection::Build(*scrolled, 100);
            section = canvas->GetComponentInChildren<AdContainerView>(true);
        });
        // The sections read their placements from a fetched configuration.
        auto served = std::make_shared<kits::SimulatedRemoteConfigKit>();
        served->SetServedValues(remoteConfig);
        kits::InstallRemoteConfig(served);
        config->Initialize();
        // The server update and both Initialize calls below run with the served values already in
        // place.
        ASSERT_TRUE(RunUntil([&] { return config->IsInitialized(); }, 5));
        server->TryUpdateData();
        Settle();
        ads->Initialize();
        offer->Initialize();
        ASSERT_TRUE(RunUntil([&] { return ads->IsInitialized; }, 5));
        // Time for the offer and the section to settle into their first state before a test looks.
        world->RunFor(2);
    }
    // Visibility is read from this node and not from the section's own object.
    engine::Node& Container() const { return *section->_container.Get(); }
    std::string Coins() const { return section->_coinsText->text; }
    bool ActiveLook() const { return section->_adButtonStateView->_activeState->ActiveSelf(); }
    // Tells whether a tap gets through, separately from the active look above.
    bool Tappable() const { return section->_rewardedAdButton->_button->interactable; }

    nlohmann::json status;
    AdSpecialOfferService* offer = nullptr;
    AdContainerView* section = nullptr;
};

TEST_F(HomeAdSectionTest, TheLookShowsTheMultipliedCoinsWhileAVideoIsThereAndTheCountdownOtherwise) {
    struct Row {
        const char* name;
        float multiplier;
        bool fill;      // a rewarded ad loads
        bool consumed;  // a video was taken just before
        AdDisplayState state;
        std::string coins;
        bool active;
        bool tappable;
    };
    // 30 coins at 1.5 show as 45, while a multiplier of 0 means none and leaves 30. A missing ad
    // keeps the active look and stays tappable, so a tap can wait for a load. The last row has an
    // ad too, which shows that the cooldown alone turns the look, the coin sprite and the button
    // off.
    const std::vector<Row> rows = {
        {"multiplied", 1.5f, true, false, AdDisplayState::Active, "45 <sprite name=\"coin\">", true, true},
        {"no multiplier", 0.0f, true, false, AdDisplayState::Active, "30 <sprite name=\"coin\">", true, true},
        {"no ad loaded", 0.0f, false, false, AdDisplayState::NotReady, "30 <sprite name=\"coin\">", true, true},
        {"cooling down", 1.5f, true, true, AdDisplayState::CooldownTimer, "45 <sprite name=\"coin_inactive\">",
         false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The test framework sets up and tears down once per test, so each row ends the previous
        // world and starts its own. The last row's world is ended by the framework.
        TearDown();
        SetUp();
        kits::LoadOutcome outcome;
        outcome.fill = row.fill;
        // Set before Start, because the ads begin loading there.
        kit->SetDefaultLoadOutcome(outcome);
        Start(row.multiplier);
        // Stored values from an earlier row would lower the stock. The keys go first and Init
        // follows, since Init reads the store.
        world->Prefs().DeleteKey(SpecialOfferAdsController::SaveKeyDeficit);
        world->Prefs().DeleteKey(SpecialOfferAdsController::SaveKeyLastConsumeTime);
        offer->Controller()->Init();
        int expected = 0;
        if (row.consumed) {
            // One of two videos is left after this, so the 30 s minimum time is what counts down,
            // not the 600 s regeneration.
            ASSERT_TRUE(offer->TryConsumeAd(expected));
        }
        world->RunFor(1.5);
        ASSERT_EQ(offer->CurrentState(), row.state);
        EXPECT_TRUE(Container().ActiveSelf());
        EXPECT_EQ(Coins(), row.coins);
        EXPECT_EQ(ActiveLook(), row.active);
        EXPECT_EQ(Tappable(), row.tappable);
        const auto* timer = section->_cooldownTimerView->_timerText.Get();
        EXPECT_EQ(timer->Enabled(), row.state == AdDisplayState::CooldownTimer);
        if (row.state == AdDisplayState::CooldownTimer) {
            // Compared with the offer's own remaining time, so the check doesn't depend on how
            // many seconds the steps above took.
            EXPECT_EQ(timer->text, section->_cooldownTimerView->FormatCooldownTime(offer->RemainingSeconds()));
        }
    }
}

TEST_F(HomeAdSectionTest, WithoutItsPlacementOrAVisibleOfferTheSectionStaysHidden) {
    struct Row {
        const char* name;
        std::string sorting;
        bool adsOff;
    };
    // The first row configures a different placement, the second switches the right one off, and
    // the third keeps the placement but disables ads.
    const std::vector<Row> rows = {
        {"no ads placement", R"({"referral_placement": {"min_sorting_score": 0, "max_sorting_score": 1,
                                 "enabled": true}})", false},
        {"placement off", R"({"ads_placement": {"min_sorting_score": 0, "max_sorting_score": 100,
                              "enabled": false}})", false},
        {"offer not visible", kSorting, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        if (row.adsOff) remoteConfig["ad_system_config"] = R"({"ads_disabled": true})";
        Start(0, row.sorting);
        world->RunFor(1.5);
        // In the first two rows the offer itself is visible, so the hidden section is due to the
        // placement alone.
        EXPECT_EQ(offer->IsVisible(), !row.adsOff);
        EXPECT_FALSE(Container().ActiveSelf());
        // This event follows the offer's visibility: it is counted once even while the container
        // is hidden, and not at all when ads are off.
        EXPECT_EQ(Count("ads_button_active"), row.adsOff ? 0u : 1u);
    }
}

TEST_F(HomeAdSectionTest, AWatchedVideoIsClaimedOnceFromTheSectionWithTheLookFrozenWhileItPlays) {
    // Held shows advance one step per DeliverNextShowStep, which keeps the ad playing for as long
    // as the test needs it.
    kit->HoldShows(true);
    Start(1.5f);
    world->Prefs().DeleteKey(SpecialOfferAdsController::SaveKeyDeficit);
    world->Prefs().DeleteKey(SpecialOfferAdsController::SaveKeyLastConsumeTime);
    offer->Controller()->Init();
    ASSERT_TRUE(RunUntil([&] { return ads->RewardedAdsHandler()->IsReady(); }, 5));
    world->RunFor(1.1);
    ASSERT_EQ(offer->CurrentState(), AdDisplayState::Active);
    EXPECT_EQ(section->GetSourcePosition(), RectTransformExtensions::WorldPosition(Container()))
        << "the coins fly from the section while it shows";

    // The click goes through the UI button, so its wiring to the watch is covered as well.
    section->_rewardedAdButton->_button->OnPointerClick({});
    ASSERT_TRUE(section->_rewardedAdButton->IsWatchingAd());
    // Long enough for the offer to move on to its cooldown, so that a section which still followed
    // it would have changed by now.
    world->RunFor(2.1);
    EXPECT_EQ(offer->CurrentState(), AdDisplayState::CooldownTimer) << "the video was taken";
    EXPECT_EQ(section->CurrentState(), AdDisplayState::Active) << "frozen while the ad plays";
    EXPECT_EQ(Coins(), "45 <sprite name=\"coin\">");

    while (kit->DeliverNextShowStep()) world->RunFor(0.3);
    world->RunFor(0.1);
    EXPECT_FALSE(section->_rewardedAdButton->IsWatchingAd());
    EXPECT_EQ(section->CurrentState(), AdDisplayState::CooldownTimer) << "the look follows again";
    EXPECT_EQ(Coins(), "45 <sprite name=\"coin_inactive\">");
    EXPECT_FALSE(ActiveLook());
    EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 1) << "claimed once";
    // 30 coins times 1.5. The claim carries the multiplied amount, the milestone below the plain
    // 30.
    EXPECT_EQ(RewardClaimHandler::PendingAdAmount(), 45);
    Settle();
    std::vector<nlohmann::json> milestones;
    // Picked by name, so that other requests to the collector don't disturb the count.
    for (const auto& request : RequestsTo(kCollector))
        if (Payload(request).value("name", "") == "ad_special_offer_watched") milestones.push_back(Payload(request));
    ASSERT_EQ(milestones.size(), 1u);
    EXPECT_EQ(milestones[0].at("coins"), 30);
}

TEST_F(HomeAdSectionTest, ItsFirstShowIsReportedOnceAndItsScoreIsTheAppsOwnRank) {
    Start(0);
    int expected = 0;
    // The offer leaves its active state and comes back with the refund. That gives both events a
    // second occasion to fire, and the counts below must still be 1.
    ASSERT_TRUE(offer->TryConsumeAd(expected));
    world->RunFor(3);
    offer->RefundAd();
    world->RunFor(3);
    EXPECT_EQ(Count("ads_button_active"), 1u);
    EXPECT_EQ(Count("ads_button_displayed"), 1u);

    // Another app with rank 2 comes first, so a score of 7 shows that the entry is found by bundle
    // id and not by position.
    status["game_ranks"] = {{{"bundle_id", "com.halvoric.tilequest"}, {"rank", 2}, {"state", 0}, {"app_type", 0}},
                            {{"bundle_id", ApplicationInfo::Identifier()}, {"rank", 7}, {"state", 0}, {"app_type", 0}}};
    // The new answer has no effect until the update below fetches it.
    RouteStatus(status);
    server->TryUpdateData();
    Settle();
    EXPECT_EQ(section->GetSortingScore(), 7.0f);
}

}  // namespace
}  // namespace trelvik::testing
