// The ad special offer's stock of videos on the virtual server clock: its
// regeneration, the stored state and what an edited store gives, and the
// display state rule.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/ads/specialoffer/SpecialOfferAdsController.h"
#include "tests/app/ads/AdsTestSupport.h"

namespace trelvik::testing {
namespace {

// Checks the stock of videos at the controller itself, without a running offer service, and the
// static rule that turns stock and times into a display state. Each controller gets the world's
// preferences and a callback to the fixture's configuration entry, and loads its state from the
// store when it is made. Tests move the server clock, call Update and compare stock, deficit and
// regeneration times with the moment they began. Making a second controller over the same store
// stands for a restart.
class SpecialOfferAdsControllerTest : public AdsTest {
protected:
    // The base class has to build the world first. `start` is read last, as the zero point for the
    // times in the tests.
    void SetUp() override {
        AdsTest::SetUp();
        BuildAds();
        start = Server::SynchedTimeUtcNow();
    }
    // The callback reads the fixture's entry on each call and returns a copy, so a test can
    // replace the entry before it makes a controller.
    std::unique_ptr<SpecialOfferAdsController> MakeController() {
        auto controller = std::make_unique<SpecialOfferAdsController>(world->Prefs(), [this] { return entry; });
        controller->Init();
        return controller;
    }
    // Moves the server clock on to `seconds` after the start and updates.
    void At(SpecialOfferAdsController& controller, double seconds) {
        // `seconds` counts from `start` and not from the last call. A moment already past runs no
        // time but still updates.
        const double now = std::chrono::duration<double>(Server::SynchedTimeUtcNow() - start).count();
        if (seconds > now) world->RunFor(seconds - now);
        controller.Update();
    }
    std::string Stored(const char* key) const { return world->Prefs().GetString(key); }

    // In order: user type, required active period, coins, videos, cooldown, minimum time. The
    // minimum time of 0 lets tests take videos back to back.
    std::optional<AdSpecialOfferConfigEntry> entry = AdSpecialOfferConfigEntry{"trelvik", 0, 50, 3, 600, 0};
    SpecialOfferAdsController::TimePoint start;
};

TEST_F(SpecialOfferAdsControllerTest, ConsumedVideosComeBackOnePerCooldown) {
    auto offer = MakeController();
    EXPECT_EQ(offer->AdsAvailable(), 3);
    ASSERT_TRUE(offer->ConsumeAd());
    offer->Update();
    EXPECT_EQ(offer->AdsAvailable(), 2);
    EXPECT_EQ(offer->Deficit(), 1);
    EXPECT_EQ(offer->TimeUntilNextRegen(), 600) << "a full cooldown, never 0";
    // A running regeneration doesn't matter while videos are left: 2 in stock still count as
    // active.
    EXPECT_EQ(AdSpecialOfferService::ComputeDisplayState(2, 0, 600, true).state, AdDisplayState::Active);
    At(*offer, 300);
    EXPECT_EQ(offer->AdsAvailable(), 2);
    EXPECT_NEAR(offer->TimeUntilNextRegen(), 300, 1);
    At(*offer, 600.5);
    EXPECT_EQ(offer->AdsAvailable(), 3);
    EXPECT_EQ(offer->Deficit(), 0);
    offer->OnApplicationPause(true);
    // A full stock has nothing to regenerate, so a pause leaves neither key in the store.
    EXPECT_FALSE(world->Prefs().HasKey(SpecialOfferAdsController::SaveKeyDeficit));
    EXPECT_FALSE(world->Prefs().HasKey(SpecialOfferAdsController::SaveKeyRegenTime));

    // Two at 0 and 100: all back at 1200, one at 700.
    offer->OnApplicationPause(false);
    // Moves the zero point, so that the second half counts its seconds afresh.
    start = Server::SynchedTimeUtcNow();
    ASSERT_TRUE(offer->ConsumeAd());
    At(*offer, 100);
    ASSERT_TRUE(offer->ConsumeAd());
    // The second video adds its cooldown to the end of the running one: 600 + 600, not 100 + 600.
    EXPECT_EQ(offer->FullRegenTime(), start + std::chrono::seconds(1200));
    At(*offer, 700);
    EXPECT_EQ(offer->AdsAvailable(), 2);
    // At 700 the first 600 s have passed and returned one video; the other is due at 1200, 500 s
    // later.
    EXPECT_EQ(offer->TimeUntilNextRegen(), 500);
}

TEST_F(SpecialOfferAdsControllerTest, AVideoIsRefusedWithinTheMinimumTimeAndWhenNoneIsLeft) {
    entry = AdSpecialOfferConfigEntry{"trelvik", 0, 50, 2, 600, 30};
    auto offer = MakeController();
    ASSERT_TRUE(offer->ConsumeAd());
    offer->Update();
    EXPECT_EQ(offer->TimeUntilCanConsume(), 30);
    EXPECT_FALSE(offer->ConsumeAd());
    EXPECT_TRUE(Logged("Cannot consume ad yet, minimum time between ads not reached."));
    At(*offer, 30);
    // The limit counts as reached at exactly 30 s, not a moment after it.
    EXPECT_EQ(offer->TimeUntilCanConsume(), 0);
    ASSERT_TRUE(offer->ConsumeAd());
    // 31 s after the second video, so the minimum time is over and the empty stock is the reason
    // for the refusal.
    At(*offer, 61);
    EXPECT_FALSE(offer->ConsumeAd());
    EXPECT_TRUE(Logged("No ads available to consume."));

    // A video given back restores the stock and the previous consume time.
    offer->RefundAd();
    EXPECT_EQ(offer->AdsAvailable(), 1);
    EXPECT_EQ(offer->Deficit(), 1);
    // The refund takes one cooldown off the end: two missing videos meant 1200, one means 600.
    EXPECT_EQ(offer->FullRegenTime(), start + std::chrono::seconds(600));
}

TEST_F(SpecialOfferAdsControllerTest, TheStoredStateSurvivesARestartAndAnEditedStoreFallsBackSafely) {
    entry = AdSpecialOfferConfigEntry{"trelvik", 0, 50, 3, 600, 30};
    auto offer = MakeController();
    ASSERT_TRUE(offer->ConsumeAd());
    // Read before OnDestroy, so taking a video has to write the state by itself and can't leave it
    // to the shutdown.
    EXPECT_EQ(world->Prefs().GetInt(SpecialOfferAdsController::SaveKeyDeficit), 1);
    EXPECT_EQ(Stored(SpecialOfferAdsController::SaveKeyRegenTime),
              SpecialOfferAdsController::ToStoredTime(start + std::chrono::seconds(600)));
    EXPECT_EQ(Stored(SpecialOfferAdsController::SaveKeyLastConsumeTime),
              SpecialOfferAdsController::ToStoredTime(start));
    // 2026-03-01T12:00:00Z in ticks with the UTC mark.
    EXPECT_EQ(SpecialOfferAdsController::ToStoredTime(Start()), "5250765650427387904");
    // The text is 2^62, the UTC mark, plus 639079632000000000 ticks of 100 ns. Reading it back has
    // to strip the mark again.
    EXPECT_EQ(SpecialOfferAdsController::FromStoredTime("5250765650427387904"), Start());
    offer->OnDestroy();
    auto again = MakeController();
    EXPECT_EQ(again->AdsAvailable(), 2);
    again->Update();
    // No time has passed since the video was taken, so the restarted controller owes the full
    // minimum time.
    EXPECT_EQ(again->TimeUntilCanConsume(), 30);

    struct Row {
        const char* name;
        std::string deficit;  // "" leaves the key out
        std::string regen;
        int available;
    };
    // Three missing videos take at most 1800 s to come back, so no stored state of this entry can
    // reach that far.
    const std::string twoDaysAhead = SpecialOfferAdsController::ToStoredTime(start + std::chrono::hours(48));
    // An unreadable time drops the deficit and gives the full stock of 3. The fourth value carries
    // the mark, but its ticks lie beyond the last valid date. A huge deficit is capped at the 3
    // videos, which leaves 0.
    const std::vector<Row> rows = {
        {"not a number", "1", "abc", 3},
        {"empty", "1", "", 3},
        {"no UTC mark", "1", "638000000000000000", 3},
        {"beyond the last tick", "1", "9223372036854775807", 3},
        {"a huge deficit", "2147483647", twoDaysAhead, 0},
        {"two days ahead", "1", twoDaysAhead, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        world->Prefs().SetInt(SpecialOfferAdsController::SaveKeyDeficit, std::stoi(row.deficit));
        world->Prefs().SetString(SpecialOfferAdsController::SaveKeyRegenTime, row.regen);
        // Removes the consume time that the first part of this test stored.
        world->Prefs().DeleteKey(SpecialOfferAdsController::SaveKeyLastConsumeTime);
        auto loaded = MakeController();
        EXPECT_EQ(loaded->AdsAvailable(), row.available);
        EXPECT_LE(loaded->Deficit(), 3);
        if (std::string(row.name) == "two days ahead") {
            // A time too far ahead is replaced by one cooldown per missing video from now, here 1
            // * 600 s, so moving the stored time can't lock the offer for days.
            EXPECT_EQ(loaded->FullRegenTime(), Server::SynchedTimeUtcNow() + std::chrono::seconds(600));
            EXPECT_TRUE(Logged("Regeneration time was invalid, recalculating."));
        }
    }

    // Without a minimum time the last consume time is not kept.
    entry = AdSpecialOfferConfigEntry{"trelvik", 0, 50, 3, 600, 0};
    auto plain = MakeController();
    ASSERT_TRUE(plain->ConsumeAd());
    // The rows above deleted this key, so its absence shows that taking the video didn't write it.
    EXPECT_FALSE(world->Prefs().HasKey(SpecialOfferAdsController::SaveKeyLastConsumeTime));
}

TEST_F(SpecialOfferAdsControllerTest, TheDisplayStateFollowsTheStockTheMinimumTimeAndTheRegeneration) {
    struct Row {
        int a, c, g;
        bool ready;
        AdDisplayState state;
        int seconds;
    };
    // With videos left, a running minimum time is shown, and otherwise the loaded ad decides
    // between Active and NotReady. With none left the longer wait is shown: 30 against 20 gives
    // the cooldown, 30 against 40 the regeneration. A tie at 30 goes to the regeneration, and an
    // empty stock with no wait at all counts as active.
    const std::vector<Row> rows = {
        {2, 0, 0, true, AdDisplayState::Active, 0},      {2, 0, 0, false, AdDisplayState::NotReady, 0},
        {2, 30, 0, true, AdDisplayState::CooldownTimer, 30}, {0, 0, 500, true, AdDisplayState::RegenTimer, 500},
        {0, 30, 20, true, AdDisplayState::CooldownTimer, 30}, {0, 30, 40, true, AdDisplayState::RegenTimer, 40},
        {0, 30, 30, true, AdDisplayState::RegenTimer, 30},   {0, 0, 0, true, AdDisplayState::Active, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.a) + " " + std::to_string(row.c) + " " + std::to_string(row.g));
        const auto shown = AdSpecialOfferService::ComputeDisplayState(row.a, row.c, row.g, row.ready);
        EXPECT_EQ(shown.state, row.state);
        EXPECT_EQ(shown.seconds, row.seconds);
    }
}

TEST_F(SpecialOfferAdsControllerTest, AnEntryWithoutVideosIsNoOffer) {
    entry = AdSpecialOfferConfigEntry{"trelvik", 0, 50, 0, 600, 0};
    auto offer = MakeController();
    // The callback does return an entry, but one with 0 videos is treated as if there were none,
    // so there is nothing to take.
    EXPECT_FALSE(offer->Entry());
    EXPECT_FALSE(offer->ConsumeAd());
}

}  // namespace
}  // namespace trelvik::testing
